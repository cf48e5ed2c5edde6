#!/bin/bash
# tools/copy_data_set.cmake on folders of its own: the player's settings stay,
# a data file removed or changed is written again, an unchanged one is not
# touched, and what the player added is left alone.
# copy_data_set.sh COPY_SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
from=$work/dataset
to=$work/data
failed=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
copy() { cmake -DFROM="$from" -DTO="$to" -P "$script"; }
same() { cmp -s "$from/$1" "$to/$1"; }
mtime() { stat -c %Y "$1"; }

mkdir -p "$from/map" "$from/Ombrel/Img"
printf 'FULL_SCREEN OFF\r\nEND\r\n' > "$from/init.txt"
printf '"Ombrel CD"=".\\\\"\r\n' > "$from/ombrel.reg"
echo map > "$from/map/map01.map"
echo video > "$from/Ombrel/Img/intro.avi"
echo picture > "$from/title.bmp"

copy
check "a first copy writes the whole data set" diff -r "$from" "$to"

# The player's choices, and what happens to the data set since.
printf 'FULL_SCREEN ON\r\nEND\r\n' > "$to/init.txt"
printf '"Ombrel CD"="/media/cdrom/"\r\n' > "$to/ombrel.reg"
printf 'FULL_SCREEN OFF\r\n// new default\r\nEND\r\n' > "$from/init.txt"
echo save > "$to/OMBRESAV.001"
rm "$to/map/map01.map"
rm -r "$to/Ombrel"
echo changed > "$from/title.bmp"
echo unchanged > "$from/kept.bmp"
cp "$from/kept.bmp" "$to/kept.bmp"
touch -d 2000-01-01 "$to/kept.bmp"
before=$(mtime "$to/kept.bmp")

copy
check "the player's full screen setting stays" grep -q 'FULL_SCREEN ON' "$to/init.txt"
check "the player's CD folder stays" grep -q '/media/cdrom/' "$to/ombrel.reg"
check "the player's save stays" grep -q save "$to/OMBRESAV.001"
check "a removed data file is back" same map/map01.map
check "a removed folder is back" same Ombrel/Img/intro.avi
check "a changed data file is copied" same title.bmp
check "an unchanged data file is not rewritten" [ "$(mtime "$to/kept.bmp")" == "$before" ]

rm "$to/init.txt" "$to/ombrel.reg"
copy
check "missing settings are written" same init.txt
check "a missing registry file is written" same ombrel.reg
check "no file is left half copied" [ -z "$(find "$to" -name '*.part')" ]
exit "$failed"

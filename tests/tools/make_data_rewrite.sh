#!/bin/bash
# make_data writing over a data set that the replays and the soak have linked
# into their folders (cp -rl): each file is replaced, never rewritten in place,
# so a game playing in a linked copy keeps the file it has mapped.
# make_data_rewrite.sh MAKE_DATA
set -euo pipefail
make_data=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_data" "$work/dataset" > /dev/null
cp -rl "$work/dataset" "$work/copy"
"$make_data" "$work/dataset" > /dev/null
shared=$(find "$work/copy" -type f -links +1 | sed -n 1,5p)
if [ -n "$shared" ]; then
  echo "FAILED: files still shared with the rewritten data set:"
  echo "$shared"
  exit 1
fi
diff -r "$work/dataset" "$work/copy" > /dev/null || { echo "FAILED: the copy differs from the data set"; exit 1; }
[ -z "$(find "$work/dataset" -name '*.part')" ] || { echo "FAILED: a file left half written"; exit 1; }
echo "ok: a rewritten data set leaves its linked copies their own files"

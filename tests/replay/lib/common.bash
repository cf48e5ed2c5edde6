# Shared by the end-to-end replay scripts: each script is run as
#   bash SCRIPT OMBREL DATA_DIR OUT_DIR
# and runs the real program headless on a copy of the data set.
set -euo pipefail

OMBREL=$1
DATA=$2
OUT=$3
LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$OUT"
mkdir -p "$OUT"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A copy of the data set to run in, of hard links: work_copy NAME -> its path.
# Remove files freely; detach a file before changing it in place.
work_copy() {
  local dir="$OUT/$1"
  cp -rl "$DATA" "$dir"
  echo "$dir"
}

detach() {
  cp "$1" "$1.own" && mv "$1.own" "$1"
}

# replay DIR SCRIPT_TEXT [ENV=VALUE...]: runs the game in DIR with the script;
# leaves the exit code in $status and standard error in $OUT/stderr.
replay() {
  local dir=$1 script=$2
  shift 2
  printf '%s\n' "$script" > "$OUT/script.txt"
  status=0
  (cd "$dir" && env "$@" OMBREL_REPLAY="$OUT/script.txt" timeout 120 "$OMBREL") 2> "$OUT/stderr" || status=$?
}

# pixel PNG X Y -> "R G B"
pixel() { python3 "$LIB/png.py" "$1" "$2" "$3"; }

expect_stderr() {
  local expected=$1
  local actual
  actual=$(cat "$OUT/stderr")
  [ "$actual" == "$expected" ] || fail "standard error was [$actual], expected [$expected]"
}

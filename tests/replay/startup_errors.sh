# Start-up failures: each text reaches the "Error" message box (standard error
# in headless mode) and the program still ends with exit code 0; a missing video
# player ends the program silently.
source "$(dirname "$0")/lib/common.bash"

dir=$(work_copy no-title)
rm "$dir/img/title-01.bmp"
replay "$dir" "quit"
[ "$status" == 0 ] || fail "exit code $status without the title picture"
expect_stderr "Error: Cannot load title-01.bmp"

dir=$(work_copy deep-desktop)
replay "$dir" "quit" OMBREL_DESKTOP_BITS=32
[ "$status" == 0 ] || fail "exit code $status on a 32-bit desktop"
expect_stderr "Mismatch the depth of color
Error: Failed in initializing DirectDraw"

# The program alone in a folder, without movrel beside it.
mkdir -p "$OUT/lonely"
cp "$OMBREL" "$OUT/lonely/ombrel"
OMBREL="$OUT/lonely/ombrel"
dir=$(work_copy no-player)
replay "$dir" "quit"
[ "$status" == 0 ] || fail "exit code $status without the video player"
expect_stderr ""
echo "start-up errors: ok"

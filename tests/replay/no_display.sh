# Without a display SDL falls back to drivers that show nothing: the game and
# the video player then end at once with one line that says so and a failure
# code, instead of running on unseen.
source "$(dirname "$0")/lib/common.bash"

dir=$(work_copy no-display)
# An empty runtime folder: no Wayland display to be found there either.
mkdir -p "$OUT/runtime"

# no_display PROGRAM [ARGUMENT]: runs it in the data folder with no display in reach.
no_display() {
  status=0
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u OMBREL_REPLAY XDG_RUNTIME_DIR="$OUT/runtime" \
    timeout 20 "$@") 2> "$OUT/stderr" || status=$?
}

no_display "$OMBREL"
[ "$status" == 1 ] || fail "the game's exit code without a display: $status: $(cat "$OUT/stderr")"
expect_stderr "ombrel: no display found"
no_display "$BIN/movrel" visual1.avi
[ "$status" == 1 ] || fail "the video player's exit code without a display: $status: $(cat "$OUT/stderr")"
expect_stderr "movrel: no screen: no display found"
echo "no display: ok"

# Start-up runs the video player three times, in order and each waited for,
# before it loads: a stand-in player next to the program records its calls.
source "$(dirname "$0")/lib/common.bash"

video_player_standin "echo \"start \$# \$1 \$SDL_VIDEODRIVER\" >> \"$OUT/videos.log\"
sleep 0.2
echo \"end \$1\" >> \"$OUT/videos.log\""

dir=$(work_copy data)
replay "$dir" "quit"
[ "$status" == 0 ] || fail "exit code $status"
expect_stderr ""
expected="start 1 dorvil.avi dummy
end dorvil.avi
start 1 quennet.avi dummy
end quennet.avi
start 1 visual1.avi dummy
end visual1.avi"
[ "$(cat "$OUT/videos.log")" == "$expected" ] || fail "videos: $(cat "$OUT/videos.log")"
echo "start-up videos: ok"

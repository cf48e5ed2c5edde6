# The sounds at start-up: a missing or unreadable sound file stops the start
# with its text; a machine without music tracks still starts.
source "$(dirname "$0")/lib/common.bash"

dir=$(work_copy no-coin)
rm "$dir/wav/coin.wav"
replay "$dir" "quit"
[ "$status" == 0 ] || fail "exit code $status without coin.wav"
expect_stderr "Error: Failed in Loading WAV files"

# The last sound as 32-bit float samples: format tag 3 at byte 20.
dir=$(work_copy float-wave)
detach "$dir/wav/wave2.wav"
printf '\x03' | dd of="$dir/wav/wave2.wav" bs=1 seek=20 conv=notrunc status=none
replay "$dir" "quit"
expect_stderr "Error: Failed in Loading WAV files"

dir=$(work_copy no-music)
rm -r "$dir/music"
replay "$dir" "wait 200
quit"
[ "$status" == 0 ] || fail "exit code $status without music tracks"
expect_stderr ""
echo "sound start-up: ok"

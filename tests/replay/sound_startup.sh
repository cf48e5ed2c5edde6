# The sounds at start-up: a missing or unreadable sound file stops the start
# with its text, after a debugger line that names it; a voice that cannot be
# played leaves its screen silent; a machine without music tracks still starts.
source "$(dirname "$0")/lib/common.bash"

# one_hertz FILE: a data set's sound at one sample a second (bytes 24-27).
one_hertz() {
  detach "$1"
  printf '\x01\x00\x00\x00' | dd of="$1" bs=1 seek=24 conv=notrunc status=none
}

dir=$(work_copy no-coin)
rm "$dir/wav/coin.wav"
replay "$dir" "quit"
[ "$status" == 0 ] || fail "exit code $status without coin.wav"
expect_stderr "
KtDirectSound::LoadWav/wav\\coin.wav: cannot be read
Error: Failed in Loading WAV files"

# The last sound as 32-bit float samples: format tag 3 at byte 20.
dir=$(work_copy float-wave)
detach "$dir/wav/wave2.wav"
printf '\x03' | dd of="$dir/wav/wave2.wav" bs=1 seek=20 conv=notrunc status=none
replay "$dir" "quit"
expect_stderr "
KtDirectSound::LoadWav/wav\\wave2.wav: not a PCM WAVE file the game plays
Error: Failed in Loading WAV files"

# A rate of one sample a second, which a sound device would convert into
# gigabytes: the first sound stops the start, the prologue's voice is left out.
dir=$(work_copy one-hertz)
one_hertz "$dir/wav/a1.wav"
replay "$dir" "quit"
expect_stderr "
KtDirectSound::LoadWav/wav\\a1.wav: not a PCM WAVE file the game plays
Error: Failed in Loading WAV files"
dir=$(work_copy silent-prologue)
one_hertz "$dir/wav/prologue.wav"
replay "$dir" "$NEW_GAME
until 5000 screen 13
quit"
[ "$status" == 0 ] || fail "exit code $status with the prologue's voice at 1 Hz: $(cat "$OUT/stderr")"
expect_stderr "
KtSoundManager::PlayVoice/wav\\prologue.wav: not a PCM WAVE file the game plays"

dir=$(work_copy no-music)
rm -r "$dir/music"
replay "$dir" "wait 200
quit"
[ "$status" == 0 ] || fail "exit code $status without music tracks"
expect_stderr ""
echo "sound start-up: ok"

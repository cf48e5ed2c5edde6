# A missing enemy sprite or shadow set stops start-up with one text for all
# of them, in either pixel layout.
source "$(dirname "$0")/lib/common.bash"

for missing in enemy-c.gos enemy-n30.gos enemy-pd.gos; do
  dir=$(work_copy "no-$missing")
  rm "$dir/img/$missing"
  layout=565
  case "$missing" in *0.gos) layout=555 ;; esac
  replay "$dir" "quit" OMBREL_PIXELS=$layout
  [ "$status" == 0 ] || fail "exit code $status without $missing"
  expect_stderr "Error: Cannot load Enemy GOS Files"
done

# The other layout's file is not needed.
dir=$(work_copy other-layout)
rm "$dir/img/enemy-n30.gos"
replay "$dir" "quit" OMBREL_PIXELS=565
[ "$status" == 0 ] || fail "exit code $status"
expect_stderr ""
echo "enemy sets: ok"

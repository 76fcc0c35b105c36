# Sourced by the single-check window tests: a fresh home directory for the program, and the wait
# for its main menu. Expects program, rom and graphics set.
for tool in xvfb-run xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
ui_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Under the sanitizer build, what the X library keeps to the end is not ours to report.
export LSAN_OPTIONS="suppressions=$ui_dir/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp "$rom" "$home/default.bin"
cp -r "$graphics" "$home/graphics"
mkdir -p "$home"/{roms,save,scr,set,kbd,joy,cht,txt}
# Run inside the X server by the test's own script, once the window wid is found.
cat >"$home/wait_for_menu.sh" <<'INNER'
# The splash (with the sound set-up after it) lasts about two seconds, more on a loaded machine:
# the menu is the first screen after it that holds still.
wait_for_menu() {
  local first now previous=""
  first=$(xwd -silent -id "$wid" | md5sum)
  for _ in $(seq 60); do
    sleep 0.5
    now=$(xwd -silent -id "$wid" | md5sum)
    [ "$now" != "$first" ] && [ "$now" = "$previous" ] && return
    previous=$now
  done
}
INNER

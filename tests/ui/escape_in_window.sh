#!/usr/bin/env bash
# The program in a real X window: it starts in its main menu, and Escape (the menu button)
# closes the menu so the game's picture replaces it. Needs xvfb-run, xdotool and xwd.
# Usage: escape_in_window.sh TIABOX DEFAULT_BIN GRAPHICS_DIR
set -euo pipefail
program=$1
rom=$2
graphics=$3
for tool in xvfb-run xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
# Under the sanitizer build, what the X library keeps to the end is not ours to report.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp "$rom" "$home/default.bin"
cp -r "$graphics" "$home/graphics"
mkdir -p "$home"/{roms,save,scr,set,kbd,joy,cht,txt}
cat >"$home/drive.sh" <<'INNER'
set -euo pipefail
cd "$1"
"$2" --scale 1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^tiabox$' | head -1)
[ -n "$wid" ] || { echo "no tiabox window"; kill "$pid" 2>/dev/null; exit 1; }
shot() { xwd -silent -id "$wid" | tail -c 307200 | md5sum | cut -d' ' -f1; }
# The splash (with the sound set-up after it) lasts about two seconds, more on a loaded machine:
# the menu is the first screen after it that holds still.
first=$(shot)
menu=$first previous=""
for _ in $(seq 60); do
  sleep 0.5
  menu=$(shot)
  [ "$menu" != "$first" ] && [ "$menu" = "$previous" ] && break
  previous=$menu
done
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
game=$menu
for _ in $(seq 20); do
  sleep 0.5
  game=$(shot)
  [ "$game" != "$menu" ] && break
done
kill -TERM "$pid"
wait "$pid" && status=0 || status=$?
echo "menu $menu game $game status $status"
[ "$menu" != "$game" ] && [ "$status" -eq 0 ]
INNER
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x480x24" bash "$home/drive.sh" "$home" "$program"

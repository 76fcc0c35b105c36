#!/usr/bin/env bash
# The program in a real X window: it starts in its main menu, and Escape (the menu button)
# closes the menu so the game's picture replaces it. Needs xvfb-run, xdotool and xwd.
# Usage: escape_in_window.sh TIABOX DEFAULT_BIN GRAPHICS_DIR
set -euo pipefail
program=$1
rom=$2
graphics=$3
source "$(dirname "$0")/window_common.sh"
cat >"$home/drive.sh" <<'INNER'
set -euo pipefail
cd "$1"
source ./wait_for_menu.sh
"$2" --scale 1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^tiabox$' | head -1)
[ -n "$wid" ] || { echo "no tiabox window"; kill "$pid" 2>/dev/null; exit 1; }
shot() { xwd -silent -id "$wid" | tail -c 307200 | md5sum | cut -d' ' -f1; }
wait_for_menu
menu=$(shot)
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

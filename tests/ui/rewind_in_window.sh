#!/usr/bin/env bash
# The program in a real X window: the demo plays (its picture moves on its own), Backspace held
# takes it back to where play began, where the picture then stays, and once Backspace is let go
# the picture moves again. Needs xvfb-run, xdotool and xwd.
# Usage: rewind_in_window.sh TIABOX DEFAULT_BIN GRAPHICS_DIR [SHOTS_DIR]
set -euo pipefail
program=$1
rom=$2
graphics=$3
shots=${4:-}
source "$(dirname "$0")/window_common.sh"
cat >"$home/drive.sh" <<'INNER'
set -euo pipefail
cd "$1"
source ./wait_for_menu.sh
shots=$3
"$2" --scale 1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --name '^tiabox$' | head -1)
[ -n "$wid" ] || { echo "no tiabox window"; kill "$pid" 2>/dev/null; exit 1; }
shot() {
  [ -z "$shots" ] || xwd -silent -id "$wid" >"$shots/$1.xwd"
  xwd -silent -id "$wid" | tail -c 307200 | md5sum | cut -d' ' -f1
}
wait_for_menu
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
sleep 2
played=$(shot played); sleep 0.5; later=$(shot later)
xdotool keydown BackSpace
sleep 1
going=$(shot going-back)
# Two seconds of play take two seconds to undo; after that the oldest frame stays.
sleep 3
held=$(shot oldest); sleep 0.5; still=$(shot oldest-later)
xdotool keyup BackSpace
sleep 1
on=$(shot on); sleep 0.5; onlater=$(shot on-later)
kill -TERM "$pid"
wait "$pid" && status=0 || status=$?
echo "played $played later $later going $going held $held still $still on $on onlater $onlater status $status"
[ "$played" != "$later" ] && [ "$going" != "$later" ] && [ "$held" = "$still" ] &&
  [ "$on" != "$onlater" ] && [ "$status" -eq 0 ]
INNER
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x480x24" bash "$home/drive.sh" "$home" "$program" "$shots"

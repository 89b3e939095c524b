#!/usr/bin/env bash
# Runs the real program in a scratch program folder on a virtual screen and, with key presses and
# clicks, makes a new crossword from a classic template with the work dictionary loaded at start,
# fills it, saves it and closes the work area; it then opens the work area again and the crossword
# from its recent files.
# Arguments: the program, the scratch folder, the data folder, the screenshot to keep, the folder
# with the template (small.fsh) and the compiled work dictionary (work.wdi).
# Run under xvfb-run.
set -euo pipefail
program=$1 dir=$2 data=$3 shot=$4 fixture=$5
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
lay_out "$program" "$dir" "$data"
mkdir -p Template DIC Crossword
cp "$fixture/small.fsh" "$dir/Template/"
cp "$fixture/work.wdi" "$dir/DIC/work.wdi"
# The work dictionary (DIC/work.wdi) is loaded at start and every new crossword takes it.
sed -i -E 's/^AUTOLOAD_WORKDICTIONARY=.*/AUTOLOAD_WORKDICTIONARY=1/; s/^AUTOLOAD_OPRDICTIONARY=.*/AUTOLOAD_OPRDICTIONARY=0/' cross.ini
start_program

open_area() {
  launcher=$(find_window '^Talvorine$')
  geometry "$launcher"
  # "Кроссворды" is the third button beside the navy strip.
  xdotool mousemove $((X + 245)) $((Y + 30)) click 1
  main=$(find_window '^Кроссворды$')
  focus "$main"
}

open_area
xdotool key ctrl+n
dialog=$(find_window 'Открытие шаблона')
focus "$dialog"
xdotool type "$dir/Template/small.fsh"
xdotool key Return
editor=$(find_window '^Новый кроссворд$')
focus "$editor"
xdotool key ctrl+f
# The fill reports "Кроссворд заполнен полностью!".
info=$(find_window '^Информация$')
focus "$info"
xdotool key Return
gone '^Информация$'
focus "$editor"
xdotool key ctrl+s
save=$(find_window 'Запись кроссворда')
focus "$save"
xdotool type "$dir/Crossword/made.crw"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$dir/Crossword/made.crw" ] && break; sleep 0.2; done
[ -f "$dir/Crossword/made.crw" ] || { echo "the crossword was not written" >&2; exit 1; }
sleep 0.5
import -window root "${shot%.png}-filled.png"

# The exit button (the sixth) closes the saved crossword without a question, then the work area.
xdotool windowraise "$main"
sleep 0.3
geometry "$main"
xdotool mousemove $((X + 2 + 5 * 44 + 21)) $((Y + HEIGHT - 22)) click 1
gone '^Кроссворды$'
grep -q "LAST_OPEN_FILES=.*made.crw|" "$dir/cross.ini" || { echo "recent files not written" >&2; exit 1; }

# Again from the launcher; "Ф&айл", then "П&оследние" (the third item) and its first entry.
open_area
geometry "$main"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 0.5
xdotool key Down Down Down Right
sleep 0.3
xdotool key Return
reopened=$(find_window 'made\.crw')
focus "$reopened"
xdotool windowraise "$main"
sleep 0.5
import -window root "$shot"
kill -0 $pid  # the launcher is still running
echo ok

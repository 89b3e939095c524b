#!/usr/bin/env bash
# Runs the real program in a scratch program folder on a virtual screen and, with key presses and
# clicks, makes a new classic template from the launcher, toggles cells, saves it and closes the work
# area; it then opens the template again, copies a zone, pastes it elsewhere and saves it.
# Arguments: the program, the scratch folder, the data folder, the screenshot to keep.
# Run under xvfb-run.
set -euo pipefail
program=$1 dir=$2 data=$3 shot=$4
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
lay_out "$program" "$dir" "$data"
mkdir -p Template
# The scratch folder has no dictionaries: loading them at start would only report that.
sed -i -E 's/^(AUTOLOAD_(WORK|OPR)DICTIONARY)=.*/\1=0/' cross.ini
start_program

launcher=$(find_window '^Talvorine$')
geometry "$launcher"
# "Шаблоны" is the first button beside the navy strip.
xdotool mousemove $((X + 60)) $((Y + 30)) click 1
main=$(find_window 'Шаблоны кроссворда')
focus "$main"
xdotool key ctrl+n
dialog=$(find_window 'Новый шаблон')
focus "$dialog"
# The kind list has the focus: the fourth kind in alphabetical order is the classic one.
xdotool key Home Down Down Down Tab
xdotool type 6
xdotool key Tab
xdotool type 4
xdotool key Return
# The editing window has the dialog's caption: wait for the one that is not the dialog.
editor=$(find_window 'Новый шаблон' "$dialog")
focus "$editor"
geometry "$editor"
# Cells are 48 pixels at 100 %; the grid starts 2 pixels inside the window.
cell() { xdotool mousemove $((X + 2 + 48 * $1 + 24)) $((Y + 2 + 48 * $2 + 24)) click 1; sleep 0.2; }
cell 0 0
cell 1 0
cell 2 0
cell 5 3
cell 1 0   # a second click toggles back
sleep 0.5
import -window root "$shot"
focus "$editor"
xdotool key ctrl+s
save=$(find_window 'Запись шаблона')
focus "$save"
xdotool type "$dir/Template/made.fsh"
xdotool key Return
for _ in $(seq 1 50); do [ -f "$dir/Template/made.fsh" ] && break; sleep 0.2; done
[ -f "$dir/Template/made.fsh" ] || { echo "the template was not written" >&2; exit 1; }
# Closing the work area with its button (the sixth, after new, open, save, export and information)
# closes the saved window without a question.
xdotool windowraise "$main"
sleep 0.3
geometry "$main"
main_x=$X main_y=$Y main_h=$HEIGHT
xdotool mousemove $((main_x + 2 + 5 * 44 + 21)) $((main_y + main_h - 22)) click 1
gone 'Шаблоны кроссворда'
grep -q "LAST_OPEN_FILES=.*made.fsh|" "$dir/cross.ini" || { echo "recent files not written" >&2; exit 1; }

# The work area opens again from the launcher and the template comes back through the open dialog.
geometry "$launcher"
xdotool mousemove $((X + 60)) $((Y + 30)) click 1
main=$(find_window 'Шаблоны кроссворда')
focus "$main"
xdotool key ctrl+o
open=$(find_window 'Открытие шаблона')
focus "$open"
xdotool type "$dir/Template/made.fsh"
xdotool key Return
reopened=$(find_window 'made\.fsh')
focus "$reopened"
geometry "$reopened"
at() { echo $((X + 2 + 48 * $1 + 24)) $((Y + 2 + 48 * $2 + 24)); }
# A zone dragged with Shift over the top row's first three cells, copied, and pasted where the pointer
# rests, then saved under its name.
xdotool mousemove $(at 0 0) keydown shift mousedown 1
xdotool mousemove $(at 1 0)
xdotool mousemove $(at 2 0) mouseup 1 keyup shift
sleep 0.3
xdotool key ctrl+c
# Without a zone the paste goes to the cell under the pointer ("Убрать выделение" drops the zone).
xdotool key ctrl+a
xdotool mousemove $(at 1 1)
xdotool mousemove $(at 1 2)
sleep 0.3
xdotool key ctrl+v
sleep 0.3
import -window root "${shot%.png}-reopened.png"
before=$(stat -c %Y "$dir/Template/made.fsh")
sleep 1
xdotool key ctrl+s
for _ in $(seq 1 50); do [ "$(stat -c %Y "$dir/Template/made.fsh")" != "$before" ] && break; sleep 0.2; done
kill -0 $pid  # the launcher is still running
echo ok

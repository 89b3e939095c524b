#!/usr/bin/env bash
# Runs the real program in a scratch program folder on a virtual screen and, with key presses and
# clicks, makes a new crossword from a classic template with the work dictionary loaded at start,
# fills it, saves it and closes the work area; it then opens the work area again and the crossword
# from its recent files. A scanword then gets its definition's font (bold, a CMYK colour) from the
# definition font dialog, is saved, closed, opened again and saved once more from what was read.
# Arguments: the program, the scratch folder, the data folder, the screenshot to keep, the folder
# with the templates (small.fsh, the scanword skan.fsh) and the compiled work dictionary (work.wdi).
# Run under xvfb-run.
set -euo pipefail
program=$1 dir=$2 data=$3 shot=$4 fixture=$5
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
lay_out "$program" "$dir" "$data"
mkdir -p Template DIC Crossword
cp "$fixture/small.fsh" "$fixture/skan.fsh" "$dir/Template/"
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
close_area() {  # the exit button (the sixth) closes the saved crosswords, then the work area
  xdotool windowraise "$main"
  sleep 0.3
  geometry "$main"
  xdotool mousemove $((X + 2 + 5 * 44 + 21)) $((Y + HEIGHT - 22)) click 1
  gone '^Кроссворды$'
}
open_newest_recent() {  # "Ф&айл", then "П&оследние" (the third item) and its first entry
  geometry "$main"
  xdotool mousemove $((X + 20)) $((Y + 10)) click 1
  sleep 0.5
  xdotool key Down Down Down Right
  sleep 0.3
  xdotool key Return
}

new_filled_crossword() {  # the template's name: a new crossword of it, filled, in "$editor"
  focus "$main"
  xdotool key ctrl+n
  answer_file_dialog 'Открытие шаблона' "$dir/Template/$1"
  editor=$(find_window '^Новый кроссворд$')
  focus "$editor"
  xdotool key ctrl+f
  # The fill reports "Кроссворд заполнен полностью!".
  info=$(find_window '^Информация$')
  focus "$info"
  xdotool key Return
  gone '^Информация$'
  focus "$editor"
}
wait_written() {  # file
  for _ in $(seq 1 50); do [ -f "$1" ] && break; sleep 0.2; done
  [ -f "$1" ] || { echo "the crossword was not written" >&2; exit 1; }
  sleep 0.5
}
save_new_crossword() {  # Ctrl+S on the active crossword, the name typed into the save dialog
  xdotool key ctrl+s
  answer_file_dialog 'Запись кроссворда' "$dir/Crossword/$1"
  wait_written "$dir/Crossword/$1"
}

open_area
new_filled_crossword small.fsh
save_new_crossword made.crw
import -window root "${shot%.png}-filled.png"

# The saved crossword closes without a question.
close_area
grep -q "LAST_OPEN_FILES=.*made.crw|" "$dir/cross.ini" || { echo "recent files not written" >&2; exit 1; }

# Again from the launcher, and the crossword from the recent files.
open_area
open_newest_recent
reopened=$(find_window 'made\.crw')
focus "$reopened"
xdotool windowraise "$main"
sleep 0.5
import -window root "$shot"

# The definitions window's controls, from its top-left corner at its stored size.
opr_click() {  # x y
  geometry "$opr"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.3
}
store_and_close_opr() {  # "Установить/следующее" (top right) on the only word stores it; Escape closes
  geometry "$opr"
  xdotool mousemove $((X + WIDTH - 90)) $((Y + 15)) click 1
  sleep 0.3
  xdotool key Escape
  gone 'Расстановка определений'
}
has_font() {  # the crossword file holds the definition with its bold and CMYK magenta tags
  grep -aq '&FB+&FC"C16711680"tick' "$1" || { echo "no definition font in $1" >&2; exit 1; }
}

# A new scanword, filled; its one word gets the definition "tick" in bold magenta (CMYK).
new_filled_crossword skan.fsh
skan=$editor
xdotool key ctrl+g
opr=$(find_window 'Расстановка определений')
focus "$opr"
opr_click 78 115  # into the definition editor
xdotool type "tick"
opr_click 322 121  # "F"
font=$(find_window '^Выбор шрифта$')
focus "$font"
geometry "$font"
# The colour panel with Ctrl held: the CMYK dialog; magenta 100 %, black 0 %.
xdotool mousemove $((X + 120)) $((Y + 78)) keydown ctrl click 1 keyup ctrl
cmyk=$(find_window '^CMYK$')
focus "$cmyk"
xdotool key alt+m ctrl+a
xdotool type "100"
xdotool key alt+k ctrl+a
xdotool type "0"
xdotool key Return
gone '^CMYK$'
focus "$font"
xdotool key Tab Tab space  # from the font list over the size to "Полужирный"
import -window root "${shot%.png}-font.png"
xdotool key Return
gone '^Выбор шрифта$'
store_and_close_opr
focus "$skan"
save_new_crossword skan.crw
has_font "$dir/Crossword/skan.crw"
close_area

# Opened again from the recent files (it is the newest); the file goes, and what the program read
# is written again: the definitions window, stored, marks it modified.
open_area
open_newest_recent
skan=$(find_window 'skan\.crw')
focus "$skan"
rm "$dir/Crossword/skan.crw"
xdotool key ctrl+g
opr=$(find_window 'Расстановка определений')
focus "$opr"
sleep 0.3
import -window root "${shot%.png}-font-reopened.png"
store_and_close_opr
focus "$skan"
xdotool key ctrl+s
wait_written "$dir/Crossword/skan.crw"
has_font "$dir/Crossword/skan.crw"
kill -0 $pid  # the launcher is still running
echo ok

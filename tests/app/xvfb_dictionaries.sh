#!/usr/bin/env bash
# Runs the real program on a virtual screen and, with key presses and clicks, opens the dictionaries
# window from the launcher, compiles a small text dictionary, opens the result as the work
# dictionary, looks at it in the word finder and closes the window.
# Arguments: the program, the scratch folder, the data folder, the screenshot to keep.
# Run under xvfb-run.
set -euo pipefail
program=$1 dir=$2 data=$3 shot=$4
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
lay_out "$program" "$dir" "$data"
sed -i -E 's/^(AUTOLOAD_(WORK|OPR)DICTIONARY)=.*/\1=0/' cross.ini
# кот, дом, лес, ёж in Windows-1251.
printf '\xea\xee\xf2\r\n\xe4\xee\xec\r\n\xeb\xe5\xf1\r\n\xb8\xe6\r\n' > "$dir/words.dic"
start_program

launcher=$(find_window '^Talvorine$')
geometry "$launcher"
# "Словари" is the second button beside the navy strip.
xdotool mousemove $((X + 141)) $((Y + 30)) click 1
main=$(find_window '^Словари$')
focus "$main"

# Compile: the sources through "Д&обавить", the output name, no replacing of the default.
xdotool key ctrl+c
compile=$(find_window 'Компиляция словаря')
focus "$compile"
xdotool key Tab space
choose=$(find_window 'Выбор файла')
focus "$choose"
xdotool type "$dir/words.dic"
xdotool key Return
gone 'Выбор файла'
focus "$compile"
xdotool key Tab Tab Tab Tab
xdotool type "$dir/words.wdi"
xdotool key Tab Tab space Return
for _ in $(seq 1 50); do [ -f "$dir/words.wdi" ] && break; sleep 0.2; done
[ -f "$dir/words.wdi" ] || { echo "the dictionary was not compiled" >&2; exit 1; }
sleep 0.5
xdotool key Return   # the count message
sleep 0.3
focus "$compile"
xdotool key Escape
gone 'Компиляция словаря'

# Open it as the work dictionary and look at its two-letter words in the finder.
focus "$main"
xdotool key ctrl+o
open=$(find_window 'Открытие словаря')
focus "$open"
xdotool type "$dir/words.wdi"
xdotool key Return
gone 'Открытие словаря'
sleep 0.5
xdotool key Return   # "Словарь ... успешно открыт."
sleep 0.3
focus "$main"
xdotool key ctrl+f
find_window 'Поиск/выборка слов' >/dev/null
sleep 0.5
import -window root "$shot"
xdotool key Escape
gone 'Поиск/выборка слов'
focus "$main"
xdotool key ctrl+x
gone '^Словари$'
kill -0 $pid  # the launcher is still running
echo ok

#!/usr/bin/env bash
# Runs the real program on a virtual screen and, with key presses and clicks, opens the dictionaries
# window from the launcher with the template and crossword work areas beside it, compiles a small
# text dictionary under a name typed without a folder, imports a crossword's clues into a text
# dictionary, opens the compiled one as the work dictionary, looks at it in the word finder and
# closes the window. The program is started from the checkout, as a shell there would start it.
# Arguments: the program, the scratch folder, the data folder, the screenshot to keep, the
# screenshot of the launcher with the work areas open.
# Run under xvfb-run.
set -euo pipefail
program=$1 dir=$2 data=$3 shot=$4 places=$5
checkout=$(cd "$data/.." && pwd)
export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"
lay_out "$program" "$dir" "$data"
sed -i -E 's/^(AUTOLOAD_(WORK|OPR)DICTIONARY)=.*/\1=0/' cross.ini
# кот, дом, лес, ёж in Windows-1251.
printf '\xea\xee\xf2\r\n\xe4\xee\xec\r\n\xeb\xe5\xf1\r\n\xb8\xe6\r\n' > "$dir/words.dic"
# "1. Зверь. 2. Птица" and "2. Сова 1. Кот." in Windows-1251.
printf '1. \xc7\xe2\xe5\xf0\xfc. 2. \xcf\xf2\xe8\xf6\xe0\r\n2. \xd1\xee\xe2\xe0 1. \xca\xee\xf2.\r\n' > "$dir/clues.txt"
# A name compiled without a folder must land here, not in the checkout the program is started from.
[ ! -e "$checkout/words.wdi" ] || { echo "$checkout/words.wdi is in the way" >&2; exit 1; }
start_program_from "$checkout"

launcher=$(find_window '^Talvorine$')
geometry "$launcher"
# "Шаблоны", "Словари" and "Кроссворды" beside the navy strip: each work area opens clear of the
# launcher and of the others.
xdotool mousemove $((X + 60)) $((Y + 30)) click 1
templates=$(find_window 'Шаблоны кроссворда')
xdotool mousemove $((X + 245)) $((Y + 30)) click 1
crosswords=$(find_window '^Кроссворды$')
xdotool mousemove $((X + 141)) $((Y + 30)) click 1
main=$(find_window '^Словари$')
sleep 0.5
import -window root "$places"
apart "$launcher" "$templates" "$crosswords" "$main"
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
xdotool type "words.wdi"
xdotool key Tab Tab space Return
for _ in $(seq 1 50); do [ -f "$dir/words.wdi" ] || [ -f "$checkout/words.wdi" ] && break; sleep 0.2; done
if [ -f "$checkout/words.wdi" ]; then
  rm -f "$checkout/words.wdi"
  echo "the dictionary named without a folder went into the checkout" >&2
  exit 1
fi
[ -f "$dir/words.wdi" ] || { echo "the dictionary was not compiled" >&2; exit 1; }
sleep 0.5
xdotool key Return   # the count message
sleep 0.3
focus "$compile"
xdotool key Escape
gone 'Компиляция словаря'

# Import a crossword's clues and answers into a new text dictionary from the tools menu.
focus "$main"
xdotool key ctrl+i
importer=$(find_window 'Импорт словаря из кроссвордов')
focus "$importer"
xdotool type "$dir/clues.txt"
xdotool key Tab Tab
xdotool type "$dir/imported.dic"
xdotool key Return
# The count, then "Импорт произведен!" once the file is written.
box=none
for _ in 1 2; do
  box=$(find_window '^Информация$' "$box")
  focus "$box"
  xdotool key Return
done
gone '^Информация$'
[ -f "$dir/imported.dic" ] || { import -window root "$shot"; echo "nothing was imported" >&2; exit 1; }
focus "$importer"
xdotool key Escape
gone 'Импорт словаря из кроссвордов'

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

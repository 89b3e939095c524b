# Helpers of the real-program scripts: sourced, never run.
find_window() {  # name regex [a window id to pass over]
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${2:-none}" | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; sleep 0.3; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
gone() {  # waits until no visible window has the name
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  echo "window '$1' did not close" >&2
  return 1
}
# A scratch program folder: the program and the data folder copied in; the script goes into it.
lay_out() {  # program folder data
  rm -rf "$2"
  mkdir -p "$2"
  cp "$1" "$2/talvorine"
  cp -r "$3/." "$2/"
  cd "$2"
}
# Starts the program of the current folder; it is ended when the script ends.
start_program() {
  ./talvorine >"$PWD/program.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
}
# Types a full file name into the file dialog of that title and confirms it.
answer_file_dialog() {  # title-regex file
  local d
  d=$(find_window "$1")
  focus "$d"
  xdotool type "$2"
  xdotool key Return
}
# Starts the program of the current folder from another working folder, as a shortcut or a shell in
# the checkout would; it is ended when the script ends.
start_program_from() {  # folder
  local prog=$PWD
  (cd "$1" && exec "$prog/talvorine") >"$prog/program.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
}
# Fails when two of the windows overlap; prints each one's place.
apart() {  # window ids
  local ids=("$@") i j
  local -a x y w h
  for i in "${!ids[@]}"; do
    eval "$(xdotool getwindowgeometry --shell "${ids[$i]}")"
    x[$i]=$X y[$i]=$Y w[$i]=$WIDTH h[$i]=$HEIGHT
    echo "window ${ids[$i]}: ${WIDTH}x${HEIGHT} at $X,$Y"
  done
  for i in "${!ids[@]}"; do
    for ((j = 0; j < i; j++)); do
      if ((x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i])); then
        echo "windows ${ids[$i]} and ${ids[$j]} overlap" >&2
        return 1
      fi
    done
  done
}

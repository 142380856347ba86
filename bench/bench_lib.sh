# Helpers of the benchmark scripts that measure a running program. Source after
# tests/e2e/lib.sh.

ticks_per_second=$(getconf CLK_TCK)

# Nanoseconds since the epoch, without starting a process.
now_ns() {
  local t=$EPOCHREALTIME
  echo $(( ${t%.*} * 1000000000 + 10#${t#*.} * 1000 ))
}

# CPU time so far in milliseconds: of a process and all its threads, or with a second
# argument of that one thread (the UI thread's id is the process id).
cpu_ms() {
  local stat fields
  stat=$(cat "/proc/$1${2:+/task/$2}/stat") || return 1
  read -ra fields <<<"${stat##*) }"
  echo $(( (fields[11] + fields[12]) * 1000 / ticks_per_second ))
}

presents() { grep -c '^vyr: present ' "$1"; }

# Sweeps the pointer up and down over the rows of the page, one move every 8 ms or so.
sweep_pointer() {
  local window=$1 moves=() y pass
  for pass in 1 2 3 4; do
    for y in $(seq 80 12 560) $(seq 560 -12 80); do
      moves+=(mousemove --window "$window" 500 "$y" sleep 0.008)
    done
  done
  xdotool "${moves[@]}"
}

# The median of column COLUMN of the rows of the file $csv whose second column is NAME, and
# the ratio of two figures.
median() {  # NAME COLUMN
  awk -F, -v p="$1" -v c="$2" 'NR > 1 && $2 == p {print $c}' "$csv" | sort -n |
    awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }

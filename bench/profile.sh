#!/usr/bin/env bash
# Counts the instructions of start-up with callgrind (exact and repeatable, unlike times on a
# shared machine), for Settings and the baseline program, offscreen unless QT_QPA_PLATFORM says
# otherwise. Each is split at its start-up trace lines: to the main window on screen, the idle
# work of that moment (the help and support windows built), and on to the help window on
# screen. The profiles are left in build-bench/profile/ for callgrind_annotate.
#   BUILD=build-bench   the build folder with app/Settings and the bench/ programs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh valgrind
build=${BUILD:-build-bench}
out=$build/profile
mkdir -p "$out"
rm -f "$out"/settings.cg* "$out"/baseline.cg*
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} SETTINGS_TRACE_STARTUP=1
export SETTINGS_BASELINE_CONTENT=$out/baseline.content
"$build/bench/settings_baseline_content" "$SETTINGS_BASELINE_CONTENT"

# Each program prints its trace lines with fprintf: one part ends at each. Settings is
# stopped once its help window is on screen; the baseline quits then.
profile() { # NAME PROGRAM
  valgrind --tool=callgrind --callgrind-out-file="$out/$1.cg" --dump-before=fprintf "$2" \
    2>"$out/$1.err" &
  local pid=$!
  for _ in $(seq 1200); do
    grep -q help-window-idle "$out/$1.err" && break
    sleep 0.1
  done
  sleep 1
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
profile baseline "$build/bench/settings_baseline"
profile settings "$build/app/Settings"

total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'; }
mi() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }
row() { # LABEL SETTINGS BASELINE
  echo "| $1 | $(mi "$2") | $(mi "$3") | $(awk -v a="$2" -v b="$3" 'BEGIN {printf "%.2f", a / b}') |"
}
declare -A s b
for part in 1 2 3 4; do
  s[$part]=$(total "$out/settings.cg.$part")
  b[$part]=$(total "$out/baseline.cg.$part")
done
# Parts 3 and 4 meet at the help timer's tick: together they lead to the help window.
s[3]=$((s[3] + s[4]))
b[3]=$((b[3] + b[4]))
echo "| Instructions (millions, callgrind, $QT_QPA_PLATFORM) | Settings | Baseline | Ratio |"
echo "|---|---|---|---|"
row "To the main window on screen" "${s[1]}" "${b[1]}"
row "Its idle work (the help and support windows built)" "${s[2]}" "${b[2]}"
row "To the main window on screen, that idle work done" $((s[1] + s[2])) $((b[1] + b[2]))
row "From there to the help window on screen (100 ms timer)" "${s[3]}" "${b[3]}"
row "To the help window on screen" $((s[1] + s[2] + s[3])) $((b[1] + b[2] + b[3]))

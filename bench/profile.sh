#!/usr/bin/env bash
# Counts the instructions of start-up with callgrind (exact and repeatable, unlike times on a
# shared machine), for Settings and the baseline program, offscreen unless QT_QPA_PLATFORM says
# otherwise. Settings is split at its start-up trace lines: to the main window on screen, the
# idle work of that moment (the supporter's windows), and on to the help window on screen.
# The profiles are left in build-bench/profile/ for callgrind_annotate.
#   BUILD=build-bench   the build folder with app/Settings and bench/settings_baseline
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh valgrind
build=${BUILD:-build-bench}
out=$build/profile
mkdir -p "$out"
rm -f "$out"/settings.cg* "$out"/baseline.cg*
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} SETTINGS_TRACE_STARTUP=1

# The baseline quits at its first idle moment: one part up to there.
valgrind --tool=callgrind --callgrind-out-file="$out/baseline.cg" \
  --dump-before='QCoreApplication::quit()' "$build/bench/settings_baseline" 2>"$out/baseline.err"

# Settings prints each trace line with fprintf: one part ends at each.
valgrind --tool=callgrind --callgrind-out-file="$out/settings.cg" --dump-before=fprintf \
  "$build/app/Settings" 2>"$out/settings.err" &
pid=$!
for _ in $(seq 1200); do
  grep -q help-window-idle "$out/settings.err" && break
  sleep 0.1
done
sleep 1
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'; }
mi() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }
base=$(total "$out/baseline.cg.1")
shown=$(total "$out/settings.cg.1")
idle=$(total "$out/settings.cg.2")
help=$(total "$out/settings.cg.3")
echo "| Instructions (millions, callgrind, $QT_QPA_PLATFORM) | Settings | Baseline | Ratio |"
echo "|---|---|---|---|"
echo "| To the main window on screen | $(mi "$shown") | $(mi "$base") |" \
  "$(awk -v a="$shown" -v b="$base" 'BEGIN {printf "%.2f", a / b}') |"
echo "| To the first idle moment, its idle work (the supporter's windows) done |" \
  "$(mi $((shown + idle))) | $(mi "$base") |" \
  "$(awk -v a=$((shown + idle)) -v b="$base" 'BEGIN {printf "%.2f", a / b}') |"
echo "| From there to the help window on screen | $(mi "$help") | — | — |"

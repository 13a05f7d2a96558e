#!/usr/bin/env bash
# Builds Settings and its benchmarks in Release into build-bench/, runs them all and prints
# one Markdown table per platform: start-up and peak memory against the baseline program (child
# processes), popups, ring pictures and repaints (in process). Details of the in-process runs
# go to build-bench/bench/inprocess-<platform>.log. PLATFORMS="offscreen xcb" chooses the
# platforms (xcb runs on a private Xvfb with openbox, SCREEN=1920x1080x24 its size).
#   RUNS=21      start-up runs of each program
#   JOBS=2       parallel build jobs
#   BUILD=build-bench   the build folder (configured with -DSETTINGS_BENCH=ON if it exists)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh libbenchmark-dev
build=${BUILD:-build-bench}
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DSETTINGS_BENCH=ON >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSETTINGS_BENCH=ON >/dev/null
fi
cmake --build "$build" -j"${JOBS:-2}" --target Settings settings_baseline \
  settings_baseline_content bench_startup bench_inprocess >/dev/null

# The platforms to measure on: offscreen, and a real X server (Xvfb with the openbox window
# manager, as a desktop maps, frames and maximises windows), each with a table of its own.
platforms=${PLATFORMS:-offscreen xcb}
cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1)
echo "Machine: ${cpu:-unknown CPU}, $(nproc) logical CPUs," \
  "$(awk '/MemTotal/ {printf "%.0f GiB RAM", $2 / 1048576}' /proc/meminfo)," \
  "$(sed -n 's/^PRETTY_NAME="\(.*\)"/\1/p' /etc/os-release 2>/dev/null), $(uname -sr)," \
  "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), $(c++ --version | head -1)," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) at start, $(date -u +%Y-%m-%d)."

xserver=()
stop_xserver() {
  [ ${#xserver[@]} -gt 0 ] && kill "${xserver[@]}" 2>/dev/null || true
  xserver=()
}
trap stop_xserver EXIT

# Starts Xvfb on a free display with openbox on it and exports DISPLAY.
start_xserver() {
  bash scripts/deps.sh xvfb openbox x11-utils
  local fifo
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${SCREEN:-1920x1080x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xserver+=($!)
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  openbox >/dev/null 2>&1 &
  xserver+=($!)
  # The window manager is up once it has claimed the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY" >&2
  return 1
}

for platform in $platforms; do
  export QT_QPA_PLATFORM=$platform
  echo
  if [ "$platform" = xcb ]; then
    start_xserver
    echo "### On a real X server (Xvfb ${SCREEN:-1920x1080x24} with openbox, QT_QPA_PLATFORM=xcb)"
  else
    echo "### QT_QPA_PLATFORM=$platform"
  fi
  echo
  # The baseline shows what Settings shows on this platform and screen.
  export SETTINGS_BASELINE_CONTENT=$build/bench/baseline-$platform.content
  "$build/bench/settings_baseline_content" "$SETTINGS_BASELINE_CONTENT"
  echo "| Measure | Settings | Against | Ratio | Goal |"
  echo "|---|---|---|---|---|"
  "$build/bench/bench_startup" "$build/app/Settings" "$build/bench/settings_baseline" \
    "${RUNS:-21}"
  "$build/bench/bench_inprocess" 2>"$build/bench/inprocess-$platform.log"
  stop_xserver
done

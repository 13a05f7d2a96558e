#!/usr/bin/env bash
# Builds Settings and its benchmarks in Release into build-bench/, runs them all and prints
# one Markdown table: start-up and peak memory against the baseline program (child
# processes), popups, ring pictures and repaints (in process). Details of the in-process runs
# go to build-bench/bench/inprocess.log.
#   RUNS=21      start-up runs of each program
#   JOBS=2       parallel build jobs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSETTINGS_BENCH=ON >/dev/null
cmake --build build-bench -j"${JOBS:-2}" \
  --target Settings settings_baseline bench_startup bench_inprocess >/dev/null

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1)
echo "Machine: ${cpu:-unknown CPU}, $(nproc) logical CPUs," \
  "$(awk '/MemTotal/ {printf "%.0f GiB RAM", $2 / 1048576}' /proc/meminfo)," \
  "$(sed -n 's/^PRETTY_NAME="\(.*\)"/\1/p' /etc/os-release 2>/dev/null), $(uname -sr)," \
  "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), $(c++ --version | head -1)," \
  "QT_QPA_PLATFORM=$QT_QPA_PLATFORM, load average $(cut -d' ' -f1-3 /proc/loadavg)" \
  "at start, $(date -u +%Y-%m-%d)."
echo
echo "| Measure | Settings | Against | Ratio | Goal |"
echo "|---|---|---|---|---|"
build-bench/bench/bench_startup build-bench/app/Settings build-bench/bench/settings_baseline \
  "${RUNS:-21}"
build-bench/bench/bench_inprocess 2>build-bench/bench/inprocess.log

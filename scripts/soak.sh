#!/usr/bin/env bash
# Long runs under AddressSanitizer and UndefinedBehaviorSanitizer: every fuzzer for a given
# time on its corpus and dictionary (side by side or one after the other), then the
# random-event test for a given number of events with each of a number of seeds. Prints one
# table; exits with 1 when anything was found. CI runs the same pieces briefly (.ci/run).
#
#   bash scripts/soak.sh [--fuzz-seconds N] [--fuzz-inputs N] [--events N] [--seeds N]
#                        [--first-seed N] [--segment N] [--one-at-a-time] [--merge]
#
#   --fuzz-seconds N  how long each fuzzer runs (default 600)
#   --fuzz-inputs N   each fuzzer stops earlier once it has run N inputs (default 0: no limit)
#   --events N        random events per seed (default 20000)
#   --seeds N         how many seeds: first-seed, first-seed + 1, ... (default 10)
#   --first-seed N    the first seed (default 1)
#   --segment N       the longest a fuzzer process runs before the next one goes on (default
#                     600 s; see below)
#   --one-at-a-time   the fuzzers one after the other instead of side by side, so that the run
#                     keeps to one processor
#   --merge           afterwards, add to fuzz/corpus/<name>/ the inputs found that reach code
#                     the corpus does not (libFuzzer -merge=1)
#
# The build is build-soak/: clang with the sanitizers and fuzzing, as CI's build-fuzz/, but
# optimised, which gave the form and RTF fuzzers 2.3 and 3.4 times the inputs per second of
# the Debug build. A fuzzer runs as a series of processes of at most --segment seconds each,
# each going on from the inputs found so far. The address sanitizer keeps the stack of every
# allocation and release for good, and where a stack passes through Qt (built without frame
# pointers) its fast unwinder takes stale stack words for frames, so nearly every input adds
# new stacks: one process for hours would outgrow any memory limit, the program does not.
# Logs, the inputs found and anything that failed go to build-soak/soak/. The table gives for
# each run the peak memory of its largest process and what it found: crashes (sanitizer
# reports, failed checks), leaks, timeouts and processes over 2 GB (out of memory).
# On a shared machine: nice -n 19 bash scripts/soak.sh --one-at-a-time
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds=600
fuzz_inputs=0
events=20000
seeds=10
first_seed=1
merge=0
segment=600
together=1
while [ $# -gt 0 ]; do
  case "$1" in
    --fuzz-seconds) fuzz_seconds=$2; shift 2 ;;
    --fuzz-inputs) fuzz_inputs=$2; shift 2 ;;
    --events) events=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --first-seed) first_seed=$2; shift 2 ;;
    --segment) segment=$2; shift 2 ;;
    --one-at-a-time) together=0; shift ;;
    --merge) merge=1; shift ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2 ;;
  esac
done
for number in "$fuzz_seconds" "$fuzz_inputs" "$events" "$seeds" "$first_seed" "$segment"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "soak: $number is not a whole number" >&2; exit 2; }
done

bash scripts/deps.sh clang libclang-rt-14-dev time # time: the random-event test's peak memory
cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSETTINGS_FUZZ=ON -DSETTINGS_SANITIZE=ON >/dev/null
cmake --build build-soak -j"$(nproc)" --target fuzzers tst_randomevents

out=build-soak/soak
rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts

# fuzz NAME: runs build-soak/fuzz/fuzz_NAME for fuzz_seconds in all and leaves in
# $out/NAME/: found/ (new inputs), faults/, one log per process, and "result" with the
# executions, the coverage of the last process and the number of faults.
fuzz() {
  local name=$1 fuzzer=build-soak/fuzz/fuzz_$1 dir=$out/$1
  mkdir -p "$dir/found" "$dir/faults"
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  local left=$fuzz_seconds part=0 execs=0 cov="" status=0 began=$SECONDS
  while [ "$left" -gt 0 ] && [ "$status" -eq 0 ]; do
    local seconds=$((left < segment ? left : segment)) log=$dir/log-$part started=$SECONDS
    local runs=-1
    if [ "$fuzz_inputs" -gt 0 ]; then
      runs=$((fuzz_inputs - execs))
      [ "$runs" -gt 0 ] || break
    fi
    # New inputs go to found/; the corpus in the repository is only read.
    "$fuzzer" "$dir/found" "fuzz/corpus/$name" "${dict[@]}" -max_total_time="$seconds" -runs="$runs" \
      -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/faults/" \
      >"$log" 2>&1 || status=$?
    local ran
    ran=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    execs=$((execs + ${ran:-0}))
    cov=$(sed -n 's/^#[0-9].* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 edges, \2 features/p' "$log" |
      tail -1)
    # On a loaded machine a process kept waiting for the processor can pass the time limit
    # on a quick input: a timeout counts only if the input is slow again when run alone.
    local timeout
    for timeout in "$dir"/faults/timeout-*; do
      [ -f "$timeout" ] || continue
      if "$fuzzer" -timeout=5 -rss_limit_mb=2048 "$timeout" >"$timeout.replay" 2>&1; then
        mkdir -p "$dir/unconfirmed"
        mv "$timeout" "$timeout.replay" "$dir/unconfirmed/"
        status=0
      else
        rm "$timeout.replay"
      fi
    done
    local elapsed=$((SECONDS - started))
    left=$((left - (elapsed > 0 ? elapsed : 1)))
    part=$((part + 1))
  done
  # libFuzzer names what it keeps after the fault: crash-, leak-, timeout-, oom-.
  local crashes leaks timeouts ooms unconfirmed peak
  crashes=$(find "$dir/faults" -type f ! -name 'leak-*' ! -name 'timeout-*' ! -name 'oom-*' | wc -l)
  leaks=$(find "$dir/faults" -type f -name 'leak-*' | wc -l)
  timeouts=$(find "$dir/faults" -type f -name 'timeout-*' | wc -l)
  ooms=$(find "$dir/faults" -type f -name 'oom-*' | wc -l)
  unconfirmed=$(find "$dir" -path '*/unconfirmed/timeout-*' ! -name '*.replay' | wc -l)
  if [ "$status" -ne 0 ] && [ $((crashes + leaks + timeouts + ooms)) -eq 0 ]; then
    crashes=1 # ended with an error but left no input: see the log
  fi
  [ $((crashes + leaks + timeouts + ooms)) -eq 0 ] ||
    echo "soak: $name found a fault: $dir/log-*, $dir/faults/" >&2
  peak=$(cat "$dir"/log-* | sed -n 's/^stat::peak_rss_mb: *//p' | sort -n | tail -1)
  echo "$((SECONDS - began))|$execs|${cov:-?}|${peak:-?}|$crashes|$leaks|$timeouts|$ooms|$unconfirmed" \
    >"$dir/result"
  if [ "$merge" -eq 1 ] && [ "$status" -eq 0 ]; then
    # By the code reached, not by how often (-use_counters=0), which keeps the corpus small:
    # from 60 s of each fuzzer it kept 134 and 75 new inputs instead of 346 and 404, with as
    # many new edges.
    "$fuzzer" -merge=1 -use_counters=0 "fuzz/corpus/$name" "$dir/found" "${dict[@]}" -timeout=5 \
      -rss_limit_mb=2048 >"$dir/merge.log" 2>&1
    echo "soak: $(sed -n 's/.*MERGE-OUTER: \([0-9]*\) new files.*/\1/p' "$dir/merge.log") new inputs in fuzz/corpus/$name"
  fi
}

names=()
for fuzzer in build-soak/fuzz/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  names+=("${name#fuzz_}")
done
if [ "$together" -eq 1 ]; then
  echo "soak: fuzzing ${names[*]} for $fuzz_seconds s each, side by side"
  for name in "${names[@]}"; do
    fuzz "$name" &
  done
  wait
else
  echo "soak: fuzzing ${names[*]} for $fuzz_seconds s each, one after the other"
  for name in "${names[@]}"; do
    fuzz "$name"
  done
fi

rows=()
notes=()
total_execs=0
total=(0 0 0 0)
for name in "${names[@]}"; do
  IFS='|' read -r took execs cov peak crashes leaks timeouts ooms unconfirmed <"$out/$name/result"
  rows+=("| fuzz_$name | $took s | $execs | $cov | $peak MB | | | $crashes | $leaks | $timeouts | $ooms |")
  [ "$unconfirmed" -eq 0 ] ||
    notes+=("fuzz_$name: $unconfirmed timeouts that did not recur alone ($out/$name/unconfirmed/)")
  total_execs=$((total_execs + execs))
  total=($((total[0] + crashes)) $((total[1] + leaks)) $((total[2] + timeouts)) $((total[3] + ooms)))
done

dir="$out/randomevents"
mkdir -p "$dir"
echo "soak: $seeds seeds of $events random events from seed $first_seed"
start=$SECONDS
run_events=0
events_found=(0 0 0 0)
events_peak=0
for ((seed = first_seed; seed < first_seed + seeds; ++seed)); do
  log="$dir/seed-$seed.log"
  # QtTest's limit of 5 minutes per test function is lifted to an hour: a long run of events
  # at a low priority takes longer, and a hang still ends.
  if ! SETTINGS_RANDOM_EVENTS=$events SETTINGS_RANDOM_SEED=$seed QTEST_FUNCTION_TIMEOUT=3600000 \
      /usr/bin/time -f 'peak memory: %M KB' build-soak/tests/tst_randomevents >"$log" 2>&1; then
    echo "soak: random events failed with seed $seed: $log" >&2
    if grep -q 'ERROR: LeakSanitizer' "$log"; then
      events_found[1]=$((events_found[1] + 1))
    elif grep -q 'Test function timed out' "$log"; then
      events_found[2]=$((events_found[2] + 1))
    else
      events_found[0]=$((events_found[0] + 1)) # a sanitizer report, a failed check or a signal
    fi
  fi
  done_events=$(sed -n 's/.* \([0-9][0-9]*\) events in [0-9]* ms.*/\1/p' "$log" | tail -1)
  run_events=$((run_events + ${done_events:-0}))
  kb=$(sed -n 's/^peak memory: \([0-9]*\) KB$/\1/p' "$log" | tail -1)
  [ "${kb:-0}" -le "$events_peak" ] || events_peak=$kb
  # Past the fuzzers' memory limit counts as out of memory here too.
  if [ "${kb:-0}" -gt $((2048 * 1024)) ]; then
    events_found[3]=$((events_found[3] + 1))
    echo "soak: random events with seed $seed took ${kb} KB: $log" >&2
  fi
done
took=$((SECONDS - start))
rows+=("| tst_randomevents | $took s | | | $((events_peak / 1024)) MB | $run_events | $seeds |\
 ${events_found[0]} | ${events_found[1]} | ${events_found[2]} | ${events_found[3]} |")
for i in 0 1 2 3; do
  total[i]=$((total[i] + events_found[i]))
done

echo
echo "| Run | Time | Inputs | Coverage | Peak memory | Events | Seeds | Crashes | Leaks | Timeouts | Out of memory |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo "| Total | | $total_execs | | | $run_events | $seeds | ${total[0]} | ${total[1]} | ${total[2]} | ${total[3]} |"
[ ${#notes[@]} -eq 0 ] || printf '%s\n' "${notes[@]}"
[ $((total[0] + total[1] + total[2] + total[3])) -eq 0 ]

# Shared by the scripts that build (scripts/test, scripts/play, scripts/fuzz): the compiler cache's
# settings, configuring and building a folder, and phases that report their wall and CPU time.
# Source it from the checkout's root.

tarne_root=$(pwd)
# As many jobs as the processors this process may run on (nproc follows taskset and cgroups).
tarne_jobs=$(nproc)

# The cache keys a compile on its command line. With the base folder set to the checkout, the
# absolute paths CMake passes become relative to the build folder, and with the working folder
# left out of the hash (it reaches the debug information of -g1 builds otherwise), a clone in any
# folder hits what another clone built with the same flags.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_BASEDIR="$tarne_root"
export CCACHE_NOHASHDIR=1
# The tests share a precompiled header; without these the cache refuses every file that uses it.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"

# tarne_configure <folder> <cmake options...>
tarne_configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# tarne_build <folder> <target>...
tarne_build() {
  local dir=$1; shift
  cmake --build "$dir" -j "$tarne_jobs" --target "$@"
}

# The release configuration every script shares, so that scripts/test and scripts/play share one
# build folder and each hits the other's cache entries. No debug information beyond what the build
# type gives: it halves the link and speeds the compile.
tarne_release=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")

# The cache's hit and miss counts, summed over its statistics.
tarne_cache_counts() {
  ccache --print-stats 2>/dev/null | awk '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { printf "%d %d\n", hits, misses }'
}
read -r tarne_cache_hits0 tarne_cache_misses0 < <(tarne_cache_counts)

tarne_cache_report() {
  local hits misses
  read -r hits misses < <(tarne_cache_counts)
  hits=$((hits - tarne_cache_hits0))
  misses=$((misses - tarne_cache_misses0))
  if [ $((hits + misses)) -gt 0 ]; then
    echo "== compiler cache: $hits hits, $misses misses ($((100 * hits / (hits + misses)))% hits) in this run"
  else
    echo "== compiler cache: nothing compiled in this run"
  fi
}

# CPU seconds (user + system) of this shell's finished children and theirs, from the shell's own
# accounting, into tarne_cpu. `times` must run in this shell, not in a command substitution's
# subshell, which has no children of its own yet.
tarne_times_file=$(mktemp)
tarne_cpu_seconds() {
  times > "$tarne_times_file"
  tarne_cpu=$(awk 'NR == 2 { split($1, u, "m"); split($2, s, "m"); printf "%d\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
    "$tarne_times_file")
}

tarne_phase_lines=()
tarne_phase_name=""
# tarne_phase <name>: ends the running phase, if any, and starts the next.
tarne_phase() {
  tarne_phase_end
  tarne_phase_name=$1
  tarne_phase_wall0=$SECONDS
  tarne_cpu_seconds
  tarne_phase_cpu0=$tarne_cpu
  tarne_phase_note=""
  echo "== $tarne_phase_name"
}
# tarne_phase_count <text>: a note the phase's end line carries (a test count).
tarne_phase_count() { tarne_phase_note=", $1"; }
tarne_phase_end() {
  [ -n "$tarne_phase_name" ] || return 0
  tarne_cpu_seconds
  local wall=$((SECONDS - tarne_phase_wall0)) cpu=$((tarne_cpu - tarne_phase_cpu0))
  local line="$tarne_phase_name: $wall s wall, $cpu CPU-s$tarne_phase_note"
  echo "== $line"
  tarne_phase_lines+=("$line")
  tarne_phase_name=""
}
tarne_phase_summary() {
  tarne_phase_end
  local total=$SECONDS
  echo "== phases on $tarne_jobs processors ($total s in all):"
  printf '   %s\n' "${tarne_phase_lines[@]}"
  if [ -n "$tarne_test_times" ] && [ -s "$tarne_test_times" ]; then
    echo "== the ten slowest tests (wall):"
    # awk reads to the end: a reader that stopped early would fail the pipe under pipefail.
    sort -t $'\t' -k1,1 -g -r "$tarne_test_times" | awk -F '\t' 'NR <= 10 { printf "   %8.1f s  %s\n", $1, $2 }'
  fi
  [ -z "$tarne_test_times" ] || rm -f "$tarne_test_times"
}

# Every test's wall time in this run (seconds, a tab, the phase's build folder and the test's name),
# for the summary's slowest tests; made by the first tarne_ctest.
tarne_test_times=""

# tarne_ctest <folder> <ctest options...>: runs ctest, keeps its summary line as the phase's note
# and each test's time. As many tests at once as processors, or tarne_ctest_jobs.
tarne_ctest() {
  local dir=$1 log status
  shift
  [ -n "$tarne_test_times" ] || tarne_test_times=$(mktemp)
  log=$(mktemp)
  set +e
  ctest --test-dir "$dir" --output-on-failure -j "${tarne_ctest_jobs:-$tarne_jobs}" "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  tarne_phase_count "$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 | sed -E 's/([0-9]+) tests failed out of ([0-9]+)/\2 tests, \1 failed/')"
  # "12/34 Test  #7: Name ......   Passed   1.23 sec" (or "***Failed" with its reason, which may
  # run into the time)
  awk -v dir="$dir" '$2 == "Test" && $3 ~ /^#[0-9]+:$/ && match($0, /[0-9.]+ sec$/) {
    printf "%s\t%s %s\n", substr($0, RSTART, RLENGTH - 4), dir, $4 }' "$log" >> "$tarne_test_times"
  rm -f "$log"
  return "$status"
}

# Fixtures whose setups a second run of failed tests does not repeat: their data is in the build
# folder from the first run (the demo's saves, the reach runs of the legs that passed).
tarne_rerun_kept_fixtures='^(DemoSaves|PlayerReachRuns|TutorialDone|RewardData|SaveData)$'
# More failures than this are a fault of the change, not a lost race: no second run.
tarne_rerun_limit=8

# tarne_game_rerun <folder> <ctest options...>: after a failed tarne_ctest of <folder>, its failed
# tests run once more when they are few and all the game's (label game). The game's runs play in
# real time beside servers and each other, and under a loaded machine one may lose a race a second
# run does not; a fault fails both. The tests that passed only when run again are named.
tarne_game_rerun() {
  local dir=$1 list name game failed=() others=()
  shift
  list="$dir/Testing/Temporary/LastTestsFailed.log"
  [ -s "$list" ] || return 1
  game=$(ctest --test-dir "$dir" -N -L '^game$' | sed -nE 's/^ *Test +#[0-9]+: //p')
  while IFS= read -r name || [ -n "$name" ]; do
    name=${name#*:}
    failed+=("$name")
    grep -qxF -- "$name" <<<"$game" || others+=("$name")
  done < "$list"
  if [ ${#others[@]} -gt 0 ] || [ ${#failed[@]} -gt $tarne_rerun_limit ]; then
    echo "== no second run: ${#failed[@]} failed, ${#others[@]} of them not the game's"
    return 1
  fi
  tarne_phase "release tests: the failed game tests again"
  printf '   %s\n' "${failed[@]}"
  tarne_ctest "$dir" --rerun-failed -FA "$tarne_rerun_kept_fixtures" "$@" || return 1
  echo "== passed when run again (${#failed[@]}): ${failed[*]}"
}

# Sourced by the scripts that build (scripts/play), from the checkout's root: the compiler cache
# and the configure and build steps. scripts/test uses the same settings.

tarne_jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# The tests share a precompiled header; without these the cache refuses every file that uses it.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
# Paths relative to the checkout and no working directory in the hash: checkouts elsewhere hit the
# same entries.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
tarne_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The release flags of scripts/test, so that the two share one build folder.
tarne_release=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG")

tarne_configure() { # <dir> <cmake options...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${tarne_launcher[@]}" "$@" >/dev/null
}

tarne_build() { # <dir> <target>...
  local dir=$1; shift
  cmake --build "$dir" -j "$tarne_jobs" --target "$@"
}

# Sourced by the build scripts: how many jobs run and how a tree is
# configured. KESTRANE_JOBS sets the jobs (default: the processors this
# process may run on).
jobs=${KESTRANE_JOBS:-$(nproc)}

# kestrane_configure <build folder> <cmake options...>
# Ninja where it is installed (a tree configured before keeps its
# generator), and ccache where it is installed.
kestrane_configure() {
  local dir=$1
  shift
  local options=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    options+=(-G Ninja)
  fi
  if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$top" -B "$dir" "${options[@]}" "$@" >/dev/null
}

# AddressSanitizer's leak check walks each thread's dynamic TLS blocks as
# its interception of __tls_get_addr recorded them. With glibc 2.36 and
# GCC 12's runtime that record goes wrong once enough dlopen'ed modules
# carry thread-local data (our servers do), and the leak check's tracer
# then dies on a bogus range at exit, failing a test that passed. Without
# the interception the check still scans stacks, static TLS and globals.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

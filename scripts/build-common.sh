# Sourced by the build scripts: how many jobs run and how a tree is
# configured. KESTRANE_JOBS sets the jobs (default: the processors this
# process may run on).
jobs=${KESTRANE_JOBS:-$(nproc)}
# Tests run two more at a time than there are jobs: many of them wait on a
# display, a child program or a file for part of their time, so on two cores
# four at a time kept both busy (the whole suite 397 s at two, 287 s at four).
# KESTRANE_TEST_JOBS sets it.
test_jobs=${KESTRANE_TEST_JOBS:-$((jobs + 2))}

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

# kestrane_sanitizer_compilers <build folder>: the compilers of a sanitized
# tree, added to the caller's options array: CC and CXX where they are set,
# else clang where it is installed (it compiles a sanitized unit in a half to
# two thirds of GCC's time, and builds the fuzz targets), else the default.
# A tree built with another compiler is configured afresh (CMake would empty
# its cache itself, and lose this configuration's options with it).
kestrane_sanitizer_compilers() {
  local dir=$1 cc=${CC:-} cxx=${CXX:-} lang name path
  if [ -z "$cc$cxx" ] && command -v clang >/dev/null && command -v clang++ >/dev/null; then
    cc=clang cxx=clang++
  fi
  for lang in C CXX; do
    if [ $lang = C ]; then name=$cc; else name=$cxx; fi
    [ -n "$name" ] || continue
    path=$(command -v "$name")
    options+=(-DCMAKE_${lang}_COMPILER="$path")
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_${lang}_COMPILER:[A-Z]*=$path\$" "$dir/CMakeCache.txt"; then
      echo "build: $dir changes its $lang compiler to $path and is configured afresh" >&2
      rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
  done
}

# AddressSanitizer's leak check walks each thread's dynamic TLS blocks as
# its interception of __tls_get_addr recorded them. With glibc 2.36 and
# the runtime of GCC 12 or of clang 14 that record goes wrong once enough
# dlopen'ed modules carry thread-local data (our servers do), and the leak
# check's tracer then dies on a bogus range at exit, failing a test that
# passed (under clang, atelier3d_live_tests' first group). Without the
# interception the check still scans stacks, static TLS and globals.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

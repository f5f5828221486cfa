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

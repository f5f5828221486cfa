// The target that compiles the precompiled header every benchmark program
// of the tree reuses (kestrane_benchmarks_share_pch in cmake/kestrane.cmake);
// it holds no code.
int main() { return 0; }

// The target that compiles the precompiled header every test program of the
// tree reuses (kestrane_test in cmake/kestrane.cmake); it holds no code.
int main() { return 0; }

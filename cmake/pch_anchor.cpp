// The target that compiles one of the precompiled headers the libraries and
// servers of a tree share (kestrane_share_precompiled_headers in
// cmake/kestrane.cmake); it holds no code of its own.
namespace kestrane_pch_anchor {}

// Rows copied with memcpy, or with streaming stores for a large block.
#include "platform/gdi/src/row_copy.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ks::gdi {

namespace {

// From this many bytes on a block is streamed.
constexpr size_t kStreamedCopyBytes = size_t(4) << 20;

#if defined(__SSE2__)
// One row: the bytes up to the destination's first 16-byte boundary and
// those past its last go through memcpy, the rest as streaming stores of
// 64 bytes (one cache line) at a time where possible.
void StreamRow(uint8_t* to, const uint8_t* from, size_t n) {
  const size_t head = std::min(n, (16 - (reinterpret_cast<uintptr_t>(to) & 15)) & 15);
  std::memcpy(to, from, head);
  to += head, from += head, n -= head;
  for (; n >= 64; n -= 64, to += 64, from += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
  }
  for (; n >= 16; n -= 16, to += 16, from += 16)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
  std::memcpy(to, from, n);
}
#endif

}  // namespace

void CopyRows(uint8_t* to, size_t toStride, const uint8_t* from, size_t fromStride, size_t rowBytes, size_t rows) {
#if defined(__SSE2__)
  if (rowBytes * rows >= kStreamedCopyBytes) {
    for (size_t y = 0; y < rows; ++y) StreamRow(to + y * toStride, from + y * fromStride, rowBytes);
    // Streaming stores are weakly ordered: they are made visible before
    // anything reads the block.
    _mm_sfence();
    return;
  }
#endif
  for (size_t y = 0; y < rows; ++y) std::memcpy(to + y * toStride, from + y * fromStride, rowBytes);
}

}  // namespace ks::gdi

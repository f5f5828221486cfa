// Where IStream::Seek moves a stream's position: from the start, the current
// position or the end, by a signed offset. A target before the start or past
// the 64-bit range is refused (STG_E_INVALIDFUNCTION) and the position stays,
// as is an unknown origin.
//
//   uint64_t target = 0;
//   if (const HRESULT hr = ks::StreamSeekTarget(position_, size, move, origin, target); FAILED(hr)) return hr;
//   position_ = target;
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/com/storage.h"

namespace ks {

inline HRESULT StreamSeekTarget(uint64_t position, uint64_t size, int64_t move, DWORD origin, uint64_t& target) {
  int64_t base = 0;
  if (origin == STREAM_SEEK_CUR) {
    base = static_cast<int64_t>(position);
  } else if (origin == STREAM_SEEK_END) {
    base = static_cast<int64_t>(size);
  } else if (origin != STREAM_SEEK_SET) {
    return STG_E_INVALIDFUNCTION;
  }
  if ((move < 0 && base + move < 0) || (move > 0 && base > INT64_MAX - move)) return STG_E_INVALIDFUNCTION;
  target = static_cast<uint64_t>(base + move);
  return S_OK;
}

}  // namespace ks

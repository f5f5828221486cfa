// The COM task allocator: memory handed across deliverables (out strings,
// arrays a service returns) is allocated here and freed by the receiver with
// CoTaskMemFree.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

extern "C" {
// Never returns null for a zero size (gives a distinct block), null when out of memory.
KS_PLATFORM_API LPVOID CoTaskMemAlloc(SIZE_T cb);
// CoTaskMemRealloc(nullptr, cb) allocates; on failure the old block stays valid.
KS_PLATFORM_API LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
// Null is ignored.
KS_PLATFORM_API void CoTaskMemFree(LPVOID pv);
}

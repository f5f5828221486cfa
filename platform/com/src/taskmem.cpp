// The task allocator on the C heap, where SAFEARRAY data lives too (an
// array may take over a task block, see SafeArrayOverTaskMemory).
#include "platform/com/taskmem.h"

#include <cstdlib>

extern "C" {

LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb ? cb : 1); }

LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb) { return std::realloc(pv, cb ? cb : 1); }

void CoTaskMemFree(LPVOID pv) { std::free(pv); }

}  // extern "C"

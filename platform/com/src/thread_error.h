// The calling thread's error object, inside the COM runtime (not installed).
#pragma once

namespace ks::detail {

// Drops the thread's error object, if any: what SetErrorInfo(0, nullptr)
// does, without its call when none is set (late binding does it before
// every member it calls).
void ClearThreadErrorInfo();

}  // namespace ks::detail

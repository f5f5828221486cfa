// Kernel-object handles (files, find searches, events, threads) and
// CloseHandle.
//
// A HANDLE is a small number in a process-wide table, not a pointer, so a
// stale or doubled close fails with ERROR_INVALID_HANDLE instead of touching
// freed memory. Layers that add their own waitable or closable objects derive
// from ks::KernelObject and register them with ks::AddHandle.
#pragma once

#include <memory>

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks {

class KS_PLATFORM_API KernelObject {
 public:
  virtual ~KernelObject();
  // False for objects that only their own close call may release (a find
  // search is closed with FindClose, not CloseHandle).
  virtual bool ClosableByCloseHandle() const { return true; }
};

// Registers `object` and returns its new handle.
KS_PLATFORM_API HANDLE AddHandle(std::shared_ptr<KernelObject> object);

// The object behind `handle`, or null (last error ERROR_INVALID_HANDLE).
KS_PLATFORM_API std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

// The object behind `handle` when it is a T; otherwise null with the last
// error set to ERROR_INVALID_HANDLE.
template <typename T>
std::shared_ptr<T> HandleAs(HANDLE handle);

// Drops `handle` from the table when `accept` takes its object; false
// (ERROR_INVALID_HANDLE) otherwise. The object lives on while other holders keep it.
KS_PLATFORM_API bool RemoveHandle(HANDLE handle, bool (*accept)(const KernelObject&));

KS_PLATFORM_API void SetInvalidHandleError();

template <typename T>
std::shared_ptr<T> HandleAs(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<T>(LookupHandle(handle));
  if (!object) SetInvalidHandleError();
  return object;
}

}  // namespace ks

KS_PLATFORM_API BOOL CloseHandle(HANDLE handle);

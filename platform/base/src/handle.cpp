#include "platform/base/handle.h"

#include <mutex>
#include <unordered_map>

#include "platform/base/lasterror.h"

namespace ks {
namespace {

// Handle values step by 4 from 4, as Windows hands them out, so they never
// collide with null or INVALID_HANDLE_VALUE.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  uintptr_t next = 4;
};

HandleTable& Table() {
  static auto* table = new HandleTable;  // outlives static destructors
  return *table;
}

}  // namespace

KernelObject::~KernelObject() = default;

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  uintptr_t value = table.next;
  while (table.objects.count(value)) value += 4;
  table.next = value + 4 > 0x7FFFFFF0 ? 4 : value + 4;
  table.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (found == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return found->second;
}

bool RemoveHandle(HANDLE handle, bool (*accept)(const KernelObject&)) {
  std::shared_ptr<KernelObject> released;  // destroyed outside the lock
  auto& table = Table();
  {
    std::lock_guard lock(table.mutex);
    const auto found = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (found == table.objects.end() || !accept(*found->second)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    released = std::move(found->second);
    table.objects.erase(found);
  }
  return true;
}

void SetInvalidHandleError() { SetLastError(ERROR_INVALID_HANDLE); }

}  // namespace ks

BOOL CloseHandle(HANDLE handle) {
  return ks::RemoveHandle(handle, [](const ks::KernelObject& o) { return o.ClosableByCloseHandle(); }) ? TRUE : FALSE;
}

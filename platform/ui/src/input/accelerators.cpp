/*
 * Keeps accelerator tables in a process-wide map and turns matching key messages into WM_COMMAND.
 * A table comes from a module resource or a caller's array, and both ways end in NewTable, which
 * files it under a made-up number. Lookups copy the entries out under the lock, so translation
 * sends its command with no lock held. Modifiers are read from GetKeyState, so the key state must
 * already reflect the message being translated.
 */
#include "platform/ui/accelerators.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/base/winerror.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

// Named, not anonymous: the names stay apart from the other files' in a unity build.
namespace accelerators_detail {

struct AcceleratorTables {
  std::mutex lock;
  std::map<HACCEL, std::vector<ACCEL>> tables;
  uintptr_t next = 0x7000;
};

AcceleratorTables& Accelerators() {
  // Allocated once and never deleted, so the tables stay usable while static objects are torn down
  // at exit.
  static auto* tables = new AcceleratorTables();
  return *tables;
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  AcceleratorTables& all = Accelerators();
  std::lock_guard<std::mutex> hold(all.lock);
  // The counter moves before it is used: the first handle is 0x7004, the next 0x7008. A destroyed
  // table's handle is not given out again.
  HACCEL handle = reinterpret_cast<HACCEL>(all.next += 4);
  all.tables.emplace(handle, std::move(entries));
  return handle;
}

// Returns a copy, so a table destroyed by another thread or by a command handler does not pull the
// entries from under the caller.
std::optional<std::vector<ACCEL>> EntriesOf(HACCEL table) {
  AcceleratorTables& all = Accelerators();
  std::lock_guard<std::mutex> hold(all.lock);
  auto found = all.tables.find(table);
  if (found == all.tables.end()) return std::nullopt;
  return found->second;
}

constexpr WORD kLastEntry = 0x80;

// The resource form: 8-byte entries up to the one flagged last.
std::optional<std::vector<ACCEL>> ReadResourceTable(const unsigned char* bytes, size_t size) {
  std::vector<ACCEL> entries;
  // Running out of bytes before an entry flagged last gives nullopt, so an unterminated table is
  // refused whole. Bytes 6 and 7 of an entry are not read.
  for (size_t at = 0; at + 8 <= size; at += 8) {
    WORD flags, key, command;
    std::memcpy(&flags, bytes + at, 2);
    std::memcpy(&key, bytes + at + 2, 2);
    std::memcpy(&command, bytes + at + 4, 2);
    // The end flag is stripped from the stored entry: flags 0x89 become 0x09, which is FVIRTKEY
    // with FCONTROL.
    entries.push_back({static_cast<BYTE>(flags & 0x7F), key, command});
    if (flags & kLastEntry) return entries;
  }
  return std::nullopt;
}

bool Down(WPARAM key) { return (GetKeyState(static_cast<int>(key)) & 0x8000) != 0; }

bool Matches(const ACCEL& entry, const MSG& message) {
  const bool alt = Down(VK_MENU);
  if (entry.fVirt & FVIRTKEY) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (message.wParam != entry.key) return false;
    // Modifiers must match exactly, so an entry for Ctrl+S does not fire while Shift is down too.
    return ((entry.fVirt & FSHIFT) != 0) == Down(VK_SHIFT) && ((entry.fVirt & FCONTROL) != 0) == Down(VK_CONTROL) &&
           ((entry.fVirt & FALT) != 0) == alt;
  }
  // Character entries compare the character itself, which already reflects Shift, so only Alt has
  // to agree.
  if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return false;
  return message.wParam == entry.key && ((entry.fVirt & FALT) != 0) == alt;
}

}  // namespace accelerators_detail

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name) {
  HRSRC found = FindResourceW(instance, name, RT_ACCELERATOR);
  if (!found) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(instance, found)));
  auto entries = accelerators_detail::ReadResourceTable(bytes, SizeofResource(instance, found));
  if (!entries) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return accelerators_detail::NewTable(std::move(*entries));
}

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return accelerators_detail::NewTable(std::vector<ACCEL>(entries, entries + count));
}

int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count) {
  auto known = accelerators_detail::EntriesOf(table);
  if (!known) return 0;
  // A null buffer asks how many entries there are.
  if (!entries) return static_cast<int>(known->size());
  const int copied = std::min<int>(count, static_cast<int>(known->size()));
  for (int i = 0; i < copied; ++i) entries[i] = (*known)[static_cast<size_t>(i)];
  return copied;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  accelerators_detail::AcceleratorTables& all = accelerators_detail::Accelerators();
  std::lock_guard<std::mutex> hold(all.lock);
  return all.tables.erase(table) ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message) {
  if (!message || !IsWindow(window)) return 0;
  auto entries = accelerators_detail::EntriesOf(table);
  if (!entries) return 0;
  for (const ACCEL& entry : *entries) {
    if (!accelerators_detail::Matches(entry, *message)) continue;
    // The high word 1 marks the command as coming from an accelerator. It is sent, not posted, so
    // the handler has finished when 1 is returned, and the first matching entry wins.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}

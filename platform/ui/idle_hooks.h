// Work a thread's message loop does whenever it is about to wait, for a
// library with an event loop of its own that lives on the window thread
// (WebKitGTK's main context under the web browser's presenter):
//
//   const int hook = ks::ui::AddIdleHook([] {
//     while (g_main_context_iteration(nullptr, FALSE)) {}
//     return ks::CurrentClock().Ticks() + next;   // when to look again; ks::kNoDeadline for never
//   });
//   ... from the library's own watcher thread, when it has work:
//   ks::ui::WakeThreadLoop(windowThread);
//   ...
//   ks::ui::RemoveIdleHook(hook);
//
// Hooks belong to the thread that added them and run on it, in the order
// added, each time its loop (GetMessageW, WaitMessage, a modal loop) finds
// nothing and is about to wait; the wait then ends at the earliest deadline
// a hook answered, at a due timer or at a new message, whichever comes
// first. A hook may post messages and pump the loop again (it is not run
// again meanwhile). WakeThreadLoop, from any thread, makes a waiting loop
// of that thread look again and run its hooks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks::ui {

using IdleHook = std::function<uint64_t()>;

KS_PLATFORM_API int AddIdleHook(IdleHook hook);
KS_PLATFORM_API void RemoveIdleHook(int id);
KS_PLATFORM_API void WakeThreadLoop(DWORD threadId);

}  // namespace ks::ui

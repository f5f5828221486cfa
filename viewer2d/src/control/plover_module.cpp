// The module's process-wide state: live controls and the GDI+ start.
#include "viewer2d/src/control/plover_module.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/base/resources.h"
#include "platform/gdiplus/startup.h"
#include "platform/ui/cursor_icon.h"

namespace plover {

namespace {

// Each control lives on the thread of its window, and two windows may
// have two threads: the table, and the one start of GDI+, are shared by
// them all.
struct PlvLiveTable {
  std::mutex lock;
  std::vector<CPlover*> controls;
  // Moves on whenever a control comes or goes, so that a thread's last
  // answer is known to stand until then.
  std::atomic<uint64_t> generation{0};
  int gdiplusStarts = 0;
};

PlvLiveTable& PlvLive() {
  static PlvLiveTable table;
  return table;
}

struct PlvSharedFolder {
  std::mutex lock;
  std::u16string folder;
};

PlvSharedFolder& PlvWorkingFolder() {
  static PlvSharedFolder shared;
  return shared;
}

}  // namespace

void AddLiveControl(CPlover* control) {
  PlvLiveTable& live = PlvLive();
  std::lock_guard<std::mutex> hold(live.lock);
  live.controls.push_back(control);
  live.generation.fetch_add(1, std::memory_order_release);
}

void RemoveLiveControl(CPlover* control) {
  PlvLiveTable& live = PlvLive();
  std::lock_guard<std::mutex> hold(live.lock);
  std::erase(live.controls, control);
  live.generation.fetch_add(1, std::memory_order_release);
}

CPlover* FindLiveControl(const void* address) {
  // Hit tests ask once per markup and point, for the same control: the
  // thread's last answer stands while no control came or went.
  thread_local const void* lastAddress = nullptr;
  thread_local CPlover* lastFound = nullptr;
  thread_local uint64_t lastGeneration = 0;
  PlvLiveTable& live = PlvLive();
  if (lastAddress && address == lastAddress && live.generation.load(std::memory_order_acquire) == lastGeneration)
    return lastFound;
  std::lock_guard<std::mutex> hold(live.lock);
  CPlover* found = nullptr;
  for (CPlover* c : live.controls)
    if (static_cast<const void*>(c) == address) found = c;
  lastAddress = address;
  lastFound = found;
  lastGeneration = live.generation.load(std::memory_order_relaxed);
  return found;
}

void StartGdiplusOnce() {
  PlvLiveTable& live = PlvLive();
  std::lock_guard<std::mutex> hold(live.lock);
  if (live.gdiplusStarts) return;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  // A failed start is not reported: the drawing that needs GDI+ falls back.
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) live.gdiplusStarts = 1;
}

int GdiplusStartsByModule() {
  PlvLiveTable& live = PlvLive();
  std::lock_guard<std::mutex> hold(live.lock);
  return live.gdiplusStarts;
}

HCURSOR ModuleCursor(WORD id) {
  // Freed when the module is unloaded, as its pictures go with it.
  struct PlvModuleCursors {
    struct Loaded {
      WORD id;
      HCURSOR cursor;
    };
    std::mutex lock;  // controls are made on the threads of their windows
    std::vector<Loaded> loaded;
    ~PlvModuleCursors() {
      for (const Loaded& c : loaded)
        if (c.cursor) DestroyCursor(c.cursor);
    }
  };
  static PlvModuleCursors cursors;
  std::lock_guard<std::mutex> hold(cursors.lock);
  for (const auto& c : cursors.loaded)
    if (c.id == id) return c.cursor;
  HMODULE module = ks::ModuleHandleOf(reinterpret_cast<const void*>(&ModuleCursor));
  auto cursor = static_cast<HCURSOR>(
      LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 32, 32, LR_DEFAULTSIZE | LR_VGACOLOR));
  cursors.loaded.push_back({id, cursor});
  return cursor;
}

void SetProcessWorkingFolder(std::u16string folder) {
  PlvSharedFolder& shared = PlvWorkingFolder();
  std::lock_guard<std::mutex> hold(shared.lock);
  shared.folder = std::move(folder);
}

std::u16string ProcessWorkingFolder() {
  PlvSharedFolder& shared = PlvWorkingFolder();
  std::lock_guard<std::mutex> hold(shared.lock);
  return shared.folder;
}

}  // namespace plover

#include "platform/gl/device_context.h"

#include <cstdlib>

#include "platform/gl/src/layer_state.h"
#include "platform/gl/src/wgl_current.h"

namespace ks::gl {
namespace {

constexpr int kMaxSide = 16384;

bool SideOk(int side) { return side >= 1 && side <= kMaxSide; }

}  // namespace

HDC CreateBitmapDC(void* bits, int width, int height) {
  if (!bits || !SideOk(width) || !SideOk(std::abs(height))) {
    SetFailure("CreateBitmapDC: null buffer or size outside 1..16384");
    return nullptr;
  }
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto target = std::make_unique<BitmapTarget>(bits, width, height);
  HDC dc = reinterpret_cast<HDC>(target.get());
  state.bitmaps.emplace(dc, std::move(target));
  return dc;
}

BOOL DeleteDC(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.bitmaps.find(dc);
  if (it == state.bitmaps.end()) return Fail("DeleteDC: not a memory device context of this layer");
  if (Current().dc == dc) MakeNothingCurrent(state);
  state.bitmaps.erase(it);
  return TRUE;
}

HWND CreateHeadlessWindow(int width, int height) {
  if (!SideOk(width) || !SideOk(height)) {
    SetFailure("CreateHeadlessWindow: size outside 1..16384");
    return nullptr;
  }
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto target = std::make_unique<WindowTarget>(width, height);
  // The window handle is one byte past the target so it never equals its DC.
  HWND window = reinterpret_cast<HWND>(reinterpret_cast<char*>(target.get()) + 1);
  state.windows.emplace(window, std::move(target));
  return window;
}

BOOL DestroyHeadlessWindow(HWND window) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.windows.find(window);
  if (it == state.windows.end()) return Fail("DestroyHeadlessWindow: unknown window");
  if (Current().dc == WindowDC(it->second.get())) MakeNothingCurrent(state);
  state.windows.erase(it);
  return TRUE;
}

HDC GetDC(HWND window) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.windows.find(window);
  if (it == state.windows.end()) {
    SetFailure("GetDC: unknown window");
    return nullptr;
  }
  ++it->second->dcReferences;
  return WindowDC(it->second.get());
}

int ReleaseDC(HWND window, HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.windows.find(window);
  if (it == state.windows.end() || WindowDC(it->second.get()) != dc || it->second->dcReferences == 0)
    return Fail("ReleaseDC: the device context is not this window's");
  --it->second->dcReferences;
  return 1;
}

const uint8_t* WindowPixels(HWND window, int* width, int* height) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.windows.find(window);
  if (it == state.windows.end()) return nullptr;
  if (width) *width = it->second->Width();
  if (height) *height = it->second->Height();
  return it->second->Pixels().data();
}

BOOL FlushDC(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target || target->IsWindow()) return Fail("FlushDC: not a memory device context of this layer");
  if (Current().dc != dc) return Fail("FlushDC: no context of this thread is current on the device context");
  target->ReceivePixels();
  return TRUE;
}

}  // namespace ks::gl

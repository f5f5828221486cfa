/*
 * Creates, looks up and releases the device contexts OpenGL draws to, which lie either over the
 * caller's bitmap memory or over a window. A handle is the address of its target object, and the
 * shared LayerState tables own that object, so calls search the tables before they follow a
 * handle. A window's target is made by the first GetDC, counted by GetDC and ReleaseDC, and
 * dropped when the window is destroyed or found gone. Destroying or resizing a target destroys its
 * drawing surface, so a target current on the calling thread is unbound beforehand or bound again
 * afterwards.
 */
#include "platform/gl/device_context.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include <EGL/egl.h>

#include "platform/gl/src/egl_display.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

#include "platform/gl/src/layer_state.h"
#include "platform/gl/src/wgl_current.h"

namespace ks::gl {
namespace {

constexpr int kMaxSide = 16384;

bool SideOk(int side) { return side >= 1 && side <= kMaxSide; }

}  // namespace

HDC CreateBitmapDC(void* bits, int width, int height) {
  // A negative height marks rows stored top-down, so only its magnitude is checked: 640 by -480
  // passes, -640 by 480 does not.
  if (!bits || !SideOk(width) || !SideOk(std::abs(height))) {
    SetFailure("CreateBitmapDC: null buffer or size outside 1..16384");
    return nullptr;
  }
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto target = std::make_unique<BitmapTarget>(bits, width, height);
  // Taken before the move below empties `target`; the object itself stays where it is, so the
  // address remains good as key and handle.
  HDC dc = reinterpret_cast<HDC>(target.get());
  state.bitmaps.emplace(dc, std::move(target));
  return dc;
}

BOOL DeleteDC(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.bitmaps.find(dc);
  if (it == state.bitmaps.end()) return Fail("DeleteDC: not a memory device context of this layer");
  // Erasing the entry runs the target's destructor, which destroys its EGL surface, so the calling
  // thread lets go of it first.
  if (Current().dc == dc) MakeNothingCurrent(state);
  state.bitmaps.erase(it);
  return TRUE;
}

namespace {

constexpr WCHAR kHeadlessClass[] = u"KsGlHeadlessWindow";

void EnsureHeadlessClass() {
  static std::once_flag once;
  // A class name can be registered only once in a process, so threads making their first windows
  // together must not both try.
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kHeadlessClass;
    RegisterClassExW(&wc);
  });
}

// The window's client size, each side kept within 1..16384.
bool ClientSizeOf(HWND window, int* width, int* height) {
  RECT client{};
  if (!::GetClientRect(window, &client)) return false;
  *width = std::clamp<int>(client.right - client.left, 1, kMaxSide);
  *height = std::clamp<int>(client.bottom - client.top, 1, kMaxSide);
  return true;
}

// Targets of windows that are gone and whose DC nobody holds.
void ForgetGoneWindows(LayerState& state) {
  // A target that is still referenced stays although its window is gone, so its holder can go on
  // using the handle and ReleaseDC can still count it down.
  std::erase_if(state.windows, [](const auto& entry) {
    return entry.second->dcReferences == 0 && !::IsWindow(entry.first);
  });
}

}  // namespace

// Takes no lock itself, so the caller holds state.lock, as GetDC does. False also covers a window
// whose size cannot be read.
bool FollowClientSize(LayerState& state, WindowTarget* target) {
  int width = 0, height = 0;
  if (!ClientSizeOf(target->Window(), &width, &height)) return false;
  if (width == target->Width() && height == target->Height()) return false;
  const ThreadCurrent current = Current();
  // The handle is the target's address and survives the resize; only the surface behind it is
  // replaced. A thread drawing here must therefore be bound to the new surface.
  const bool drawing = current.dc == WindowDC(target);
  target->Resize(width, height);
  if (drawing) {
    RenderingContext* context = state.Find(current.context);
    // The size has changed even if no new surface can be bound, so the answer is still true.
    if (!context || !target->EnsureSurface()) return true;
    eglMakeCurrent(EglDisplay::Get().display, target->Surface(), target->Surface(), context->egl);
  }
  return true;
}

HWND CreateHeadlessWindow(int width, int height) {
  if (!SideOk(width) || !SideOk(height)) {
    SetFailure("CreateHeadlessWindow: size outside 1..16384");
    return nullptr;
  }
  EnsureHeadlessClass();
  // A plain popup has no border or caption, so its client area is the whole window: 640 by 480
  // asked for is 640 by 480 measured by GetDC.
  HWND window = ::CreateWindowExW(0, kHeadlessClass, u"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                                  nullptr);
  if (!window) {
    SetFailure("CreateHeadlessWindow: the window could not be created");
    return nullptr;
  }
  return window;
}

BOOL DestroyHeadlessWindow(HWND window) {
  {
    // This inner scope releases the lock before DestroyWindow, which sends messages to the
    // window's procedure.
    LayerState& state = LayerState::Get();
    std::lock_guard guard(state.lock);
    auto it = state.windows.find(window);
    if (it != state.windows.end()) {
      if (Current().dc == WindowDC(it->second.get())) MakeNothingCurrent(state);
      // Dropped whatever the reference count: handles not yet released are no longer found from
      // here on.
      state.windows.erase(it);
    }
  }
  if (!::IsWindow(window)) return Fail("DestroyHeadlessWindow: unknown window");
  return ::DestroyWindow(window) ? TRUE : Fail("DestroyHeadlessWindow: the window belongs to another thread");
}

HDC GetDC(HWND window) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  ForgetGoneWindows(state);
  auto it = state.windows.find(window);
  if (it == state.windows.end()) {
    int width = 0, height = 0;
    if (!::IsWindow(window) || !ClientSizeOf(window, &width, &height)) {
      SetFailure("GetDC: unknown window");
      return nullptr;
    }
    it = state.windows.emplace(window, std::make_unique<WindowTarget>(window, width, height)).first;
  } else if (it->second->dcReferences == 0) {
    // The size is refreshed only while nobody holds the device context, since a resize discards
    // the surface and clears the pixels. A second GetDC before any release returns the same
    // handle, raises the count to 2 and keeps the old size.
    FollowClientSize(state, it->second.get());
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
  // At zero the target stays in the table, so its pixels and pixel format are there for the next
  // GetDC, but Find refuses the handle until then.
  --it->second->dcReferences;
  return 1;
}

// Gives a pointer into the target's own buffer, four bytes a pixel in BGRA order, bottom row
// first, all zero before the first frame. The lock ends with the call, so the pointer holds only
// until the target is resized or dropped.
const uint8_t* WindowPixels(HWND window, int* width, int* height) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  auto it = state.windows.find(window);
  if (it == state.windows.end()) return nullptr;
  if (width) *width = it->second->Width();
  if (height) *height = it->second->Height();
  return it->second->Pixels().data();
}

BOOL SetBitmapBand(HDC dc, int firstRow, int rows) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target || target->IsWindow()) return Fail("SetBitmapBand: not a memory device context of this layer");
  auto* bitmap = static_cast<BitmapTarget*>(target);
  // Subtracting instead of adding firstRow and rows avoids integer overflow. In a bitmap 100 rows
  // high, a band from row 80 may have 20 rows but not 21. Zero rows selects the whole bitmap and
  // is accepted only with firstRow 0.
  if (rows < 0 || firstRow < 0 || (rows > 0 && rows > bitmap->BitmapHeight() - firstRow) ||
      (rows == 0 && firstRow != 0))
    return Fail("SetBitmapBand: the band lies outside the bitmap");
  // SetBand discards the surface sized for the old band, so the caller must make its context
  // current again before drawing.
  if (Current().dc == dc) MakeNothingCurrent(state);
  bitmap->SetBand(firstRow, rows == 0 ? bitmap->BitmapHeight() : rows);
  return TRUE;
}

// Zero is the answer for a whole bitmap, a window and an unknown handle alike, and no failure is
// recorded.
int BitmapBandOf(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  return target && !target->IsWindow() ? static_cast<BitmapTarget*>(target)->FirstRow() : 0;
}

BOOL FlushDC(HDC dc) {
  LayerState& state = LayerState::Get();
  std::lock_guard guard(state.lock);
  Target* target = state.Find(dc);
  if (!target || target->IsWindow()) return Fail("FlushDC: not a memory device context of this layer");
  // The pixels are read from whatever context is current on the calling thread, so another device
  // context's picture would otherwise land in this bitmap.
  if (Current().dc != dc) return Fail("FlushDC: no context of this thread is current on the device context");
  target->ReceivePixels();
  return TRUE;
}

}  // namespace ks::gl

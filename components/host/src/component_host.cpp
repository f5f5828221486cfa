#include "components/host/component_host.h"

#include <algorithm>

#include "framework/ks3_client_message.h"
#include "platform/base/clock.h"
#include "platform/com/activation.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/messages.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace component_host {

ComponentHost::ComponentHost(int width, int height) : width_(width), height_(height) {
  VelRegisterFrameworkClasses(nullptr);
  frame_ = std::make_unique<VelFrameWindow>(&app_, u"Component host", nullptr);
  mainFrame_ = ks::MakeComObject<HostMainFrame>(&app_);
  Resize(width, height);
}

ComponentHost::~ComponentHost() { Release(); }

HRESULT ComponentHost::Create(const WCHAR* progId) {
  CLSID clsid{};
  if (HRESULT hr = CLSIDFromProgID(progId, &clsid); FAILED(hr)) return hr;
  ks::ComPtr<IUnknown> object;
  if (HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), object.PutVoid());
      FAILED(hr))
    return hr;
  ks::ComPtr<IKS_ComponentPrivate> component;
  if (HRESULT hr = object->QueryInterface(IID_IKS_ComponentPrivate, component.PutVoid()); FAILED(hr)) return hr;
  Adopt(component.Get());
  return S_OK;
}

void ComponentHost::Adopt(IKS_ComponentPrivate* component) {
  component_ = component;
  mainFrame_->SetComponent(component);
}

HRESULT ComponentHost::Start() {
  if (!component_) return E_UNEXPECTED;
  const HRESULT steps[] = {
      component_->Initialize(reinterpret_cast<LONG*>(&app_), reinterpret_cast<LONG*>(frame_.get()),
                             mainFrame_->Identity(), nullptr),
      component_->WindowAnchor(15, 0),
      component_->WindowShow(SW_SHOW),
      component_->WindowResize(width_, height_),
      component_->WindowActivate(VARIANT_TRUE),
  };
  for (HRESULT hr : steps)
    if (FAILED(hr)) return hr;
  return S_OK;
}

void ComponentHost::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  HWND frame = frame_->GetHwnd();
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(frame, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(frame, GWL_EXSTYLE)));
  SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
  frame_->Show(SW_SHOW, false);
  if (component_) component_->WindowResize(width, height);
}

void ComponentHost::Pump() {
  // What is queued, within half a second of the clock: a window whose paint
  // takes longer than its timer's period (a spinning model on a busy
  // machine) keeps the queue from ever running dry.
  ks::Clock& clock = ks::CurrentClock();
  const uint64_t end = clock.Ticks() + 500;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (clock.Ticks() >= end) break;
  }
}

void ComponentHost::RunFor(unsigned milliseconds) {
  if (auto* test = dynamic_cast<ks::TestClock*>(&ks::CurrentClock())) {
    // The test clock moves in the steps of the smallest timer period.
    for (unsigned passed = 0; passed < milliseconds;) {
      const unsigned step = std::min(10u, milliseconds - passed);
      test->Advance(step);
      passed += step;
      Pump();
    }
    return;
  }
  // The timer wakes the loop when the queue is quiet; the tick count ends it
  // when it is not: a timer comes after every paint, so a window that keeps
  // repainting (a spinning model on a busy machine) would hold it back.
  ks::Clock& clock = ks::CurrentClock();
  const uint64_t end = clock.Ticks() + milliseconds;
  const UINT_PTR deadline = SetTimer(nullptr, 0, milliseconds, nullptr);
  MSG msg;
  while (clock.Ticks() < end && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == deadline) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  KillTimer(nullptr, deadline);
}

void ComponentHost::Handle(MSG& msg) const {
  // As the main program's PreTranslateMessage: the key messages and the
  // application's own messages reach the active component first.
  constexpr UINT kLastKeyMessage = 0x0108;
  const bool key = msg.message >= WM_KEYDOWN && msg.message <= kLastKeyMessage;
  if ((key || msg.message >= WM_USER) && component_ && component_->TranslateAcceleratorW(&msg) == S_OK) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void ComponentHost::RunLoopFor(unsigned milliseconds) {
  ks::Clock& clock = ks::CurrentClock();
  const uint64_t end = clock.Ticks() + milliseconds;
  const UINT_PTR deadline = SetTimer(nullptr, 0, milliseconds, nullptr);
  MSG msg;
  while (clock.Ticks() < end && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && !msg.hwnd && msg.wParam == deadline) break;
    Handle(msg);
  }
  KillTimer(nullptr, deadline);
}

void ComponentHost::RunUntilIdle(unsigned limit) {
  ks::Clock& clock = ks::CurrentClock();
  const uint64_t end = clock.Ticks() + limit;
  MSG msg;
  while (clock.Ticks() < end) {
    while (clock.Ticks() < end && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Handle(msg);
    // Idle once the queue stays empty for the window: a timer due within
    // it would have put its message there (looked for once more at its end,
    // when a timer set just before it falls due).
    const uint64_t quietUntil = std::min<uint64_t>(clock.Ticks() + kIdleWindowMs, end);
    bool quiet = true;
    for (;;) {
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        quiet = false;
        break;
      }
      if (clock.Ticks() >= quietUntil) break;
      clock.Sleep(10);
    }
    if (quiet) return;
  }
}

ks::wstring ComponentHost::StatusText() const {
  HWND window = ComponentWindow();
  if (!window) return {};
  WCHAR text[512] = {};
  SendMessageW(window, KS3_ClientMessageQuery(), 512, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND ComponentHost::ComponentWindow() const {
  HWND window = nullptr;
  if (component_) component_->GetHWnd(&window);
  return window;
}

std::vector<uint8_t> ComponentHost::Picture(int* width, int* height) const {
  HWND window = ComponentWindow();
  RECT client{};
  if (!window || !GetClientRect(window, &client)) return {};
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const int w = client.right, h = client.bottom;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  HDC dc = GetDC(window);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = GetRValue(c);
      p[1] = GetGValue(c);
      p[2] = GetBValue(c);
    }
  ReleaseDC(window, dc);
  if (width) *width = w;
  if (height) *height = h;
  return rgb;
}

void ComponentHost::Release() {
  if (mainFrame_) mainFrame_->SetComponent(nullptr);
  component_.Reset();
}

}  // namespace component_host

#include "examples/ole-container/window_run.h"

#include <cstdio>

#include "examples/common/window_mode.h"
#include "platform/com/inplace_activation.h"
#include "platform/com/view_object.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#if KESTRANE_X11_PRESENTER
#include "platform/ui/x11/present.h"
#endif

namespace {

// What the window's procedure draws: the object while it is inactive.
struct Shown {
  IOleObject* object = nullptr;
  RECT position{};
  bool active = false;
} g_shown;

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      if (g_shown.object && !g_shown.active) {
        ks::ComPtr<IViewObject> view;
        g_shown.object->QueryInterface(ks::IidOf<IViewObject>(), view.PutVoid());
        const RECTL bounds{g_shown.position.left, g_shown.position.top, g_shown.position.right,
                           g_shown.position.bottom};
        if (view) view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

bool Inside(const RECT& r, LPARAM l) {
  const int x = static_cast<short>(l & 0xFFFF), y = static_cast<short>((l >> 16) & 0xFFFF);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

HWND CreateContainerWindow(int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ContainerProc;
  wc.lpszClassName = u"OleContainerWindow";
  RegisterClassExW(&wc);
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  return CreateWindowExW(0, u"OleContainerWindow", u"ole-container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
}

int RunContainerWindow(HWND window, IOleObject* object, IOleClientSite* site, const RECT& position) {
  g_shown = Shown{object, position, false};
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
#if KESTRANE_X11_PRESENTER
  ks::ui::x11::Sync();
  RECT client{};
  GetClientRect(window, &client);
  std::printf("window 0x%lx %ldx%ld\n", ks::ui::x11::XWindowOf(window), static_cast<long>(client.right),
              static_cast<long>(client.bottom));
#endif
  std::printf("object %ld %ld %ld %ld\n", static_cast<long>(position.left), static_cast<long>(position.top),
              static_cast<long>(position.right - position.left), static_cast<long>(position.bottom - position.top));
  std::fflush(stdout);
  MSG msg;
  while (!examples::StopRequested() && GetMessageW(&msg, nullptr, 0, 0) > 0 && !examples::StopRequested(&msg)) {
    if (msg.message == WM_LBUTTONDBLCLK && msg.hwnd == window && !g_shown.active && Inside(position, msg.lParam)) {
      g_shown.active = SUCCEEDED(object->DoVerb(OLEIVERB_UIACTIVATE, &msg, site, 0, window, &position));
      if (g_shown.active) std::printf("activated\n");
      std::fflush(stdout);
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE && g_shown.active) {
      ks::ComPtr<IOleInPlaceObject> inPlace;
      object->QueryInterface(ks::IidOf<IOleInPlaceObject>(), inPlace.PutVoid());
      if (inPlace) inPlace->InPlaceDeactivate();
      g_shown.active = false;
      std::printf("deactivated\n");
      std::fflush(stdout);
      InvalidateRect(window, nullptr, TRUE);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  g_shown = Shown{};
  return 0;
}

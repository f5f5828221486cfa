// An ActiveX control of the kit hosted in a window of its own, as the
// suite's hosts make one (an AtlAxWin71 child, the control created in it by
// name and asked for an interface), and the first child window of a class,
// for the tests and benchmarks that drive a control and read its window.
//
//   AtlAxWinInit();
//   ks::ComPtr<ICommandBars> bars;
//   HWND host = ks::testing::HostControl(parent, kKsCommandBarsName, {0, 0, 600, 100},
//                                        ks::IidOf<ICommandBars>(), bars.PutVoid());
//   HWND inner = ks::testing::FindChildOfClass(host, ks::ui::kCommandBarsClass);
#pragma once

#include <memory>

#include "platform/com/ax_host_window.h"
#include "platform/com/comptr.h"
#include "platform/ui/window.h"

namespace ks::testing {

// The host window (null when even it could not be made); *control is set
// only when the control was created and answers the interface.
inline HWND HostControl(HWND parent, const WCHAR* name, RECT at, REFIID iid, void** control,
                        DWORD style = WS_CHILD | WS_VISIBLE) {
  *control = nullptr;
  HWND host = CreateWindowExW(0, kAxHostWindowClass, nullptr, style, at.left, at.top, at.right - at.left,
                              at.bottom - at.top, parent, nullptr, nullptr, nullptr);
  ks::ComPtr<IUnknown> unknown;
  ks::ComPtr<IAxWinHostWindow> hostWindow;
  if (host && SUCCEEDED(AtlAxGetHost(host, unknown.Put())) && SUCCEEDED(unknown.As(std::addressof(hostWindow))) &&
      SUCCEEDED(hostWindow->CreateControl(name, host, nullptr)))
    hostWindow->QueryControl(iid, control);
  return host;
}

// The first descendant of `parent` whose class is `className`; null for none.
inline HWND FindChildOfClass(HWND parent, ks::wstring_view className) {
  struct Search {
    ks::wstring_view className;
    HWND found = nullptr;
  } search{className, nullptr};
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM l) -> BOOL {
        auto* s = reinterpret_cast<Search*>(l);
        WCHAR name[64] = {};
        GetClassNameW(w, name, 64);
        if (ks::wstring_view(name) != s->className) return TRUE;
        s->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace ks::testing

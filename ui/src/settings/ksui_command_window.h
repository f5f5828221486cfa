// The hidden command window "KsuiContextCommandWin" of the UI library: an
// invisible pop-up owned by a host window, holding the command-bars control
// (the kit's "KsCommandBars" in an ActiveX host window) on which every popup
// menu of the library is built. Owned, it goes with its owner; Exists()
// then answers false and the settings object makes it again.
//
//   ksui::KsuiCommandWindow& w = ksui::KsuiCommandWindow::Instance();
//   if (!w.Exists() && !w.Create(frame)) return E_FAIL;
//   w.EnsureCommandBars();
//   ks::ComPtr<IDispatch> bars = w.CommandBars();
//
// One per process, on the host's UI thread.
#pragma once

#include "platform/base/types.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/ui/window_types.h"

namespace ksui {

inline constexpr WCHAR kCommandWindowClass[] = u"KsuiContextCommandWin";

class KsuiCommandWindow {
 public:
  static KsuiCommandWindow& Instance();

  // Whether the window stands: its owner destroyed, it counts as gone.
  bool Exists() const;
  HWND Window() const { return Exists() ? window_ : nullptr; }
  // Makes the window owned by `owner`; false when it cannot be made.
  bool Create(HWND owner);
  // Makes the command-bars control inside the window unless it stands;
  // false when it cannot be made.
  bool EnsureCommandBars();
  // The control's main interface (a new reference), null when there is none.
  ks::ComPtr<IDispatch> CommandBars() const;

 private:
  KsuiCommandWindow() = default;
  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  HWND host_ = nullptr;
  ks::ComPtr<IDispatch> bars_;
};

}  // namespace ksui

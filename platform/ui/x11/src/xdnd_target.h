// The presenter as the target of XDND drags (the X drag-and-drop
// protocol, version 5): top-level windows whose layer window accepts files
// (WS_EX_ACCEPTFILES) are XdndAware; a drag that offers "text/uri-list"
// is accepted with the copy action, and on the drop the list is asked of
// the source and turned into a WM_DROPFILES of the local files it names
// (file: URIs without a host, or with "localhost" or this host's name;
// every other entry is passed over). Runs on the presenter's event thread
// under its lock; the drop itself is posted once the lock is let go.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/ui/window_types.h"

#include <X11/Xlib.h>

namespace ks::ui::x11 {

struct PendingDrop {
  HWND window;
  std::vector<wstring> files;
  POINT point;  // in the window's client coordinates
};

// The local file paths of a text/uri-list, in order.
std::vector<wstring> LocalFilesOfUriList(const std::string& list, const std::string& hostName);

class XdndTarget {
 public:
  explicit XdndTarget(Display* display);

  // Makes the top-level X window a drop target, or no longer one.
  void SetAware(::Window id, bool aware);
  // An event for a drop target: true when it was one of the protocol's.
  // `id` is the X window of `window`; a finished drop is added to `drops`.
  bool Handle(const XEvent& event, HWND window, ::Window id, std::vector<PendingDrop>& drops);

 private:
  void SendToSource(Atom type, ::Window target, long l1, long l2, long l3, long l4);
  bool Offers(const XClientMessageEvent& enter) const;

  Display* display_;
  Atom aware_, enter_, position_, status_, leave_, drop_, finished_, selection_, actionCopy_, typeList_, uriList_,
      property_;
  std::string hostName_;
  // The drag over us now.
  ::Window source_ = 0;
  bool acceptable_ = false;
  int rootX_ = 0, rootY_ = 0;
};

}  // namespace ks::ui::x11

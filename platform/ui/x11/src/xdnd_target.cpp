/*
 * Carries the receiving side of a drag through its X events, with source_, acceptable_ and the
 * last root position as the state between them. An enter message records the source and whether
 * its offer can be used; each position message is answered with a status and updates the pointer.
 * A drop only requests the list, and the SelectionNotify that comes later reads it, queues a
 * PendingDrop and reports back to the source. Zero in source_ means no drag is under way, so
 * position, drop and leave messages are then swallowed without effect.
 */
#include "platform/ui/x11/src/xdnd_target.h"

#include <unistd.h>

#include <climits>

#include <X11/Xatom.h>

namespace ks::ui::x11 {
namespace {

constexpr long kVersion = 5;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX decoded; false for a broken escape or a NUL.
bool Unescape(const std::string& text, std::string& out) {
  // After a false return, out holds whatever was decoded before the bad escape, so callers must
  // discard it.
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: in "broken%2" the percent sign is second to last, i + 2 equals the
    // size, and the text is refused.
    if (i + 2 >= text.size()) return false;
    const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
    out += static_cast<char>(high * 16 + low);
    // Steps over both digits, so decoded output is never scanned again: "%2541" becomes "%41", not
    // "A".
    i += 2;
  }
  return true;
}

}  // namespace

std::vector<wstring> LocalFilesOfUriList(const std::string& list, const std::string& hostName) {
  std::vector<wstring> files;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    // A last line without a newline still counts; start then passes the end of the list and the
    // loop stops.
    if (end == std::string::npos) end = list.size();
    std::string line = list.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line.compare(0, 7, "file://") != 0) continue;
    const size_t slash = line.find('/', 7);
    if (slash == std::string::npos) continue;
    const std::string host = line.substr(7, slash - 7);
    if (!host.empty() && host != "localhost" && host != hostName) continue;  // another machine's file
    std::string path;
    // A bad escape costs only its own entry; the rest of the list is still read.
    if (!Unescape(line.substr(slash), path)) continue;
    files.push_back(ToUtf16(path));
  }
  return files;
}

XdndTarget::XdndTarget(Display* display)
    : display_(display),
      aware_(XInternAtom(display, "XdndAware", False)),
      enter_(XInternAtom(display, "XdndEnter", False)),
      position_(XInternAtom(display, "XdndPosition", False)),
      status_(XInternAtom(display, "XdndStatus", False)),
      leave_(XInternAtom(display, "XdndLeave", False)),
      drop_(XInternAtom(display, "XdndDrop", False)),
      finished_(XInternAtom(display, "XdndFinished", False)),
      selection_(XInternAtom(display, "XdndSelection", False)),
      actionCopy_(XInternAtom(display, "XdndActionCopy", False)),
      typeList_(XInternAtom(display, "XdndTypeList", False)),
      uriList_(XInternAtom(display, "text/uri-list", False)),
      property_(XInternAtom(display, "KS_XDND_DROP", False)) {
  // The zeroed array and the length one short of its size keep the name terminated even if it is
  // cut. If the call fails, hostName_ stays empty and only URIs with no host or "localhost" count
  // as local.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) == 0) hostName_ = name;
}

void XdndTarget::SetAware(::Window id, bool aware) {
  if (aware) {
    // Xlib reads format 32 data as an array of C longs, even where a long has 64 bits, so this
    // must not become a 32-bit integer.
    const long version = kVersion;
    XChangeProperty(display_, id, aware_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&version),
                    1);
  } else {
    XDeleteProperty(display_, id, aware_);
  }
}

// Needs a nonzero source_, which is both the addressee and the event's window; our own window
// travels in l[0], so the source can tell who answers.
void XdndTarget::SendToSource(Atom type, ::Window target, long l1, long l2, long l3, long l4) {
  XEvent reply{};
  reply.xclient.type = ClientMessage;
  reply.xclient.window = source_;
  reply.xclient.message_type = type;
  reply.xclient.format = 32;
  reply.xclient.data.l[0] = static_cast<long>(target);
  reply.xclient.data.l[1] = l1;
  reply.xclient.data.l[2] = l2;
  reply.xclient.data.l[3] = l3;
  reply.xclient.data.l[4] = l4;
  XSendEvent(display_, source_, False, NoEventMask, &reply);
}

bool XdndTarget::Offers(const XClientMessageEvent& enter) const {
  // Up to three types in the message; more in the source's type list.
  if (!(enter.data.l[1] & 1)) {
    for (int i = 2; i <= 4; ++i)
      if (static_cast<Atom>(enter.data.l[i]) == uriList_) return true;
    return false;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool offered = false;
  // The length is in 32-bit units, so at most 64 types are looked at.
  if (XGetWindowProperty(display_, static_cast<::Window>(enter.data.l[0]), typeList_, 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* types = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) offered = offered || types[i] == uriList_;
  }
  if (data) XFree(data);
  return offered;
}

bool XdndTarget::Handle(const XEvent& event, HWND window, ::Window id, std::vector<PendingDrop>& drops) {
  if (event.type == SelectionNotify) {
    if (event.xselection.selection != selection_ || event.xselection.property != property_) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string list;
    // At most 1 MB of names.
    if (XGetWindowProperty(display_, id, property_, 0, 1 << 18, True, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
      list.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    std::vector<wstring> files = LocalFilesOfUriList(list, hostName_);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display_, DefaultRootWindow(display_), id, rootX_, rootY_, &x, &y, &child);
    const bool accepted = !files.empty();
    // The verdict is taken before this move, because files can no longer be asked afterwards
    // whether it had entries.
    if (accepted) drops.push_back({window, std::move(files), POINT{x, y}});
    if (source_) SendToSource(finished_, id, accepted ? 1 : 0, accepted ? static_cast<long>(actionCopy_) : 0, 0, 0);
    source_ = 0;
    return true;
  }
  if (event.type != ClientMessage) return false;
  const XClientMessageEvent& message = event.xclient;
  const Atom type = message.message_type;
  if (type == enter_) {
    source_ = static_cast<::Window>(message.data.l[0]);
    // The top byte of l[1] is the source's protocol version and bit 0 says that a type list
    // exists: 0x05000001 means version 5 with a list.
    acceptable_ = (message.data.l[1] >> 24) >= 2 && Offers(message);
    return true;
  }
  if (type != position_ && type != drop_ && type != leave_) return false;
  // Still true, since the message belongs to the protocol even when it is ignored. The zero test
  // stops a message naming window 0 from matching the idle state.
  if (static_cast<::Window>(message.data.l[0]) != source_ || !source_) return true;  // not the drag we know
  if (type == leave_) {
    source_ = 0;
    return true;
  }
  if (type == position_) {
    // The root position is packed as x * 65536 + y: 16384200 gives x = 250 and y = 200. It is kept
    // because the drop message carries no position of its own.
    rootX_ = static_cast<int>((message.data.l[2] >> 16) & 0xFFFF);
    rootY_ = static_cast<int>(message.data.l[2] & 0xFFFF);
    // Accepted anywhere in the window, with the copy action.
    SendToSource(status_, id, acceptable_ ? 1 : 0, 0, 0, acceptable_ ? static_cast<long>(actionCopy_) : 0);
    return true;
  }
  // The drop: the list is asked of the source (SelectionNotify follows).
  if (!acceptable_) {
    // A refused drop is answered too, so that the source can end its drag.
    SendToSource(finished_, id, 0, 0, 0, 0);
    source_ = 0;
    return true;
  }
  // Returns before the data is there. source_ stays set, because the SelectionNotify branch needs
  // it to send the finished message. The time passed on is the one from the drop message.
  XConvertSelection(display_, selection_, uriList_, property_, id, static_cast<Time>(message.data.l[2]));
  return true;
}

}  // namespace ks::ui::x11

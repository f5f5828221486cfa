// A drag source of the X drag-and-drop protocol (XDND, version 5) for the
// tests of drop targets: it offers a text/uri-list, moves over the target,
// drops and hands over the list when asked, on an X connection of its own.
// Run it on a thread of the test while the target's thread pumps its
// messages (their program links X11).
//
//   std::thread drag([&] { result = ks::testing::DragFiles(x.Name(), target, 200, 150,
//                                                           "file:///tmp/a.qvm\r\n"); });
//   ... pump until the drop arrives ...
//   drag.join();
//   EXPECT_TRUE(result.finished && result.accepted);
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <string>

namespace ks::testing {

struct XdndResult {
  bool statusHeard = false;  // the target answered XdndPosition
  bool acceptedOver = false;  // ... and would take the drop
  bool listAsked = false;    // it asked for the list after the drop
  bool finished = false;     // it sent XdndFinished
  bool accepted = false;     // ... saying it took the drop
};

// Drags `uriList` onto the top-level X window `target` at the root point
// (x, y); gives up on each step after `seconds`.
inline XdndResult DragFiles(const std::string& displayName, unsigned long target, int x, int y,
                            const std::string& uriList, int seconds = 10) {
  XdndResult result;
  Display* display = XOpenDisplay(displayName.c_str());
  if (!display) return result;
  const auto atom = [&](const char* name) { return XInternAtom(display, name, False); };
  const Atom enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus"),
             drop = atom("XdndDrop"), finished = atom("XdndFinished"), selection = atom("XdndSelection"),
             copy = atom("XdndActionCopy"), uriListType = atom("text/uri-list");
  const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, selection, source, CurrentTime);
  const auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = target;
    message.xclient.message_type = type;
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(source);
    message.xclient.data.l[1] = l1;
    message.xclient.data.l[2] = l2;
    message.xclient.data.l[3] = l3;
    message.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &message);
    XFlush(display);
  };
  // Waits for the next event that `done` takes; false after the time.
  const auto until = [&](auto done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (done(event)) return true;
      }
      struct timespec pause {0, 5000000};
      nanosleep(&pause, nullptr);
    }
    return false;
  };
  send(enter, 5L << 24, static_cast<long>(uriListType), 0, 0);
  send(position, 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(copy));
  result.statusHeard = until([&](const XEvent& event) {
    if (event.type != ClientMessage || event.xclient.message_type != status) return false;
    result.acceptedOver = event.xclient.data.l[1] & 1;
    return true;
  });
  send(drop, 0, CurrentTime, 0, 0);
  result.finished = until([&](const XEvent& event) {
    if (event.type == SelectionRequest && event.xselectionrequest.selection == selection) {
      const XSelectionRequestEvent& request = event.xselectionrequest;
      result.listAsked = request.target == uriListType;
      XChangeProperty(display, request.requestor, request.property, uriListType, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(uriList.data()), static_cast<int>(uriList.size()));
      XEvent answer{};
      answer.xselection.type = SelectionNotify;
      answer.xselection.requestor = request.requestor;
      answer.xselection.selection = request.selection;
      answer.xselection.target = request.target;
      answer.xselection.property = request.property;
      answer.xselection.time = request.time;
      XSendEvent(display, request.requestor, False, NoEventMask, &answer);
      XFlush(display);
      return false;
    }
    if (event.type != ClientMessage || event.xclient.message_type != finished) return false;
    result.accepted = event.xclient.data.l[1] & 1;
    return true;
  });
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return result;
}

}  // namespace ks::testing

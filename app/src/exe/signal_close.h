// SIGTERM and SIGINT as a close of the program: the handler writes a byte
// into a pipe of its own (all a signal handler may do), and a timer of the
// UI thread reads it there and closes the frame as its close box does
// (WM_CLOSE), or ends the loop when there is no frame.
//
//   kestrane::CloseOnSignals([&] { return frameWindow; });   // on the UI thread, before its loop
#pragma once

#include <functional>

#include "platform/ui/window_types.h"

namespace kestrane {

// How often the UI thread looks at the pipe.
constexpr UINT kSignalPollPeriod = 50;

// `frame` gives the window to close when a signal came (null: post WM_QUIT).
// False when the pipe or the handlers cannot be set up.
bool CloseOnSignals(std::function<HWND()> frame);

}  // namespace kestrane

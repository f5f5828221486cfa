// The host's windows: its hidden top-level window ("MainWClass", never
// shown) and the container windows that hold one viewer control each as
// its children. The two window classes are registered while any host of
// the process lives (a count, taken by each host for its life) and
// unregistered with the last.
//
//   QuayWindowClasses classes;                      // one per host
//   HWND main = CreateQuayMainWindow();
//   HWND box = CreateQuayContainer(main, 800, 800, 0);
#pragma once

#include "platform/ui/window_types.h"

namespace quayside {

class QuayWindowClasses {
 public:
  QuayWindowClasses();
  ~QuayWindowClasses();
  QuayWindowClasses(const QuayWindowClasses&) = delete;
  QuayWindowClasses& operator=(const QuayWindowClasses&) = delete;
  // Both classes are there (registration may fail).
  bool Registered() const { return registered_; }

 private:
  bool registered_ = false;
};

// A hidden, overlapped top-level window of the calling thread; null on failure.
HWND CreateQuayMainWindow();
// A visible child of `parent` at (0, 0) of the size, with that control
// identifier; null on failure.
HWND CreateQuayContainer(HWND parent, int width, int height, int id);

}  // namespace quayside

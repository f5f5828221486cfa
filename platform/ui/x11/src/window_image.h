// The pixels of one X window on their way to the screen: an XImage in
// shared memory (MIT-SHM) when the server offers it, a plain one sent over
// the connection otherwise, 32 bits a pixel as B, G, R, X, the layout of the
// window layer's surfaces.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

namespace ks::ui::x11 {

class WindowImage {
 public:
  WindowImage(Display* display, bool sharedMemory) : display_(display), sharedMemory_(sharedMemory) {}
  ~WindowImage();
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;

  // Makes the image the size (pixels kept only when it already was);
  // false when no image could be made.
  bool Fit(int width, int height);
  uint8_t* Data() const;
  int Stride() const;
  // Sends the image to the window's top-left corner.
  void Put(::Window window, GC gc) const;

 private:
  void Release();

  Display* display_;
  bool sharedMemory_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};

}  // namespace ks::ui::x11

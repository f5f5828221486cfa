// What an X window shows, read in one XGetImage, for the tests that look at
// a program's window as a person would (their program links X11).
//
//   ks::testing::XWindowPixels shot(x.Name(), std::stoul(id));
//   ASSERT_TRUE(shot.Read()) << shot.Why();
//   EXPECT_EQ(shot.At(10, 20), 0x0078D7u);                       // 0xRRGGBB
//   EXPECT_GT(shot.CountIn(12, 30, 200, 40, ks::testing::IsDark), 20);
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace ks::testing {

// A pixel that text drawn in the window colours would leave.
inline bool IsDark(std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) < 96 && ((rgb >> 8) & 0xFF) < 96 && (rgb & 0xFF) < 96; }

// A colour of the window layer (COLORREF) as the screen's 0xRRGGBB.
inline std::uint32_t RgbOf(COLORREF c) {
  return (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

class XWindowPixels {
 public:
  XWindowPixels(std::string display, unsigned long window) : display_(std::move(display)), window_(window) {}

  // Reads the window's whole picture; false (with Why) when it cannot.
  bool Read() {
    Display* display = XOpenDisplay(display_.c_str());
    if (!display) return Fail("cannot open the display " + display_);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window_, &attributes) && attributes.map_state == IsViewable)
      image = XGetImage(display, window_, 0, 0, static_cast<unsigned>(attributes.width),
                        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
      XCloseDisplay(display);
      return Fail("the window is not shown");
    }
    width_ = attributes.width;
    height_ = attributes.height;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
            static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Why() const { return why_; }
  // 0xRRGGBB; 0xFFFFFFFF outside the window.
  std::uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  // How many pixels of the rectangle [left, right) x [top, bottom) match.
  int CountIn(int left, int top, int right, int bottom, const std::function<bool(std::uint32_t)>& match) const {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += match(At(x, y)) ? 1 : 0;
    return count;
  }

 private:
  bool Fail(std::string why) {
    why_ = std::move(why);
    return false;
  }

  std::string display_;
  unsigned long window_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  std::string why_;
};

}  // namespace ks::testing

// What lies behind a device context of this layer: a size, the pixel format
// once set, the EGL surface OpenGL draws into (a pbuffer, or a window's own
// surface on a display), and where the finished pixels go (the caller's
// bitmap or the window's own pixels).
#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <vector>

struct HWND__;

namespace ks::gdi {
class FontFace;
}

namespace ks::gl {

class Target {
 public:
  Target(int width, int height) : width_(width), height_(height) {}
  virtual ~Target();
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  virtual bool IsWindow() const = 0;
  // Copies the drawing of the current context into the target's pixels.
  virtual void ReceivePixels() = 0;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // A new size: the pbuffer is made again at the next EnsureSurface (a
  // context current on it must be made current again).
  virtual void Resize(int width, int height);
  int pixelFormat = 0;  // 0 until SetPixelFormat
  const ks::gdi::FontFace* font = nullptr;  // selected for the glyph lists
  // The drawing surface, made when a context first needs it; false when EGL
  // refused.
  bool EnsureSurface();
  EGLSurface Surface() const { return surface_; }

 protected:
  // A new drawing surface of the target's size (a pbuffer).
  virtual EGLSurface MakeSurface();
  // Reads the framebuffer as BGRA rows, bottom row first, into `out`
  // (`rowStep` bytes from one row start to the next; negative for top-down).
  void ReadRows(uint8_t* firstRow, long rowStep) const;

 private:
  int width_;
  int height_;
  EGLSurface surface_ = EGL_NO_SURFACE;
};

// A memory device context over a caller's 32-bit DIB, drawn whole or a
// band of its rows at a time (the target's height is then the band's).
class BitmapTarget final : public Target {
 public:
  BitmapTarget(void* bits, int width, int height);
  bool IsWindow() const override { return false; }
  void ReceivePixels() override;

  int BitmapHeight() const { return bitmapHeight_; }
  int FirstRow() const { return firstRow_; }
  // The band's rows from the bottom; the surface is made again.
  void SetBand(int firstRow, int rows);

 private:
  uint8_t* bits_;
  bool topDown_;
  int bitmapHeight_;
  int firstRow_ = 0;
};

// The client area of a window of the window layer. SwapBuffers presents
// into `pixels` (DIB layout, bottom-up) and into the window's own surface,
// where the window layer's DCs read it.
class WindowTarget final : public Target {
 public:
  WindowTarget(HWND__* window, int width, int height);
  bool IsWindow() const override { return true; }
  void ReceivePixels() override;
  void Resize(int width, int height) override;
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  HWND__* Window() const { return window_; }
  int dcReferences = 0;

 protected:
  // A pbuffer, as everywhere: on a display the frames reach the screen
  // through the window's surface, by the display back end's shared memory
  // (an EGL window surface sent each frame over the X connection and cost
  // a quarter of a frame's time).
  EGLSurface MakeSurface() override;

 private:
  void PresentToWindow() const;

  HWND__* window_;
  std::vector<uint8_t> pixels_;
};

}  // namespace ks::gl

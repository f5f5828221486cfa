// GL_Context: the OpenGL rendering context of one renderer world.
//
// It chooses and sets the pixel format of the world's device context (a
// window's, or a memory device context a caller supplies), creates the
// rendering context, makes it current around each piece of drawing and
// releases it afterwards. Set-up never throws: its outcome is the status
// (0 set up; 1 pixel format not chosen or refused, 2 not readable, 3 not
// describable, 4 rendering context not created), and a world whose status
// is not 0 is never drawn with. Used on the window's thread only.
#pragma once

#include "platform/gl/handles.h"
#include "platform/gl/wgl.h"

// Which pixel-format descriptor a context asks for.
enum GL_PixelFormatKind : int { GL_PIXELFORMAT_WINDOW = 0, GL_PIXELFORMAT_BITMAP = 1 };

class GL_Context {
 public:
  explicit GL_Context(HWND window);
  GL_Context(HDC deviceContext, int pixelFormatKind);
  virtual ~GL_Context();
  GL_Context(const GL_Context&) = delete;
  GL_Context& operator=(const GL_Context&) = delete;

  bool makeCurrent();
  void release();
  void setDefaults();
  void queryCapabilities();

  int getStatus() const { return status; }
  bool isPixelFormatRejected() const { return pixelFormatRejected; }
  HDC getDeviceContext() const { return deviceContext; }
  int getDepthBits() const { return depthBits; }
  bool isReleased() const { return released; }
  // The frame completion tests and sets the released flag directly.
  void setReleased(bool value) { released = value; }

  // The descriptor of a pixel-format kind (0 window, 1 memory bitmap).
  static PIXELFORMATDESCRIPTOR descriptorOf(int kind);

 private:
  void initialize(HDC dc);
  bool setupPixelFormat(HDC dc);

  int pixelFormatKind;
  HGLRC renderingContext = nullptr;
  HDC deviceContext = nullptr;
  HWND window = nullptr;
  bool released = true;
  int status = 0;
  bool pixelFormatRejected = false;
  int depthBits = 0;
};

// Whether the driver draws large smooth points (the point-size range spans
// at least 3): written by every context's capability probe and by
// CheckCapabilities, shared by all renderers of the process.
extern bool smoothLargePoints;
// The probe itself, on the current context.
void ProbeSmoothLargePoints();

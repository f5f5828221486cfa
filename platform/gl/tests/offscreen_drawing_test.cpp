// The layer's headers come first: they define the Windows calling-convention
// markers that the OpenGL header only fills in when missing.
#include "platform/gl/device_context.h"
#include "platform/gl/wgl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 16;

// Chooses and sets a pixel format for the device context before creating the context, as
// wglCreateContext refuses one without a format. Returns null when any step fails, and the caller
// has to make the context current itself.
HGLRC MakeContext(HDC dc, DWORD flags) {
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = flags | PFD_SUPPORT_OPENGL;
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 32;
  int format = ChoosePixelFormat(dc, &wanted);
  if (!format || !SetPixelFormat(dc, format, &wanted)) return nullptr;
  return wglCreateContext(dc);
}

// Red background; a green triangle over the left half of the bottom rows.
void DrawScene() {
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel, with the origin at the lower left. The triangle's long side runs from
  // (16,0) to (0,8), so the pixel at column 2 of the lowest row lies inside it, and column 30 or
  // the top row lies outside.
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(0, 1, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(16, 0);
  glVertex2f(0, 8);
  glEnd();
}

// B, G, R, A of the pixel at column x of row `row` in memory order.
std::vector<int> PixelAt(const uint8_t* bits, int x, int row) {
  // Rows are packed without padding, four bytes to a pixel: column 2 of row 1 starts at byte (32 +
  // 2) * 4 = 136.
  const uint8_t* p = bits + (row * kWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// In B, G, R, A order, so red is the third byte.
const std::vector<int> kRed = {0, 0, 255, 255};
const std::vector<int> kGreen = {0, 255, 0, 255};

TEST(OffscreenDrawing, BitmapReceivesTheFrameInDibLayoutWhenReleased) {
  // A positive height means the lowest image row comes first in memory, a negative one that the
  // top row does. The same scene must land correctly in both layouts.
  for (int height : {kHeight, -kHeight}) {
    std::vector<uint8_t> bits(kWidth * kHeight * 4, 0);
    HDC dc = ks::gl::CreateBitmapDC(bits.data(), kWidth, height);
    HGLRC rc = MakeContext(dc, PFD_DRAW_TO_BITMAP);
    ASSERT_NE(rc, nullptr) << ks::gl::LastFailure();
    ASSERT_TRUE(wglMakeCurrent(dc, rc)) << ks::gl::LastFailure();
    EXPECT_EQ(wglGetCurrentContext(), rc);
    DrawScene();
    // Until the release the drawing exists just in the EGL surface, and the caller's zeroed bytes
    // are untouched.
    EXPECT_EQ(PixelAt(bits.data(), 2, 1), std::vector<int>({0, 0, 0, 0})) << "nothing lands before the release";
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    const int bottom = height > 0 ? 0 : kHeight - 1;  // memory row of the lowest image row
    const int top = kHeight - 1 - bottom;
    EXPECT_EQ(PixelAt(bits.data(), 2, bottom), kGreen) << height;
    EXPECT_EQ(PixelAt(bits.data(), 30, bottom), kRed) << height;
    EXPECT_EQ(PixelAt(bits.data(), 2, top), kRed) << height;
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_TRUE(ks::gl::DeleteDC(dc));
  }
}

TEST(OffscreenDrawing, ContextIsCompatibilityWithDepthAndStencil) {
  std::vector<uint8_t> bits(kWidth * kHeight * 4);
  HDC dc = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);
  HGLRC rc = MakeContext(dc, PFD_DRAW_TO_BITMAP);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  GLint depth = 0, stencil = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  // The format was requested with 32 depth bits, but 24 are enough here.
  EXPECT_GE(depth, 24);
  EXPECT_GE(stencil, 8);
  EXPECT_NE(wglGetProcAddress("glGenBuffersARB"), nullptr);

  // The stencil buffer really holds values: mark the triangle, then fill
  // only where it is marked.
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  // Each fragment passes and writes 1, so the triangle marks its own pixels. The clear inside
  // DrawScene leaves the stencil buffer alone, and the background keeps 0.
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
  DrawScene();
  glStencilFunc(GL_EQUAL, 1, 1);
  glColor3f(0, 0, 1);
  // Covers the whole image through the projection DrawScene left behind, yet the stencil test lets
  // blue through just where the triangle was.
  glRectf(0, 0, kWidth, kHeight);
  glDisable(GL_STENCIL_TEST);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Brings the pixels into the bitmap while the context stays current, which the delete below
  // depends on for its own check.
  ASSERT_TRUE(ks::gl::FlushDC(dc));
  EXPECT_EQ(PixelAt(bits.data(), 2, 0), std::vector<int>({255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(bits.data(), 30, 0), kRed);
  wglDeleteContext(rc);  // current: released first
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  ks::gl::DeleteDC(dc);
}

TEST(OffscreenDrawing, HeadlessWindowShowsTheFrameOnSwap) {
  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  HDC dc = ks::gl::GetDC(window);
  HGLRC rc = MakeContext(dc, PFD_DRAW_TO_WINDOW | PFD_DOUBLEBUFFER);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  DrawScene();
  int width = 0, height = 0;
  // The pointer is fetched before the swap and read again after it, so the test also relies on a
  // swap at unchanged size keeping the buffer in place.
  const uint8_t* pixels = ks::gl::WindowPixels(window, &width, &height);
  EXPECT_EQ(PixelAt(pixels, 2, 0), std::vector<int>({0, 0, 0, 0}));
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(PixelAt(pixels, 2, 0), kGreen);
  EXPECT_EQ(PixelAt(pixels, 2, kHeight - 1), kRed);
  wglMakeCurrent(nullptr, nullptr);
  // The release cleared this thread's current device context, so the swap has no framebuffer to
  // read and is refused.
  EXPECT_FALSE(SwapBuffers(dc)) << "nothing current on the window";
  wglDeleteContext(rc);
  ks::gl::ReleaseDC(window, dc);
  EXPECT_TRUE(ks::gl::DestroyHeadlessWindow(window));
  EXPECT_EQ(ks::gl::GetDC(window), nullptr);
}

// The first thread holds the context, so another thread may neither take nor delete it. Once
// released, it can move to a second thread. Each thread is joined before its results are checked,
// so the shared flags are not read while being written.
TEST(OffscreenDrawing, ContextIsCurrentOnOneThreadAtATime) {
  std::vector<uint8_t> bits(kWidth * kHeight * 4);
  HDC dc = ks::gl::CreateBitmapDC(bits.data(), kWidth, kHeight);
  HGLRC rc = MakeContext(dc, PFD_DRAW_TO_BITMAP);
  ASSERT_TRUE(wglMakeCurrent(dc, rc));
  BOOL otherThread = TRUE, otherDelete = TRUE;
  std::thread([&] {
    otherThread = wglMakeCurrent(dc, rc);
    otherDelete = wglDeleteContext(rc);
  }).join();
  EXPECT_FALSE(otherThread);
  EXPECT_FALSE(otherDelete);
  wglMakeCurrent(nullptr, nullptr);
  std::thread([&] {
    otherThread = wglMakeCurrent(dc, rc);
    // Without this release the context would still be marked as current on the finished thread,
    // and the delete below would be refused.
    wglMakeCurrent(nullptr, nullptr);
  }).join();
  EXPECT_TRUE(otherThread);
  EXPECT_TRUE(wglDeleteContext(rc));
  ks::gl::DeleteDC(dc);
}

}  // namespace

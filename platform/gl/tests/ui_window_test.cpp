// OpenGL on a window of the window layer: the frame reaches the window's
// surface and the target follows the client size.
#include "platform/gl/device_context.h"
#include "platform/gl/wgl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "platform/gdi/device_context.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

void Clear(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

COLORREF WindowPixel(HWND window, int x, int y) {
  HDC dc = ::GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ::ReleaseDC(window, dc);
  return colour;
}

TEST(GlOnUiWindows, SwapBuffersPresentsIntoTheWindowAndTheTargetFollowsTheClientSize) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"GlPane";
  RegisterClassExW(&wc);
  HWND parent = CreateWindowExW(0, u"GlPane", u"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND pane = CreateWindowExW(0, u"GlPane", u"", WS_CHILD, 0, 0, 64, 32, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(pane, nullptr);

  HDC dc = ks::gl::GetDC(pane);
  ASSERT_NE(dc, nullptr) << ks::gl::LastFailure();
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  wanted.cColorBits = 24;
  wanted.cDepthBits = 24;
  ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &wanted), &wanted));
  HGLRC rc = wglCreateContext(dc);
  ASSERT_NE(rc, nullptr) << ks::gl::LastFailure();
  ASSERT_TRUE(wglMakeCurrent(dc, rc));

  Clear(1, 0, 0);
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(WindowPixel(pane, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(WindowPixel(pane, 63, 31), RGB(255, 0, 0));

  // Grown while current: the next frame fills the new client area.
  MoveWindow(pane, 0, 0, 96, 48, FALSE);
  Clear(0, 1, 0);
  SwapBuffers(dc);  // the frame of the old size; the target follows after it
  Clear(0, 0, 1);
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(WindowPixel(pane, 95, 47), RGB(0, 0, 255));
  int width = 0, height = 0;
  ASSERT_NE(ks::gl::WindowPixels(pane, &width, &height), nullptr);
  EXPECT_EQ(width, 96);
  EXPECT_EQ(height, 48);

  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  ks::gl::ReleaseDC(pane, dc);
  DestroyWindow(parent);
  EXPECT_EQ(ks::gl::GetDC(pane), nullptr) << "a destroyed window has no DC";
}

}  // namespace

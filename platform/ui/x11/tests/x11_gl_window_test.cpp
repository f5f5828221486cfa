// OpenGL on a presented window: frames reach the X window, the window's
// surface gets them for DC reads, GDI pixels between frames stay off the
// screen, and a resize follows.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gl/device_context.h"
#include "platform/gl/wgl.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/x11/present.h"
#include "testing/xvfb_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

COLORREF ScreenPixel(Display* display, HWND window, int x, int y) {
  ks::ui::x11::Sync();
  XImage* image = XGetImage(display, ks::ui::x11::XWindowOf(window), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void Frame(HDC dc, float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SwapBuffers(dc);
}

TEST(X11PresenterGl, FramesReachTheXWindowAndGdiBetweenThemDoesNot) {
  ks::testing::XvfbDisplay x({});
  if (!x.Running()) GTEST_SKIP() << "no X server for the test: " << x.Why();
  std::string why;
  ASSERT_TRUE(ks::ui::x11::Present(&why)) << why;
  Display* viewer = XOpenDisplay(x.Name().c_str());
  ASSERT_NE(viewer, nullptr);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"X11GlPane";
  RegisterClassExW(&wc);
  HWND top = CreateWindowExW(0, u"X11GlPane", u"gl", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  HWND pane = CreateWindowExW(0, u"X11GlPane", u"", WS_CHILD | WS_VISIBLE, 10, 10, 120, 80, top, nullptr, nullptr,
                              nullptr);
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

  Frame(dc, 1, 0, 0);
  EXPECT_EQ(ScreenPixel(viewer, pane, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(viewer, pane, 119, 79), RGB(255, 0, 0));
  // DC reads see the frame too.
  HDC windowDc = ::GetDC(pane);
  EXPECT_EQ(GetPixel(windowDc, 5, 5), RGB(255, 0, 0));
  // Only its frames reach the screen: GDI pixels of the window's surface
  // do not cover them there.
  RECT all{0, 0, 120, 80};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(windowDc, &all, blue);
  DeleteObject(blue);
  ::ReleaseDC(pane, windowDc);
  EXPECT_EQ(ScreenPixel(viewer, pane, 5, 5), RGB(255, 0, 0));

  // Grown: after the frame of the old size, the next fills the new one.
  MoveWindow(pane, 10, 10, 200, 150, FALSE);
  Frame(dc, 0, 1, 0);
  Frame(dc, 0, 0, 1);
  EXPECT_EQ(ScreenPixel(viewer, pane, 199, 149), RGB(0, 0, 255));

  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
  ks::gl::ReleaseDC(pane, dc);
  DestroyWindow(top);
  ks::ui::x11::StopPresenting();
  XCloseDisplay(viewer);
}

}  // namespace

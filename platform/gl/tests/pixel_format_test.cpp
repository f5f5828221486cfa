/*
 * Checks how pixel formats are chosen, described and set for a bitmap and for a headless window.
 * The fixture supplies one device context of each kind, and the cases pair them with requests that
 * suit them or do not. Other cases cover setting a format twice and passing bad arguments, where a
 * call must report failure by returning zero, false or null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/device_context.h"
#include "platform/gl/wgl.h"

namespace {

// The depth and stencil sizes are wishes, not exact demands: asking for 32 and 1 yields a format
// described with 24 and 8.
PIXELFORMATDESCRIPTOR Wanted(DWORD flags) {
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof d;
  d.nVersion = 1;
  d.dwFlags = flags;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 24;
  d.cDepthBits = 32;
  d.cStencilBits = 1;
  return d;
}

// Members are initialised in declaration order, so the pixels exist before the bitmap's device
// context and the window before its own. The destructor body runs before the members go, so bits
// outlives the device context that draws into it.
struct Fixture : ::testing::Test {
  std::vector<uint32_t> bits = std::vector<uint32_t>(8 * 8);
  HDC bitmap = ks::gl::CreateBitmapDC(bits.data(), 8, 8);
  HWND window = ks::gl::CreateHeadlessWindow(8, 8);
  HDC windowDC = ks::gl::GetDC(window);
  ~Fixture() override {
    ks::gl::ReleaseDC(window, windowDC);
    ks::gl::DestroyHeadlessWindow(window);
    ks::gl::DeleteDC(bitmap);
  }
};

using PixelFormat = Fixture;

TEST_F(PixelFormat, ChoiceFollowsTheTargetOfTheDeviceContext) {
  constexpr DWORD windowFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_GENERIC_ACCELERATED;
  constexpr DWORD bitmapFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL | PFD_GENERIC_ACCELERATED;
  struct Case {
    HDC dc;
    DWORD flags;
    bool found;
    DWORD describedTarget;
  } cases[] = {
      {windowDC, windowFlags, true, PFD_DRAW_TO_WINDOW},
      {bitmap, bitmapFlags, true, PFD_DRAW_TO_BITMAP},
      {bitmap, windowFlags, false, 0},
      {windowDC, bitmapFlags, false, 0},
      {nullptr, windowFlags, false, 0},
  };
  for (const Case& c : cases) {
    PIXELFORMATDESCRIPTOR wanted = Wanted(c.flags);
    int format = ChoosePixelFormat(c.dc, &wanted);
    EXPECT_EQ(format != 0, c.found) << c.flags;
    // A refused request has no format to describe.
    if (!format) continue;
    PIXELFORMATDESCRIPTOR got{};
    ASSERT_GT(DescribePixelFormat(c.dc, format, sizeof got, &got), 0);
    EXPECT_TRUE(got.dwFlags & c.describedTarget);
    EXPECT_TRUE(got.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_EQ(got.cDepthBits, 24);
    EXPECT_EQ(got.cStencilBits, 8);
  }
}

TEST_F(PixelFormat, IsSetOnceAndAnotherFormatIsRefused) {
  PIXELFORMATDESCRIPTOR single = Wanted(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL);
  PIXELFORMATDESCRIPTOR doubled = Wanted(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
  int first = ChoosePixelFormat(windowDC, &single);
  int second = ChoosePixelFormat(windowDC, &doubled);
  // The refusal below proves something just if the single and double buffered requests yield
  // different formats.
  ASSERT_NE(first, second);
  EXPECT_EQ(GetPixelFormat(windowDC), 0);
  EXPECT_TRUE(SetPixelFormat(windowDC, first, &single));
  // Setting the same format again is allowed and changes nothing.
  EXPECT_TRUE(SetPixelFormat(windowDC, first, &single));
  EXPECT_FALSE(SetPixelFormat(windowDC, second, &doubled));
  EXPECT_STRNE(ks::gl::LastFailure(), "");
  // The refused call must leave the first format in force.
  EXPECT_EQ(GetPixelFormat(windowDC), first);
}

TEST_F(PixelFormat, BadArgumentsAreRefused) {
  PIXELFORMATDESCRIPTOR wanted = Wanted(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL);
  PIXELFORMATDESCRIPTOR colourIndex = wanted;
  colourIndex.iPixelType = PFD_TYPE_COLORINDEX;
  PIXELFORMATDESCRIPTOR got{};
  EXPECT_EQ(ChoosePixelFormat(bitmap, nullptr), 0);
  EXPECT_EQ(ChoosePixelFormat(bitmap, &colourIndex), 0);
  EXPECT_EQ(DescribePixelFormat(bitmap, 99, sizeof got, &got), 0);
  // The size given is smaller than the descriptor, so nothing can be filled in.
  EXPECT_EQ(DescribePixelFormat(bitmap, 1, 10, &got), 0);
  EXPECT_FALSE(SetPixelFormat(bitmap, 1, &wanted));  // a window format
  EXPECT_EQ(wglCreateContext(bitmap), nullptr);      // no pixel format yet
  EXPECT_EQ(ks::gl::CreateBitmapDC(nullptr, 4, 4), nullptr);
  EXPECT_EQ(ks::gl::CreateBitmapDC(bits.data(), 0, 4), nullptr);
  // The address of a local variable stands for a handle the layer never gave out. The same trick
  // below uses a valid device context, so the refusal there is due to the unknown context.
  EXPECT_EQ(ks::gl::GetDC(reinterpret_cast<HWND>(&got)), nullptr);
  EXPECT_FALSE(wglMakeCurrent(bitmap, reinterpret_cast<HGLRC>(&got)));
}

}  // namespace

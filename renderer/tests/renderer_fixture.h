// A renderer initialised on a headless window, with the drawing objects a
// frame needs: an orthographic free view of the origin from +z, 10 units
// away, in a viewport covering the whole window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/gl/device_context.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_viewport.h"

struct RendererFixture : ::testing::Test {
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 32;

  RendererFixture() {
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(0, 0, 10));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    camera.SetProjection(GL_Camera::kParallel);
    viewport = std::make_unique<GL_Viewport>(0, 0, kWidth, kHeight, &camera, 0);
  }
  ~RendererFixture() override {
    renderer = nullptr;
    ks::gl::DestroyHeadlessWindow(window);
  }

  // Initializes the renderer on the window; answers Initialize's result.
  bool Initialize() {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(renderer->Initialize(window, &ok), S_OK);
    renderer->SetViewportSize(kWidth, kHeight);
    return ok == VARIANT_TRUE;
  }
  LONG* Viewport() { return reinterpret_cast<LONG*>(viewport.get()); }

  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
};

// B, G, R of a pixel of a bottom-up 32-bit DIB (row 0 is the lowest row).
struct Bgr {
  int b, g, r;
};
inline Bgr PixelOf(const std::vector<uint32_t>& bits, int width, int x, int row) {
  const uint32_t p = bits[static_cast<size_t>(row) * width + x];
  return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
}
inline ::testing::AssertionResult Near(const Bgr& got, const Bgr& want, int tolerance = 3) {
  if (std::abs(got.b - want.b) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.r - want.r) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got BGR (" << got.b << ", " << got.g << ", " << got.r << "), want ("
                                       << want.b << ", " << want.g << ", " << want.r << ")";
}

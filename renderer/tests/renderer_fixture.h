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
#include "testing/dib_pixels.h"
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

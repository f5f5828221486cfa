// A renderer on a 160 x 80 headless window drawing one frame at a time on
// a black background: an orthographic free view of the origin from +z, 20 x
// 10 units, so a unit is 8 pixels and the origin is pixel (80, 40). Pixels
// are read back bottom-up after the frame is presented.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/gl/device_context.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_viewport.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>

struct OverlayFixture : ::testing::Test {
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 80;

  OverlayFixture() {
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(0, 0, 10));
    camera.SetUp(GP_UnitVector<double>(0, 1, 0));
    camera.SetProjection(GL_Camera::kParallel);
    viewport = std::make_unique<GL_Viewport>(0, 0, kWidth, kHeight, &camera, 0);
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->Initialize(window, &ok);
    initialized = ok == VARIANT_TRUE;
    renderer->SetViewportSize(kWidth, kHeight);
    renderer->SetBackgroundProperties(0, 0, 0, 0, 0, 0, 0, 0, 0, VARIANT_TRUE, VARIANT_FALSE);
    renderer->DisableRendererPreference(RendererPreferenceDisplayButtonLogo);
  }
  ~OverlayFixture() override {
    renderer = nullptr;
    ks::gl::DestroyHeadlessWindow(window);
  }

  // Opens a frame with the viewport set up; lighting and depth test off.
  void Begin() {
    VARIANT_BOOL ok = VARIANT_FALSE;
    renderer->BeginScene(VARIANT_TRUE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    renderer->SetupWorld(reinterpret_cast<LONG*>(viewport.get()), VARIANT_FALSE, &ok);
    ASSERT_EQ(ok, VARIANT_TRUE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
  }
  // Presents the frame and keeps its pixels (B, G, R, A; row 0 at the bottom).
  void End() {
    renderer->EndScene(VARIANT_TRUE);
    int w = 0, h = 0;
    const uint8_t* shown = ks::gl::WindowPixels(window, &w, &h);
    pixels.assign(shown, shown + static_cast<size_t>(w) * h * 4);
    if (const char* dump = std::getenv("KS_OVERLAY_DUMP")) {
      // For looking at a frame: "width height\n" and the raw pixels.
      const std::string path = std::string(dump) + "/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                               std::to_string(frame++) + ".raw";
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "%d %d\n", w, h);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fclose(f);
      }
    }
  }
  // The colour channel (0 blue, 1 green, 2 red) of a pixel; 0 outside.
  int Channel(int x, int y, int channel) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return pixels[(static_cast<size_t>(y) * kWidth + x) * 4 + channel];
  }
  bool Lit(int x, int y, int channel = 1) const { return Channel(x, y, channel) > 100; }
  // The bounding box of the pixels lit in a channel; empty (x0 > x1) when none.
  struct Box {
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    bool Empty() const { return x0 > x1; }
  };
  Box LitBox(int channel = 1) const {
    Box box;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Lit(x, y, channel)) {
          box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
          box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
        }
    return box;
  }
  LONG* Of(void* drawable) { return reinterpret_cast<LONG*>(drawable); }

  HWND window = ks::gl::CreateHeadlessWindow(kWidth, kHeight);
  ks::ComPtr<Renderer> renderer = ks::MakeComObject<Renderer>();
  bool initialized = false;
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
  std::vector<uint8_t> pixels;
  int frame = 0;
};

// GL state that an overlay member must leave as it found it.
struct GlState {
  GLint attributeDepth = 0;
  std::vector<GLboolean> enabled;
  bool operator==(const GlState&) const = default;
};
inline GlState Capture() {
  GlState s;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attributeDepth);
  for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_LINE_SMOOTH, GL_SCISSOR_TEST,
                     GL_TEXTURE_2D, GL_COLOR_MATERIAL, GL_NORMALIZE, GL_POINT_SMOOTH})
    s.enabled.push_back(glIsEnabled(cap));
  return s;
}

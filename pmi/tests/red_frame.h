// One frame of an annotation drawn in red on the real renderer off-screen,
// read back as RGB rows from the bottom, and the brightest red over a
// window rectangle of it: how the drawing tests see what an annotation drew.
//
//   std::vector<uint8_t> frame = pmi_test::RedFrame(renderer, note, 320, 240, true);
//   EXPECT_GT(pmi_test::PeakRed(frame, 320, 240, x0, y0, x1, y1), 60);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pmi/src/annotations/ks_annotation.h"

namespace pmi_test {

// The annotation is rendered once, in red on black, with the view
// direction the drawing tests share.
inline std::vector<uint8_t> RedFrame(IKSGraphics* renderer, pmi::KS_Annotation& annotation, int width, int height,
                                     bool autoRotate) {
  PMIRenderOptions options{};
  options.bAnnotationAutoRotate = autoRotate ? VARIANT_TRUE : VARIANT_FALSE;
  options.lAnnotationColor = 0x0000FF;
  VARIANT_BOOL ok = VARIANT_FALSE;
  EXPECT_EQ(renderer->BeginScene(VARIANT_FALSE, &ok), S_OK);
  renderer->SetViewport(0, 0, width, height);
  renderer->SetClearColor(0, 0, 0, 1);
  renderer->ClearBuffer(KSG_COLOR_BUFFER | KSG_DEPTH_BUFFER);
  renderer->EnableScreenSpace(VARIANT_FALSE);
  EXPECT_EQ(annotation.Render({160, 120, 1000}, {0, 1, 0}, options), S_OK);
  renderer->DisableScreenSpace();
  std::vector<uint8_t> pixels(size_t(width) * height * 3);
  renderer->FlushBuffers();
  EXPECT_EQ(renderer->GetFrontBuffer(0, 0, width, height, pixels.data()), S_OK);
  renderer->EndScene(VARIANT_FALSE);
  return pixels;
}

// The brightest red over [x0, x1) × [y0, y1) of a frame (y up), clipped to
// the frame.
inline int PeakRed(const std::vector<uint8_t>& frame, int width, int height, double x0, double y0, double x1,
                   double y1) {
  int peak = 0;
  for (int y = std::max(int(y0), 0); y < std::min(int(y1), height); ++y)
    for (int x = std::max(int(x0), 0); x < std::min(int(x1), width); ++x)
      peak = std::max<int>(peak, frame[(size_t(y) * width + x) * 3]);
  return peak;
}

}  // namespace pmi_test

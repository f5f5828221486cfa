// Off-screen rendering into a memory device context: the window's world is
// parked while a world built on the memory device context is current.
//
// A memory DC drawn a band at a time (ks::gl::SetBitmapBand) is drawn as
// the whole picture of `width` x `height`, each viewport moved down by the
// band's first row (gl_band.h).
//
// Start and Stop pair up and do not nest. A second Start while an
// off-screen world is current is refused (the parked window world would be
// lost), and a Stop without a Start changes nothing; both only write a
// diagnostic line, since the members report no errors.
#include <cstdio>
#include <utility>

#include "platform/com/com_guard.h"
#include "platform/gl/device_context.h"
#include "renderer/src/frames/gl_band.h"
#include "renderer/src/renderer.h"

HRESULT Renderer::StartAlternateRenderingContext(HDC memoryDC, int width, int height, double minX, double minY,
                                                 double minZ, double maxX, double maxY, double maxZ,
                                                 VARIANT_BOOL disableGridAndRuler) {
  const GL_MatrixChange change(matrices);
  return ks::Guarded([&]() -> HRESULT {
    if (offscreenWorld) {
      std::fputs("KSGraphics: StartAlternateRenderingContext while off-screen rendering is active; ignored\n", stderr);
      return S_OK;
    }
    savedWorld = world;
    // A bitmap drawn a band at a time: the world keeps the picture's size
    // and the band's viewports move down by its first row.
    ksg::SetBandOffset(ks::gl::BitmapBandOf(memoryDC));
    ownedWorlds.push_back(std::make_unique<GL_World>(memoryDC, GL_PIXELFORMAT_BITMAP));
    world = offscreenWorld = ownedWorlds.back().get();
    if (world->context.getStatus() != 0) return S_OK;

    world->InitializeGraphics();
    world->viewportWidth = static_cast<float>(width);
    world->viewportHeight = static_cast<float>(height);
    world->ResetReferenceFrames();
    if (savedWorld) world->SetReferenceFrames(savedWorld->activeFrame);
    world->SetSceneExtents(GP_Point<double>(minX, minY, minZ), GP_Point<double>(maxX, maxY, maxZ));
    world->displayInfo = false;
    world->trackingEnabled = false;
    if (savedWorld) world->borderWidth = savedWorld->borderWidth;
    if (IsTrue(disableGridAndRuler)) world->offscreenNoOverlays = true;
    return S_OK;
  });
}

HRESULT Renderer::StopAlternateRenderingContext() {
  const GL_MatrixChange change(matrices);
  if (!offscreenWorld) {
    std::fputs("KSGraphics: StopAlternateRenderingContext without off-screen rendering; ignored\n", stderr);
    return S_OK;
  }
  GL_World* offscreen = std::exchange(offscreenWorld, nullptr);
  ksg::SetBandOffset(0);
  ReleaseWorldRenderHandles(offscreen, true);
  ReleaseWorldTextures(offscreen, true);
  world = savedWorld;
  savedWorld = nullptr;
  std::erase_if(ownedWorlds, [offscreen](const std::unique_ptr<GL_World>& w) { return w.get() == offscreen; });
  return S_OK;
}

// Viewport mouse handling, the ruler and grid switches and the members that
// choose the world's reference frames. The overlay drawing itself lives in
// renderer_decorations.cpp, renderer_reference_frames.cpp,
// renderer_texts.cpp and renderer_labels.cpp.
#include "renderer/src/renderer.h"
#include "renderer/src/support.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

// An unchecked cast from the interface's LONG pointer; null stays null, which the callers test
// for.
GL_Viewport* OverlayViewport(LONG* vp) { return reinterpret_cast<GL_Viewport*>(vp); }

// Records the window position as the world's cursor and answers it in the
// viewport's coordinates.
ksg::ViewportPoint TrackCursor(GL_World& world, const GL_Viewport& viewport, int x, int y) {
  // The world keeps the untranslated window position; just the returned point is relative to the
  // viewport.
  world.cursorX = x;
  world.cursorY = y;
  return ksg::WindowToViewport(x, y, world.viewportHeight, viewport.GetX(), viewport.GetY());
}

}  // namespace

// Passes the click to the ruler in viewport coordinates. The answer is false in every case,
// whatever the ruler does with the click.
HRESULT Renderer::OnClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) {
  if (pVal) *pVal = VARIANT_FALSE;
  GL_Viewport* viewport = OverlayViewport(vp);
  if (!viewport || !ReadyWorld()) return S_OK;
  const ksg::ViewportPoint at = TrackCursor(*world, *viewport, x, y);
  viewport->GetRuler().OnClick(at.x, at.y);
  return S_OK;
}

// Records the cursor position and nothing more; the answer stays false.
HRESULT Renderer::OnRightClickViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) {
  if (pVal) *pVal = VARIANT_FALSE;
  GL_Viewport* viewport = OverlayViewport(vp);
  if (viewport && ReadyWorld()) TrackCursor(*world, *viewport, x, y);
  return S_OK;
}

HRESULT Renderer::OnMouseMoveViewport(LONG* vp, int x, int y, VARIANT_BOOL* pVal) {
  if (pVal) *pVal = VARIANT_FALSE;
  GL_Viewport* viewport = OverlayViewport(vp);
  if (!viewport || !ReadyWorld()) return S_OK;
  const ksg::ViewportPoint at = TrackCursor(*world, *viewport, x, y);
  // The cursor has already been recorded by now, so it stays up to date while the ruler is hidden.
  if (!viewport->IsRulerShown()) return S_OK;
  const bool tracking = viewport->GetRuler().OnMouseMove(at.x, at.y);
  // The one mouse handler here that can answer true: it hands back the ruler's own tracking
  // result.
  if (pVal) *pVal = ToVariantBool(tracking);
  return S_OK;
}

// Stores the three switches in the current world, so another world keeps its own. The fourth
// argument is ignored.
HRESULT Renderer::SetRulerAndGridProperties(VARIANT_BOOL ruler, VARIANT_BOOL grid, VARIANT_BOOL tracking,
                                            VARIANT_BOOL) {
  if (!ReadyWorld()) return S_OK;
  world->rulerEnabled = IsTrue(ruler);
  world->gridEnabled = IsTrue(grid);
  world->trackingEnabled = IsTrue(tracking);
  return S_OK;
}

HRESULT Renderer::SetReferenceFrameFromExisting(LONG* rf) {
  // A null frame leaves the world's present frames in place.
  if (rf && ReadyWorld()) world->SetReferenceFrames(*reinterpret_cast<const GL_ReferenceFrame*>(rf));
  return S_OK;
}

HRESULT Renderer::GetReferenceFrame(short* id) {
  // Answers 0 when no world is ready, which a caller cannot tell from a stored code of 0.
  if (id) *id = ReadyWorld() ? world->frameDisplayCode : 0;
  return S_OK;
}

HRESULT Renderer::ResetReferenceFrame() {
  if (ReadyWorld()) world->ResetReferenceFrames();
  return S_OK;
}

// Stores the code as given, without a range check; GetReferenceFrame reads the same field back.
HRESULT Renderer::SetReferenceFrame(short id) {
  if (ReadyWorld()) world->frameDisplayCode = id;
  return S_OK;
}



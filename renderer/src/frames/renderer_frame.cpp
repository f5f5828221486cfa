// The frame sequence: BeginScene, SetupWorld per viewport, CloseWorld per
// viewport, EndScene; and the small members that feed it.

#include <algorithm>
#include <cmath>

#include "renderer/src/decorations/grid_lines.h"
#include "renderer/src/frames/background.h"
#include "renderer/src/frames/camera_view.h"
#include "renderer/src/frames/clip_range.h"
#include "renderer/src/frames/gl_band.h"
#include "renderer/src/renderer.h"
#include "viewer3d/gl/gl_relative_camera.h"
#include "viewer3d/gl/gl_viewport.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Viewports cross the interface as LONG pointers and the cast checks nothing, so the caller must
// pass a real GL_Viewport. Null stays null and is tested by SetupWorld and CloseWorld.
GL_Viewport* AsViewport(LONG* vp) { return reinterpret_cast<GL_Viewport*>(vp); }

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// The view-code ranges SetupWorld tests. A standard view shows the plan
// overlays (grid and ruler); a plan view gets the solid background and a
// view volume for the overlays.
struct ViewCodes {
  int code;      // 16-bit unsigned view code
  int previous;  // 16-bit signed previous view code
  // Code 8 with previous code 0 is Plan but not Standard. Code 0 with previous code 23 is both,
  // yet not PlanCodeOnly, which leaves out 21 to 26.
  bool Standard() const { return InRange(code, 1, 6) || InRange(previous, 1, 6) || InRange(previous, 21, 26); }
  bool Plan() const { return InRange(code, 1, 10) || InRange(previous, 1, 10) || InRange(previous, 21, 26); }
  bool PlanCodeOnly() const { return InRange(code, 1, 10) || InRange(previous, 1, 10); }
};

ViewCodes CodesOf(const GL_Camera& camera) {
  // The cast makes a view type of -1 read as 65535, outside the ranges above.
  return {static_cast<uint16_t>(camera.GetViewType()), camera.GetPreviousViewType()};
}

// The colour of the aiming cross: the background brightened or darkened.
GL_Color CrossColour(const GL_Color& background) {
  const float brightness = 0.4f * background.Red() + 0.4f * background.Green() + 0.2f * background.Blue();
  // A grey of 0.2 weighs 0.2 and gets the factor 1.4; white weighs 1 and gets 0.5, so the cross
  // stands out on either.
  return background.Scale(brightness < 0.5f ? 1.4f : 0.5f);
}

}  // namespace

HRESULT Renderer::GetViewportWidth(LONG* width) {
  // Without a ready world the getters report 0 and still return S_OK, so a caller cannot tell the
  // two cases apart by the result code.
  if (width) *width = ReadyWorld() ? static_cast<LONG>(world->viewportWidth) : 0;
  return S_OK;
}

HRESULT Renderer::GetViewportHeight(LONG* height) {
  if (height) *height = ReadyWorld() ? static_cast<LONG>(world->viewportHeight) : 0;
  return S_OK;
}

HRESULT Renderer::SetViewportSize(LONG width, LONG height) {
  if (!ReadyWorld()) return S_OK;
  // Only stored here; the OpenGL viewport follows at the next BeginFrame or EnterScreenSpace.
  world->viewportWidth = static_cast<float>(width);
  world->viewportHeight = static_cast<float>(height);
  return S_OK;
}

HRESULT Renderer::GetNearClip(float* nearClip) {
  if (nearClip) *nearClip = ReadyWorld() ? static_cast<float>(world->nearClip) : 0.0f;
  return S_OK;
}

HRESULT Renderer::GetFarClip(float* farClip) {
  if (farClip) *farClip = ReadyWorld() ? static_cast<float>(world->farClip) : 0.0f;
  return S_OK;
}

HRESULT Renderer::SetSceneExtents(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) {
  if (!ReadyWorld()) return S_OK;
  world->SetSceneExtents(GP_Point<double>(minX, minY, minZ), GP_Point<double>(maxX, maxY, maxZ));
  return S_OK;
}

HRESULT Renderer::SetBackgroundProperties(float R, float G, float B, float topR, float topG, float topB,
                                          float bottomR, float bottomG, float bottomB, VARIANT_BOOL oneColor_,
                                          VARIANT_BOOL autoSmooth_) {
  // Kept in the renderer and not in the world, so the colours can be set before a world is ready.
  backgroundColor.Set(R, G, B);
  topColor.Set(topR, topG, topB);
  bottomColor.Set(bottomR, bottomG, bottomB);
  oneColor = IsTrue(oneColor_);
  autoSmooth = IsTrue(autoSmooth_);
  return S_OK;
}

HRESULT Renderer::SetBackgroundImage(BYTE* byteData, LONG width, LONG height) {
  // The renderer owns the array (new[]) from here on. A null array or an
  // empty size would make an image that reads nothing; the world keeps the
  // first picture it gets, and an array it does not keep is freed.
  const bool kept = ReadyWorld() && byteData && width > 0 && height > 0 &&
                    world->SetBackgroundImage(byteData, width, height);
  if (!kept) delete[] byteData;
  return S_OK;
}

HRESULT Renderer::GetCursorPosition(int* x, int* y) {
  if (x) *x = ReadyWorld() ? world->cursorX : 0;
  if (y) *y = ReadyWorld() ? world->cursorY : 0;
  return S_OK;
}

HRESULT Renderer::GetBorderWidth(LONG* width) {
  if (width) *width = ReadyWorld() ? world->borderWidth : 0;
  return S_OK;
}

HRESULT Renderer::SetBorderWidth(LONG width) {
  if (!ReadyWorld()) return S_OK;
  // The field has 16 bits, so widths up to 32767 fit. CloseWorld draws a border only for values
  // above 0.
  world->borderWidth = static_cast<int16_t>(width);
  return S_OK;
}

HRESULT Renderer::SetLogoPosition(float x, float y) {
  if (!ReadyWorld()) return S_OK;
  world->logoX = x;
  world->logoY = y;
  return S_OK;
}

HRESULT Renderer::EnableScreenSpace(VARIANT_BOOL enableZ) {
  const GL_MatrixChange change(matrices);
  // Pushes matrices and attributes, so a DisableScreenSpace has to follow before the frame goes
  // on.
  if (ReadyWorld()) world->EnterScreenSpace(IsTrue(enableZ));
  return S_OK;
}

HRESULT Renderer::DisableScreenSpace() {
  const GL_MatrixChange change(matrices);
  if (ReadyWorld()) world->LeaveScreenSpace();
  return S_OK;
}

HRESULT Renderer::GetHDC(HDC* hDC) {
  // Tests for a world and not for a ready one, so a world whose set-up failed is asked too; its
  // device context is null if the pixel format was refused.
  if (hDC) *hDC = world ? world->context.getDeviceContext() : nullptr;
  return S_OK;
}

HRESULT Renderer::GetHWND(HWND* hWnd) {
  if (hWnd) *hWnd = world ? world->window : nullptr;
  return S_OK;
}

HRESULT Renderer::SetCamera(LONG* pCam) {
  // Copied into the world's camera, so later changes to the caller's camera have no effect until
  // it is set again.
  if (pCam && ReadyWorld()) world->camera.CopyFrom(*reinterpret_cast<GL_Camera*>(pCam));
  return S_OK;
}

HRESULT Renderer::GetCamera(LONG** ppCam) {
  // Points at the world's own camera: writes through it change the world, and it must not be used
  // after the world is gone.
  if (ppCam) *ppCam = ReadyWorld() ? reinterpret_cast<LONG*>(&world->camera) : nullptr;
  return S_OK;
}

HRESULT Renderer::BeginScene(VARIANT_BOOL backMode, VARIANT_BOOL* pVal) {
  const GL_MatrixChange change(matrices);
  const bool begun = ReadyWorld() && world->BeginFrame(IsTrue(backMode) ? GL_BACK : GL_FRONT);
  // The outcome is reported here alone, as the method returns S_OK even when no frame was begun.
  if (pVal) *pVal = ToVariantBool(begun);
  return S_OK;
}

void Renderer::DrawBackground(bool planBackground) {
  if (world->backgroundImage.get()) {
    const GL_Image& image = *world->backgroundImage;
    // The image need not cover the viewport, so the plain colour goes underneath it.
    ksg::DrawSolidBackground(backgroundColor);
    world->EnterScreenSpace(false);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The logo position is a share of the free space: an image 200 wide in a target 1000 wide with
    // logoX 0.5 starts at x = 400.
    DrawScreenImage(image, (world->viewportWidth - image.GetWidth()) * world->logoX,
                    (world->viewportHeight - image.GetHeight()) * world->logoY);
    world->LeaveScreenSpace();
  } else if (planBackground) {
    ksg::DrawSolidBackground(backgroundColor);
  } else {
    ksg::DrawShadedBackground(ksg::ShadedCorners(backgroundColor, topColor, bottomColor, autoSmooth, oneColor));
  }
}

void Renderer::SetupProjection(GL_Viewport& viewport) {
  GL_Camera& camera = *viewport.GetCamera();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const float nearZ = static_cast<float>(world->nearClip), farZ = static_cast<float>(world->farClip);
  if (world->projectionMode == 0) {
    gluPerspective(camera.GetFieldOfView(), world->aspectRatio, nearZ, farZ);
    const double zoom = camera.GetZoom();
    // Scales the picture across the view, so a larger zoom value shows more: zoom 2 draws things
    // at half size.
    glScaled(1 / zoom, 1 / zoom, 1);
  } else if (world->projectionMode == 1) {
    double w = 0, h = 0;
    camera.GetViewExtent(w, h);
    // An extent of 10 by 6 gives a volume from -5 to 5 and from -3 to 3. For a projection mode
    // other than 0 and 1 the identity matrix stays.
    glOrtho(-w / 2, w / 2, -h / 2, h / 2, nearZ, farZ);
  }
  glGetDoublev(GL_PROJECTION_MATRIX, viewport.GetProjectionMatrix());
}

void Renderer::SetupLighting() {
  if (world->lighting) {
    glEnable(GL_LIGHTING);
    // The position is transformed by the model-view matrix in force. SetupWorld loads the identity
    // first, so the lights stay fixed to the eye and do not turn with the scene.
    DrawLight(reinterpret_cast<LONG*>(&world->keyLight));
    DrawLight(reinterpret_cast<LONG*>(&world->fillLight));
  } else {
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
  }
}

HRESULT Renderer::SetupWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL* pVal) {
  const GL_MatrixChange change(matrices);
  // Stays false on the early returns; true is written at the very end, when the viewport is ready
  // to draw into.
  if (pVal) *pVal = VARIANT_FALSE;
  if (!ReadyWorld()) return S_OK;
  world->grid3DDrawn = false;
  GL_Viewport* viewport = AsViewport(vp);
  // Sizes below 1 are refused, which also keeps the aspect ratio below from dividing by zero.
  if (!viewport || !viewport->GetCamera() || viewport->GetWidth() < 1 || viewport->GetHeight() < 1) return S_OK;
  const bool onlyFrame = IsTrue(redrawOnlyFrame);

  GL_Camera& camera = *viewport->GetCamera();
  // A relative camera needs the active frame before its eye and target are read for the clip
  // range.
  if (camera.IsRelative()) static_cast<GL_RelativeCamera&>(camera).SetFrame(world->activeFrame.GetFrame());
  camera.SetViewType(camera.GetViewType());

  world->projectionMode = static_cast<int16_t>(camera.GetProjection());
  const ViewCodes codes = CodesOf(camera);

  const auto& eye = camera.GetEye();
  const auto& target = camera.GetTarget();
  const ksg::ClipRange clip = ksg::ComputeClipRange(
      {{world->sceneMin.x, world->sceneMin.y, world->sceneMin.z},
       {world->sceneMax.x, world->sceneMax.y, world->sceneMax.z},
       world->sceneDiagonal,
       {eye.x, eye.y, eye.z},
       {target.x, target.y, target.z},
       world->context.getDepthBits()});
  // Stored in the world because the projection, the depth variant of EnterScreenSpace and the clip
  // getters read them from there.
  world->nearClip = clip.nearClip;
  world->farClip = clip.farClip;

  world->aspectRatio = static_cast<double>(viewport->GetWidth()) / viewport->GetHeight();
  camera.SetAspect(world->aspectRatio);

  // Grid and ruler need a standard view in parallel projection. The other branch switches them off
  // explicitly, so a viewport does not keep them from an earlier frame.
  if (codes.Standard() && world->projectionMode == 1 && !world->offscreenNoOverlays) {
    world->planView = true;
    viewport->SetGridVisible(world->gridEnabled);
    viewport->SetRulerVisible(world->rulerEnabled);
    viewport->GetRuler().SetTracking(world->trackingEnabled);
  } else {
    world->planView = false;
    viewport->SetGridVisible(false);
    viewport->SetRulerVisible(false);
  }

  ksg::BandViewport(viewport->GetClientX(), viewport->GetClientY(), viewport->GetClientWidth(),
             viewport->GetClientHeight());
  ksg::BandScissor(viewport->GetClientX(), viewport->GetClientY(), viewport->GetClientWidth(),
            viewport->GetClientHeight());
  // glClear ignores the viewport but obeys the scissor, so clears stay inside this viewport and
  // spare its neighbours.
  glEnable(GL_SCISSOR_TEST);

  // When only the frame is redrawn, the picture already there must survive, so no background is
  // painted. Codes 7 to 10 get the solid one although planView is false for them unless the
  // previous code makes the view standard.
  if (!onlyFrame) DrawBackground(world->planView || codes.PlanCodeOnly());

  SetupProjection(*viewport);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (world->cullFace)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  SetupLighting();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  viewport->SetDepthRange(world->nearClip, world->farClip);

  // Wider than the test for planView: codes 7 to 10 also get a world window and updated ruler and
  // grid. This runs before the camera view is applied, so grid lines are drawn under the identity
  // matrix, in the plane of the view.
  if (codes.Plan() && world->projectionMode == 1) {
    double w = 0, h = 0;
    camera.GetViewExtent(w, h);
    viewport->SetWorldWindow(-w / 2, w / 2, -h / 2, h / 2, world->nearClip, world->farClip);
    viewport->UpdateRuler();
    viewport->UpdateGrid(backgroundColor);
    // Code 9 shows the aiming cross from CloseWorld instead of grid lines. The 3D mark is set only
    // after lines were really drawn.
    if (!onlyFrame && world->gridEnabled && codes.code != 9 && ksg::DrawGridLines(*viewport))
      world->grid3DDrawn = world->grid3D;
  }

  ksg::ApplyCameraView(camera);
  // Read back after the camera view is applied; DrawCornerTriad takes its rotation from this copy.
  glGetDoublev(GL_MODELVIEW_MATRIX, viewport->GetModelViewMatrix());
  glLineWidth(1);
  if (pVal) *pVal = VARIANT_TRUE;
  return S_OK;
}

void Renderer::DrawScreenImage(const GL_Image& image, float x, float y) {
  // Takes pixels from the bottom left only between EnterScreenSpace and LeaveScreenSpace, so
  // callers open that bracket first.
  glRasterPos2f(x, y);
  DrawImage(reinterpret_cast<LONG*>(const_cast<GL_Image*>(&image)), 1.0f);
}

void Renderer::DrawWatermark() {
  const Watermark& image = watermark;
  const float sx = world->viewportWidth / image.width;
  const float sy = world->viewportHeight / image.height;
  // Takes the smaller scale so the whole image fits, then leaves a margin. A 200 by 200 image in a
  // 1000 by 500 target has sx = 5 and sy = 2.5; 200 * 5 exceeds 500, so s is 2.5, then 2.25, and
  // the image is drawn 450 by 450.
  float s = image.height * sx > world->viewportHeight ? sy : sx;
  s *= 0.9f;
  world->EnterScreenSpace(false);
  // Starts at the top edge because the negative vertical zoom below draws the rows downwards. In
  // the example above this is the point (275, 475).
  glRasterPos2f((world->viewportWidth - image.width * s) / 2, (world->viewportHeight + image.height * s) / 2);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPixelZoom(s, -s);
  // Multiplies the image's own alpha, so a fully opaque pixel covers a quarter of what lies
  // beneath.
  glPixelTransferf(GL_ALPHA_SCALE, 0.25f);
  glDrawPixels(image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.get());
  glPixelZoom(1, 1);
  glPixelTransferf(GL_ALPHA_SCALE, 1);
  glDisable(GL_BLEND);
  world->LeaveScreenSpace();
}

void Renderer::DrawAimingCross(const GL_Viewport& viewport) {
  const GL_Color colour = CrossColour(backgroundColor);
  const int x = viewport.GetX(), y = viewport.GetY();
  const int w = viewport.GetClientWidth(), h = viewport.GetClientHeight();
  world->EnterScreenSpace(false);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glColor4f(colour.Red(), colour.Green(), colour.Blue(), 1.0f);
  glBegin(GL_LINES);
  glVertex2i(x + w / 2, y);
  glVertex2i(x + w / 2, y + h);
  glVertex2i(x, y + h / 2);
  glVertex2i(x + w, y + h / 2);
  glEnd();
  world->LeaveScreenSpace();
  // Parts drawn later at an opacity below 1 would blend otherwise.
  glDisable(GL_BLEND);
}

// The image is shared by the process but the switch belongs to the world, so both are needed. A
// shown button logo also takes the place of the corner triad.
bool Renderer::ButtonLogoShown() const { return world->showButtonLogo && GL_World::buttonLogoImage.get(); }

void Renderer::DrawCornerTriad(GL_Viewport& viewport) {
  const int code = world->frameDisplayCode;
  const int viewCode = static_cast<uint16_t>(viewport.GetCamera()->GetViewType());
  const int n = viewport.GetCornerIndicatorSize();
  // The last digit of the display code picks the corner and 0 means no triad; CloseWorld reads
  // values from 10 up as a request for the active frame. Code 13 gives both, code 20 only the
  // active frame.
  if (ButtonLogoShown() || n < 35 || viewCode == 10 || code <= 0 || code % 10 == 0) return;
  const int cx = viewport.GetClientX(), cy = viewport.GetClientY();
  const int cw = viewport.GetClientWidth(), ch = viewport.GetClientHeight();
  int x = cx, y = cy;
  // The y axis points up: 2 is top left, 3 top right, 4 bottom right and the rest bottom left.
  // With a client area of 800 by 600 at the origin and n = 100, digit 3 gives (700, 500).
  switch (code % 10) {
    case 2: y = cy + ch - n; break;
    case 3: x = cx + cw - n; y = cy + ch - n; break;
    case 4: x = cx + cw - n; break;
    default: break;
  }
  ksg::BandViewport(x, y, n, n);
  glLineWidth(1);
  // glClear leaves the depth buffer alone while depth writes are off. The clear keeps scene parts
  // from hiding the triad.
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double extent = static_cast<double>(1.7f);
  glOrtho(-extent, extent, -extent, extent, 0, 50);
  glMatrixMode(GL_MODELVIEW);
  double rotation[16];
  std::copy_n(viewport.GetModelViewMatrix(), 16, rotation);
  // Elements 12 to 14 are the translation of a column-major matrix. Replacing them keeps the
  // camera's rotation but holds the triad 4 units in front of the eye, within the 0 to 50 depth
  // range, wherever the camera stands.
  rotation[12] = 0;
  rotation[13] = 0;
  rotation[14] = -4;
  glLoadMatrixd(rotation);
  switch (viewCode) {
    case 1: case 2: world->worldFrame.SetState(0x11D); break;
    case 3: case 4: world->worldFrame.SetState(0x12D); break;
    case 5: case 6: world->worldFrame.SetState(0x135); break;
    default: world->worldFrame.SetState(0xFFF); break;
  }
  DrawReferenceFrame(reinterpret_cast<LONG*>(&world->worldFrame), 1.0f);
  glEnable(GL_DEPTH_TEST);
}

HRESULT Renderer::CloseWorld(LONG* vp, VARIANT_BOOL redrawOnlyFrame, VARIANT_BOOL redrawRuler) {
  const GL_MatrixChange change(matrices);
  GL_Viewport* viewport = AsViewport(vp);
  // The steps below rely on the state and model-view matrix that SetupWorld left for the same
  // viewport.
  if (!ReadyWorld() || !viewport || !viewport->GetCamera()) return S_OK;
  const bool onlyFrame = IsTrue(redrawOnlyFrame);
  const GL_Camera& camera = *viewport->GetCamera();
  const int viewCode = static_cast<uint16_t>(camera.GetViewType());

  if (watermark.Present() && !onlyFrame && !xorDrawing) DrawWatermark();
  // Cleared whether or not a watermark was due, so one DoingXORDrawing call holds back the
  // watermark for a single CloseWorld.
  xorDrawing = false;

  if (world->frameDisplayCode >= 10) {
    const double d = (camera.GetEye() - world->activeFrame.GetFrame().origin).Length();
    // Grows with the eye's distance and the zoom, which cancels the shrinking in perspective and
    // keeps the frame about the same size on screen. A distance of 100 gives 6 at zoom 1 and 12 at
    // zoom 2, where SetupProjection halves the picture.
    world->activeFrameSize = 0.06 * d * camera.GetZoom();
    world->activeFrame.SetSize(static_cast<float>(world->activeFrameSize));
    // Without the depth test the active frame shows through the parts in front of it.
    glDisable(GL_DEPTH_TEST);
    if (!world->offscreenNoOverlays) DrawReferenceFrame(reinterpret_cast<LONG*>(&world->activeFrame), 1.0f);
    glEnable(GL_DEPTH_TEST);
  }
  if (viewCode == 9 && !onlyFrame) DrawAimingCross(*viewport);
  if (world->borderWidth > 0 && !onlyFrame) DrawViewportBorder(vp, world->borderWidth);
  // Not tied to onlyFrame: a redraw of the frame alone can still ask for the ruler.
  if (IsTrue(redrawRuler) && viewCode != 9 && viewport->IsRulerShown())
    DrawRuler(reinterpret_cast<LONG*>(&viewport->GetRuler()), 1.0f);
  if (onlyFrame) return S_OK;
  // Comes last because it moves the viewport to the corner, replaces both matrices and clears
  // depth; a later drawing step here would land in the corner.
  DrawCornerTriad(*viewport);
  return S_OK;
}

void Renderer::DrawProgressBar() {
  int& p = world->progressPhase;
  // Moves 3 steps per frame and wraps at 40: 36 goes to 39, then to 2. The four segments fade in
  // from left to right; at phase 24 red and green are full, yellow is at 0.4 and blue is still
  // off.
  p = (p + 3) % 40;
  float red = 0, green = 0, yellow = 0, blue = 0;
  if (p < 10) {
    red = p / 10.0f;
  } else if (p < 20) {
    red = 1;
    green = (p - 10) / 10.0f;
  } else if (p < 30) {
    red = green = 1;
    yellow = (p - 20) / 10.0f;
  } else {
    red = green = yellow = 1;
    blue = (p - 30) / 10.0f;
  }
  glLineWidth(7);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  world->EnterScreenSpace(false);
  // One quarter of the width per segment, with small gaps. A width of 400 gives q = 100 and
  // segments from 3 to 98, 103 to 197, 203 to 297 and 303 to 397.
  const int q = static_cast<int>(world->viewportWidth / 4);
  const int y = 4;
  glBegin(GL_LINES);
  // The intensity serves as alpha too, so a segment not yet reached is fully transparent.
  glColor4f(red, 0, 0, red);
  glVertex2i(3, y);
  glVertex2i(q - 2, y);
  glColor4f(0, green, 0, green);
  glVertex2i(q + 3, y);
  glVertex2i(2 * q - 3, y);
  glColor4f(yellow, yellow, 0, yellow);
  glVertex2i(2 * q + 3, y);
  glVertex2i(3 * q - 3, y);
  glColor4f(0, blue / 2, blue, blue);
  glVertex2i(3 * q + 3, y);
  glVertex2i(4 * q - 3, y);
  glEnd();
  glLineWidth(1);
  world->LeaveScreenSpace();
  // Blending was switched on outside the screen-space bracket: the next
  // frame's parts at an opacity below 1 would blend otherwise.
  glDisable(GL_BLEND);
}

HRESULT Renderer::EndScene(VARIANT_BOOL swapBuffer) {
  const GL_MatrixChange change(matrices);
  if (!ReadyWorld()) return S_OK;
  GL_Context& context = world->context;
  // Overlays need a current context. They are drawn once per scene, after the viewports have been
  // closed, so they lie on top.
  if (!context.isReleased()) {
    auto overlay = [&](const GL_Image& image, float x, float y) {
      world->EnterScreenSpace(false);
      glDisable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      DrawScreenImage(image, x, y);
      glDisable(GL_BLEND);
      world->LeaveScreenSpace();
    };
    if (ButtonLogoShown()) {
      const GL_Image& image = *GL_World::buttonLogoImage;
      // Two pixels from the right edge and ten from the bottom: an image 100 wide in a target 800
      // wide starts at x = 698.
      overlay(image, world->viewportWidth - image.GetWidth() - 2, 10);
    }
    if (world->showLogo && GL_World::logoImage.get()) {
      const GL_Image& image = *GL_World::logoImage;
      overlay(image, (world->viewportWidth - image.GetWidth()) * world->logoX,
              (world->viewportHeight - image.GetHeight()) * world->logoY);
    }
    if (progressBar) DrawProgressBar();
  }
  if (IsTrue(swapBuffer) && !context.isReleased()) {
    // Waits until the drawing has been carried out before the buffers are exchanged.
    glFinish();
    SwapBuffers(context.getDeviceContext());
  }
  // Does the work of release. With the flag set, a second EndScene without a new BeginScene
  // neither draws nor swaps.
  if (!context.isReleased()) {
    wglMakeCurrent(nullptr, nullptr);
    context.setReleased(true);
  }
  return S_OK;
}

HRESULT Renderer::SetWatermark(int width, int height, BYTE* pRGBAData) {
  // The array becomes the renderer's (it was allocated with new[]); handed
  // the array it already holds, the renderer keeps it.
  if (pRGBAData != watermark.pixels.get()) watermark.pixels.reset(pRGBAData);
  // DrawWatermark reads four bytes per pixel, so the array must hold width * height * 4 bytes.
  watermark.width = width;
  watermark.height = height;
  return S_OK;
}

HRESULT Renderer::DoingXORDrawing() {
  xorDrawing = true;
  return S_OK;
}

HRESULT Renderer::ResetProgressBar() {
  // The bar advances before it draws, so the next one shown is at phase 3.
  if (ReadyWorld()) world->progressPhase = 0;
  return S_OK;
}

// The control's drawing of one viewport: its world (background, set-up,
// close and the view-name label), the scene pass, the overlay pass, the
// PMI pass and the saved picture they can put back.
#include "import/sdk3d/sdk3d_interfaces.h"
#include "platform/com/bstr.h"
#include "utility/vel_error.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/viewing/orbis_view_label.h"

namespace {

// VARIANT_TRUE is -1, so a plain bool converted to 1 would fail a comparison with it.
VARIANT_BOOL OrbisDrawBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// The mean of each channel by itself: reds of 1.0 and 0.0 give 0.5. The count must be above zero
// because it is the divisor.
GL_Color OrbisAverage(const GL_Color* colours, int count) {
  float r = 0, g = 0, b = 0;
  for (int i = 0; i < count; ++i) {
    r += colours[i].Red();
    g += colours[i].Green();
    b += colours[i].Blue();
  }
  return GL_Color(r / count, g / count, b / count);
}

// x, y and z of the point a view query of the control answers for view 0;
// false when it answers none.
bool OrbisViewPoint(Orbis& control, HRESULT (Orbis::*query)(LONG, IKS_Point**), _KS_PointStruct& out) {
  ks::ComPtr<IKS_Point> point;
  // A call that succeeds but hands back no point counts as no answer too; out is then left as it
  // was.
  if (FAILED((control.*query)(0, point.Put())) || !point) return false;
  point->get_x(&out.x);
  point->get_y(&out.y);
  point->get_z(&out.z);
  return true;
}

// The camera's view type as the passes test it (9: the cross-section view).
int OrbisViewKind(const OX_Viewport& viewport) {
  const GL_Camera* camera = viewport.GetCamera();
  // A viewport without a camera gives 0, so the callers need no null test of their own.
  return camera ? camera->GetViewType() : 0;
}

}  // namespace

// --- background, world and label ---------------------------------------------------

void Orbis::SetBackgroundColor(const GL_Color& colour) {
  // The one setter that turns the one-colour flag on; each of the four gradient setters below
  // turns it off.
  background_ = colour;
  oneColor_ = true;
}

void Orbis::SetTopColors(const GL_Color& colour) {
  // Both top colours are overwritten, so a differing second one has to be set after this call. The
  // bottom pair works the same way.
  top_ = secondTop_ = colour;
  oneColor_ = false;
}

void Orbis::SetSecondTopColor(const GL_Color& colour) {
  secondTop_ = colour;
  oneColor_ = false;
}

void Orbis::SetBottomColors(const GL_Color& colour) {
  bottom_ = secondBottom_ = colour;
  oneColor_ = false;
}

void Orbis::SetSecondBottomColor(const GL_Color& colour) {
  secondBottom_ = colour;
  oneColor_ = false;
}

// One colour gives a plain background, two or four a gradient; with another count nothing changes.
// The order is top, bottom, second top, second bottom.
void Orbis::ApplyBackgroundStyle(const GL_Color* colours, int count) {
  if (!colours) return;
  if (count == 1) {
    SetBackgroundColor(colours[0]);
  } else if (count == 2 || count == 4) {
    SetTopColors(colours[0]);
    SetBottomColors(colours[1]);
    if (count == 4) {
      SetSecondTopColor(colours[2]);
      SetSecondBottomColor(colours[3]);
    }
    // The single colour (outputs that draw no gradient) is their average;
    // the setters above already cleared the one-colour flag.
    background_ = OrbisAverage(colours, count);
  }
}

// Hands the renderer the current colours and then sets up the viewport's world. On false the
// caller must skip both the passes and EndViewportWorld, as SaveViewportsPicture does.
bool Orbis::BeginViewportWorld(OX_Viewport& viewport, bool onlyFrame) {
  if (!renderer_) return false;
  renderer_->SetBackgroundProperties(background_.Red(), background_.Green(), background_.Blue(), top_.Red(),
                                     top_.Green(), top_.Blue(), bottom_.Red(), bottom_.Green(), bottom_.Blue(),
                                     OrbisDrawBool(oneColor_), OrbisDrawBool(gradient_));
  VARIANT_BOOL ready = VARIANT_FALSE;
  renderer_->SetupWorld(viewport.RecordHandle(), OrbisDrawBool(onlyFrame), &ready);
  return ready == VARIANT_TRUE;
}

void Orbis::EndViewportWorld(OX_Viewport& viewport, bool onlyFrame, bool redrawRuler) {
  if (!renderer_) return;
  renderer_->CloseWorld(viewport.RecordHandle(), OrbisDrawBool(onlyFrame), OrbisDrawBool(redrawRuler));
  if (onlyFrame) return;
  VARIANT_BOOL info = VARIANT_FALSE;
  // The flag starts as false, so when the renderer does not answer, no label is drawn.
  renderer_->GetRendererPreference(RendererPreferenceDisplayInfo, &info);
  if (info == VARIANT_TRUE) DrawViewLabel(viewport);
}

void Orbis::DrawViewLabel(OX_Viewport& viewport) {
  const GL_Camera* camera = viewport.GetCamera();
  if (!camera) return;
  const uint16_t projection = camera->GetProjection();
  const WCHAR* text = orbis3d::ViewLabelText(camera->GetViewType(), projection);
  if (!text) return;
  const bool parallel = projection == GL_Camera::kParallel;
  // Each projection has its own label object, which is filled anew on every call.
  GL_RasterText& label = parallel ? parallelLabel_ : perspectiveLabel_;
  label.SetColors(top_, orbis3d::ViewLabelShadow(top_));
  label.SetText(ks::Bstr(text));
  const GL_Viewport& record = viewport.Record();
  // The label sits 20 in from the left edge and 14 short of the far end of the height: with a
  // client y of 100 and a height of 600, its y is 686.
  label.SetWindowPosition(record.GetClientX() + 20, record.GetClientY() + record.GetClientHeight() - 14);
  // Only the parallel projection switches screen space, and the same test after the drawing pairs
  // the two calls.
  if (parallel) renderer_->EnableScreenSpace(VARIANT_FALSE);
  renderer_->StartMarkupTextRendering(VARIANT_FALSE);
  renderer_->DrawRasterText(reinterpret_cast<LONG*>(&label), 1.0f);
  renderer_->EndMarkupTextRendering();
  if (parallel) renderer_->DisableScreenSpace();
}

void Orbis::ApplyRulerAndGrid() {
  if (renderer_)
    renderer_->SetRulerAndGridProperties(OrbisDrawBool(ruler_), OrbisDrawBool(grid_), OrbisDrawBool(tracking_),
                                         OrbisDrawBool(rulerMenu_));
}

// --- the passes -----------------------------------------------------------------

void Orbis::ReportDrawingError(bool background, const VelError& error) {
  // When no text comes back for the error, nothing is reported.
  if (auto text = orbis3d::DrawingErrorText(*drawingErrors_, background, error))
    reporter_.ReportError(background ? orbis3d::kOrbisErrorDrawingBackground : orbis3d::kOrbisErrorDrawing,
                          text->c_str());
}

// Draws the scene of one viewport, or puts the saved picture back in its place. Drawing errors are
// reported here and do not reach the caller, so the passes after this one still run.
void Orbis::DrawViewportScene(OX_Viewport* viewport, IUnknown* engine) {
  if (!renderer_ || !scene_ || !viewport || loadFlags_.Loading()) return;
  // SaveBackground and SaveBackRegion clear the flag before they draw, so that they capture the
  // scene itself and not the older picture. If putting the picture back fails, the scene is not
  // drawn instead.
  if (useSavedPicture_ && picture_.Present()) {
    try {
      picture_.PutBack(renderer_.Get());
    } catch (const VelError& error) {
      ReportDrawingError(true, error);
    }
    return;
  }
  try {
    // The changes to line width, blending and lighting below last until the matching
    // PopAttributes.
    renderer_->PushAttributes(KSG_ALL_ATTRIBS);
    if (wireFrameAntialiasing_) {
      renderer_->SetLineWidth(1.2f);
      renderer_->EnableRenderState(KSG_BLEND);
      renderer_->SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
      renderer_->EnableRenderState(KSG_LINE_SMOOTH);
    }
    float farClip = 0, nearClip = 0;
    renderer_->GetFarClip(&farClip);
    renderer_->GetNearClip(&nearClip);
    // The clip distances come from the renderer, so they have to be read before the camera is set
    // up.
    scene_->SetupCamera(viewport->Record(), nearClip, farClip);
    scene_->measureNextDraw = true;
    if (OrbisViewKind(*viewport) == GL_Camera::kCrossSection) renderer_->DisableRenderState(KSG_LIGHTING);
    scene_->DrawScene(1.0, engine);
    DrawWidgets(*viewport);
    renderer_->SetLineWidth(1.0f);
    renderer_->PopAttributes();
  } catch (const VelError& error) {
    ReportDrawingError(false, error);
  }
}

// Draws the overlays whose bits are set in the mask. It is called once before and once after the
// scene with different bits, which decides what the scene can cover.
void Orbis::DrawViewportOverlays(OX_Viewport* viewport, int mask, IUnknown* engine) {
  if (!renderer_ || mask == 0 || !scene_ || !viewport || scene_->drawState == 1 || loadFlags_.Loading()) return;
  const LONG x = viewport->GetX(), y = viewport->GetY(), w = viewport->GetWidth(), h = viewport->GetHeight();
  if (engine) {
    // A vector engine receives the markups and the PMI only.
    ks::ComPtr<IUnknown> sink;
    // The markup graph is given the engine as a plain IUnknown; the ComPtr holds that reference
    // until the scan is done.
    engine->QueryInterface(IID_IUnknown, sink.PutVoid());
    if (markupGraph_ && (mask & kOverlayMarkupsBehind)) markupGraph_->ScanGraphicData(32, x, y, w, h, sink.Get());
    if (markupGraph_ && (mask & kOverlayMarkupsInFront)) markupGraph_->ScanGraphicData(1, x, y, w, h, sink.Get());
  } else {
    renderer_->PushAttributes(KSG_ALL_ATTRIBS);
    // Overlays are drawn in their own colours, without the scene's lights; the pop at the end of
    // this branch restores the state.
    renderer_->DisableRenderState(KSG_LIGHTING);
    renderer_->SetPointSize(4.0f);
    renderer_->SetLineWidth(1.0f);
    renderer_->EnableRenderState(KSG_BLEND);
    if (wireFrameAntialiasing_) {
      renderer_->SetLineWidth(1.2f);
      renderer_->SetBlendFunction(KSG_SRC_ALPHA, KSG_ONE_MINUS_SRC_ALPHA);
      renderer_->EnableRenderState(KSG_LINE_SMOOTH);
    }
    if (referenceFrame_ >= kFramesInSceneCode && (mask & kOverlayReferenceFrames)) DrawOtherReferenceFrames();
    if (markupGraph_) {
      // The first argument chooses the group of markups: 32 for those behind the scene, 1 for
      // those in front, the same values the engine branch uses.
      if (mask & kOverlayMarkupsBehind) markupGraph_->Draw(32, x, y, w, h);
      if (mask & kOverlayMarkupsInFront) markupGraph_->Draw(1, x, y, w, h);
      if (mask & kOverlayMarkupsEditing) markupGraph_->DrawInEditing(x, y, w, h);
    }
    // The picked geometry (bit 16) draws here once picking keeps it.
    renderer_->PopAttributes();
  }
  // Stands outside the branches because it applies with and without an engine; RenderPMI pushes
  // and pops its own attributes.
  if ((mask & kOverlayPmi) && space_) RenderPMI();
}

void Orbis::RenderPMI() {
  if (!space_ || loadFlags_.Loading() || !renderer_) return;
  renderer_->PushAttributes(KSG_ALL_ATTRIBS);
  // Without an eye point (or an up direction) the pass ends here.
  _KS_PointStruct eye{}, up{};
  // The up direction is asked for only when there is an eye point. Whichever is missing, the pop
  // at the end still runs.
  if (OrbisViewPoint(*this, &Orbis::ViewGetEyePoint, eye) && OrbisViewPoint(*this, &Orbis::ViewGetVuvDir, up)) {
    ks::ComPtr<IKS_3DSpace> space;
    ks::ComPtr<IKS_3DSpacePrivate> render;
    space_->QueryInterface(ks::IidOf<IKS_3DSpace>(), space.PutVoid());
    space_->QueryInterface(ks::IidOf<IKS_3DSpacePrivate>(), render.PutVoid());
    // The display settings must reach the space before the render call below, so that this very
    // pass uses them. Each interface is tested separately because the object may offer just one.
    if (space) {
      space->put_AnnotationPlanesStayOnTop(OrbisDrawBool(pmiDisplay_.planesStayOnTop));
      space->put_AnnotationsStayOnTop(OrbisDrawBool(pmiDisplay_.annotationsStayOnTop));
      space->put_AnnotationPlanesAngleFading(OrbisDrawBool(pmiDisplay_.planesAngleFading));
      space->put_AnnotationsAngleFading(OrbisDrawBool(pmiDisplay_.annotationsAngleFading));
      space->put_AnnotationsAutoRotate(OrbisDrawBool(pmiDisplay_.annotationsAutoRotate));
      space->put_AnnotationPlanesColor(orbis3d::PmiPlaneColour(pmiDisplay_.planeColour));
    }
    // The inner cast names the base through which IDispatch is reached.
    if (render) render->RenderPMI(eye, up, static_cast<IDispatch*>(static_cast<ks::Dual<IOrbis>*>(this)));
  }
  renderer_->PopAttributes();
}

// The order is what layers the picture: the overlays of before lie under the scene, those of after
// on top. The null engine sends everything to the renderer.
void Orbis::DrawViewportPasses(OX_Viewport& viewport, int before, int after) {
  DrawViewportOverlays(&viewport, before, nullptr);
  DrawViewportScene(&viewport, nullptr);
  DrawViewportOverlays(&viewport, after, nullptr);
}

// --- the saved picture ------------------------------------------------------------

void Orbis::CaptureFrontBuffer(int x, int y, int width, int height) {
  if (renderer_) picture_.Capture(renderer_.Get(), x, y, width, height);
}

// Captures one viewport, or with null the whole drawing area.
void Orbis::CaptureViewportFrontBuffer(const OX_Viewport* viewport) {
  if (!renderer_) return;
  if (viewport) {
    CaptureFrontBuffer(viewport->GetX(), viewport->GetY(), viewport->GetWidth(), viewport->GetHeight());
    return;
  }
  LONG width = 0, height = 0;
  renderer_->GetViewportWidth(&width);
  renderer_->GetViewportHeight(&height);
  // Leaves a margin of 2 on every side: an area of 800 by 600 is captured from (2, 2) with a size
  // of 796 by 596.
  CaptureFrontBuffer(2, 2, width - 4, height - 4);
}

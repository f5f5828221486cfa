/*
 * Draws a scene into memory and hands back the pixels with the view they were drawn with. Start
 * builds a target, a renderer, a camera fitted to the scene's box and a viewport, and attaches the
 * renderer to the scene last; Draw then runs DrawSceneFrame on those parts as often as wanted.
 * CopyRgb and RecordView read the results and need the target still in place, so they come before
 * Stop. Stop undoes Start in reverse dependency order and also serves as the clean-up of a failed
 * Start. RenderSceneImage runs the sequence once for a single image.
 */
#include "examples/qvm-render/scene_image.h"

#include <algorithm>
#include <cstdio>

#include "platform/registry/registry_root.h"
#include "platform/com/com.h"
#include "platform/gl/device_context.h"
#include "platform/gl/wgl.h"
#include "renderer/iks_graphics.h"
#include "renderer/ksgraphics_ids.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/gl/gl_viewport.h"

namespace {

std::string HresultText(const std::string& what, HRESULT hr) {
  // Ten characters and the terminator fit: 0x80004005 gives " (HRESULT 0x80004005)".
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return what + " (HRESULT " + code + ")";
}

// The scene's box; an empty scene (no box) is viewed as the unit cube.
void SceneBox(ISceneGraph3& scene, GP_Point<double>& low, GP_Point<double>& high) {
  float minimum[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
  int err = 0;
  const HRESULT hr = scene.GetBoundBox(ks::Bstr(u"0"), minimum, maximum, &err);
  // Equal bounds still count as a box, so a flat model keeps its own extent; one reversed axis is
  // enough to reject it.
  const bool box = SUCCEEDED(hr) && err == 1 && minimum[0] <= maximum[0] && minimum[1] <= maximum[1] &&
                   minimum[2] <= maximum[2];
  low = box ? GP_Point<double>(minimum[0], minimum[1], minimum[2]) : GP_Point<double>(-1, -1, -1);
  high = box ? GP_Point<double>(maximum[0], maximum[1], maximum[2]) : GP_Point<double>(1, 1, 1);
}

}  // namespace

// Element (r, c) of a column-major matrix is at 4 * c + r, and p is taken with w = 1. The division
// by clip[3] needs a point off the eye's plane.
void SceneView::Project(const double p[3], double& column, double& row) const {
  double eyeSpace[4], clip[4];
  for (int r = 0; r < 4; ++r)
    eyeSpace[r] = modelView[r] * p[0] + modelView[4 + r] * p[1] + modelView[8 + r] * p[2] + modelView[12 + r];
  for (int r = 0; r < 4; ++r)
    clip[r] = projection[r] * eyeSpace[0] + projection[4 + r] * eyeSpace[1] + projection[8 + r] * eyeSpace[2] +
              projection[12 + r] * eyeSpace[3];
  // From -1..1 to pixels: x = 0.5 in an image 200 wide gives column 150. Rows count downward, so y
  // is negated: y = 0.5 at height 150 gives row 37.5. Points outside the view give values outside
  // the image; nothing is clamped.
  column = (clip[0] / clip[3] + 1) / 2 * width;
  row = (1 - clip[1] / clip[3]) / 2 * height;
}

bool DrawSceneFrame(ISceneGraph3& scene, IKSGraphics& renderer, GL_Viewport& viewport, std::string& error) {
  LONG* vp = reinterpret_cast<LONG*>(&viewport);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // A failure here returns at once, with no world or scene to close.
  renderer.BeginScene(VARIANT_FALSE, &ok);
  if (ok != VARIANT_TRUE) {
    error = "the renderer could not make its off-screen context current: " + std::string(ks::gl::LastFailure());
    return false;
  }
  renderer.SetupWorld(vp, VARIANT_FALSE, &ok);
  const GL_Camera& camera = *viewport.GetCamera();
  float nearClip = 0, farClip = 0;
  renderer.GetNearClip(&nearClip);
  renderer.GetFarClip(&farClip);
  const GP_Point<double>& eye = camera.GetEye();
  const GP_Point<double>& target = camera.GetTarget();
  const GP_UnitVector<double>& up = camera.GetUp();
  float eyeAt[3] = {float(eye.x), float(eye.y), float(eye.z)};
  float targetAt[3] = {float(target.x), float(target.y), float(target.z)};
  float upward[3] = {float(up.x), float(up.y), float(up.z)};
  HRESULT hr = scene.SetCameraParameters(eyeAt, targetAt, upward, float(camera.GetZoom()),
                                         float(camera.GetFieldOfView()), float(camera.GetAspect()), nearClip,
                                         farClip);
  // The first failure skips the remaining kernel calls but not CloseWorld and EndScene below, so a
  // failed frame still closes what it opened.
  if (SUCCEEDED(hr)) hr = scene.UpdateAll();
  int err = 0;
  if (SUCCEEDED(hr)) hr = scene.Draw2(ks::Bstr(u"0"), &err);
  renderer.CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
  renderer.EndScene(VARIANT_FALSE);
  if (FAILED(hr)) {
    error = HresultText("the kernel could not draw the scene", hr);
    return false;
  }
  return true;
}

// What a frame needs besides the scene: the headless window the renderer
// starts on and the memory bitmap it draws into; the renderer lets go of
// both before they go.
class OffscreenSceneFrames::Target {
 public:
  Target(int width, int height)
      : bits_(static_cast<size_t>(width) * height),
        window_(ks::gl::CreateHeadlessWindow(16, 16)),
        // A negative height: rows top-down, as PNG stores them.
        memory_(ks::gl::CreateBitmapDC(bits_.data(), width, -height)) {}
  // The body runs before the members are destroyed, so the bitmap's DC goes while the pixels under
  // it still exist. Either handle is null if its creation failed.
  ~Target() {
    if (memory_) ks::gl::DeleteDC(memory_);
    if (window_) ks::gl::DestroyHeadlessWindow(window_);
  }
  // Two copies would release the same window and DC twice.
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  HWND window() const { return window_; }
  HDC memory() const { return memory_; }
  // The bitmap's B, G, R, A pixels as R, G, B.
  void CopyRgb(std::vector<uint8_t>& rgb) const {
    rgb.resize(bits_.size() * 3);
    uint8_t* out = rgb.data();
    // A pixel reads as 0xAARRGGBB: 0xFF102030 gives the bytes 10, 20, 30 (hex), and the alpha is
    // dropped.
    for (const uint32_t pixel : bits_) {
      *out++ = static_cast<uint8_t>(pixel >> 16);
      *out++ = static_cast<uint8_t>(pixel >> 8);
      *out++ = static_cast<uint8_t>(pixel);
    }
  }

 private:
  // Declared first, hence built first: the constructor passes bits_.data() to the bitmap. It is
  // never resized afterwards, as that would move the pixels the DC draws into.
  std::vector<uint32_t> bits_;
  HWND window_;
  HDC memory_;
};


OffscreenSceneFrames::OffscreenSceneFrames() = default;

OffscreenSceneFrames::~OffscreenSceneFrames() { Stop(); }

// Starting again first stops the previous run. After a failure nothing is kept, and Draw reports
// that the frames are not started.
bool OffscreenSceneFrames::Start(ISceneGraph3& scene, int width, int height, std::string& error) {
  Stop();
  target_ = std::make_unique<Target>(width, height);
  if (!target_->window() || !target_->memory()) {
    error = "no off-screen target of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    target_.reset();
    return false;
  }
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(kRendererVersionIndependentProgId, &clsid);
  if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IKSGraphics, renderer_.PutVoid());
  if (FAILED(hr)) {
    error = HresultText(ks::NotRegisteredMessage("the renderer KSGraphicsLib.Renderer"), hr);
    Stop();
    return false;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer_->Initialize(target_->window(), &ok);
  if (ok != VARIANT_TRUE) {
    error = "the renderer could not start: " + std::string(ks::gl::LastFailure());
    Stop();
    return false;
  }
  GP_Point<double> low, high;
  SceneBox(scene, low, high);
  camera_ = std::make_unique<GL_Camera>();
  camera_->SetViewType(GL_Camera::kIsometric);
  camera_->SetProjection(GL_Camera::kPerspective);
  // The fit needs the image's shape: the renderer sets the same aspect.
  camera_->SetAspect(static_cast<double>(width) / height);
  camera_->FitBox(low, high, true);
  // The viewport is given a plain pointer to the camera, so camera_ has to outlive it.
  viewport_ = std::make_unique<GL_Viewport>(0, 0, width, height, camera_.get(), 0);
  renderer_->SetViewportSize(width, height);
  renderer_->StartAlternateRenderingContext(target_->memory(), width, height, low.x, low.y, low.z, high.x, high.y,
                                            high.z, VARIANT_TRUE);
  hr = scene.SetKSGraphics(renderer_.Get());
  if (FAILED(hr)) {
    error = HresultText("the kernel refused the renderer", hr);
    Stop();
    return false;
  }
  // Set only after the scene has accepted the renderer: a non-null scene_ is what Draw and Stop
  // take as started.
  scene_ = &scene;
  return true;
}

// The camera is not fitted again, so a scene that grows after Start may leave the image.
bool OffscreenSceneFrames::Draw(std::string& error) {
  if (!scene_) {
    error = "the off-screen frames are not started";
    return false;
  }
  return DrawSceneFrame(*scene_, *renderer_, *viewport_, error);
}

void OffscreenSceneFrames::Stop() {
  // The scene is detached first, while the renderer it draws through is still alive. Each step
  // tolerates a missing part, so a second Stop or one after a partial Start does no harm.
  if (scene_) scene_->SetKSGraphics(nullptr);
  scene_ = nullptr;
  // The renderer lets go of the target before the target goes.
  if (renderer_) renderer_->StopAlternateRenderingContext();
  renderer_.Reset();
  viewport_.reset();
  camera_.reset();
  target_.reset();
}

void OffscreenSceneFrames::CopyRgb(std::vector<uint8_t>& rgb) const {
  // Without a target, rgb is left as it was.
  if (target_) target_->CopyRgb(rgb);
}

void OffscreenSceneFrames::RecordView(SceneView& view) const {
  if (!viewport_ || !target_) return;
  std::copy_n(viewport_->GetModelViewMatrix(), 16, view.modelView);
  std::copy_n(viewport_->GetProjectionMatrix(), 16, view.projection);
  const GP_Point<double>& eye = viewport_->GetCamera()->GetEye();
  view.eye[0] = eye.x;
  view.eye[1] = eye.y;
  view.eye[2] = eye.z;
  view.width = viewport_->GetClientWidth();
  view.height = viewport_->GetClientHeight();
}

bool RenderSceneImage(ISceneGraph3& scene, int width, int height, std::vector<uint8_t>& rgb, std::string& error,
                      SceneView* view) {
  // Its destructor takes the renderer off the scene on every return path, so the scene can be
  // rendered again at another size.
  OffscreenSceneFrames frames;
  if (!frames.Start(scene, width, height, error)) return false;
  const bool drawn = frames.Draw(error);
  // The view is recorded even if the draw failed; rgb is filled only by a finished frame.
  if (view) frames.RecordView(*view);
  if (drawn) frames.CopyRgb(rgb);
  return drawn;
}

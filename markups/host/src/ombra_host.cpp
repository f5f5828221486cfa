/*
 * Runs markups without a visible window: it draws into a memory bitmap, and a control object hands
 * the kernel scene and the renderer to the markup graph. Start builds all of this and must succeed
 * before frames, models or picks are asked for. BeginFrame draws the model and saves the view
 * matrices, and EndFrame copies the finished pixels. Projection, rays and picking use those saved
 * matrices, so they refuse to work until a frame has been drawn since the last FitView. Input
 * events go to whichever sink the control holds at that moment.
 */
#include "markups/host/ombra_host.h"

#include <algorithm>
#include <cmath>

#include "kernel/vantre_ids.h"
#include "markups/host/src/host_control.h"
#include "markups/host/src/host_node.h"
#include "markups/ombra_ids.h"
#include "platform/com/classfactory.h"
#include "platform/com/com.h"
#include "platform/gl/wgl.h"
#include "platform/gl/device_context.h"
#include "platform/registry/registry_root.h"
#include "renderer/ksgraphics_ids.h"

namespace ombra {
namespace {

std::string HostHresult(const std::string& what, HRESULT hr) {
  char code[16];
  // Ten characters and the terminator fit the buffer; the unsigned cast prints a failure such as
  // E_FAIL as 0x80004005.
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return what + " (HRESULT " + code + ")";
}

// Makes the class available to CoCreateInstance within this process only, with no registry entry.
// The cookie is needed to revoke it again.
template <class T>
HRESULT RegisterHostClass(REFCLSID clsid, DWORD& cookie) {
  ks::ComPtr<IUnknown> factory;
  HRESULT hr = ks::ClassFactory<T>::GetClassObject(ks::IidOf<IUnknown>(), factory.PutVoid());
  if (FAILED(hr)) return hr;
  return CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
}

}  // namespace

OmbraHost::OmbraHost() = default;

OmbraHost::~OmbraHost() {
  // The markups hold the control: the graph lets them go first.
  if (graph_) graph_->Clear();
  // Also gives up a graph that was passed to Start, which may live on if its owner still holds it.
  graph_ = nullptr;
  if (control_) {
    // Someone else may still hold a reference to the control. Emptying its fields keeps such a
    // holder from prolonging the life of the sinks, the renderer and the scene.
    control_->userSink = nullptr;
    control_->userSink2 = nullptr;
    control_->ksSink = nullptr;
    control_->renderer = nullptr;
    control_->frames = nullptr;
    control_->scene = nullptr;
  }
  control_ = nullptr;
  // Start gave the scene this renderer, so the link is undone before either is released.
  if (scene_) scene_->SetKSGraphics(nullptr);
  if (renderer_) renderer_->StopAlternateRenderingContext();
  renderer_ = nullptr;
  scene_ = nullptr;
  for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
  // The renderer was set up on this window and this memory DC, so both go last, after its release.
  if (memory_) ks::gl::DeleteDC(memory_);
  if (window_) ks::gl::DestroyHeadlessWindow(window_);
}

// When this returns false, error says why and the host is only partly built. The destructor tests
// each member, so such a host can still be destroyed. A graph passed in is used instead of
// creating the registered one.
bool OmbraHost::Start(int width, int height, std::string& error, IMarkupGraph* graph) {
  width_ = width;
  height_ = height;
  // One 32-bit value per pixel. The bitmap DC below draws straight into this storage, so the
  // vector must not be resized while memory_ exists.
  bits_.assign(static_cast<size_t>(width) * height, 0);
  window_ = ks::gl::CreateHeadlessWindow(width, height);
  // The negative height asks for the top row first, the order that PixelAt counts on.
  memory_ = ks::gl::CreateBitmapDC(bits_.data(), width, -height);
  if (!window_ || !memory_) {
    error = "no off-screen target of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return false;
  }
  // Registered before the kernel, renderer and graph are created, so that these class ids already
  // lead to the host's own objects. A failed registration isn't fatal, and only the successful
  // cookies are kept for revoking.
  DWORD cookie = 0;
  if (SUCCEEDED(RegisterHostClass<HostPoint>(CLSID_KS_Point, cookie))) cookies_.push_back(cookie);
  if (SUCCEEDED(RegisterHostClass<HostVector>(CLSID_KS_Vector, cookie))) cookies_.push_back(cookie);
  if (SUCCEEDED(RegisterHostClass<HostReferenceFrame>(CLSID_KS_ReferenceFrame, cookie))) cookies_.push_back(cookie);

  HRESULT hr = ks::CreateInstance(kSceneGraph3VersionIndependentProgId, &scene_);
  if (FAILED(hr) || !scene_) {
    error = HostHresult(ks::NotRegisteredMessage("the kernel Vantre.SceneGraph3"), hr);
    return false;
  }
  hr = ks::CreateInstance(kRendererVersionIndependentProgId, &renderer_);
  if (FAILED(hr) || !renderer_) {
    error = HostHresult(ks::NotRegisteredMessage("the renderer KSGraphicsLib.Renderer"), hr);
    return false;
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer_->Initialize(window_, &ok);
  // The renderer's answer comes through ok, not the HRESULT; it starts as VARIANT_FALSE, so a call
  // that never writes it counts as a failure.
  if (!ok) {
    error = "the renderer could not start: " + std::string(ks::gl::LastFailure());
    return false;
  }
  renderer_->SetViewportSize(width, height);
  renderer_->StartAlternateRenderingContext(memory_, width, height, -1, -1, -1, 1, 1, 1, VARIANT_TRUE);
  SetBackground(0.2f, 0.2f, 0.3f);
  scene_->SetKSGraphics(renderer_.Get());

  control_ = ks::MakeComObject<HostControl>();
  control_->renderer = renderer_;
  control_->window = window_;
  control_->scene = scene_;
  // When a graph is supplied, hr still holds the success of the renderer's creation, so the shared
  // test below passes.
  if (graph)
    graph_ = graph;
  else
    hr = ks::CreateInstance(kMarkupGraphVersionIndependentProgId, &graph_);
  if (FAILED(hr) || !graph_) {
    error = HostHresult(ks::NotRegisteredMessage("the markup graph Kestrane.MarkupGraph"), hr);
    return false;
  }
  // The control must have its renderer, window and scene by now, because the graph receives it
  // here.
  graph_->Init(Control(), nullptr, &ok);
  if (!ok) {
    error = "the markup graph refused the host's control";
    return false;
  }
  camera_.SetViewType(GL_Camera::kIsometric);
  camera_.SetProjection(GL_Camera::kParallel);
  // Also creates viewport_, which Camera and BeginFrame use without a test.
  FitView(GP_Point<double>(-1, -1, -1), GP_Point<double>(1, 1, 1), false);
  return true;
}

// A borrowed pointer: no reference is added, so the caller must not release it. Null before Start
// has made the control.
IUnknown* OmbraHost::Control() const {
  return control_ ? static_cast<IKS_OrbisPrivate*>(control_.Get()) : nullptr;
}

// After changing the camera, draw a frame before projecting or picking, since those use the
// matrices saved by the last BeginFrame.
GL_Camera& OmbraHost::Camera() { return *viewport_->GetCamera(); }

void OmbraHost::SetBackground(float r, float g, float b) {
  // The same colour goes in three times. Both targets are tested because Start calls this before
  // the control exists.
  if (renderer_) renderer_->SetBackgroundProperties(r, g, b, r, g, b, r, g, b, VARIANT_TRUE, VARIANT_FALSE);
  if (control_) control_->background = GL_Color(r, g, b);
}

void OmbraHost::SetUnitMultiplier(double um) {
  if (control_) control_->unitMultiplier = um;
}

bool OmbraHost::LoadModel(const char16_t* path, std::string& error) {
  int err = 0;
  const HRESULT hr = scene_->Load(ks::Bstr(path), &err);
  if (FAILED(hr) || err != 1) {
    // The kernel can return a success HRESULT with a bad status; E_FAIL then takes its place, so
    // the message never shows a success code as the cause.
    error = HostHresult("the kernel could not load " + ks::ToUtf8(ks::WView(path)), FAILED(hr) ? hr : E_FAIL);
    return false;
  }
  return true;
}

ks::ComPtr<IKS_Node> OmbraHost::Node(const std::u16string& guid, LONG elementId) const {
  // Returns an object for any GUID, whether or not the scene knows it.
  return HostNode::Make(scene_.Get(), guid, elementId);
}

bool OmbraHost::AddBox(const GP_Point<double>& low, const GP_Point<double>& high, std::u16string* guid) {
  return AddBoxFaces(low, high, true, guid);
}

bool OmbraHost::AddOpenBox(const GP_Point<double>& low, const GP_Point<double>& high, std::u16string* guid) {
  return AddBoxFaces(low, high, false, guid);
}

// Builds the box as a new part instance with its own mesh. low should lie below high on each axis;
// swapping the two on one axis turns the winding and normals inwards. The result can be false
// after the instance has been created, since nothing is removed on failure.
bool OmbraHost::AddBoxFaces(const GP_Point<double>& low, const GP_Point<double>& high, bool top,
                            std::u16string* guid) {
  int err = 0, part = 0, element = 0;
  ks::Bstr instance;
  // The id "0" used here is also the one that FitView measures and BeginFrame draws.
  if (FAILED(scene_->CreatePartInstance(ks::Bstr(u"0"), instance.Out(), &err)) || err != 1) return false;
  if (FAILED(scene_->CreatePart(instance, &part, &err)) || err != 1) return false;
  scene_->SetPart(instance, part, &err);
  if (FAILED(scene_->BeginTriMesh(part, &err)) || err != 1) return false;
  const double x[2] = {low.x, high.x}, y[2] = {low.y, high.y}, z[2] = {low.z, high.z};
  // Bits 0, 1 and 2 of the index choose high over low for x, y and z. Corner 6 is binary 110, so
  // it is (low.x, high.y, high.z).
  auto corner = [&](int i) { return GP_Point<double>(x[i & 1], y[(i >> 1) & 1], z[(i >> 2) & 1]); };
  // Six faces (the second is the top), two triangles each, wound outwards.
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    // The loop variable is a reference into kFaces, so comparing addresses identifies the top
    // face.
    if (!top && &f == &kFaces[1]) continue;
    const GP_Point<double> a = corner(f[0]), b = corner(f[1]), c = corner(f[2]), d = corner(f[3]);
    // For the top of a unit box this is (1, 0, 0) x (1, 1, 0) = (0, 0, 1), pointing up and out.
    GP_Vector<double> n = (b - a).Cross(c - a);
    n.Normalize();
    // Splits the face along the diagonal from a to c, keeping the winding in both halves. All six
    // vertices share the face normal, so the box edges stay sharp in shading.
    const GP_Point<double>* triangles[2][3] = {{&a, &b, &c}, {&a, &c, &d}};
    for (const auto& t : triangles) {
      float points[9], normals[9];
      for (int k = 0; k < 3; ++k) {
        points[3 * k] = float(t[k]->x), points[3 * k + 1] = float(t[k]->y), points[3 * k + 2] = float(t[k]->z);
        normals[3 * k] = float(n.x), normals[3 * k + 1] = float(n.y), normals[3 * k + 2] = float(n.z);
      }
      scene_->AddTriangle3P3N(part, points, normals, &err);
    }
  }
  scene_->EndTriMesh(part, &element, &err);
  scene_->UpdateAll();
  ++nextPart_;
  if (guid) *guid = std::u16string(ks::BstrView(instance.Get()));
  // err holds the status of EndTriMesh, the last call above to write it.
  return err == 1;
}

void OmbraHost::FitView() {
  float minimum[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
  int err = 0;
  const HRESULT hr = scene_->GetBoundBox(ks::Bstr(u"0"), minimum, maximum, &err);
  // A box whose minimum exceeds its maximum, or that contains a NaN, fails these comparisons; the
  // view then falls back to a cube from -1 to 1.
  const bool box = SUCCEEDED(hr) && err == 1 && minimum[0] <= maximum[0] && minimum[1] <= maximum[1] &&
                   minimum[2] <= maximum[2];
  if (box)
    FitView(GP_Point<double>(minimum[0], minimum[1], minimum[2]), GP_Point<double>(maximum[0], maximum[1], maximum[2]),
            false);
  else
    FitView(GP_Point<double>(-1, -1, -1), GP_Point<double>(1, 1, 1), false);
}

void OmbraHost::FitView(const GP_Point<double>& low, const GP_Point<double>& high, bool perspective) {
  camera_.SetViewType(GL_Camera::kIsometric);
  camera_.SetProjection(perspective ? GL_Camera::kPerspective : GL_Camera::kParallel);
  // The cast avoids integer division: 800 by 600 gives 1.33 rather than 1.
  camera_.SetAspect(static_cast<double>(width_) / height_);
  camera_.FitBox(low, high, true);
  // The viewport keeps the address of camera_, a member, so the host must stay in place while the
  // viewport is in use.
  viewport_ = std::make_unique<GL_Viewport>(0, 0, width_, height_, &camera_, 0);
  if (renderer_) renderer_->SetSceneExtents(low.x, low.y, low.z, high.x, high.y, high.z);
  // The saved matrices belong to the old view, so projecting and picking stay off until the next
  // BeginFrame.
  framed_ = false;
}

// Opens a frame that EndFrame must close. On false no world was set up, so EndFrame must not
// follow; Render keeps to this pairing.
bool OmbraHost::BeginFrame(bool model) {
  LONG* vp = reinterpret_cast<LONG*>(viewport_.get());
  VARIANT_BOOL ok = VARIANT_FALSE;
  renderer_->BeginScene(VARIANT_FALSE, &ok);
  if (!ok) return false;
  renderer_->SetupWorld(vp, VARIANT_FALSE, &ok);
  const GL_Camera& camera = *viewport_->GetCamera();
  float nearClip = 0, farClip = 0;
  // The clip distances are asked of the renderer after it has set up this viewport, so the kernel
  // works with the same ones.
  renderer_->GetNearClip(&nearClip);
  renderer_->GetFarClip(&farClip);
  const GP_Point<double>& eye = camera.GetEye();
  const GP_Point<double>& target = camera.GetTarget();
  const GP_UnitVector<double>& up = camera.GetUp();
  float eyeAt[3] = {float(eye.x), float(eye.y), float(eye.z)};
  float targetAt[3] = {float(target.x), float(target.y), float(target.z)};
  float upward[3] = {float(up.x), float(up.y), float(up.z)};
  scene_->SetCameraParameters(eyeAt, targetAt, upward, float(camera.GetZoom()), float(camera.GetFieldOfView()),
                              float(camera.GetAspect()), nearClip, farClip);
  int err = 0;
  if (model) scene_->Draw2(ks::Bstr(u"0"), &err);
  // Copied so that projecting and picking can go on after EndFrame, whatever the viewport does
  // later.
  std::copy_n(viewport_->GetModelViewMatrix(), 16, modelView_);
  std::copy_n(viewport_->GetProjectionMatrix(), 16, projection_);
  framed_ = true;
  return true;
}

void OmbraHost::EndFrame() {
  LONG* vp = reinterpret_cast<LONG*>(viewport_.get());
  renderer_->CloseWorld(vp, VARIANT_FALSE, VARIANT_FALSE);
  renderer_->EndScene(VARIANT_FALSE);
  // The copy lets PixelAt read a finished image while a later frame is being drawn into bits_.
  pixels_ = bits_;
}

bool OmbraHost::Render(bool markups) {
  if (!BeginFrame(true)) return false;
  if (markups && graph_) {
    // Both markup passes come after the model and before EndFrame, so they land in the same image.
    graph_->Draw(0x20, 0, 0, width_, height_);
    graph_->Draw(1, 0, 0, width_, height_);
  }
  EndFrame();
  return true;
}

void OmbraHost::SetMarkupRenderer(IKSGraphics* renderer) {
  // Null restores the host's own renderer. Only the control's renderer changes; the model is still
  // drawn with renderer_.
  if (control_) control_->renderer = renderer ? ks::ComPtr<IKSGraphics>(renderer) : renderer_;
}

// 0 is returned outside the image and before the first EndFrame, so it doesn't by itself prove
// that a pixel was drawn.
uint32_t OmbraHost::PixelAt(int x, int yFromBottom) const {
  // Rows are stored from the top: with a height of 100, y 0 from the bottom is row 99.
  const int row = height_ - 1 - yFromBottom;
  if (x < 0 || x >= width_ || row < 0 || row >= height_ || pixels_.empty()) return 0;
  return pixels_[static_cast<size_t>(row) * width_ + x];
}

// Turns a world point into window pixels, with y counted up from the bottom as in PixelAt. On
// false, x and y are left unchanged.
bool OmbraHost::Project(const GP_Point<double>& p, double& x, double& y) const {
  if (!framed_) return false;
  double eyeSpace[4], clip[4];
  // The matrices are column-major, so elements 12 to 14 hold the translation; the point's fourth
  // coordinate is taken as 1.
  for (int r = 0; r < 4; ++r)
    eyeSpace[r] = modelView_[r] * p.x + modelView_[4 + r] * p.y + modelView_[8 + r] * p.z + modelView_[12 + r];
  for (int r = 0; r < 4; ++r)
    clip[r] = projection_[r] * eyeSpace[0] + projection_[4 + r] * eyeSpace[1] + projection_[8 + r] * eyeSpace[2] +
              projection_[12 + r] * eyeSpace[3];
  if (clip[3] == 0) return false;
  // After the division the view spans -1 to 1. At 800 by 600, a value of 0.5 gives x = 1.5 / 2 *
  // 800 = 600, and 0 gives y = 300.
  x = (clip[0] / clip[3] + 1) / 2 * width_;
  y = (clip[1] / clip[3] + 1) / 2 * height_;
  return true;
}

// Gathers the view data that both kernel picks take; all outputs stay unset when it returns false.
bool OmbraHost::PickFrame(int x, int y, float eye[3], double screen[16], float& xs, float& ys, float& diagonal) const {
  if (!framed_) return false;
  const GP_Point<double>& e = viewport_->GetCamera()->GetEye();
  eye[0] = float(e.x), eye[1] = float(e.y), eye[2] = float(e.z);
  // In pixels: 800 by 600 gives 1000. The casts make the products doubles, so large sizes can't
  // overflow an int.
  diagonal = float(std::sqrt(double(width_) * width_ + double(height_) * height_));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // Read row by row, the stored matrices suit row vectors, so the model view comes first in
      // the product.
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += modelView_[r * 4 + k] * projection_[k * 4 + c];
      screen[r * 4 + c] = sum;
    }
  // Undoes the last step of Project: x 600 in a width of 800 gives (600 - 400) / 400 = 0.5.
  xs = float((x - width_ / 2.0) / (width_ / 2.0));
  ys = float((y - height_ / 2.0) / (height_ / 2.0));
  return true;
}

bool OmbraHost::Ray(int x, int y, GP_Point<double>& start, GP_UnitVector<double>& direction) const {
  if (!framed_) return false;
  // GetWorldCoordinates takes writable pointers, while the members are const in this method, hence
  // the copies.
  double mv[16], pr[16];
  std::copy_n(modelView_, 16, mv);
  std::copy_n(projection_, 16, pr);
  double wx = 0, wy = 0, wz = 0;
  renderer_->GetWorldCoordinates(x, y, 0, 0, width_, height_, mv, pr, &wx, &wy, &wz);
  const GL_PickRay ray = viewport_->GetPickRay(wx, wy, wz);
  start = ray.point;
  direction = ray.direction;
  return true;
}

// Either sink counts as capture; userSink2 isn't considered.
bool OmbraHost::HasCapture() const { return control_ && (control_->userSink || control_->ksSink); }

// Forms the whole body of each handler below, since it returns from the function, and call must
// store its answer in the res declared here. The local pointer keeps the sink alive if handling
// the event makes the control drop it.
#define OMBRA_HOST_USER_EVENT(call)                                \
  if (!control_ || !control_->userSink) return false;              \
  ks::ComPtr<IOX_UserEventSink> sink = control_->userSink;         \
  VARIANT_BOOL res = VARIANT_FALSE;                                \
  sink->call;                                                      \
  return res == VARIANT_TRUE

bool OmbraHost::LButtonDown(int x, int y) { OMBRA_HOST_USER_EVENT(OnLButtonDown(x, y, &res)); }
bool OmbraHost::LButtonUp(int x, int y) { OMBRA_HOST_USER_EVENT(OnLButtonUp(x, y, &res)); }
bool OmbraHost::RButtonDown(int x, int y) { OMBRA_HOST_USER_EVENT(OnRButtonDown(x, y, &res)); }
bool OmbraHost::RButtonUp(int x, int y) { OMBRA_HOST_USER_EVENT(OnRButtonUp(x, y, &res)); }
bool OmbraHost::MouseMove(int x, int y) { OMBRA_HOST_USER_EVENT(OnMouseMove(x, y, &res)); }
bool OmbraHost::Key(int key) { OMBRA_HOST_USER_EVENT(OnKey(key, &res)); }

#undef OMBRA_HOST_USER_EVENT

bool OmbraHost::MouseMoveRay(int x, int y) {
  if (!control_ || !control_->userSink) return false;
  GP_Point<double> start;
  GP_UnitVector<double> dir;
  // Worked out before any event is sent, so without a drawn frame the sink hears nothing at all.
  if (!Ray(x, y, start, dir)) return false;
  ks::ComPtr<IOX_UserEventSink> sink = control_->userSink;
  VARIANT_BOOL res = VARIANT_FALSE;
  sink->OnMouseMove(x, y, &res);
  // The first event may have ended the capture or installed another sink, so the pointer is tested
  // and read again. res carries over, so the second event's answer replaces the first.
  if (!control_->userSink) return res == VARIANT_TRUE;
  sink = control_->userSink;
  sink->OnMouseMoveRay(start.x, start.y, start.z, dir.x, dir.y, dir.z, &res);
  return res == VARIANT_TRUE;
}

// The graph hears hover events whether or not it captured the input.
bool OmbraHost::MouseNoMove(int x, int y) {
  ks::ComPtr<IOX_UserEventSink2> sink;
  // Asks the graph itself, not the control's userSink2, which is why no capture is needed.
  if (graph_) graph_->QueryInterface(ks::IidOf<IOX_UserEventSink2>(), sink.PutVoid());
  if (!sink) return false;
  VARIANT_BOOL res = VARIANT_FALSE;
  sink->OnMouseNoMove(x, y, &res);
  return res == VARIANT_TRUE;
}

// Picks the part under a pixel along the view ray. Any hit count except 0 is accepted, whereas
// PickAt insists on 1.
bool OmbraHost::PickPartAt(int x, int y) {
  float eye[3], xs = 0, ys = 0, diagonal = 0, picked[3] = {};
  double screen[16];
  GP_Point<double> start;
  GP_UnitVector<double> direction;
  if (!PickFrame(x, y, eye, screen, xs, ys, diagonal) || !Ray(x, y, start, direction)) return false;
  float toward[3] = {float(direction.x), float(direction.y), float(direction.z)};
  long hit = 0;
  ks::Bstr node;
  int entity = 0, err = 0;
  if (FAILED(scene_->PickPartInstance(eye, toward, screen, xs, ys, diagonal, &hit, picked, node.Out(), &entity,
                                      &err)) ||
      hit == 0 || !node.Get())
    return false;
  // Stored before PickPoint sends the event, so the sink can already read the node and element
  // while handling it.
  control_->pickedNode = std::u16string(ks::BstrView(node.Get()));
  control_->pickedElement = entity;
  return PickPoint(GP_Point<double>(picked[0], picked[1], picked[2]));
}

// Returns false without recording the point when no pick sink is installed; otherwise the answer
// is the sink's own.
bool OmbraHost::PickPoint(const GP_Point<double>& point) {
  if (!control_ || !control_->ksSink) return false;
  control_->hasPick = true;
  control_->lastPick = point;
  // Holds the sink for the length of the call, because handling a pick may release the capture.
  ks::ComPtr<IOX_KSEventSink> sink = control_->ksSink;
  VARIANT_BOOL res = VARIANT_FALSE;
  sink->OnPick(1, static_cast<IOrbis*>(control_.Get()), &res);
  return res == VARIANT_TRUE;
}

// Picks a point rather than a part, so only its position is passed on; the node and element found
// are not stored.
bool OmbraHost::PickAt(int x, int y) {
  float eye[3], xs = 0, ys = 0, diagonal = 0, picked[3] = {};
  double screen[16];
  if (!PickFrame(x, y, eye, screen, xs, ys, diagonal)) return false;
  long hit = 0;
  ks::Bstr node;
  int entity = 0, err = 0;
  if (FAILED(scene_->PickPoint(eye, screen, xs, ys, diagonal, &hit, picked, node.Out(), &entity, &err)) || hit != 1)
    return false;
  return PickPoint(GP_Point<double>(picked[0], picked[1], picked[2]));
}

// The axes need not be perpendicular or of unit length, but they must not be parallel, or their
// cross product has no direction.
ks::ComPtr<IKS_ReferenceFrame> OmbraHost::AddReferenceFrame(const char16_t* name, const GP_Point<double>& origin,
                                                            const GP_Vector<double>& xAxis,
                                                            const GP_Vector<double>& yAxis) {
  ks::ComPtr<HostReferenceFrame> frame = ks::MakeComObject<HostReferenceFrame>();
  frame->put_UserID(ks::Bstr(name));
  frame->origin = origin;
  frame->xAxis = GP_UnitVector<double>(xAxis);
  // x (2, 0, 0) and y (1, 1, 0) give z (0, 0, 2), normalised to (0, 0, 1), and then y (0, 1, 0).
  frame->zAxis = GP_UnitVector<double>(xAxis.Cross(yAxis));
  frame->yAxis = GP_UnitVector<double>(frame->zAxis.Cross(frame->xAxis));
  VARIANT item{};
  item.vt = VT_DISPATCH;
  // The variant only borrows the pointer, so it isn't cleared; the collection gets its own
  // reference through QueryInterface in Add.
  item.pdispVal = static_cast<IDispatch*>(static_cast<IKS_ReferenceFrame*>(frame.Get()));
  control_->frames->Add(item);
  return ks::ComPtr<IKS_ReferenceFrame>(frame.Get());
}

// Refers to the control's own list, so it is valid only while the control lives, and ClearCalls
// empties it under the caller.
const std::vector<std::string>& OmbraHost::Calls() const { return control_->calls; }
void OmbraHost::ClearCalls() { control_->calls.clear(); }
const std::vector<std::u16string>& OmbraHost::PickingTypes() const { return control_->pickingTypes; }

}  // namespace ombra

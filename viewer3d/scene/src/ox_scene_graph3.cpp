// OX_SceneGraph3: creation and release, the scene-level overrides, the
// camera hand-over and the level-of-detail draw step.
#include "viewer3d/scene/ox_scene_graph3.h"

#include <algorithm>
#include <cmath>

#include "kernel/vantre_ids.h"
#include "platform/base/clock.h"
#include "platform/base/module.h"
#include "platform/com/activation.h"
#include "viewer3d/scene/src/scene_values.h"

using orbis3d::Done;

namespace {

const WCHAR kRootNode[] = u"0";

// The multimedia timer of the draw-time measurement, on the injectable clock.
uint32_t Sg3Milliseconds() { return static_cast<uint32_t>(ks::CurrentClock().Ticks()); }

}  // namespace

// The base is built through its NoCreation constructor, so this class does its own activation. If
// that fails the object still exists with m_sg3 empty, which is why the methods test it.
OX_SceneGraph3::OX_SceneGraph3() : OX_SceneGraph2(NoCreation{}) { OX_SceneGraph3::CreateObjects(); }

OX_SceneGraph3::~OX_SceneGraph3() { OX_SceneGraph3::ReleaseObjects(); }

void OX_SceneGraph3::CreateObjects() {
  // Both the HRESULT and the pointer must be good; otherwise m_created is not set here and no
  // scene is reset.
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_ALL, IID_ISceneGraph3, m_sg3.PutVoid())) || !m_sg3)
    return;
  m_created = true;
  // ResetScene works through m_sg3, so it has to follow a successful activation.
  ResetScene();
  m_sg3->QueryInterface(IID_ISceneGraph2, m_sg2.PutVoid());
}

// The scene is reset while m_sg3 is still held, then the reference is dropped and the base
// releases its part. A graph taken over by AttachSceneGraph is reset in the same way.
void OX_SceneGraph3::ReleaseObjects() {
  importerManager = nullptr;
  drawingEnabled = false;
  if (m_sg3) {
    ResetScene();
    m_sg3.Reset();
  }
  OX_SceneGraph2::ReleaseObjects();
  appliedPropertyStates.clear();
}

// Cursors and the selection flag describe the previous graph, so they are dropped before the new
// one is queried. Null detaches: both interfaces stay empty and the renderer is handed null. The
// return value is 0 even if a query fails.
int OX_SceneGraph3::AttachSceneGraph(IUnknown* sceneGraph) {
  m_cursors.Forget();
  m_selectionCleared = false;
  m_sg3.Reset();
  m_sg2.Reset();
  if (sceneGraph) {
    sceneGraph->QueryInterface(IID_ISceneGraph3, m_sg3.PutVoid());
    sceneGraph->QueryInterface(IID_ISceneGraph2, m_sg2.PutVoid());
  }
  HandRendererTo(m_sg3.Get());
  return 0;
}

void OX_SceneGraph3::ResetScene() {
  m_cursors.Forget();
  m_selectionCleared = false;
  if (m_sg3) {
    m_sg3->ResetSceneGraph();
    int err = 1;
    m_sg3->RemoveEntityRenderMode(ks::Bstr(kRootNode), 0, 0x800, &err);
  }
  // Draw returns at once while this is false, so a reset scene stays undrawn until drawing is
  // enabled again.
  drawingEnabled = false;
}

bool OX_SceneGraph3::SaveGeometry(const WCHAR* fileName) { return OX_SceneGraph2::SaveGeometry(fileName); }

bool OX_SceneGraph3::IsEmptyScene() {
  // Starting at 1 makes a missing graph, or a call that writes nothing, count as empty.
  LONG empty = 1;
  if (m_sg3) m_sg3->IsEmpty(&empty);
  return empty != 0;
}

bool OX_SceneGraph3::IsPlanarModel() {
  // The empty test comes first because GetBoundBox answers an empty scene with a default box of -1
  // to 1.
  if (!m_sg3 || IsEmptyScene()) return false;
  GP_Point<double> low, high;
  GetBoundBox(kRootNode, low, high);
  const double sx = high.x - low.x, sy = high.y - low.y, sz = high.z - low.z;
  const double d = std::sqrt(sx * sx + sy * sy);
  // Flatness is the Z size over the XY diagonal. A 30 x 40 x 0.2 model has diagonal 50 and ratio
  // 0.004, so it is planar; with a Z size of 1 the ratio is 0.02 and it is not. A diagonal of 0.01
  // or less gives 1.0, which avoids dividing by zero and fails the test.
  const double ratio = std::fabs(d) > 0.01 ? std::fabs(sz) / d : 1.0;
  return ratio < 0.01 && (std::fabs(sx) > 0.1 || std::fabs(sy) > 0.1);
}

void OX_SceneGraph3::SetCrossSectionEnabled(bool flag) {
  crossSectionEnabled = flag;
  if (m_sg3) m_sg3->EnableSceneCrossSection(flag ? VARIANT_TRUE : VARIANT_FALSE);
}

void OX_SceneGraph3::SetCrossSectionEnabled(VARIANT_BOOL flag) {
  crossSectionEnabled = flag == VARIANT_TRUE;
  if (m_sg3) m_sg3->EnableSceneCrossSection(flag);
}

void OX_SceneGraph3::EnableCrossSectionCapping(bool flag) {
  cappingEnabled = flag;
  int err = 1;
  if (m_sg3) m_sg3->EnableCrossSectionCapping(ks::Bstr(kRootNode), flag ? 1 : 0, &err);
}

bool OX_SceneGraph3::SetThresholdAngle(double value) {
  int err = 1;
  // Success is the HRESULT alone; err is not examined. SetPointTolerance does the same.
  return m_sg3 && SUCCEEDED(m_sg3->SetThresholdAngle(ks::Bstr(kRootNode), float(value), &err));
}

bool OX_SceneGraph3::SetPointTolerance(double value) {
  int err = 1;
  return m_sg3 && SUCCEEDED(m_sg3->SetPointTolerance(ks::Bstr(kRootNode), float(value), &err));
}

void OX_SceneGraph3::GetSceneBoundBox(GP_Point<double>& minimum, GP_Point<double>& maximum) {
  if (!m_sg3) return;
  // For an empty scene the incoming box is widened, not replaced: a minimum of (5, -3, 0) becomes
  // (-1, -3, -1). Otherwise the box is overwritten.
  if (IsEmptyScene()) {
    minimum = GP_Point<double>(std::min(minimum.x, -1.0), std::min(minimum.y, -1.0), std::min(minimum.z, -1.0));
    maximum = GP_Point<double>(std::max(maximum.x, 1.0), std::max(maximum.y, 1.0), std::max(maximum.z, 1.0));
    return;
  }
  float low[3] = {}, high[3] = {};
  int err = 1;
  const HRESULT hr = m_sg3->GetBoundBox(ks::Bstr(kRootNode), low, high, &err);
  ClampedBox(hr, low, high, minimum, maximum);
}

bool OX_SceneGraph3::ScanGraphicData(IUnknown* sink, int mode) {
  if (!m_sg3) return false;
  int err = 1;
  m_sg3->ScanGraphicData(ks::Bstr(kRootNode), mode, sink, &err);
  return true;
}

void OX_SceneGraph3::SetBackgroundColor(float red, float green, float blue) {
  if (!m_sg3) return;
  // Components are capped at 1.0 from above only; negative values pass through to PackColor.
  const GL_Color colour(std::min(red, 1.0f), std::min(green, 1.0f), std::min(blue, 1.0f));
  const ks::Bstr root(kRootNode);
  int err = 1;
  m_sg3->RemoveEntityRenderMode(root, 0, 0x80, &err);
  // The colour goes in the fifth slot, background in the order ReadEntityColors uses, with mask
  // 0x10.
  m_sg3->SetEntityColors(root, 0, 0, 0, 0, 0, orbis3d::PackColor(colour), 1.0f, 0x10, &err);
}

HRESULT OX_SceneGraph3::ClearTextures() {
  if (!m_sg3) return E_FAIL;
  int err = 1;
  return m_sg3->ClearTextures(&err);
}

void OX_SceneGraph3::ForceHiddenLineDrawing(bool) {}

bool OX_SceneGraph3::ExportU3D(const WCHAR* fileName, float* views, unsigned long viewCount, bool compression) {
  // Only S_OK counts, so another success code such as S_FALSE is reported as failure.
  return m_sg3 &&
         m_sg3->ExportU3D(ks::Bstr(fileName), views, viewCount, compression ? VARIANT_TRUE : VARIANT_FALSE) == S_OK;
}

void OX_SceneGraph3::EnableEntityCrossSection(const WCHAR* node, int element, bool) {
  int err = 1;
  if (m_sg3) m_sg3->ApplyEntityRenderMode(ks::Bstr(node), element, 0x800, &err);
}

// --- camera and drawing ---------------------------------------------------------

void OX_SceneGraph3::SetCameraParameters(const GL_Viewport& viewport, float nearClip, float farClip) {
  const GL_Camera* camera = viewport.GetCamera();
  if (!camera) return;
  // Locals, not module buffers: two controls on two threads never share them.
  float eye[4], target[4], up[4];
  orbis3d::ToFloats(camera->GetEye(), eye);
  orbis3d::ToFloats(camera->GetTarget(), target);
  orbis3d::ToFloats(camera->GetUp(), up);
  if (m_sg3)
    m_sg3->SetCameraParameters(eye, target, up, float(camera->GetZoom()), float(camera->GetFieldOfView()),
                               float(camera->GetAspect()), nearClip, farClip);
  TrackCameraDistance((camera->GetTarget() - camera->GetEye()).Length());
}

HRESULT OX_SceneGraph3::UpdateAll() { return m_sg3 ? m_sg3->UpdateAll() : E_FAIL; }

void OX_SceneGraph3::UseAlternateRenderingContext(bool flag) {
  if (m_sg3) m_sg3->UsingAlternateRenderingContext(flag ? VARIANT_TRUE : VARIANT_FALSE);
}

void OX_SceneGraph3::ConfigureForHostProcess(bool) {
  WCHAR path[4096] = {};
  // A null module asks for the path of the host executable, not of this library. The zeroed buffer
  // reads as an empty path if the call fails.
  GetModuleFileNameW(nullptr, path, 4096);
  ConfigureForHost(path);
}

// Lowers ASCII letters only, then looks for the word anywhere in the path, folders included. A
// null path becomes empty and matches nothing.
void OX_SceneGraph3::ConfigureForHost(const WCHAR* hostPath) {
  ks::wstring lower = hostPath ? ks::wstring(hostPath).substr(0, 4095) : ks::wstring();
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  if (lower.find(u"transmute") != ks::wstring::npos && m_sg3) m_sg3->ChangeVBOOptimizationStatus(VARIANT_FALSE);
}

// Ring buffer: the next index wraps to 0 and overwrites the oldest sample, while the count stops
// at the ring size.
void OX_SceneGraph3::RecordFrameTime(uint32_t milliseconds) {
  m_frameTimes[m_frameTimeNext] = int32_t(milliseconds);
  m_frameTimeNext = (m_frameTimeNext + 1) % kFrameRingSize;
  if (m_frameTimeCount < kFrameRingSize) ++m_frameTimeCount;
}

double OX_SceneGraph3::GetFrameRate() const {
  // Until the ring is full there is no estimate, and 0.5 is returned.
  if (m_frameTimeCount < kFrameRingSize) return 0.5;
  double seconds = 0;
  for (const int32_t sample : m_frameTimes) seconds += sample * 0.001;
  // Draws faster than the clock's millisecond count as one millisecond
  // each, so the estimate stays finite.
  return 1.0 / std::max(0.1 * seconds, 0.001);
}

void OX_SceneGraph3::Draw(double, IUnknown* sink) {
  if (!drawingEnabled || !m_sg3) return;
  ks::Bstr root;
  m_sg3->GetIdRoot(root.Out());
  // With a sink the scene is scanned into it and nothing is drawn.
  if (sink) {
    ScanGraphicData(sink, 0);
    return;
  }
  if (lodMode && !dynamicDrawing) {
    const int level = ChooseLevel();
    const uint32_t t0 = Sg3Milliseconds();
    m_sg3->Draw2Dynamic(level);
    const uint32_t t1 = Sg3Milliseconds();
    if (measureNextDraw) {
      // The unsigned difference survives a wrap of the 32-bit clock: from 0xFFFFFFF0 to 0x10 gives
      // 32.
      orbis3d::SetLastDrawDuration(t1 - t0);
      measureNextDraw = false;
      RecordFrameTime(t1 - t0);
    }
    OX_DrawTime& slot = drawTimes[level];
    slot.count = std::min(slot.count + 1, kMaxDrawSamples);
    // Running mean per level: with mean 20, count rising to 4 and a duration of 40, it becomes 20
    // * 0.75 + 10 = 25. Once the count is capped, older samples fade gradually.
    slot.mean = slot.mean * (1.0 - 1.0 / slot.count) + double(orbis3d::LastDrawDuration()) / slot.count;
    return;
  }
  int err = 1;
  if (drawState == 1 || drawState == 2) {
    const ks::Bstr top(kRootNode);
    m_sg3->RemoveEntityRenderMode(top, 0, 0x80, &err);
    // The mode changes for these two states last for one draw: pushed here, popped after Draw2.
    // Keep the pair matched, or the root keeps the altered modes.
    m_sg3->PushEntityVisualProperies(top, 0, &err);
    m_sg3->RemoveEntityRenderMode(top, 0, drawState == 1 ? 0x16 : 0x2421F, &err);
    m_sg3->ApplyEntityRenderMode(top, 0, drawState == 1 ? 0x1020 : 0x40, &err);
    m_sg3->Draw2(root, &err);
    m_sg3->PopEntityVisualProperies(top, 0, &err);
    return;
  }
  m_sg3->Draw2(root, &err);
}

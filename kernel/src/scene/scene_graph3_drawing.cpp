// The drawing members of the scene: the renderer and camera it draws with,
// the frame entry points and the small settings drawing depends on.
#include <cmath>
#include <new>

#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/scene/com_guard.h"
#include "kernel/src/scene/draw_word.h"
#include "kernel/src/scene/scene_graph3.h"
#include "renderer/iks_graphics.h"


template <class Body>
HRESULT CSceneGraph3::RunDraw(bool useWord, int* errCode, Body&& body) {
  if (!renderer_) return S_OK;
  // The renderer stays alive for the draw even if a call replaces it.
  ks::ComPtr<IKSGraphics> r = renderer_;
  vantre::DrawWord word(drawInProgress_);
  if (useWord && !word.Try()) return S_OK;
  vantre::BusyScope busy(scan_);
  // A process that draws one picture and exits never reads edge chains:
  // the scan thread waits for a second frame (or an edge pick). Started
  // with the busy count raised, its first build waits for this frame.
  if (++framesDrawn_ >= 2) StartScanThread();
  // A draw that ends early says so: 0 until the body reports otherwise.
  if (errCode) *errCode = 0;
  try {
    vantre::Ksg(r->EnableRenderState(KSG_NORMALIZE));
    body(*r);
    return S_OK;
  } catch (const VelComError& e) {
    return e.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

void CSceneGraph3::CollectScene(IKSGraphics& r, bool dynamic, bool redraw) {
  const VantreMatrix identity;
  root_->Draw(r, identity, identity, 0, &drawLists_, dynamic);
  drawLists_.DrawTranslucent(r);
  drawLists_.DrawOnTop(r);
  if (redraw) drawLists_.DrawRedraw(r);
}

HRESULT CSceneGraph3::Draw2(BSTR nodeID, int* errCode) {
  const ks::wstring_view id = ks::BstrView(nodeID);
  return RunDraw(true, errCode, [&](IKSGraphics& r) {
    if (listsStale_) {
      drawLists_.Clear();
      listsStale_ = false;
    }
    if (id == u"0") {
      if (drawLists_.Cached())
        drawLists_.Draw(r);
      else
        CollectScene(r, false, true);
      if (errCode) *errCode = 1;
      return;
    }
    VantreNode* node = FindNode(id);
    if (!node) {
      if (errCode) *errCode = -1;
      return;
    }
    // The node draws alone under its ancestors' matrices, into lists of its own.
    VantreMatrix t, e;
    if (VantreNode* parent = node->parent()) {
      t = parent->AccumulatedMatrix(VantreNode::Slot::kTransform);
      e = parent->AccumulatedMatrix(VantreNode::Slot::kExplode);
    }
    VantreDrawLists lists;
    node->Draw(r, t, e, 0, &lists, false);
    lists.DrawTranslucent(r);
    lists.DrawOnTop(r);
    if (errCode) *errCode = 1;
  });
}

HRESULT CSceneGraph3::DrawLOD2(BSTR, float acc, int* errCode) {
  return RunDraw(false, errCode, [&](IKSGraphics& r) {
    if (acc >= 0.001f || (refine_ && std::fabs(acc) >= 1e-6f)) accLevel_ += acc;
    if (accLevel_ > 220.0f) accLevel_ = 220.0f;
    // Fixed levels by the whole part of acc. Below 1 only an acc of exactly
    // 0 selects one: a fractional acc there only steps the level.
    switch (static_cast<int>(std::floor(acc + 0.01f))) {
        case 0:
          if (acc == 0.0f) accLevel_ = -1.0f;
          break;
        case 1: accLevel_ = 10.0f; break;
        case 2: accLevel_ = 110.0f; break;
        case 3: accLevel_ = 200.0f; break;
        case 4: accLevel_ = 220.0f; break;
        case 5: accLevel_ = -2.0f; break;
        default: break;
    }
    const VantreBBox box = root_->BoundingBox();
    ForEachPart([&](VantrePart& part) { part.SetUseDisplayAcc(true, accLevel_, box); });
    struct AccelerationOff {
      CSceneGraph3& scene;
      const VantreBBox& box;
      ~AccelerationOff() {
        scene.ForEachPart([&](VantrePart& part) { part.SetUseDisplayAcc(false, scene.accLevel_, box); });
      }
    } off{*this, box};
    // The frame collects into lists of its own, so what it records replaces
    // the last frame's lists instead of piling onto them.
    drawLists_.Clear();
    listsStale_ = false;
    CollectScene(r, false, false);
    refine_ = false;
    if (errCode) *errCode = 1;
  });
}

HRESULT CSceneGraph3::Draw2Dynamic(LONG speedParam) {
  return RunDraw(true, nullptr, [&](IKSGraphics& r) {
    const VantreBBox box = root_->BoundingBox();
    if (drawLists_.Cached()) {
      drawLists_.Draw(r, box, camera_, speedParam);
      return;
    }
    listsStale_ = true;
    CollectScene(r, true, true);
  });
}

HRESULT CSceneGraph3::UpdateAll() {
  return vantre::Guarded([&] {
    root_->UpdateBoundingBox();
    const VantreBBox& box = root_->BoundingBox();
    VantreVector point = VantreVector::Point(0, 0, 0), normal = VantreVector::UnitX();
    // The root's plane is the one its parts hold (the first part met).
    bool found = false;
    ForEachPart([&](VantrePart& part) {
      if (found) return;
      point = part.sectionPoint();
      normal = part.sectionNormal();
      found = true;
    });
    if (box.valid && (point.x > box.maxX || point.x < box.minX || point.y > box.maxY || point.y < box.minY ||
                      point.z > box.maxZ || point.z < box.minZ)) {
      point = VantreVector::Point((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2);
      ForEachPart([&](VantrePart& part) { part.SetCrossSectionPlane(point, normal); });
      SceneChanged();
    }
    ForEachPart([&](VantrePart& part) { part.SetCameraRecord(&camera_); });
    return S_OK;
  });
}

HRESULT CSceneGraph3::SetCameraParameters(float* camPoint, float* targetPoint, float* vuv, float zoom,
                                          float viewAngle, float aspectRatio, float nearClipPlane,
                                          float farClipPlane) {
  if (!camPoint || !targetPoint || !vuv) return E_INVALIDARG;
  camera_.Set(VantreVector::Point(camPoint[0], camPoint[1], camPoint[2]),
              VantreVector::Point(targetPoint[0], targetPoint[1], targetPoint[2]),
              VantreVector::Point(vuv[0], vuv[1], vuv[2]), zoom, viewAngle, aspectRatio, nearClipPlane,
              farClipPlane);
  return S_OK;
}

HRESULT CSceneGraph3::SetKSGraphics(IUnknown* ksGraphics) {
  renderer_ = nullptr;
  if (!ksGraphics) return S_OK;
  ks::ComPtr<IKSGraphics> r;
  const HRESULT hr = ksGraphics->QueryInterface(IID_IKSGraphics, r.PutVoid());
  if (hr == E_NOINTERFACE) return S_OK;
  if (FAILED(hr)) return hr;
  renderer_ = r;
  return S_OK;
}

HRESULT CSceneGraph3::ResetAcceleration() {
  accLevel_ = 0.0f;
  return S_OK;
}

HRESULT CSceneGraph3::SetZoomFactor(float zoomFactor, int* errCode) {
  ForEachPart([&](VantrePart& part) { part.SetZoomFactor(zoomFactor); });
  if (errCode) *errCode = 1;
  return S_OK;
}

HRESULT CSceneGraph3::UseVertexArray(LONG val) {
  vertexArray_ = val != 0;
  ForEachPart([&](VantrePart& part) { part.SetUseVertexArray(vertexArray_ ? 1 : 0); });
  return S_OK;
}

HRESULT CSceneGraph3::IsUsingVertexArray(LONG* val) {
  if (!val) return E_INVALIDARG;
  *val = vertexArray_ ? 1 : 0;
  return S_OK;
}

// The flag is accepted; no drawing of this kernel reads it.
HRESULT CSceneGraph3::ForceHiddenLineDrawing(VARIANT_BOOL, int* errCode) {
  if (errCode) *errCode = 1;
  return S_OK;
}

HRESULT CSceneGraph3::LODsAvailable(LONG* value) {
  if (!value) return E_INVALIDARG;
  *value = import_.LodsAvailable() ? 1 : 0;
  return S_OK;
}

HRESULT CSceneGraph3::GetVersion(int* versionNum) {
  if (!versionNum) return E_INVALIDARG;
  *versionNum = 8;
  return S_OK;
}

// Accepted without effect: the renderer handles its own contexts and buffers.
HRESULT CSceneGraph3::UsingAlternateRenderingContext(VARIANT_BOOL) { return S_OK; }
HRESULT CSceneGraph3::ChangeVBOOptimizationStatus(VARIANT_BOOL) { return S_OK; }

HRESULT CSceneGraph3::GetBoundBox(BSTR nodeID, float* minPoint, float* maxPoint, int* errCode) {
  if (!minPoint || !maxPoint || !errCode) return E_INVALIDARG;
  VantreNode* node = FindNode(ks::BstrView(nodeID));
  if (!node) {
    *errCode = -1;
    return S_OK;
  }
  const VantreBBox& box = node->BoundingBox();
  minPoint[0] = box.minX;
  minPoint[1] = box.minY;
  minPoint[2] = box.minZ;
  maxPoint[0] = box.maxX;
  maxPoint[1] = box.maxY;
  maxPoint[2] = box.maxZ;
  *errCode = 1;
  return S_OK;
}

// The drawing members of the scene: the renderer and camera it draws with,
// the frame entry points and the small settings drawing depends on.
#include <cstring>

#include "kernel/src/scene_graph3.h"
#include "kernel/src/com_guard.h"
#include "renderer/iks_graphics.h"

HRESULT CSceneGraph3::Draw2(BSTR, int*) { return E_NOTIMPL; }

HRESULT CSceneGraph3::DrawLOD2(BSTR, float, int*) { return E_NOTIMPL; }

HRESULT CSceneGraph3::Draw2Dynamic(LONG) { return E_NOTIMPL; }

HRESULT CSceneGraph3::UpdateAll() { return E_NOTIMPL; }

HRESULT CSceneGraph3::SetCameraParameters(float*, float*, float*, float, float, float, float, float) {
  return E_NOTIMPL;
}

HRESULT CSceneGraph3::SetKSGraphics(IUnknown*) { return E_NOTIMPL; }

// Comes with the level-of-detail computation.
HRESULT CSceneGraph3::SetDecimator(IUnknown*) { return E_NOTIMPL; }

HRESULT CSceneGraph3::ResetAcceleration() { return E_NOTIMPL; }

HRESULT CSceneGraph3::SetZoomFactor(float, int*) { return E_NOTIMPL; }

HRESULT CSceneGraph3::UseVertexArray(LONG) { return E_NOTIMPL; }

HRESULT CSceneGraph3::IsUsingVertexArray(LONG*) { return E_NOTIMPL; }

// The flag is accepted; no drawing of this kernel reads it.
HRESULT CSceneGraph3::ForceHiddenLineDrawing(VARIANT_BOOL, int* errCode) {
  if (errCode) *errCode = 1;
  return S_OK;
}

HRESULT CSceneGraph3::LODsAvailable(LONG* value) {
  if (!value) return E_INVALIDARG;
  *value = lodsAvailable_ ? 1 : 0;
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

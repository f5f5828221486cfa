/*
 * Sends the stored points to the kernel in one pass during Finalize. SetSG and then AddDataSG have
 * to come first, as they supply the scene graph and the part id it needs.
 */
#include "import/sdk3d/src/geometry/ks_points3d.h"

#include "import/sdk3d/src/structure/handover.h"
#include "platform/com/taskmem.h"

HRESULT KS_Points3D::SetSG(IUnknown* sg) {
  if (!sg) return E_INVALIDARG;
  sceneGraph_.Reset();
  sg->QueryInterface(IID_ISceneGraph3, sceneGraph_.PutVoid());
  return S_OK;
}

HRESULT KS_Points3D::AddDataSG(VARIANT parentID) {
  instanceGuid_ = sdk3d::GuidIn(parentID);
  if (partId_ == -1 && sceneGraph_) {
    int err = 0;
    sceneGraph_->GetPartOfPInstance(sdk3d::Text(instanceGuid_), &partId_, &err);
  }
  return S_OK;
}

HRESULT KS_Points3D::SetMaterial(VARIANT material) {
  if (material.vt != VT_UNKNOWN && material.vt != VT_DISPATCH) return E_FAIL;
  inheritedMaterial_ = sdk3d::MaterialIn(material);
  return S_OK;
}

HRESULT KS_Points3D::Finalize() {
  if (finalized_) return S_OK;
  if (!sceneGraph_ || partId_ < 0) return E_FAIL;
  double* points = nullptr;
  ULONG count = 0;
  // Fails without setting finalized_, so a later call can try again.
  if (FAILED(GetAllPoints(&points, &count)) || !points) return E_FAIL;
  int err = 0;
  sceneGraph_->BeginPointSet(partId_, &err);
  for (ULONG i = 0; i < count; ++i) {
    // Point 2 is read from doubles 6 to 8.
    float xyz[3] = {static_cast<float>(points[3 * i]), static_cast<float>(points[3 * i + 1]),
                    static_cast<float>(points[3 * i + 2])};
    sceneGraph_->AddPointSetPoint(partId_, xyz, &err);
  }
  sceneGraph_->EndPointSet(partId_, &elementId_, &err);
  CoTaskMemFree(points);
  // Keeps a second call from creating another point set.
  finalized_ = true;
  return S_OK;
}

HRESULT KS_Points3D::GetRenderableSGGUID(VARIANT* guid, VARIANT* elementId) {
  // Unlike a face, a point set is not finalized by this call; until it has an element, 0 is
  // written.
  sdk3d::WriteRenderableGuid(instanceGuid_, elementId_ == -1 ? 0 : elementId_, guid, elementId);
  return S_OK;
}

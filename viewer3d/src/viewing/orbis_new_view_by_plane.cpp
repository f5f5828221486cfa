// NewView2: a saved view looking at a plane, with the active camera's
// settings, the given up direction and projection, its creator and last
// changer, and on request the scene's geometry state and cross-section.
// The result is the view's number, -1 when none was made.
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/views/ox_state.h"

HRESULT Orbis::NewView2(BSTR viewName, double vuvX, double vuvY, double vuvZ, double PlanePosX, double PlanePosY,
                        double PlanePosZ, double PlaneNorX, double PlaneNorY, double PlaneNorZ,
                        VARIANT_BOOL bPerspective, BSTR Creatorname, BSTR Changername, VARIANT_BOOL bGetGeoState,
                        VARIANT_BOOL bGetXSection, VARIANT_BOOL /*bUpdateUI: the views list follows its events*/,
                        LONG* viewID) {
  if (!viewID) return E_POINTER;
  *viewID = -1;
  if (!IsInitialized()) return S_OK;
  const GP_Vector<double> up(vuvX, vuvY, vuvZ), normal(PlaneNorX, PlaneNorY, PlaneNorZ);
  // A zero vector gives no direction: no view is made from it.
  if (up.Length() == 0.0 || normal.Length() == 0.0) return S_OK;
  auto state = std::make_unique<OX_State>();
  const ks::wstring name(ks::BstrView(viewName));
  state->SetName(name.c_str());
  const OX_Viewport* active = ActiveViewport();
  if (active && active->GetCamera()) state->SetCamera(*active->GetCamera());
  GL_Camera& camera = state->EnsureCamera();
  camera.SetUp(GP_UnitVector<double>(vuvX, vuvY, vuvZ));
  state->SetViewByPlane(GP_UnitVector<double>(PlaneNorX, PlaneNorY, PlaneNorZ),
                        GP_Point<double>(PlanePosX, PlanePosY, PlanePosZ));
  camera.SetProjection(bPerspective == VARIANT_TRUE ? GL_Camera::kPerspective : GL_Camera::kParallel);
  state->SetCreator(ks::wstring(ks::BstrView(Creatorname)));
  state->SetChanger(ks::wstring(ks::BstrView(Changername)));
  const long id = AddView(std::move(state));
  if (id < 0) return S_OK;
  VARIANT_BOOL captured = VARIANT_FALSE;
  if (bGetGeoState == VARIANT_TRUE) ViewCaptureGeoState(id, nullptr, &captured);
  if (bGetXSection == VARIANT_TRUE) ViewCaptureXSection(id, &captured);
  *viewID = id;
  return S_OK;
}

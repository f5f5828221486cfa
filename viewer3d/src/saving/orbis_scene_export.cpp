// Exporting the scene: U3D through the kernel with one view record per
// captured view, an exporter object handed the scene, and the saving
// options that tune the exports.
#include <vector>

#include "exportmgr/iks_exporter.h"
#include "kernel/vantre_u3d_view_record.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"

namespace {

constexpr char16_t kExportDefaultViewName[] = u"Default View";

VantreU3DViewRecord ExportViewRecord(const GL_Camera& camera, const WCHAR* name) {
  VantreU3DViewRecord record{};
  const GP_Point<double>& eye = camera.GetEye();
  const GP_Point<double>& target = camera.GetTarget();
  const GP_UnitVector<double>& up = camera.GetUp();
  const double values[9] = {eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z};
  for (int i = 0; i < 3; ++i) {
    record.eye[i] = static_cast<float>(values[i]);
    record.target[i] = static_cast<float>(values[3 + i]);
    record.up[i] = static_cast<float>(values[6 + i]);
  }
  // A VARIANT_BOOL in the low 16 bits.
  record.perspective = camera.IsParallel() ? 0 : static_cast<uint16_t>(VARIANT_TRUE);
  record.name = name;
  return record;
}

}  // namespace

// Failure shows only in res; the HRESULT is S_OK on every path, also for an empty name or no
// scene.
HRESULT Orbis::SceneSaveAsU3D(BSTR Name, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const ks::wstring name(ks::BstrView(Name));
  if (name.empty() || !scene_) return S_OK;
  std::vector<VantreU3DViewRecord> records;
  // Views that captured no camera get no record.
  for (const auto& [id, view] : views_)
    if (view->GetCamera()) records.push_back(ExportViewRecord(*view->GetCamera(), view->GetName()));
  // With no record the export still gets one view: the active viewport's camera, or a default
  // camera when there is none.
  if (records.empty()) {
    const OX_Viewport* active = ActiveViewport();
    const GL_Camera* camera = active ? active->GetCamera() : nullptr;
    records.push_back(ExportViewRecord(camera ? *camera : GL_Camera(), kExportDefaultViewName));
  }
  // The count is of records, not of floats, though the array is passed as a float pointer.
  const bool written = scene_->ExportU3D(name.c_str(), reinterpret_cast<float*>(records.data()),
                                         static_cast<unsigned long>(records.size()), savingOptions_.compression);
  if (res) *res = written ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Runs the exporter through a fixed sequence: begin, describe the document, hand the scene to its
// target, end. Refusals on the way return S_OK with res false.
HRESULT Orbis::SceneExport(IDispatch* exportInterface, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  if (!exportInterface) return S_OK;
  ks::ComPtr<IKS_3DExporter> exporter;
  if (FAILED(exportInterface->QueryInterface(ks::IidOf<IKS_3DExporter>(), exporter.PutVoid())) || !exporter)
    return S_OK;
  // Compared with S_OK itself, so another success code such as S_FALSE also stops the export.
  if (exporter->BeginExport(0) != S_OK) return S_OK;
  // The earlier state is put back at the end, so drawing that was already suspended stays
  // suspended.
  const bool suspended = drawingSuspended_;
  drawingSuspended_ = true;
  ks::ComPtr<IKS_ExportInfo> info;
  if (SUCCEEDED(exporter->GetExportInfo(info.Put())) && info) {
    info->put_DocumentPath(ks::Bstr(documentPath_.c_str()));
    info->put_SceneName(ks::Bstr(sceneName_.c_str()));
    info->put_KernelFolder(ks::Bstr(kernelFolder_.c_str()));
  }
  ks::ComPtr<IUnknown> progress;
  exporter->GetProgress(progress.Put());
  progress = nullptr;  // released at once
  ks::ComPtr<IDispatch> target;
  // An exporter that offers no scene target counts as exported; one that offers a target while
  // there is no scene does not.
  bool exported = true;
  if (SUCCEEDED(exporter->GetSceneTarget(target.Put())) && target) exported = scene_ && scene_->Export(target.Get());
  // EndExport stands first in the condition so that it runs even when the scene's export failed.
  if (exporter->EndExport() == S_OK && exported && res) *res = VARIANT_TRUE;
  drawingSuspended_ = suspended;
  return S_OK;
}

HRESULT Orbis::get_SavingOptions(BSTR* value) {
  if (!value) return E_POINTER;
  *value = savingOptionsText_.Copy();
  return S_OK;
}

// The text is applied over the present options: after "compression:off", an empty text leaves
// compression off.
HRESULT Orbis::put_SavingOptions(BSTR value) {
  savingOptionsText_ = ks::Bstr(value);
  savingOptions_.Apply(savingOptionsText_.Get());
  return S_OK;
}

// Does what the property does and also announces the data change.
HRESULT Orbis::SetSavingOptions(BSTR SavingOptions, VARIANT_BOOL* res) {
  put_SavingOptions(SavingOptions);
  SendOnDataChange();
  if (res) *res = VARIANT_TRUE;
  return S_OK;
}

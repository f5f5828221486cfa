// The importer application: what an SDK importer calls back while the
// workspace imports a file through it.
#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "platform/com/activation.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/src/wks_errors.h"
#include "workspace/src/wks_quay_component.h"
#include "workspace/src/workspace.h"
#include "workspace/src/worksheets.h"

namespace atelier3d {

HRESULT Workspace::CreateDocument(int docType, IUnknown** document) {
  if (!document) return E_INVALIDARG;
  *document = nullptr;
  if (docType != 0 && docType != 1) return E_FAIL;
  return CoCreateInstance(docType == 0 ? CLSID_KS_PaperSpace : CLSID_KS_3DSpace, nullptr, CLSCTX_ALL,
                          ks::IidOf<IUnknown>(), reinterpret_cast<void**>(document));
}

HRESULT Workspace::CreateScene(IKS_Scene** scene) {
  if (!scene) return E_INVALIDARG;
  *scene = nullptr;
  return CoCreateInstance(CLSID_KS_Scene, nullptr, CLSCTX_ALL, ks::IidOf<IKS_Scene>(), reinterpret_cast<void**>(scene));
}

HRESULT Workspace::CreatePage(IKS_Page** page) {
  if (!page) return E_INVALIDARG;
  *page = nullptr;
  return CoCreateInstance(CLSID_KS_Page, nullptr, CLSCTX_ALL, ks::IidOf<IKS_Page>(), reinterpret_cast<void**>(page));
}

HRESULT Workspace::get_EntityFactory(IKS_EntityFactory** factory) {
  if (!factory) return E_INVALIDARG;
  *factory = nullptr;
  if (!entityFactory_ && (FAILED(CoCreateInstance(CLSID_KS_EntityFactory, nullptr, CLSCTX_ALL,
                                                  ks::IidOf<IKS_EntityFactory>(), entityFactory_.PutVoid())) ||
                          !entityFactory_))
    return E_POINTER;
  *factory = entityFactory_.Get();
  (*factory)->AddRef();
  return S_OK;
}

HRESULT Workspace::get_Result(IKS_ImporterResult** result) {
  if (!result) return E_INVALIDARG;
  *result = nullptr;
  ks::ComPtr<IKS_ImporterResult> made;
  const HRESULT hr =
      CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(), made.PutVoid());
  if (FAILED(hr) || !made) return FAILED(hr) ? hr : E_FAIL;
  INT code = 0;
  if (lastError_) lastError_->get_Code(&code);
  if (code != 0) {
    ks::Bstr title, description;
    lastError_->get_Title(title.Out());
    lastError_->get_Description(description.Out());
    made->put_ResultCode(code);
    made->put_Title(title);
    made->put_Description(description);
  } else {
    made->Clear();
  }
  *result = made.Detach();
  return S_OK;
}

HRESULT Workspace::SetImportingProgressMessage(BSTR message) {
  if (progress_) progress_->SetLine(1, message, VARIANT_FALSE);
  return S_OK;
}

HRESULT Workspace::SetImportingProgressBar(float percentage) {
  if (!progress_) return S_OK;
  ks::ComPtr<IWorkspaceProgress2> precise;
  if (SUCCEEDED(progress_->QueryInterface(IID_IWorkspaceProgress2, precise.PutVoid())) && precise)
    return precise->UpdateProgressPct(percentage);
  return progress_->UpdateProgress(static_cast<ULONG>(percentage * 100), 100);
}

// The workspace shows no progress window of its own and builds no scene
// graph: the importer's progress goes to the host, its documents become
// worksheets. These binding calls are accepted and have no effect.
HRESULT Workspace::CloseProgressBar() { return S_OK; }
HRESULT Workspace::setSceneGraph(IUnknown*) { return S_OK; }
HRESULT Workspace::setRootNode(int, int*) { return S_OK; }
HRESULT Workspace::getSceneGraph(IUnknown** sceneGraph) {
  if (sceneGraph) *sceneGraph = nullptr;
  return S_OK;
}
HRESULT Workspace::SetOrbis(IUnknown*) { return S_OK; }

HRESULT Workspace::FinalizeDocument(IUnknown* document) {
  try {
    FinalizeQuayDocument(document);
  } catch (...) {
    // Recorded here; the import that called reports it when it returns.
    RecordCurrentException(CLSID_Workspace);
  }
  return S_OK;
}

HRESULT Workspace::Finalize(IUnknown* document) { return FinalizeDocument(document); }

void Workspace::FinalizeQuayDocument(IUnknown* document) {
  const WorksheetType type = ClassifyQuayDocument(document);
  if (type == WorksheetTypeUnknown) return;
  if (!componentManager_) throw WksError(kWksNotInitialized);
  std::unique_ptr<WksQuayComponent> kind = MakeQuayComponent(type, componentManager_.Get());
  ks::Bstr uid;
  ks::ComPtr<Worksheet> made;
  if (!(openFlags_ & WorkspaceOpenFlagImportActive) || FAILED(kind->AttachToActive(uid.Out())) || uid.IsNull()) {
    made = worksheets_->NewWorksheet(type, u"[New Worksheet]");
    uid = ks::Bstr(made->UidText());
    WksCheck(kind->CreateComponent(uid));
  }
  WksCheck(kind->LoadDocument(document));
  if (made) {
    made->ApplyName(kind->GetName().View());
  }
  componentManager_->UpdateComponent(uid);
  if (openFlags_ & (WorkspaceOpenFlagImportActive | WorkspaceOpenFlagAppendDocuments)) {
    VARIANT_BOOL activated = VARIANT_FALSE;
    componentManager_->ActivateComponent(uid, ks::Bstr(u""), &activated);
  }
}

}  // namespace atelier3d

// KS_App: the importer application a host hands to an SDK importer (see
// import/sdkapp/iks_app.h). It holds the host's scene graph and 3D control
// (bound through IKS_AppInternal), its own result object, entity factory
// and progress window, and places finalized documents into the host's
// scene: a 3D space's scene graph is adopted by the control when the
// host's scene is empty and merged into it otherwise.
#pragma once

#include "import/sdkapp/iks_2d_model.h"
#include "import/sdkapp/iks_app.h"
#include "import/sdkapp/src/import_progress_window.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"

namespace sdkapp {

class KS_App final : public ks::ComObject<KS_App, ks::Dual<IKS_App>, ks::Dual<IKS_App2>, IKS_AppInternal> {
 public:
  KS_App();
  // Creates the result object and the entity factory; a failure of either
  // leaves that pointer null and is reported when it is used.
  HRESULT FinalConstruct();

  HRESULT STDMETHODCALLTYPE CreateDocument(int docType, IUnknown** document) override;
  HRESULT STDMETHODCALLTYPE FinalizeDocument(IUnknown* document) override;
  HRESULT STDMETHODCALLTYPE get_EntityFactory(IKS_EntityFactory** factory) override;
  HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult** result) override;
  HRESULT STDMETHODCALLTYPE SetImportingProgressMessage(BSTR message) override;
  HRESULT STDMETHODCALLTYPE SetImportingProgressBar(float percentage) override;
  HRESULT STDMETHODCALLTYPE CloseProgressBar() override;

  HRESULT STDMETHODCALLTYPE CreateScene(IKS_Scene** scene) override;
  HRESULT STDMETHODCALLTYPE CreatePage(IKS_Page** page) override;
  HRESULT STDMETHODCALLTYPE Finalize(IUnknown* document) override;

  HRESULT STDMETHODCALLTYPE setSceneGraph(IUnknown* sceneGraph) override;
  HRESULT STDMETHODCALLTYPE setRootNode(int parentNode, int* modelRoot) override;
  HRESULT STDMETHODCALLTYPE getSceneGraph(IUnknown** sceneGraph) override;
  HRESULT STDMETHODCALLTYPE SetOrbis(IUnknown* control) override;

  const ImportProgressWindow& progress() const { return progress_; }
  int parentNode() const { return parentNode_; }

 private:
  // Adopts or merges the space's scene graph; throws ks::ComError.
  void FinalizeSpace(IKS_3DSpace& space);
  // Converts the paper space under the parent node (the root when it is
  // negative) and takes the finalizer's result; throws VelComError.
  void FinalizePaperSpace(IKS_PaperSpace& paper);

  ks::ComPtr<ISceneGraph3> sceneGraph_;
  ks::ComPtr<IKS_ImporterResult> result_;
  int parentNode_ = 0;
  int* modelRoot_ = nullptr;
  ks::ComPtr<IUnknown> control_;
  ImportProgressWindow progress_;
  ks::ComPtr<IKS_EntityFactory> factory_;
};

}  // namespace sdkapp

/*
 * Gives an importer an empty document, then puts the filled document into the host's scene. The
 * host first binds a scene, a parent node or a control; CreateDocument makes a paper space or a 3D
 * space, and FinalizeDocument picks the matching path by the interface the document answers. Both
 * paths use sceneGraph_ and parentNode_, and the node is written back through modelRoot_. Failures
 * while finalizing are mostly told through result_ rather than the return code, so a caller has to
 * read the result as well.
 */
#include "import/sdkapp/src/ks_app.h"

#include <string>

#include "import/sdk3d/sdk3d_ids.h"
#include "import/sdkapp/ks_importersdk_ids.h"
#include "import/sdkapp/ksimporterapp_ids.h"
#include "import/sdkapp/src/ks_paper_space_finalizer.h"
#include "import/sdkapp/src/result_report.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "platform/ui/common_controls.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "viewer3d/iks_orbis_private.h"

namespace sdkapp {
namespace {

// The 2D model's paper space, answered by paper spaces only.
constexpr IID kIID_IKS_Page = ks::GuidLiteral("{32EE829C-DF36-4F3A-A740-D4561AAB1852}");

constexpr OLECHAR kAppError[] = u"CKS_App Error";
constexpr OLECHAR kUnidentified[] = u"Unidentified documented type";

// A null object and a refused interface both come back as an empty pointer, so callers need only
// one test.
template <class I>
ks::ComPtr<I> Query(IUnknown* object) {
  ks::ComPtr<I> p;
  if (object) object->QueryInterface(ks::IidOf<I>(), p.PutVoid());
  return p;
}

}  // namespace

// Registers the common control classes, which the progress window's bar needs before it can be
// created.
KS_App::KS_App() { InitCommonControls(); }

// Either creation may fail without failing the application object: the pointer then stays null and
// the methods that use it have to allow for that.
HRESULT KS_App::FinalConstruct() {
  CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(), result_.PutVoid());
  CoCreateInstance(CLSID_KS_EntityFactory, nullptr, CLSCTX_ALL, ks::IidOf<IKS_EntityFactory>(), factory_.PutVoid());
  return S_OK;
}

HRESULT KS_App::CreateDocument(int docType, IUnknown** document) {
  if (!document) return E_POINTER;
  *document = nullptr;
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    if (docType == 0) {
      return CoCreateInstance(CLSID_KS_PaperSpace, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(document));
    }
    if (docType != 1) {
      // Type 2 gives "Unsupported document type : 2".
      const std::u16string text = u"Unsupported document type : " + ks::ToUtf16(std::to_string(docType));
      ReportFailure(result_.Get(), u"CKS_App::CreateDocument", text.c_str());
      return E_NOTIMPL;
    }
    ks::ComPtr<IKS_3DSpace> space;
    const HRESULT hr =
        CoCreateInstance(CLSID_KS_3DSpace, nullptr, CLSCTX_ALL, ks::IidOf<IKS_3DSpace>(), space.PutVoid());
    if (FAILED(hr)) return hr;
    // The control's markups are offered to the space, which keeps none of
    // them: an importer's markups reach the control through its own members.
    if (ks::ComPtr<IKS_OrbisPrivate> control = Query<IKS_OrbisPrivate>(control_.Get())) {
      ks::ComPtr<IUnknown> markups;
      if (SUCCEEDED(control->get_Markups(markups.Put())))
        if (ks::ComPtr<IKS_Markups> collection = Query<IKS_Markups>(markups.Get())) space->put_Markups(collection.Get());
    }
    *document = static_cast<IUnknown*>(space.Detach());
    // The reference held by space has passed to the caller through Detach.
    return hr;
  });
}

// A document that is neither kind of space is left alone and also gives S_OK. *modelRoot_ is
// written only when the finalizing step ends without an exception, so after a failure the host's
// variable keeps its old value.
HRESULT KS_App::FinalizeDocument(IUnknown* document) {
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    try {
      if (ks::ComPtr<IKS_PaperSpace> paper = Query<IKS_PaperSpace>(document)) {
        FinalizePaperSpace(*paper);
        if (modelRoot_) *modelRoot_ = parentNode_;
      } else if (ks::ComPtr<IKS_3DSpace> space = Query<IKS_3DSpace>(document)) {
        FinalizeSpace(*space);
        if (modelRoot_) *modelRoot_ = parentNode_;
      }
    } catch (const VelError& e) {
      ReportFailure(result_.Get(), u"Error  Finalizing document", e.GetDetails());
    } catch (const std::bad_alloc&) {
      // Rethrown so that the catch-all below does not turn it into an ordinary report; it leaves
      // for Guarded instead.
      throw;
    } catch (...) {
      ReportFailure(result_.Get(), kAppError, kUnidentified);
    }
    return S_OK;
  });
}

void KS_App::FinalizePaperSpace(IKS_PaperSpace& paper) {
  // No scene bound by the host (nor by its control): nowhere to put it.
  if (!sceneGraph_) throw VelComError(E_POINTER);
  ks::ComPtr<ISceneGraph2> scene = Query<ISceneGraph2>(sceneGraph_.Get());
  if (!scene) throw VelComError(E_NOINTERFACE);
  KS_PaperSpaceFinalizer finalizer(scene.Get(), &paper);
  finalizer.Run(parentNode_);
  // The finalizer's result, with its last failure if any, is the
  // application's from now on.
  ks::ComPtr<IKS_ImporterResult> result;
  VelCheck(finalizer.GetResult(result.Put()));
  // This replaces the object itself, so a result fetched before finalizing does not show the
  // finalizer's report; get_Result has to be called again.
  result_ = result;
}

void KS_App::FinalizeSpace(IKS_3DSpace& space) {
  ks::ComPtr<IUnknown> spaceScene;
  VelCheck(space.get_SG(spaceScene.Put()), ks::IidOf<IKS_3DSpace>());
  // A space without a scene ends here without an error, and parentNode_ keeps the host's value.
  if (!spaceScene) return;
  ks::ComPtr<IKS_Set3DSpaceSGPrivate> handOver = Query<IKS_Set3DSpaceSGPrivate>(&space);
  if (!handOver) return;
  VelCheck(handOver->Finalize(), ks::IidOf<IKS_Set3DSpaceSGPrivate>());
  // No scene bound by the host (nor by its control): nowhere to put it.
  if (!sceneGraph_) throw VelComError(E_POINTER);

  LONG empty = 0;
  VelCheck(sceneGraph_->IsEmpty(&empty), ks::IidOf<ISceneGraph3>());
  // An empty host scene is replaced by the space's scene, which needs the control. Otherwise the
  // space's scene is added to the existing one and the control is not used.
  if (empty == 1) {
    progress_.MoveBarIfShown(20);
    ks::ComPtr<IKS_OrbisPrivate> control = Query<IKS_OrbisPrivate>(control_.Get());
    if (!control) throw VelComError(E_POINTER);
    VelCheck(control->set_InnerSG(spaceScene.Get()), ks::IidOf<IKS_OrbisPrivate>());
    progress_.MoveBarIfShown(50);
    ks::ComPtr<ISceneGraph3> adopted = Query<ISceneGraph3>(spaceScene.Get());
    if (!adopted) throw VelComError(E_NOINTERFACE);
    progress_.MoveBarIfShown(75);
    // The update goes to the space's scene, since that is the one the control has just been given.
    VelCheck(adopted->UpdateAll(), ks::IidOf<ISceneGraph3>());
    parentNode_ = 0;
    progress_.MoveBarIfShown(100);
  } else {
    VelCheck(sceneGraph_->AddExistingSG(spaceScene.Get()), ks::IidOf<ISceneGraph3>());
    VelCheck(sceneGraph_->UpdateAll(), ks::IidOf<ISceneGraph3>());
    // FinalizeDocument now writes 0 to *modelRoot_. The 0 also stays for the next document unless
    // setRootNode is called again.
    parentNode_ = 0;
  }
}

HRESULT KS_App::get_EntityFactory(IKS_EntityFactory** factory) {
  if (!factory) return E_POINTER;
  ClearResult(result_.Get());
  *factory = nullptr;
  if (factory_) {
    *factory = factory_.Get();
    factory_->AddRef();
  } else {
    // The caller still gets S_OK, with a null factory, so the pointer has to be tested.
    ReportFailure(result_.Get(), u"CKS_App::get_EntityFactory", u"");
  }
  return S_OK;
}

// Unlike get_EntityFactory this does not clear the result first, which would wipe the report being
// asked for.
HRESULT KS_App::get_Result(IKS_ImporterResult** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (result_) result_->QueryInterface(ks::IidOf<IKS_ImporterResult>(), reinterpret_cast<void**>(result));
  return S_OK;
}

HRESULT KS_App::SetImportingProgressMessage(BSTR message) {
  progress_.SetMessage(message);
  return S_OK;
}

HRESULT KS_App::SetImportingProgressBar(float percentage) {
  progress_.SetFraction(percentage);
  return S_OK;
}

HRESULT KS_App::CloseProgressBar() {
  progress_.Close();
  return S_OK;
}

HRESULT KS_App::CreateScene(IKS_Scene** scene) {
  if (!scene) return E_POINTER;
  *scene = nullptr;
  return CoCreateInstance(CLSID_KS_Scene, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Scene>(),
                          reinterpret_cast<void**>(scene));
}

HRESULT KS_App::CreatePage(IKS_Page** page) {
  if (!page) return E_POINTER;
  *page = nullptr;
  return CoCreateInstance(CLSID_KS_Page, nullptr, CLSCTX_INPROC_SERVER, kIID_IKS_Page, reinterpret_cast<void**>(page));
}

// The application's own Finalize succeeds and changes nothing: documents are
// finalized one by one through IKS_App::FinalizeDocument.
HRESULT KS_App::Finalize(IUnknown*) { return S_OK; }

// The old scene is dropped before the new one is checked, so a null or unsuitable object leaves no
// scene bound.
HRESULT KS_App::setSceneGraph(IUnknown* sceneGraph) {
  sceneGraph_.Reset();
  if (!sceneGraph) return E_POINTER;
  return sceneGraph->QueryInterface(ks::IidOf<ISceneGraph3>(), sceneGraph_.PutVoid());
}

// Only the address of modelRoot is kept, and FinalizeDocument writes through it later, so the
// variable must still exist then. Null means no node is reported back.
HRESULT KS_App::setRootNode(int parentNode, int* modelRoot) {
  parentNode_ = parentNode;
  modelRoot_ = modelRoot;
  return S_OK;
}

HRESULT KS_App::getSceneGraph(IUnknown** sceneGraph) {
  if (!sceneGraph) return E_POINTER;
  *sceneGraph = nullptr;
  return sceneGraph_ ? sceneGraph_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(sceneGraph)) : S_OK;
}

// The control's inner scene is only a fallback: a scene already bound by setSceneGraph stays, and
// a later setSceneGraph replaces the one taken here.
HRESULT KS_App::SetOrbis(IUnknown* control) {
  control_ = ks::ComPtr<IUnknown>(control);
  if (!sceneGraph_) {
    if (ks::ComPtr<IKS_OrbisPrivate> orbis = Query<IKS_OrbisPrivate>(control)) {
      ks::ComPtr<IUnknown> inner;
      if (SUCCEEDED(orbis->get_InnerSG(inner.Put()))) sceneGraph_ = Query<ISceneGraph3>(inner.Get());
    }
  }
  return S_OK;
}

}  // namespace sdkapp

// The importer application (KSImporterApp): the object a host hands to an
// SDK importer's Import. The importer creates a document with IKS_App
// (a 3D space, or a 2D paper space), fills it through the entity factory,
// reports progress in a small window and finalizes the document into the
// host's scene graph; failures land on the application's result object,
// never as exceptions.
//
// A host binds its scene and its 3D control through IKS_AppInternal first:
//   ks::ComPtr<IKS_AppInternal> in = app.As<IKS_AppInternal>();
//   in->setSceneGraph(scene);  in->setRootNode(parent, &modelRoot);  in->SetOrbis(control);
//   importer->Import(path, app, result);   // then read result's Succeeded and Description
#pragma once

#include "import/iks_importer.h"
#include "import/sdkapp/iks_entity_factory.h"
#include "platform/com/dispatchtable.h"

struct IKS_Page;

struct IKS_App : IDispatch {
  // 1: a 3D space, 0: a 2D paper space; anything else E_NOTIMPL with a text.
  virtual HRESULT STDMETHODCALLTYPE CreateDocument(int docType, IUnknown** document) = 0;
  // Adopts or merges a space's scene into the host's; always S_OK.
  virtual HRESULT STDMETHODCALLTYPE FinalizeDocument(IUnknown* document) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EntityFactory(IKS_EntityFactory** factory) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Result(IKS_ImporterResult** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetImportingProgressMessage(BSTR message) = 0;
  // A fraction: 1.0 fills the bar.
  virtual HRESULT STDMETHODCALLTYPE SetImportingProgressBar(float percentage) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseProgressBar() = 0;

 protected:
  ~IKS_App() = default;
};
KS_DECLARE_IID(IKS_App, "{B404AA0F-8AF2-4AF1-997D-0DA97FD4955D}");
KS_DISPATCH_TABLE(IKS_App,
                  ks::DispMethod<&IKS_App::CreateDocument>(u"CreateDocument", 1),
                  ks::DispMethod<&IKS_App::FinalizeDocument>(u"FinalizeDocument", 2),
                  ks::DispPropGet<&IKS_App::get_EntityFactory>(u"EntityFactory", 3),
                  ks::DispPropGet<&IKS_App::get_Result>(u"Result", 4),
                  ks::DispMethod<&IKS_App::SetImportingProgressMessage>(u"SetImportingProgressMessage", 5),
                  ks::DispMethod<&IKS_App::SetImportingProgressBar>(u"SetImportingProgressBar", 6),
                  ks::DispMethod<&IKS_App::CloseProgressBar>(u"CloseProgressBar", 7))

struct IKS_App2 : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE CreateScene(IKS_Scene** scene) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePage(IKS_Page** page) = 0;
  // Does nothing.
  virtual HRESULT STDMETHODCALLTYPE Finalize(IUnknown* document) = 0;

 protected:
  ~IKS_App2() = default;
};
KS_DECLARE_IID(IKS_App2, "{2CA21403-6BE7-4B82-A925-44062C35DAA3}");
KS_DISPATCH_TABLE(IKS_App2,
                  ks::DispMethod<&IKS_App2::CreateScene>(u"CreateScene", 1),
                  ks::DispMethod<&IKS_App2::Finalize>(u"Finalize", 3))

// For hosts only.
struct IKS_AppInternal : IUnknown {
  // The host's kernel scene graph (queried for ISceneGraph3).
  virtual HRESULT STDMETHODCALLTYPE setSceneGraph(IUnknown* sceneGraph) = 0;
  // The node the model goes under, and the host's int that receives the
  // placed model's node; it must stay valid until FinalizeDocument returns.
  virtual HRESULT STDMETHODCALLTYPE setRootNode(int parentNode, int* modelRoot) = 0;
  virtual HRESULT STDMETHODCALLTYPE getSceneGraph(IUnknown** sceneGraph) = 0;
  // The 3D control (IKS_OrbisPrivate); its scene graph is taken when none is bound.
  virtual HRESULT STDMETHODCALLTYPE SetOrbis(IUnknown* control) = 0;

 protected:
  ~IKS_AppInternal() = default;
};
KS_DECLARE_IID(IKS_AppInternal, "{4D25583D-FF49-40B0-B5CA-103D06728ECB}");

// The automation model of the multi-document component: the workspace
// KS_MDWorkspace (IKSReaderWorkspace), which is also the component's holder
// of its Atelier3D workspace, the documents collection KS_MDDocuments and
// the document KS_MDDocument (md_documents.h).
//
//   auto ws = ks::MakeComObject<mdoc::KS_MDWorkspace>();
//   ws->Init(component, mainFrame, automation);    // the first workspace, with the callbacks
//   IWorkspace* open = ws->GetWorkspace();          // no reference added
//   ks::ComPtr<IWorkspace> temporary = ws->CreateWorkspaceObject(false);
//
// The component detaches the object when it closes; a script that still
// holds it then gets failures, never a dangling component.
#pragma once

#include <vector>

#include "app/iks_reader_workspace.h"
#include "components/mdoc/src/md_workspace_events.h"
#include "platform/com/comobject.h"
#include "platform/com/ole_control.h"
#include "workspace/iworkspace.h"

namespace mdoc {

class KS_MDocComponent;

class KS_MDWorkspace final
    : public ks::ComObject<KS_MDWorkspace, ks::Dual<IKSReaderWorkspace>, IProvideClassInfo> {
 public:
  static constexpr bool kApartmentThreaded = true;

  ~KS_MDWorkspace() override;

  // Keeps the three, then makes the first workspace with the callbacks.
  void Init(KS_MDocComponent* component, IUnknown* mainFrame, IDispatch* application);
  // The component lets go of it: the workspace is released, the component forgotten.
  void Detach();
  // A new workspace object set up for the component (parent window,
  // component manager, the main frame's importer manager, the shared
  // progress dialog), its events hooked when asked; null when none can be
  // created.
  ks::ComPtr<IWorkspace> CreateWorkspaceObject(bool hookEvents);
  IWorkspace* GetWorkspace() const { return m_workspace.Get(); }
  void SetWorkspace(IWorkspace* workspace) { m_workspace = workspace; }
  // Unhooks the slot's workspace when asked, releases it, clears the slot.
  void ReleaseWorkspace(ks::ComPtr<IWorkspace>& slot, bool unhookEvents);
  // The seven events of the workspace reach the handlers below.
  void HookEvents(IWorkspace* workspace);
  void UnhookEvents(IWorkspace* workspace);
  bool IsHooked(IWorkspace* workspace) const;

  // The handlers of the workspace events.
  HRESULT OnReadFileProgress(SHORT percent);
  HRESULT OnWriteFileProgress(SHORT percent);
  // While the component is idle, the added worksheet gets its host and tab.
  HRESULT OnWorksheetAdded(const WCHAR* uid);
  HRESULT OnWorksheetNew(const WCHAR* uid);
  HRESULT OnWorksheetRemoved(const WCHAR* uid);
  HRESULT OnWorksheetRenamed(const WCHAR* uid, const WCHAR* newName);
  HRESULT OnWorksheetMoved(const WCHAR* uid);
  // IWorkspace::FileName of the current workspace, at most 260
  // characters; VelComError(E_POINTER) without one.
  ks::wstring GetFileName() const;
  KS_MDocComponent* Component() const { return m_component; }
  IDispatch* Application() const { return m_application.Get(); }

  // IKSReaderWorkspace
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE get_FullName(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Reader(IDispatch** pVal) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE get_Documents(IKSReaderDocuments** pVal) override;
  HRESULT STDMETHODCALLTYPE Open(BSTR Path, LONG Flags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Save(LONG Flags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR Path, LONG Flags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE MailTo(BSTR recipients, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE SaveActiveDocumentAs(BSTR Path, LONG Flags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE ImportToActiveDocument(BSTR Path, LONG Flags, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Export(BSTR exporterName, BSTR targetFilename, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE IsObjectModified(BSTR* state) override;

  // IProvideClassInfo: no type information stands behind the dispatch table.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;

 private:
  // The callbacks of the component handed to a workspace.
  void SetCallbacks(IWorkspace* workspace) const;
  // A text member over the file name: E_POINTER without a workspace.
  template <class Shape>
  HRESULT FileNameMember(BSTR* pVal, Shape shape) const;

  ks::ComPtr<IWorkspace> m_workspace;
  std::vector<ks::ComPtr<KS_MDWorkspaceEventSink>> m_hooks;
  KS_MDocComponent* m_component = nullptr;
  ks::ComPtr<IUnknown> m_mainFrame;
  ks::ComPtr<IDispatch> m_application;
};

}  // namespace mdoc

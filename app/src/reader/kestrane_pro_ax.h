// KestraneProAx ("Kestrane3.KestraneProAx"): the reader control, the whole
// viewer inside another program's window. Each control makes an
// application object of its own (KS3_App on the program's automation
// model), builds it inside its window once that exists, opens its document
// source there through the multi-document component's workspace, and
// forwards the document members to that component by name.
//
//   ks::ComPtr<IKSReader> reader;            // CoCreateInstance(CLSID_KestraneProAx, ...)
//   reader->put_src(ks::Bstr(u"/data/pump.3D").Get());
//   site->Attach(reader.Get());              // the window: the application starts, then the document opens
//
// Sources open 100 ms after they are set (timer 1000), once the hosted
// application is ready; a storage source is opened by copying its document
// stream ("ATELIER3D.1") into a private temporary file, deleted when the
// source is replaced. The hosted application gets the command line its
// local server would have ("<program> -Embedding"). Ending (window
// destruction, QuitApplication) closes the components, terminates and
// deletes the hosted application and raises ControlUnloaded; the quit
// codes 18 and 1 are posted only in the program's own automation process,
// never in a container's, whose loop goes on. Everything runs on the UI
// thread. Members catch what is raised inside and answer S_OK with their
// empty result; IPersistStorage keeps the stream's record in "Contents".
#pragma once

#include <memory>

#include "app/iks_reader.h"
#include "app/src/reader/kso_ole_base.h"
#include "platform/com/activex_control.h"
#include "platform/com/comobject.h"
#include "platform/com/object_safety.h"

struct IKSApplication;

namespace kestrane {

class KS3_App;

class KestraneProAx final : public ks::ComObject<KestraneProAx, ks::Dual<IKSReader>, IObjectSafety, ks::ActiveXControl>,
                            public KSOOleBase {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr UINT_PTR kOpenTimer = 1000;
  static constexpr UINT kOpenDelay = 100;
  static constexpr int kOfficeBand = 30;
  static constexpr DWORD kMiscStatus = 131473;
  static constexpr int kQuitOnUnload = 18;
  static constexpr int kQuitOnRequest = 1;
  static constexpr UINT kTextShowEmbedded = 1051;
  static constexpr UINT kTextQuestionTitle = 100;
  // The document stream of a .3D storage.
  static constexpr const WCHAR* kDocumentStream = u"ATELIER3D.1";

  KestraneProAx();
  ~KestraneProAx() override;

  // For the tests and hosts: the application shown, and whether it is ready.
  KS3_App* HostedApp() const { return m_app.get(); }
  bool Ready() const { return m_ready; }

  // IKSReader
  HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) override;
  HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) override;
  HRESULT STDMETHODCALLTYPE get_src(BSTR* source) override;
  HRESULT STDMETHODCALLTYPE put_src(BSTR source) override;
  HRESULT STDMETHODCALLTYPE get_ClientCLSID(BSTR* clsid) override;
  HRESULT STDMETHODCALLTYPE put_ClientCLSID(BSTR clsid) override;
  HRESULT STDMETHODCALLTYPE get_OEMCode(BSTR* code) override;
  HRESULT STDMETHODCALLTYPE put_OEMCode(BSTR code) override;
  HRESULT STDMETHODCALLTYPE get_ShowToolbars(VARIANT_BOOL* show) override;
  HRESULT STDMETHODCALLTYPE put_ShowToolbars(VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) override;
  HRESULT STDMETHODCALLTYPE get_ErrorState(VARIANT_BOOL* failed) override;
  HRESULT STDMETHODCALLTYPE get_LastError(IDispatch** error) override;
  HRESULT STDMETHODCALLTYPE get_ActiveDocument(IKSReaderDocument** document) override;
  HRESULT STDMETHODCALLTYPE put_StartupDocument(BSTR document) override;
  HRESULT STDMETHODCALLTYPE get_StartupDocument(BSTR* document) override;
  HRESULT STDMETHODCALLTYPE put_Style(BSTR style) override;
  HRESULT STDMETHODCALLTYPE get_Style(BSTR* style) override;
  HRESULT STDMETHODCALLTYPE put_LanguageID(LONG language) override;
  HRESULT STDMETHODCALLTYPE get_LanguageID(LONG* language) override;
  HRESULT STDMETHODCALLTYPE Start(BSTR clientClsid, BSTR oemCode, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetDocument(VARIANT document, IKSReaderDocument** found) override;
  HRESULT STDMETHODCALLTYPE PrintOut(VARIANT from, VARIANT to, VARIANT fast, VARIANT dpi,
                                     VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Exec(BSTR command, ULONG options, VARIANT in, VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE NewWindow(ULONG options, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE RefreshViewer(ULONG delay) override;
  HRESULT STDMETHODCALLTYPE GetSharePointSite(IDispatch** site) override;
  HRESULT STDMETHODCALLTYPE OpenFileFromStorage(IStorage* storage, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PutOfficeApplication(IDispatch* application) override;
  HRESULT STDMETHODCALLTYPE OpenEmbedded(IUnknown* embedded, IOleClientSite* site, RECT* position) override;
  HRESULT STDMETHODCALLTYPE GetApplicationTitle(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE QuitApplication() override;

  // IObjectSafety: both options supported, for every interface the control has.
  HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override;
  HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override;

  // The nine persisted properties, in order: _cx, _cy, StartupDocument,
  // src, ClientCLSID, OEMCode, ShowToolbars, Style, BackColor. Loading sets
  // them through their setters.
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;
  using ks::ActiveXControl::InitNew;
  using ks::ActiveXControl::Load;
  using ks::ActiveXControl::Save;

  // KSOOleBase
  const CLSID& ObjectClassId() const override;
  void OnSourceSet(bool deferred) override;
  HRESULT GetSourceClientSite(IOleClientSite** site) override;
  void OnDocumentActivated(BSTR documentId) override;
  void OnDocumentActivatedEx(BSTR documentId) override;
  void OnWorkspaceOpened() override;
  void OnWorkspaceBeforeClose() override;
  void OnWorkspaceBeforeSave(VARIANT_BOOL* cancel) override;
  void OnWorkspaceSaved() override;

 protected:
  const CLSID& ControlClassId() const override;
  const IID& ControlEventsIid() const override;
  DWORD MiscStatus() const override { return kMiscStatus; }
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;

 private:
  void OnCreate(HWND window);
  void OnOpenTimer(HWND window);
  void OpenSource();
  bool CopyStorageToFile();
  void LayoutFrame();
  void EndHostedApplication();
  void Changed(DISPID id);
  ks::ComPtr<IKSApplication> HostedRoot() const;
  HRESULT Fire(DISPID id);

  std::unique_ptr<KS3_App> m_app;
  bool m_ready = false;
  bool m_ended = false;
  ks::ComPtr<IDispatch> m_office;
  ks::ComPtr<IKSReaderOle> m_embedded;
  ks::ComPtr<IOleClientSite> m_embeddingSite;
  ks::wstring m_startupDocument;
  OLE_COLOR m_backColor = 0x80000005;  // the window colour
  bool m_dirty = false;
  DWORD m_safety = 0;
  ks::ConnectionPoint& m_events;
};

}  // namespace kestrane

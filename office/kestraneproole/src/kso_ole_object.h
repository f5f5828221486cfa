// KSOleObject: the OLE object an Office document embeds to carry a .3D
// document, one implementation for both classes of the server: the Word
// and Excel object KestraneOleDll ("Orvane.WorkSpace", insertable) and the
// PowerPoint object KestraneOlePPT ("Orvane.Reader.PPT", a control), which
// differs only where its overrides say.
//
//   ks::ComPtr<IOleObject> object;
//   CoCreateInstance(CLSID_KestraneOleDll, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOleObject>(), object.PutVoid());
//   object->SetClientSite(site);                       // set-client-site-first
//   storage->InitNew(nullptr);                         // or Load(storage)
//   ole->PutPreview(picture, VARIANT_FALSE, &ok);      // IKSReaderOle
//   ole->EmbedFromFile(document, VARIANT_FALSE, &ok);
//   object->DoVerb(OLEIVERB_PRIMARY, nullptr, site, 0, parent, &position);   // hosts the viewer
//
// While inactive the object draws its preview (IViewObject::Draw, the
// presentation metafile of IDataObject::GetData, WM_PAINT). Activated, its
// window holds an "AtlAxWin71" host window with the main program's reader
// control ("Kestrane3.KestraneProAx"), which opens the document from the
// load timer (1000, 100 ms). Deactivation asks whether to keep the changes,
// refreshes the preview from the viewer's snapshot, writes the workspace
// back into the document and asks the container to save the object.
//
// Members that need the viewer answer OLE_E_NOTRUNNING without one.
// IProvideClassInfo::GetClassInfo answers E_NOTIMPL: this layer keeps no
// type information objects.
#pragma once

#include <vector>

#include "app/iks_reader.h"
#include "app/iks_reader_workspace.h"
#include "office/kestraneproole/iks_reader_ole_private.h"
#include "office/kestraneproole/src/kso_ole_base.h"
#include "office/kestraneproole/src/kso_ole_persist_file.h"
#include "office/kestraneproole/src/kso_ole_persist_storage.h"
#include "office/kestraneproole/src/kso_ole_plugin_holder.h"
#include "platform/com/activex_control.h"
#include "platform/com/browser_host.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/runnable_object.h"

namespace proole {

// The load timer of the object's window.
inline constexpr UINT_PTR kLoadTimer = 1000;
inline constexpr UINT kLoadDelayMs = 100;
// What the object's class key says of the content aspect: recompose on
// resize, can't link inside, inside-out, activate when visible, always run,
// set client site first.
inline constexpr DWORD kOleMiscStatus = 133521;
inline constexpr const char16_t* kViewerProgId = u"Kestrane3.KestraneProAx";
inline constexpr const char16_t* kQuestionCaption = u"Kestrane";
inline constexpr const char16_t* kSaveChangesQuestion = u"Do You Want Save Changes";
inline constexpr const char16_t* kNewFileQuestion = u"You have loaded new file, Do you want continue?";

class KSOleObject : public ks::ComObject<KSOleObject, ks::Dual<IKSReaderOle>, IKSReaderOlePrivate,
                                         KSOleIPersistStorage<KSOleObject>, KSOleIPersistFile, ks::AlwaysRunning,
                                         IServiceProvider, ks::ActiveXControl>,
                    public KSOOleBase {
 public:
  static constexpr bool kAggregatable = true;
  static constexpr bool kApartmentThreaded = true;

  ~KSOleObject() override;

  // IKSReaderOle
  HRESULT STDMETHODCALLTYPE get_Workspace(IKSReaderWorkspace** workspace) override;
  // The colour is kept nowhere: setting changes nothing, reading succeeds
  // with no colour of the object's (black), never with the caller's memory
  // left as it was.
  HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* color) override {
    if (color) *color = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EmbedFromFile(BSTR filePath, VARIANT_BOOL deleteOnClose, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE OpenedInWindow(LONG window) override;
  HRESULT STDMETHODCALLTYPE GetSizeHimetric(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSizeHimetric(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE PutPreview(BSTR filePath, VARIANT_BOOL deleteOnClose, VARIANT_BOOL* result) override;

  // IKSReaderOlePrivate
  // The viewer's tool bars are the viewer's own: the object keeps no choice
  // of them, so setting changes nothing and reading answers VARIANT_FALSE.
  HRESULT STDMETHODCALLTYPE get_ShowToolbars(VARIANT_BOOL* show) override {
    if (show) *show = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ShowToolbars(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FirstDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE LastDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE NextDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE PrevDocument(VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GotoDocument(VARIANT document, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GetDocument(VARIANT document, IKSReaderDocument** found) override;
  HRESULT STDMETHODCALLTYPE get_ActiveDocument(IKSReaderDocument** document) override;
  HRESULT STDMETHODCALLTYPE GetContainerName(BSTR* name) override;

  // IServiceProvider: every service is the object itself.
  HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID riid, void** ppv) override;

  // IOleObject
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* activeSite, LONG index, HWND parent,
                                   const RECT* position) override;
  HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  // The control class answers EnumVerbs and GetUserType from the class key;
  // the status bits come from there too.
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
  // IOleInPlaceObject: the deactivation questions, then the end of the activation.
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  // IViewObjectEx: opaque, over a solid background.
  HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* status) override;
  // IDataObject: the presentation metafile (TYMED_MFPICT) only.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  // IPersistStreamInit: the 12-byte property record.
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT STDMETHODCALLTYPE InitNew() override;
  // IPersistStorage's and IPersistFile's members of the same names stay theirs.
  using KSOleIPersistStorage<KSOleObject>::InitNew;
  using KSOleIPersistStorage<KSOleObject>::Load;
  using KSOleIPersistStorage<KSOleObject>::Save;
  using KSOleIPersistFile::Load;
  using KSOleIPersistFile::Save;
  // ISpecifyPropertyPages: none.
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;
  // IProvideClassInfo2: no default source named.
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

  // KSOOleBase
  HRESULT UpdatePreview() override { return RefreshPreview(true); }
  HRESULT QueryClassID(CLSID* clsid) override;
  HRESULT SaveDocument() override;
  HRESULT LoadDocument(bool deferred) override;
  HRESULT QueryClientSite(IOleClientSite** site) override;

  // What KSOleIPersistStorage asks of its object.
  void GetExtentHimetric(uint32_t& cx, uint32_t& cy) const;
  void SetExtentHimetric(uint32_t cx, uint32_t cy);
  void SetPropertiesClean() { SetDirty(false); }

  // State for the tests and the example container.
  HWND HostWindow() const { return host_; }
  HWND OpenedWindow() const { return opened_; }
  bool ControlCreated() const { return controlCreated_; }

 protected:
  explicit KSOleObject(const CLSID& clsid);

  // The primary verb and the ten verb hooks, in this order; all but the
  // primary verb and the hide hooks change nothing by default.
  virtual HRESULT OnPrimaryVerb(const RECT* position, HWND parent);
  virtual HRESULT OnPreVerbShow() { return S_OK; }
  virtual HRESULT OnPostVerbShow() { return S_OK; }
  virtual HRESULT OnPreVerbInPlaceActivate() { return S_OK; }
  virtual HRESULT OnPostVerbInPlaceActivate() { return S_OK; }
  virtual HRESULT OnPreVerbUIActivate() { return S_OK; }
  virtual HRESULT OnPostVerbUIActivate() { return S_OK; }
  // The deactivation questions, then (after hiding) the end of the activation.
  virtual HRESULT OnPreVerbHide();
  virtual HRESULT OnPostVerbHide();
  virtual HRESULT OnPreVerbOpen() { return S_OK; }
  virtual HRESULT OnPostVerbOpen() { return S_OK; }

  // Close's steps after the control class's close: the Word and Excel
  // object releases its document file.
  virtual void AfterClose() { ReleaseDocumentFile(); }
  // SetExtent marks the storage modified (the PowerPoint object does not).
  virtual bool ExtentMarksStorage() const { return true; }

  // ks::ActiveXControl
  const CLSID& ControlClassId() const override { return clsid_; }
  const IID& ControlEventsIid() const override { return DIID__IKSReaderEvents; }
  DWORD MiscStatus() const override { return kOleMiscStatus; }
  bool SupportsErrorInfo(REFIID riid) const override { return riid == ks::IidOf<IKSReaderOle>(); }
  // No property bag: the object persists in a storage or a stream.
  bool OffersInterface(REFIID riid) const override { return riid != ks::IidOf<IPersistPropertyBag>(); }
  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override;
  HRESULT OnDraw(ks::DrawInfo& info) override;

  // The in-place activation of the control class, then a view change.
  HRESULT ActivateInPlace(LONG verb, IOleClientSite* activeSite);
  // Brings the separate window the document is shown in to the top.
  void RaiseOpenedWindow();
  // The deactivation questions; the preview refreshed when the answers ask.
  void AskDeactivationQuestions();
  // The control class's in-place deactivation, then the viewer ended.
  HRESULT EndActivation();
  // The snapshot of the active document's 3D, then 2D viewer as the new
  // preview; the workspace saved back when asked and `saveBack` allows it;
  // the container asked to save the object.
  HRESULT RefreshPreview(bool saveBack);
  void NotifyViewAndData();

 private:
  struct AdviseSinkEntry {
    DWORD connection;
    ks::ComPtr<IAdviseSink> sink;
  };

  // The window's handlers.
  void OnCreate(HWND window);
  void OnTimer(HWND window, UINT_PTR id);
  void OnSize(HWND window);
  void OnDestroy();
  void OpenDocumentNow();
  HWND QuestionOwner() const;
  template <class SnapshotViewer>
  void SnapshotInto(SnapshotViewer* viewer, bool saveBack);
  void SendOnSave();
  HRESULT ViewerOrNotRunning(IKSReader** viewer) const;

  CLSID clsid_;
  ks::ConnectionPoint& events_;
  SIZEL extent_{5080, 5080};
  HWND opened_ = nullptr;
  ks::wstring containerName_;
  bool controlCreated_ = false;
  KSOlePluginHolder plugins_;
  HWND host_ = nullptr;
  bool saveRequested_ = false;
  std::vector<AdviseSinkEntry> adviseSinks_;
};

}  // namespace proole

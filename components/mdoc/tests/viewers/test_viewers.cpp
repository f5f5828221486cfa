/*
 * Provides three COM viewer components for the tests, built from one template and told apart by a
 * compile-time kind. The 3D and 2D viewers create a real control in an ActiveX host window when
 * they are initialized, and pass loading, saving, pictures and snapshots on to it; the generic
 * viewer has no control. Most members also add their name and argument to a text log, which a test
 * reads with get_Calls and empties with ClearCalls. Marks in the document's name, such as
 * "(nosnapshot)", make chosen members answer false, so the name must be set before those members
 * are called. The tables at the end register the three classes with the COM server.
 */
#include "components/mdoc/tests/viewers/test_viewers.h"

#include <string>

#include "framework/src/ks3_component_class.h"
#include "platform/base/path.h"
#include "platform/base/wholefile.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/classfactory.h"
#include "platform/com/com_guard.h"
#include "platform/com/server.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "viewer2d/iplover.h"
#include "viewer2d/plover_ids.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/iorv_saving.h"
#include "viewer3d/orbis3d_ids.h"

namespace mdoc_test_viewers {
namespace {

// k3D hosts the Orbis control and k2D the Plover control; kGeneric hosts none and shows its own
// window.
enum class Kind { k3D, k2D, kGeneric };

// A parameter as a viewer reads its argument: the first item of the
// parameter string, its quotes taken off.
ks::wstring Unquoted(BSTR text) {
  // The framework's task parser does the splitting, so a quoted path that contains spaces stays
  // one item.
  KS3_Task task;
  task.ParseParameters(text);
  ks::wstring first;
  task.FirstParameter(first);
  return first;
}

template <class D, class I, Kind kKind>
class TestViewer : public KS3_ComponentClass<D, I> {
 public:
  HRESULT STDMETHODCALLTYPE SetUID(BSTR uid) override {
    // Kept because SaveXML builds its file name from the UID. A null string is stored as an empty
    // one.
    m_uid = uid ? ks::wstring(ks::BstrView(uid)) : ks::wstring();
    return Record(u"SetUID", uid);
  }
  HRESULT STDMETHODCALLTYPE SetName(BSTR name) override {
    // The stored name also steers the answers: Close, GetHasChanged, SaveBinaries, SavePreview and
    // the snapshots look for marks in it.
    m_name = name ? ks::wstring(ks::BstrView(name)) : ks::wstring();
    return Record(u"SetName", name);
  }
  HRESULT STDMETHODCALLTYPE SetWorkspacePathName(BSTR path) override { return Record(u"SetWorkspacePathName", path); }
  HRESULT STDMETHODCALLTYPE SetWorkingFolder(BSTR folder) override { return Record(u"SetWorkingFolder", folder); }
  HRESULT STDMETHODCALLTYPE New(VARIANT_BOOL* result) override {
    if (result) *result = VARIANT_TRUE;
    return Record(u"New", nullptr);
  }
  HRESULT STDMETHODCALLTYPE GetViewerHostWnd(LONG* window) override {
    // Window handles have 32 significant bits even in a 64-bit process, so the narrowing to LONG
    // loses nothing.
    if (window) *window = static_cast<LONG>(reinterpret_cast<uintptr_t>(m_viewerWindow));
    return Record(u"GetViewerHostWnd", nullptr);
  }
  HRESULT STDMETHODCALLTYPE GetControl(IDispatch** control) override {
    if (!control) return E_INVALIDARG;
    *control = m_control.Get();
    // The caller gets a reference of its own to release. Without a control the answer is null,
    // still with S_OK.
    if (*control) (*control)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenXML(BSTR path, VARIANT_BOOL* result) override {
    if (result) *result = VARIANT_FALSE;
    // The log keeps the argument as it came, quotes included; only Load gets the bare path.
    Record(u"OpenXML", path);
    Load(Unquoted(path));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close(VARIANT_BOOL* result) override {
    // A document with "(keep)" in its name refuses to close.
    if (result) *result = m_name.find(u"(keep)") == ks::wstring::npos ? VARIANT_TRUE : VARIANT_FALSE;
    return Record(u"Close", nullptr);
  }
  HRESULT STDMETHODCALLTYPE GetHasChanged(VARIANT_BOOL* changed) override {
    // Not logged, so asking for the changed state does not disturb a log that a test compares.
    if (changed) *changed = m_name.find(u"(changed)") != ks::wstring::npos ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DemandLoad() override { return Record(u"DemandLoad", nullptr); }
  HRESULT STDMETHODCALLTYPE Navigate(BSTR link, VARIANT_BOOL* result) override {
    if (result) *result = VARIANT_TRUE;
    return Record(u"Navigate", link);
  }
  HRESULT STDMETHODCALLTYPE Import(BSTR path, VARIANT_BOOL* result) override {
    if (result) *result = VARIANT_TRUE;
    return Record(u"Import", path);
  }
  // The three questions answer yes even for a "(nosnapshot)" document, so the refusal comes from
  // the snapshot itself and not from the check before it.
  HRESULT STDMETHODCALLTYPE CanCopySnapshot(VARIANT_BOOL* result) override { return Yes(result); }
  HRESULT STDMETHODCALLTYPE CanCopyVectorSnapshot(VARIANT_BOOL* result) override { return Yes(result); }
  HRESULT STDMETHODCALLTYPE CanPasteSnapshotFromInfo(VARIANT_BOOL* result) override { return Yes(result); }
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR folder, VARIANT_BOOL* result) override {
    Record(u"SaveBinaries", nullptr);
    bool written = !Named(u"(nobinaries)");
    // With "(nobinaries)" the control is not called at all. The generic viewer has no binaries to
    // write and answers true without doing anything.
    if (written && kKind != Kind::kGeneric) written = CallSaving(&IOrvSaving::orvSaveBinaries, Folder(folder));
    return Answer(result, written);
  }
  HRESULT STDMETHODCALLTYPE SaveXML(BSTR folder, VARIANT_BOOL* result) override {
    Record(u"SaveXML", nullptr);
    // With the folder "C:/t" and the UID "{1}" the file is "C:/t/plv_{1}.xml".
    const ks::wstring file = Folder(folder) + u"plv_" + m_uid + u".xml";
    if constexpr (kKind == Kind::kGeneric) {
      std::string local;
      // With no control to write the document, the generic viewer writes a fixed page itself, so
      // that a file exists after saving.
      return Answer(result, ks::ToLocalPath(file, local) == ERROR_SUCCESS && ks::WriteFileAtomically(local, "<html/>"));
    } else {
      return Answer(result, CallSaving(&IOrvSaving::orvSaveXML, file));
    }
  }
  HRESULT STDMETHODCALLTYPE SavePreview(BSTR folder, VARIANT_BOOL* result) override {
    Record(u"SavePreview", nullptr);
    // The mark is tested first, so a "(nopreview)" document leaves no picture file behind.
    return Answer(result, !Named(u"(nopreview)") && Picture(Folder(folder) + u"BirdEye.bmp"));
  }
  HRESULT STDMETHODCALLTYPE SetHasChanged(VARIANT_BOOL changed) override {
    return Record(changed ? u"SetHasChanged true" : u"SetHasChanged false", nullptr);
  }
  // The print members and Stop touch neither printer nor control: they answer true and leave a log
  // entry.
  HRESULT STDMETHODCALLTYPE Print(VARIANT_BOOL* result) override { return Answer(result, true, u"Print"); }
  HRESULT STDMETHODCALLTYPE PrintRegion(VARIANT_BOOL* result) override { return Answer(result, true, u"PrintRegion"); }
  HRESULT STDMETHODCALLTYPE PrintPreview(VARIANT_BOOL region, VARIANT_BOOL* result) override {
    return Answer(result, true, region ? u"PrintPreview region" : u"PrintPreview");
  }
  HRESULT STDMETHODCALLTYPE Stop(VARIANT_BOOL* result) override { return Answer(result, true, u"Stop"); }
  HRESULT STDMETHODCALLTYPE ClpCopy() override { return Record(u"ClpCopy", nullptr); }
  HRESULT STDMETHODCALLTYPE ClpPaste() override { return Record(u"ClpPaste", nullptr); }
  HRESULT STDMETHODCALLTYPE LargeToolbars(VARIANT_BOOL large) override {
    return Record(large ? u"LargeToolbars true" : u"LargeToolbars false", nullptr);
  }
  HRESULT STDMETHODCALLTYPE ExportBMP(BSTR path, VARIANT_BOOL* result) override {
    Record(u"ExportBMP", path);
    // This export really writes a file, through the control. The JPG, EMF, U3D and section exports
    // below only log the request and report success.
    return Answer(result, Picture(Unquoted(path)));
  }
  HRESULT STDMETHODCALLTYPE ExportJPG(BSTR path, LONG* result) override {
    if (result) *result = 1;
    return Record(u"ExportJPG", path);
  }
  HRESULT STDMETHODCALLTYPE ExportEMF(BSTR path, VARIANT_BOOL* result) override {
    return Answer(result, true, u"ExportEMF", path);
  }
  HRESULT STDMETHODCALLTYPE ExportU3D(BSTR path, VARIANT_BOOL* result) override {
    return Answer(result, true, u"ExportU3D", path);
  }
  HRESULT STDMETHODCALLTYPE ExportSectionEMF(BSTR path, VARIANT_BOOL* result) override {
    return Answer(result, true, u"ExportSectionEMF", path);
  }
  HRESULT STDMETHODCALLTYPE Snapshot(IDispatch* control, BSTR source, VARIANT_BOOL* result) override {
    return TakeSnapshot(u"Snapshot", control, source, result);
  }
  HRESULT STDMETHODCALLTYPE VectorSnapshot(IDispatch* control, BSTR source, VARIANT_BOOL* result) override {
    return TakeSnapshot(u"VectorSnapshot", control, source, result);
  }
  HRESULT STDMETHODCALLTYPE PasteSnapshotFromInfo(IDispatch* control, BSTR source, VARIANT_BOOL* result) override {
    return TakeSnapshot(u"PasteSnapshotFromInfo", control, source, result);
  }
  HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) override {
    // The caller receives a new string with all entries so far, joined by "|", and has to free it.
    // Reading does not empty the log.
    if (!calls) return E_INVALIDARG;
    return ks::Guarded([&] {
      *calls = ks::NewBstr(m_calls);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE ClearCalls() override {
    m_calls.clear();
    return S_OK;
  }

  void OnDraw(HDC) override {}
  bool OnClose() override { return true; }
  void OnInitialize() override {
    if constexpr (kKind == Kind::kGeneric) {
      // The component's own window stands in for the viewer window, and m_control stays null.
      m_viewerWindow = this->GetHwnd();
      return;
    }
    // This registers the host window class, so it has to come before the window of that class is
    // created.
    AtlAxWinInit();
    RECT client{};
    GetClientRect(this->GetHwnd(), &client);
    // A parent that has no size yet would give an empty child, so each side falls back on its own:
    // 400 wide, 300 high.
    m_viewerWindow = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                     client.right > 0 ? client.right : 400, client.bottom > 0 ? client.bottom : 300,
                                     this->GetHwnd(), nullptr, nullptr, nullptr);
    ks::ComPtr<IUnknown> host;
    ks::ComPtr<IAxWinHostWindow> hostWindow;
    const WCHAR* name = kKind == Kind::k3D ? kOrbisVersionIndependentProgId : kPloverVersionIndependentProgId;
    // Each step needs the one before it. If any of them fails, m_control stays null, and the
    // members that use the control check for that.
    if (m_viewerWindow && SUCCEEDED(AtlAxGetHost(m_viewerWindow, host.Put())) &&
        SUCCEEDED(host->QueryInterface(ks::IidOf<IAxWinHostWindow>(), hostWindow.PutVoid())) &&
        SUCCEEDED(hostWindow->CreateControl(name, m_viewerWindow, nullptr)))
      hostWindow->QueryControl(IID_IDispatch, m_control.PutVoid());
  }
  void OnShow(int) override {}
  void OnShown(int) override {}
  bool DoPerform(KS3_Task& task, bool*) override {
    // The verb is not checked here: whatever arrives is logged and accepted. CanPerform is where
    // verbs are turned down.
    Record((u"Perform " + task.GetVerb()).c_str(), nullptr);
    return true;
  }
  // The 3D and 2D viewers take imports into their document.
  bool CanPerform(KS3_Task& task) override {
    return task.Is(u"ViewerVerb") || task.Is(u"checkout") || (kKind != Kind::kGeneric && task.Is(u"Import"));
  }
  bool GetUIState(KS3_Task&) override { return false; }
  // Both directions are logged, so a test can see the order in which documents lose and gain
  // activation.
  void OnActivate(bool active) override { Record(active ? u"Activate" : u"Deactivate", nullptr); }

 private:
  static HRESULT Yes(VARIANT_BOOL* result) {
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT Answer(VARIANT_BOOL* result, bool value, const WCHAR* member = nullptr, BSTR argument = nullptr) {
    if (result) *result = value ? VARIANT_TRUE : VARIANT_FALSE;
    // Without a member name nothing is logged; callers that have already recorded themselves use
    // it that way and avoid a second entry.
    return member ? Record(member, argument) : S_OK;
  }
  // A mark may stand anywhere in the name, so one name can carry several.
  bool Named(const WCHAR* mark) const { return m_name.find(ks::WView(mark)) != ks::wstring::npos; }
  // The folder argument unquoted, ending in a separator.
  static ks::wstring Folder(BSTR folder) {
    ks::wstring text = Unquoted(folder);
    // "C:/t" becomes "C:/t/", while a folder that already ends in either separator is left alone.
    // Empty text stays empty, as a lone "/" would mean the root.
    if (!text.empty() && text.back() != u'/' && text.back() != u'\\') text.push_back(u'/');
    return text;
  }
  bool CallSaving(HRESULT (STDMETHODCALLTYPE IOrvSaving::*member)(BSTR, VARIANT_BOOL*), const ks::wstring& path) {
    ks::ComPtr<IOrvSaving> saving;
    VARIANT_BOOL done = VARIANT_FALSE;
    // The flag set by the control decides, not the HRESULT of the call. It starts as false, so a
    // missing control or interface counts as a failed save.
    if (m_control && SUCCEEDED(m_control->QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid())))
      (saving.Get()->*member)(ks::Bstr(path).Get(), &done);
    return done == VARIANT_TRUE;
  }
  // The control's picture written to `path`.
  bool Picture(const ks::wstring& path) {
    VARIANT_BOOL done = VARIANT_FALSE;
    ks::ComPtr<IOrbis> orbis;
    ks::ComPtr<IPlover> plover;
    if (!m_control) return false;
    // The control is recognised by the interface it supports and not by kKind: IOrbis means 3D,
    // IPlover 2D. If it has neither, `done` stays false.
    if (SUCCEEDED(m_control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())))
      orbis->RasterSnapshot(ks::Bstr(path).Get(), 120, 90, 72, &done);
    else if (SUCCEEDED(m_control->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid())))
      plover->SaveAsBMP(ks::Bstr(path).Get(), 72, &done);
    return done != VARIANT_FALSE;
  }
  // A snapshot member: the 2D control takes the 3D control's picture
  // (a paste as a new drawing, the others into the document).
  HRESULT TakeSnapshot(const WCHAR* member, IDispatch* control, BSTR source, VARIANT_BOOL* result) {
    ks::ComPtr<IOrbis> orbis;
    ks::ComPtr<IPlover> plover;
    // The source must be a 3D control and this viewer's own control a 2D one, so the 3D and
    // generic viewers answer false to every snapshot. The name's mark is tested before this
    // viewer's control is used.
    bool taken = control && SUCCEEDED(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) &&
                 !Named(u"(nosnapshot)") && m_control &&
                 SUCCEEDED(m_control->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid()));
    if (taken && ks::WView(member) == u"PasteSnapshotFromInfo") {
      ks::ComPtr<IKS_PaperSpace> drawing;
      plover->CreateOrbisSnapshot(control, source, drawing.Put());
      // The paste is judged by the drawing that comes back, the other two members by the flag that
      // LoadSnapshot sets.
      taken = drawing != nullptr;
    } else if (taken) {
      VARIANT_BOOL loaded = VARIANT_FALSE;
      plover->LoadSnapshot(control, source, VARIANT_FALSE, &loaded);
      taken = loaded != VARIANT_FALSE;
    }
    // Logged after the attempt and whether or not it worked, so a refused snapshot appears in the
    // log as well.
    return Answer(result, taken, member, source);
  }
  // Activate followed by Snapshot with the source "{1}" reads "Activate|Snapshot {1}". A null
  // argument adds nothing after the name. The constant S_OK lets members end by returning this
  // call.
  HRESULT Record(const WCHAR* member, BSTR argument) {
    if (!m_calls.empty()) m_calls += u"|";
    m_calls += ks::WView(member);
    if (argument) {
      m_calls += u" ";
      m_calls += ks::BstrView(argument);
    }
    return S_OK;
  }
  void Load(const ks::wstring& path) {
    if constexpr (kKind == Kind::k3D) {
      ks::ComPtr<IOrbis> orbis;
      ks::ComPtr<IKS_OrbisPrivate> inner;
      // Both interfaces are fetched before anything is changed, so a control that lacks one of
      // them is left untouched.
      if (!m_control || FAILED(m_control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) ||
          FAILED(m_control->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner.PutVoid())))
        return;
      // The root path is set before the import, so it is already in place while the scene is read.
      inner->SetRootPath(ks::Bstr(path).Get());
      LONG loaded = -1;
      orbis->SceneImportFile(ks::Bstr(path).Get(), &loaded);
    } else if constexpr (kKind == Kind::k2D) {
      ks::ComPtr<IPlover> plover;
      if (!m_control || FAILED(m_control->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid()))) return;
      VARIANT_BOOL loaded = VARIANT_FALSE;
      plover->LoadDocument(ks::Bstr(path).Get(), VARIANT_FALSE, &loaded);
    }
  }

  ks::wstring m_calls;
  ks::wstring m_name;
  ks::wstring m_uid;
  // Not destroyed by this class: in the 3D and 2D viewers it is a child window, which Windows
  // destroys together with its parent.
  HWND m_viewerWindow = nullptr;
  // Null in the generic viewer, before OnInitialize, and when the control could not be created.
  ks::ComPtr<IDispatch> m_control;
};

}  // namespace

class KS_TestViewer3D final : public TestViewer<KS_TestViewer3D, IKSTestViewer3D, Kind::k3D> {
 public:
  // The same text as the name in this class's kClasses entry below; the other two viewers follow
  // the same pattern.
  static constexpr const WCHAR* kComponentName = u"Viewer";
};
class KS_TestViewer2D final : public TestViewer<KS_TestViewer2D, IKSTestViewer2D, Kind::k2D> {
 public:
  static constexpr const WCHAR* kComponentName = u"2DViewer";
};
class KS_TestGenViewer final : public TestViewer<KS_TestGenViewer, IKSTestGenViewer, Kind::kGeneric> {
 public:
  static constexpr const WCHAR* kComponentName = u"GenViewer";
};

}  // namespace mdoc_test_viewers

namespace {

// One entry per viewer, pairing a class id with the factory that makes it. A new viewer needs an
// entry here to be offered by the server.
const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<mdoc_test_viewers::KS_TestViewer3D>::GetClassObject,
     .clsid = CLSID_KS_TestViewer3D,
     .name = u"Viewer"},
    {.getClassObject = ks::ClassFactory<mdoc_test_viewers::KS_TestViewer2D>::GetClassObject,
     .clsid = CLSID_KS_TestViewer2D,
     .name = u"2DViewer"},
    {.getClassObject = ks::ClassFactory<mdoc_test_viewers::KS_TestGenViewer>::GetClassObject,
     .clsid = CLSID_KS_TestGenViewer,
     .name = u"GenViewer"},
};
// Refers to kClasses without copying the entries, so the table is static and lasts as long as the
// module. No type library or interfaces are listed.
const ks::ServerDescription kServer{.module = u"KS_MDocTestViewers",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .appId = nullptr,
                                    .progIdModule = u"KestranePro"};

}  // namespace

// Stands outside the namespaces and after kServer, the description that it hands to the exported
// server functions.
KS_COM_SERVER_EXPORTS(kServer)

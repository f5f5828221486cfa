// Ksui3DTreeControl: what the 3D view tree and the PMI tree share. Each is
// an ActiveX control over our tree control (KsuiTreeHost) bound to one 3D
// control (IOrbis), whose events it receives (OrbisEventSink, each event
// under a catch-all):
//
//   class Ksui3DViewTree final
//       : public Ksui3DTreeControl<Ksui3DViewTree, IKsui3DViewTree, _IKsui3DViewTreeEvents> {
//     static const CLSID& ClassId();
//     void SetUpWindow(HWND window);           // after the tree control was made
//     void FreeRecords();                      // before the window and its items go
//     void Rebuild() override;                 // from Orbis()
//     void OnViewRemoved(LONG id);             // hides the base's empty handler
//   };
//
// Shared here: the seven stock properties (saved with the extent), SetViewerControl (events moved
// to the new viewer and the tree rebuilt; null or an object without IOrbis
// unbinds and keeps the nodes), GetNodes, an ExecuteCommand that runs
// nothing, IKsuiCommonControl (UpdateControl does nothing), the window's
// messages (creation makes the tree control and the nodes object; a size
// change lays it out; WM_SHOWWINDOW is answered 0; destruction drops the
// events and the records; reflected notifications from 0x2000 go, less
// 0x2000, to the default procedure).
#pragma once

#include "platform/com/activex_control.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/stock_properties.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "ui/iksui_common_control.h"
#include "ui/src/helpers/orbis_event_sink.h"
#include "ui/src/settings/ksui_settings.h"
#include "ui/src/trees/tree_host.h"
#include "utility/vel_error.h"
#include "viewer3d/iorbis.h"

namespace ksui {

template <class Derived, class Itf, class EventsItf>
class Ksui3DTreeControl
    : public ks::ComObject<Derived, ks::Dual<Itf>, ks::Dual<IKsuiCommonControl>, ks::ActiveXControl>,
      public KsuiTreeHost {
 public:
  static constexpr bool kApartmentThreaded = true;
  static constexpr DWORD kMiscStatus = 131473;
  static constexpr int kTreeControlId = 1;
  static constexpr UINT kFirstReflected = 0x2000;

  // Itf: the stock properties.
  HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) override {
    return this->PutStockProperty(DISPID_BACKCOLOR, [&] { stock_.backColor = colour; });
  }
  HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) override { return Get(colour, stock_.backColor); }
  HRESULT STDMETHODCALLTYPE put_BackStyle(LONG style) override {
    return this->PutStockProperty(DISPID_BACKSTYLE, [&] { stock_.backStyle = style; });
  }
  HRESULT STDMETHODCALLTYPE get_BackStyle(LONG* style) override { return Get(style, stock_.backStyle); }
  HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) override {
    return this->PutStockProperty(DISPID_BORDERCOLOR, [&] { stock_.borderColor = colour; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) override { return Get(colour, stock_.borderColor); }
  HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) override {
    return this->PutStockProperty(DISPID_BORDERSTYLE, [&] { stock_.borderStyle = style; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) override { return Get(style, stock_.borderStyle); }
  HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) override {
    return this->PutStockProperty(DISPID_BORDERWIDTH, [&] { stock_.borderWidth = width; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) override { return Get(width, stock_.borderWidth); }
  HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) override {
    return this->PutStockProperty(DISPID_BORDERVISIBLE, [&] { stock_.borderVisible = visible; });
  }
  HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) override {
    return Get(visible, stock_.borderVisible);
  }
  HRESULT STDMETHODCALLTYPE put_Appearance(SHORT appearance) override {
    return this->PutStockProperty(DISPID_APPEARANCE, [&] { stock_.appearance = appearance; });
  }
  HRESULT STDMETHODCALLTYPE get_Appearance(SHORT* appearance) override { return Get(appearance, stock_.appearance); }

  // Itf: the trees' members.
  HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* object) override {
    events_.Unadvise();
    ks::ComPtr<IOrbis> viewer;
    if (object) {
      const HRESULT hr = object->QueryInterface(ks::IidOf<IOrbis>(), viewer.PutVoid());
      if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
    }
    viewer_ = viewer;
    if (!viewer_) return S_OK;
    events_.Advise(viewer_.Get());
    Guarded([this] { Rebuild(); });
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) override {
    if (!nodes) return E_INVALIDARG;
    if (!Nodes()) CreateNodesObject();
    *nodes = ks::ComPtr<IKsuiTreeNodes>(Nodes()).Detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG, VARIANT_BOOL* result) override {
    if (!result || command == 0) return E_INVALIDARG;
    *result = VARIANT_FALSE;
    return S_OK;
  }

  // IKsuiCommonControl
  HRESULT STDMETHODCALLTYPE SetViewer(IUnknown* view) override { return SetViewerControl(view); }
  HRESULT STDMETHODCALLTYPE UpdateControl() override { return S_OK; }

  // State, for hosts and tests.
  IOrbis* Orbis() const { return viewer_.Get(); }
  ks::ui::TreeItems* Items() const {
    ks::ui::TreeControl* tree = Tree();
    return tree ? tree->Items().get() : nullptr;
  }
  // The receiver of the bound viewer's events (as the viewer calls it).
  OrbisEventSink& ViewerReceiver() { return events_; }

 protected:
  Ksui3DTreeControl() : KsuiTreeHost(kTreeControlId, Derived::kToolbarId, &updating_), events_(*this) {
    this->AddConnectionPoint(ks::IidOf<EventsItf>());
  }
  ~Ksui3DTreeControl() override { events_.Unadvise(); }

  // The viewer's events; each tree hides those it answers.
  void OnMouseAction(ks::wstring_view) {}
  void OnViewCameraAdded(LONG) {}
  void OnViewGeoStateAdded(LONG) {}
  void OnViewXSectionAdded(LONG) {}
  void OnViewCameraRemoved(LONG) {}
  void OnViewGeoStateRemoved(LONG) {}
  void OnViewXSectionRemoved(LONG) {}
  void OnViewRemoved(LONG) {}
  void OnViewGeoStateChanged(LONG) {}
  void OnUpdateTreeViews() {}
  void OnRClickOnAnnotation(LONG) {}
  void OnRClickOnAnnotationPlane(LONG) {}
  void OnUpdatePMI(LONG) {}
  void OnUpdateAnnotationPlane(LONG) {}

  const CLSID& ControlClassId() const override { return Derived::ClassId(); }
  const IID& ControlEventsIid() const override { return ks::IidOf<EventsItf>(); }
  DWORD MiscStatus() const override { return kMiscStatus; }
  std::span<const ks::PersistedProperty> PersistedProperties() const override {
    return ks::kPersistedStockProperties;
  }
  bool SupportsErrorInfo(REFIID riid) const override { return riid == ks::IidOf<Itf>(); }

  bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result) override {
    switch (message) {
      case WM_CREATE:
        try {
          Create(window);
          static_cast<Derived*>(this)->SetUpWindow(window);
          CreateNodesObject();
        } catch (const VelError&) {
          // no tree control: the window stays empty
        }
        *result = 0;
        return true;
      case WM_SIZE:
        Layout();
        *result = 0;
        return true;
      case WM_SHOWWINDOW:
        *result = 0;
        return true;
      case WM_ERASEBKGND:
        *result = 1;
        return true;
      case WM_DESTROY:
        events_.Unadvise();
        static_cast<Derived*>(this)->FreeRecords();
        Destroy();
        ReleaseNodesObject();
        return false;
      default:
        if (message >= kFirstReflected && message < kFirstReflected + WM_USER) {
          *result = DefWindowProcW(window, message - kFirstReflected, w, l);
          return true;
        }
        return false;
    }
  }
  // The tree control covers the window; only what it leaves is filled.
  HRESULT OnDraw(ks::DrawInfo& info) override {
    const RECT area{info.bounds->left, info.bounds->top, info.bounds->right, info.bounds->bottom};
    FillRect(info.dc, &area, GetSysColorBrush(COLOR_WINDOW));
    return S_OK;
  }

  TreeItem FirstSelected() const {
    ks::ui::TreeItems* items = Items();
    return items && items->SelectCount() > 0 ? items->SelectedItem(0) : 0;
  }
  TreeItem HitItem(long x, long y) const {
    ks::ui::TreeControl* tree = Tree();
    return tree ? tree->HitTest(static_cast<int>(x), static_cast<int>(y)).item : 0;
  }
  void RefreshViewer() {
    if (viewer_) viewer_->Refresh();
  }
  static bool RunningMode() {
    VARIANT_BOOL mode = VARIANT_FALSE;
    KsuiSettings::GetInstance().get_RunningMode(&mode);
    return mode == VARIANT_TRUE;
  }
  HWND OwnerWindow() const { return this->ControlWindow(); }
  // Runs a step of an event or command; a failure ends it and leaves the
  // tree as it is at that point.
  template <class Step>
  static void Guarded(Step&& step) {
    try {
      step();
    } catch (...) {
    }
  }

  ks::ComPtr<IOrbis> viewer_;
  bool updating_ = false;

 private:
  // Hands the viewer's events to the tree, each under a catch-all.
  class ViewerEvents final : public OrbisEventSink {
   public:
    explicit ViewerEvents(Ksui3DTreeControl& owner) : owner_(owner) {}
    void OnMouseAction(BSTR text) override { Guarded([&] { Tree().OnMouseAction(ks::BstrView(text)); }); }
    void OnViewCameraAdded(LONG id) override { Guarded([&] { Tree().OnViewCameraAdded(id); }); }
    void OnViewGeoStateAdded(LONG id) override { Guarded([&] { Tree().OnViewGeoStateAdded(id); }); }
    void OnViewXSectionAdded(LONG id) override { Guarded([&] { Tree().OnViewXSectionAdded(id); }); }
    void OnViewCameraRemoved(LONG id) override { Guarded([&] { Tree().OnViewCameraRemoved(id); }); }
    void OnViewGeoStateRemoved(LONG id) override { Guarded([&] { Tree().OnViewGeoStateRemoved(id); }); }
    void OnViewXSectionRemoved(LONG id) override { Guarded([&] { Tree().OnViewXSectionRemoved(id); }); }
    void OnViewRemoved(LONG id) override { Guarded([&] { Tree().OnViewRemoved(id); }); }
    void OnViewGeoStateChanged(LONG id) override { Guarded([&] { Tree().OnViewGeoStateChanged(id); }); }
    void OnUpdateTreeViews() override { Guarded([&] { Tree().OnUpdateTreeViews(); }); }
    void OnRClickOnAnnotation(LONG id) override { Guarded([&] { Tree().OnRClickOnAnnotation(id); }); }
    void OnRClickOnAnnotationPlane(LONG id) override { Guarded([&] { Tree().OnRClickOnAnnotationPlane(id); }); }
    void OnUpdatePMI(LONG id) override { Guarded([&] { Tree().OnUpdatePMI(id); }); }
    void OnUpdateAnnotationPlane(LONG id) override { Guarded([&] { Tree().OnUpdateAnnotationPlane(id); }); }

   private:
    Derived& Tree() { return static_cast<Derived&>(owner_); }
    Ksui3DTreeControl& owner_;
  };

  template <class T, class V>
  static HRESULT Get(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }

  ks::StockProperties stock_;
  ViewerEvents events_;
};

}  // namespace ksui

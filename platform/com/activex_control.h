// ks::ActiveXControl: the OLE control side of a windowed control, for a
// ks::ComObject that lists it after its own interfaces.
//
//   class Gauge final : public ks::ComObject<Gauge, ks::Dual<IGauge>, ks::ActiveXControl> {
//    public:
//     Gauge() : events_(AddConnectionPoint(ks::IidOf<_IGaugeEvents>())) {}
//    protected:
//     const CLSID& ControlClassId() const override { return CLSID_Gauge; }
//     const IID& ControlEventsIid() const override { return ks::IidOf<_IGaugeEvents>(); }
//     bool ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) override;
//     HRESULT OnDraw(ks::DrawInfo& info) override;
//    private:
//     ks::ConnectionPoint& events_;
//   };
//
// QueryInterface answers, in this order: IViewObjectEx, IViewObject2,
// IViewObject, IOleInPlaceObjectWindowless, IOleInPlaceObject, IOleWindow,
// IOleInPlaceActiveObject, IOleControl, IOleObject, IPersistStreamInit,
// IPersist, ISupportErrorInfo, IConnectionPointContainer,
// ISpecifyPropertyPages, IQuickActivate, IPersistStorage, IDataObject,
// IPersistPropertyBag, IProvideClassInfo, IProvideClassInfo2 and
// IObjectWithSite (never IObjectSafety), less those the control leaves out
// (OffersInterface). The control's own interface comes first in the ComObject
// list: it is the object's identity.
//
// What works: the client site (SetClientSite/GetClientSite, Container(),
// ContainerWindow()); in-place activation by DoVerb (OLEIVERB_PRIMARY, SHOW,
// UIACTIVATE, INPLACEACTIVATE) creating the child window in the site's
// window at the site's position, on the calling thread, and HIDE;
// SetObjectRects, InPlaceDeactivate, UIDeactivate and Close; extents;
// FreezeEvents (EventsFrozen()); property notifications through the
// IPropertyNotifySink connection point (FirePropertyChanged,
// FirePropertyRequestEdit); data advise (DAdvise, DUnadvise,
// SendOnDataChange), view advise (SetAdvise, GetAdvise, FireViewChange) and
// object advise (Advise, Unadvise, SendOnClose); IViewObject::Draw and
// WM_PAINT both reaching OnDraw with a DrawInfo; GetClassID,
// GetUserClassID, GetMiscStatus and GetGUID; EnumVerbs and GetUserType
// from the class key (platform/ole's OleRegEnumVerbs, OleRegGetUserType);
// SetSite and GetSite, which keep the site a host hands over apart from the
// OLE client site; persistence of the extent and the control's property map
// (PersistedProperties, persisted_properties.h) through
// IPersistStreamInit, IPersistStorage (stream "Contents") and
// IPersistPropertyBag. The other members answer E_NOTIMPL.
//
// Messages of the control's window go to ProcessWindowMessage first; what
// it leaves goes to the base: WM_PAINT paints through OnDraw, WM_SETFOCUS
// and WM_MOUSEACTIVATE make the control UI-active, the rest goes to
// DefWindowProcW. Everything runs on the thread that activated the control.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/connectionpoints.h"
#include "platform/com/data_object.h"
#include "platform/com/errorinfo.h"
#include "platform/com/inplace_activation.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_object.h"
#include "platform/com/persist.h"
#include "platform/com/persisted_properties.h"
#include "platform/com/view_object.h"

struct IFontDisp;

namespace ks {

namespace activex_detail {
struct ControlState;
}

// Where and how the control is to draw itself: what a host hands to
// IViewObject::Draw, or the control's own window for WM_PAINT.
struct DrawInfo {
  UINT size = sizeof(DrawInfo);
  DWORD aspect = DVASPECT_CONTENT;
  LONG index = -1;
  DVTARGETDEVICE* targetDevice = nullptr;
  HDC infoContext = nullptr;
  HDC dc = nullptr;
  const RECTL* bounds = nullptr;        // in the DC's logical units
  const RECTL* windowBounds = nullptr;  // metafile DCs only
  bool optimize = false;                // the DC's state may be left changed
  bool zoomed = false;                  // zoomNum differs from zoomDen
  bool boundsInHimetric = false;
  SIZEL zoomNum{0, 0};  // the size drawn, in pixels
  SIZEL zoomDen{0, 0};  // the control's natural size, in pixels
};

// HIMETRIC to pixels and back at the layer's 96 pixels per inch.
LONG HimetricToPixels(LONG himetric);
LONG PixelsToHimetric(LONG pixels);

class ActiveXControl : public IViewObjectEx,
                       public IOleInPlaceObjectWindowless,
                       public IOleInPlaceActiveObject,
                       public IOleControl,
                       public IOleObject,
                       public IPersistStreamInit,
                       public ISupportErrorInfo,
                       public ConnectionPointContainerImpl,
                       public ISpecifyPropertyPages,
                       public IQuickActivate,
                       public IPersistStorage,
                       public IDataObject,
                       public IPersistPropertyBag,
                       public IProvideClassInfo2,
                       public IObjectWithSite {
 public:
  // ks::ComObject asks here for each of the interfaces above, in order.
  bool FindInterface(REFIID riid, void** ppv);

  // IViewObject / IViewObject2 / IViewObjectEx
  HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device,
                                 HDC infoContext, HDC dc, LPCRECTL bounds, LPCRECTL windowBounds,
                                 BOOL(STDMETHODCALLTYPE* goOn)(ULONG_PTR), ULONG_PTR goOnArgument) override;
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override;
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override;
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override;
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) override;
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) override;
  HRESULT STDMETHODCALLTYPE GetRect(DWORD, LPRECTL) override;
  HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD*) override;
  HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD, const RECT*, POINT, LONG, DWORD*) override;
  HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD, const RECT*, const RECT*, LONG, DWORD*) override;
  HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) override;

  // IOleWindow / IOleInPlaceObject / IOleInPlaceObjectWindowless
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE UIDeactivate() override;
  HRESULT STDMETHODCALLTYPE SetObjectRects(const RECT* position, const RECT* clip) override;
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
  HRESULT STDMETHODCALLTYPE OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) override;
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget**) override;

  // IOleInPlaceActiveObject
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG) override;
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override;
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override;
  HRESULT STDMETHODCALLTYPE ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override;
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override;

  // IOleControl
  HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO*) override;
  HRESULT STDMETHODCALLTYPE OnMnemonic(MSG*) override;
  HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
  HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;

  // IOleObject
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override;
  HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override;
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override;
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override;
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override;
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND parent,
                                   const RECT* position) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override;
  HRESULT STDMETHODCALLTYPE Update() override;
  HRESULT STDMETHODCALLTYPE IsUpToDate() override;
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override;
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override;
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override;

  // IPersist / IPersistStreamInit / IPersistStorage / IPersistPropertyBag
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(IStream*) override;
  HRESULT STDMETHODCALLTYPE Save(IStream*, BOOL) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override;
  HRESULT STDMETHODCALLTYPE InitNew() override;
  HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override;
  HRESULT STDMETHODCALLTYPE Load(IStorage*) override;
  HRESULT STDMETHODCALLTYPE Save(IStorage*, BOOL) override;
  HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override;
  HRESULT STDMETHODCALLTYPE HandsOffStorage() override;
  HRESULT STDMETHODCALLTYPE Load(IPropertyBag*, IErrorLog*) override;
  HRESULT STDMETHODCALLTYPE Save(IPropertyBag*, BOOL, BOOL) override;

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

  // ISpecifyPropertyPages / IQuickActivate
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID*) override;
  HRESULT STDMETHODCALLTYPE QuickActivate(QACONTAINER*, QACONTROL*) override;
  HRESULT STDMETHODCALLTYPE SetContentExtent(LPSIZEL) override;
  HRESULT STDMETHODCALLTYPE GetContentExtent(LPSIZEL) override;

  // IDataObject
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD advf, IAdviseSink* sink, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override;

  // IProvideClassInfo / IProvideClassInfo2
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

  // IObjectWithSite
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE GetSite(REFIID riid, void** ppv) override;

  // State for the control and its tests.
  HWND ControlWindow() const { return window_; }
  bool InPlaceActive() const { return inPlaceActive_; }
  bool UIActive() const { return uiActive_; }
  bool EventsFrozen() const { return freezeCount_ > 0; }
  const RECT& PositionRect() const { return position_; }

 protected:
  ActiveXControl();
  // Sets the freeze count outright (a control that switches its own
  // display off holds its events as a frozen container would).
  void SetFreezeCount(int count) { freezeCount_ = count < 0 ? 0 : count; }
  ~ActiveXControl();

  virtual const CLSID& ControlClassId() const = 0;
  // The default source (events) interface.
  virtual const IID& ControlEventsIid() const = 0;
  // The status bits IOleObject::GetMiscStatus reports.
  virtual DWORD MiscStatus() const { return 0; }
  // Whether ISupportErrorInfo answers S_OK for the interface.
  virtual bool SupportsErrorInfo(REFIID) const { return false; }
  // Whether the kit answers one of its interfaces for this control (all by
  // default): a control leaves one out (IPersistPropertyBag), or brings its
  // own (an IPersistStorage listed before the kit in its ComObject list,
  // which QueryInterface then finds first; the kit's is then never reached).
  virtual bool OffersInterface(REFIID) const { return true; }
  // The control's message map: true when it handled the message (*result
  // is then the answer); false leaves it to the base.
  virtual bool ProcessWindowMessage(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result);
  // Draws the control; the DC is the host's (Draw) or the window's (WM_PAINT).
  virtual HRESULT OnDraw(DrawInfo& info);
  virtual void OnAmbientChanged(DISPID) {}
  // The properties saved and loaded with the extent, in their order, read
  // and set through the control's IDispatch (none by default).
  virtual std::span<const PersistedProperty> PersistedProperties() const { return {}; }

  // The site, its container and its window (null when there is none).
  IOleClientSite* ClientSite() const { return clientSite_.Get(); }
  ComPtr<IOleContainer> Container() const;
  HWND ContainerWindow() const;

  // Tells the IPropertyNotifySink sinks; RequestEdit is false when one refuses.
  void FirePropertyChanged(DISPID id);
  bool FirePropertyRequestEdit(DISPID id);
  // Repaints the window when in place, else tells the view advise sink.
  void FireViewChange();
  // The put protocol of a stock property (stock_properties.h): asked of
  // the property-notify sinks unless events are frozen (S_FALSE when one
  // refuses), `store` run, OnChanged told (unless frozen), the control made
  // dirty and redrawn.
  HRESULT PutStockProperty(DISPID id, const std::function<void()>& store);
  // The Font property: by reference keeps `font` itself, otherwise a clone
  // of it (E_INVALIDARG for a font without IFont); null clears it.
  HRESULT PutStockFont(IFontDisp* font, bool byReference, ComPtr<IFontDisp>& slot);
  void SetDirty(bool dirty) { dirty_ = dirty; }
  void SendOnDataChange();
  void SendOnClose();

 private:
  struct DataAdvise {
    DWORD connection;
    FORMATETC format;
    DWORD advf;
    ComPtr<IAdviseSink> sink;
  };
  struct ObjectAdvise {
    DWORD connection;
    ComPtr<IAdviseSink> sink;
  };

  IUnknown* Unknown() { return static_cast<IOleObject*>(this); }
  HRESULT InPlaceActivate(LONG verb);
  bool CreateControlWindow(HWND parent, const RECT& position);
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l);
  void Paint(HWND window);
  // The extent and the map's values as they are now, and set from a record.
  HRESULT CaptureState(activex_detail::ControlState* state);
  HRESULT ApplyState(const activex_detail::ControlState& state);

  ComPtr<IOleClientSite> clientSite_;
  ComPtr<IUnknown> site_;  // IObjectWithSite's
  ComPtr<IOleInPlaceSite> inPlaceSite_;
  ComPtr<IOleInPlaceFrame> frame_;
  ComPtr<IOleInPlaceUIWindow> document_;
  HWND window_ = nullptr;
  bool inPlaceActive_ = false;
  bool uiActive_ = false;
  int freezeCount_ = 0;
  bool dirty_ = false;
  RECT position_{};
  SIZEL extent_{5080, 5080};  // HIMETRIC: two inches square until told
  ConnectionPoint& propertyNotify_;
  ComPtr<IAdviseSink> viewSink_;
  DWORD viewAspects_ = 0;
  DWORD viewAdvf_ = 0;
  std::vector<DataAdvise> dataAdvise_;
  std::vector<ObjectAdvise> objectAdvise_;
  DWORD nextConnection_ = 1;
};

}  // namespace ks

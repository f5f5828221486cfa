// An embedded object and its place in the container: IOleObject (the
// object), IOleClientSite (the container's site that holds it) and
// IOleContainer (the document the sites belong to), with the verbs and the
// status bits an object reports.
//
//   object->SetClientSite(site);
//   object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, parent, &pos);
//   ...
//   object->Close(OLECLOSE_NOSAVE);
//   object->SetClientSite(nullptr);
//
// Controls get a ready object side from platform/com/activex_control.h and
// hosts a ready site from platform/com/control_site.h.
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"
#include "platform/com/view_object.h"
#include "platform/ui/window_types.h"

// Declares the calling contracts between an embedded object and its container; the bodies belong
// to whichever class implements them. Control runs both ways: the container drives the object
// through IOleObject, and the object calls back through the IOleClientSite it was given, from
// which it can reach the IOleContainer. The interfaces are binary contracts found by IID, so the
// order and signatures of their virtual methods have to stay as they are. Types declared here
// without a body are used only through pointers.
struct IMoniker;
struct IBindCtx;
struct IDataObject;
struct IEnumSTATDATA;
struct IOleContainer;
struct LOGPALETTE;

// Standard verbs (IOleObject::DoVerb).
constexpr LONG OLEIVERB_PRIMARY = 0;
// The predefined verbs below zero have the same meaning for every object; positive numbers are
// left for verbs an object defines itself and lists through EnumVerbs.
constexpr LONG OLEIVERB_SHOW = -1;
constexpr LONG OLEIVERB_OPEN = -2;
constexpr LONG OLEIVERB_HIDE = -3;
constexpr LONG OLEIVERB_UIACTIVATE = -4;
constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;
constexpr LONG OLEIVERB_DISCARDUNDOSTATE = -6;

// IOleObject::Close.
constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0;
constexpr DWORD OLECLOSE_NOSAVE = 1;
constexpr DWORD OLECLOSE_PROMPTSAVE = 2;

// Status bits (IOleObject::GetMiscStatus, the "MiscStatus" registry value).
constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
// The bits are combined with OR and tested with AND: 0x80 | 0x100 | 0x20000 gives 0x20180, which
// is 131456 in decimal.
constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
// Asks the container to call SetClientSite before it loads or initialises the object's state, so
// that the object can read the site's ambient properties while loading.
constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;

// Extents (IOleObject::SetExtent, IViewObject2::GetExtent) are in HIMETRIC:
// hundredths of a millimetre.
constexpr LONG kHimetricPerInch = 2540;

struct OLEVERB {
  LONG lVerb;
  LPOLESTR lpszVerbName;
  DWORD fuFlags;
  DWORD grfAttribs;
};

struct IEnumOLEVERB : IUnknown {
  // By the COM enumerator convention S_FALSE means fewer than celt were returned, so a loop has to
  // test for S_OK, not SUCCEEDED. pceltFetched may be null only when celt is 1.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, OLEVERB* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumOLEVERB** ppenum) = 0;

 protected:
  // Protected, so a delete through the interface pointer does not compile and lifetime stays with
  // Release. Not virtual, because a virtual destructor would add vtable entries that callers of
  // the binary interface do not expect.
  ~IEnumOLEVERB() = default;
};
KS_DECLARE_IID(IEnumOLEVERB, "{00000104-0000-0000-C000-000000000046}");

struct IEnumUnknown : IUnknown {
  // Each pointer handed out carries a reference that the caller releases.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, IUnknown** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumUnknown** ppenum) = 0;

 protected:
  ~IEnumUnknown() = default;
};
KS_DECLARE_IID(IEnumUnknown, "{00000100-0000-0000-C000-000000000046}");

struct IOleClientSite : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SaveObject() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowObject() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL fShow) = 0;
  virtual HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() = 0;

 protected:
  ~IOleClientSite() = default;
};
KS_DECLARE_IID(IOleClientSite, "{00000118-0000-0000-C000-000000000046}");

struct IParseDisplayName : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ParseDisplayName(IBindCtx* pbc, LPOLESTR pszDisplayName, ULONG* pchEaten,
                                                     IMoniker** ppmkOut) = 0;

 protected:
  ~IParseDisplayName() = default;
};
KS_DECLARE_IID(IParseDisplayName, "{0000011A-0000-0000-C000-000000000046}");

struct IOleContainer : IParseDisplayName {
  // Fifth vtable entry: three from IUnknown and one from IParseDisplayName come first, so the base
  // cannot be changed to plain IUnknown.
  virtual HRESULT STDMETHODCALLTYPE EnumObjects(DWORD grfFlags, IEnumUnknown** ppenum) = 0;
  // Calls are paired, one FALSE for each TRUE.
  virtual HRESULT STDMETHODCALLTYPE LockContainer(BOOL fLock) = 0;

 protected:
  ~IOleContainer() = default;
};
KS_DECLARE_IID(IOleContainer, "{0000011B-0000-0000-C000-000000000046}");

struct IOleObject : IUnknown {
  // The object keeps a reference to the site while the container usually holds the object; passing
  // null breaks that cycle.
  virtual HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pClientSite) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppClientSite) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close(DWORD dwSaveOption) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMoniker(DWORD dwWhichMoniker, IMoniker* pmk) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) = 0;
  virtual HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* pDataObject, BOOL fCreation, DWORD dwReserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD dwReserved, IDataObject** ppDataObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite, LONG lindex,
                                           HWND hwndParent, const RECT* lprcPosRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) = 0;
  virtual HRESULT STDMETHODCALLTYPE Update() = 0;
  // S_FALSE means out of date and is also a success code, so SUCCEEDED cannot tell the two answers
  // apart.
  virtual HRESULT STDMETHODCALLTYPE IsUpToDate() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserType(DWORD dwFormOfType, LPOLESTR* pszUserType) = 0;
  // A width of 100 pixels at 96 per inch is passed as 100 * 2540 / 96 = 2645 in integer
  // arithmetic.
  virtual HRESULT STDMETHODCALLTYPE SetExtent(DWORD dwDrawAspect, SIZEL* psizel) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, SIZEL* psizel) = 0;
  // The value stored in *pdwConnection is what Unadvise later takes to end this connection.
  virtual HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwConnection) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** ppenumAdvise) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* pLogpal) = 0;

 protected:
  ~IOleObject() = default;
};
KS_DECLARE_IID(IOleObject, "{00000112-0000-0000-C000-000000000046}");

// The object a simple (non-OLE) host hands its site to, and hands back.
struct IObjectWithSite : IUnknown {
  // Null makes the object release the site it holds.
  virtual HRESULT STDMETHODCALLTYPE SetSite(IUnknown* pUnkSite) = 0;
  // E_FAIL while no site is set.
  virtual HRESULT STDMETHODCALLTYPE GetSite(REFIID riid, void** ppvSite) = 0;

 protected:
  ~IObjectWithSite() = default;
};
KS_DECLARE_IID(IObjectWithSite, "{FC4801A3-2BA9-11CF-A229-00AA003D7352}");

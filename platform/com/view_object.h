// Drawing an object into a device context for its container: IViewObject,
// IViewObject2 and IViewObjectEx, with IAdviseSink, through which an object
// tells its container that its view, data or state changed.
//
//   ComPtr<IViewObject> view = control.As<IViewObject>();
//   RECTL bounds{0, 0, 200, 100};
//   view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds,
//              nullptr, nullptr, 0);
//
// Controls get a ready implementation from platform/com/activex_control.h.
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"

// Fixes the binary contract by which a container has an object paint itself and learns when to ask
// again. The container registers a sink through SetAdvise; the object later calls OnViewChange on
// it, and the container answers with a new Draw. The view interfaces form one inheritance chain,
// so a pointer to the last also serves callers that know only the first. Handles and structures
// that appear only by pointer are forward declared, which keeps their headers out.
struct HDC__;
using HDC = HDC__*;
struct IMoniker;
struct LOGPALETTE;
struct FORMATETC;
struct STGMEDIUM;

struct RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECTL = RECTL*;
using LPCRECTL = const RECTL*;

struct SIZEL {
  LONG cx;
  LONG cy;
};
using LPSIZEL = SIZEL*;

struct POINTL {
  LONG x;
  LONG y;
};

// The device an object is drawn for; the offsets index strings in tdData.
struct DVTARGETDEVICE {
  // Counts the whole block, including what runs past the one declared byte of tdData, so copy by
  // this size and not by sizeof.
  DWORD tdSize;
  WORD tdDriverNameOffset;
  WORD tdDeviceNameOffset;
  WORD tdPortNameOffset;
  WORD tdExtDevmodeOffset;
  BYTE tdData[1];
};

// Aspects are single bits: Draw takes one, while SetAdvise takes a mask, so content and icon
// together are 1 | 4 = 5.
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

// Advise flags (IViewObject::SetAdvise, IDataObject::DAdvise).
constexpr DWORD ADVF_NODATA = 1;
constexpr DWORD ADVF_PRIMEFIRST = 2;
// Ends the connection after its first notice; joined with ADVF_PRIMEFIRST (2 | 4 = 6) it gives one
// immediate notice and no more.
constexpr DWORD ADVF_ONLYONCE = 4;

struct DVEXTENTINFO {
  // Holds the structure's size in bytes, set by the caller before the call.
  ULONG cb;
  DWORD dwExtentMode;
  SIZEL sizelProposed;
};

struct IAdviseSink : IUnknown {
  virtual void STDMETHODCALLTYPE OnDataChange(FORMATETC* pFormatetc, STGMEDIUM* pStgmed) = 0;
  virtual void STDMETHODCALLTYPE OnViewChange(DWORD dwAspect, LONG lindex) = 0;
  virtual void STDMETHODCALLTYPE OnRename(IMoniker* pmk) = 0;
  virtual void STDMETHODCALLTYPE OnSave() = 0;
  virtual void STDMETHODCALLTYPE OnClose() = 0;

 protected:
  // Protected and not virtual: deleting through the interface does not compile, so lifetime stays
  // with Release, and no destructor entry shifts the method table.
  ~IAdviseSink() = default;
};
KS_DECLARE_IID(IAdviseSink, "{0000010F-0000-0000-C000-000000000046}");

struct IViewObject : IUnknown {
  // pfnContinue, when given, is asked now and then whether to go on.
  virtual HRESULT STDMETHODCALLTYPE Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd,
                                         HDC hdcTargetDev, HDC hdcDraw, LPCRECTL lprcBounds,
                                         LPCRECTL lprcWBounds, BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR),
                                         ULONG_PTR dwContinue) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorSet(DWORD dwDrawAspect, LONG lindex, void* pvAspect,
                                                DVTARGETDEVICE* ptd, HDC hicTargetDev,
                                                LOGPALETTE** ppColorSet) = 0;
  // The value stored in pdwFreeze is the key that Unfreeze needs, so keep it until then.
  virtual HRESULT STDMETHODCALLTYPE Freeze(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DWORD* pdwFreeze) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unfreeze(DWORD dwFreeze) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) = 0;
  // The sink comes back with a reference that the caller must release.
  virtual HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) = 0;

 protected:
  ~IViewObject() = default;
};
KS_DECLARE_IID(IViewObject, "{0000010D-0000-0000-C000-000000000046}");

struct IViewObject2 : IViewObject {
  // Takes table slot 9, after IUnknown's three methods and IViewObject's six; reordering or
  // inserting methods above would break binary callers.
  virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE* ptd,
                                              LPSIZEL lpsizel) = 0;

 protected:
  ~IViewObject2() = default;
};
KS_DECLARE_IID(IViewObject2, "{00000127-0000-0000-C000-000000000046}");

struct IViewObjectEx : IViewObject2 {
  virtual HRESULT STDMETHODCALLTYPE GetRect(DWORD dwAspect, LPRECTL pRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* pdwStatus) = 0;
  // The hit outcome arrives in pHitResult; the HRESULT tells only whether the query worked.
  virtual HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD dwAspect, const RECT* pRectBounds, POINT ptlLoc,
                                                  LONG lCloseHint, DWORD* pHitResult) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD dwAspect, const RECT* pRectBounds, const RECT* pRectLoc,
                                                 LONG lCloseHint, DWORD* pHitResult) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD dwAspect, LONG lindex, DVTARGETDEVICE* ptd,
                                                     HDC hicTargetDev, DVEXTENTINFO* pExtentInfo,
                                                     LPSIZEL pSizel) = 0;

 protected:
  ~IViewObjectEx() = default;
};
KS_DECLARE_IID(IViewObjectEx, "{3AF24292-0C96-11CE-A0CF-00AA00600AB8}");

// The interfaces that make an embedded object a control: IOleControl
// (ambient changes, mnemonics, freezing events), IPropertyNotifySink (the
// container hears of property changes through the control's connection
// point for it), ISpecifyPropertyPages, IQuickActivate and the class
// information of IProvideClassInfo / IProvideClassInfo2.
#pragma once

#include "platform/base/types.h"
#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/view_object.h"
#include "platform/ui/window_types.h"

struct ITypeInfo;
struct QACONTAINER;
struct QACONTROL;

struct CONTROLINFO {
  ULONG cb;
  HACCEL hAccel;
  USHORT cAccel;
  DWORD dwFlags;
};

// A counted array of GUIDs allocated with the task allocator.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

// IProvideClassInfo2::GetGUID: the IID of the default event interface.
constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

// A colour property of a control: 0x00BBGGRR, or 0x80000000 plus a system
// colour index.
using OLE_COLOR = DWORD;

struct IOleControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* pCI) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* pMsg) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID dispID) = 0;
  virtual HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL bFreeze) = 0;

 protected:
  ~IOleControl() = default;
};
KS_DECLARE_IID(IOleControl, "{B196B288-BAB4-101A-B69C-00AA00341D07}");

struct IPropertyNotifySink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnChanged(DISPID dispID) = 0;
  // S_OK allows the change; S_FALSE refuses it.
  virtual HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID dispID) = 0;

 protected:
  ~IPropertyNotifySink() = default;
};
KS_DECLARE_IID(IPropertyNotifySink, "{9BFBBC02-EFF1-101A-84ED-00AA00341D07}");

struct ISpecifyPropertyPages : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pPages) = 0;

 protected:
  ~ISpecifyPropertyPages() = default;
};
KS_DECLARE_IID(ISpecifyPropertyPages, "{B196B28B-BAB4-101A-B69C-00AA00341D07}");

struct IQuickActivate : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QuickActivate(QACONTAINER* pQaContainer, QACONTROL* pQaControl) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetContentExtent(LPSIZEL pSizel) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetContentExtent(LPSIZEL pSizel) = 0;

 protected:
  ~IQuickActivate() = default;
};
KS_DECLARE_IID(IQuickActivate, "{CF51ED10-62FE-11CF-BF86-00A0C9034836}");

struct IProvideClassInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) = 0;

 protected:
  ~IProvideClassInfo() = default;
};
KS_DECLARE_IID(IProvideClassInfo, "{B196B283-BAB4-101A-B69C-00AA00341D07}");

struct IProvideClassInfo2 : IProvideClassInfo {
  virtual HRESULT STDMETHODCALLTYPE GetGUID(DWORD dwGuidKind, GUID* pGUID) = 0;

 protected:
  ~IProvideClassInfo2() = default;
};
KS_DECLARE_IID(IProvideClassInfo2, "{A6BC3AC0-DBAA-11CE-9DE3-00AA004BB851}");

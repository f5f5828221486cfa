// In-place activation: an object that shows itself as a child window of its
// container's window. The object side is IOleWindow, IOleInPlaceObject (with
// its windowless extension) and IOleInPlaceActiveObject; the container side
// is IOleInPlaceSite, which gives the parent window and the object's place,
// and the frame and document windows, IOleInPlaceFrame and
// IOleInPlaceUIWindow.
//
// Order of a windowed activation: the object asks the site
// CanInPlaceActivate, tells it OnInPlaceActivate, takes the parent from
// GetWindow and its rectangles from GetWindowContext, then creates its
// child window there. SetObjectRects moves it; InPlaceDeactivate destroys
// the window and tells the site OnInPlaceDeactivate.
#pragma once

#include "platform/base/types.h"
#include "platform/com/unknown.h"
#include "platform/ui/window_types.h"

struct IDropTarget;
struct IOleInPlaceActiveObject;

struct OLEINPLACEFRAMEINFO {
  UINT cb;
  BOOL fMDIApp;
  HWND hwndFrame;
  HACCEL haccel;
  UINT cAccelEntries;
};

// Widths of the borders a frame gives an active object for its tools.
struct BORDERWIDTHS {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct OLEMENUGROUPWIDTHS {
  LONG width[6];
};

using HOLEMENU = void*;

struct IOleWindow : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) = 0;
  virtual HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL fEnterMode) = 0;

 protected:
  ~IOleWindow() = default;
};
KS_DECLARE_IID(IOleWindow, "{00000114-0000-0000-C000-000000000046}");

struct IOleInPlaceObject : IOleWindow {
  virtual HRESULT STDMETHODCALLTYPE InPlaceDeactivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE UIDeactivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetObjectRects(const RECT* lprcPosRect, const RECT* lprcClipRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReactivateAndUndo() = 0;

 protected:
  ~IOleInPlaceObject() = default;
};
KS_DECLARE_IID(IOleInPlaceObject, "{00000113-0000-0000-C000-000000000046}");

struct IOleInPlaceObjectWindowless : IOleInPlaceObject {
  virtual HRESULT STDMETHODCALLTYPE OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget** ppDropTarget) = 0;

 protected:
  ~IOleInPlaceObjectWindowless() = default;
};
KS_DECLARE_IID(IOleInPlaceObjectWindowless, "{1C2056CC-5EF4-101B-8BC8-00AA003E3B29}");

struct IOleInPlaceUIWindow : IOleWindow {
  virtual HRESULT STDMETHODCALLTYPE GetBorder(RECT* lprectBorder) = 0;
  virtual HRESULT STDMETHODCALLTYPE RequestBorderSpace(const BORDERWIDTHS* pborderwidths) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetBorderSpace(const BORDERWIDTHS* pborderwidths) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* pActiveObject,
                                                    LPCOLESTR pszObjName) = 0;

 protected:
  ~IOleInPlaceUIWindow() = default;
};
KS_DECLARE_IID(IOleInPlaceUIWindow, "{00000115-0000-0000-C000-000000000046}");

struct IOleInPlaceActiveObject : IOleWindow {
  virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpmsg) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL fActivate) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL fActivate) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResizeBorder(const RECT* prcBorder, IOleInPlaceUIWindow* pUIWindow,
                                                 BOOL fFrameWindow) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) = 0;

 protected:
  ~IOleInPlaceActiveObject() = default;
};
KS_DECLARE_IID(IOleInPlaceActiveObject, "{00000117-0000-0000-C000-000000000046}");

struct IOleInPlaceFrame : IOleInPlaceUIWindow {
  virtual HRESULT STDMETHODCALLTYPE InsertMenus(HMENU hmenuShared, OLEMENUGROUPWIDTHS* lpMenuWidths) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMenu(HMENU hmenuShared, HOLEMENU holemenu, HWND hwndActiveObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU hmenuShared) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR pszStatusText) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL fEnable) = 0;
  virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpmsg, WORD wID) = 0;

 protected:
  ~IOleInPlaceFrame() = default;
};
KS_DECLARE_IID(IOleInPlaceFrame, "{00000116-0000-0000-C000-000000000046}");

struct IOleInPlaceSite : IOleWindow {
  virtual HRESULT STDMETHODCALLTYPE CanInPlaceActivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnInPlaceActivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnUIActivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                     RECT* lprcPosRect, RECT* lprcClipRect,
                                                     OLEINPLACEFRAMEINFO* lpFrameInfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE Scroll(SIZE scrollExtant) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL fUndoable) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE DiscardUndoState() = 0;
  virtual HRESULT STDMETHODCALLTYPE DeactivateAndUndo() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnPosRectChange(const RECT* lprcPosRect) = 0;

 protected:
  ~IOleInPlaceSite() = default;
};
KS_DECLARE_IID(IOleInPlaceSite, "{00000119-0000-0000-C000-000000000046}");

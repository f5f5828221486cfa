// The 2D trees of the UI library, ActiveX controls bound to a 2D control
// (IPlover) that they follow through its events:
//   IKsui2DMarkupTree ("Orvane.UI.2DMarkupTree"): a root and one node per
//     editable markup of page 1 (kind, last changer, change date), check
//     boxes for visibility, selections handed to the viewer, the markup
//     menus on right clicks;
//   IKsui2DDrawingTree ("Orvane.UI.2DDrawingTree"): a root, the drawings of
//     page 1 and, under a drawing of two or more layers, its layers, check
//     boxes for visibility, in-place renaming (style "allownamechanges"),
//     the drawing, layer and root menus on right clicks.
//
//   ks::ComPtr<IKsui2DMarkupTree> tree;       // CoCreateInstance(CLSID_Ksui2DMarkupTree, ...)
//   site->Attach(tree.Get());                 // the window: tree control and columns
//   tree->SetViewerControl(plover);           // connected and rebuilt; null unbinds, keeping the nodes
//   tree.As<IKsuiCommonControl>()->UpdateControl();   // picks in the view select markups
//
// The stock properties follow the put protocol of an ActiveX control
// (stock_properties.h). The event interfaces declare no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_font.h"
#include "ui/iksui_tree_nodes.h"
#include "ui/ksui_cmdid.h"

struct IKsui2DMarkupTree : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) = 0;
  // By reference the font itself is kept; put keeps a clone.
  virtual HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONG_PTR* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Appearance(SHORT appearance) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(SHORT* appearance) = 0;
  // Binds to a 2D control (IPlover) and rebuilds; null or another object unbinds.
  virtual HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* plover) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) = 0;
  // Runs no command: *result is VARIANT_FALSE (E_INVALIDARG for command 0).
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui2DMarkupTree() = default;
};
KS_DECLARE_IID(IKsui2DMarkupTree, "{9236BBC9-A940-4726-9943-5BA39BBF8E2E}");
KS_DISPATCH_TABLE(IKsui2DMarkupTree,
  ks::DispPropPut<&IKsui2DMarkupTree::put_BackColor>(u"BackColor", -501),
  ks::DispPropGet<&IKsui2DMarkupTree::get_BackColor>(u"BackColor", -501),
  ks::DispPropPut<&IKsui2DMarkupTree::put_BackStyle>(u"BackStyle", -502),
  ks::DispPropGet<&IKsui2DMarkupTree::get_BackStyle>(u"BackStyle", -502),
  ks::DispPropPut<&IKsui2DMarkupTree::put_BorderColor>(u"BorderColor", -503),
  ks::DispPropGet<&IKsui2DMarkupTree::get_BorderColor>(u"BorderColor", -503),
  ks::DispPropPut<&IKsui2DMarkupTree::put_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropGet<&IKsui2DMarkupTree::get_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropPut<&IKsui2DMarkupTree::put_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropGet<&IKsui2DMarkupTree::get_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropPutRef<&IKsui2DMarkupTree::putref_Font>(u"Font", -512),
  ks::DispPropPut<&IKsui2DMarkupTree::put_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui2DMarkupTree::get_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui2DMarkupTree::get_hWnd>(u"hWnd", -515),
  ks::DispPropPut<&IKsui2DMarkupTree::put_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropGet<&IKsui2DMarkupTree::get_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropPut<&IKsui2DMarkupTree::put_Appearance>(u"Appearance", -520),
  ks::DispPropGet<&IKsui2DMarkupTree::get_Appearance>(u"Appearance", -520),
  ks::DispMethod<&IKsui2DMarkupTree::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsui2DMarkupTree::GetNodes>(u"GetNodes", 2),
  ks::DispMethod<&IKsui2DMarkupTree::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui2DMarkupTreeEvents : IDispatch {};
KS_DECLARE_IID(_IKsui2DMarkupTreeEvents, "{01289140-B2A5-4DE0-AB1D-DCD3CF70A94A}");

struct IKsui2DDrawingTree : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE put_BackColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(OLE_COLOR colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(OLE_COLOR* colour) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderStyle(LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderStyle(LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(LONG* width) = 0;
  // By reference the font itself is kept; put keeps a clone.
  virtual HRESULT STDMETHODCALLTYPE putref_Font(IFontDisp* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Font(IFontDisp* font) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Font(IFontDisp** font) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_hWnd(LONG_PTR* window) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Appearance(SHORT appearance) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(SHORT* appearance) = 0;
  // Binds to a 2D control (IPlover) and rebuilds; null or another object unbinds.
  virtual HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* plover) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) = 0;
  // Runs no command: *result is VARIANT_FALSE (E_INVALIDARG for command 0).
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui2DDrawingTree() = default;
};
KS_DECLARE_IID(IKsui2DDrawingTree, "{E0380CE9-EE36-4F03-B321-322DC6E71068}");
KS_DISPATCH_TABLE(IKsui2DDrawingTree,
  ks::DispPropPut<&IKsui2DDrawingTree::put_BackColor>(u"BackColor", -501),
  ks::DispPropGet<&IKsui2DDrawingTree::get_BackColor>(u"BackColor", -501),
  ks::DispPropPut<&IKsui2DDrawingTree::put_BackStyle>(u"BackStyle", -502),
  ks::DispPropGet<&IKsui2DDrawingTree::get_BackStyle>(u"BackStyle", -502),
  ks::DispPropPut<&IKsui2DDrawingTree::put_BorderColor>(u"BorderColor", -503),
  ks::DispPropGet<&IKsui2DDrawingTree::get_BorderColor>(u"BorderColor", -503),
  ks::DispPropPut<&IKsui2DDrawingTree::put_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropGet<&IKsui2DDrawingTree::get_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropPut<&IKsui2DDrawingTree::put_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropGet<&IKsui2DDrawingTree::get_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropPutRef<&IKsui2DDrawingTree::putref_Font>(u"Font", -512),
  ks::DispPropPut<&IKsui2DDrawingTree::put_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui2DDrawingTree::get_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui2DDrawingTree::get_hWnd>(u"hWnd", -515),
  ks::DispPropPut<&IKsui2DDrawingTree::put_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropGet<&IKsui2DDrawingTree::get_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropPut<&IKsui2DDrawingTree::put_Appearance>(u"Appearance", -520),
  ks::DispPropGet<&IKsui2DDrawingTree::get_Appearance>(u"Appearance", -520),
  ks::DispMethod<&IKsui2DDrawingTree::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsui2DDrawingTree::GetNodes>(u"GetNodes", 2),
  ks::DispMethod<&IKsui2DDrawingTree::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui2DDrawingTreeEvents : IDispatch {};
KS_DECLARE_IID(_IKsui2DDrawingTreeEvents, "{0232958B-C249-4B8C-AD9A-8EDDA422299F}");

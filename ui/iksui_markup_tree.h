// IKsui3DMarkupTree: the 3D markup tree ("Orvane.UI.3DMarkupTree"), an
// ActiveX control listing the notes, the measurements (dimensions) and, at
// UI level 2 and above, the reference frames of a bound 3D control in three
// groups with columns for the name, the last changer and the change date.
// Check boxes show and hide what a node stands for (a group all of its
// children), reference frames are renamed in place, right clicks show the
// node's menu or the selection's, and the host runs commands on the
// selection through ExecuteCommand.
//
//   ks::ComPtr<IKsui3DMarkupTree> tree;      // CoCreateInstance(CLSID_Ksui3DMarkupTree, ...)
//   site->Attach(tree.Get());                // the window: tree control and columns
//   tree->SetViewerControl(orbis);           // connected and filled; null unbinds, keeping the nodes
//   LONG notes = 0;  tree->GetNotesNode(&notes);
//   VARIANT_BOOL done;
//   tree->ExecuteCommand(CMD_2DMARKUP_DELETE, ExecuteSelFlags_Selection, &done);
//
// The stock properties follow the put protocol of an ActiveX control
// (stock_properties.h). _IKsui3DMarkupTreeEvents raises OrbisModified when
// the tree or one of its commands changed the scene since the last time.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_font.h"
#include "ui/iksui_tree_nodes.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DMarkupTree : IDispatch {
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
  // Binds to a 3D control (IOrbis) and rebuilds; null unbinds, keeping the items.
  virtual HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* orbis) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) = 0;
  // dwSelflags: ExecuteSelFlags_Selection runs the command of the first
  // selected node's menu; otherwise (or when that menu does not take it)
  // the tree's own commands 148, 158, 298, 154 and 137 run.
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) = 0;
  // The item handles of the three groups (0 before the first fill; the
  // frames group is absent at UI level 1).
  virtual HRESULT STDMETHODCALLTYPE GetNotesNode(LONG* node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDimensionsNode(LONG* node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFramesNode(LONG* node) = 0;

 protected:
  ~IKsui3DMarkupTree() = default;
};
KS_DECLARE_IID(IKsui3DMarkupTree, "{6F4B2404-0492-4551-9AA6-EEA9A1134F60}");
KS_DISPATCH_TABLE(IKsui3DMarkupTree,
  ks::DispPropPut<&IKsui3DMarkupTree::put_BackColor>(u"BackColor", -501),
  ks::DispPropGet<&IKsui3DMarkupTree::get_BackColor>(u"BackColor", -501),
  ks::DispPropPut<&IKsui3DMarkupTree::put_BackStyle>(u"BackStyle", -502),
  ks::DispPropGet<&IKsui3DMarkupTree::get_BackStyle>(u"BackStyle", -502),
  ks::DispPropPut<&IKsui3DMarkupTree::put_BorderColor>(u"BorderColor", -503),
  ks::DispPropGet<&IKsui3DMarkupTree::get_BorderColor>(u"BorderColor", -503),
  ks::DispPropPut<&IKsui3DMarkupTree::put_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropGet<&IKsui3DMarkupTree::get_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropPut<&IKsui3DMarkupTree::put_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropGet<&IKsui3DMarkupTree::get_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropPutRef<&IKsui3DMarkupTree::putref_Font>(u"Font", -512),
  ks::DispPropPut<&IKsui3DMarkupTree::put_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui3DMarkupTree::get_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui3DMarkupTree::get_hWnd>(u"hWnd", -515),
  ks::DispPropPut<&IKsui3DMarkupTree::put_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropGet<&IKsui3DMarkupTree::get_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropPut<&IKsui3DMarkupTree::put_Appearance>(u"Appearance", -520),
  ks::DispPropGet<&IKsui3DMarkupTree::get_Appearance>(u"Appearance", -520),
  ks::DispMethod<&IKsui3DMarkupTree::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsui3DMarkupTree::GetNodes>(u"GetNodes", 2),
  ks::DispMethod<&IKsui3DMarkupTree::ExecuteCommand>(u"ExecuteCommand", 3),
  ks::DispMethod<&IKsui3DMarkupTree::GetNotesNode>(u"GetNotesNode", 4),
  ks::DispMethod<&IKsui3DMarkupTree::GetDimensionsNode>(u"GetDimensionsNode", 5),
  ks::DispMethod<&IKsui3DMarkupTree::GetReferenceFramesNode>(u"GetReferenceFramesNode", 6))

// The tree's events: OrbisModified (1, no arguments).
struct _IKsui3DMarkupTreeEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DMarkupTreeEvents, "{6EF76FC1-4B85-4A6B-BF56-E7720292EE19}");
inline constexpr DISPID kMarkupTreeOrbisModified = 1;

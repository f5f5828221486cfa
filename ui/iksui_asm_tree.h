// IKsui3DAsmTree: the 3D assembly tree ("Orvane.UI.3DAssemblyTree"), an
// ActiveX control showing the assembly structure of the model in a bound
// 3D control: the scene's root, its assemblies and part instances, and the
// elements of a part instance once it is first expanded. Check boxes show
// and set visibility, the selection highlights the nodes, right clicks show
// the part menu, and parts are moved between assemblies by drag and drop.
//
//   ks::ComPtr<IKsui3DAsmTree> tree;         // CoCreateInstance(CLSID_Ksui3DAsmTree, ...)
//   site->Attach(tree.Get());                // the window: tree control and columns
//   tree->SetViewerControl(orbis);           // connected and rebuilt
//   VARIANT_BOOL done;
//   tree->ExecuteCommand(CMD_PART_SHOW, ExecuteSelFlags_Selection, &done);
//
// The stock properties follow the put protocol of an ActiveX control
// (stock_properties.h) and are saved and loaded with the extent "_cx" and
// "_cy" (persisted_properties.h). _IKsui3DAsmTreeEvents raises OrbisModified when the
// tree or one of its commands first changes the scene since the last time.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "platform/com/ole_font.h"
#include "ui/iksui_tree_nodes.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DAsmTree : IDispatch {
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
  // dwSelflags: ExecuteSelFlags_Selection runs on the selected parts,
  // ExecuteSelFlags_Root on the root (and the tree's own commands).
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) = 0;
  // The part menu on the selected items.
  virtual HRESULT STDMETHODCALLTYPE DoMultiSelectContextMenu() = 0;

 protected:
  ~IKsui3DAsmTree() = default;
};
KS_DECLARE_IID(IKsui3DAsmTree, "{82879270-0B10-4E69-9FE5-9CA9A426FF72}");
KS_DISPATCH_TABLE(IKsui3DAsmTree,
  ks::DispPropPut<&IKsui3DAsmTree::put_BackColor>(u"BackColor", -501),
  ks::DispPropGet<&IKsui3DAsmTree::get_BackColor>(u"BackColor", -501),
  ks::DispPropPut<&IKsui3DAsmTree::put_BackStyle>(u"BackStyle", -502),
  ks::DispPropGet<&IKsui3DAsmTree::get_BackStyle>(u"BackStyle", -502),
  ks::DispPropPut<&IKsui3DAsmTree::put_BorderColor>(u"BorderColor", -503),
  ks::DispPropGet<&IKsui3DAsmTree::get_BorderColor>(u"BorderColor", -503),
  ks::DispPropPut<&IKsui3DAsmTree::put_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropGet<&IKsui3DAsmTree::get_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropPut<&IKsui3DAsmTree::put_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropGet<&IKsui3DAsmTree::get_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropPutRef<&IKsui3DAsmTree::putref_Font>(u"Font", -512),
  ks::DispPropPut<&IKsui3DAsmTree::put_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui3DAsmTree::get_Font>(u"Font", -512),
  ks::DispPropGet<&IKsui3DAsmTree::get_hWnd>(u"hWnd", -515),
  ks::DispPropPut<&IKsui3DAsmTree::put_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropGet<&IKsui3DAsmTree::get_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropPut<&IKsui3DAsmTree::put_Appearance>(u"Appearance", -520),
  ks::DispPropGet<&IKsui3DAsmTree::get_Appearance>(u"Appearance", -520),
  ks::DispMethod<&IKsui3DAsmTree::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsui3DAsmTree::GetNodes>(u"GetNodes", 2),
  ks::DispMethod<&IKsui3DAsmTree::ExecuteCommand>(u"ExecuteCommand", 3),
  ks::DispMethod<&IKsui3DAsmTree::DoMultiSelectContextMenu>(u"DoMultiSelectContextMenu", 4))

// The tree's events: OrbisModified (1, no arguments).
struct _IKsui3DAsmTreeEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DAsmTreeEvents, "{580D80C2-47DB-420B-90AB-3438D0A44F72}");
inline constexpr DISPID kAsmTreeOrbisModified = 1;

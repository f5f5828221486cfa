// IKsui3DViewTree: the 3D view tree ("Orvane.UI.PanopticTree"), an ActiveX
// control listing the views of a bound 3D control in three columns: the nine
// standard views (their names per user, "Workspace\Viewer\StdViews"), the
// user views with their changer, change date and the camera, geometric
// state and cross-section each holds, and the plane views. Selecting a view
// applies it; views are renamed in place ("allownamechanges"); right clicks
// open the view menus and the tool bar (layout 1001) makes and deletes views.
//
//   ks::ComPtr<IKsui3DViewTree> tree;       // CoCreateInstance(CLSID_Ksui3DViewTree, ...)
//   site->Attach(tree.Get());               // the window: tree control, tool bar, columns
//   tree->SetViewerControl(orbis);          // connected and filled
//
// The stock properties follow the put protocol of an ActiveX control
// (stock_properties.h). The event interface declares no events.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "ui/iksui_tree_nodes.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DViewTree : IDispatch {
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
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Appearance(SHORT appearance) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(SHORT* appearance) = 0;
  // Binds to a 3D control (IOrbis) and rebuilds; null or another object unbinds, keeping the nodes.
  virtual HRESULT STDMETHODCALLTYPE SetViewerControl(IUnknown* orbis) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodes(IKsuiTreeNodes** nodes) = 0;
  // Runs no command: *result is VARIANT_FALSE (E_INVALIDARG for command 0).
  virtual HRESULT STDMETHODCALLTYPE ExecuteCommand(CMDID command, ULONG selFlags, VARIANT_BOOL* result) = 0;

 protected:
  ~IKsui3DViewTree() = default;
};
KS_DECLARE_IID(IKsui3DViewTree, "{26B95C07-9FE4-4C73-8926-F4FAE3ADDEE0}");
KS_DISPATCH_TABLE(IKsui3DViewTree,
  ks::DispPropPut<&IKsui3DViewTree::put_BackColor>(u"BackColor", -501),
  ks::DispPropGet<&IKsui3DViewTree::get_BackColor>(u"BackColor", -501),
  ks::DispPropPut<&IKsui3DViewTree::put_BackStyle>(u"BackStyle", -502),
  ks::DispPropGet<&IKsui3DViewTree::get_BackStyle>(u"BackStyle", -502),
  ks::DispPropPut<&IKsui3DViewTree::put_BorderColor>(u"BorderColor", -503),
  ks::DispPropGet<&IKsui3DViewTree::get_BorderColor>(u"BorderColor", -503),
  ks::DispPropPut<&IKsui3DViewTree::put_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropGet<&IKsui3DViewTree::get_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropPut<&IKsui3DViewTree::put_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropGet<&IKsui3DViewTree::get_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropPut<&IKsui3DViewTree::put_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropGet<&IKsui3DViewTree::get_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropPut<&IKsui3DViewTree::put_Appearance>(u"Appearance", -520),
  ks::DispPropGet<&IKsui3DViewTree::get_Appearance>(u"Appearance", -520),
  ks::DispMethod<&IKsui3DViewTree::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsui3DViewTree::GetNodes>(u"GetNodes", 2),
  ks::DispMethod<&IKsui3DViewTree::ExecuteCommand>(u"ExecuteCommand", 3))

struct _IKsui3DViewTreeEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DViewTreeEvents, "{4780A0D8-5AB0-4C04-9331-BF3BAF95E5AC}");

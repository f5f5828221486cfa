// IKsui3DAnnotationTree: the PMI tree ("Orvane.UI.3DAnnotationTree"), an
// ActiveX control listing the annotation planes of a bound 3D control and
// its annotations by the scene node each plane refers to, by type and, for
// geometric tolerances, by category. Check boxes show and hide planes and
// annotations (a group passes its state to its children), the selection
// becomes the viewer's selected PMI, right clicks open the plane and
// annotation menus, and right clicks in the view select the node.
//
//   ks::ComPtr<IKsui3DAnnotationTree> tree;   // CoCreateInstance(CLSID_Ksui3DAnnotationTree, ...)
//   site->Attach(tree.Get());                 // the window: tree control and columns
//   tree->SetViewerControl(orbis);            // connected and filled
//   LONG root;  tree->GetSceneNode(&root);    // the root item, 0 before the first fill
//
// The stock properties follow the put protocol of an ActiveX control
// (stock_properties.h). The event interface declares OrbisModified (1, no
// arguments), which this tree never raises.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/ole_control.h"
#include "ui/iksui_tree_nodes.h"
#include "ui/ksui_cmdid.h"

struct IKsui3DAnnotationTree : IDispatch {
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
  // The root item's handle; 0 before the first fill.
  virtual HRESULT STDMETHODCALLTYPE GetSceneNode(LONG* node) = 0;

 protected:
  ~IKsui3DAnnotationTree() = default;
};
KS_DECLARE_IID(IKsui3DAnnotationTree, "{BF997F17-BB18-472A-9D3C-ED42FC5071A5}");
KS_DISPATCH_TABLE(IKsui3DAnnotationTree,
  ks::DispPropPut<&IKsui3DAnnotationTree::put_BackColor>(u"BackColor", -501),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_BackColor>(u"BackColor", -501),
  ks::DispPropPut<&IKsui3DAnnotationTree::put_BackStyle>(u"BackStyle", -502),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_BackStyle>(u"BackStyle", -502),
  ks::DispPropPut<&IKsui3DAnnotationTree::put_BorderColor>(u"BorderColor", -503),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_BorderColor>(u"BorderColor", -503),
  ks::DispPropPut<&IKsui3DAnnotationTree::put_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_BorderStyle>(u"BorderStyle", -504),
  ks::DispPropPut<&IKsui3DAnnotationTree::put_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_BorderWidth>(u"BorderWidth", -505),
  ks::DispPropPut<&IKsui3DAnnotationTree::put_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_BorderVisible>(u"BorderVisible", -519),
  ks::DispPropPut<&IKsui3DAnnotationTree::put_Appearance>(u"Appearance", -520),
  ks::DispPropGet<&IKsui3DAnnotationTree::get_Appearance>(u"Appearance", -520),
  ks::DispMethod<&IKsui3DAnnotationTree::SetViewerControl>(u"SetViewerControl", 1),
  ks::DispMethod<&IKsui3DAnnotationTree::GetNodes>(u"GetNodes", 2),
  ks::DispMethod<&IKsui3DAnnotationTree::ExecuteCommand>(u"ExecuteCommand", 3),
  ks::DispMethod<&IKsui3DAnnotationTree::GetSceneNode>(u"GetSceneNode", 4))

// The tree's events: OrbisModified (1, no arguments).
struct _IKsui3DAnnotationTreeEvents : IDispatch {};
KS_DECLARE_IID(_IKsui3DAnnotationTreeEvents, "{56E55C9D-C19D-40E2-8543-238A6576BF1E}");
inline constexpr DISPID kAnnotationTreeOrbisModified = 1;

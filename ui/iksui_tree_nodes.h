// IKsuiTreeNodes: read access to the nodes of one of the library's trees,
// named by the tree control's item handles (0: no node; as a parent, the
// top level). Every tree's GetNodes returns one; a host walks a subtree:
//
//   ks::ComPtr<IKsuiTreeNodes> nodes;  tree->GetNodes(nodes.Put());
//   LONG child = 0;  nodes->GetFirstChildNode(node, &child);
//   while (child) { ... nodes->GetNextNode(child, &child); }
//   VARIANT_BOOL shown;  nodes->GetNodeChecked(child, &shown);   // partly checked counts
//
// Results are cleared first; an object that belongs to no tree (made by
// its ProgID) answers 0, false and null texts and ignores SetNodeChecked.
// SetNodeChecked changes the box as a click would: the tree reacts to it.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"

struct IKsuiTreeNodes : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE GetChildCount(LONG treeNode, LONG* childCount) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFirstChildNode(LONG treeNode, LONG* childTreeNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextNode(LONG treeNode, LONG* nextTreeNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNodeChecked(LONG treeNode, VARIANT_BOOL* checked) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetNodeChecked(LONG treeNode, VARIANT_BOOL checked) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSelectCount(LONG* selectCount) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSelectedNode(LONG index, LONG* selectedTreeNode) = 0;
  // The caller frees the text.
  virtual HRESULT STDMETHODCALLTYPE GetItemText(LONG treeNode, BSTR* text) = 0;

 protected:
  ~IKsuiTreeNodes() = default;
};
KS_DECLARE_IID(IKsuiTreeNodes, "{8E35DA15-5991-4D8B-A645-2165F3FFF7DB}");
KS_DISPATCH_TABLE(IKsuiTreeNodes,
  ks::DispMethod<&IKsuiTreeNodes::GetChildCount>(u"GetChildCount", 1),
  ks::DispMethod<&IKsuiTreeNodes::GetFirstChildNode>(u"GetFirstChildNode", 2),
  ks::DispMethod<&IKsuiTreeNodes::GetNextNode>(u"GetNextNode", 3),
  ks::DispMethod<&IKsuiTreeNodes::GetNodeChecked>(u"GetNodeChecked", 4),
  ks::DispMethod<&IKsuiTreeNodes::SetNodeChecked>(u"SetNodeChecked", 5),
  ks::DispMethod<&IKsuiTreeNodes::GetSelectCount>(u"GetSelectCount", 6),
  ks::DispMethod<&IKsuiTreeNodes::GetSelectedNode>(u"GetSelectedNode", 7),
  ks::DispMethod<&IKsuiTreeNodes::GetItemText>(u"GetItemText", 8))

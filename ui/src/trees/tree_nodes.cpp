/*
 * Passes a host's COM queries about tree nodes on to the shared items_ that SetItems handed over.
 * The node queries give E_INVALIDARG for a null out pointer; without items they write 0,
 * VARIANT_FALSE or a null text and still return S_OK, so the HRESULT does not tell a tree that is
 * gone. A level is walked with GetFirstChildNode, then GetNextNode until the handle is 0.
 */
#include "ui/src/trees/tree_nodes.h"

#include "platform/com/bstr.h"

namespace ksui {

HRESULT KsuiTreeNodes::GetChildCount(LONG treeNode, LONG* childCount) {
  if (!childCount) return E_INVALIDARG;
  *childCount = items_ ? items_->ChildCount(treeNode) : 0;
  return S_OK;
}

HRESULT KsuiTreeNodes::GetFirstChildNode(LONG treeNode, LONG* childTreeNode) {
  if (!childTreeNode) return E_INVALIDARG;
  *childTreeNode = items_ ? items_->ItemChild(treeNode) : 0;
  return S_OK;
}

HRESULT KsuiTreeNodes::GetNextNode(LONG treeNode, LONG* nextTreeNode) {
  if (!nextTreeNode) return E_INVALIDARG;
  *nextTreeNode = items_ ? items_->NextSiblingItem(treeNode) : 0;
  return S_OK;
}

HRESULT KsuiTreeNodes::GetNodeChecked(LONG treeNode, VARIANT_BOOL* checked) {
  if (!checked) return E_INVALIDARG;
  *checked = items_ && items_->CellState(treeNode, 0) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT KsuiTreeNodes::SetNodeChecked(LONG treeNode, VARIANT_BOOL checked) {
  // VARIANT_TRUE is -1, but any nonzero value is stored as cell state 1.
  if (items_) items_->SetCellState(treeNode, 0, checked ? 1 : 0);
  return S_OK;
}

HRESULT KsuiTreeNodes::GetSelectCount(LONG* selectCount) {
  if (!selectCount) return E_INVALIDARG;
  *selectCount = items_ ? items_->SelectCount() : 0;
  return S_OK;
}

HRESULT KsuiTreeNodes::GetSelectedNode(LONG index, LONG* selectedTreeNode) {
  if (!selectedTreeNode) return E_INVALIDARG;
  *selectedTreeNode = items_ ? items_->SelectedItem(index) : 0;
  return S_OK;
}

// Our tree's captions are always texts: an item that is none (or a tree
// that is gone) gives a null text.
HRESULT KsuiTreeNodes::GetItemText(LONG treeNode, BSTR* text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  if (!items_ || !items_->IsItem(treeNode)) return S_OK;
  const ks::wstring caption = items_->CellCaption(treeNode, 0);
  *text = SysAllocStringLen(caption.data(), static_cast<UINT>(caption.size()));
  // The length is passed, so an empty caption gives an empty text that is not null; null here
  // means the allocation failed.
  return *text ? S_OK : E_OUTOFMEMORY;
}

// The library carries no type information.
HRESULT KsuiTreeNodes::GetClassInfo(ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT KsuiTreeNodes::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == ks::IidOf<IKsuiTreeNodes>() ? S_OK : S_FALSE;
}

}  // namespace ksui

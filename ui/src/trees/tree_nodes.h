// KsuiTreeNodes: the COM face of one tree control's items for hosts
// (ui/iksui_tree_nodes.h). The tree that owns it hands it the shared items
// (SetItems); the items stay readable past the tree's window and then
// answer nothing. The item is the tree control's handle, column 0 its cells.
#pragma once

#include <memory>

#include "platform/com/comobject.h"
#include "platform/com/errorinfo.h"
#include "platform/com/ole_control.h"
#include "platform/ui/tree_control.h"
#include "ui/iksui_tree_nodes.h"

namespace ksui {

class KsuiTreeNodes final
    : public ks::ComObject<KsuiTreeNodes, ks::Dual<IKsuiTreeNodes>, IProvideClassInfo, ISupportErrorInfo> {
 public:
  static constexpr bool kAggregatable = true;
  using DefaultInterface = IKsuiTreeNodes;

  // Replaces the items it reads (null: none).
  void SetItems(std::shared_ptr<ks::ui::TreeItems> items) { items_ = std::move(items); }

  HRESULT STDMETHODCALLTYPE GetChildCount(LONG treeNode, LONG* childCount) override;
  HRESULT STDMETHODCALLTYPE GetFirstChildNode(LONG treeNode, LONG* childTreeNode) override;
  HRESULT STDMETHODCALLTYPE GetNextNode(LONG treeNode, LONG* nextTreeNode) override;
  HRESULT STDMETHODCALLTYPE GetNodeChecked(LONG treeNode, VARIANT_BOOL* checked) override;
  HRESULT STDMETHODCALLTYPE SetNodeChecked(LONG treeNode, VARIANT_BOOL checked) override;
  HRESULT STDMETHODCALLTYPE GetSelectCount(LONG* selectCount) override;
  HRESULT STDMETHODCALLTYPE GetSelectedNode(LONG index, LONG* selectedTreeNode) override;
  HRESULT STDMETHODCALLTYPE GetItemText(LONG treeNode, BSTR* text) override;

  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  std::shared_ptr<ks::ui::TreeItems> items_;
};

}  // namespace ksui

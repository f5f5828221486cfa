// Moving parts and assemblies into another assembly by dragging their items
// onto it. The dragged items travel as the selected items' handles, 4 bytes
// each little-endian, in the private format "KSUI_OXASMTREE_HITEM"; the
// scene decides each move (AddChildNode) and the tree mirrors what it
// accepted. Data of another control, handles that are no longer items and
// items without a scene record are passed over.
#include "platform/com/bstr.h"
#include "platform/ui/clipboard.h"
#include "ui/src/trees/asm_tree.h"
#include "utility/vel_com_error.h"

namespace ksui {
namespace {

UINT DragFormat() { return RegisterClipboardFormatW(Ksui3DAsmTree::kDragFormat); }

}  // namespace

void Ksui3DAsmTree::OnStartDrag(ks::ui::TreeDragData& data, long& allowedEffects) {
  allowedEffects = ks::ui::kTreeDropNone;
  try {
    const UINT format = DragFormat();
    std::vector<uint8_t> bytes;
    ForEachSelectedItem([&](TreeItem item) {
      if (!item) return;
      const uint32_t handle = static_cast<uint32_t>(item);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(handle >> shift));
    });
    if (bytes.empty()) return;
    data.SetData(format, std::move(bytes));
    allowedEffects = ks::ui::kTreeDropMove;
  } catch (...) {
    allowedEffects = ks::ui::kTreeDropNone;
  }
}

std::vector<TreeItem> Ksui3DAsmTree::DraggedItems(const ks::ui::TreeDragData& data) {
  std::vector<TreeItem> dragged;
  ks::ui::TreeControl* tree = Tree();
  if (!tree || data.Source() != tree) return dragged;
  const std::vector<uint8_t> bytes = data.GetData(DragFormat());
  for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    const uint32_t handle = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
    const TreeItem item = static_cast<TreeItem>(handle);
    if (tree->Items()->IsItem(item)) dragged.push_back(item);
  }
  return dragged;
}

void Ksui3DAsmTree::OnDragOver(ks::ui::TreeDragData& data, long& effect, short, short, long x, long y, short) {
  effect = ks::ui::kTreeDropNone;
  try {
    ks::ui::TreeControl* tree = Tree();
    if (!tree) return;
    SceneNodeData* target = SceneData(tree->HitTest(x, y).item);
    ks::ComPtr<IKS_Node> node = target ? NodeOf(*target) : nullptr;
    VARIANT_BOOL assembly = VARIANT_FALSE;
    if (node && SUCCEEDED(node->IsAssembly(&assembly)) && assembly == VARIANT_TRUE && data.GetFormat(DragFormat()) &&
        data.Source() == tree)
      effect = ks::ui::kTreeDropMove;
  } catch (...) {
    effect = ks::ui::kTreeDropNone;
  }
}

void Ksui3DAsmTree::OnDrop(ks::ui::TreeDragData& data, long&, short, short, long x, long y) {
  ks::ui::TreeControl* tree = Tree();
  if (!tree) return;
  tree->BeginUpdate();
  bool moved = false;
  try {
    const std::vector<TreeItem> dragged = DraggedItems(data);
    const TreeItem targetItem = dragged.empty() ? 0 : tree->HitTest(x, y).item;
    SceneNodeData* target = SceneData(targetItem);
    ks::ComPtr<IKS_Node> targetNode = target ? NodeOf(*target) : nullptr;
    if (targetNode) {
      for (TreeItem item : dragged) {
        SceneNodeData* record = SceneData(item);
        ks::ComPtr<IKS_Node> node = record ? NodeOf(*record) : nullptr;
        if (!node) continue;
        VARIANT_BOOL added = VARIANT_FALSE;
        VelCheck(targetNode->AddChildNode(node.Get(), &added), ks::IidOf<IKS_Node>());
        if (added == VARIANT_TRUE && tree->Items()->SetParent(item, targetItem)) moved = true;
      }
    }
  } catch (...) {
    // the moves made so far stay
  }
  tree->EndUpdate();
  // A moved structure is a change of the scene: it must not close unsaved.
  if (moved) {
    MarkModified();
    if (viewer_) viewer_->Refresh();
    TellModified();
  }
}

}  // namespace ksui

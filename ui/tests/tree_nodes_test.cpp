// The tree nodes object on our tree control: walks, check states (partly
// checked counts as checked), the selection, texts, bad out pointers, and
// an object that belongs to no tree, made by its ProgID.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/ui/tree_control.h"
#include "platform/ui/window.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/trees/tree_nodes.h"
#include "ui/tests/ui_fixture.h"

namespace {

// Counts state changes as the tree reports them, to show that changes made through the nodes
// object are announced too.
struct CheckHeard : ks::ui::TreeEvents {
  int changes = 0;
  void CellStateChanged(ks::ui::TreeItem, int) override { ++changes; }
};

// Builds one tree, "Scene" with the children "Bolt" and "Nut", and a nodes object tied to its
// items. The tests change the tree through items and read it back through nodes, or the other way
// round.
class KsuiTreeNodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = CreateWindowExW(0, ks::ui::kTreeControlClass, nullptr, WS_CHILD, 0, 0, 200, 200,
                             ksui_test::ProcessHostWindow(), nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ks::ui::TreeControl* tree = ks::ui::TreeControlOf(window);
    // The tree is given a plain pointer, so heard must outlive the window; TearDown destroys the
    // window before the members go.
    tree->SetEvents(&heard);
    items = tree->Items();
    root = items->AddItem(u"Scene");
    first = items->InsertItem(root, 0, u"Bolt");
    second = items->InsertItem(root, 0, u"Nut");
    nodes = ks::MakeComObject<ksui::KsuiTreeNodes>();
    nodes->SetItems(items);
  }
  void TearDown() override {
    // One test destroys the window itself, hence the check.
    if (IsWindow(window)) DestroyWindow(window);
  }

  // Declared first and so destroyed last: COM stays initialised until nodes has been released.
  ks::ComInit com_;
  HWND window = nullptr;
  CheckHeard heard;
  std::shared_ptr<ks::ui::TreeItems> items;
  ks::ui::TreeItem root = 0, first = 0, second = 0;
  ks::ComPtr<ksui::KsuiTreeNodes> nodes;
};

TEST_F(KsuiTreeNodesTest, WalksTheTreeAndItsSelection) {
  // Starts at -1, which is no answer expected here, so a call that writes nothing is noticed.
  LONG value = -1;
  ASSERT_EQ(nodes->GetFirstChildNode(0, &value), S_OK);
  EXPECT_EQ(value, root);
  EXPECT_EQ(nodes->GetChildCount(root, &value), S_OK);
  EXPECT_EQ(value, 2);
  nodes->GetFirstChildNode(root, &value);
  EXPECT_EQ(value, first);
  nodes->GetNextNode(first, &value);
  EXPECT_EQ(value, second);
  nodes->GetNextNode(second, &value);
  // 0 means that there is no further sibling.
  EXPECT_EQ(value, 0);
  items->SelectItem(second, true);
  items->SelectItem(root, true);
  nodes->GetSelectCount(&value);
  EXPECT_EQ(value, 2);
  nodes->GetSelectedNode(1, &value);
  // Selected nodes are numbered from 0 in the order they were selected, not in tree order: "Nut"
  // was selected first, so the root is at 1.
  EXPECT_EQ(value, root);
  nodes->GetSelectedNode(2, &value);
  // An index past the end gives 0, not an error.
  EXPECT_EQ(value, 0);
  ks::Bstr text;
  ASSERT_EQ(nodes->GetItemText(first, text.Out()), S_OK);
  EXPECT_EQ(text.View(), u"Bolt");
  ks::Bstr none;
  // An unknown item succeeds as well, with a null string for its text.
  EXPECT_EQ(nodes->GetItemText(12345, none.Out()), S_OK);
  EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(KsuiTreeNodesTest, CheckStatesReadPartlyCheckedAsCheckedAndSetLikeAClick) {
  items->SetCellHasCheckBox(first, 0, true);
  struct Case {
    int state;
    VARIANT_BOOL checked;
  };
  for (const Case& c : {Case{0, VARIANT_FALSE}, Case{1, VARIANT_TRUE}, Case{2, VARIANT_TRUE}}) {
    items->SetCellState(first, 0, c.state);
    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so the check below proves that the call wrote
    // its answer.
    VARIANT_BOOL checked = static_cast<VARIANT_BOOL>(7);
    ASSERT_EQ(nodes->GetNodeChecked(first, &checked), S_OK);
    EXPECT_EQ(checked, c.checked) << c.state;
  }
  heard.changes = 0;
  EXPECT_EQ(nodes->SetNodeChecked(first, static_cast<VARIANT_BOOL>(1)), S_OK);  // 1, not -1: still checked
  EXPECT_EQ(items->CellState(first, 0), 1);
  EXPECT_EQ(nodes->SetNodeChecked(first, VARIANT_FALSE), S_OK);
  EXPECT_EQ(items->CellState(first, 0), 0);
  // The loop left the cell at 2, so the two calls took it from 2 to 1 and from 1 to 0, one event
  // each.
  EXPECT_EQ(heard.changes, 2);  // the tree hears them as it hears a click
}

TEST_F(KsuiTreeNodesTest, BadOutPointersAndObjectsWithoutATree) {
  EXPECT_EQ(nodes->GetChildCount(root, nullptr), E_INVALIDARG);
  EXPECT_EQ(nodes->GetFirstChildNode(root, nullptr), E_INVALIDARG);
  EXPECT_EQ(nodes->GetNextNode(root, nullptr), E_INVALIDARG);
  EXPECT_EQ(nodes->GetNodeChecked(root, nullptr), E_INVALIDARG);
  EXPECT_EQ(nodes->GetSelectCount(nullptr), E_INVALIDARG);
  EXPECT_EQ(nodes->GetSelectedNode(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(nodes->GetItemText(root, nullptr), E_INVALIDARG);

  // Made by its ProgID, the object belongs to no tree; nor does one whose tree is gone.
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(kKsuiTreeNodesVersionIndependentProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_KsuiTreeNodes);
  ks::ComPtr<IKsuiTreeNodes> lone;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKsuiTreeNodes>(), lone.PutVoid()),
            S_OK);
  // From here nodes has lost its tree while the object itself lives on, so it must answer as the
  // one that never had a tree does.
  DestroyWindow(window);
  // The cast gives both entries the same pointer type, which the list needs.
  for (IKsuiTreeNodes* object : {lone.Get(), static_cast<IKsuiTreeNodes*>(nodes.Get())}) {
    LONG value = -1;
    EXPECT_EQ(object->GetChildCount(0, &value), S_OK);
    EXPECT_EQ(value, 0);
    value = -1;
    EXPECT_EQ(object->GetSelectCount(&value), S_OK);
    EXPECT_EQ(value, 0);
    // Starts as true, so that the false below must have been written by the call.
    VARIANT_BOOL checked = VARIANT_TRUE;
    EXPECT_EQ(object->GetNodeChecked(first, &checked), S_OK);
    EXPECT_EQ(checked, VARIANT_FALSE);
    // With no tree there is nothing to check, and the call still reports success.
    EXPECT_EQ(object->SetNodeChecked(first, VARIANT_TRUE), S_OK);
    ks::Bstr text;
    EXPECT_EQ(object->GetItemText(first, text.Out()), S_OK);
    EXPECT_EQ(text.Get(), nullptr);
  }
}

}  // namespace

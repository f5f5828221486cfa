// The 3D assembly tree on the real 3D control: a scene of an assembly "Sub"
// holding the box parts "Left" and "Right", and a box part "Top" beside it.
#include <gtest/gtest.h>

#include <string>

#include "kernel/iscenegraph3.h"
#include "kernel/vantre_ids.h"
#include "platform/com/bstr.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/control_site.h"
#include "platform/com/event_sink.h"
#include "platform/com/late_call.h"
#include "platform/ui/kit/icommand_bars.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "ui/ksui_cmdid.h"
#include "ui/src/trees/asm_tree.h"
#include "ui/tests/ui_fixture.h"

namespace {

using ksui::Ksui3DAsmTree;
using ksui::TreeItem;

// Builds root "0" with Sub, holding Left at x 0 and Right at x 10, and Top at x 20 beside it. Only
// an err of 1 after writing counts as success.
bool WriteAssemblyQvm(const std::string& path) {
  ks::ComPtr<ISceneGraph3> scene;
  if (FAILED(CoCreateInstance(CLSID_SceneGraph3, nullptr, CLSCTX_INPROC_SERVER, IID_ISceneGraph3, scene.PutVoid())))
    return false;
  int err = 0;
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ks::Bstr sub;
  scene->CreateAssemblyWithProperties(ks::Bstr(u"0"), sub.Out(), ks::Bstr(u"Sub"), nullptr, m, VARIANT_TRUE, &err);
  // The matrix is shared between the calls, but each one overwrites element 12, so the offsets do
  // not add up. Sub was created before the first call and therefore keeps the identity.
  const auto part = [&](const ks::Bstr& under, const WCHAR* name, double x) {
    m[12] = x;
    ks::Bstr instance;
    int id = 0;
    scene->CreatePartInstanceWithProperties(under, instance.Out(), ks::Bstr(name), nullptr, m, VARIANT_TRUE, &err);
    scene->CreatePart(instance, &id, &err);
    ks::testing::AddBoxMesh(scene.Get(), id);
  };
  part(sub, u"Left", 0);
  part(sub, u"Right", 10);
  part(ks::Bstr(u"0"), u"Top", 20);
  // Cleared so that a value from building the scene cannot be taken for the result of writing it.
  err = 0;
  scene->WriteQWDM(ks::Bstr(ks::ToUtf16(path)), &err);
  return err == 1;
}

// Counts OrbisModified.
class TreeEvents final : public ks::EventSink<TreeEvents, _IKsui3DAsmTreeEvents> {
 public:
  // Every other event is accepted and ignored, so the count shows how often the tree reported a
  // change and nothing else.
  HRESULT OnEvent(DISPID id, DISPPARAMS*) {
    if (id == kAsmTreeOrbisModified) ++modified;
    return S_OK;
  }
  int modified = 0;
};

// The base of all tests in this file. It drives the tree from three sides: through its items,
// through the handler interface that the inner tree calls, and through viewer events; the sink
// counts what the tree tells its own host.
class KsuiAsmTree : public ksui_test::UiTest {
 protected:
  // The sink is connected before the viewer is bound, so an event raised by the first fill would
  // be counted too. The tests that expect a count of 0 or 1 rely on the fill raising none.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(viewer_.Start());
    ASSERT_TRUE(WriteAssemblyQvm(dir_.File("assembly.qvm")));
    LONG result = -1;
    ASSERT_EQ(viewer_.control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir_.File("assembly.qvm"))).Get(), &result), S_OK);
    ASSERT_NE(result, -1);
    window_ = ksui_test::NewTestWindow(u"tree");
    tree = ks::MakeComObject<Ksui3DAsmTree>();
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 260, 400});
    site_->Attach(static_cast<IKsui3DAsmTree*>(tree.Get()));
    ksui_test::Pump();
    ASSERT_NE(tree->Tree(), nullptr);
    events = ks::MakeComObject<TreeEvents>();
    ks::ComPtr<IConnectionPointContainer> container;
    // The outgoing interface is reached as any host would reach it: container, then connection
    // point, then Advise. The cookie is kept because Unadvise needs it.
    ASSERT_EQ(tree->QueryInterface(ks::IidOf<IConnectionPointContainer>(), container.PutVoid()), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(ks::IidOf<_IKsui3DAsmTreeEvents>(), point_.Put()), S_OK);
    ASSERT_EQ(point_->Advise(static_cast<IDispatch*>(events.Get()), &cookie_), S_OK);
    ASSERT_EQ(tree->SetViewerControl(viewer_.control.Get()), S_OK);
  }
  // The sink is disconnected first, so nothing raised while the tree is taken down reaches it. The
  // null checks cover a SetUp that stopped early.
  void TearDown() override {
    if (point_) point_->Unadvise(cookie_);
    if (site_) site_->Detach();
    tree.Reset();
    if (window_) DestroyWindow(window_);
    UiTest::TearDown();
  }

  ks::ui::TreeItems& Items() { return *tree->Tree()->Items(); }
  // The control itself implements the inner tree's handler interface, ks::ui::TreeEvents, which is
  // not the counting class above. Calling it directly replays a user's action without real mouse
  // or key input.
  ks::ui::TreeEvents& TreeSink() { return *tree.Get(); }
  // Every item depth first: depth, check, picture, then the caption; "+"
  // marks a not yet loaded item.
  std::string Shown() {
    std::string out;
    ks::ui::TreeItems& items = Items();
    const auto walk = [&](auto&& self, TreeItem parent) -> void {
      for (TreeItem item = items.ItemChild(parent); item; item = items.NextSiblingItem(item)) {
        // The "+" stands for an item that claims children but has none yet, which is how a part
        // looks before its elements are loaded: "2 1 6 Left+" becomes "2 1 6 Left" followed by its
        // surfaces once expanded.
        out += std::to_string(items.Depth(item)) + " " + std::to_string(items.CellState(item, 0)) + " " +
               std::to_string(items.CellImage(item, 0)) + " " + ks::ToUtf8(items.CellCaption(item, 0)) +
               (items.ItemHasChildren(item) && !items.ItemChild(item) ? "+" : "") + "\n";
        self(self, item);
      }
    };
    walk(walk, 0);
    return out;
  }
  // A path joins captions with backslashes from the root down, so it changes with a rename or a
  // move; 0 means that no item matches.
  TreeItem Item(const char16_t* path) { return Items().FindPath(path); }
  // The scene data is used without a null check, so the item has to be one the tree filled from
  // the scene.
  ks::ComPtr<IKS_Node> NodeOf(TreeItem item) { return tree->NodeOf(*tree->SceneData(item)); }
  // Only the status 1 counts as hidden; any other value, including the initial 0, reads as not
  // hidden.
  bool Hidden(TreeItem item) {
    KS_VisibilityStatus status{};
    NodeOf(item)->GetVisibilityStatus(&status);
    return static_cast<int>(status) == 1;
  }
  // Selects the items as the user would, leaving `current` as the item pressed.
  void Select(std::initializer_list<const char16_t*> paths) {
    // The items are added one by one after the old selection is dropped. The press lands 4 pixels
    // inside the right edge of the row, so the last path becomes the current item, which some
    // commands go by; the order of the paths therefore matters.
    Items().UnselectAll();
    for (const char16_t* path : paths) {
      const RECT row = tree->Tree()->RowRect(Item(path));
      TreeSink().MouseDown(1, 0, row.right - 4, row.top + 4);
      Items().SelectItem(Item(path), true);
    }
  }
  // Sends the timer's message directly, so the hand-over has finished when this returns and no
  // test has to wait for the timer to run out.
  void HandOver() { SendMessageW(tree->ControlWindow(), WM_TIMER, Ksui3DAsmTree::kHandOverTimer, 0); }
  IOrbis* Viewer() { return viewer_.control.Get(); }

  ks::ComPtr<Ksui3DAsmTree> tree;
  ks::ComPtr<TreeEvents> events;

 private:
  ksui_test::ControlHost viewer_;
  ks::testing::ScratchFolder dir_;
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
  ks::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

TEST_F(KsuiAsmTree, RebuildShowsTheStructureAndLoadsElementsOnExpanding) {
  EXPECT_EQ(Shown(),
            "0 1 5 Model\n"
            "1 1 5 Sub\n"
            "2 1 6 Left+\n"
            "2 1 6 Right+\n"
            "1 1 6 Top+\n");
  EXPECT_EQ(Items().CellToolTip(Item(u"Model\\Sub\\Left"), 0), u"...");
  EXPECT_EQ(tree->Tree()->Columns().Count(), 1);
  // The root item carries the instance GUID "0", the same name for the scene's root that the
  // kernel calls above use as a parent.
  const ksui::SceneNodeData* root = tree->SceneData(Item(u"Model"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->instanceGuid, u"0");
  const TreeItem left = Item(u"Model\\Sub\\Left");
  const ks::wstring guid = tree->SceneData(left)->instanceGuid;
  // The index is keyed by instance GUID and element id, with 0 for the instance itself. Elements
  // enter it only when they are loaded, so the lookup for -1 gives 0 here and the first surface
  // after expanding.
  EXPECT_EQ(tree->FindItem(guid, 0), left);
  EXPECT_EQ(tree->FindItem(guid, -1), 0) << "elements never loaded";
  Items().ExpandItem(left, true);
  const TreeItem surface = Items().ItemChild(left);
  ASSERT_NE(surface, 0);
  EXPECT_EQ(ks::ToUtf8(Items().CellCaption(surface, 0)).rfind("Surface-", 0), 0u);
  EXPECT_EQ(Items().CellImage(surface, 0), Ksui3DAsmTree::kElementPicture);
  EXPECT_EQ(tree->SceneData(surface)->instanceGuid, guid);
  EXPECT_EQ(tree->FindItem(guid, -1), surface);
  EXPECT_NE(NodeOf(surface), nullptr);
  // Expanding again adds nothing.
  const int count = Items().ItemCount();
  // Collapsing keeps the loaded items; a second expansion must recognise them instead of loading
  // the elements again, so the count stays the same.
  Items().ExpandItem(left, false);
  Items().ExpandItem(left, true);
  EXPECT_EQ(Items().ItemCount(), count);
}

TEST_F(KsuiAsmTree, TheNodeWalkBuildsTheTreeFromTheNodes) {
  // This build differs from the one above in three ways: the root is captioned "Scene" instead of
  // "Model", the elements are there without any expanding, and they carry the part's picture, 6.
  tree->RebuildFromNodes();
  // The walk reaches the elements too; only a new assembly's walk shows them as elements.
  EXPECT_EQ(Shown(),
            "0 1 5 Scene\n"
            "1 1 5 Sub\n"
            "2 1 6 Left\n"
            "3 1 6 Surface-1\n"
            "2 1 6 Right\n"
            "3 1 6 Surface-1\n"
            "1 1 6 Top\n"
            "2 1 6 Surface-1\n");
  // Filling the tree is no change to the scene, so the host is told nothing; the lookup below
  // shows that the index was filled again as well.
  EXPECT_EQ(events->modified, 0);
  EXPECT_NE(tree->FindItem(tree->SceneData(Item(u"Scene\\Top"))->instanceGuid, 0), 0);
}

TEST_F(KsuiAsmTree, ACheckBoxHidesItsNodeAndUpdatesDescendantsAndAncestors) {
  const TreeItem sub = Item(u"Model\\Sub");
  // Changing the box runs the same handling as a click: the node is hidden in the scene first, and
  // the boxes above and below are brought into line with it.
  Items().SetCellState(sub, 0, 0);
  EXPECT_TRUE(Hidden(sub));
  EXPECT_EQ(Items().CellState(Item(u"Model\\Sub\\Left"), 0), 0);
  EXPECT_EQ(Items().CellState(Item(u"Model\\Sub\\Right"), 0), 0);
  // With Sub hidden and Top still shown the root gets 2, the third state of a box besides 0 and 1.
  EXPECT_EQ(Items().CellState(Item(u"Model"), 0), 2) << "the scene reports the root partly shown";
  EXPECT_EQ(events->modified, 1);
  EXPECT_FALSE(tree->Context().modified) << "cleared once told";
  Items().SetCellState(sub, 0, 1);
  EXPECT_FALSE(Hidden(sub));
  EXPECT_EQ(Items().CellState(Item(u"Model"), 0), 1);
  EXPECT_EQ(events->modified, 2);
}

TEST_F(KsuiAsmTree, RenameTable) {
  const TreeItem top = Item(u"Model\\Top");
  // The handler is called as if the user had just closed the editor. An empty text has to leave
  // both the caption and the change count alone.
  TreeSink().AfterEdit(top, 0, u"");
  EXPECT_EQ(Items().CellCaption(top, 0), u"Top") << "an empty name changes nothing";
  EXPECT_EQ(events->modified, 0);
  TreeSink().AfterEdit(top, 0, u"Lid");
  ks::Bstr name;
  NodeOf(top)->get_Name(name.Out());
  EXPECT_EQ(name.View(), u"Lid");
  EXPECT_EQ(Items().CellCaption(top, 0), u"Lid");
  const TreeItem root = Item(u"Model");
  // The root's caption is the tree's own and stays "Model", while the name typed goes to the
  // scene's root node.
  TreeSink().AfterEdit(root, 0, u"Whole");
  // The string still holds "Lid" and has to be freed before it can take another result.
  name.Reset();
  NodeOf(root)->get_Name(name.Out());
  EXPECT_EQ(name.View(), u"Whole") << "the root item names the scene's root node";
  EXPECT_EQ(Items().CellCaption(root, 0), u"Model");
  bool cancel = false;
  TreeSink().BeforeEdit(top, 1, cancel);
  EXPECT_TRUE(cancel) << "only the first column";
  // Cancel is still true from the call before, so the handler has to write false for the first
  // column rather than leave the value as it finds it.
  TreeSink().BeforeEdit(top, 0, cancel);
  EXPECT_FALSE(cancel);
}

TEST_F(KsuiAsmTree, SelectionChangesAreHandedOverOnceOnTheTimer) {
  VARIANT_BOOL suspended = VARIANT_FALSE;
  // Two items are selected, but one hand-over is pending for both. The viewer's drawing stays
  // suspended in between, so it does not redraw for each change, and the timer's message ends the
  // suspension.
  Select({u"Model\\Sub\\Left", u"Model\\Top"});
  EXPECT_TRUE(tree->PendingSelection());
  Viewer()->get_SuspendDrawing(&suspended);
  EXPECT_EQ(suspended, VARIANT_TRUE);
  HandOver();
  EXPECT_FALSE(tree->PendingSelection());
  Viewer()->get_SuspendDrawing(&suspended);
  EXPECT_EQ(suspended, VARIANT_FALSE);
  EXPECT_EQ(tree->CurrentItem(), Item(u"Model\\Top"));
}

TEST_F(KsuiAsmTree, TheUpdatingFlagKeepsOwnChangesFromTheHandlers) {
  // A rebind rebuilds with the flag set: no hand-over is started by it.
  ASSERT_EQ(tree->SetViewerControl(Viewer()), S_OK);
  EXPECT_FALSE(tree->PendingSelection());
  EXPECT_FALSE(tree->Updating());
  // Unbinding keeps the items.
  ASSERT_EQ(tree->SetViewerControl(nullptr), S_OK);
  EXPECT_EQ(Items().ItemCount(), 5);
  // Without a viewer there is nothing to rebuild from, so the update succeeds and leaves the five
  // items in place.
  EXPECT_EQ(tree->UpdateControl(), S_OK);
  EXPECT_EQ(Items().ItemCount(), 5);
}

TEST_F(KsuiAsmTree, ARemovedNodeTakesItsItems) {
  const TreeItem sub = Item(u"Model\\Sub");
  const ks::wstring guid = tree->SceneData(sub)->instanceGuid;
  ks::ComPtr<IKsuiTreeNodes> nodes;
  ASSERT_EQ(tree->GetNodes(nodes.Put()), S_OK);
  EXPECT_EQ(tree->GetNodes(nullptr), E_INVALIDARG);
  // Sub goes with Left and Right, three of the five items, which leaves the root and Top. This
  // call touches the tree alone, so no change is reported; that is up to the operations that use
  // it.
  tree->RemoveItemTree(sub);
  EXPECT_EQ(tree->FindItem(guid, 0), 0) << "the index forgets removed items";
  EXPECT_EQ(Items().ItemCount(), 2);
  EXPECT_EQ(events->modified, 0) << "told only by the operations";
}

// A viewer event as the 3D control calls it: (instance GUID, element id).
void Raise(Ksui3DAsmTree& tree, DISPID id, const ks::wstring& guid, LONG element) {
  // The string owns the BSTR, and the argument only borrows the pointer. It must therefore outlive
  // the call, and the argument must not be cleared.
  ks::Bstr text(guid);
  VARIANT args[2]{};  // last first
  args[0].vt = VT_I4;
  args[0].lVal = element;
  args[1].vt = VT_BSTR;
  args[1].bstrVal = text.Get();
  DISPPARAMS params{args, nullptr, 2, 0};
  tree.ViewerReceiver().Dispatch(id, &params);
}

TEST_F(KsuiAsmTree, ViewerEventsTable) {
  const TreeItem left = Item(u"Model\\Sub\\Left");
  const ks::wstring guid = tree->SceneData(left)->instanceGuid;
  // A rename in the scene shows once the viewer tells of it.
  NodeOf(left)->SetName(ks::Bstr(u"Port").Get());
  // Element id 0 addresses the instance itself. The caption changes only with this event, as the
  // rename went straight to the scene node and not through the tree.
  Raise(*tree, kOrbisEventUpdatePartElement, guid, 0);
  EXPECT_EQ(Items().CellCaption(left, 0), u"Port");
  // A right click on an element in the view loads the instance's elements
  // and selects the element alone.
  Select({u"Model\\Top"});
  // Finishes the hand-over for Top first, so what follows is the work of the click alone.
  HandOver();
  Raise(*tree, kOrbisEventRClickOnPartElement, guid, 1);
  const TreeItem surface = tree->FindItem(guid, 1);
  ASSERT_NE(surface, 0);
  EXPECT_EQ(Items().SelectCount(), 1);
  EXPECT_TRUE(Items().IsSelected(surface));
  EXPECT_EQ(tree->CurrentItem(), surface);
  HandOver();
  // A pair the tree lacks selects nothing and leaves the drawing running.
  Raise(*tree, kOrbisEventRClickOnPartElement, u"{nothing}", 0);
  // Starts as true so that the expected false has to come from the control. A click that finds no
  // item clears the selection and must not leave the drawing suspended, since no hand-over would
  // follow to resume it.
  VARIANT_BOOL suspended = VARIANT_TRUE;
  Viewer()->get_SuspendDrawing(&suspended);
  EXPECT_EQ(suspended, VARIANT_FALSE);
  EXPECT_EQ(Items().SelectCount(), 0);
  // A node removed from the scene takes its items.
  Raise(*tree, kOrbisEventKSNodeRemoved, guid, 0);
  // Left takes its loaded element with it, so both keys leave the index; the last check uses
  // "Port", the caption it had by then.
  EXPECT_EQ(tree->FindItem(guid, 0), 0);
  EXPECT_EQ(tree->FindItem(guid, 1), 0);
  EXPECT_EQ(Item(u"Model\\Sub\\Port"), 0);
}

using KsuiAsmTreeCommands = KsuiAsmTree;

TEST_F(KsuiAsmTreeCommands, ExecuteCommandTable) {
  VARIANT_BOOL done = VARIANT_TRUE;
  // The null result pointer and the command 0 are argument errors. A call without selection flags,
  // or with an empty selection, is valid and only reports that nothing was done.
  EXPECT_EQ(tree->ExecuteCommand(CMD_PART_SHOW, ExecuteSelFlags_Root, nullptr), E_INVALIDARG);
  EXPECT_EQ(tree->ExecuteCommand(static_cast<CMDID>(0), ExecuteSelFlags_Root, &done), E_INVALIDARG);
  EXPECT_EQ(tree->ExecuteCommand(CMD_PART_SHOW, 0, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  EXPECT_EQ(tree->ExecuteCommand(CMD_PART_SHOW, ExecuteSelFlags_Selection, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "nothing selected";
  // The command toggles: the scene starts out shown, so running it on the root hides everything,
  // and running it on the selected Top afterwards shows that part again.
  EXPECT_EQ(tree->ExecuteCommand(CMD_PART_SHOW, ExecuteSelFlags_Root, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_TRUE(Hidden(Item(u"Model")));
  Select({u"Model\\Top"});
  HandOver();
  EXPECT_EQ(tree->ExecuteCommand(CMD_PART_SHOW, ExecuteSelFlags_Selection, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(Hidden(Item(u"Model\\Top")));
}

TEST_F(KsuiAsmTreeCommands, ToggleUnchecksEverySelectedItemWhenTheCurrentIsPartlyChecked) {
  // Hiding Left leaves Sub at 2, as Right is still shown.
  Items().SetCellState(Item(u"Model\\Sub\\Left"), 0, 0);
  ASSERT_EQ(Items().CellState(Item(u"Model\\Sub"), 0), 2);
  // Sub is named last and so becomes the current item, whose box decides for the whole selection.
  // Its 2 counts as checked, so all selected items are hidden, Top with its full check included.
  Select({u"Model\\Top", u"Model\\Sub"});
  tree->ToggleShowSelected();
  EXPECT_TRUE(Hidden(Item(u"Model\\Top")));
  EXPECT_TRUE(Hidden(Item(u"Model\\Sub")));
  EXPECT_EQ(Items().CellState(Item(u"Model\\Sub\\Right"), 0), 0);
}

TEST_F(KsuiAsmTreeCommands, DeletingTheRootDeletesItsChildrenAfterOneQuestion) {
  ks::ui::ModalScript script;
  // Each answer is queued before the call that asks. The root has two children but one question
  // covers them, so two calls make two message boxes in all.
  script.AnswerMessageBox(IDNO);
  Select({u"Model"});
  tree->DeleteSelected();
  EXPECT_EQ(Items().ItemCount(), 5) << "No deletes nothing";
  script.AnswerMessageBox(IDYES);
  tree->DeleteSelected();
  EXPECT_EQ(Shown(), "0 1 5 Model\n");
  // The scene's root cannot go, so its children are deleted in its place: the node is still there
  // afterwards and its child count is 0.
  ks::ComPtr<IKS_Node> root;
  Viewer()->SceneGetRootNode(root.Put());
  ASSERT_NE(root, nullptr) << "the scene's root stays";
  LONG children = -1;
  root->get_ChildrenCount(&children);
  EXPECT_EQ(children, 0);
  EXPECT_EQ(script.MessageBoxes().size(), 2u);
  EXPECT_GE(events->modified, 1);
}

TEST_F(KsuiAsmTreeCommands, ToolbarRules) {
  // The surface item exists only after expanding, and Select takes paths, so its full path is read
  // back from the tree. The string has to outlive the call, because only its characters are
  // passed.
  Items().ExpandItem(Item(u"Model\\Top"), true);
  const TreeItem surface = Items().ItemChild(Item(u"Model\\Top"));
  ASSERT_NE(surface, 0);
  const ks::wstring path = Items().FullPath(surface);
  Select({path.c_str()});
  EXPECT_TRUE(tree->ToolbarEnabled(Ksui3DAsmTree::kToolSurface)) << "a surface element";
  EXPECT_FALSE(tree->ToolbarEnabled(Ksui3DAsmTree::kToolExtents));
  EXPECT_FALSE(tree->ToolbarEnabled(Ksui3DAsmTree::kCommandNewAssembly));
  EXPECT_TRUE(tree->ToolbarEnabled(1038));
  Select({u"Model\\Sub"});
  EXPECT_TRUE(tree->ToolbarEnabled(Ksui3DAsmTree::kToolExtents));
  EXPECT_TRUE(tree->ToolbarEnabled(Ksui3DAsmTree::kCommandNewAssembly));
  Select({u"Model\\Sub", u"Model\\Top"});
  EXPECT_FALSE(tree->ToolbarEnabled(Ksui3DAsmTree::kCommandNewAssembly)) << "two items selected";
  // Running mode disables command 1038, which was enabled for the same tree before. The mode lives
  // in the settings and not in the tree, and this fixture's own TearDown does not reset it, so the
  // test does.
  settings().put_RunningMode(VARIANT_TRUE);
  EXPECT_FALSE(tree->ToolbarEnabled(1038));
  settings().put_RunningMode(VARIANT_FALSE);
}

TEST_F(KsuiAsmTreeCommands, NewAssemblyAddsAUniquelyNamedChildAndEditsIt) {
  Select({u"Model\\Sub"});
  tree->RunToolbarCommand(Ksui3DAsmTree::kCommandNewAssembly);
  const TreeItem made = Item(u"Model\\Sub\\New Assembly");
  ASSERT_NE(made, 0) << Shown();
  EXPECT_EQ(Items().CellImage(made, 0), Ksui3DAsmTree::kAssemblyPicture);
  EXPECT_NE(tree->Tree()->EditorWindow(), nullptr) << "the new name is being typed";
  // Ends the edit without taking over a typed name, so the item keeps the one it was given. The
  // editor opens after each new assembly and has to be closed before the next step.
  tree->Tree()->EndEdit(false);
  EXPECT_TRUE(tree->IsAssemblyItem(made));
  EXPECT_EQ(events->modified, 1);
  // Sub is selected again because the new assembly goes below the selected item. Its sibling
  // already has the plain name, so this one gets " (1)" added.
  Select({u"Model\\Sub"});
  tree->NewAssembly();
  tree->Tree()->EndEdit(false);
  EXPECT_NE(Item(u"Model\\Sub\\New Assembly (1)"), 0) << Shown();
  Select({u"Model\\Top"});
  const int count = Items().ItemCount();
  tree->NewAssembly();
  EXPECT_EQ(Items().ItemCount(), count) << "a part instance gets none";
}

TEST_F(KsuiAsmTreeCommands, TheToolBarRunsItsControls) {
  ASSERT_NE(tree->ToolbarWindow(), nullptr);
  EXPECT_FALSE(IsWindowVisible(tree->ToolbarWindow())) << "shown only with show3dassemblytoolbar";
  ShowWindow(tree->ToolbarWindow(), SW_SHOW);
  ks::Variant found;
  // The control is looked up by its id, 1040, with the type left empty. The result holds the
  // reference, and the lambda below uses it for as long as the test runs.
  ASSERT_EQ(ks::LateInvoke(tree->ToolbarBars(), kCbFindControl,
                           DISPATCH_METHOD, {ks::Variant(), ks::Variant(int32_t{1040})}, &found),
            S_OK);
  ASSERT_EQ(found.vt, VT_DISPATCH);
  ASSERT_NE(found.pdispVal, nullptr) << "the new-assembly control";
  // Asks the control afresh at each call. Anything but a true of the boolean type counts as
  // disabled, so a failed call does too.
  const auto enabled = [&] {
    ks::Variant on;
    ks::LateInvoke(found.pdispVal, kControlEnabled, DISPATCH_PROPERTYGET, {}, &on);
    return on.vt == VT_BOOL && on.boolVal == VARIANT_TRUE;
  };
  Select({u"Model\\Sub", u"Model\\Top"});
  // The buttons are checked after the hand-over, when the tree has dealt with the new selection.
  HandOver();
  EXPECT_FALSE(enabled()) << "two items selected";
  Select({u"Model\\Sub"});
  HandOver();
  EXPECT_TRUE(enabled());
  // Runs the control as a click on the button would, which also opens the name editor that is
  // closed next.
  ASSERT_EQ(ks::LateInvoke(found.pdispVal, kControlExecute, DISPATCH_METHOD, {}, nullptr), S_OK);
  tree->Tree()->EndEdit(false);
  EXPECT_NE(Item(u"Model\\Sub\\New Assembly"), 0) << Shown();
}

using KsuiAsmTreeDrag = KsuiAsmTree;

TEST_F(KsuiAsmTreeDrag, StartCarriesTheSelectedHandles) {
  ks::ui::TreeDragData data(tree->Tree());
  long allowed = -1;
  // With nothing selected the handler has to write 0, meaning no drag, over the initial -1.
  TreeSink().StartDrag(data, allowed);
  EXPECT_EQ(allowed, 0) << "nothing selected";
  Select({u"Model\\Top", u"Model\\Sub\\Left"});
  TreeSink().StartDrag(data, allowed);
  EXPECT_EQ(allowed, 2);
  const UINT format = RegisterClipboardFormatW(u"KSUI_OXASMTREE_HITEM");
  // The data is a plain row of handles, four bytes each with the lowest byte first, so two items
  // make 8 bytes. They come in the order of selection: Top was selected first and is read back
  // from bytes 0 to 3.
  const std::vector<uint8_t> bytes = data.GetData(format);
  ASSERT_EQ(bytes.size(), 8u);
  const TreeItem first = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
  EXPECT_EQ(first, Item(u"Model\\Top"));
}

TEST_F(KsuiAsmTreeDrag, OnlyAssembliesAcceptADrop) {
  Select({u"Model\\Top"});
  ks::ui::TreeDragData data(tree->Tree());
  long effect = 0;
  TreeSink().StartDrag(data, effect);
  // Gives the effect the tree answers for a drag held over the item's row: 2 allows the move and 0
  // refuses it. The answer starts at -1, so either value has to come from the handler.
  const auto over = [&](const char16_t* path) {
    const RECT row = tree->Tree()->RowRect(Item(path));
    long answer = -1;
    TreeSink().DragOver(data, answer, 1, 0, row.right - 4, row.top + 4, 0);
    return answer;
  };
  EXPECT_EQ(over(u"Model\\Sub"), 2);
  EXPECT_EQ(over(u"Model"), 2) << "the root resolves to the scene's root node";
  EXPECT_EQ(over(u"Model\\Sub\\Left"), 0);
  // This data was not filled by StartDrag, so even Sub, which accepted the drag a moment ago, must
  // refuse it.
  ks::ui::TreeDragData empty(tree->Tree());
  const RECT row = tree->Tree()->RowRect(Item(u"Model\\Sub"));
  long answer = -1;
  TreeSink().DragOver(empty, answer, 1, 0, row.right - 4, row.top + 4, 0);
  EXPECT_EQ(answer, 0) << "no data of ours";
}

TEST_F(KsuiAsmTreeDrag, ADropMovesWhatTheSceneAccepts) {
  const TreeItem top = Item(u"Model\\Top");
  Items().ExpandItem(top, true);
  const TreeItem element = Items().ItemChild(top);
  Select({u"Model\\Top"});
  // The part and its own element are dragged together, to show that the drop sorts them out: the
  // part moves and the element is not torn from it.
  Items().SelectItem(element, true);
  ks::ui::TreeDragData data(tree->Tree());
  long effect = 0;
  TreeSink().StartDrag(data, effect);
  const RECT row = tree->Tree()->RowRect(Item(u"Model\\Sub"));
  TreeSink().Drop(data, effect, 1, 0, row.right - 4, row.top + 4);
  // The handles taken before the drop are still valid, since the item is moved and not created
  // anew. Two items were dragged, but the change is reported once.
  EXPECT_EQ(Items().ItemParent(top), Item(u"Model\\Sub"));
  EXPECT_EQ(Items().ItemParent(element), top) << "an element stays with its part";
  EXPECT_NE(Item(u"Model\\Sub\\Top"), 0);
  EXPECT_EQ(events->modified, 1) << "a moved structure is a change";
}

TEST_F(KsuiAsmTreeDrag, AnotherControlsDataIsIgnored) {
  Select({u"Model\\Top"});
  ks::ComPtr<Ksui3DAsmTree> other = ks::MakeComObject<Ksui3DAsmTree>();
  // The handle below is a valid one of this very tree and the format is right, but the data names
  // no source tree. That alone has to be enough to refuse it, as a handle means nothing outside
  // the tree it came from.
  ks::ui::TreeDragData data(nullptr);
  const UINT format = RegisterClipboardFormatW(u"KSUI_OXASMTREE_HITEM");
  const uint32_t handle = static_cast<uint32_t>(Item(u"Model\\Top"));
  data.SetData(format, {static_cast<uint8_t>(handle), static_cast<uint8_t>(handle >> 8),
                        static_cast<uint8_t>(handle >> 16), static_cast<uint8_t>(handle >> 24)});
  const RECT row = tree->Tree()->RowRect(Item(u"Model\\Sub"));
  // Starts as 2, so the handler has to take the permission away and cannot simply leave the value
  // alone.
  long effect = 2;
  TreeSink().DragOver(data, effect, 1, 0, row.right - 4, row.top + 4, 0);
  EXPECT_EQ(effect, 0);
  // Drop is called although the drag was refused, so it has to check the source for itself; Top
  // stays directly below the root.
  TreeSink().Drop(data, effect, 1, 0, row.right - 4, row.top + 4);
  EXPECT_EQ(Items().ItemParent(Item(u"Model\\Top")), Item(u"Model"));
}

}  // namespace

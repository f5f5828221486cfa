// The tree host base on our tree control: the version check, the
// configuration and node pictures, the font, the item helpers (unique
// captions, removal order, unselecting, finding by data), the layout, the
// updating flag around a rebuild, and the events handed to the handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/device_caps.h"
#include "platform/gdi/font_face.h"
#include "platform/base/resources.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/window.h"
#include "ui/src/trees/tree_host.h"
#include "ui/tests/ui_fixture.h"
#include "utility/vel_error.h"

namespace {

using ksui::TreeItem;

// Narrows each UTF-16 unit to one char, which is right for ASCII texts such as the captions and
// messages used here.
std::string Narrow(ks::wstring_view text) { return std::string(text.begin(), text.end()); }

// A host whose handlers write what they hear into one list, in the order of the calls, so a test
// can compare both the events and their sequence.
class TestTree : public ksui::KsuiTreeHost {
 public:
  // The base gets the address of updating before that member is initialised. It may keep the
  // pointer while constructing, but a value written through it then would be overwritten by the
  // member's own false.
  explicit TestTree(int toolbarId = 0) : KsuiTreeHost(1, toolbarId, &updating) {}
  void Rebuild() override {
    // Copied during the rebuild, since the flag is down again by the time SetViewer returns. The
    // copy comes before the throw, so it is taken on a failing rebuild too.
    rebuiltWhileUpdating = updating;
    if (failRebuild) throw VelError(u"no scene");
  }
  void OnCheckChanged(TreeItem item, int column) override {
    heard.push_back("check " + std::to_string(item) + " " + std::to_string(column));
  }
  void OnSelectionChanged() override { heard.push_back("selection"); }
  // Reads the caption inside the event, so the item must still be in the tree when the host calls
  // this.
  void OnItemRemoved(TreeItem item) override { heard.push_back("removed " + Narrow(Items().CellCaption(item, 0))); }
  void OnMouseDown(short button, short, long, long) override { heard.push_back("down " + std::to_string(button)); }
  // Usable between Create and Destroy; after Destroy, Tree() is null.
  ks::ui::TreeItems& Items() { return *Tree()->Items(); }

  bool updating = false;
  bool rebuiltWhileUpdating = false;
  bool failRebuild = false;
  std::vector<std::string> heard;
};

class KsuiTreeHostTest : public ksui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window = ksui_test::NewTestWindow(u"tree host");
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // Each test's tree is a local of the test body, so it is gone before its parent window is
    // destroyed here.
    DestroyWindow(window);
    UiTest::TearDown();
  }
  HWND window = nullptr;
};

TEST_F(KsuiTreeHostTest, TheVersionCheckRefusesOldAndNonUnicodeTrees) {
  struct Case {
    const char16_t* version;
    const char* refusal;  // null: accepted
  };
  for (const Case& c : {Case{u"1.0.5.4 UNICODE", "version 1.0.5.4 UNICODE is too old"},
                        Case{u"0.9.9.9 UNICODE", "too old"}, Case{u"1.0.5.5", "not a Unicode"},
                        Case{u"1.0.5.5 UNICODE", nullptr}, Case{u"1.1.0.0 UNICODE", nullptr},
                        Case{u"2.0.0.0 UNICODE", nullptr}, Case{u"garbage", "too old"}}) {
    try {
      ksui::CheckTreeControlVersion(c.version);
      // Reached when nothing was thrown, so a row that expects a refusal fails here.
      EXPECT_EQ(c.refusal, nullptr) << Narrow(c.version);
    } catch (const VelError& error) {
      // An ASSERT, because the search below must not be given a null pointer.
      ASSERT_NE(c.refusal, nullptr) << Narrow(c.version) << ": " << Narrow(error.GetMessage());
      EXPECT_NE(Narrow(error.GetMessage()).find(c.refusal), std::string::npos) << Narrow(error.GetMessage());
    }
  }
}

TEST_F(KsuiTreeHostTest, CreationConfiguresTheTreeWithItsPicturesAndFont) {
  TestTree tree;
  tree.Create(window);
  ks::ui::TreeControl* control = tree.Tree();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(GetParent(tree.TreeWindow()), window);
  EXPECT_EQ(GetDlgCtrlID(tree.TreeWindow()), 1);
  EXPECT_FALSE(control->Updating());
  // The first entry spells out std::pair so that the list's type can be deduced; the plain braces
  // after it take that type.
  for (const auto& [member, value] : {std::pair{58, -1L}, {64, 0L}, {26, 0L}, {9, 0L}, {44, -1L}, {37, -1L},
                                      {88, 2L}, {41, -1L}, {28, 1L}, {11, 0L}, {60, 12L}})
    EXPECT_EQ(control->Option(member), value) << member;
  EXPECT_EQ(control->CheckPicture(0), 2);
  EXPECT_EQ(control->CheckPicture(2), 4);
  ASSERT_NE(tree.NodePictures(), nullptr);
  // The control shows the very list the host holds, not a copy, so the two handles are equal.
  EXPECT_EQ(control->ImageList(), tree.NodePictures());
  EXPECT_EQ(ImageList_GetImageCount(tree.NodePictures()), 100);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(ks::ui::ImageListPixels(tree.NodePictures(), 5, pixels));
  // The index is row times width plus column: 15 * 16 + 0 = 240, the first pixel of the last row
  // in a picture 16 wide.
  EXPECT_EQ(pixels[15 * 16 + 0], 0u);  // magenta around the picture is left out
  // The tool-box picture the controls' ToolboxBitmap32 key names: one of 16 x 16.
  HIMAGELIST toolbox = ImageList_LoadImageW(ks::ModuleHandleOf(reinterpret_cast<const void*>(&ksui_test::Pump)),
                                            MAKEINTRESOURCEW(101), 16, 0, CLR_NONE, IMAGE_BITMAP, 0);
  ASSERT_NE(toolbox, nullptr);
  // The bitmap is cut into pictures 16 wide, so a count of one also shows that it is no wider than
  // that.
  EXPECT_EQ(ImageList_GetImageCount(toolbox), 1);
  ImageList_Destroy(toolbox);
  // The default GUI font as an OLE font of its size in points.
  ASSERT_NE(tree.Font(), nullptr);
  ks::ComPtr<IFont> font;
  ASSERT_EQ(tree.Font()->QueryInterface(ks::IidOf<IFont>(), font.PutVoid()), S_OK);
  CY size{};
  font->get_Size(&size);
  LOGFONTW stock{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
  // A negative lfHeight is the character height in pixels, and a CY holds its value times 10000.
  // At 96 dots per inch a height of -11 gives 11 * 72 / 96 = 8.25, rounded to 8 points, so 80000.
  EXPECT_EQ(size.int64, MulDiv(-stock.lfHeight, 72, 96) * 10000LL);
  HFONT gdi = nullptr;
  font->get_hFont(&gdi);
  // The handle belongs to the font object, so the test does not delete it, and the font must live
  // as long as the control draws with it.
  EXPECT_EQ(control->Font(), gdi);
  tree.CreateNodesObject();
  LONG top = -1;
  tree.Items().AddItem(u"Scene");
  ASSERT_EQ(tree.Nodes()->GetFirstChildNode(0, &top), S_OK);
  EXPECT_EQ(top, tree.Items().ItemChild(0));
  tree.Destroy();
  EXPECT_EQ(tree.Tree(), nullptr);
  EXPECT_EQ(tree.SelectedCount(), 0);
  // The nodes object outlives the tree and still answers S_OK. top held a real item before, so the
  // 0 shows that the call wrote it.
  EXPECT_EQ(tree.Nodes()->GetFirstChildNode(0, &top), S_OK);
  EXPECT_EQ(top, 0);
}

TEST_F(KsuiTreeHostTest, UniqueCaptionsRemovalOrderUnselectingAndFindingByData) {
  TestTree tree;
  tree.Create(window);
  ks::ui::TreeItems& items = tree.Items();
  const TreeItem root = items.AddItem(u"Root");
  EXPECT_EQ(Narrow(tree.MakeUniqueName(root, u"View")), "View");
  items.InsertItem(root, 0, u"View");
  EXPECT_EQ(Narrow(tree.MakeUniqueName(root, u"View")), "View (1)");
  items.InsertItem(root, 0, u"View (1)");
  // "View" and "View (1)" are both taken under this parent, so the count goes on to 2.
  EXPECT_EQ(Narrow(tree.MakeUniqueName(root, u"View")), "View (2)");
  // Parent 0 stands for the top level, where "Root" already is.
  EXPECT_EQ(Narrow(tree.MakeUniqueName(0, u"Root")), "Root (1)");

  // Builds a chain below Root: A holds B, B holds C and C holds D, with the data 10, 20, 30 and
  // 40.
  const TreeItem a = items.InsertItem(root, 10, u"A");
  const TreeItem b = items.InsertItem(a, 20, u"B");
  const TreeItem c = items.InsertItem(b, 30, u"C");
  items.InsertItem(c, 40, u"D");
  EXPECT_EQ(tree.FindChildItemByData(root, 30, false), 0);  // a grandchild
  EXPECT_EQ(tree.FindChildItemByData(root, 30, true), c);
  // Parent 0 finds nothing even in a deep search, although A carries 10.
  EXPECT_EQ(tree.FindChildItemByData(0, 10, true), 0);

  items.SelectItem(a, true);
  items.SelectItem(b, true);
  items.SelectItem(c, true);
  tree.heard.clear();
  tree.UnselectAll();
  EXPECT_EQ(tree.SelectedCount(), 0);
  // One event for each item that loses its selection, not one for the whole call.
  EXPECT_EQ(tree.heard, (std::vector<std::string>{"selection", "selection", "selection"}));
  tree.heard.clear();
  tree.RemoveItemTree(a);
  // The deepest item goes first, so no item loses its parent before its own event is heard.
  EXPECT_EQ(tree.heard, (std::vector<std::string>{"removed D", "removed C", "removed B", "removed A"}));
  // Root, "View" and "View (1)" are left.
  EXPECT_EQ(tree.ItemCount(), 3);
  tree.Clear();
  EXPECT_EQ(tree.ItemCount(), 0);
}

TEST_F(KsuiTreeHostTest, LayoutRebuildAndEvents) {
  TestTree tree;
  tree.Create(window);
  MoveWindow(window, 0, 0, 260, 300, FALSE);
  tree.Layout();
  RECT placed{};
  GetWindowRect(tree.TreeWindow(), &placed);
  RECT area{};
  GetClientRect(window, &area);
  // The window rectangle is in screen coordinates, so sizes are compared, not edges. A client area
  // starts at 0,0, which makes its bottom its height.
  EXPECT_EQ(placed.bottom - placed.top, area.bottom);  // toolbar id 0: no band
  EXPECT_EQ(placed.right - placed.left, area.right);

  // A null viewer still causes a rebuild, which is all this test needs from it.
  tree.SetViewer(nullptr);
  EXPECT_TRUE(tree.rebuiltWhileUpdating);
  EXPECT_FALSE(tree.updating);
  tree.failRebuild = true;
  EXPECT_THROW(tree.SetViewer(nullptr), VelError);
  EXPECT_FALSE(tree.updating);  // cleared on the error too

  const TreeItem item = tree.Items().AddItem(u"Part");
  tree.Items().SetCellHasCheckBox(item, 0, true);
  // Cleared after the check box is added, so that the list holds just what follows.
  tree.heard.clear();
  tree.Items().SetCellState(item, 0, 1);
  PostMessageW(tree.TreeWindow(), WM_RBUTTONDOWN, 0, MAKELPARAM(50, 5));
  // The click was posted, not sent, so it reaches the tree when the messages are pumped. Button 2
  // is the right one.
  ksui_test::Pump();
  EXPECT_EQ(tree.heard, (std::vector<std::string>{"check " + std::to_string(item) + " 0", "down 2"}));
}

}  // namespace

// The 2D drawing item, its drawing, layer and root menus, the rename
// dialog and the 2D page menu on the real 2D control.
#include <gtest/gtest.h>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "ui/src/dialogs/rename_dialog.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "ui/src/items2d/drawing_item.h"
#include "ui/src/items2d/drawings_root_menu.h"
#include "ui/src/items2d/layer_menu.h"
#include "ui/src/items2d/page_menu.h"
#include "ui/tests/plover_fixture.h"

namespace {

using ksui_test::MarkupXml;
using ksui_test::Visible;

// Runs each test against a real, started 2D control. The clipboard is shared with the whole
// desktop, so it is emptied before and after each test; otherwise a paste could pick up what
// another test left.
class Ksui2DDrawingTest : public ksui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    ksui_test::ClearClipboard();
  }
  void TearDown() override {
    ksui_test::ClearClipboard();
    UiTest::TearDown();
  }
  IPlover* Plover() { return host_.control.Get(); }
  LONGLONG Window() const { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host_.Window())); }
  // The item's done flag is optional here: without one the answer goes to a local variable, since
  // ExecuteCommand needs somewhere to write it.
  template <class Item>
  HRESULT Run(Item* item, LONG id, VARIANT_BOOL* done = nullptr) {
    VARIANT_BOOL ignored = VARIANT_FALSE;
    return item->ExecuteCommand(static_cast<CMDID>(id), done ? done : &ignored);
  }
  ks::ComPtr<ksui::KsuiPlvDrawingItem> Bound(IPlvDrawing* drawing) {
    auto item = ks::MakeComObject<ksui::KsuiPlvDrawingItem>();
    EXPECT_EQ(item->SetDrawing(Plover(), drawing), S_OK);
    return item;
  }
  // Goes from the drawing to its paper space, then to the layers. The collection counts from 1, so
  // item 1 is the first layer.
  ks::ComPtr<IPlvLayer> FirstLayer(IPlvDrawing* drawing) {
    ks::ComPtr<IKS_PaperSpace> paper;
    drawing->QueryInterface(ks::IidOf<IKS_PaperSpace>(), paper.PutVoid());
    ks::ComPtr<IKS_Layers> layers;
    paper->get_Layers(layers.Put());
    ks::ComPtr<IKS_Layer> layer;
    layers->get_Item(1, layer.Put());
    return layer.As<IPlvLayer>();
  }
  LONG DrawingCount() {
    LONG count = 0;
    host_.Drawings(1)->get_Count(&count);
    return count;
  }
  static ks::wstring Name(IPlvDrawing* drawing) {
    ks::Bstr name;
    drawing->GetName(name.Out());
    return ks::wstring(name.View());
  }

  ksui_test::PloverHost host_;
};

using Ksui2DDrawingItem = Ksui2DDrawingTest;
using KsuiPageMenu = Ksui2DDrawingTest;

// Types a name into the rename dialog as a user does.
void TypeNewName(HWND dialog, const char16_t* text) {
  HWND edit = GetDlgItem(dialog, ksui::RenameDlg::kNameEdit);
  // Selects the whole text so that the backspace sent next (0x08) clears it. An empty new name
  // therefore leaves the field empty.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, 0x08, 0);
  for (const char16_t* c = text; *c; ++c) SendMessageW(edit, WM_CHAR, *c, 0);
}

bool RenameOkEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }

TEST_F(Ksui2DDrawingItem, BindingsAndTheirErrors) {
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Sheet");
  auto item = ks::MakeComObject<ksui::KsuiPlvDrawingItem>();
  // A failed binding leaves the item unbound, so its commands and its popup answer E_FAIL until
  // SetDrawing succeeds.
  EXPECT_EQ(item->SetDrawing(Plover(), nullptr), E_INVALIDARG);
  EXPECT_EQ(Run(item.Get(), 42874), E_FAIL);
  EXPECT_EQ(item->TrackPopupMenu(Window()), E_FAIL);
  // Any COM object that is not a drawing will do here.
  ksui_test::RecordingContext notADrawing;
  EXPECT_EQ(item->SetDrawing(Plover(), &notADrawing), E_NOINTERFACE);
  EXPECT_EQ(Run(item.Get(), 42874), E_FAIL);
  ASSERT_EQ(item->SetDrawing(Plover(), sheet.Get()), S_OK);
  // The item is bound by now, so this error comes from the zero window handle alone.
  EXPECT_EQ(item->TrackPopupMenu(0), E_INVALIDARG);
  VARIANT_BOOL done = VARIANT_FALSE;
  EXPECT_EQ(Run(item.Get(), 42906, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE) << "handled without doing anything";
  EXPECT_FALSE(item->Context().modified);
  // The command toggles the drawing, so running it twice hides the sheet and shows it again.
  ASSERT_EQ(Run(item.Get(), 42874), S_OK);
  EXPECT_FALSE(Visible(sheet.Get()));
  ASSERT_EQ(Run(item.Get(), 42874), S_OK);
  EXPECT_TRUE(Visible(sheet.Get()));
  EXPECT_TRUE(item->Context().modified);
}

TEST_F(Ksui2DDrawingItem, ShowOnlyWithAndWithoutADrawing) {
  ks::ComPtr<IPlvDrawing> a = host_.AddDrawing(u"A");
  ks::ComPtr<IPlvDrawing> b = host_.AddDrawing(u"B");
  ks::ComPtr<IPlvDrawing> c = host_.AddDrawing(u"C");
  // B starts hidden, so showing only B has to switch it on as well as switch the other two off.
  b->SetVisible(VARIANT_FALSE);
  ks::ComPtr<ksui::KsuiPlvDrawingItem> item = Bound(b.Get());
  EXPECT_EQ(ks::wstring(item->Menu()->GetCommandState(42877).Caption()), u"Show &Only B");
  EXPECT_EQ(ks::wstring(item->Menu()->GetCommandState(42874).Caption()), u"&Show B");
  EXPECT_TRUE(item->Menu()->GetCommandState(42874).IsDefault());
  ASSERT_EQ(Run(item.Get(), 42877), S_OK);
  EXPECT_FALSE(Visible(a.Get()));
  EXPECT_TRUE(Visible(b.Get()));
  EXPECT_FALSE(Visible(c.Get()));

  // The menu is given a pointer to this context and reports changes through it, so the context is
  // declared first and outlives the menu.
  ksui::MenuContext context;
  std::unique_ptr<ksui::DrawingMenu> none = ksui::CreateDrawingMenu(&context, Plover(), nullptr);
  EXPECT_EQ(ks::wstring(none->GetCommandState(42877).Caption()), u"Show &All Drawings");
  // Only B is visible at this point, so one visible drawing is enough for the caption to offer
  // hiding them all.
  EXPECT_EQ(ks::wstring(none->GetCommandState(42874).Caption()), u"&Hide All Drawings");
  EXPECT_TRUE(none->ExecuteCommand(42877));
  EXPECT_TRUE(Visible(a.Get()) && Visible(b.Get()) && Visible(c.Get()));
  EXPECT_TRUE(none->ExecuteCommand(42874));
  EXPECT_FALSE(Visible(a.Get()) || Visible(b.Get()) || Visible(c.Get()));
  EXPECT_TRUE(context.modified);
  // These commands need a drawing. Without one they throw a VelComError with E_POINTER instead of
  // answering false, so the test fails if the call returns at all.
  for (LONG id : {42875, 42910, 42880, 42876, 42906, 42826}) {
    try {
      none->ExecuteCommand(id);
      ADD_FAILURE() << id << " ran without a drawing";
    } catch (const VelComError& e) {
      EXPECT_EQ(e.Error(), E_POINTER) << id;
    }
  }
  // Its popup still opens, the snapshot refresh disabled.
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  script.ChooseMenuItem(0);
  // Choosing 0 closes the popup, so the answer is 0 and no command runs.
  EXPECT_EQ(none->TrackPopupMenu(nullptr), 0);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_NE(host.popups[0].find("42883\tdisabled"), std::string::npos) << host.popups[0];
}

TEST_F(Ksui2DDrawingItem, ADrawingWithIdZeroIsCaptionedUnformatted) {
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Zero");
  ks::ComPtr<ksui::KsuiPlvDrawingItem> item = Bound(sheet.Get());
  // The control hands out the id, so the test picks the expected caption by what it got. An id of
  // 0 gives the fixed text, and any other id gives the text with the drawing's name in it.
  const LONG id = ksui_test::IdOf(sheet.Get());
  const ks::wstring caption(item->Menu()->GetCommandState(42877).Caption());
  EXPECT_EQ(caption, id == 0 ? u"Show &All Parts" : u"Show &Only Zero");
}

TEST_F(Ksui2DDrawingItem, FitToPageHalvesADrawingTwiceTheAreaAndCentresIt) {
  Plover()->put_PageWidth(300);
  Plover()->put_PageHeight(200);
  Plover()->put_LeftBorder(10);
  Plover()->put_RightBorder(10);
  Plover()->put_TopBorder(10);
  Plover()->put_BottomBorder(10);
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Wide");
  // Twice as wide as the area inside the borders (280 by 180), no higher.
  sheet->PreserveAspectRatio(VARIANT_FALSE);
  sheet->ResizeTo(560, 180);
  sheet->MoveTo(0, 0);
  ks::ComPtr<ksui::KsuiPlvDrawingItem> item = Bound(sheet.Get());
  // The factor is the smaller of 280 / 560 = 0.5 and 180 / 180 = 1, and it applies to both sides.
  // So 560 by 180 becomes 280 by 90.
  ASSERT_EQ(Run(item.Get(), 42910), S_OK);
  ks::ComPtr<IKS_BoundingBox2D> box;
  sheet->GetBoundingBox(box.Put());
  double w = 0, h = 0;
  box->get_Width(&w);
  box->get_Height(&h);
  EXPECT_NEAR(w, 280, 0.5);
  EXPECT_NEAR(h, 90, 0.5);
  // Centred on the whole page: (300 - 280) / 2 and (200 - 90) / 2 from its corner.
  double minX = 0, minY = 0;
  box->get_MinX(&minX);
  box->get_MinY(&minY);
  EXPECT_NEAR(minX, 10, 0.5);
  EXPECT_NEAR(minY, 55, 0.5);
  EXPECT_TRUE(item->Context().modified);

  // No area inside the borders: the drawing stays as it is.
  Plover()->put_LeftBorder(200);
  Plover()->put_RightBorder(200);
  ASSERT_EQ(Run(item.Get(), 42910), S_OK);
  // The old box is released first, because Put hands out the pointer to be filled again.
  box.Reset();
  sheet->GetBoundingBox(box.Put());
  box->get_Width(&w);
  EXPECT_NEAR(w, 280, 0.5);
}

TEST_F(Ksui2DDrawingItem, RenameTrimsBlanksAndCancelChangesNothing) {
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Old");
  ks::ComPtr<ksui::KsuiPlvDrawingItem> item = Bound(sheet.Get());
  {
    ks::ui::ModalScript script;
    // Escape cancels the dialog. The command still answers S_OK, but neither the name nor the
    // modified flag changes.
    script.PressKey(VK_ESCAPE);
    ASSERT_EQ(Run(item.Get(), 42880), S_OK);
    EXPECT_EQ(Name(sheet.Get()), u"Old");
    EXPECT_FALSE(item->Context().modified);
  }
  ks::ui::ModalScript script;
  // Each flag starts as the opposite of what is expected, so the test fails if the inspection
  // never runs.
  bool okEmpty = true, okBlanks = true, okName = false;
  ks::wstring label;
  script
      .Inspect([&](HWND d) {
        WCHAR text[64]{};
        GetWindowTextW(GetDlgItem(d, ksui::RenameDlg::kLabel), text, 64);
        label = text;
        TypeNewName(d, u"");
        okEmpty = RenameOkEnabled(d);
        TypeNewName(d, u"   ");
        okBlanks = RenameOkEnabled(d);
        // This is the text in the field when OK is clicked. The blanks at both ends are cut off
        // and the one in the middle stays, which gives "New name".
        TypeNewName(d, u"  New name ");
        okName = RenameOkEnabled(d);
      })
      .Click(IDOK);
  ASSERT_EQ(Run(item.Get(), 42880), S_OK);
  EXPECT_EQ(label, u"Old");
  EXPECT_FALSE(okEmpty);
  EXPECT_FALSE(okBlanks) << "blanks alone are no name";
  EXPECT_TRUE(okName);
  EXPECT_EQ(Name(sheet.Get()), u"New name");
  EXPECT_TRUE(item->Context().modified);
}

TEST_F(Ksui2DDrawingItem, CopyPasteDeleteAndThePopup) {
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Sheet");
  ks::ComPtr<ksui::KsuiPlvDrawingItem> item = Bound(sheet.Get());
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  {
    // Nothing to paste: 42887 shows disabled; chosen anyway it pastes nothing.
    ks::ui::ModalScript script;
    // The popup is closed without a choice, because this part only looks at the item states that
    // the host recorded.
    script.ChooseMenuItem(0);
    ASSERT_EQ(item->TrackPopupMenu(Window()), S_OK);
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_NE(host.popups[0].find("42887\tdisabled"), std::string::npos) << host.popups[0];
    EXPECT_NE(host.popups[0].find("42883\tdisabled"), std::string::npos) << "not a snapshot";
  }
  VARIANT_BOOL done = VARIANT_FALSE;
  // A paste from an empty clipboard counts as handled, so done is set while the number of drawings
  // stays at 1.
  ASSERT_EQ(Run(item.Get(), 42887, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_EQ(DrawingCount(), 1);
  // The copy fills the clipboard, so the same paste command now adds a second drawing.
  ASSERT_EQ(Run(item.Get(), 42875), S_OK);
  ASSERT_EQ(Run(item.Get(), 42887), S_OK);
  EXPECT_EQ(DrawingCount(), 2);
  ASSERT_EQ(Run(item.Get(), 42883), S_OK) << "the refresh of a drawing that is no snapshot stops";
  {
    ks::ui::ModalScript script;
    // Deleting asks first, and the answer No keeps both drawings.
    script.AnswerMessageBox(IDNO);
    ASSERT_EQ(Run(item.Get(), 42876), S_OK);
    EXPECT_EQ(DrawingCount(), 2);
  }
  ks::ui::ModalScript script;
  // The answers are queued in the order in which they are needed: first the menu choice, then the
  // question that the chosen command asks. Unlike CommandMap::TrackPopup, the item's
  // TrackPopupMenu also runs the choice.
  script.ChooseMenuItem(42876).AnswerMessageBox(IDYES);
  ASSERT_EQ(item->TrackPopupMenu(Window()), S_OK);
  EXPECT_EQ(DrawingCount(), 1);
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
}

TEST_F(Ksui2DDrawingItem, TheLayerMenu) {
  ks::ComPtr<IPlvDrawing> sheet = host_.AddDrawing(u"Sheet");
  ks::ComPtr<IPlvLayer> layer = FirstLayer(sheet.Get());
  layer->SetName(ks::Bstr(u"Walls").Get());
  // The colour is stored but not in use, so the tests below can tell a change of the colour from a
  // change of the switch.
  layer->put_CustomColor(RGB(10, 20, 30));
  layer->put_UseCustomColor(VARIANT_FALSE);
  ksui::MenuContext context;
  std::unique_ptr<ksui::LayerMenu> menu = ksui::CreateLayerMenu(&context, Plover(), layer.Get());
  EXPECT_EQ(ks::wstring(menu->GetCommandState(42935).Caption()), u"&Hide Walls");
  EXPECT_EQ(ks::wstring(menu->GetCommandState(42934).Caption()), u"&Layer Walls");
  EXPECT_EQ(ks::wstring(menu->GetCommandState(32794).Caption()), u"Use &Custom Color");
  EXPECT_TRUE(menu->ExecuteCommand(42909));
  // Command 42909 counts as handled but changes nothing, so the context must still be unmodified
  // before the layer is hidden.
  EXPECT_FALSE(context.modified);
  EXPECT_TRUE(menu->ExecuteCommand(42935));
  VARIANT_BOOL flag = VARIANT_TRUE;
  layer->GetVisible(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  EXPECT_TRUE(context.modified);

  // A cancelled colour keeps the colour but still switches it on.
  ksui::LayerMenu::LayerCustomColors().fill(RGB(255, 255, 255));
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    EXPECT_TRUE(menu->ExecuteCommand(32792));
  }
  ULONG colour = 0;
  layer->get_CustomColor(&colour);
  EXPECT_EQ(colour, RGB(10, 20, 30));
  layer->get_UseCustomColor(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  // The caption names what the command would do next, so it offers the original colours as soon as
  // the custom one is in use.
  EXPECT_EQ(ks::wstring(menu->GetCommandState(32794).Caption()), u"Use &Original Colors");
  {
    ks::ui::ModalScript script;
    // Fills in the three colour fields while the dialog is open, then OK takes them over as
    // RGB(200, 100, 50).
    script.Inspect([](HWND d) {
      SetDlgItemTextW(d, kColorRedEdit, u"200");
      SetDlgItemTextW(d, kColorGreenEdit, u"100");
      SetDlgItemTextW(d, kColorBlueEdit, u"50");
    }).Click(IDOK);
    EXPECT_TRUE(menu->ExecuteCommand(32792));
  }
  layer->get_CustomColor(&colour);
  EXPECT_EQ(colour, RGB(200, 100, 50));
  // The same command that can switch the custom colour on switches it off here, because it is in
  // use.
  EXPECT_TRUE(menu->ExecuteCommand(32794));
  layer->get_UseCustomColor(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
}

TEST_F(Ksui2DDrawingItem, TheDrawingTreeRootMenu) {
  // Stands in for the tree and gives the same answers for each row and column, so the test sets
  // the root's state and child count directly.
  struct Tree final : ksui::TreeItemQueries {
    int CellState(LONG, int) const override { return state; }
    int ChildCount(LONG) const override { return children; }
    int state = 0, children = 0;
  } tree;
  ksui::MenuContext context;
  ksui::DrawingsRootMenu menu(&context, Plover(), &tree, 3);
  // The menu asks the tree for its state in this hook, so it must run before the captions are read
  // and again after the tree has changed.
  menu.OnBeforePopup();
  EXPECT_EQ(ks::wstring(menu.GetCommandState(32845).Caption()), u"Show &All Drawings");
  EXPECT_FALSE(menu.GetCommandState(32846).Enabled());
  tree.state = 1;
  tree.children = 2;
  menu.OnBeforePopup();
  EXPECT_EQ(ks::wstring(menu.GetCommandState(32845).Caption()), u"&Hide All Drawings");
  EXPECT_TRUE(menu.GetCommandState(32846).Enabled());
}

TEST_F(KsuiPageMenu, ModesZoomAndPaste) {
  auto page = ks::MakeComObject<ksui::KsuiPageMenu>();
  ksui_test::RecordingContext notAControl;
  // An object that is not the 2D control is refused. The real control is bound next, before the
  // commands are used.
  EXPECT_EQ(page->SetViewer(&notAControl), E_NOINTERFACE);
  ASSERT_EQ(page->SetViewer(Plover()), S_OK);
  ksui::CommandMap* commands = page->Commands();
  EXPECT_FALSE(commands->GetCommandState(32851).Enabled()) << "an empty clipboard";
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(Run(page.Get(), 42884, &done), S_OK);
  // The mouse modes exclude each other: turning one on leaves the other two unchecked.
  EXPECT_TRUE(commands->GetCommandState(42884).Checked());
  EXPECT_FALSE(commands->GetCommandState(42886).Checked());
  EXPECT_FALSE(commands->GetCommandState(42885).Checked());
  ks::Bstr mode;
  Plover()->GetMouseAction(mode.Out());
  EXPECT_EQ(mode.View(), u"PAN");
  // The clipboard is still empty, so this paste succeeds without adding anything. The drawing
  // count of 0 further down confirms it.
  ASSERT_EQ(Run(page.Get(), 42887), S_OK);
  ASSERT_EQ(Run(page.Get(), 32852, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);

  // Markups and a picture on the clipboard: the markups are pasted.
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ASSERT_TRUE(ksui::Copy2DMarkupToClipboard(nullptr, line.Get()));
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 4, 4);
  // The clipboard is opened but not emptied, so the bitmap joins the copied markup instead of
  // replacing it. After SetClipboardData the system owns the bitmap, and the test must not delete
  // it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  SetClipboardData(CF_BITMAP, bitmap);
  CloseClipboard();
  EXPECT_TRUE(commands->GetCommandState(32851).Enabled());
  ASSERT_EQ(Run(page.Get(), 32851), S_OK);
  LONG markups = 0;
  host_.Markups(1)->get_Count(&markups);
  // The original line and its pasted copy make two. No drawing was added, so the bitmap was passed
  // over.
  EXPECT_EQ(markups, 2);
  EXPECT_EQ(DrawingCount(), 0);
  // A picture alone becomes a drawing.
  ksui_test::ClearClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  // As with the bitmap, the picture's handle belongs to the system from here on.
  SetClipboardData(CF_ENHMETAFILE, ksui_test::TestPicture());
  CloseClipboard();
  EXPECT_TRUE(commands->GetCommandState(32851).Enabled());
  ASSERT_EQ(Run(page.Get(), 32851), S_OK);
  EXPECT_EQ(DrawingCount(), 1);

  // The popup's choice runs and the view is refreshed.
  ksui_test::RecordingContext host;
  settings().SetAppContext(&host);
  ks::ui::ModalScript script;
  script.ChooseMenuItem(42886);
  ASSERT_EQ(page->TrackPopupMenu(Window()), S_OK);
  Plover()->GetMouseAction(mode.Out());
  EXPECT_EQ(mode.View(), u"ROTATE");
  ASSERT_EQ(host.popups.size(), 1u);
  // The host recorded the popup before the choice ran, so 42884 is still the checked mode in it
  // although the control is in ROTATE by now.
  EXPECT_NE(host.popups[0].find("42884\tenabled,checked") , std::string::npos) << host.popups[0];
}

}  // namespace

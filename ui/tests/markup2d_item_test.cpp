// The 2D markup item and its menus on the real 2D control: binding and its
// errors, the menu by kind, the nine commands, the measurement menus'
// units, places and toggles, the root menu of the markup tree, and the
// properties dialog typed into by the modal script.
#include <gtest/gtest.h>

#include <map>

#include "platform/base/wintime.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "ui/src/dialogs/markup2d_properties_dialog.h"
#include "ui/src/helpers/line_breaks.h"
#include "ui/src/helpers/link_opening.h"
#include "ui/src/helpers/plover_clipboard.h"
#include "ui/src/items2d/markup2d_item.h"
#include "ui/src/items2d/markups_root_menu.h"
#include "ui/src/items2d/measurement_menus.h"
#include "ui/tests/plover_fixture.h"
#include "viewer2d/iplv_measurement_markup.h"
#include "viewer2d/iplv_text_markup.h"

namespace {

using ksui_test::MarkupXml;

// The aliases below the class give one fixture three suite names, so the item, the measurement
// menus and the properties dialog are tested on the same kind of live control. The clipboard is
// cleared before and after each test because copy and paste go through the system clipboard, which
// outlives a test.
class Ksui2DItemTest : public ksui_test::UiTest {
 protected:
  // The base is set up first and the host started next. When the host does not start, the
  // assertion leaves SetUp at once and gtest skips the test body, so the tests can use the control
  // without checking it.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(host_.Start());
    ksui_test::ClearClipboard();
  }
  void TearDown() override {
    ksui_test::ClearClipboard();
    UiTest::TearDown();
  }
  // Borrowed from host_, which keeps the reference; callers must not release it.
  IPlover* Plover() { return host_.control.Get(); }
  // The item takes its owner window as a 64-bit integer, so the handle goes through intptr_t
  // before it is widened.
  LONGLONG Window() const { return static_cast<LONGLONG>(reinterpret_cast<intptr_t>(host_.Window())); }
  // Lets a test leave out the done flag. ExecuteCommand refuses a null flag with E_INVALIDARG, so
  // a local stands in for it.
  HRESULT Run(IKsui2DMarkupItem* item, LONG id, VARIANT_BOOL* done = nullptr) {
    VARIANT_BOOL ignored = VARIANT_FALSE;
    return item->ExecuteCommand(static_cast<CMDID>(id), done ? done : &ignored);
  }
  // The binding is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
  // that returns a value. After a failed binding the caller still gets the item, though without a
  // usable menu.
  ks::ComPtr<ksui::Ksui2DMarkupItem> Bound(IPlvMarkup* markup) {
    auto item = ks::MakeComObject<ksui::Ksui2DMarkupItem>();
    EXPECT_EQ(item->SetMarkup(Plover(), markup), S_OK);
    return item;
  }
  ks::ComPtr<IPlvMarkup> Measurement(const char16_t* kind) {
    return host_.AddMarkup(MarkupXml(u"MeasurementMarkup", kind));
  }

  ksui_test::PloverHost host_;
};

using Ksui2DMarkupItem = Ksui2DItemTest;
using Ksui2DMeasureMenus = Ksui2DItemTest;
using Ksui2DMarkupProperties = Ksui2DItemTest;

TEST_F(Ksui2DMarkupItem, BindingsAndTheirErrors) {
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  auto item = ks::MakeComObject<ksui::Ksui2DMarkupItem>();
  // Starts true so that the VARIANT_FALSE expected for an unknown command must have been written
  // by the call.
  VARIANT_BOOL done = VARIANT_TRUE;
  // The arguments are valid here; the calls fail because nothing is bound yet. That is E_FAIL,
  // kept apart from the E_INVALIDARG of bad arguments below.
  EXPECT_EQ(item->TrackPopupMenu(Window()), E_FAIL);
  EXPECT_EQ(Run(item.Get(), CMD_2DMARKUP_SHOW), E_FAIL);
  ASSERT_EQ(item->SetMarkup(Plover(), line.Get()), S_OK);
  // A null markup is turned away before the present binding is touched, so the LINE menu survives.
  // A failed binding to the wrong kind of viewer, further down, does drop the menu.
  EXPECT_EQ(item->SetMarkup(Plover(), nullptr), E_INVALIDARG);
  EXPECT_NE(item->Menu(), nullptr) << "a null markup keeps the menu";
  EXPECT_EQ(item->Menu()->Name(), u"LINE");
  EXPECT_EQ(item->TrackPopupMenu(0), E_INVALIDARG);
  // Id 0 and a null flag are argument errors. An unknown id such as 12345 is not: the call
  // succeeds and reports through the flag that nothing was done.
  EXPECT_EQ(item->ExecuteCommand(static_cast<CMDID>(0), &done), E_INVALIDARG);
  EXPECT_EQ(item->ExecuteCommand(CMD_2DMARKUP_SHOW, nullptr), E_INVALIDARG);
  ASSERT_EQ(item->ExecuteCommand(static_cast<CMDID>(12345), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE);
  ksui_test::RecordingContext notAControl;
  // An object that is not the control fails with E_NOINTERFACE and leaves the item unbound, so the
  // show command that would have run before now gives E_FAIL.
  EXPECT_EQ(item->SetMarkup(&notAControl, line.Get()), E_NOINTERFACE);
  EXPECT_EQ(item->Menu(), nullptr);
  EXPECT_EQ(Run(item.Get(), CMD_2DMARKUP_SHOW), E_FAIL);
  // A line of type 5 has no kind: no menu.
  line.As<IPlvLineMarkup>()->put_type(5);
  // Control and markup are both valid objects this time, so the failure comes from the line's type
  // alone.
  EXPECT_EQ(item->SetMarkup(Plover(), line.Get()), E_FAIL);
  EXPECT_EQ(item->Menu(), nullptr);
}

TEST_F(Ksui2DMarkupItem, MenusByKind) {
  // The markups are added to the control while the table is built. Shapes part by their type
  // number: 101 and 102 get the shape menu, 1003 the stamp menu. Measurements part by kind:
  // lengths and areas share one menu, diameters and angles have their own.
  const struct {
    ks::ComPtr<IPlvMarkup> markup;
    const char16_t* menu;
  } cases[] = {
      {host_.AddMarkup(MarkupXml(u"LineMarkup", u"spline")), u"LINE"},
      {host_.AddMarkup(MarkupXml(u"TextMarkup", u"")), u"TEXTBOX"},
      {host_.AddShape(101), u"SHAPE"},
      {host_.AddShape(102), u"SHAPE"},
      {host_.AddShape(1003), u"STAMP"},
      {Measurement(u"distanceY"), u"MEASUREMENT"},
      {Measurement(u"area"), u"MEASUREMENT"},
      {Measurement(u"diameter"), u"CIRCLE_MEASUREMENT"},
      {Measurement(u"angle4pt"), u"ANGLE_MEASUREMENT"},
  };
  for (const auto& c : cases) {
    ks::ComPtr<ksui::Ksui2DMarkupItem> item = Bound(c.markup.Get());
    // Asserted, not expected, because the next line reads the name through this pointer.
    ASSERT_NE(item->Menu(), nullptr);
    EXPECT_EQ(item->Menu()->Name(), c.menu);
  }
}

// Show twice, the z-order, copy, paste and delete through ExecuteCommand;
// the modified flag, the host first, and the popup's choice run.
TEST_F(Ksui2DMarkupItem, TheNineCommands) {
  // The order of adding matters: the line comes first and the shape lies above it, so sending the
  // shape to the back has something to change.
  ks::ComPtr<IPlvMarkup> back = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ks::ComPtr<IPlvMarkup> shape = host_.AddShape(0);
  ks::ComPtr<ksui::Ksui2DMarkupItem> item = Bound(shape.Get());
  // Checked before the first command, so that the true value after show is known to come from
  // show.
  EXPECT_FALSE(item->Context().modified);
  for (LONG id : {CMD_2DMARKUP_SHOW, CMD_2DMARKUP_BRINGTOFRONT, CMD_2DMARKUP_COPY, CMD_2DMARKUP_PROPERTIES})
    EXPECT_EQ(item->Menu()->GetCommandState(id).Flags(), 0u) << id;
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_SHOW, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  EXPECT_FALSE(ksui_test::Visible(shape.Get()));
  EXPECT_TRUE(item->Context().modified);
  // The item is not bound again between the two shows. The second one brings the shape back, which
  // it could not do with a visibility remembered from binding.
  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_SHOW), S_OK);
  EXPECT_TRUE(ksui_test::Visible(shape.Get())) << "each show reads the visibility anew";

  ks::ComPtr<IPlvMarkups> markups = host_.Markups(1);
  // The collection counts from 1, and item 1 is the backmost markup.
  const auto first = [&] {
    ks::ComPtr<IPlvMarkup> m;
    markups->get_Item(1, m.Put());
    return m;
  };
  // With two markups the order goes from line, shape to shape, line. One step forward then puts
  // the line first again.
  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_SENDTOBACK), S_OK);
  EXPECT_EQ(first(), shape);
  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_BRINGFORWARD), S_OK);
  EXPECT_EQ(first(), back);

  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_COPY), S_OK);
  // Registering a format name a second time returns the id it already has, so this asks for the
  // very format the copy used.
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(ksui::kMarkup2DClipboardFormat)));
  // The line, the shape and the pasted copy make three.
  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_PASTE), S_OK);
  LONG count = 0;
  markups->get_Count(&count);
  EXPECT_EQ(count, 3);

  // The host may claim a command: it then runs nothing of the menu's.
  ksui_test::RecordingContext host;
  // The flag comes back true although all three markups remain: it says the command was handled,
  // by the host or by the menu, not that the menu ran it.
  host.claimed = {CMD_2DMARKUP_DELETE};
  settings().SetAppContext(&host);
  ASSERT_EQ(Run(item.Get(), CMD_2DMARKUP_DELETE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  markups->get_Count(&count);
  EXPECT_EQ(count, 3);
  // Chosen from the popup it is offered to the host, then deleted without a question.
  host.claimed.clear();
  ks::ui::ModalScript script;
  // The choice has to be queued before TrackPopupMenu, which returns after the popup has closed.
  script.ChooseMenuItem(CMD_2DMARKUP_DELETE);
  ASSERT_EQ(item->TrackPopupMenu(Window()), S_OK);
  ASSERT_EQ(host.popups.size(), 1u);
  // The recorded popup holds the id, the state and the caption of an entry, parted by tabs.
  EXPECT_NE(host.popups[0].find("298\tenabled,group\t&Delete"), std::string::npos) << host.popups[0];
  markups->get_Count(&count);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(script.MessageBoxes().empty());
}

// A menu kept after its control was released still reaches a live control.
TEST_F(Ksui2DMarkupItem, AMenuHoldsItsControl) {
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  ksui::MenuContext context;
  std::unique_ptr<ksui::Markup2DMenu> menu = ksui::Create2DMarkupMenu(&context, Plover(), line.Get());
  ASSERT_NE(menu, nullptr);
  // Taken as a raw pointer so that the test adds no lasting reference of its own to the count it
  // is about to read.
  IPlover* control = menu->Binding().viewer.Get();
  // Release returns the count that is left, so the pair reads the count without changing it. The
  // fixture's host holds one reference, so a result above 1 means somebody else, here the menu,
  // holds another.
  control->AddRef();
  EXPECT_GT(control->Release(), 1u) << "the menu counts its reference";
}

TEST_F(Ksui2DMarkupItem, TheMarkupTreeRootMenu) {
  // Stands in for the tree: it answers with the two fields whatever row or column is asked for, so
  // the loop can set up a tree state without a tree control.
  struct Tree final : ksui::TreeItemQueries {
    int CellState(LONG, int) const override { return state; }
    int ChildCount(LONG) const override { return children; }
    int state = 0, children = 0;
  } tree;
  ksui::MenuContext context;
  ksui::MarkupsRootMenu menu(&context, Plover(), &tree, 7);
  // Each pair is a cell state and a child count. State 0 offers to show all markups, states 1 and
  // 2 to hide them. The entry 32849 needs at least one child: off for 0, on for 1 and 3.
  for (const auto& c : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}}) {
    tree.state = c.first;
    tree.children = c.second;
    menu.OnBeforePopup();
    EXPECT_EQ(ks::wstring(menu.GetCommandState(32847).Caption()), c.first == 0 ? u"&Show All Markups" : u"&Hide All Markups");
    EXPECT_EQ(menu.GetCommandState(32849).Enabled(), c.second >= 1);
  }
  EXPECT_FALSE(menu.Execute(32847)) << "the tree runs it";
}

TEST_F(Ksui2DMeasureMenus, UnitsAndPlacesReadWhenTheMenuIsBuilt) {
  ks::ComPtr<IPlvMarkup> markup = Measurement(u"distance");
  ks::ComPtr<IPlvMeasurementMarkup> m = markup.As<IPlvMeasurementMarkup>();
  // Unit, decimal places and the control's unit are set before the item is bound, because the menu
  // takes them over while it is built.
  m->SetMeasurementUnit(1);
  VARIANT_BOOL set = VARIANT_FALSE;
  m->SetDecimalPlaces(3, &set);
  ASSERT_EQ(Plover()->SetUnit(12), S_OK);
  ks::ComPtr<ksui::Ksui2DMarkupItem> item = Bound(markup.Get());
  // The cast is unchecked; it holds because a distance measurement gets a measurement menu.
  auto* menu = static_cast<ksui::MeasurementMenuBase*>(item->Menu());
  EXPECT_EQ(menu->UnitAtOpen(), 1);
  EXPECT_EQ(menu->ViewerUnit(), 12);
  // The id is 1111 plus the number of decimal places, so 3 places check 1114 and the other four
  // stay unchecked.
  for (LONG id = 1111; id <= 1115; ++id) {
    EXPECT_EQ(menu->GetCommandState(id).Checked(), id == 1114) << id;
    EXPECT_EQ(menu->GetCommandState(id).Value(), 512);
  }
  // The markup's unit is 1, which is entry 315. Entry 314 stands for the control's unit, 12 here,
  // so it is unchecked while the two differ.
  EXPECT_TRUE(menu->GetCommandState(315).Checked());
  EXPECT_FALSE(menu->GetCommandState(314).Checked());
  EXPECT_EQ(menu->GetCommandState(314).Value(), 0);
  EXPECT_EQ(menu->GetCommandState(316).Value(), 512);

  LONG unit = 0;
  // Entry 316 writes unit 12 to the markup, but the menu still holds 1 as the unit at opening.
  // Choosing 315 next therefore looks like no change and leaves the markup at 12.
  ASSERT_EQ(Run(item.Get(), 316), S_OK);
  m->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 12);
  ASSERT_EQ(Run(item.Get(), 315), S_OK);
  m->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 12) << "millimetres were the unit at building: nothing is called";
  // Binding again builds a new menu that opens at 12, so the same command 315 is now a change and
  // writes 1.
  ASSERT_EQ(item->SetMarkup(Plover(), markup.Get()), S_OK);
  ASSERT_EQ(Run(item.Get(), 315), S_OK);
  m->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 1);
  // 314 is the control's unit, checked when the markup has it.
  ASSERT_EQ(item->SetMarkup(Plover(), markup.Get()), S_OK);
  ASSERT_EQ(Run(item.Get(), 314), S_OK);
  m->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 12);
  ASSERT_EQ(item->SetMarkup(Plover(), markup.Get()), S_OK);
  // Unit at opening and control's unit are both 12 now, so the entry for the control's unit and
  // the entry for unit 12 itself are checked together.
  EXPECT_TRUE(item->Menu()->GetCommandState(314).Checked());
  EXPECT_TRUE(item->Menu()->GetCommandState(316).Checked());

  ASSERT_EQ(Run(item.Get(), 1111), S_OK);
  // Starts at -1 so that an output left unwritten cannot pass for 0 places.
  LONG places = -1;
  m->GetDecimalPlaces(&places);
  EXPECT_EQ(places, 0);
  VARIANT_BOOL shown = VARIANT_FALSE;
  m->GetShowUnit(&shown);
  // The default is read, not assumed; the test only requires that the command turns it round.
  const bool before = shown == VARIANT_TRUE;
  EXPECT_EQ(item->Menu()->GetCommandState(1110).Checked(), before);
  ASSERT_EQ(Run(item.Get(), 1110), S_OK);
  m->GetShowUnit(&shown);
  EXPECT_EQ(shown == VARIANT_TRUE, !before);
  // Unlike the unit, this check mark follows the markup without a new binding.
  EXPECT_EQ(item->Menu()->GetCommandState(1110).Checked(), !before);
  EXPECT_FALSE(item->Context().modified) << "display settings are not document changes";
}

TEST_F(Ksui2DMeasureMenus, ShowCaptionsCirclesAndAngles) {
  ks::ComPtr<IPlvMarkup> distance = Measurement(u"distance");
  ks::ComPtr<ksui::Ksui2DMarkupItem> item = Bound(distance.Get());
  ksui::CommandState show = item->Menu()->GetCommandState(CMD_2DMARKUP_SHOW);
  EXPECT_TRUE(show.IsDefault());
  EXPECT_EQ(ks::wstring(show.Caption()), u"&Hide Distance");
  // Hidden on the markup itself, behind the menu's back, to show that the caption follows the
  // present visibility and not the one at binding.
  distance->SetVisible(VARIANT_FALSE);
  EXPECT_EQ(ks::wstring(item->Menu()->GetCommandState(CMD_2DMARKUP_SHOW).Caption()), u"&Show Distance");
  ks::ComPtr<ksui::Ksui2DMarkupItem> area = Bound(Measurement(u"area").Get());
  EXPECT_EQ(ks::wstring(area->Menu()->GetCommandState(CMD_2DMARKUP_SHOW).Caption()), u"&Hide Area");

  ks::ComPtr<IPlvMarkup> circle = Measurement(u"diameter");
  ks::ComPtr<IPlvMeasurementMarkup> c = circle.As<IPlvMeasurementMarkup>();
  ks::ComPtr<ksui::Ksui2DMarkupItem> circleItem = Bound(circle.Get());
  EXPECT_EQ(ks::wstring(circleItem->Menu()->GetCommandState(CMD_2DMARKUP_SHOW).Caption()), u"&Hide Circle");
  VARIANT_BOOL flag = VARIANT_FALSE;
  c->GetMeasureRadius(&flag);
  // Comparing with VARIANT_TRUE gives a plain bool, so the state before and the state after the
  // toggle can be compared by negation.
  const bool radius = flag == VARIANT_TRUE;
  EXPECT_EQ(circleItem->Menu()->GetCommandState(42938).Checked(), radius);
  ASSERT_EQ(Run(circleItem.Get(), 42938), S_OK);
  c->GetMeasureRadius(&flag);
  EXPECT_EQ(flag == VARIANT_TRUE, !radius);
  c->GetDrawCircle(&flag);
  // The check mark is the reverse of the markup's flag: drawing the whole circle means unchecked.
  EXPECT_EQ(circleItem->Menu()->GetCommandState(42940).Checked(), flag != VARIANT_TRUE) << "checked while an arc is drawn";
  ASSERT_EQ(Run(circleItem.Get(), 42940), S_OK);
  VARIANT_BOOL after = VARIANT_FALSE;
  c->GetDrawCircle(&after);
  EXPECT_NE(after == VARIANT_TRUE, flag == VARIANT_TRUE);

  ks::ComPtr<IPlvMarkup> angle = Measurement(u"angle");
  ks::ComPtr<IPlvMeasurementMarkup> a = angle.As<IPlvMeasurementMarkup>();
  // Set before binding, like the length units. For angles entry 338 is unit 1 and entry 340 is
  // unit 3, as the write further down shows.
  a->SetMeasurementUnit(1);
  ks::ComPtr<ksui::Ksui2DMarkupItem> angleItem = Bound(angle.Get());
  ksui::Markup2DMenu* angles = angleItem->Menu();
  EXPECT_EQ(angles->GetCommandState(CMD_2DMARKUP_SHOW).Flags(), 0u);
  // The angle menu gives show no caption of its own. The pointer is compared directly, as a string
  // must not be built from null.
  EXPECT_EQ(angles->GetCommandState(CMD_2DMARKUP_SHOW).Caption(), nullptr);
  EXPECT_TRUE(angles->GetCommandState(338).Checked());
  EXPECT_FALSE(angles->GetCommandState(42929).Checked());
  // Starts true, so the false expected after 316 must come from the call: the command is accepted
  // without an error but does nothing.
  VARIANT_BOOL done = VARIANT_TRUE;
  ASSERT_EQ(Run(angleItem.Get(), 316, &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "no length units for angles";
  ASSERT_EQ(Run(angleItem.Get(), 340), S_OK);
  LONG unit = 0;
  a->GetMeasurementUnit(&unit);
  EXPECT_EQ(unit, 3);
  // The flag is switched on first, so the missing check mark is not just a flag that was off.
  // Running the command then turns it off, which shows that the entry does toggle.
  a->MeasureLargerAngle(VARIANT_TRUE);
  EXPECT_FALSE(angles->GetCommandState(42936).Checked()) << "never a check mark";
  ASSERT_EQ(Run(angleItem.Get(), 42936), S_OK);
  a->GetMeasureLargerAngle(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
}

// What the dialog reads by kind and what OK writes back.
TEST_F(Ksui2DMarkupProperties, TextsByKind) {
  ks::ComPtr<IPlvMarkup> text = host_.AddMarkup(MarkupXml(u"TextMarkup", u""));
  // Stored with a bare line feed. The dialog reads it as a carriage return and line feed, because
  // a Windows edit control breaks lines at that pair.
  text->SetXText(ks::Bstr(u"a\nb").Get());
  text->SetHREF(ks::Bstr(u"https://example.com").Get());
  ksui::Markup2DPropertiesDlg dialog(nullptr);
  // The texts are loaded here, so the getters can be read without opening the dialog.
  dialog.SetMarkup(text.Get());
  EXPECT_EQ(dialog.Kind(), 4);
  EXPECT_EQ(dialog.Name(), u"note");
  EXPECT_TRUE(dialog.NameEditable());
  EXPECT_EQ(dialog.Comment(), u"a\r\nb");
  EXPECT_EQ(dialog.Link(), u"https://example.com");

  const struct {
    ks::ComPtr<IPlvMarkup> markup;
    bool editable;
    const char16_t* name;
  } cases[] = {
      {host_.AddMarkup(MarkupXml(u"LineMarkup", u"poly")), false, u"(not editable)"},
      {host_.AddShape(1), true, u"note"},
      {host_.AddShape(1005), false, u"(not editable)"},
  };
  for (const auto& c : cases) {
    ksui::Markup2DPropertiesDlg each(nullptr);
    each.SetMarkup(c.markup.Get());
    EXPECT_EQ(each.NameEditable(), c.editable);
    EXPECT_EQ(each.Name(), c.name);
  }
  ks::ComPtr<IPlvMarkup> measure = Measurement(u"distance");
  ksui::Markup2DPropertiesDlg measured(nullptr);
  measured.SetMarkup(measure.Get());
  ks::Bstr value;
  // A measurement's name is the text the markup itself reports, so it is compared with that and
  // not with a fixed string.
  measure.As<IPlvMeasurementMarkup>()->get_text(value.Out());
  EXPECT_EQ(measured.Name(), value.View());
  EXPECT_FALSE(measured.NameEditable());
  // Only bare line feeds gain a carriage return, the one at the very start included; the pair
  // after the a is not doubled. Six characters become eight.
  EXPECT_EQ(ksui::ConvertLfToCrLf(u"\na\r\nb\n"), u"\r\na\r\nb\r\n");
}

TEST_F(Ksui2DMarkupProperties, OkWritesOnlyAfterAnEdit) {
  ks::ComPtr<IPlvMarkup> line = host_.AddMarkup(MarkupXml(u"LineMarkup", u"single"));
  // Changer and user name are made different so that any write by the dialog would show as a
  // change from Before to Reviewer.
  line->SetChangerName(ks::Bstr(u"Before").Get());
  settings().put_UserName(ks::Bstr(u"Reviewer").Get());
  {
    ksui::Markup2DPropertiesDlg dialog(nullptr);
    dialog.SetMarkup(line.Get());
    ks::ui::ModalScript script;
    // Both start as the opposite of what is expected, so an inspection that never ran fails the
    // test.
    bool openEnabled = true, nameEnabled = true;
    // The steps are queued before DoModal, which does not return until the dialog is closed. The
    // block around this ends the first script before the second one is made.
    script
        .Inspect([&](HWND d) {
          openEnabled = IsWindowEnabled(GetDlgItem(d, ksui::Markup2DPropertiesDlg::kOpenLinkButton)) != FALSE;
          nameEnabled = IsWindowEnabled(GetDlgItem(d, ksui::Markup2DPropertiesDlg::kNameEdit)) != FALSE;
        })
        .Click(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(openEnabled) << "no link yet";
    EXPECT_FALSE(nameEnabled) << "a line's name is fixed";
  }
  ks::Bstr changer;
  line->GetChangerName(changer.Out());
  EXPECT_EQ(changer.View(), u"Before") << "OK without an edit writes nothing";

  ksui::Markup2DPropertiesDlg dialog(nullptr);
  dialog.SetMarkup(line.Get());
  ks::ui::ModalScript script;
  bool openAfterTyping = false;
  script
      .Inspect([&](HWND d) {
        HWND comment = GetDlgItem(d, ksui::Markup2DPropertiesDlg::kCommentEdit);
        // Sent as characters so that the edit controls report the change to the dialog themselves,
        // as they do for a user. That report is what marks the dialog as edited.
        for (char16_t c : std::u16string(u"Checked")) SendMessageW(comment, WM_CHAR, c, 0);
        // One letter is enough to enable the open button.
        SendMessageW(GetDlgItem(d, ksui::Markup2DPropertiesDlg::kLinkEdit), WM_CHAR, u'h', 0);
        openAfterTyping = IsWindowEnabled(GetDlgItem(d, ksui::Markup2DPropertiesDlg::kOpenLinkButton)) != FALSE;
      })
      .Click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(openAfterTyping);
  ks::Bstr comment, link;
  line->GetXText(comment.Out());
  line->GetHREF(link.Out());
  line->GetChangerName(changer.Out());
  EXPECT_EQ(comment.View(), u"Checked");
  EXPECT_EQ(link.View(), u"h");
  EXPECT_EQ(changer.View(), u"Reviewer");
  LONG year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The date is written together with the changer's name, in local time. Only year and month are
  // compared, so a run across midnight matters at the end of a month only.
  line->GetLastChangeDate(&year, &month, &day, &hour, &minute, &second);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(year, now.wYear);
  EXPECT_EQ(month, now.wMonth);
  settings().put_UserName(ks::Bstr(u"User").Get());
}

// Links from the document open only when they are addresses or plain files.
TEST_F(Ksui2DMarkupProperties, WhichLinksMayOpen) {
  // Schemes are matched without regard to case. A path needs more than to look like one: a program
  // and a missing file are both refused, and so are a file URL, a leading dash and an empty link.
  const struct {
    const char16_t* link;
    bool opens;
  } cases[] = {
      {u"https://example.com/a.pdf", true}, {u"HTTP://example.com", true}, {u"mailto:a@b.c", true},
      {u"/bin/sh", false},                  {u"/nonexistent/file.pdf", false}, {u"rm -rf /; echo", false},
      {u"file:///etc/passwd", false},       {u"-help", false},               {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ksui::MayOpenMarkupLink(c.link), c.opens) << ks::ToUtf8(c.link);
  // The one plain file that must pass. It has to exist, so its path is built from the test data
  // directory.
  const std::string file = std::string(KESTRANE_TEST_DATA_DIR) + "/registration.txt";
  EXPECT_TRUE(ksui::MayOpenMarkupLink(ks::ToUtf16(file)));
  ks::ui::ModalScript script;
  // A refused link brings up a message box before the call returns false; the answer is queued
  // first so that the box closes.
  script.AnswerMessageBox(IDOK);
  EXPECT_FALSE(ksui::OpenMarkupLink(nullptr, u"/bin/sh"));
  ASSERT_EQ(script.MessageBoxes().size(), 1u);
}

}  // namespace

// The drop-down pickers in an ActiveX host window, as the 2D viewer shows
// them: layout, selection, the mouse, the keys, the dialogs and the events.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/com/ax_host_window.h"
#include "platform/com/bstr.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/trackbar.h"
#include "testing/parent_window.h"
#include "testing/recording_sink.h"
#include "ui/src/pickers/color_picker.h"
#include "ui/src/pickers/line_pickers.h"
#include "ui/src/pickers/transparency_dialog.h"
#include "ui/tests/ui_fixture.h"

namespace {

using ksui::KsuiColorPicker;
using ksui::KsuiLineCapsPicker;
using ksui::KsuiLineWeightPicker;

// A picker of type T in an AtlAxWin71 child of a popup window, laid out
// as a host's WM_CHILDACTIVATE makes it, with a sink on its events.
template <class T>
struct HostedPicker {
  // Order matters here. `before` sets properties ahead of the attach, so the first layout already
  // sees them. The window is read after the attach, and WM_CHILDACTIVATE then lays it out. The
  // sink connects last, so nothing fired during set-up is counted in a test's events.
  explicit HostedPicker(REFIID events, const std::function<void(T&)>& before = nullptr) {
    AtlAxWinInit();
    parent = ks::testing::NewParentWindow(400, 400);
    host = CreateWindowExW(0, kAxHostWindowClass, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 300, 300, parent, nullptr,
                           nullptr, nullptr);
    picker = ks::MakeComObject<T>();
    if (before) before(*picker.Get());
    AtlAxAttachControl(static_cast<IOleObject*>(picker.Get()), host, nullptr);
    window = picker->ControlWindow();
    SendMessageW(window, WM_CHILDACTIVATE, 0, 0);
    sink = ks::MakeComObject<ks::testing::RecordingSink>(events);
    sink->Connect(static_cast<IOleObject*>(picker.Get()));
  }
  // The sink lets go while the picker still lives, since the members are released after this body.
  // Destroying the parent takes the host window and the picker's window with it.
  ~HostedPicker() {
    sink->Disconnect();
    DestroyWindow(parent);
  }
  // `at` is in client coordinates of the picker, the same as EntryRect and RowRect. SendMessageW
  // returns after the message is handled, so a test can check the result on the next line. It also
  // reaches a hidden window, which several tests rely on after a pick has hidden the host.
  void Send(UINT message, POINT at) { SendMessageW(window, message, 0, MAKELPARAM(at.x, at.y)); }
  void Key(WPARAM key) { SendMessageW(window, WM_KEYDOWN, key, 0); }
  // Subtracts the screen position of the host's client corner from the picker's screen rectangle.
  // With the host's corner at (110, 110) and the picker at (112, 112), left and top come out as 2.
  RECT WindowInHost() const {
    RECT r{};
    GetWindowRect(window, &r);
    POINT origin{0, 0};
    ClientToScreen(host, &origin);
    return {r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
  }

  // The parent is the one window destroyed explicitly; the other two are its descendants.
  HWND parent = nullptr, host = nullptr, window = nullptr;
  ks::ComPtr<T> picker;
  ks::ComPtr<ks::testing::RecordingSink> sink;
};

POINT CentreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// An empty text leaves that entry out of the picker. The pointers are borrowed, so the strings
// must live until the picker has been built; the tests pass literals.
struct ColorPickerTexts {
  const WCHAR* noColor;
  const WCHAR* custom;
  const WCHAR* transparency;
};

// The caller owns the result and keeps it in a unique_ptr. A copied HostedPicker would disconnect
// the sink and destroy the parent twice. The lambda may capture `texts` by reference because it
// runs inside the constructor.
HostedPicker<KsuiColorPicker>* NewColorPicker(ColorPickerTexts texts) {
  return new HostedPicker<KsuiColorPicker>(ks::IidOf<_IKsuiColorPickerEvents>(), [&](KsuiColorPicker& p) {
    p.put_NoColorText(ks::Bstr(texts.noColor).Get());
    p.put_CustomText(ks::Bstr(texts.custom).Get());
    p.put_TransparencyText(ks::Bstr(texts.transparency).Get());
  });
}

class KsuiColorPickerTest : public ksui_test::UiTest {};

// The set drops duplicates, so a size of 40 needs forty different colours. The single entries
// checked below pin the order of the table, on which the cell numbers in the other tests depend.
TEST_F(KsuiColorPickerTest, TheTableHasFortyDistinctColoursWithTheirNames) {
  std::set<COLORREF> colours;
  for (const ksui::PaletteColour& entry : ksui::kColorPaletteTable) colours.insert(entry.colour);
  EXPECT_EQ(colours.size(), 40u);
  EXPECT_EQ(ksui::kColorPaletteTable[4].colour, RGB(0, 0, 94));
  EXPECT_EQ(ksui::kColorPaletteTable[30].colour, RGB(72, 0, 72));
  // The trailing space belongs to the stored name; trimming it would fail here.
  EXPECT_EQ(ks::wstring(ksui::kColorPaletteTable[35].name), u"Pale Green ");
  EXPECT_EQ(ks::wstring(ksui::kColorPaletteTable[37].name), u"Pale Blue");
  EXPECT_EQ(ksui::kColorPaletteTable[37].colour, RGB(104, 131, 139));
}

TEST_F(KsuiColorPickerTest, StartsWithTheWorkspaceColourAndEmptyTexts) {
  auto picker = ks::MakeComObject<KsuiColorPicker>();
  // Transparency, style, width and visibility start at values other than the expected defaults, so
  // a getter that wrote nothing would be noticed.
  OLE_COLOR colour = 0;
  float transparency = 1;
  ks::Bstr text;
  LONG style = 0, width = 0;
  VARIANT_BOOL visible = VARIANT_TRUE;
  picker->get_Color(&colour);
  picker->get_Transparency(&transparency);
  picker->get_CustomText(text.Out());
  picker->get_BorderStyle(&style);
  picker->get_BorderWidth(&width);
  picker->get_BorderVisible(&visible);
  EXPECT_EQ(colour, GetSysColor(COLOR_APPWORKSPACE));
  EXPECT_EQ(transparency, 0.0f);
  EXPECT_EQ(text.View(), u"");
  EXPECT_EQ(style, 1);
  EXPECT_EQ(width, 1);
  EXPECT_EQ(visible, VARIANT_FALSE);
  EXPECT_EQ(picker->put_NoColorText(nullptr), S_OK) << "null counts as empty";
}

// Without texts the grid is 144 x 90 inside the edges; a wide text widens
// the control and centres the grid; the window sits at (2, 2) of its host.
TEST_F(KsuiColorPickerTest, LaysOutTheGridTheTextEntriesAndTheEdges) {
  std::unique_ptr<HostedPicker<KsuiColorPicker>> bare(NewColorPicker({u"", u"", u""}));
  const SIZE size = bare->picker->ControlSize();
  // Eight columns by five rows of 18-pixel cells make 144 by 90, and an edge of 2 pixels on each
  // side adds 4 both ways.
  EXPECT_EQ(size.cx, 144 + 4);
  EXPECT_EQ(size.cy, 90 + 4);
  const RECT cell0 = bare->picker->EntryRect(0);
  EXPECT_EQ(cell0.left, 2);
  EXPECT_EQ(cell0.top, 2);
  EXPECT_EQ(cell0.right - cell0.left, 18);
  const RECT at = bare->WindowInHost();
  EXPECT_EQ(at.left, 2);
  EXPECT_EQ(at.top, 2);
  // The window is 2 pixels larger each way than ControlSize, 150 by 96 against 148 by 94.
  EXPECT_EQ(at.right - at.left, 150);
  EXPECT_EQ(at.bottom - at.top, 96);
  WCHAR text[32] = {};
  GetWindowTextW(bare->window, text, 32);
  EXPECT_EQ(ks::wstring(text), u"KsuiColorPicker");

  // Must be wider than the 144 pixels of the grid, or the control would not grow and the centring
  // could not be told from a grid at the left edge.
  const WCHAR* wide = u"A custom colour of your own choosing, mixed in the colour dialog";
  std::unique_ptr<HostedPicker<KsuiColorPicker>> texts(NewColorPicker({u"No Color", wide, u"Transparency..."}));
  const SIZE grown = texts->picker->ControlSize();
  EXPECT_GT(grown.cx, 148);
  const RECT noColor = texts->picker->EntryRect(ksui::kNoColorEntry);
  const RECT custom = texts->picker->EntryRect(ksui::kCustomEntry);
  const RECT transparency = texts->picker->EntryRect(ksui::kTransparencyEntry);
  const RECT grid0 = texts->picker->EntryRect(0);
  // With a control 348 wide, for instance, 348 - 4 - 144 leaves 200 pixels, and the grid starts at
  // 2 + 100 = 102.
  EXPECT_EQ(grid0.left, 2 + (grown.cx - 4 - 144) / 2) << "the grid is centred";
  // From top to bottom come the no-colour entry, the grid, the custom entry and the transparency
  // entry, each starting where the one above ends.
  EXPECT_EQ(grid0.top, noColor.bottom);
  EXPECT_EQ(custom.top, grid0.top + 90);
  EXPECT_EQ(transparency.top, custom.bottom);
  EXPECT_EQ(custom.right - custom.left, grown.cx - 4);
  EXPECT_EQ(grown.cy, transparency.bottom + 2);
  EXPECT_GT(noColor.bottom - noColor.top, 10) << "a text's height plus its margins";
}

// A colour in the table selects its cell. The no-colour value selects its own entry if that is
// shown. What remains falls to the custom entry if that has a text, and otherwise nothing is
// selected.
TEST_F(KsuiColorPickerTest, SelectsTheEntryOfTheColour) {
  const struct {
    const WCHAR* noColor;
    const WCHAR* custom;
    OLE_COLOR colour;
    int selected;
  } cases[] = {
      {u"", u"", RGB(255, 0, 0), 16},
      {u"", u"", RGB(255, 255, 255), 39},
      {u"", u"More...", RGB(1, 2, 3), ksui::kCustomEntry},
      {u"", u"", RGB(1, 2, 3), ksui::kNoEntry},
      {u"None", u"", kKsuiNoColor, ksui::kNoColorEntry},
      {u"", u"More...", kKsuiNoColor, ksui::kCustomEntry},  // no no-colour entry: a colour outside the table
      {u"", u"", kKsuiNoColor, ksui::kNoEntry},
  };
  for (const auto& c : cases) {
    std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker({c.noColor, c.custom, u""}));
    p->picker->put_Color(c.colour);
    EXPECT_EQ(p->picker->Selected(), c.selected) << std::hex << c.colour;
  }
}

TEST_F(KsuiColorPickerTest, AClickPicksHidesTheHostAndARightClickOnlyHides) {
  std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker({u"No Color", u"", u""}));
  auto& picker = *p->picker.Get();
  // Hovering sets both the hot entry and the candidate colour without firing; the release of the
  // left button is what picks.
  p->Send(WM_MOUSEMOVE, CentreOf(picker.EntryRect(13)));
  EXPECT_EQ(picker.Hot(), 13);
  EXPECT_EQ(picker.Candidate(), RGB(0, 0, 255));
  p->Send(WM_LBUTTONDOWN, CentreOf(picker.EntryRect(13)));
  EXPECT_TRUE(p->sink->events.empty()) << "the press is swallowed";
  // Any point of the grid lies in a cell: the corner of cell 9.
  const RECT cell9 = picker.EntryRect(9);
  // The right and bottom of a RECT lie outside it, so the last pixel of the cell is one less on
  // both.
  p->Send(WM_LBUTTONUP, {cell9.right - 1, cell9.bottom - 1});
  EXPECT_FALSE(IsWindowVisible(p->host));
  ASSERT_EQ(p->sink->events.size(), 1u);
  EXPECT_EQ(p->sink->events[0].id, 1);
  EXPECT_EQ(p->sink->events[0].args[0].vt, VT_I4);
  // The event carries the colour as a signed VT_I4, hence the cast before comparing it with a
  // COLORREF.
  EXPECT_EQ(static_cast<COLORREF>(p->sink->events[0].args[0].lVal), RGB(255, 104, 32));
  OLE_COLOR colour = 0;
  picker.get_Color(&colour);
  EXPECT_EQ(colour, RGB(255, 104, 32));
  // The picker began with a colour that has no entry, so nothing was selected, and that stays so
  // although get_Color now returns the colour of cell 9.
  EXPECT_EQ(picker.Selected(), ksui::kNoEntry) << "a pick does not move the selection";

  // The host is still hidden from the first pick, but the message sent straight to the window is
  // handled all the same. No colour is reported as -1.
  p->Send(WM_LBUTTONUP, CentreOf(picker.EntryRect(ksui::kNoColorEntry)));
  ASSERT_EQ(p->sink->events.size(), 2u);
  EXPECT_EQ(p->sink->events[1].args[0].lVal, -1);

  // Shown again so that the right click has something to hide.
  ShowWindow(p->host, SW_SHOW);
  p->Send(WM_RBUTTONDOWN, CentreOf(picker.EntryRect(3)));
  EXPECT_FALSE(IsWindowVisible(p->host));
  EXPECT_EQ(p->sink->events.size(), 2u);
}

// From cell 39, Right goes to the first shown text entry after the grid,
// wrapping to the no-colour entry and on to cell 0.
TEST_F(KsuiColorPickerTest, TheArrowsPassOverEmptyTextEntries) {
  // The entries form a ring: no-colour, cells 0 to 39, custom, transparency, and round again. An
  // entry with an empty text is stepped over, and with no texts at all cell 39 leads straight to
  // cell 0.
  const struct {
    ColorPickerTexts texts;
    int afterRight;
  } cases[] = {
      {{u"None", u"More...", u"Transparency..."}, ksui::kCustomEntry},
      {{u"None", u"", u"Transparency..."}, ksui::kTransparencyEntry},
      {{u"None", u"", u""}, ksui::kNoColorEntry},
      {{u"", u"", u""}, 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker(c.texts));
    // Hovering is the quick way to make cell 39 hot before the key is tried.
    p->Send(WM_MOUSEMOVE, CentreOf(p->picker->EntryRect(39)));
    p->Key(VK_RIGHT);
    EXPECT_EQ(p->picker->Hot(), c.afterRight) << ks::ToUtf8(c.texts.custom) << ks::ToUtf8(c.texts.transparency);
  }
  std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker({u"", u"More...", u""}));
  auto& picker = *p->picker.Get();
  p->Key(VK_RETURN);
  EXPECT_TRUE(p->sink->events.empty()) << "Enter with nothing hot";
  p->Key(VK_RIGHT);
  EXPECT_EQ(picker.Hot(), 0) << "no hot entry: forward is the (empty) no-colour entry, then cell 0";
  // Down moves by a row of eight cells: 0, 8, 16.
  p->Key(VK_DOWN);
  p->Key(VK_DOWN);
  EXPECT_EQ(picker.Hot(), 16);
  // Left goes from 16 to 15, across the row boundary, and Up from 15 to 7.
  p->Key(VK_LEFT);
  p->Key(VK_UP);
  EXPECT_EQ(picker.Hot(), 7);
  // Cell 7 is in the top row, so Up leaves the grid backwards. The no-colour and transparency
  // entries are empty here, which makes the custom entry the next one shown.
  p->Key(VK_UP);
  EXPECT_EQ(picker.Hot(), ksui::kCustomEntry) << "above the grid, backward: the empty no-colour entry passes on";
  p->Key(VK_LEFT);
  EXPECT_EQ(picker.Hot(), 39);
  p->Key(VK_RIGHT);
  EXPECT_EQ(picker.Hot(), ksui::kCustomEntry);
  // The custom entry has no colour of its own, so the candidate left by cell 39 is what fires. A
  // mouse release on the same entry opens the colour dialog instead.
  p->Key(VK_SPACE);
  ASSERT_EQ(p->sink->events.size(), 1u) << "no dialog on the custom entry by key";
  EXPECT_EQ(static_cast<COLORREF>(p->sink->events[0].args[0].lVal), RGB(255, 255, 255)) << "cell 39's candidate";
  // Escape puts the candidate back to the current colour but leaves an entry hot; otherwise Enter
  // would fire nothing, as it did at the start of this walk.
  p->Key(VK_ESCAPE);
  p->Key(VK_RETURN);
  ASSERT_EQ(p->sink->events.size(), 2u);
  EXPECT_EQ(static_cast<COLORREF>(p->sink->events[1].args[0].lVal), RGB(255, 255, 255)) << "Escape: the colour";
  EXPECT_TRUE(IsWindowVisible(p->host)) << "keys never hide the host";
}

HWND TransparencySlider(HWND dialog) { return GetDlgItem(dialog, ksui::TransparencyDlg::kSlider); }

TEST_F(KsuiColorPickerTest, TheTransparencyDialogShowsTheValueAndFiresOnlyOnOK) {
  std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker({u"", u"", u"Transparency..."}));
  auto& picker = *p->picker.Get();
  // The slider counts whole percents and the value is cut, not rounded: 0.357 gives 35.
  picker.put_Transparency(0.357f);
  LRESULT shown = -1;
  {
    // The script has to be ready before the click, because SendMessageW does not return until the
    // modal dialog has closed.
    ks::ui::ModalScript script;
    script.Inspect([&](HWND d) { shown = SendMessageW(TransparencySlider(d), TBM_GETPOS, 0, 0); }).Click(IDCANCEL);
    p->Send(WM_LBUTTONUP, CentreOf(picker.EntryRect(ksui::kTransparencyEntry)));
  }
  EXPECT_EQ(shown, 35);
  EXPECT_TRUE(p->sink->events.empty()) << "cancelled";
  {
    ks::ui::ModalScript script;
    script.Inspect([](HWND d) {
      // TBM_SETPOS moves the thumb without telling the dialog. The WM_HSCROLL that follows
      // supplies the notification a user's drag would end with, carrying the slider's handle in
      // its LPARAM.
      SendMessageW(TransparencySlider(d), TBM_SETPOS, TRUE, 40);
      SendMessageW(d, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(TransparencySlider(d)));
    }).Click(IDOK);
    p->Send(WM_LBUTTONUP, CentreOf(picker.EntryRect(ksui::kTransparencyEntry)));
  }
  ASSERT_EQ(p->sink->events.size(), 1u);
  // Transparency has an event of its own, id 2, with a float argument, while a colour pick fires
  // id 1. Position 40 becomes 0.4.
  EXPECT_EQ(p->sink->events[0].id, 2);
  EXPECT_EQ(p->sink->events[0].args[0].vt, VT_R4);
  EXPECT_FLOAT_EQ(p->sink->events[0].args[0].fltVal, 0.4f);
  float value = 0;
  picker.get_Transparency(&value);
  EXPECT_FLOAT_EQ(value, 0.4f);
}

TEST_F(KsuiColorPickerTest, TheCustomEntryOpensTheColourDialogWithTheSharedCustomColours) {
  std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker({u"", u"More Colors...", u""}));
  auto& picker = *p->picker.Get();
  picker.put_Color(RGB(10, 20, 30));
  ks::ui::ModalScript script;
  script.Inspect([](HWND d) {
    // The red, green and blue edits have consecutive ids, so c = 0, 1, 2 covers all three and
    // replaces 10, 20, 30 with 200 each.
    for (int c = 0; c < 3; ++c) SetDlgItemTextW(d, kColorRedEdit + c, u"200");
  }).Click(IDOK);
  p->Send(WM_LBUTTONUP, CentreOf(picker.EntryRect(ksui::kCustomEntry)));
  ASSERT_EQ(p->sink->events.size(), 1u);
  EXPECT_EQ(static_cast<COLORREF>(p->sink->events[0].args[0].lVal), RGB(200, 200, 200));
  // The same script object answers the second dialog, and again must be told what to do before the
  // click that opens it.
  script.Click(IDCANCEL);
  p->Send(WM_LBUTTONUP, CentreOf(picker.EntryRect(ksui::kCustomEntry)));
  EXPECT_EQ(p->sink->events.size(), 1u) << "a cancelled dialog fires nothing";
  // Sixteen is the number of custom colours the Windows colour dialog expects in the array it is
  // given.
  EXPECT_EQ(ksui::PickerCustomColors().size(), 16u);
}

// The hot cell and the selected one drawn in their fills, the others white
// around their swatch; the border of style 2 a raised edge.
TEST_F(KsuiColorPickerTest, PaintsTheFillsTheFramesAndTheSwatches) {
  std::unique_ptr<HostedPicker<KsuiColorPicker>> p(NewColorPicker({u"None", u"", u""}));
  auto& picker = *p->picker.Get();
  // Red is cell 16, which becomes the selected cell. The mouse move below makes cell 0 hot, and
  // cell 5 stays plain, so one drawing shows all three states.
  picker.put_Color(RGB(255, 0, 0));
  picker.put_BorderVisible(VARIANT_TRUE);
  picker.put_BorderStyle(2);
  p->Send(WM_MOUSEMOVE, CentreOf(picker.EntryRect(0)));
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 200);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Bounds starting at (0, 0) make the entry rectangles usable directly as pixel positions in the
  // bitmap.
  const RECTL bounds{0, 0, 200, 200};
  ASSERT_EQ(picker.Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
  const RECT hot = picker.EntryRect(0), selected = picker.EntryRect(16), plain = picker.EntryRect(5);
  // From a cell's corner inwards, pixel 0 is the frame, pixel 1 the fill, pixel 2 the border of
  // the swatch, and pixel 9 lies well inside the swatch.
  EXPECT_EQ(GetPixel(dc, hot.left, hot.top), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, hot.left + 1, hot.top + 1), ksui::kPickerHotFill);
  EXPECT_EQ(GetPixel(dc, selected.left + 1, selected.top + 1), ksui::kPickerSelectedFill);
  EXPECT_EQ(GetPixel(dc, plain.left + 1, plain.top + 1), ksui::kPickerBackground);
  EXPECT_EQ(GetPixel(dc, plain.left + 2, plain.top + 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, plain.left + 9, plain.top + 9), RGB(0, 0, 139));
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_3DLIGHT));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

class KsuiLinePickersTest : public ksui_test::UiTest {};

TEST_F(KsuiLinePickersTest, TheListsAreRowsOf134By22InsideTheEdges) {
  HostedPicker<KsuiLineWeightPicker> weight(ks::IidOf<_IKsuiLineWeightPickerEvents>());
  HostedPicker<KsuiLineCapsPicker> caps(ks::IidOf<_IKsuiLineCapsPickerEvents>());
  EXPECT_EQ(weight.picker->ControlSize().cx, 134 + 4);
  // Seven weights of 22 pixels make 154; the ten cap pairs below make 220.
  EXPECT_EQ(weight.picker->ControlSize().cy, 154 + 4);
  EXPECT_EQ(caps.picker->ControlSize().cy, 220 + 4);
  const RECT at = caps.WindowInHost();
  EXPECT_EQ(at.left, 2);
  EXPECT_EQ(at.right - at.left, 138);
  EXPECT_EQ(caps.picker->RowRect(9).top, 2 + 9 * 22);
  // The ten rows cover y from 2 to 221. At 222 the point is in the bottom edge and belongs to no
  // row.
  EXPECT_EQ(caps.picker->HitTest({5, 2 + 10 * 22}), -1);
}

TEST_F(KsuiLinePickersTest, AWeightSelectsTheFirstRowNotBelowIt) {
  HostedPicker<KsuiLineWeightPicker> p(ks::IidOf<_IKsuiLineWeightPickerEvents>());
  // Between two rows the heavier one wins: 0.3 is past 0.25 and takes row 1, and 3 is past the 2
  // of row 3 and takes row 4. Anything above the heaviest row, such as 100, takes the last one,
  // row 6.
  const struct {
    float weight;
    int row;
  } cases[] = {{3.0f, 4}, {0.0f, 0}, {100.0f, 6}, {2.0f, 3}, {0.25f, 0}, {0.3f, 1}};
  for (const auto& c : cases) {
    p.picker->put_Weight(c.weight);
    EXPECT_EQ(p.picker->Selected(), c.row) << c.weight;
  }
}

TEST_F(KsuiLinePickersTest, ClicksAndKeysPickRowsAndTheKeysStopAtTheEnds) {
  HostedPicker<KsuiLineWeightPicker> p(ks::IidOf<_IKsuiLineWeightPickerEvents>());
  auto& picker = *p.picker.Get();
  picker.put_Weight(2.0f);
  p.Send(WM_LBUTTONUP, CentreOf(picker.RowRect(3)));
  EXPECT_FALSE(IsWindowVisible(p.host));
  ASSERT_EQ(p.sink->events.size(), 1u) << "the current value fires too";
  EXPECT_EQ(p.sink->events[0].args[0].vt, VT_R4);
  EXPECT_FLOAT_EQ(p.sink->events[0].args[0].fltVal, 2.0f);
  p.Send(WM_RBUTTONDOWN, CentreOf(picker.RowRect(1)));
  EXPECT_EQ(p.sink->events.size(), 1u);
  // Counted from the clicked row 3, three presses reach row 6 and the fourth has to stay there.
  // Unlike the colour grid, the list does not wrap.
  p.Key(VK_DOWN);
  p.Key(VK_DOWN);
  p.Key(VK_DOWN);
  p.Key(VK_DOWN);
  EXPECT_EQ(picker.Hot(), 6) << "stops at the last row";
  p.Key(VK_RETURN);
  ASSERT_EQ(p.sink->events.size(), 2u);
  EXPECT_FLOAT_EQ(p.sink->events[1].args[0].fltVal, 16.0f);
  // Left steps back through the rows here. Nine presses are more than the six rows above row 6, so
  // the stop at row 0 is tested too.
  for (int i = 0; i < 9; ++i) p.Key(VK_LEFT);
  EXPECT_EQ(picker.Hot(), 0) << "stops at the first row";
  // Row 0 is hot and would give 0.25. Escape returns the candidate to the current 16, and that is
  // what Space then fires.
  p.Key(VK_ESCAPE);
  p.Key(VK_SPACE);
  ASSERT_EQ(p.sink->events.size(), 3u);
  EXPECT_FLOAT_EQ(p.sink->events[2].args[0].fltVal, 16.0f) << "Escape put the candidate back to the value";
}

TEST_F(KsuiLinePickersTest, CapsSelectTheirPairAndAHoveredRowBecomesEveryLaterPickersStart) {
  // The default pair is shared by all caps pickers in the process. It is cleared here as well as
  // at the end, because a failed ASSERT leaves the test before the last line.
  ksui::DefaultLineCaps() = {};
  {
    HostedPicker<KsuiLineCapsPicker> p(ks::IidOf<_IKsuiLineCapsPickerEvents>());
    auto& picker = *p.picker.Get();
    EXPECT_EQ(picker.Selected(), 0);
    picker.put_Begin(kestraneui::LineCapStyle_Square);
    EXPECT_EQ(picker.Selected(), -1) << "square to no cap is no row";
    // The row is looked up from both caps together: square with no cap matches none, and square
    // with arrow is row 4.
    picker.put_End(kestraneui::LineCapStyle_Arrow);
    EXPECT_EQ(picker.Selected(), 4);
    p.Send(WM_MOUSEMOVE, CentreOf(picker.RowRect(8)));
    // The point lies outside the 138 by 224 control, which clears the hot row, so Enter has
    // nothing to pick.
    p.Send(WM_MOUSEMOVE, {300, 300});
    p.Key(VK_RETURN);
    EXPECT_TRUE(p.sink->events.empty()) << "the pointer left: nothing hot";
    p.Send(WM_LBUTTONUP, CentreOf(picker.RowRect(1)));
    ASSERT_EQ(p.sink->events.size(), 1u);
    // The event passes the begin cap first and the end cap second; row 1 is no cap to arrow.
    EXPECT_EQ(p.sink->events[0].args[0].lVal, kestraneui::LineCapStyle_NoCap);
    EXPECT_EQ(p.sink->events[0].args[1].lVal, kestraneui::LineCapStyle_Arrow);
    // Row 8, circle to circle, is hovered but not picked. That alone must change the shared
    // default.
    p.Send(WM_MOUSEMOVE, CentreOf(picker.RowRect(8)));
  }
  // Created after the first picker is gone and never given a host, so its circles can come from
  // nowhere but the shared default.
  auto later = ks::MakeComObject<KsuiLineCapsPicker>();
  kestraneui::LineCapStyle begin{}, end{};
  later->get_Begin(&begin);
  later->get_End(&end);
  EXPECT_EQ(begin, kestraneui::LineCapStyle_Circle);
  EXPECT_EQ(end, kestraneui::LineCapStyle_Circle);
  ksui::DefaultLineCaps() = {};
}

// Each row's bitmap is drawn in its own size with magenta left out.
TEST_F(KsuiLinePickersTest, RowsDrawTheirBitmapsWithTheKeyColourTransparent) {
  HostedPicker<KsuiLineWeightPicker> p(ks::IidOf<_IKsuiLineWeightPickerEvents>());
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 140, 160);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECTL bounds{0, 0, 140, 160};
  ASSERT_EQ(p.picker->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
  const RECT last = p.picker->RowRect(6);
  // Content from (left + 3, top + 3): the 13-pixel line of 16 covers rows 2 to 14 of its picture.
  const int x = last.left + 3, y = last.top + 3;
  EXPECT_EQ(GetPixel(dc, x + 60, y + 8), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, x + 60, y + 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, x + 60, y + 1), ksui::kPickerBackground) << "magenta is left out";
  // Five pixels in, the point is still left of where the line begins, so the row's background
  // shows through the magenta.
  EXPECT_EQ(GetPixel(dc, x + 5, y + 8), ksui::kPickerBackground);
  // Rows 7 and 8 of the picture are neighbours: black at 8 and fill at 7 show that the thinnest
  // line does not spread upwards.
  const RECT first = p.picker->RowRect(0);
  EXPECT_EQ(GetPixel(dc, first.left + 3 + 60, first.top + 3 + 8), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, first.left + 3 + 60, first.top + 3 + 7), ksui::kPickerSelectedFill)
      << "0.25 is one pixel, on the fill of the selected row (0 selects 0.25)";
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

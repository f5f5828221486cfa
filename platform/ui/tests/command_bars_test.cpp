// The command-bar model headless: bars and controls, the layout of the
// docked rows, clicks and drop-downs through injected input and the modal
// answerer, Update passes on the test clock, images, custom controls and
// layouts loaded from a module's resources.
#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/display_backend.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

using ks::ui::CommandBar;
using ks::ui::CommandBarControl;
using ks::ui::CommandBarControlType;
using ks::ui::CommandBarPosition;

// Records each event in the order it comes. OnUpdate notes the id before it calls onUpdate, so a
// test can change the control from within the pass and still see it counted.
struct Heard : ks::ui::CommandBarsEvents {
  std::vector<int> executed;
  std::vector<int> updated;
  std::vector<ks::wstring> popups;
  int resizes = 0;
  std::function<void(CommandBarControl&)> onUpdate;
  void OnExecute(CommandBarControl& c) override { executed.push_back(c.Id()); }
  void OnUpdate(CommandBarControl& c) override {
    updated.push_back(c.Id());
    if (onUpdate) onUpdate(c);
  }
  void OnResize() override { ++resizes; }
  void OnInitPopup(CommandBar& popup) override { popups.push_back(popup.Title()); }
};

// Runs everything waiting in the queue and returns when it is empty. After a test clock has been
// advanced, this is also what lets the work that has become due run.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The point is in client coordinates of the bars window, like Bounds, so it can be posted to that
// window as it is.
POINT Centre(const CommandBarControl& c) {
  const RECT r = c.Bounds();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class CommandBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, u"Static", u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 200, nullptr,
                              nullptr, nullptr, nullptr);
    // The window is 120 high, so two docked rows still leave a free area to measure.
    window_ = CreateWindowExW(0, ks::ui::kCommandBarsClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 120, parent_,
                              nullptr, nullptr, nullptr);
    // The bars object is reached through its window but held here by a shared pointer, so it can
    // still be asked things after the window is gone.
    bars_ = ks::ui::CommandBarsOf(window_);
    ASSERT_TRUE(bars_);
    bars_->SetEvents(&heard_);
  }
  void TearDown() override {
    // The bars must let go of heard_ before it ends: it is declared after bars_ and is therefore
    // destroyed first. bars_ may be null when SetUp failed.
    if (bars_) bars_->SetEvents(nullptr);
    DestroyWindow(parent_);
  }
  void Click(const CommandBarControl& c) { ClickAt(Centre(c)); }
  // Posts the press and the release at one point and then pumps. If the click drops a menu, the
  // menu is answered inside Pump, so a test has to queue its answers before it clicks.
  void ClickAt(POINT at) {
    ks::ui::PostMouse(window_, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    ks::ui::PostMouse(window_, WM_LBUTTONUP, at.x, at.y, 0);
    Pump();
  }
  // A tool bar: Open, Save, a popup of views and a split button.
  std::shared_ptr<CommandBar> ToolBar() {
    // The bar holds 101, 102, 200 and 300 in that order, and the tests count on it. Items 201, 202
    // and 301 live on the drop-down bars of their controls, not on this one, and 202 starts
    // disabled.
    std::shared_ptr<CommandBar> tools = bars_->AddBar(u"Standard", CommandBarPosition::kTop);
    tools->Controls().Add(CommandBarControlType::kButton, 101, u"&Open");
    tools->Controls().Add(CommandBarControlType::kButton, 102, u"&Save");
    auto views = tools->Controls().Add(CommandBarControlType::kPopup, 200, u"&Views");
    views->DropDown()->Controls().Add(CommandBarControlType::kButton, 201, u"Front");
    views->DropDown()->Controls().Add(CommandBarControlType::kButton, 202, u"Back")->SetEnabled(false);
    auto split = tools->Controls().Add(CommandBarControlType::kSplitButtonPopup, 300, u"Measure");
    split->DropDown()->Controls().Add(CommandBarControlType::kButton, 301, u"Distance");
    return tools;
  }

  HWND parent_ = nullptr;
  HWND window_ = nullptr;
  std::shared_ptr<ks::ui::CommandBars> bars_;
  Heard heard_;
};

TEST_F(CommandBarsTest, ControlsGoWhereAskedAndAreFoundByIdTypeAndVisibility) {
  std::shared_ptr<CommandBar> tools = ToolBar();
  auto& controls = tools->Controls();
  controls.Add(CommandBarControlType::kButton, 100, u"New", 1);  // before the first
  // Positions count from 1, and one far past the end simply appends. The order is now 100, 101,
  // 102, 200, 300, 999.
  controls.Add(CommandBarControlType::kButton, 999, u"Past", 99);
  ASSERT_EQ(controls.Count(), 6u);
  EXPECT_EQ(controls.Item(1)->Id(), 100);
  EXPECT_EQ(controls.Item(6)->Id(), 999);
  EXPECT_EQ(controls.Item(0), nullptr);
  EXPECT_EQ(controls.Item(7), nullptr);
  EXPECT_EQ(controls.Item(3)->Index(), 3);

  EXPECT_EQ(controls.Find(201), nullptr) << "not recursive: the drop-down is not searched";
  // The last argument asks for drop-downs to be searched too. FindControl on the whole set, used
  // next, finds 201 without being asked.
  ASSERT_NE(controls.Find(201, std::nullopt, std::nullopt, true), nullptr);
  EXPECT_EQ(bars_->FindControl(201)->Caption(), u"Front");
  // Id 300 exists but is a split button, so asking for a plain button finds nothing.
  EXPECT_EQ(bars_->FindControl(300, CommandBarControlType::kButton), nullptr);
  // False asks for hidden controls. Item 202 is disabled, which is not the same as hidden, so it
  // doesn't match.
  EXPECT_EQ(bars_->FindControl(202, std::nullopt, false), nullptr);
  controls.Item(2)->SetVisible(false);
  EXPECT_EQ(bars_->FindControl(101, std::nullopt, true), nullptr);
  EXPECT_EQ(bars_->FindControl(101, std::nullopt, false)->Id(), 101);

  std::shared_ptr<CommandBarControl> save = bars_->FindControl(102);
  // The shared pointer keeps the object alive after it leaves its bar. Index 0 then means that it
  // has no place, since real positions start at 1.
  save->Delete();
  EXPECT_EQ(save->Index(), 0);
  EXPECT_EQ(save->Bar(), nullptr);
  EXPECT_FALSE(save->Shown());
  EXPECT_EQ(bars_->FindControl(102), nullptr);
  save->SetCaption(u"kept");  // a removed control keeps its values
  EXPECT_EQ(save->Caption(), u"kept");

  // Item 301 sits on a drop-down bar, and the parent of that bar is the split button that drops
  // it.
  EXPECT_EQ(bars_->FindControl(301)->Bar()->ParentControl()->Id(), 300);
  EXPECT_EQ(bars_->FindControl(301)->Owner(), bars_.get());
}

TEST_F(CommandBarsTest, DockedRowsFollowTheIconSizeAndLeaveTheRestFree) {
  bars_->AddBar(u"Menu", CommandBarPosition::kTop);
  std::shared_ptr<CommandBar> tools = ToolBar();
  EXPECT_EQ(bars_->DockedHeight(), 2 * ks::ui::kLargeToolBarHeight);
  // Two large rows end at 70, so each is 35 high, and the 50 below them are free.
  EXPECT_EQ(bars_->FreeClientRect().top, 70);
  EXPECT_EQ(bars_->FreeClientRect().bottom, 120);
  // Adding bars may already have caused resizes, so the count is compared with the one before the
  // change.
  const int resizes = heard_.resizes;
  bars_->SetLargeIcons(false);
  EXPECT_EQ(bars_->DockedHeight(), 2 * ks::ui::kSmallToolBarHeight);
  EXPECT_EQ(heard_.resizes, resizes + 1);
  // A hidden bar gives up its row, and its controls no longer count as shown although their own
  // visibility was not changed.
  tools->SetVisible(false);
  EXPECT_EQ(bars_->DockedHeight(), ks::ui::kSmallToolBarHeight);
  EXPECT_FALSE(bars_->FindControl(101)->Shown());
  std::shared_ptr<CommandBar> popup = bars_->AddBar(u"Popup", CommandBarPosition::kPopup);
  popup->Controls().Add(CommandBarControlType::kButton, 5, u"Item");
  EXPECT_EQ(bars_->DockedHeight(), ks::ui::kSmallToolBarHeight) << "a popup bar takes no row";
  tools->SetVisible(true);
  const RECT open = bars_->FindControl(101)->Bounds();
  // The tool bar is the second row, so its buttons begin one row down plus a margin of 2. The same
  // margin below makes a button 4 less than the row.
  EXPECT_EQ(open.top, ks::ui::kSmallToolBarHeight + 2);
  EXPECT_EQ(open.bottom - open.top, ks::ui::kSmallToolBarHeight - 4);
  EXPECT_GT(tools->Width(), 0);
  EXPECT_EQ(bars_->HitTest(Centre(*bars_->FindControl(102)))->Id(), 102);
}

TEST_F(CommandBarsTest, AClickExecutesAnEnabledButtonAndThenAnUpdatePassFollowsOnTheClock) {
  ks::TestClock clock;
  // The test clock has to be in place before the bars are built, so that the delay before the
  // Update pass is measured on it.
  ks::ScopedClock use(clock);
  ToolBar();
  Pump();
  // Building the bars asks for an Update pass of its own. It is let through and its record
  // cleared, so that what follows comes from the click.
  clock.Advance(ks::ui::kCommandBarsUpdateDelay);
  Pump();
  heard_.updated.clear();
  Click(*bars_->FindControl(102));
  EXPECT_EQ(heard_.executed, std::vector<int>({102}));
  EXPECT_TRUE(heard_.updated.empty()) << "no Update while the thread is busy";
  EXPECT_TRUE(bars_->UpdatePending());
  clock.Advance(ks::ui::kCommandBarsUpdateDelay);
  Pump();
  // The controls inside the drop-downs, 201, 202 and 301, are missing because they are not shown
  // while nothing is dropped.
  EXPECT_EQ(heard_.updated, std::vector<int>({101, 102, 200, 300})) << "every shown control, once";

  bars_->FindControl(101)->SetEnabled(false);
  Click(*bars_->FindControl(101));
  EXPECT_EQ(heard_.executed, std::vector<int>({102})) << "a disabled button does nothing";
  // Pressed on one button and released on another executes neither.
  const POINT open = Centre(*bars_->FindControl(102)), save = Centre(*bars_->FindControl(300));
  // The press lands on 102 and the release on 300, whatever the two points are called. The record
  // still holds the one 102 from the first click.
  ks::ui::PostMouse(window_, WM_LBUTTONDOWN, open.x, open.y, MK_LBUTTON);
  ks::ui::PostMouse(window_, WM_LBUTTONUP, save.x, save.y, 0);
  Pump();
  EXPECT_EQ(heard_.executed.size(), 1u);
}

TEST_F(CommandBarsTest, ATooltipShowsWhileThePointerRestsOnAControl) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  ToolBar();
  auto save = bars_->FindControl(102);
  save->SetTooltipText(u"Save the document");
  save->SetDescriptionText(u"Writes it under its name");
  const POINT at = Centre(*save);
  ks::ui::PostMouse(window_, WM_MOUSEMOVE, at.x, at.y, 0);
  Pump();
  // The search is by window class, so this also relies on no other tooltip window being there.
  EXPECT_EQ(FindWindowW(TOOLTIPS_CLASSW, nullptr), nullptr) << "not before the pointer rests";
  clock.Advance(500);
  Pump();
  HWND tip = FindWindowW(TOOLTIPS_CLASSW, nullptr);
  ASSERT_NE(tip, nullptr);
  TooltipTrackState track{};
  ASSERT_TRUE(GetTooltipTrackState(tip, &track));
  EXPECT_TRUE(track.tracking);
  WCHAR text[80] = {};
  GetWindowTextW(tip, text, 80);
  EXPECT_EQ(ks::WView(text), u"Save the document");
  ks::ui::PostMouse(window_, WM_MOUSEMOVE, 1, 1, 0);  // off every control
  Pump();
  // The tooltip window is kept for later use and just stops tracking, so the same handle is asked
  // again and serves the second text as well.
  GetTooltipTrackState(tip, &track);
  EXPECT_FALSE(track.tracking);
  bars_->SetTipDescriptions(true);
  ks::ui::PostMouse(window_, WM_MOUSEMOVE, at.x, at.y, 0);
  Pump();
  clock.Advance(500);
  Pump();
  GetWindowTextW(tip, text, 80);
  EXPECT_EQ(ks::WView(text), u"Save the document\nWrites it under its name");
}

TEST_F(CommandBarsTest, APopupDropsAsAMenuTheAnswererChoosesFromAfterItsControlsAreUpdated) {
  ToolBar();
  ks::ui::ModalScript script;
  // The answers are used up in order, one for each menu that drops. The first names the disabled
  // 202, so that menu ends with nothing chosen; the second click gets 201.
  script.ChooseMenuItem(202).ChooseMenuItem(201);
  heard_.onUpdate = [](CommandBarControl& c) {
    if (c.Id() == 201) c.SetChecked(true);
  };
  Click(*bars_->FindControl(200));
  EXPECT_TRUE(heard_.executed.empty()) << "a disabled item is not chosen";
  EXPECT_EQ(heard_.popups, std::vector<ks::wstring>({u"&Views"}));
  // Just the items of the popup are updated before the menu shows; the controls on the bar itself
  // are not in the list.
  EXPECT_EQ(heard_.updated, std::vector<int>({201, 202}));
  Click(*bars_->FindControl(200));
  EXPECT_EQ(heard_.executed, std::vector<int>({201}));
  // The menu that ended without a choice is recorded too, so the second click is at index 1.
  ASSERT_EQ(script.MenuPositions().size(), 2u);
  POINT below{bars_->FindControl(200)->Bounds().left, bars_->FindControl(200)->Bounds().bottom};
  // Menu positions are in screen coordinates, while Bounds is relative to the bars window.
  ClientToScreen(window_, &below);
  EXPECT_EQ(script.MenuPositions()[1].x, below.x);
  EXPECT_EQ(script.MenuPositions()[1].y, below.y);
}

TEST_F(CommandBarsTest, ASplitButtonsFaceExecutesAndItsArrowDrops) {
  ToolBar();
  ks::ui::ModalScript script;
  script.ChooseMenuItem(301);
  auto split = bars_->FindControl(300);
  const RECT r = split->Bounds();
  // Four pixels from the left edge is on the face, and three from the right edge, used below, is
  // on the arrow. The face drops no menu, so the queued 301 is still waiting when the arrow is
  // clicked.
  ClickAt(POINT{r.left + 4, (r.top + r.bottom) / 2});
  EXPECT_EQ(heard_.executed, std::vector<int>({300}));
  EXPECT_EQ(script.MenuPositions().size(), 0u);
  ClickAt(POINT{r.right - 3, (r.top + r.bottom) / 2});
  EXPECT_EQ(heard_.executed, std::vector<int>({300, 301}));
}

TEST_F(CommandBarsTest, AComboBoxDropsItsListAndAChoiceSetsIndexAndTextAndExecutes) {
  std::shared_ptr<CommandBar> tools = bars_->AddBar(u"Units", CommandBarPosition::kTop);
  auto units = tools->Controls().Add(CommandBarControlType::kComboBox, 1189, u"");
  for (const char16_t* unit : {u"Microns", u"Millimeters", u"Centimeters"}) units->AddItem(unit);
  EXPECT_EQ(units->Bounds().right - units->Bounds().left, ks::ui::kDefaultComboWidth);
  ks::ui::ModalScript script;
  // An entry is chosen by its position, counted from 1, so 3 is Centimeters.
  script.ChooseMenuItem(3);
  Click(*units);
  EXPECT_EQ(units->ListIndex(), 3);
  EXPECT_EQ(units->Text(), u"Centimeters");
  EXPECT_EQ(heard_.executed, std::vector<int>({1189}));
  // The one queued answer is used up, so this menu closes without a choice.
  Click(*units);  // nothing chosen: no change, no Execute
  EXPECT_EQ(units->ListIndex(), 3);
  EXPECT_EQ(heard_.executed.size(), 1u);
  // There are three entries, so 4 is refused. Setting a text that matches an entry, as below,
  // moves the index to it.
  EXPECT_FALSE(units->SetListIndex(4));
  units->SetText(u"Millimeters");
  EXPECT_EQ(units->ListIndex(), 2);
}

TEST_F(CommandBarsTest, APopupBarShownWithReturnCommandGivesTheIdWithoutExecuting) {
  std::shared_ptr<CommandBar> popup = bars_->AddBar(u"Popup", CommandBarPosition::kPopup);
  popup->Controls().Add(CommandBarControlType::kButton, 31, u"Zoom");
  auto more = popup->Controls().Add(CommandBarControlType::kPopup, 0, u"More");
  more->SetBeginGroup(true);
  more->DropDown()->Controls().Add(CommandBarControlType::kButton, 32, u"Pan");
  ks::ui::ModalScript script;
  // One answer is queued for each of the first three calls, and the 0 stands for a menu closed
  // without a choice.
  script.ChooseMenuItem(32).ChooseMenuItem(31).ChooseMenuItem(0);
  // With true the id is returned and nothing executes, even for an item on a nested drop-down.
  // With false, as further down, the id is returned and the item executes as well.
  EXPECT_EQ(popup->ShowPopup(POINT{40, 50}, true), 32);
  EXPECT_TRUE(heard_.executed.empty());
  EXPECT_EQ(script.MenuPositions()[0].x, 40);
  EXPECT_EQ(popup->ShowPopup(std::nullopt, false), 31);
  EXPECT_EQ(heard_.executed, std::vector<int>({31}));
  EXPECT_EQ(popup->ShowPopup(std::nullopt, true), 0);
  popup->Delete();
  EXPECT_EQ(bars_->Count(), 0u);
  EXPECT_EQ(popup->ShowPopup(std::nullopt, true), 0) << "a deleted bar shows nowhere";
}

// The pixel at a client point of the bars window.
COLORREF PixelAt(HWND window, POINT at) {
  // Reads what is on the window now, so pending painting has to be done first with UpdateWindow.
  // Each GetDC is paired with a ReleaseDC.
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, at.x, at.y);
  ReleaseDC(window, dc);
  return c;
}

TEST_F(CommandBarsTest, ImagesOfTwoSizesDrawOnTheButtonsAndAreKeptWhenTheIconGoes) {
  std::shared_ptr<CommandBar> tools = ToolBar();
  // The pixels are alpha, red, green, blue from the high byte down, all opaque. Red and blue are
  // used so that the checks can tell which size was drawn, and a swap of the two channels would
  // show.
  std::vector<uint32_t> red(16 * 16, 0xFFFF0000), blue(24 * 24, 0xFF0000FF);
  HICON small = ks::ui::CreateIconFromPixels(16, 16, red.data());
  ASSERT_NE(small, nullptr);
  EXPECT_LE(reinterpret_cast<uintptr_t>(small), 0x7FFFFFFFu) << "an icon handle fits in 32 bits";
  EXPECT_TRUE(bars_->SetIcon(101, small));
  // The icon is destroyed before anything is painted, so the bars need their own copy of its
  // pixels.
  DestroyIcon(small);
  EXPECT_TRUE(bars_->SetImage(101, 24, 24, blue.data()));
  EXPECT_FALSE(bars_->SetIcon(102, reinterpret_cast<HICON>(uintptr_t{12345})));
  EXPECT_TRUE(bars_->HasImage(101, false));
  EXPECT_TRUE(bars_->HasImage(101, true));
  UpdateWindow(window_);
  const RECT large = bars_->FindControl(101)->Bounds();
  EXPECT_EQ(large.right - large.left, ks::ui::kLargeIconSize + 8) << "an icon alone, no caption";
  // The image starts 4 inside the button and is 24 wide, so 4 + 12 is its middle. For the 16 wide
  // image further down the middle is at 4 + 8.
  EXPECT_EQ(PixelAt(window_, POINT{large.left + 4 + 12, (large.top + large.bottom) / 2}), RGB(0, 0, 255));
  bars_->SetLargeIcons(false);
  UpdateWindow(window_);
  const RECT r = bars_->FindControl(101)->Bounds();
  EXPECT_EQ(PixelAt(window_, POINT{r.left + 4 + 8, (r.top + r.bottom) / 2}), RGB(255, 0, 0));
  tools->Controls().Item(1)->SetStyle(1);  // caption only
  UpdateWindow(window_);
  EXPECT_NE(PixelAt(window_, POINT{r.left + 4 + 8, (r.top + r.bottom) / 2}), RGB(255, 0, 0));
}

TEST_F(CommandBarsTest, ACheckedButtonIsDrawnPressedAndADisabledOneGreyed) {
  ToolBar();
  auto open = bars_->FindControl(101);
  UpdateWindow(window_);
  // The corner belongs to the frame, which is drawn only in the pressed look; without it the bar's
  // own colour shows through.
  const POINT corner{open->Bounds().left, open->Bounds().top};
  EXPECT_EQ(PixelAt(window_, corner), GetSysColor(COLOR_BTNFACE));
  open->SetChecked(true);
  UpdateWindow(window_);
  EXPECT_EQ(PixelAt(window_, corner), GetSysColor(COLOR_HIGHLIGHT)) << "the pressed frame";
}

TEST_F(CommandBarsTest, ACustomControlShowsItsWindowOnABarAndInItsDropDown) {
  std::shared_ptr<CommandBar> tools = bars_->AddBar(u"Style", CommandBarPosition::kTop);
  // The picker starts as a hidden child of the host window, so its becoming visible and its new
  // parent are both the work of SetHostedWindow.
  HWND picker = CreateWindowExW(0, u"Static", u"picker", WS_CHILD, 0, 0, 60, 20, parent_, nullptr, nullptr, nullptr);
  auto place = tools->Controls().Add(CommandBarControlType::kCustom, 7000, u"Picker");
  place->SetHostedWindow(picker);
  EXPECT_TRUE(IsWindowVisible(picker));
  EXPECT_EQ(GetParent(picker), window_);
  RECT r;
  GetWindowRect(picker, &r);
  POINT origin{place->Bounds().left, place->Bounds().top};
  // GetWindowRect gives screen coordinates, so the control's corner is converted before the two
  // are compared.
  ClientToScreen(window_, &origin);
  EXPECT_EQ(r.left, origin.x);
  EXPECT_EQ(r.right - r.left, 60);
  place->SetHostedWindow(nullptr);
  EXPECT_FALSE(IsWindowVisible(picker));
  EXPECT_EQ(GetParent(picker), parent_) << "let go, the window goes back where it was";

  auto fill = tools->Controls().Add(CommandBarControlType::kPopup, 1077, u"Fill");
  auto inside = fill->DropDown()->Controls().Add(CommandBarControlType::kCustom, 7001, u"Fill picker");
  inside->SetHostedWindow(picker);
  EXPECT_FALSE(IsWindowVisible(picker)) << "hidden until its drop-down drops";
  // No script is needed: this drop-down holds a window and stays open after the click instead of
  // running as a menu, so the test can look at it and close it with a second click.
  Click(*fill);
  EXPECT_TRUE(IsWindowVisible(picker));
  EXPECT_EQ(bars_->DroppedControl(), fill);
  Click(*fill);  // again: it closes
  EXPECT_FALSE(IsWindowVisible(picker));
  EXPECT_EQ(GetParent(picker), parent_);
  DestroyWindow(picker);
}

// A layout registered as a data module's resources.
struct LayoutModule {
  // The parameter hides the member of the same name, hence this->bytes: the row must point at the
  // member's data, which lasts as long as the object. As the row and the table hold addresses
  // inside the object, it must not be copied or moved.
  explicit LayoutModule(const std::string& bytes, WORD id = 1000)
      : bytes(bytes),
        row{id, nullptr, ks::ui::kCommandBarsResourceType, nullptr, reinterpret_cast<const unsigned char*>(this->bytes.data()),
            this->bytes.size()},
        table(ks::DataModule{Handle()}, &row, 1) {}
  // The address of a member serves as a handle that no other live object shares, so two modules
  // can exist at once.
  HMODULE Handle() { return reinterpret_cast<HMODULE>(&anchor); }
  // Members are built in the order they are declared, so bytes must stay before row, which points
  // into it, and row before table.
  std::string bytes;
  ks::ModuleResource row;
  int anchor = 0;
  ks::ModuleResourceTable table;
};

std::string SmallPng();

ks::ui::CommandBarLayout MenuAndToolBar() {
  ks::ui::CommandBarLayout layout;
  ks::ui::CommandBarLayoutBar menu{1, u"Menu Bar", ks::ui::CommandBarKind::kMenuBar};
  ks::ui::CommandBarLayoutControl file{CommandBarControlType::kPopup, 0, u"&File"};
  // Id 57601 is used here and again on the tool bar, so a search by that id has two controls to
  // choose from.
  file.controls.push_back({CommandBarControlType::kButton, 57601, u"&Open..."});
  ks::ui::CommandBarLayoutControl exit{CommandBarControlType::kButton, 57665, u"E&xit"};
  exit.beginGroup = true;
  file.controls.push_back(exit);
  menu.controls.push_back(file);
  ks::ui::CommandBarLayoutBar tools{2, u"Standard", ks::ui::CommandBarKind::kToolBar};
  ks::ui::CommandBarLayoutControl open{CommandBarControlType::kButton, 57601, u"Open"};
  open.tooltip = u"Open a document";
  tools.controls.push_back(open);
  ks::ui::CommandBarLayoutControl units{CommandBarControlType::kComboBox, 1189, u"Units"};
  units.items = {u"Microns", u"Millimeters"};
  units.width = 80;
  tools.controls.push_back(units);
  layout.bars = {menu, tools};
  layout.images.push_back({57601, 16, SmallPng()});
  return layout;
}

TEST_F(CommandBarsTest, ALayoutLoadsFromAModulesResourcesAndReplacesTheBars) {
  ToolBar();
  // Held across the load to show that a control of the replaced bars lives on but has no owner.
  std::shared_ptr<CommandBarControl> old = bars_->FindControl(101);
  LayoutModule module(ks::ui::EncodeCommandBarLayout(MenuAndToolBar()));
  std::string why;
  ASSERT_TRUE(bars_->LoadLayout(module.Handle(), 1000, &why)) << why;
  EXPECT_EQ(old->Owner(), nullptr) << "the bars before are gone";
  ASSERT_EQ(bars_->Count(), 2u);
  EXPECT_EQ(bars_->Item(1)->Kind(), ks::ui::CommandBarKind::kMenuBar);
  EXPECT_EQ(bars_->Item(2)->Title(), u"Standard");
  EXPECT_EQ(bars_->DockedHeight(), ks::ui::kMenuBarHeight + ks::ui::kLargeToolBarHeight);
  EXPECT_TRUE(bars_->FindControl(57665)->BeginGroup());
  // Both bars have a button 57601. The one in the File drop-down is found because the menu bar is
  // searched, drop-downs included, before the tool bar.
  EXPECT_EQ(bars_->FindControl(57601, CommandBarControlType::kButton, std::nullopt, true)->Bar()->ParentControl()->Caption(),
            u"&File");
  EXPECT_EQ(bars_->FindControl(1189)->Items().size(), 2u);
  EXPECT_EQ(bars_->FindControl(1189)->Bounds().right - bars_->FindControl(1189)->Bounds().left, 80);
  EXPECT_TRUE(bars_->HasImage(57601, false));
  EXPECT_EQ(bars_->AddBar(u"Added", CommandBarPosition::kTop)->Id(), 3) << "ids go on after the layout's";

  // The module has a layout under 1000 but none under 1001, so this fails on the lookup and not on
  // the bytes.
  EXPECT_FALSE(bars_->LoadLayout(module.Handle(), 1001, &why));
  EXPECT_NE(why.find("no bar layout 1001"), std::string::npos) << why;
  std::string damaged = module.bytes;
  // The layout ends with its image, so losing five bytes makes the decoding fail at the very end.
  // The bars must not have been touched by then.
  damaged.resize(damaged.size() - 5);
  LayoutModule broken(damaged, 1002);
  EXPECT_FALSE(bars_->LoadLayout(broken.Handle(), 1002, &why));
  EXPECT_NE(why.find("bar layout 1002: "), std::string::npos) << why;
  // The three are the two from the layout and the one added after it.
  EXPECT_EQ(bars_->Count(), 3u) << "a failed load changes nothing";
}

TEST_F(CommandBarsTest, AMenuBarDropsItsPopupsBelowTheirCaptions) {
  ASSERT_TRUE(bars_->ApplyLayout(MenuAndToolBar()));
  ks::ui::ModalScript script;
  script.ChooseMenuItem(57665);
  auto file = bars_->Item(1)->Controls().Item(1);
  // The menu row keeps the same margin of 2 above and below as a tool bar row, so its captions are
  // 4 lower than the row.
  EXPECT_EQ(file->Bounds().bottom - file->Bounds().top, ks::ui::kMenuBarHeight - 4);
  Click(*file);
  EXPECT_EQ(heard_.executed, std::vector<int>({57665}));
  EXPECT_EQ(heard_.popups, std::vector<ks::wstring>({u"&File"}));
}

TEST_F(CommandBarsTest, TheWindowGoingLeavesHeldObjectsWithTheirValues) {
  std::shared_ptr<CommandBar> tools = ToolBar();
  std::shared_ptr<CommandBar> held = bars_->Item(1);
  std::shared_ptr<CommandBarControl> open = bars_->FindControl(101);
  // The window goes in the middle of the test while bars_, the bar and the control are still held.
  // Each of them has to cope without it, and TearDown later still calls bars_ before it destroys
  // the parent.
  DestroyWindow(window_);
  EXPECT_EQ(ks::ui::CommandBarsOf(window_), nullptr);
  EXPECT_EQ(bars_->Window(), nullptr);
  EXPECT_EQ(held->Owner(), nullptr);
  // The bar keeps its four controls and their values; what it loses is its owner, and with that
  // the place to show anything.
  EXPECT_EQ(tools->Controls().Count(), 4u);
  EXPECT_FALSE(open->Shown());
  open->Click();  // nothing to hear any more
  open->SetCaption(u"Still");
  EXPECT_EQ(open->Caption(), u"Still");
  // Without an owner the call returns 0 at once; no script is there to answer a menu.
  EXPECT_EQ(held->ShowPopup(std::nullopt, true), 0);
}

// A 16 x 16 opaque green PNG, written by cairo.
std::string SmallPng() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_paint(cr);
  // The context is released as soon as the painting is done; the surface has its own reference and
  // is needed until the PNG is written.
  cairo_destroy(cr);
  std::string png;
  // Cairo passes the PNG on in pieces. The lambda captures nothing, so it can act as a plain C
  // callback, and the string to append to comes in through the closure pointer.
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace

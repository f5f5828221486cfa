// The shortcut bar and caption strip headless: items laid out from the
// bottom, the selected item's window in the client area, selection by
// program and by click (SelectedChanging may refuse), the expand button's
// menu, mouse releases, images and the caption's text and font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/paint.h"
#include "platform/ui/shortcut_bar.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

using ks::ui::ShortcutBarItem;

// Each event is written down as a line of text, so one comparison checks which events came, with
// what values and in what order. The tests number their items from 1, so the initial refuse of 0
// turns none of them down.
struct ShortcutHeard : ks::ui::ShortcutBarEvents {
  std::vector<std::string> events;
  int refuse = 0;
  bool cancelMenu = false;
  void OnSelectedChanging(ShortcutBarItem& item, bool& cancel) override {
    events.push_back("changing " + std::to_string(item.Id()));
    cancel = item.Id() == refuse;
  }
  void OnSelectedChanged(ShortcutBarItem& item) override { events.push_back("changed " + std::to_string(item.Id())); }
  void OnExpandButtonDown(bool& cancel) override {
    events.push_back("expand");
    cancel = cancelMenu;
  }
  void OnMouseUp(int button, int shift, int x, int y) override {
    events.push_back("up " + std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(x) + "," +
                     std::to_string(y));
  }
};

// Posted mouse and key messages do nothing until they are dispatched, so a test calls this before
// it looks at their effect. It ends when the queue is empty.
void PumpShortcut() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Pending painting is carried out first; otherwise the pixel could still show the state before the
// last change.
COLORREF ShortcutPixel(HWND window, int x, int y) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

class ShortcutBarTest : public ::testing::Test {
 protected:
  // The bar is 200 by 300 inside its parent, and the expected positions in the tests follow from
  // those numbers. The three tree windows start as hidden children of the parent, not of the bar.
  void SetUp() override {
    parent_ = CreateWindowExW(0, u"Static", u"pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 400, nullptr,
                              nullptr, nullptr, nullptr);
    window_ = CreateWindowExW(0, ks::ui::kShortcutBarClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 24, 200, 300, parent_,
                              nullptr, nullptr, nullptr);
    // The object behind the window is fetched by its handle; the shared pointer keeps it reachable
    // even after the window is gone.
    bar_ = ks::ui::ShortcutBarOf(window_);
    ASSERT_TRUE(bar_);
    bar_->SetEvents(&heard_);
    for (int i = 0; i < 3; ++i)
      trees_[i] = CreateWindowExW(0, u"Static", u"tree", WS_CHILD, 0, 0, 0, 0, parent_, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The listener is a member of the fixture and is destroyed before bar_, so it is detached
    // while both still exist.
    bar_->SetEvents(nullptr);
    DestroyWindow(parent_);
  }
  // Press and release both land in the middle of the item. A row reaches across the bar, so x is
  // (0 + 200) / 2 = 100, the number seen in the recorded releases.
  void ClickItem(const ShortcutBarItem& item) {
    const RECT r = item.Bounds();
    ks::ui::PostMouse(window_, WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
    ks::ui::PostMouse(window_, WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
    PumpShortcut();
  }

  HWND parent_ = nullptr;
  HWND window_ = nullptr;
  HWND trees_[3] = {};
  std::shared_ptr<ks::ui::ShortcutBar> bar_;
  ShortcutHeard heard_;
};

TEST_F(ShortcutBarTest, TheSelectedItemsWindowFillsTheClientAreaAboveTheRows) {
  auto drawings = bar_->Add(1, u"Drawings", trees_[0]);
  auto markups = bar_->Add(2, u"Markups", trees_[1]);
  // Rows are stacked upwards from the strip in the order they were added: the last item sits right
  // on the strip and the first is two row heights above it.
  EXPECT_EQ(markups->Bounds().bottom, 300 - ks::ui::kShortcutStripHeight);
  EXPECT_EQ(drawings->Bounds().top, 300 - ks::ui::kShortcutStripHeight - 2 * ks::ui::kShortcutItemHeight);
  EXPECT_EQ(bar_->ClientArea().bottom, drawings->Bounds().top);
  EXPECT_FALSE(IsWindowVisible(trees_[0])) << "nothing selected, nothing shown";
  EXPECT_TRUE(bar_->Select(drawings));
  EXPECT_TRUE(IsWindowVisible(trees_[0]));
  // Selecting an item moves its window from the parent it was created under into the bar.
  EXPECT_EQ(GetParent(trees_[0]), window_);
  RECT r;
  GetClientRect(trees_[0], &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, bar_->ClientArea().bottom);
  EXPECT_TRUE(bar_->Select(markups));
  EXPECT_FALSE(IsWindowVisible(trees_[0]));
  EXPECT_TRUE(IsWindowVisible(trees_[1]));
  // A change made by the program raises the same pair of events as a click, the question before
  // the report.
  EXPECT_EQ(heard_.events, (std::vector<std::string>{"changing 1", "changed 1", "changing 2", "changed 2"}));
  EXPECT_TRUE(bar_->Select(markups)) << "the same item again changes nothing";
  EXPECT_EQ(heard_.events.size(), 4u);

  MoveWindow(window_, 0, 24, 200, 25, TRUE);  // too low for the rows
  // With 25 pixels the rows would put the bottom edge above zero; the area is cut to nothing
  // instead of turning negative.
  EXPECT_EQ(bar_->ClientArea().bottom, 0);
  bar_->Remove(*markups);
  // The test's own pointer keeps the removed item alive, and its index is 0 once it is out of the
  // bar.
  EXPECT_EQ(markups->Index(), 0);
  EXPECT_EQ(GetParent(trees_[1]), parent_) << "a removed item's window goes back";
  EXPECT_FALSE(IsWindowVisible(trees_[1]));
}

TEST_F(ShortcutBarTest, AClickSelectsAnEnabledItemUnlessSelectedChangingRefuses) {
  auto a = bar_->Add(1, u"Assembly", trees_[0]);
  auto b = bar_->Add(2, u"Markups", trees_[1]);
  auto c = bar_->Add(3, u"Views", trees_[2]);
  // A disabled item is passed over before SelectedChanging is raised: the list below holds only
  // the release for it.
  b->SetEnabled(false);
  ClickItem(*b);
  EXPECT_EQ(bar_->Selected(), nullptr) << "a disabled item";
  heard_.refuse = 3;
  ClickItem(*c);
  EXPECT_EQ(bar_->Selected(), nullptr) << "refused";
  ClickItem(*a);
  EXPECT_EQ(bar_->Selected(), a);
  // The selection is made on the press, so its events come before the release. For the refused
  // item "changing 3" has no "changed 3" after it, while the release is still reported.
  EXPECT_EQ(heard_.events, (std::vector<std::string>{"up 1 0 100," + std::to_string((b->Bounds().top + b->Bounds().bottom) / 2),
                                                      "changing 3", "up 1 0 100," + std::to_string((c->Bounds().top + c->Bounds().bottom) / 2),
                                                      "changing 1", "changed 1",
                                                      "up 1 0 100," + std::to_string((a->Bounds().top + a->Bounds().bottom) / 2)}));
  heard_.events.clear();
  // Shift is held through the key state, and the mouse message itself carries no modifier flags.
  // The reported shift of 1 therefore comes from the keyboard, and 2 is the right button.
  ks::ui::PostKeyDown(window_, VK_SHIFT);
  ks::ui::PostMouse(window_, WM_RBUTTONUP, 7, 9, 0);
  PumpShortcut();
  // Shift is let go again so that the held key does not carry over into later input.
  ks::ui::PostKeyUp(window_, VK_SHIFT);
  PumpShortcut();
  EXPECT_EQ(heard_.events, (std::vector<std::string>{"up 2 1 7,9"}));
}

TEST_F(ShortcutBarTest, ItemsPastTheExpandedCountGoToTheStripAndTheExpandButtonsMenu) {
  auto a = bar_->Add(1, u"Assembly", trees_[0]);
  auto b = bar_->Add(2, u"Markups", trees_[1]);
  auto c = bar_->Add(3, u"Views", trees_[2]);
  bar_->SetExpandedCount(1);
  EXPECT_TRUE(a->Expanded());
  EXPECT_FALSE(b->Expanded());
  // Past the one expanded row, items shrink to slots of fixed width, placed side by side in the
  // strip.
  EXPECT_EQ(b->Bounds().right - b->Bounds().left, ks::ui::kShortcutStripSlot);
  EXPECT_EQ(c->Bounds().left, b->Bounds().right);
  // With one row left, that row takes the place directly above the strip.
  EXPECT_EQ(a->Bounds().bottom, 300 - ks::ui::kShortcutStripHeight);
  ks::ui::ModalScript script;
  // The menu runs inside the dispatch of the press, so the choice has to be queued before pumping.
  // Only the collapsed items are listed: Markups is 1 and Views is 2.
  script.ChooseMenuItem(2);  // the second collapsed item: Views
  const RECT e = bar_->ExpandButton();
  ks::ui::PostMouse(window_, WM_LBUTTONDOWN, (e.left + e.right) / 2, (e.top + e.bottom) / 2, MK_LBUTTON);
  PumpShortcut();
  EXPECT_EQ(bar_->Selected(), c);
  heard_.cancelMenu = true;
  ks::ui::PostMouse(window_, WM_LBUTTONDOWN, (e.left + e.right) / 2, (e.top + e.bottom) / 2, MK_LBUTTON);
  PumpShortcut();
  // The count is still that of the first press. The expand event came both times, because it is
  // raised before the menu and can cancel it.
  EXPECT_EQ(script.MenuPositions().size(), 1u) << "cancelled: no menu";
  EXPECT_EQ(std::count(heard_.events.begin(), heard_.events.end(), "expand"), 2);
  ClickItem(*b);  // a strip slot selects as a row does
  EXPECT_EQ(bar_->Selected(), b);
}

TEST_F(ShortcutBarTest, RowsShowLargeImagesAndTheStripSmallOnesOrTheItemsIcon) {
  auto a = bar_->Add(1, u"Assembly", nullptr);
  auto b = bar_->Add(2, u"Markups", nullptr);
  bar_->SetExpandedCount(1);
  // The pixels are opaque 32-bit values with alpha first, then red, green and blue, so 0xFFFF0000
  // is solid red.
  std::vector<uint32_t> red(24 * 24, 0xFFFF0000), green(16 * 16, 0xFF00FF00), blue(16 * 16, 0xFF0000FF);
  EXPECT_TRUE(bar_->SetImage(1, 24, 24, red.data()));
  EXPECT_TRUE(bar_->SetImage(2, 16, 16, green.data()));
  // The 24-pixel image was filed as the large one for id 1 and did not fill the small place as
  // well.
  EXPECT_TRUE(bar_->HasImage(1, true));
  EXPECT_FALSE(bar_->HasImage(1, false));
  const RECT row = a->Bounds(), slot = b->Bounds();
  // The sample is meant for the middle of the image: 6 pixels in from the row's edge, plus half of
  // its 24.
  EXPECT_EQ(ShortcutPixel(window_, row.left + 6 + 12, (row.top + row.bottom) / 2), RGB(255, 0, 0));
  EXPECT_EQ(ShortcutPixel(window_, (slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2), RGB(0, 255, 0));
  HICON icon = ks::ui::CreateIconFromPixels(16, 16, blue.data());
  // The item's icon goes before the strip image for its id, so the slot turns from green to blue.
  // It is still drawn after DestroyIcon, so the item does not depend on the caller's handle.
  EXPECT_TRUE(b->SetIcon(icon));
  DestroyIcon(icon);
  // A failed call leaves the earlier icon in place, as the blue pixel below shows.
  EXPECT_FALSE(b->SetIcon(icon)) << "a destroyed icon";
  EXPECT_EQ(ShortcutPixel(window_, (slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2), RGB(0, 0, 255));
}

TEST(ShortcutCaption, ShowsItsTextInItsFont) {
  HWND strip = CreateWindowExW(0, ks::ui::kShortcutCaptionClass, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 200, 24, nullptr, nullptr,
                               nullptr, nullptr);
  std::shared_ptr<ks::ui::ShortcutCaption> caption = ks::ui::ShortcutCaptionOf(strip);
  ASSERT_TRUE(caption);
  EXPECT_EQ(ks::ui::ShortcutCaptionOf(nullptr), nullptr);
  EXPECT_EQ(caption->Font().lfWeight, 700);
  // Ink is any pixel that differs from the background colour, over all 200 by 24 = 4800 of them.
  auto inkPixels = [&] {
    UpdateWindow(strip);
    HDC dc = GetDC(strip);
    int ink = 0;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 24; ++y) ink += GetPixel(dc, x, y) != GetSysColor(COLOR_BTNSHADOW);
    ReleaseDC(strip, dc);
    return ink;
  };
  // An empty caption draws nothing but its background, so the later counts come from the text
  // alone.
  EXPECT_EQ(inkPixels(), 0);
  caption->SetText(u"Assembly");
  const int bold = inkPixels();
  EXPECT_GT(bold, 0);
  LOGFONTW thin = caption->Font();
  // In GDI a negative height gives the size of the characters themselves, here 8 pixels.
  thin.lfHeight = -8;
  thin.lfWeight = 400;
  caption->SetFont(thin);
  EXPECT_LT(inkPixels(), bold) << "a smaller, lighter font inks less";
  DestroyWindow(strip);
  // The caption object outlives its window through the shared pointer and then answers with no
  // window.
  EXPECT_EQ(caption->Window(), nullptr);
}

}  // namespace

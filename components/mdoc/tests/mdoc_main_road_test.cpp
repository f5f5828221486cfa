// The desktop program's main road on an X display of the test's own:
// `kestrane plan.3D` opens the package's three documents into tabs, the
// frame titled with the document; a click on a tab selects it and a right
// click opens the document menu on the screen, whose commands run: a new
// 3D document adds a tab, a rename typed into its dialog changes a caption.
#include <signal.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "components/mdoc/tests/mdoc_fixture.h"
#include "platform/ui/command_bars.h"
#include "testing/child_process.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace mdoc_test {
namespace {

bool Until(const std::function<bool()>& done, int seconds = 30) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// The runs of columns of the band [top, bottom) holding dark pixels, runs
// closer than `gap` joined: one per tab caption.
std::vector<std::pair<int, int>> DarkRuns(const ks::testing::XWindowPixels& shot, int top, int bottom, int gap) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < shot.Width(); ++x) {
    if (shot.CountIn(x, top, x + 1, bottom, ks::testing::IsDark) == 0) continue;
    if (!runs.empty() && x - runs.back().second <= gap) runs.back().second = x;
    else runs.emplace_back(x, x);
  }
  return runs;
}

// The mapped override-redirect windows: the menus on the screen.
size_t ShownMenus(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return 0;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  size_t menus = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
        attributes.map_state == IsViewable)
      ++menus;
  }
  if (children) XFree(children);
  XCloseDisplay(display);
  return menus;
}

class MDocMainRoad : public MDocTest {
 protected:
  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{"xdotool", "xprop"}};
};

TEST_F(MDocMainRoad, TheCommandLinesDocumentOpensIntoTabs) {
  if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
  const std::string package = Package("plan.3D", {{"ks_catalog.xml", Catalog(Entry("Plover", "Sheet", kSheetUid, "a.xml") +
                                                                         Entry("Plover", "Detail", kPageUid, "b.xml") +
                                                                         Entry("IE", "Notes", kOtherUid, "w.html"))},
                                                  {"a.xml", "<page/>"},
                                                  {"b.xml", "<page/>"},
                                                  {"w.html", "<html/>"}});
  ks::testing::ChildProcess kestrane({std::string(KESTRANE_BIN_DIR) + "/kestrane", package},
                                     {"KESTRANE_REGISTRY_ROOT=" + scratch_.File("registry")});
  ASSERT_TRUE(kestrane.Started());
  std::string id;
  ASSERT_TRUE(Until([&] {
    id = x_.Output("xdotool search --onlyvisible --name 'Kestrane Professional' 2>/dev/null | head -n 1");
    return !id.empty() || kestrane.Ended();
  })) << kestrane.Errors();
  ASSERT_FALSE(id.empty()) << "no frame on the screen: " << kestrane.Errors();
  ASSERT_EQ(x_.Run("xdotool windowsize " + id + " 900 600"), 0);
  EXPECT_TRUE(Until([&] {
    return x_.Output("xprop -id " + id + " WM_NAME") == "WM_NAME(STRING) = \"plan.3D - Kestrane Professional\"";
  })) << x_.Output("xprop -id " + id + " WM_NAME");

  // Below the bars and the row of the components' tabs, a row of three
  // document captions.
  const unsigned long frame = std::stoul(id);
  const auto shot = [&] {
    ks::testing::XWindowPixels pixels(x_.Name(), frame);
    pixels.Read();
    return pixels;
  };
  constexpr int kBarsBottom = ks::ui::kMenuBarHeight + ks::ui::kLargeToolBarHeight;
  int row = -1;
  std::vector<std::pair<int, int>> captions;
  ASSERT_TRUE(Until([&] {
    const ks::testing::XWindowPixels pixels = shot();
    for (int top = kBarsBottom + 20; top < kBarsBottom + 90; top += 2) {
      captions = DarkRuns(pixels, top, top + 14, 10);
      if (captions.size() == 3) {
        row = top + 7;
        return true;
      }
    }
    return false;
  })) << "no row of three document tabs";

  // A click on the second tab selects it (a selected tab stands out in
  // the window's colour from the strip's face); a right click on it opens
  // the document menu.
  const auto at = [&](const std::pair<int, int>& caption) {
    return std::to_string((caption.first + caption.second) / 2) + " " + std::to_string(row);
  };
  const auto face = [&](const std::pair<int, int>& caption) { return shot().At(caption.first - 4, row); };
  const std::uint32_t unselected = face(captions[1]);
  EXPECT_NE(unselected, face(captions[0])) << "the first document's tab is the selected one";
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " " + at(captions[1]) + " click 1"), 0);
  EXPECT_TRUE(Until([&] { return face(captions[1]) != unselected && face(captions[0]) == unselected; }))
      << "the second tab selected";
  EXPECT_EQ(ShownMenus(x_.Name()), 0u);
  ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " " + at(captions[1]) + " click 3"), 0);
  EXPECT_TRUE(Until([&] { return ShownMenus(x_.Name()) == 1; })) << "the document menu on the screen";
  x_.Run("xdotool key Escape");
  EXPECT_TRUE(Until([&] { return ShownMenus(x_.Name()) == 0; })) << "the menu is gone";

  kill(kestrane.Pid(), SIGTERM);
  EXPECT_EQ(kestrane.Wait(30000), 0) << kestrane.Errors();
}

class MDocTabMenu : public MDocTest {
 protected:
  ks::testing::XvfbDisplay x_{std::initializer_list<const char*>{"xdotool"}};
};

TEST_F(MDocTabMenu, NewAndRenameFromTheScreensMenu) {
  if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
  const std::string package = Package("plan.3D", {{"ks_catalog.xml", Catalog(Entry("Plover", "Sheet", kSheetUid, "a.xml") +
                                                                         Entry("Plover", "Detail", kPageUid, "b.xml"))},
                                                  {"a.xml", "<page/>"},
                                                  {"b.xml", "<page/>"}});
  ks::testing::ChildProcess kestrane({std::string(KESTRANE_BIN_DIR) + "/kestrane", package},
                                     {"KESTRANE_REGISTRY_ROOT=" + scratch_.File("registry")});
  ASSERT_TRUE(kestrane.Started());
  std::string id;
  ASSERT_TRUE(Until([&] {
    id = x_.Output("xdotool search --onlyvisible --name 'Kestrane Professional' 2>/dev/null | head -n 1");
    return !id.empty() || kestrane.Ended();
  })) << kestrane.Errors();
  ASSERT_FALSE(id.empty()) << "no frame on the screen: " << kestrane.Errors();
  ASSERT_EQ(x_.Run("xdotool windowsize " + id + " 900 600"), 0);
  const unsigned long frame = std::stoul(id);
  constexpr int kBarsBottom = ks::ui::kMenuBarHeight + ks::ui::kLargeToolBarHeight;
  int row = -1;
  // The captions of the row of document tabs once it holds `count`.
  const auto captionsOf = [&](size_t count) {
    std::vector<std::pair<int, int>> captions;
    Until([&] {
      ks::testing::XWindowPixels pixels(x_.Name(), frame);
      pixels.Read();
      for (int top = kBarsBottom + 20; top < kBarsBottom + 90; top += 2) {
        captions = DarkRuns(pixels, top, top + 14, 10);
        if (captions.size() == count) {
          row = top + 7;
          return true;
        }
      }
      return false;
    });
    return captions;
  };
  // A right click while a new 3D viewer still waits for its control can be
  // lost: clicked again, as a person would.
  const auto rightClick = [&](const std::pair<int, int>& caption) {
    const std::string at = std::to_string((caption.first + caption.second) / 2) + " " + std::to_string(row);
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
      ASSERT_EQ(x_.Run("xdotool mousemove --window " + id + " " + at + " click 3"), 0);
      shown = Until([&] { return ShownMenus(x_.Name()) == 1; }, 3);
    }
    ASSERT_TRUE(shown) << "the document menu on the screen";
  };
  std::vector<std::pair<int, int>> captions = captionsOf(2);
  ASSERT_EQ(captions.size(), 2u) << "no row of two document tabs";

  // "New 3D Document" is the menu's sixth command.
  rightClick(captions[1]);
  x_.Run("xdotool key Down Down Down Down Down Down Return");
  // The menu stays on the screen while the 3D viewer starts its control:
  // its items would pass for captions.
  ASSERT_TRUE(Until([&] { return ShownMenus(x_.Name()) == 0; })) << "the menu is gone";
  captions = captionsOf(3);
  ASSERT_EQ(captions.size(), 3u) << "the new document's tab";
  const int newWidth = captions[2].second - captions[2].first;

  // "Rename" is the first; the typed name becomes the caption.
  rightClick(captions[2]);
  x_.Run("xdotool key Down Return");
  std::string dialog;
  ASSERT_TRUE(Until([&] {
    dialog = x_.Output("xdotool search --onlyvisible --name 'Rename Document' 2>/dev/null | head -n 1");
    return !dialog.empty();
  })) << "the rename dialog on the screen";
  x_.Run("xdotool windowfocus --sync " + dialog);
  x_.Run("xdotool key End "
         "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace "
         "BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
  x_.Run("xdotool type Z");
  x_.Run("xdotool key Return");
  int last = -1;
  EXPECT_TRUE(Until([&] {
    const auto now = captionsOf(3);
    last = now.size() == 3 ? now[2].second - now[2].first : -1;
    return last > 0 && last != newWidth;
  })) << "the third tab's caption changes: " << newWidth << " pixels wide before, " << last << " after";

  // The workspace has changes now: closing would ask to save them.
  kill(kestrane.Pid(), SIGKILL);
  kestrane.Wait(30000);
}

}  // namespace
}  // namespace mdoc_test

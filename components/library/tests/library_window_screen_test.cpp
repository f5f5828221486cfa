// The Library window as `component-run KestranePro.Library --window` shows
// it on an X display of the test's own, driven with xdotool as a person
// would: the tool bar, the folder header, the tree and the list either
// side of the split bar, and the status strip with its text; a drag of the
// split bar that "Close" (sent when the run ends) stores.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "components/library/tests/library_fixture.h"
#include "testing/child_process.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "testing/x_window_pixels.h"
#include "testing/xvfb_display.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

class LibraryWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.Running()) GTEST_SKIP() << "no X server for the test: " << x_.Why();
    const char* build = std::getenv("KESTRANE_REGISTRY_ROOT");
    ASSERT_NE(build, nullptr) << "the build's registry";
    ks::testing::CopyRegistry(build, registry_);
  }
  std::optional<std::u16string> StoredLayout(const char16_t* name) {
    ks::testing::ScopedRegistryRoot root(registry_);
    return ks::testing::ReadText(HKEY_CURRENT_USER, library_test::kLayoutKey, name);
  }
  void StoreLayout(const char16_t* name, const char16_t* value) {
    ks::testing::ScopedRegistryRoot root(registry_);
    ks::testing::PutText(HKEY_CURRENT_USER, library_test::kLayoutKey, name, value);
  }
  // The run's registry copy, data and display; documents that cannot be
  // made (no "My.3D" among the user's); a temporary folder of its own, so
  // that the scratch folder may be linked.
  std::vector<std::string> Environment() {
    std::filesystem::create_directories(scratch_.File("tmp"));
    return {"KESTRANE_REGISTRY_ROOT=" + registry_, "XDG_DATA_HOME=" + scratch_.File("data"), "DISPLAY=" + x_.Name(),
            "XDG_DOCUMENTS_DIR=/nonexistent/kestrane-test-documents", "TMPDIR=" + scratch_.File("tmp")};
  }
  ks::testing::XWindowPixels Until(unsigned long window,
                                   const std::function<bool(const ks::testing::XWindowPixels&)>& shown) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      ks::testing::XWindowPixels screen(x_.Name(), window);
      if ((screen.Read() && shown(screen)) || std::chrono::steady_clock::now() > until) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  static void Write(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }

  ks::testing::XvfbDisplay x_;
  ks::testing::ScratchFolder scratch_;
  const std::string registry_ = scratch_.File("registry");
};

TEST_F(LibraryWindow, ShowsItsPanesAndTheStripAndADraggedSplitIsStoredOnClose) {
  StoreLayout(u"SplitBarPos", u"250");
  ks::testing::ChildProcess run({std::string(KESTRANE_BIN_DIR) + "/component-run", "KestranePro.Library",
                                 "--window", "--size", "800x600", "--bar"},
                                Environment());
  // The bar's lines come before the window's: its height is the tool bar's.
  const std::string button = run.WaitForLine("bar 1021 ");
  ASSERT_FALSE(button.empty()) << run.Output() << run.Errors();
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_EQ(window.substr(window.rfind(' ') + 1), "800x600") << run.Output() << run.Errors();
  const unsigned long id = std::stoul(window.substr(7, window.find(' ', 7) - 7), nullptr, 16);
  EXPECT_EQ(run.WaitForLine("status"), "status Ready");

  // The strip's colour with the dark ink of "Ready", white panes either
  // side of the split, the tool bar's buttons drawn at the top and the
  // header's "Folders" below it.
  constexpr int bar = 35;
  auto shown = [&](const ks::testing::XWindowPixels& s) {
    return s.At(kWidth / 2, kHeight - 2) == 0xDBDBE7u &&
           s.CountIn(8, kHeight - 22, 120, kHeight - 8, ks::testing::IsDark) > 10 &&
           s.At(400, 300) == 0xFFFFFFu && s.At(120, 300) == 0xFFFFFFu &&
           s.CountIn(0, 0, kWidth, bar, [](uint32_t p) { return p != 0xFFFFFFu; }) > 100;
  };
  const auto first = Until(id, shown);
  ASSERT_TRUE(shown(first)) << first.Why() << run.Output() << run.Errors();
  EXPECT_GT(first.CountIn(0, bar, 240, bar + 16, ks::testing::IsDark), 5) << "the header's \"Folders\"";

  const std::string target = " --window " + std::to_string(id) + " ";
  ASSERT_EQ(x_.Run("xdotool mousemove" + target + "250 300 mousedown 1 mousemove" + target +
                   "300 300 sleep 0.1 mousemove" + target + "350 300 sleep 0.2 mouseup 1"),
            0);
  const auto moved = Until(id, [](const auto& s) { return s.At(320, 300) == 0xFFFFFFu; });
  EXPECT_EQ(moved.At(320, 300), 0xFFFFFFu) << "the tree reaches past the old split";

  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.WaitForLine("close"), "close -> true") << run.Output() << run.Errors();
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
  const std::optional<std::u16string> stored = StoredLayout(u"SplitBarPos");
  ASSERT_TRUE(stored.has_value());
  EXPECT_NEAR(std::stol(ks::ToUtf8(*stored)), 350, 3) << "about 100 more than the 250 before";
}

// A folder linked in an earlier run (the stored connection), chosen with
// a real click on its tree item: the list shows its files; two real clicks
// on the size column put the largest file first, then last (screenshots of
// each). A run without the window first prints where the rows lie.
class LibraryFoldersWindow : public LibraryWindow {};

TEST_F(LibraryFoldersWindow, ALinkedFolderShowsItsFilesOnAClickAndTheSizeColumnSortsThem) {
  const std::string data = scratch_.File("files");
  std::filesystem::create_directories(data);
  Write(data + "/b-large.3d", std::string(9000, 'l'));
  Write(data + "/a-small.3d", "s");
  {
    ks::testing::ScopedRegistryRoot root(registry_);
    const char16_t* link = u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Design Repository\\ConnectedFolder\\files";
    ks::testing::PutText(HKEY_CURRENT_USER, link, nullptr, u"Local Folder");
    ks::testing::PutText(HKEY_CURRENT_USER, link, u"Name", u"files");
    ks::testing::PutText(HKEY_CURRENT_USER, link, u"Path", ks::ToUtf16(data).c_str());
  }
  ks::testing::ChildProcess places({std::string(KESTRANE_BIN_DIR) + "/component-run", "KestranePro.Library", "--size",
                                    "800x600", "--tree-views", "--tree-select", "files", "--list-views"},
                                   Environment());
  const std::string item = places.WaitForLine("item 0 ");
  const std::string row0 = places.WaitForLine("row 0 "), row1 = places.WaitForLine("row 1 ");
  ASSERT_EQ(places.Wait(), 0) << places.Output() << places.Errors();
  int x = 0, y = 0, w = 0, h = 0, left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(item.c_str(), "item 0 %*s %*s %d,%d,%d,%d", &x, &y, &w, &h), 4) << places.Output();
  ASSERT_EQ(std::sscanf(row0.c_str(), "row 0 %*s %d,%d,%d,%d", &left, &top, &width, &height), 4) << places.Output();
  ASSERT_NE(row1.find("\t"), std::string::npos) << places.Output();

  ks::testing::ChildProcess run({std::string(KESTRANE_BIN_DIR) + "/component-run", "KestranePro.Library",
                                 "--window", "--size", "800x600"},
                                Environment());
  const std::string window = run.WaitForLine("window 0x");
  ASSERT_FALSE(window.empty()) << run.Output() << run.Errors();
  const unsigned long id = std::stoul(window.substr(7, window.find(' ', 7) - 7), nullptr, 16);
  const std::string target = " --window " + std::to_string(id) + " ";
  // The size cells (column 1, 80 pixels after the 200 of the names): "9 KB"
  // and "1 KB" draw differently, so each row's ink tells which file it is.
  auto sizeInk = [&](const ks::testing::XWindowPixels& s, int row) {
    return s.CountIn(left + 200, top + row * height, left + 280, top + (row + 1) * height - 1,
                     [](uint32_t p) { return p != 0xFFFFFFu; });
  };
  const auto empty = Until(id, [&](const auto& s) { return s.At(400, 300) == 0xFFFFFFu; });
  EXPECT_EQ(sizeInk(empty, 0), 0) << "nothing listed before the click";
  ASSERT_EQ(x_.Run("xdotool mousemove" + target + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) +
                   " click 1"),
            0);
  const auto listed = Until(id, [&](const auto& s) { return sizeInk(s, 0) > 5 && sizeInk(s, 1) > 5; });
  ASSERT_GT(sizeInk(listed, 1), 5) << "two files listed" << listed.Why();

  const std::string header = std::to_string(left + 240) + " " + std::to_string(top - 8);
  ASSERT_EQ(x_.Run("xdotool mousemove" + target + header + " click 1"), 0);
  const auto first = Until(id, [&](const auto& s) { return sizeInk(s, 0) != sizeInk(listed, 0); });
  ASSERT_EQ(x_.Run("xdotool sleep 0.6 mousemove" + target + header + " click 1"), 0);
  const auto second = Until(id, [&](const auto& s) { return sizeInk(s, 0) == sizeInk(first, 1); });
  EXPECT_NE(sizeInk(first, 0), sizeInk(first, 1)) << "9 KB and 1 KB look different";
  EXPECT_EQ(sizeInk(second, 0), sizeInk(first, 1)) << "the order reversed";
  EXPECT_EQ(sizeInk(second, 1), sizeInk(first, 0));
  kill(run.Pid(), SIGTERM);
  EXPECT_EQ(run.Wait(), 0) << run.Output() << run.Errors();
}

}  // namespace

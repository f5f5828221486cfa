// The help opener: a topic's page of the help folder goes to the browser
// as its one argument; a missing page starts nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/argument_recorder.h"
#include "testing/environment_guard.h"
#include "testing/file_bytes.h"
#include "testing/fresh_registry.h"
#include "utility/ui/vel_show_help.h"

namespace {

// Builds a help folder with one page and points BROWSER at a program that records its arguments in
// argv.txt, so that file tells whether a browser was started and with what. The .chm path passed
// to VelShowHelp is never created: the page is looked up in the folder of the same name without
// the extension.
class ShowHelp : public ks::testing::FreshRegistry {
 protected:
  ShowHelp() {
    std::filesystem::create_directories(dir_.File("Kernel/1033/Kestrane Professional Help/html"));
    std::ofstream(dir_.File("Kernel/1033/Kestrane Professional Help/html/UI_Viewer.htm")) << "<html/>";
    ks::testing::WriteArgumentRecorder(dir_.File("browser"), dir_.File("argv.txt"));
    browser_.Set(dir_.File("browser").c_str());
  }
  ks::wstring HelpFile() const { return dir_.Wide("Kernel/1033/Kestrane Professional Help.chm"); }

  ks::testing::ScratchFolder dir_;
  ks::testing::EnvironmentGuard browser_{"BROWSER", nullptr};
};

TEST_F(ShowHelp, TheTopicsPageGoesToTheBrowserWhole) {
  for (const char16_t* topic : {u"/html/UI_Viewer.htm", u"html/UI_Viewer.htm"}) {
    // The previous round's record would satisfy the wait below at once.
    std::filesystem::remove(dir_.File("argv.txt"));
    ASSERT_EQ(VelShowHelp(HelpFile().c_str(), topic), ERROR_SUCCESS);
    ASSERT_TRUE(ks::testing::WaitForFile(dir_.File("argv.txt")));
    // The path contains spaces, so a single bracketed entry shows that it was not split.
    EXPECT_EQ(ks::testing::FileBytes(dir_.File("argv.txt")),
              "[" + dir_.File("Kernel/1033/Kestrane Professional Help/html/UI_Viewer.htm") + "]");
  }
}

TEST_F(ShowHelp, AMissingPageOrBrowserOpensNothing) {
  EXPECT_EQ(VelShowHelp(HelpFile().c_str(), u"/html/UI_Missing.htm"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(VelShowHelp(HelpFile().c_str(), u"/html"), ERROR_FILE_NOT_FOUND);  // a folder
  EXPECT_EQ(VelShowHelp(u"", u"/html/UI_Viewer.htm"), ERROR_FILE_NOT_FOUND);
  // The wait leaves time for a wrongly started browser to write its record.
  EXPECT_FALSE(ks::testing::WaitForFile(dir_.File("argv.txt"), 200));
  // The extension is dropped whatever its case, and slashes become backslashes.
  EXPECT_EQ(VelHelpTopicPage(u"a\\Help.CHM", u"/html/x.htm"), u"a\\Help\\html\\x.htm");
}

}  // namespace

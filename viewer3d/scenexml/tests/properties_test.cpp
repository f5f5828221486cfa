/*
 * Checks the properties writer and both readers by sending files through them in a scratch folder.
 * The writer's output is compared with a stored file and read back both ways; hand-written
 * variants then show where the two rules part; missing and malformed files come last. The
 * fixture's reporter collects what a reader reports, so a test can also demand silence.
 */
#include "viewer3d/scenexml/properties_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/com/apartment.h"
#include "testing/file_bytes.h"
#include "testing/golden.h"
#include "testing/scratch_folder.h"

namespace orbis3d {
namespace {

class PropertiesTest : public ::testing::Test {
 protected:
  ks::wstring Put(const std::string& name, const std::string& xml) const {
    std::ofstream(dir_.File(name)) << xml;
    return dir_.Wide(name);
  }

  struct Report {
    HRESULT code;
    ks::wstring text;
  };
  std::vector<Report> reports_;
  XmlErrorReporter reporter_ = [this](HRESULT code, const ks::wstring& text) { reports_.push_back({code, text}); };
  ks::ComInit com_;
  ks::testing::ScratchFolder dir_;
};

TEST_F(PropertiesTest, WrittenFileMatchesTheGoldenAndReadsBackBothWays) {
  ASSERT_TRUE(WriteProperties(dir_.Wide("properties.xml").c_str()));
  EXPECT_TRUE(ks::testing::MatchesGolden(ks::testing::FileBytes(dir_.File("properties.xml")),
                                         std::string(KESTRANE_TEST_DATA_DIR) + "/properties.xml"));
  int version = 435;
  EXPECT_TRUE(ReadPackageVersion(dir_.Wide("properties.xml").c_str(), version, reporter_));
  EXPECT_EQ(version, 1003);
  PackageProperties workspace;
  ASSERT_TRUE(ReadWorkspaceProperties(dir_.Wide("properties.xml").c_str(), workspace));
  EXPECT_EQ(workspace.version3D, 1003);
  EXPECT_EQ(workspace.savedAs, u"view3d.xml");
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(WriteProperties(u"/nonexistent-folder/properties.xml"));
}

TEST_F(PropertiesTest, ControlAndWorkspaceReadTheVariantsByTheirOwnRules) {
  struct Case {
    const char* xml;
    bool controlReads;
    int controlVersion;  // from 435
    int workspaceVersion;
  };
  // In the nested case the control skips X and takes its root's own child, 8, while the workspace
  // goes down into X and meets 7 first. The prefixed names count for the control only, and the
  // OTHER root stops the control but not the workspace.
  const Case cases[] = {
      {"<ks:PROPERTIES xmlns:ks='urn:k'><ks:VERSION3D>1004</ks:VERSION3D></ks:PROPERTIES>", true, 1004, -1},
      {"<PROPERTIES><VERSIONQVM>1102</VERSIONQVM></PROPERTIES>", true, 435, -1},
      {"<PROPERTIES><X><VERSION3D>7</VERSION3D></X><VERSION3D>8</VERSION3D></PROPERTIES>", true, 8, 7},
      {"<PROPERTIES><VERSION3D> 12abc</VERSION3D><VERSION3D>9</VERSION3D></PROPERTIES>", true, 12, 12},
      {"<PROPERTIES><VERSION3D>abc</VERSION3D></PROPERTIES>", true, 435, -1},
      {"<PROPERTIES><VERSION3D>99999999999</VERSION3D></PROPERTIES>", true, 435, -1},
      {"<OTHER><VERSION3D>1</VERSION3D></OTHER>", false, 435, 1},
  };
  for (const Case& c : cases) {
    const ks::wstring path = Put("p.xml", c.xml);
    // Set again for each case; 435 occurs in none of the files, so finding it afterwards shows
    // that the reader left the value alone.
    int version = 435;
    EXPECT_EQ(ReadPackageVersion(path.c_str(), version, reporter_), c.controlReads) << c.xml;
    EXPECT_EQ(version, c.controlVersion) << c.xml;
    PackageProperties workspace;
    EXPECT_TRUE(ReadWorkspaceProperties(path.c_str(), workspace)) << c.xml;
    EXPECT_EQ(workspace.version3D, c.workspaceVersion) << c.xml;
  }
  // The files are all well formed; a wrong root or an unscannable number is not a reported
  // failure.
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PropertiesTest, MissingOrMalformedFilesFailAndOnlyTheParseIsReported) {
  int version = 435;
  EXPECT_FALSE(ReadPackageVersion(dir_.Wide("missing.xml").c_str(), version, reporter_));
  // The missing file fails at the opening test, before the loader that makes the reports.
  EXPECT_TRUE(reports_.empty());
  const ks::wstring bad = Put("bad.xml", "<PROPERTIES>\n<VERSION3D>1003</VERSION3D>\n");
  EXPECT_FALSE(ReadPackageVersion(bad.c_str(), version, reporter_));
  EXPECT_EQ(version, 435);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].code, kXmlSyntaxError);
  const ks::wstring head = u"Error: XML Syntax Error in line [3]\n";
  EXPECT_EQ(reports_[0].text.substr(0, head.size()), head) << ks::ToUtf8(reports_[0].text);
  EXPECT_GT(reports_[0].text.size(), head.size());  // the parser's reason follows
  PackageProperties workspace;
  EXPECT_FALSE(ReadWorkspaceProperties(bad.c_str(), workspace));
}

}  // namespace
}  // namespace orbis3d

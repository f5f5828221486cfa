// A scene description whose text uses entities of its own DTD, opened,
// saved as a `.3D` document and opened again: the saved description holds
// their text (internal entities expanded, external ones dropped, never
// read), so it reads without the DTD.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/com/bstr.h"
#include "testing/box_model.h"
#include "testing/scratch_folder.h"
#include "viewer3d/package/package_3d.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

// The file is read in binary mode so that its bytes are compared as stored, without line end
// translation. A file that cannot be opened gives an empty string, which then fails the cases that
// expect text to be there.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SceneEntityRoundTrip : public orbis_test::OrbisFixture {
 protected:
  LONG Import(Orbis* control, const std::string& path) {
    // Starting below zero makes an import that never writes its result fail the callers' check for
    // 0 or more.
    LONG result = -2;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(path).c_str()), &result);
    return result;
  }
  ks::testing::ScratchFolder dir;
};

TEST_F(SceneEntityRoundTrip, TheSavedDescriptionHoldsTheEntitiesText) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // import could reach it.
  std::ofstream(dir.File("secret.txt")) << "SECRET";
  // The entity `author` holds markup that itself uses `co`, so expanding it takes two levels. `co`
  // is also used in an attribute and in plain text, while `secret` names a file that exists, so
  // its text would show up if it were read.
  std::ofstream(dir.File("scene.xml"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE ks:OXSCENE [\n"
         "  <!ENTITY co \"Acme Corp\">\n"
         "  <!ENTITY author \"<AUTHOR>&co; design</AUTHOR>\">\n"
         "  <!ENTITY secret SYSTEM \"file://" << dir.File("secret.txt") << "\">\n"
         "]>\n"
         "<ks:OXSCENE xmlns:ks=\"http://www.orvane.com/kestrane\" INFO=\"Kestrane \" OX_BUILD=\"1347\">\n"
         "  <ks:GEOMETRY ID=\"box\">box.qvm</ks:GEOMETRY>\n"
         "  <ks:LATER WHAT=\"&co;\">by &co;</ks:LATER>\n"
         "  <ks:METADATA><ks:TITLE>&co;</ks:TITLE>&author;<ks:NOTE>[&secret;]</ks:NOTE></ks:METADATA>\n"
         "</ks:OXSCENE>\n";
  Orbis* first = Start(u"errorevent:on");
  ASSERT_GE(Import(first, dir.File("scene.xml")), 0) << "the description reads with its DTD";
  first->SceneSaveAs(ks::Bstr(ks::ToUtf16(dir.File("saved.3D")).c_str()));
  std::filesystem::create_directory(dir.File("unpacked"));
  ASSERT_TRUE(Package3D(ks::ToUtf16(dir.File("saved.3D")).c_str(), Package3D::kRead)
                  .ExtractAll(ks::ToUtf16(dir.File("unpacked")).c_str()));
  const std::string saved = FileText(dir.File("unpacked/view3D.xml"));
  struct Case {
    const char* text;
    bool there;
  };
  // The empty brackets show that the external entity left nothing behind. The lone "&" rules out a
  // leftover reference of any kind, an escaped character included.
  const Case cases[] = {
      {"<ks:TITLE>Acme Corp</ks:TITLE>", true},
      {"<AUTHOR>Acme Corp design</AUTHOR>", true},
      {"WHAT=\"Acme Corp\">by Acme Corp</ks:LATER>", true},
      {"<ks:NOTE>[]</ks:NOTE>", true},
      {"&", false},
      {"SECRET", false},
      {"DOCTYPE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(saved.find(c.text) != std::string::npos, c.there) << c.text << "\n" << saved;

  Orbis* again = Start(u"errorevent:on");
  // Cleared after the second control has started, so the error check below sees only what opening
  // the saved document raises.
  events.events.clear();
  EXPECT_GE(Import(again, dir.File("saved.3D")), 0);
  EXPECT_TRUE(events.ErrorCodes().empty());
}

}  // namespace

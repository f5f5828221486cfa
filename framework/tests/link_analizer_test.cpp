// The link analyser: the path tests, and the importer check against the
// real import manager: an installed importer, one the catalogue knows but
// this computer lacks (the download offered and declined, or refused for
// a user without rights), and the manager's failures with their texts.
#include "framework/src/documents/ks3_link_analizer.h"

#include <string>

#include "framework/tests/documents_fixture.h"
#include "platform/registry/registry.h"
#include "platform/ui/window.h"

namespace {

class LinkAnalizerPaths : public ::testing::Test {};

TEST_F(LinkAnalizerPaths, LocalPathsAndKindsByExtension) {
  struct Case {
    const char16_t* path;
    bool local, native, xml, picture;
  };
  const Case cases[] = {
      {u"C:\\models\\a.3D", true, true, false, false},
      {u"\\\\server\\share\\a.3d", true, true, false, false},
      {u"file:///data/scene.XML", true, false, true, false},
      {u"/data/photo.exif", true, false, false, true},  // an absolute POSIX path is local here
      {u"//server/share/b.TIFF", true, false, false, true},
      {u"models/a.jpeg", false, false, false, true},
      {u"http://models.example/a.xml", false, false, true, false},
      {u"/data/notes.exit", true, false, false, false},  // no picture kind
      {u"/data/a.3Dx", true, false, false, false},
      {u"", false, false, false, false},
  };
  for (const Case& c : cases) {
    KS3_LinkAnalizer analyser(nullptr, c.path);
    const std::string label = ks::ToUtf8(c.path);
    EXPECT_EQ(analyser.IsLocalPath(), c.local) << label;
    EXPECT_EQ(analyser.IsNative3D(), c.native) << label;
    EXPECT_EQ(analyser.IsXmlFile(), c.xml) << label;
    EXPECT_EQ(analyser.IsPicture(), c.picture) << label;
  }
}

class LinkAnalizerImporters : public DocumentsTest {
 protected:
  std::u16string Check(const std::string& file, bool* available = nullptr) {
    KS3_LinkAnalizer analyser(probe.Get(), ks::ToUtf16(file).c_str());
    const bool answer = analyser.IsImporterAvailable(ks::ToUtf16(file).c_str());
    if (available) *available = answer;
    return analyser.GetMessage();
  }
};

TEST_F(LinkAnalizerImporters, TheManagersVerdictAndItsFailuresWithTheirTexts) {
  struct Case {
    std::string file;
    bool available;
    std::u16string message;
  };
  const Case cases[] = {
      {Write("part.ksdemo", "ksdemo 1"), true, u""},
      {Write("part.3D"), true, u""},
      {Write("part.unknownkind"), false, u"Unknown File Format - Unable to determine the format of the file."},
      {Write("part.prt"), false,
       u"Importer Creation Failure - Unable to create the importer. You may need to re-install the software."},
  };
  for (const Case& c : cases) {
    bool available = false;
    EXPECT_EQ(Check(c.file, &available), c.message) << c.file;
    EXPECT_EQ(available, c.available) << c.file;
  }
}

TEST_F(LinkAnalizerImporters, NativeAndXmlPathsNeverAskTheManager) {
  // A registry where the manager is not registered at all.
  ks::testing::ScratchFolder empty;
  ks::testing::ScopedRegistryRoot bare(empty.path());
  bool available = false;
  EXPECT_EQ(Check(scratch.File("a.3D"), &available), u"");
  EXPECT_TRUE(available);
  EXPECT_EQ(Check(scratch.File("scene.XML"), &available), u"");
  EXPECT_TRUE(available);
  EXPECT_NE(Check(Write("part.ksdemo"), &available).find(u"The import manager cannot be created"), std::u16string::npos);
  EXPECT_FALSE(available);
}

TEST_F(LinkAnalizerImporters, AMissingImporterIsOfferedAndDecliningLeavesNoMessage) {
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane", nullptr, ks::ToUtf16(scratch.path()).c_str());
  ks::ui::ModalScript script;
  std::u16string title, message, details;
  script
      .Inspect([&](HWND dialog) {
        WCHAR text[1024] = {};
        GetWindowTextW(dialog, text, 1024);
        title = text;
        GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
        message = text;
        GetDlgItemTextW(dialog, VelMessageDlg::kDetailsBox, text, 1024);
        details = text;
        Press(dialog, u"No");
      });
  bool available = true;
  EXPECT_EQ(Check(Write("part.stpx"), &available), u"");
  EXPECT_FALSE(available);
  EXPECT_EQ(title, u"Importer Not Found");
  EXPECT_EQ(message, u"The STEPX Importer is not available on this computer. Would you like to download it from Orvane?");
  EXPECT_EQ(details, u"STEP exchange files\r\nURL: https://downloads.example/stepx/setup.bin (1200 KB)");
  EXPECT_EQ(script.Unanswered(), 0);
}

TEST_F(LinkAnalizerImporters, AUserWithoutRightsIsToldToAskTheAdministrator) {
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, u"Software\\Orvane");
  ks::ui::ModalScript script;  // nothing is asked
  bool available = true;
  EXPECT_EQ(Check(Write("part.stpx"), &available),
            u"The STEPX Importer is not available on this computer. Please ask your System Administrator to install it.");
  EXPECT_FALSE(available);
  EXPECT_EQ(script.Unanswered(), 0);
}

}  // namespace

// The control's file dialogs and the desktop hand-over: the names they
// complete and decode, the hook, the dialogs answered by script, the
// hand-over folder's cleaning and IOrbis::Open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/base/tempfile.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "testing/box_model.h"
#include "testing/environment_guard.h"
#include "testing/scratch_folder.h"
#include "viewer3d/src/dialogs/orbis_file_names.h"
#include "viewer3d/src/dialogs/orbis_hand_over.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace orbis_test {
namespace {

namespace fs = std::filesystem;

// Runs the completion over a table of paths and then checks the length limit from both sides.
TEST(FileDialogNames, AChosenNameIsCompletedWithItsTypesExtension) {
  struct Case {
    const char16_t* chosen;
    DWORD filter;
    const char16_t* completed;
  };
  // The folder "My.3D" must not count as an extension of "part", and a known extension is kept
  // even when it belongs to the other filter, as "shot.JPG" with filter 1 shows. "x.png" is not a
  // known one, so it gains a second extension.
  const Case cases[] = {
      {u"/d/My.3D/part", 1, u"/d/My.3D/part.3D"},
      {u"/d/My.3D/part.3D", 1, u"/d/My.3D/part.3D"},
      {u"/d/part.3d", 1, u"/d/part.3d"},
      {u"/d/shot.JPG", 1, u"/d/shot.JPG"},
      {u"/d/shot.jpg", 2, u"/d/shot.jpg"},
      {u"/d/x.png", 1, u"/d/x.png.3D"},
      {u"/d/x", 2, u"/d/x.jpg"},
      {u"/d.old/x", 1, u"/d.old/x.3D"},
  };
  for (const Case& c : cases) {
    ks::wstring path = c.chosen;
    ASSERT_TRUE(orbis3d::CompleteChosenPath(path, c.filter)) << ks::ToUtf8(c.chosen);
    EXPECT_EQ(path, c.completed);
  }
  // Too long once completed: refused, never cut.
  ks::wstring longest = u"/" + ks::wstring(256, u'n');
  // 257 characters and the three of ".3D" make 260, one more than the limit of 259.
  EXPECT_FALSE(orbis3d::CompleteChosenPath(longest, 1));
  EXPECT_EQ(longest.size(), 257u) << "left as it was";
  ks::wstring fits = u"/" + ks::wstring(255, u'n');
  // 256 and 3 make exactly 259, the longest result that is accepted.
  EXPECT_TRUE(orbis3d::CompleteChosenPath(fits, 1));
  EXPECT_EQ(fits.size(), orbis3d::kOrbisLongestPath);
}

// Checks which percent signs are escapes, which stay, and which names are refused.
TEST(FileDialogNames, DocumentNamesLoseTheirEscapes) {
  struct Case {
    const char16_t* name;
    const char16_t* decoded;  // null: refused
  };
  // "%2E" becomes a space, not a dot, because the two characters after the percent are dropped
  // without being read as a code. "x%2" has just one character after it and stays as it is.
  const Case cases[] = {
      {u"my%20part", u"my part"}, {u"100%%", u"100%"}, {u"a%%b%41c", u"a%b c"}, {u"end%", u"end%"},
      {u"x%2", u"x%2"},           {u"%", u"%"},        {u"", nullptr},          {u".", nullptr},
      {u"..", nullptr},           {u"%2E", u" "},
  };
  for (const Case& c : cases) {
    ks::wstring decoded;
    EXPECT_EQ(orbis3d::DecodeDocumentName(c.name, &decoded), c.decoded != nullptr) << ks::ToUtf8(c.name);
    if (c.decoded) {
      EXPECT_EQ(decoded, c.decoded);
    }
  }
}

// One state and one buffer serve all the calls, so each expectation depends on the type changes
// before it.
TEST(FileDialogNames, TheHookPutsTheNewTypesExtensionBehindTheNameOnce) {
  WCHAR file[16] = u"part";
  orbis3d::OrbisDialogHookState state;
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  // The size counts the terminator, so a name of at most 15 characters fits.
  ofn.nMaxFile = 16;
  ofn.lCustData = reinterpret_cast<LPARAM>(&state);
  OFNOTIFYW notify{};
  notify.hdr.code = CDN_TYPECHANGE;
  notify.lpOFN = &ofn;
  // Plays a change of the file type: sets the index, calls the hook as the dialog would, and
  // returns the name now in the buffer.
  const auto typeChange = [&](DWORD index) {
    ofn.nFilterIndex = index;
    EXPECT_EQ(orbis3d::OrbisFileDialogHook(nullptr, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0u);
    return std::u16string(file);
  };
  EXPECT_EQ(typeChange(2), u"part.jpg");
  EXPECT_EQ(typeChange(2), u"part.jpg") << "the same type again";
  EXPECT_EQ(typeChange(1), u"part.jpg.3D");
  // ".jpg" is found in the middle of the name, so nothing is added although the type did change.
  EXPECT_EQ(typeChange(2), u"part.jpg.3D") << "the name holds it already";
  EXPECT_EQ(typeChange(1), u"part.jpg.3D");
  // copy writes no terminator, hence the explicit one on the next line. The name has 13
  // characters; with ".jpg" and the terminator it would need 18 of the 16 places.
  std::u16string(u"a-long-name.x").copy(file, 13);
  file[13] = 0;
  EXPECT_EQ(typeChange(2), u"a-long-name.x") << "no room: as typed";
  // The hook must return before it reads the parameter as a notification, since here it points at
  // another structure.
  EXPECT_EQ(orbis3d::OrbisFileDialogHook(nullptr, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&ofn)), 0u);
}

class FileDialog : public OrbisFixture {
 protected:
  FileDialog() {
    std::ofstream(dir.File("browser")) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << dir.File("launched") << "'\n";
    ::chmod(dir.File("browser").c_str(), 0755);
  }
  ks::wstring My3D() const { return ks::ToUtf16(dir.File("docs/My.3D")); }
  ks::wstring HandOver() const { return ks::ToUtf16(dir.File("docs/Last Open 3D")); }
  // The script runs in a process of its own, so its output is polled: 500 tries 10 ms apart, about
  // five seconds. An empty string means that nothing was launched in that time.
  std::string Launched() {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(dir.File("launched"));
      std::string line;
      if (std::getline(in, line)) return line;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  // Declared before the guards because their initialisers ask it for paths; members are built in
  // the order of declaration.
  ks::testing::ScratchFolder dir;
  ks::testing::EnvironmentGuard documents{"XDG_DOCUMENTS_DIR", dir.File("docs").c_str()};
  ks::testing::EnvironmentGuard browser{"BROWSER", dir.File("browser").c_str()};
};

// Answers the save dialog with a bare name and checks the folder it starts in, its title and the
// full path that comes back.
TEST_F(FileDialog, SavingStartsInMy3DAndCompletesTheName) {
  fs::create_directories(dir.File("docs"));
  Orbis* control = Start();
  ks::ui::ModalScript script;
  std::u16string title, folder;
  // The answers are laid down before the dialog is opened, because RunFileDialog returns only once
  // the dialog has closed. The texts are copied out here and compared afterwards.
  script
      .Inspect([&](HWND d) {
        WCHAR text[512] = {};
        GetWindowTextW(d, text, 512);
        title = text;
        GetDlgItemTextW(d, kFileDialogLookIn, text, 512);
        folder = text;
        SetDlgItemTextW(d, kSaveFileNameField, u"part");
      })
      .Click(IDOK);
  ks::wstring path;
  ASSERT_TRUE(control->RunFileDialog(path, true));
  EXPECT_EQ(title, u"Kestrane Save As ...");
  EXPECT_EQ(folder, My3D());
  EXPECT_EQ(path, My3D() + u"/part.3D");
  // The test made only "docs", so "My.3D" must have been created by the control.
  EXPECT_TRUE(fs::is_directory(dir.File("docs/My.3D")));
}

// The three failures share one path variable, and the last line checks that none of them wrote to
// it.
TEST_F(FileDialog, CancelAChoiceTooLongAndASecondDialogAllFail) {
  fs::create_directories(dir.File("docs"));
  Orbis* control = Start();
  ks::wstring path = u"untouched";
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    EXPECT_FALSE(control->RunFileDialog(path, true));
  }
  {
    ks::ui::ModalScript script;
    // The filler is sized by the folder's length, so the path has 304 characters wherever the
    // scratch folder lies: 300 for folder and filler, one for the separator and three for the
    // extension. The limit is 259.
    const ks::wstring tooLong = My3D() + u"/" + ks::wstring(300 - My3D().size(), u'x') + u".3D";
    script.Inspect([&](HWND d) { SetDlgItemTextW(d, kSaveFileNameField, tooLong.c_str()); }).Click(IDOK);
    EXPECT_FALSE(control->RunFileDialog(path, true));
  }
  {
    // One dialog at a time in the process: a second asked from inside the first fails at once.
    ks::ui::ModalScript script;
    // Starts as true, so the test also fails when the callback never runs.
    bool second = true;
    script
        .Inspect([&](HWND) {
          ks::wstring inner;
          second = control->RunFileDialog(inner, false);
        })
        .Click(IDCANCEL);
    EXPECT_FALSE(control->RunFileDialog(path, true));
    EXPECT_FALSE(second);
  }
  EXPECT_EQ(path, u"untouched");
}

// The guards take the places a documents folder could be found in out of play. The control then
// answers the fallback it was passed, and the temporary folder when that fallback is empty.
TEST_F(FileDialog, WithoutADocumentsFolderTheFallbackThenTheTemporaryFolder) {
  ks::testing::EnvironmentGuard noDocuments{"XDG_DOCUMENTS_DIR", nullptr};
  ks::testing::EnvironmentGuard noConfig{"XDG_CONFIG_HOME", nullptr};
  ks::testing::EnvironmentGuard noHome{"HOME", nullptr};
  Orbis* control = Start();
  EXPECT_EQ(control->GetDocumentsFolder(u"/data/kestrane"), u"/data/kestrane");
  WCHAR temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  EXPECT_EQ(control->GetDocumentsFolder(u""), ks::wstring(temp));
}

// An empty name and a null one both bring up the open dialog instead of naming a file.
TEST_F(FileDialog, TheOpenDialogChoosesTheFileToImport) {
  fs::create_directories(dir.File("docs/My.3D"));
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("docs/My.3D/box.qvm")));
  Orbis* control = Start();
  // A value that neither outcome gives, so the 0 after the cancel must have been written by the
  // call.
  LONG result = -2;
  {
    ks::ui::ModalScript script;
    script.Click(IDCANCEL);
    ASSERT_EQ(control->SceneImportFile(ks::Bstr(u""), &result), S_OK);
    EXPECT_EQ(result, 0) << "cancelled: nothing imported";
  }
  ks::ui::ModalScript script;
  std::u16string title;
  script
      .Inspect([&](HWND d) {
        WCHAR text[64] = {};
        GetWindowTextW(d, text, 64);
        title = text;
        // A bare name, found because the dialog looks in "My.3D", where the model was written.
        SetDlgItemTextW(d, kSaveFileNameField, u"box.qvm");
      })
      .Click(IDOK);
  ASSERT_EQ(control->SceneImportFile(nullptr, &result), S_OK);
  EXPECT_EQ(title, u"Kestrane Open ...");
  EXPECT_GE(result, 0);
  // The result alone proves little, since a cancel gives 0 as well; the model count shows that the
  // import took place.
  EXPECT_EQ(control->ImportedModels().size(), 1u);
}

// Makes two hand-overs in a row, with foreign files and a doctored list in between, and checks
// what the second one deletes.
TEST(FileDialogHandOver, AnEarlierHandOverGoesAndWhatTheUserKeepsStays) {
  ks::testing::ScratchFolder dir;
  const ks::wstring documents = ks::ToUtf16(dir.path());
  ks::wstring path, xml;
  ASSERT_TRUE(orbis3d::PrepareHandOver(documents, u"http://host/docs/my%20part.3D", &path, &xml));
  const std::string folder = dir.File("Last Open 3D");
  EXPECT_EQ(path, ks::ToUtf16(folder) + u"/my part.3D");
  EXPECT_EQ(xml, ks::ToUtf16(folder) + u"/my part.xml");
  // PrepareHandOver only forms the paths, so the test writes both files itself to give the next
  // call something to remove.
  std::ofstream(ks::ToUtf8(path)) << "copy";
  std::ofstream(ks::ToUtf8(xml)) << "xml";
  // The user's own documents, a link to a file outside, and a list that
  // someone edited to name them, the link and a way out of the folder.
  std::ofstream(folder + "/mine.3D") << "mine";
  std::ofstream(folder + "/notes.xml") << "mine";
  std::ofstream(dir.File("outside.3D")) << "outside";
  fs::create_symlink(dir.File("outside.3D"), folder + "/link.3D");
  // Appending keeps the two names the first call listed. Of the added ones, "link.3D" is a plain
  // name but not a regular file, and "../outside.3D" holds a separator, so both must be passed
  // over.
  std::ofstream(folder + "/" + orbis3d::kHandOverList, std::ios::app) << "link.3D\n../outside.3D\n";

  ASSERT_TRUE(orbis3d::PrepareHandOver(documents, u"/models/next.3D", &path, &xml));
  EXPECT_FALSE(fs::exists(folder + "/my part.3D"));
  EXPECT_FALSE(fs::exists(folder + "/my part.xml"));
  EXPECT_TRUE(fs::exists(folder + "/mine.3D"));
  EXPECT_TRUE(fs::exists(folder + "/notes.xml"));
  // exists would follow the link and report on its target; is_symlink asks about the link itself.
  EXPECT_TRUE(fs::is_symlink(folder + "/link.3D"));
  EXPECT_TRUE(fs::exists(dir.File("outside.3D")));
  EXPECT_EQ(path, ks::ToUtf16(folder) + u"/next.3D");
}

// Covers the refusals one after the other: names that decode to nothing usable, a path that is too
// long, and a folder that is a link.
TEST(FileDialogHandOver, NamesAndFoldersThatCannotBeUsedFail) {
  ks::testing::ScratchFolder dir;
  const ks::wstring documents = ks::ToUtf16(dir.path());
  ks::wstring path = u"untouched", xml;
  // "/docs/.." reaches the decoder as ".", because the text from the last dot on is taken as the
  // extension; "/docs/." and "." reach it as an empty title.
  for (const char16_t* name : {u"", u"/docs/", u"/docs/..", u"/docs/.", u"."})
    EXPECT_FALSE(orbis3d::PrepareHandOver(documents, name, &path, &xml)) << ks::ToUtf8(name);
  // 260 characters exceed the limit of 259 by themselves, whatever the length of the scratch
  // folder.
  EXPECT_FALSE(orbis3d::PrepareHandOver(documents, u"/x/" + ks::wstring(260, u'n') + u".3D", &path, &xml));
  EXPECT_EQ(path, u"untouched");
  // A hand-over folder that is a link leads elsewhere: refused.
  ks::testing::ScratchFolder other;
  fs::create_directories(other.File("elsewhere"));
  // The name is free because the refusals above come before the folder is made; otherwise creating
  // the link would throw.
  fs::create_symlink(other.File("elsewhere"), dir.File("Last Open 3D"));
  // The name is a good one, so the link alone can cause the refusal.
  EXPECT_FALSE(orbis3d::PrepareHandOver(documents, u"part.3D", &path, &xml));
}

TEST_F(FileDialog, OpenSavesTheSceneIntoTheHandOverFolderAndStartsTheBrowser) {
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  fs::create_directories(dir.File("docs"));
  Orbis* control = Start(u"errorevent:on");
  LONG result = -1;
  control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
  // Makes sure a model is loaded before Open is tried, so a failed import is not taken for a
  // failed hand-over.
  ASSERT_GE(result, 0);
  VARIANT_BOOL opened = VARIANT_FALSE;
  ASSERT_EQ(control->Open(&opened), S_OK);
  EXPECT_EQ(opened, VARIANT_TRUE);
  EXPECT_TRUE(events.ErrorCodes().empty());
  const ks::wstring copy = HandOver() + u"/box.3D";
  EXPECT_TRUE(fs::is_regular_file(ks::ToUtf8(copy))) << "saved as a .3D document";
  // The script logs its first argument, so this compares the path that was handed to the browser.
  EXPECT_EQ(Launched(), ks::ToUtf8(copy));
}

TEST_F(FileDialog, OpenWithoutABrowserStillAnswersTrueAndReports) {
  // xdg-open would stand in for the missing browser (and open the copy).
  if (fs::exists("/usr/bin/xdg-open")) GTEST_SKIP() << "xdg-open is installed";
  // Replaces the fixture's script with a path that does not exist for the length of this test.
  ks::testing::EnvironmentGuard noBrowser{"BROWSER", "/nonexistent/browser"};
  ASSERT_TRUE(ks::testing::WriteBoxQvm(dir.File("box.qvm")));
  fs::create_directories(dir.File("docs"));
  Orbis* control = Start(u"errorevent:on");
  LONG result = -1;
  control->SceneImportFile(ks::Bstr(ks::ToUtf16(dir.File("box.qvm")).c_str()), &result);
  ASSERT_GE(result, 0);
  VARIANT_BOOL opened = VARIANT_FALSE;
  control->Open(&opened);
  EXPECT_EQ(opened, VARIANT_TRUE);
  // Exactly one error is expected. The code is above the positive range of LONG, hence the cast.
  EXPECT_EQ(events.ErrorCodes(), std::vector<LONG>{static_cast<LONG>(0xC004028A)});
}

}  // namespace
}  // namespace orbis_test

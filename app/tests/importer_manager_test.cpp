// The main program's importer manager on the real import manager: the
// sample importer made afresh for each call, an importer the known list
// names but no one installed, a file of no known format, and what the
// workspace records of the manager's account.
#include <filesystem>
#include <fstream>

#include "app/src/shell/ks_main_frame_private.h"
#include "app/src/shell/workspace_importer_manager.h"
#include "app/tests/app_fixture.h"
#include "platform/com/errorinfo.h"
#include "results/iks_error.h"
#include "workspace/atelier3d_ids.h"
#include "workspace/iworkspace.h"
#include "workspace/iworkspace_host.h"

namespace {

using kestrane_test::AppTest;

// The literal is above 0x7FFFFFFF and therefore unsigned; the cast makes it the negative HRESULT
// that the calls return.
constexpr HRESULT kImporterUnavailable = static_cast<HRESULT>(0xC0050007);
// The manager hands this text over in the help file field of its error information, and the
// workspace then shows it as the description of its last error.
constexpr const char16_t* kDownloadDetails =
    u"Kestrane requires importers for each of the file types in order to convert and display files.\n"
    u"Please download the appropriate importer for the file type specified.";
constexpr const char16_t* kProcessingError =
    u"Import Processing Error - An unknown error was encountered while selecting the importer required for the "
    u"selected Object Definition File.";

// Holds copies of the texts, so they can be compared after the COM error object has been released.
struct ErrorInfoText {
  GUID guid{};
  ks::wstring source, description, helpFile;
};

// The thread's error information, taken (and so cleared).
std::optional<ErrorInfoText> TakeErrorInfo() {
  ks::ComPtr<IErrorInfo> info;
  // GetErrorInfo answers S_FALSE, which is no failure code, when the thread has no error; hence
  // the comparison with S_OK.
  if (GetErrorInfo(0, info.Put()) != S_OK || !info) return std::nullopt;
  ErrorInfoText text;
  ks::Bstr source, description, helpFile;
  info->GetGUID(&text.guid);
  info->GetSource(source.Out());
  info->GetDescription(description.Out());
  info->GetHelpFile(helpFile.Out());
  text.source = source.Str();
  text.description = description.Str();
  text.helpFile = helpFile.Str();
  return text;
}

class ImporterManagerTest : public AppTest {
 protected:
  ImporterManagerTest() {
    // The known list of the test program's all-users folder also names an
    // importer of ".ksmissing" that is not installed.
    const std::string common = kestrane_test::ProductFolders::Get().common + "/Orvane/Common";
    // This folder is the one all tests of the program share, not the scratch folder. Making it
    // again does no harm, and the list is overwritten with the same text for each test.
    std::filesystem::create_directories(common);
    std::ofstream(common + "/KSImporters.xml", std::ios::binary) << R"(<?xml version="1.0" encoding="UTF-8"?>
<KSIMPORTERS xmlns="http://www.orvane.com/kestrane">
	<IMPORTER ID="900" NAME="Missing" DISPLAYNAME="Missing Files" CLSID="{7E0C9A41-5B2D-4C63-8F17-2D9E4A6B1C05}" INSTPARAMS="">
		<EXT>.KSMISSING</EXT>
		<DESCRIPTION>An importer no one installed</DESCRIPTION>
	</IMPORTER>
</KSIMPORTERS>
)";
    std::ofstream(demo_) << "ksdemo 1\n";
    std::ofstream(missing_) << "missing";
    std::ofstream(unknown_) << "unknown";
  }
  static HRESULT Get(const std::string& file, ks::ComPtr<IUnknown>& importer) {
    // Calls the program's function directly, without a main frame; two tests below go through the
    // frame's interface instead.
    return kestrane::GetImporterForFile(ks::Bstr(ks::ToUtf16(file)), importer.Put());
  }

  // These paths are set before the constructor's body writes the files. The ending is in small
  // letters here while the list has ".KSMISSING", so the missing importer is found only if case is
  // ignored.
  const std::string demo_ = scratch_.File("frame.ksdemo");
  const std::string missing_ = scratch_.File("part.ksmissing");
  const std::string unknown_ = scratch_.File("notes.zzz");
};

TEST_F(ImporterManagerTest, AnInstalledImporterIsMadeInProcessAfreshOnEachCall) {
  ks::ComPtr<IUnknown> first, second;
  ASSERT_EQ(Get(demo_, first), S_OK);
  ASSERT_EQ(Get(demo_, second), S_OK);
  ASSERT_TRUE(first && second);
  // Both objects are still held at this point. Had the first been released, the second could have
  // been given the same address and the comparison would prove nothing.
  EXPECT_NE(first.Get(), second.Get()) << "nothing is cached";
  EXPECT_FALSE(TakeErrorInfo()) << "success leaves no error";
  // The main frame answers the workspace's call with it.
  ks::ComPtr<kestrane::KS_MainFramePrivate> frame = ks::MakeComObject<kestrane::KS_MainFramePrivate>(nullptr);
  ks::ComPtr<IWorkspaceImporterMgr> manager;
  ASSERT_EQ(frame->QueryInterface(IID_IWorkspaceImporterMgr, manager.PutVoid()), S_OK);
  ks::ComPtr<IUnknown> third;
  EXPECT_EQ(manager->GetImporter(ks::Bstr(ks::ToUtf16(demo_)), third.Put()), S_OK);
  EXPECT_TRUE(third);
}

TEST_F(ImporterManagerTest, AFailureTheManagerReportsLeavesItsAccountForTheWorkspace) {
  struct Case {
    const std::string* file;
    HRESULT answer;
    const char16_t* source;
    const char16_t* description;
    const char16_t* helpFile;
  };
  // The first file has an entry in the known list but no installed class, so the answer names the
  // missing importer. The second has no entry at all and gets the general failure, with an empty
  // help file.
  for (const Case& c : {
           Case{&missing_, kImporterUnavailable, u"Required Importer Unavailable",
                u"The required importer is not installed. Please download the required importer.", kDownloadDetails},
           Case{&unknown_, E_FAIL, nullptr, kProcessingError, u""},
       }) {
    ks::ComPtr<IUnknown> importer;
    EXPECT_EQ(Get(*c.file, importer), c.answer) << *c.file;
    EXPECT_FALSE(importer);
    // Taking the information also clears it, so the second case cannot pass on what the first one
    // left behind.
    const std::optional<ErrorInfoText> info = TakeErrorInfo();
    ASSERT_TRUE(info) << *c.file;
    EXPECT_EQ(info->guid, IID_IWorkspaceImporterMgr);
    // A null source in the table means that the source is not compared for that case.
    if (c.source) EXPECT_EQ(info->source, c.source);
    EXPECT_EQ(info->description, c.description);
    EXPECT_EQ(info->helpFile, c.helpFile);
  }
}

TEST_F(ImporterManagerTest, TheWorkspaceRecordsTheManagersAccountAsItsLastError) {
  ks::ComPtr<IWorkspace> workspace;
  ASSERT_EQ(CoCreateInstance(CLSID_Workspace, nullptr, CLSCTX_INPROC_SERVER, IID_IWorkspace, workspace.PutVoid()),
            S_OK);
  workspace->SetTemporaryFolder(ks::Bstr(scratch_.Wide("work")));
  ks::ComPtr<kestrane::KS_MainFramePrivate> frame = ks::MakeComObject<kestrane::KS_MainFramePrivate>(nullptr);
  ks::ComPtr<IWorkspaceImporterMgr> manager;
  ASSERT_EQ(frame->QueryInterface(IID_IWorkspaceImporterMgr, manager.PutVoid()), S_OK);
  // The importer manager is the second of the three callbacks; the other two are not needed for
  // opening a file.
  ASSERT_EQ(workspace->SetQuayCallbacks(nullptr, manager.Get(), nullptr), S_OK);
  // A file of no known format never reaches the manager: the workspace
  // itself finds no importer for it.
  VARIANT_BOOL opened = VARIANT_TRUE;
  // A file that cannot be opened is no failure of the call: Open returns S_OK and tells the
  // outcome through `opened`, which begins as true so that the false must have been written.
  ASSERT_EQ(workspace->Open(ks::Bstr(ks::ToUtf16(missing_)), WorkspaceOpenFlagSilentMode, &opened), S_OK);
  EXPECT_EQ(opened, VARIANT_FALSE);
  ks::ComPtr<IKSError> error;
  ASSERT_EQ(workspace->get_LastError(error.Put()), S_OK);
  INT code = 0;
  ks::Bstr title, description;
  error->get_Code(&code);
  error->get_Title(title.Out());
  error->get_Description(description.Out());
  // The workspace puts its own code here and not the manager's 0xC0050007. The texts move up by
  // one: the manager's description becomes the title, and its help file text the description.
  EXPECT_EQ(static_cast<HRESULT>(code), static_cast<HRESULT>(0xC00C0065));
  EXPECT_EQ(title.Str(), u"The required importer is not installed. Please download the required importer.");
  EXPECT_EQ(description.Str(), kDownloadDetails);
  // The workspace was declared first and so is released last. Taking the callbacks back here means
  // it no longer has the manager when the frame goes.
  workspace->SetQuayCallbacks(nullptr, nullptr, nullptr);
}

}  // namespace

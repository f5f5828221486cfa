// What the framework adds to the utility library: the message dialog built
// from an error, formatted texts, a library's version, the platform flags,
// CDATA in written XML, the framework's resource texts and the process's
// enterprise-client state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/src/enterprise/shared_client.h"
#include "framework/src/ks3_base_component.h"
#include "framework/src/ks3_base_texts.h"
#include "framework/tests/framework_fixture.h"
#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"
#include "results/iks_error.h"
#include "results/kserr_ids.h"
#include "testing/file_bytes.h"
#include "utility/vel_dll_version.h"
#include "utility/vel_os_version.h"
#include "utility/vel_resource_dll.h"
#include "utility/vel_xml_serializer.h"
#include "utility/ui/vel_message_dlg.h"

namespace {

// Drives the utility classes directly and compares the exact texts and numbers they return. The
// fixture supplies a scratch folder for the files a test writes or reads and a registry of its
// own, which the test creating a COM object by ProgID depends on. Tests that load a resource
// module set the resource folder, load, and set the folder back to null at once, so that the
// setting does not reach a later test. The last test works on state shared by the whole process
// and checks that it ends up empty.
const std::string kBin = KESTRANE_BIN_DIR;

class FrameworkUtility : public FrameworkTest {};

// Owns copies of both texts, because the dialogs in the tables below are temporaries, gone by the
// time the loop compares.
struct Shown {
  std::u16string message, details;
};

Shown Of(const VelMessageDlg& dialog) { return {dialog.GetMessageText(), dialog.GetDetails()}; }

TEST_F(FrameworkUtility, MessageDialogsOfErrors) {
  const VelError same(u"Disk full", u"Disk full"), other(u"Disk full", u"while saving"), bare(u"Disk full");
  struct Case {
    const char* name;
    Shown shown, expected;
  };
  // A text given by the caller becomes the message and the error moves into the details: its
  // message, then CR LF and its own details, unless these are missing or equal to the message.
  // With a null text the error's message moves up instead and the details stay empty, so "while
  // saving" does not appear in the "no message" case. IDispatch errors are numbered from
  // 0x80040200, hence 0x80040205 reads as #5, and a description is appended as it stands, with its
  // own leading blank.
  const Case cases[] = {
      {"equal message and details", Of(VelMessageDlg(nullptr, u"Could not save", nullptr, same, 0)),
       {u"Could not save", u"Disk full"}},
      {"other details", Of(VelMessageDlg(nullptr, u"Could not save", nullptr, other, 0)),
       {u"Could not save", u"Disk full\r\nwhile saving"}},
      {"no details", Of(VelMessageDlg(nullptr, u"Could not save", nullptr, bare, 0)), {u"Could not save", u"Disk full"}},
      {"no message", Of(VelMessageDlg(nullptr, nullptr, nullptr, other, 0)), {u"Disk full", u""}},
      {"IDispatch error", Of(VelMessageDlg(nullptr, u"Failed", nullptr, VelComError(0x80040205), 0)),
       {u"Failed", u"IDispatch error #5"}},
      {"system text", Of(VelMessageDlg(nullptr, nullptr, nullptr, VelComError(E_FAIL), 0)), {u"Unspecified error.", u""}},
      {"unknown code", Of(VelMessageDlg(nullptr, nullptr, nullptr, VelComError(static_cast<HRESULT>(0x9000BEEF)), 0)),
       {u"Unknown error 0x9000BEEF", u""}},
      {"with a description",
       Of(VelMessageDlg(nullptr, u"Failed", nullptr, VelComError(0x80040201, IID{}, u" (no server)"), 0)),
       {u"Failed", u"IDispatch error #1 (no server)"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shown.message, c.expected.message) << c.name;
    EXPECT_EQ(c.shown.details, c.expected.details) << c.name;
  }
}

TEST_F(FrameworkUtility, ComErrorsTakeTheThreadsErrorInformation) {
  ks::ReportError(E_ACCESSDENIED, u"Test", u"The share refused us.");
  // The description comes from the error information just reported on this thread, while the error
  // message is derived from the code alone.
  const VelComError error = VelComError::WithErrorInfo(E_ACCESSDENIED);
  EXPECT_EQ(error.Description(), u"The share refused us.");
  EXPECT_EQ(error.ErrorMessage(), u"Access is denied.");
  // The call above used up the thread's error information, so this one finds none and the
  // description is empty. Swapping the two calls would break both expectations.
  EXPECT_EQ(VelComError::WithErrorInfo(E_FAIL).Description(), u"") << "taken once";
}

TEST_F(FrameworkUtility, MessageDialogsOfResultErrors) {
  CLSID clsid{};
  // The class is looked up in the test's registry, so it has to be registered there. Both steps
  // are asserted, since everything after them dereferences the object.
  ASSERT_EQ(CLSIDFromProgID(kKSErrorVersionIndependentProgId, &clsid), S_OK);
  ks::ComPtr<IKSError> error;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSError>(), error.PutVoid()), S_OK);
  error->put_Title(ks::Bstr(u"Import failed"));
  // The text brings its own ": ", because title and description are joined without a separator.
  error->put_Description(ks::Bstr(u": the file is empty"));
  const Shown withMessage = Of(VelMessageDlg(nullptr, u"Cannot open", nullptr, *error, 0));
  EXPECT_EQ(withMessage.message, u"Cannot open");
  EXPECT_EQ(withMessage.details, u"Import failed: the file is empty");
  // Without a caller's text the title becomes the message and the description stays in the
  // details, unlike a VelError, whose details are dropped in that case.
  const Shown alone = Of(VelMessageDlg(nullptr, nullptr, nullptr, *error, 0));
  EXPECT_EQ(alone.message, u"Import failed");
  EXPECT_EQ(alone.details, u": the file is empty");
}

TEST_F(FrameworkUtility, FormatsTexts) {
  WCHAR text[32];
  // With no library loaded, text 129 cannot be found and the format passed in the call is used.
  VelResModule none;
  none.FormatString(text, 32, 129, u"%1 on %2", u"bracket.3D", u"docs.example.com");
  EXPECT_EQ(std::u16string(text), u"bracket.3D on docs.example.com");
  // A size of 16 leaves room for 15 characters and the terminating null: "bracket.3D on " takes
  // 14, so one letter of the host remains.
  none.FormatString(text, 16, 129, u"%1 on %2", u"bracket.3D", u"docs.example.com");
  EXPECT_EQ(std::u16string(text), u"bracket.3D on d") << "cut to the buffer";
  std::filesystem::create_directories(scratch.File("1033"));
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded. Language 1033 and the name FormatRes.dll lead to 1033/FormatRes.ksres.
  std::ofstream(scratch.File("1033/FormatRes.ksres"))
      << "<ksres version=\"1\"><strings><string id=\"128\">%1 (read only)</string></strings></ksres>";
  VelSetResourceFolder(scratch.Wide().c_str());
  const VelResModule module(VelLoadResourceDll(1033, u"FormatRes.dll"));
  VelSetResourceFolder(nullptr);
  ASSERT_TRUE(module.IsLoaded());
  // The module's own text wins over the default, which differs in spelling so that the result
  // shows which one was used.
  module.FormatString(text, 32, 128, u"%1 (Read-Only)", u"a.3D");
  EXPECT_EQ(std::u16string(text), u"a.3D (read only)");
  const WCHAR* const inserts[] = {u"b.3D"};
  module.FormatStringList(text, 32, 128, u"", inserts);
  EXPECT_EQ(std::u16string(text), u"b.3D (read only)");
}

TEST_F(FrameworkUtility, ReadsALibrarysVersion) {
  EXPECT_EQ(VelGetDllVersion(u"comctl32.dll"), 0x00060000u);
  EXPECT_EQ(VelGetDllVersion(u"COMCTL32.DLL"), 0x00060000u);
  // The major version is in the high word and the minor in the low one, so 0x00020005 is 2.5. Zero
  // stands for a version that could not be read, be it for a missing file, a missing export or a
  // null name.
  EXPECT_EQ(VelGetDllVersion(ks::ToUtf16(kBin + "/libks_framework_test_version.so").c_str()), 0x00020005u);
  EXPECT_EQ(VelGetDllVersion(ks::ToUtf16(kBin + "/libKestraneSample.so").c_str()), 0u)
      << "a library without its own DllGetVersion";
  EXPECT_EQ(VelGetDllVersion(ks::ToUtf16(kBin + "/no-such-library.so").c_str()), 0u);
  EXPECT_EQ(VelGetDllVersion(u"libks_framework_test_version.so"), 0u) << "a bare name is not searched for";
  EXPECT_EQ(VelGetDllVersion(nullptr), 0u);
}

TEST_F(FrameworkUtility, PlatformFlags) {
  EXPECT_TRUE(VelIsWinNT());
  EXPECT_FALSE(VelIsWinNT4OrOlder());
  EXPECT_FALSE(VelIsWin2000());
  EXPECT_FALSE(VelIsWin98OrMe());
}

TEST_F(FrameworkUtility, WritesCDataSections) {
  VelXmlSerializer writer(scratch.Wide("cdata.xml").c_str());
  EXPECT_FALSE(writer.AddCData(u"no element")) << "without a current element";
  EXPECT_FALSE(writer.GetCurrentNode());
  ASSERT_TRUE(writer.BeginElement(u"script"));
  // A CDATA section cannot contain "]]>", so the writer ends the first section after "]]" and
  // opens a second one with ">". Reading the node's text joins them again.
  EXPECT_TRUE(writer.AddCData(u"if (a < b && c) return \"]]>\";"));
  ks::ComPtr<IKsXmlNode> current = writer.GetCurrentNode();
  ASSERT_TRUE(current);
  ks::Bstr text;
  current->get_text(text.Out());
  EXPECT_EQ(text.Str(), u"if (a < b && c) return \"]]>\";");
  writer.EndElement();
  // The file is read while the writer still exists: ending the outermost element must already have
  // saved it.
  const std::string saved = ks::testing::FileBytes(scratch.File("cdata.xml"));
  EXPECT_NE(saved.find("<script><![CDATA[if (a < b && c) return \"]]]]><![CDATA[>\";]]>\n</script>"),
            std::string::npos)
      << saved;
  VelXmlSerializer reread;  // the split section reads back
  ASSERT_TRUE(reread.Load(scratch.Wide("cdata.xml").c_str())) << "the split section reads back";

  VelXmlSerializer streamed(0, VelXmlSerializer::Streamed{});
  streamed.BeginElement(u"script");
  // A streamed writer throws here, whereas the writer above, lacking a current element, only
  // returned false.
  EXPECT_THROW(streamed.AddCData(u"x"), VelComError);
}

TEST_F(FrameworkUtility, TheFrameworksTextsLieBesideTheComponents) {
  VelSetResourceFolder(ks::ToUtf16(kBin).c_str());
  const VelResModule texts(VelLoadResourceDll(1033, KS3_BaseResources::kFileName));
  VelSetResourceFolder(nullptr);
  ASSERT_TRUE(texts.IsLoaded()) << "bin/1033/KS3BaseRes.ksres";
  EXPECT_EQ(KS3_LoadText(texts, 1002, u"default"), u"Component Initialization failed");
  EXPECT_EQ(KS3_LoadText(texts, 1009, u""), u"Kestrane cannot download server properties.\r\nWeb service unavailable.");
  // The placeholders come back untouched, since loading a text does not format it.
  EXPECT_EQ(KS3_LoadText(texts, 129, u""), u"%1 on %2");
  EXPECT_EQ(KS3_LoadText(texts, 60000, u"the default"), u"the default") << "a text the module lacks";
  EXPECT_EQ(KS3_LoadText(VelResModule(), 1002, u"without a module"), u"without a module");
}

TEST_F(FrameworkUtility, ReleasingTheSharedClientEmptiesIt) {
  KS3_SharedClient& shared = KS3_SharedClient::Instance();
  shared.signatures[u"https://docs.example.com/kse10b/service.asmx?wsdl"] = u"signed";
  FakeApplication client;
  // The client lives on this test's stack, so a reference left in the shared state would outlast
  // it. The count of zero below shows that it was given back.
  shared.client = &client;
  {
    // The inner scope ends the only component before the checks, and its end is what triggers the
    // release.
    ks::ComPtr<Probe> probe = ks::MakeComObject<Probe>();
  }
  EXPECT_TRUE(shared.signatures.empty()) << "a component's end lets the state go";
  EXPECT_FALSE(shared.client);
  EXPECT_EQ(client.refs(), 0);
}

}  // namespace

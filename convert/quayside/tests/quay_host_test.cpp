// The conversion host made by its ProgID from the build's registry: its
// members before and after a document is open, its error state and texts,
// the document registry behind the workspace's callbacks, and the
// processing commands' markup XML and thumbnails. The real workspace,
// controls and import manager do the work; a document the 2D control
// cannot save yet (issue: its saving members answer E_NOTIMPL) is named in
// the skip that ends its case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "convert/quayside/iquay_host_comp.h"
#include "convert/quayside/quayside_ids.h"
#include "convert/quayside/src/quay_document.h"
#include "convert/quayside/src/quay_errors.h"
#include "convert/quayside/src/quay_markup_xml.h"
#include "convert/quayside/src/quay_thumbnail.h"
#include "import/iks_importer.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/ui/window.h"
#include "platform/xml/dom.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "workspace/iworkspace_host.h"

namespace {

// An error object's fields, copied out because the object itself goes on following the host.
struct Recorded {
  HRESULT code = 0;
  std::u16string title, description;
};

// Gives each case a new host made through COM, whose temporary folder lies in a scratch folder of
// the case's own. A failed assertion in SetUp keeps the case's body from running with a null host.
class QuaysideHost : public ::testing::Test {
 protected:
  void SetUp() override {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kQuayHostCompVersionIndependentProgId, &clsid), S_OK);
    ASSERT_EQ(clsid, CLSID_QuayHostComp);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQuayHostComp, host.PutVoid()), S_OK);
    // The folder has to exist before it is set, since the host keeps only existing folders.
    std::filesystem::create_directories(dir.File("temp"));
    ASSERT_EQ(host->put_TempFolder(ks::Bstr(dir.Wide("temp"))), S_OK);
  }
  void TearDown() override {
    // The host goes first: its server cannot be unloaded while one of its objects lives.
    host.Reset();
    CoFreeUnusedLibraries();
  }

  // Gives code 0 and empty texts when the host offers no error object, so a case that expects a
  // certain error still fails on its comparison.
  Recorded LastError() {
    ks::ComPtr<IKSError> error;
    Recorded r;
    if (FAILED(host->get_LastError(error.Put())) || !error) return r;
    INT code = 0;
    ks::Bstr title, description;
    error->get_Code(&code);
    error->get_Title(title.Out());
    error->get_Description(description.Out());
    r.code = code;
    r.title = title.Str();
    r.description = description.Str();
    return r;
  }
  bool ErrorState() {
    VARIANT_BOOL state = VARIANT_FALSE;
    EXPECT_EQ(host->get_ErrorState(&state), S_OK);
    return state != VARIANT_FALSE;
  }
  // A failed creation still returns S_OK, so the call's result is only checked here and the caller
  // gets the flag as the verdict.
  bool Create(const std::string& name) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(host->Create(ks::Bstr(dir.Wide(name)), &ok), S_OK);
    return ok != VARIANT_FALSE;
  }
  template <class I>
  ks::ComPtr<I> HostAs() {
    // Asks the host itself for a callback interface, so a case can make the calls a workspace
    // would make. The pointer stays null when the host does not offer it.
    ks::ComPtr<I> face;
    EXPECT_EQ(host->QueryInterface(ks::IidOf<I>(), face.PutVoid()), S_OK);
    return face;
  }
  static std::string Read(const std::string& path) { return ks::testing::FileBytes(path); }

  // Declared first and so destroyed last, which keeps COM initialized until the members below are
  // gone.
  ks::ComInit com_;
  ks::testing::ScratchFolder dir;
  ks::ComPtr<IQuayHostComp> host;
};

TEST_F(QuaysideHost, ImportAndExportNeedAnOpenDocumentAndLeaveTheErrorStateAlone) {
  // Starts as true, so that the false expected below proves the member wrote its answer.
  VARIANT_BOOL ok = VARIANT_TRUE;
  // With no document open the code comes back as the call's own result. It is not recorded, which
  // is why ErrorState stays false below.
  EXPECT_EQ(host->Import(ks::Bstr(dir.Wide("part.qvm")), &ok), static_cast<HRESULT>(0xC00D0067));
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(host->Export(ks::Bstr(u"STL"), ks::Bstr(dir.Wide("out.stl")), &ok), static_cast<HRESULT>(0xC00D0067));
  EXPECT_FALSE(ErrorState());
  // No document is open here either, yet the answer is E_INVALIDARG: the argument check comes
  // before the document check.
  EXPECT_EQ(host->Import(nullptr, &ok), E_INVALIDARG);
  EXPECT_EQ(host->Open(ks::Bstr(u"x"), nullptr), E_INVALIDARG);
}

TEST_F(QuaysideHost, AFailedOpenIsRecordedAndTheNextMemberClearsIt) {
  VARIANT_BOOL ok = VARIANT_TRUE;
  // A missing file is no failure of the call: it returns S_OK, and the flag and the error state
  // tell what happened.
  ASSERT_EQ(host->Open(ks::Bstr(dir.Wide("missing.3D")), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_TRUE(ErrorState());
  Recorded r = LastError();
  EXPECT_EQ(r.code, static_cast<HRESULT>(0xC00D0069));
  EXPECT_EQ(r.title, u"The file could not be found.\r\n");
  EXPECT_EQ(r.description, u"Quayside::QuayHostComp::Open");
  // The same object each time, its fields following the host.
  ks::ComPtr<IKSError> first, second;
  host->get_LastError(first.Put());
  host->get_LastError(second.Put());
  EXPECT_EQ(first.Get(), second.Get());
  // Nothing is open after the failed Open. Save succeeds all the same, and by running it clears
  // the recorded error.
  ASSERT_EQ(host->Save(&ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  EXPECT_FALSE(ErrorState());
  r = LastError();
  EXPECT_EQ(r.title, u"");
  EXPECT_EQ(r.description, u"");
}

TEST_F(QuaysideHost, AWorkspaceThatRefusesTheOpenGivesItsOwnTitle) {
  // The temporary stream closes at the end of the statement, so the file is complete when Open
  // reads it.
  std::ofstream(dir.File("broken.3D")) << "not a zip";
  VARIANT_BOOL ok = VARIANT_TRUE;
  ASSERT_EQ(host->Open(ks::Bstr(dir.Wide("broken.3D")), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  const Recorded r = LastError();
  // The file exists, so this is not the missing-file code of the case above. The title is only
  // checked for being there, and the description stays empty.
  EXPECT_EQ(r.code, static_cast<HRESULT>(0xC00D0065));
  EXPECT_NE(r.title, u"");
  EXPECT_EQ(r.description, u"");
  ks::Bstr name;
  host->get_FileName(name.Out());
  EXPECT_EQ(name.View(), u"");  // kept from before the failure
}

TEST_F(QuaysideHost, PathsArePatternsButNeverCut) {
  std::ofstream(dir.File("existing.qvm")) << "x";
  ASSERT_TRUE(Create("new.3D"));
  ks::Bstr folder;
  host->get_WorkingFolder(folder.Out());
  // Searching backwards from position 0 can match only at the start, so this checks the folder's
  // prefix and leaves the rest of its name open.
  EXPECT_EQ(folder.Utf8().rfind(dir.File("temp/Kestrane/ksws"), 0), 0u) << folder.Utf8();
  // A pattern matching a file passes the existence test (the importer then
  // refuses the odd name).
  VARIANT_BOOL ok = VARIANT_TRUE;
  ASSERT_EQ(host->Import(ks::Bstr(dir.Wide("exist*.qvm")), &ok), S_OK);
  // This is the code a failed existence test would have recorded. Which other error the importer
  // causes is left open.
  EXPECT_NE(LastError().code, static_cast<HRESULT>(0xC00D0069));
  // A path over 259 characters fails instead of naming another file.
  const std::u16string longPath = dir.Wide(std::string(300, 'a') + ".3D");
  // The name alone has 303 characters, so the path is too long wherever the scratch folder lies.
  ASSERT_EQ(host->Create(ks::Bstr(longPath), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(LastError().code, HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
}

TEST_F(QuaysideHost, TempFolderKeepsOnlyExistingFolders) {
  ks::Bstr value;
  host->get_TempFolder(value.Out());
  // The host adds the closing slash: the folder was set without one.
  EXPECT_EQ(value.Utf8(), dir.File("temp") + "/");
  // A folder that does not exist empties the value instead of leaving the earlier one in force.
  host->put_TempFolder(ks::Bstr(dir.Wide("no/such")));
  host->get_TempFolder(value.Out());
  EXPECT_EQ(value.View(), u"");
  // The identifier is kept as text and comes back as it was given, and a null string clears it.
  host->put_ImporterCLSID(ks::Bstr(u"{11111111-2222-3333-4444-555555555555}"));
  host->get_ImporterCLSID(value.Out());
  EXPECT_EQ(value.View(), u"{11111111-2222-3333-4444-555555555555}");
  host->put_ImporterCLSID(nullptr);
  host->get_ImporterCLSID(value.Out());
  EXPECT_EQ(value.View(), u"");
}

// The container class is there for as long as any host lives.
TEST_F(QuaysideHost, TheContainerClassOutlivesAnyOneHost) {
  // Asks the process's own class table, so the answer covers all hosts in the process and not just
  // this case's.
  const auto registered = [] {
    WNDCLASSEXW found{};
    found.cbSize = sizeof found;
    return GetClassInfoExW(nullptr, u"QuaysideAxWin", &found) != FALSE;
  };
  EXPECT_TRUE(registered());
  ks::ComPtr<IQuayHostComp> second;
  ASSERT_EQ(CoCreateInstance(CLSID_QuayHostComp, nullptr, CLSCTX_INPROC_SERVER, IID_IQuayHostComp, second.PutVoid()),
            S_OK);
  // One of two hosts goes, the count falls from 2 to 1 and the class stays. Releasing the second
  // below takes it to 0.
  host.Reset();
  EXPECT_TRUE(registered());
  second.Reset();
  EXPECT_FALSE(registered());
}

TEST_F(QuaysideHost, MessageTable) {
  struct Row {
    uint32_t code;
    const char16_t* text;
  };
  // The last row is a code without a text of its own, which gives an empty string and not some
  // general message.
  for (const Row& r : {Row{0xC00D000A, u"Failed to create obtain the working folder.\r\n"},
                       Row{0xC00D0064, u"The Quayside Component is not initialized.\r\n"},
                       Row{0xC00D0065, u"Failed to read or write the file.\r\n"},
                       Row{0xC00D0067, u"There is no workspace open.\r\n"},
                       Row{0xC00D0068, u"Failed to save file.\r\n"},
                       Row{0xC00D006A, u"Failed to create the workspace.\r\n"},
                       Row{0xC00D006B, u"Failed to create the workspace.\r\n"}, Row{0xC00D0066, u""}})
    EXPECT_EQ(quayside::QuayMessageText(static_cast<HRESULT>(r.code)), r.text) << std::hex << r.code;
  // Text 101 takes the component's name as an insert, while text 106 is complete without one.
  EXPECT_EQ(quayside::QuayString(101, u"Shell.Explorer"), u"Failed to create Component Shell.Explorer");
  EXPECT_EQ(quayside::QuayString(106), u"ActiveX initialization failed: Cannot get IOrbis interface.");
  // Another facility without a description of its own: the system's text.
  EXPECT_NE(quayside::QuayCodeText(E_POINTER), u"");
  // Unlike the table's texts above, which end in a line break, this one must contain none.
  EXPECT_EQ(quayside::QuayCodeText(E_POINTER).find(u"\r\n"), std::u16string::npos);
}

// The registry of holders behind the callbacks, with generic documents
// (no control window): numbering, lookups, activation, saving, closing.
TEST_F(QuaysideHost, RegistryNumbersLooksUpAndClosesHolders) {
  // Creating a document opens the workspace that the holders below belong to.
  ASSERT_TRUE(Create("new.3D"));
  auto manager = HostAs<IWorksheetComponentMgr>();
  auto saver = HostAs<IWorksheetComponentMgr2>();
  const ks::Bstr uid(u"{0A000000-0000-4000-8000-000000000001}");
  ks::ComPtr<IDispatch> first, second, found;
  ks::Bstr active, byName;
  ASSERT_EQ(manager->GetActiveComponentUID(active.Out()), S_OK);
  EXPECT_TRUE(active.IsNull());  // no document is active yet
  ASSERT_EQ(manager->CreateComponent(WorksheetTypeIE, uid, first.Put()), S_OK);
  ASSERT_EQ(manager->CreateComponent(WorksheetTypeIE, uid, second.Put()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());  // the same UID reaches the first holder
  // The path is given in quotes and names no file, so opening fails. The name "Page" is still
  // kept, as the lookup below shows.
  ASSERT_EQ(manager->OpenDocument(uid, ks::Bstr(u"Page"), ks::Bstr(u"\"" + dir.Wide("missing.html") + u"\"")), E_FAIL);
  ASSERT_EQ(manager->GetComponentUIDfromName(ks::Bstr(u"Page"), byName.Out()), S_OK);
  EXPECT_EQ(byName.View(), uid.View());
  // A name that is not found is no error: the call returns S_OK with a null string.
  ASSERT_EQ(manager->GetComponentUIDfromName(ks::Bstr(u"page"), byName.Out()), S_OK);
  EXPECT_TRUE(byName.IsNull());  // names compare with case
  VARIANT_BOOL activated = VARIANT_FALSE;
  ASSERT_EQ(manager->ActivateComponent(uid, ks::Bstr(u""), &activated), S_OK);
  EXPECT_EQ(activated, VARIANT_TRUE);
  ASSERT_EQ(manager->GetActiveComponentUID(active.Out()), S_OK);
  EXPECT_EQ(active.View(), uid.View());
  // Settings are not kept, but the answers are set.
  VARIANT_BOOL res = VARIANT_TRUE;
  // The value and the flags start out different from what is expected, so a member that wrote
  // nothing would be noticed.
  ks::Bstr value(u"stale");
  EXPECT_EQ(manager->SetDocSetting(uid, ks::Bstr(u"k"), ks::Bstr(u"v"), &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  res = VARIANT_TRUE;
  EXPECT_EQ(manager->GetDocSetting(uid, ks::Bstr(u"k"), value.Out(), ks::Bstr(u"d"), &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  EXPECT_TRUE(value.IsNull());
  // An unknown UID is neither saved nor closed.
  EXPECT_EQ(saver->SaveDocument(ks::Bstr(u"{0A000000-0000-4000-8000-0000000000FF}")), S_OK);
  // The holder is still there after the save with an unknown UID.
  ASSERT_EQ(manager->GetComponent(uid, found.Put()), S_OK);
  EXPECT_TRUE(found);
  // Here an unknown UID is a failure, whereas SaveDocument above answers it with S_OK.
  EXPECT_EQ(manager->UpdateComponent(ks::Bstr(u"{0A000000-0000-4000-8000-0000000000FF}")), E_FAIL);
}

// A generic document: its description must name a file beside it, a web
// address is fetched only when the host's registry allows it, and saving
// copies the document into the working folder next to a ks:GENDOC file.
TEST_F(QuaysideHost, GenericDocumentsStayBesideTheirDescription) {
  ASSERT_TRUE(Create("new.3D"));
  auto manager = HostAs<IWorksheetComponentMgr>();
  auto saver = HostAs<IWorksheetComponentMgr2>();
  std::ofstream(dir.File("page.html")) << "<html/>";
  // Writes a description naming the given document and returns its path. The stream is closed by
  // then, so the host reads a finished file.
  const auto describe = [&](const std::string& name, const std::string& document) {
    std::ofstream(dir.File(name)) << "<ks:GENDOC xmlns:ks=\"http://www.orvane.com/kestrane\"><ks:DOCUMENT>" << document
                                  << "</ks:DOCUMENT></ks:GENDOC>";
    return ks::Bstr(dir.Wide(name));
  };
  const ks::Bstr uid(u"{0A000000-0000-4000-8000-000000000002}");
  ks::ComPtr<IDispatch> viewer;
  ASSERT_EQ(manager->CreateComponent(WorksheetTypeIE, uid, viewer.Put()), S_OK);
  EXPECT_TRUE(viewer);  // an object of the host's own, never called
  EXPECT_EQ(manager->OpenDocument(uid, ks::Bstr(u"Up"), describe("up.xml", "../page.html")), E_FAIL);
  // This file exists, so the refusal is for the absolute path and not for a missing file.
  EXPECT_EQ(manager->OpenDocument(uid, ks::Bstr(u"Abs"), describe("abs.xml", dir.File("page.html"))), E_FAIL);
  // The address is this machine's own, so even a fetch allowed by mistake would not leave it.
  EXPECT_EQ(manager->OpenDocument(uid, ks::Bstr(u"Web"), ks::Bstr(u"http://127.0.0.1:9/page.html")), E_FAIL);
  // The same holder was refused three times above and still opens a proper description.
  ASSERT_EQ(manager->OpenDocument(uid, ks::Bstr(u"Page"), describe("good.xml", "page.html")), S_OK);
  ASSERT_EQ(saver->SaveDocument(uid), S_OK);
  ks::Bstr folder;
  host->get_WorkingFolder(folder.Out());
  // The copy takes the holder's UID as its name and keeps the extension. The folder's path already
  // ends in a slash, so the names are simply appended.
  EXPECT_EQ(Read(folder.Utf8() + uid.Utf8() + ".html"), "<html/>");
  const std::string gendoc = Read(folder.Utf8() + "plv_" + uid.Utf8() + ".xml");
  // The saved description names the copy without a folder, which meets the rule that a document
  // lies beside its description.
  EXPECT_NE(gendoc.find("<ks:DOCUMENT>" + uid.Utf8() + ".html</ks:DOCUMENT>"), std::string::npos) << gendoc;
}

// A holder whose control cannot be made: three attempts, then no control
// and the reason kept; the process goes on.
TEST(QuaysideDocument, ThreeFailedAttemptsLeaveTheHolderWithoutAControl) {
  // The least a holder needs from its host: no window, a working folder that does not exist and no
  // downloads.
  struct NoWindows final : quayside::QuayDocumentHost {
    HWND MainWindow() const override { return nullptr; }
    const ks::wstring& WorkingFolderPath() const override { return folder; }
    bool AllowDownloads() const override { return false; }
    ks::wstring folder = u"/nonexistent/";
  } host;
  // Fails each time a control is asked for and counts the attempts. The other overrides only make
  // the class complete.
  struct Refusing final : quayside::QuayDocument {
    using QuayDocument::QuayDocument;
    int attempts = 0;
    bool SaveBinaries(const ks::wstring&) override { return true; }
    bool SaveXml(const ks::wstring&) override { return true; }
    bool OpenFile(const ks::wstring&) override { return true; }
    ks::wstring GetControlName() const override { return u"none"; }
    bool CreateControl() override {
      ++attempts;
      controlFailure_ = quayside::QuayString(104);
      return false;
    }
  } holder(host);
  // Attach fails, yet the number and the UID given to it are kept, as the checks below show.
  EXPECT_FALSE(holder.Attach(7, u"{0A000000-0000-4000-8000-000000000003}"));
  EXPECT_EQ(holder.attempts, 3);
  EXPECT_EQ(holder.Number(), 7);
  EXPECT_EQ(holder.UidText(), u"{0A000000-0000-4000-8000-000000000003}");
  EXPECT_EQ(holder.Control(), nullptr);
  EXPECT_EQ(holder.ControlFailure(), u"ActiveX initialization failed.");
  // Without a control the command is answered with false instead of reaching for a null pointer.
  EXPECT_FALSE(holder.DoCommand(quayside::kQuaySaveThumbnail, u""));
}

TEST_F(QuaysideHost, AnImporterThatIsNotInstalledGivesItsCreationFailure) {
  auto importers = HostAs<IWorkspaceImporterMgr>();
  // A well-formed identifier under which no class is registered.
  host->put_ImporterCLSID(ks::Bstr(u"{5D1D3B51-0000-4000-8000-00000000D3E1}"));
  ks::ComPtr<IUnknown> importer;
  EXPECT_EQ(importers->GetImporter(ks::Bstr(dir.Wide("part.x")), importer.Put()), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(importer);
  // Text that is no identifier at all gives the same code as an unregistered class, not a parsing
  // error.
  host->put_ImporterCLSID(ks::Bstr(u"not a clsid"));
  EXPECT_EQ(importers->GetImporter(ks::Bstr(dir.Wide("part.x")), importer.Put()), REGDB_E_CLASSNOTREG);
  // Without one the import manager chooses: the native importer for QVM.
  host->put_ImporterCLSID(nullptr);
  EXPECT_EQ(importers->GetImporter(ks::Bstr(dir.Wide("part.qvm")), importer.Put()), S_OK);
  EXPECT_TRUE(importer);
  // An SDK importer is asked to show no window.
  host->put_ImporterCLSID(ks::Bstr(u"{773DB870-B7DA-4424-940C-36E8C71EC355}"));  // the fault importer
  ASSERT_EQ(importers->GetImporter(ks::Bstr(dir.Wide("part.ksfault")), importer.Put()), S_OK);
  ks::ComPtr<IKS_ImporterInfo> info;
  ASSERT_EQ(importer->QueryInterface(ks::IidOf<IKS_ImporterInfo>(), info.PutVoid()), S_OK);
  ks::Bstr first, description, options;
  // The third string holds the importer's options, where the setting made by the host can be read
  // back.
  ASSERT_EQ(info->GetDescriptions(first.Out(), description.Out(), options.Out()), S_OK);
  EXPECT_EQ(options.View(), u"ShowWindow:0;");
}

// ---- the commands' pieces -------------------------------------------------

ks::ComPtr<IKsXmlElement> ParsedRoot(const std::u16string& xml) {
  ks::ComPtr<IKsXmlDocument> doc;
  EXPECT_EQ(KsXmlCreateDocument(doc.Put()), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr(xml), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(xml);
  ks::ComPtr<IKsXmlElement> root;
  // After a failed parse the root stays null and the caller's assertion ends the case. ASSERT
  // macros cannot be used here because the function returns a value.
  if (ok) doc->get_documentElement(root.Put());
  return root;
}

TEST(QuaysideMarkupXml, TextIsEscapedAndTheElementsStandInOrder) {
  const ks::ComInit com;
  // Both builders have the same signature, so one loop holds them to the same rules.
  for (auto make : {quayside::QuayNoteMarkupXml, quayside::QuayTextMarkupXml}) {
    const std::u16string xml = make(u"a < b & \"c\"");
    EXPECT_EQ(xml.find(u'\n'), std::u16string::npos);
    // The comparison stops before the quotation marks, which XML allows unescaped in text. Parsing
    // the XML back below covers the whole string.
    EXPECT_NE(xml.find(u"a &lt; b &amp;"), std::u16string::npos) << ks::ToUtf8(xml);
    ks::ComPtr<IKsXmlElement> root = ParsedRoot(xml);
    ASSERT_TRUE(root);
    ks::ComPtr<IKsXmlNode> text;
    // In both kinds of markup the text element comes last.
    ASSERT_EQ(root->get_lastChild(text.Put()), S_OK);
    ks::Bstr name, value;
    text->get_nodeName(name.Out());
    text->get_text(value.Out());
    EXPECT_EQ(name.View(), u"ks:TEXT");
    EXPECT_EQ(value.View(), u"a < b & \"c\"");
  }
  const std::u16string note = quayside::QuayNoteMarkupXml(u"n");
  // Compared as raw text from position 0, because a parsed document would not show the order of
  // the attributes.
  EXPECT_EQ(note.rfind(u"<ks:MARKUP xmlns:ks=\"http://www.orvane.com/kestrane\" TYPE=\"note2d\" ID=\"\" STAYFRONT=\"True\" LOCKPOSITION=\"False\" VISIBLE=\"True\" "
                       u"TRANSPARENCY=\"0.00000000\"",
                       0),
            0u)
      << ks::ToUtf8(note);
  const std::u16string text = quayside::QuayTextMarkupXml(u"t");
  EXPECT_NE(text.find(u"<ks:POINTS><ks:PT>12.42411423 12.77882195</ks:PT><ks:PT>124.36972046 22.42164230</ks:PT>"),
            std::u16string::npos)
      << ks::ToUtf8(text);
}

TEST(QuaysideThumbnail, A800By600PictureGivesA120By90Bitmap) {
  ks::testing::ScratchFolder dir;
  const std::u16string picture = dir.Wide("BirdEyeTemp.bmp"), thumbnail = dir.Wide("plv_x.bmp");
  {
    // The inner block ends the bitmap's life, and with it any hold on the file, before the
    // thumbnail is made and the picture deleted.
    Gdiplus::Bitmap big(800, 600);
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::string buffer(size, '\0');
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    // The first installed encoder will do, whatever its format: GDI+ recognizes a picture by its
    // content and not by its extension.
    ASSERT_EQ(big.Save(picture.c_str(), &codecs[0].Clsid), Gdiplus::Ok);
  }
  ASSERT_TRUE(quayside::QuayThumbnailFromPicture(picture, thumbnail));
  EXPECT_FALSE(std::filesystem::exists(dir.File("BirdEyeTemp.bmp")));
  std::unique_ptr<Gdiplus::Image> small(Gdiplus::Image::FromFile(thumbnail.c_str()));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->GetWidth(), 120u);
  // 600 * 120 / 800 = 90, which divides without a remainder.
  EXPECT_EQ(small->GetHeight(), 90u);
  // A file that is no picture gives none.
  std::ofstream(dir.File("BirdEyeTemp.bmp")) << "no picture";
  // The picture cannot be read, so the answer is false and no thumbnail file is left behind.
  EXPECT_FALSE(quayside::QuayThumbnailFromPicture(picture, dir.Wide("other.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("other.bmp")));
}

TEST(QuaysideCommands, NamesCompareWithoutCaseAndEachKindHasItsOwn) {
  EXPECT_TRUE(quayside::QuayCommandIs(u"savepreview", quayside::kQuaySavePreview));
  EXPECT_TRUE(quayside::QuayCommandIs(u"COMPUTELOD", quayside::kQuayComputeLod));
  // The whole name has to match: one letter more makes it a different command.
  EXPECT_FALSE(quayside::QuayCommandIs(u"SavePreviews", quayside::kQuaySavePreview));
}

}  // namespace

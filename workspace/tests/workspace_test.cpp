// The workspace as a host meets it: documents made, named, catalogued,
// packed and read back; the errors it records; the version rules; the
// packages without a catalogue; and what a hostile package cannot do.
#include <sys/stat.h>

#include <filesystem>

#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// Drives the workspace through its COM interfaces and checks what it leaves on disk. A typical
// test calls New, adds worksheets, writes their files into the working folder, finalizes to a
// package and opens that in a second workspace to compare. Others open packages built by hand to
// pin down version handling, skipped entries and error codes. Operations that fail for an ordinary
// reason return S_OK with a false flag and record an error, so the tests look at the flag and
// LastError, not at the HRESULT.
constexpr HRESULT kNotFound = static_cast<HRESULT>(0xC00C006D);
// The literals do not fit a signed 32-bit HRESULT, hence the casts. The results are negative, as
// failure codes are, and compare directly with the signed code in the recorded error.
constexpr HRESULT kTypeUnknown = static_cast<HRESULT>(0xC00C01FA);
constexpr HRESULT kNot3D = static_cast<HRESULT>(0xC00C0069);
constexpr HRESULT kNothingToWrite = static_cast<HRESULT>(0xC00C00CB);
constexpr HRESULT kNoFolder = static_cast<HRESULT>(0xC00C0064);
constexpr HRESULT kNewer = static_cast<HRESULT>(0xC00C025B);
constexpr HRESULT kNameInvalid = static_cast<HRESULT>(0xC00C01F9);
constexpr HRESULT kNameTaken = static_cast<HRESULT>(0xC00C01F7);
constexpr HRESULT kDocNotFound = static_cast<HRESULT>(0xC00C01F4);

using Atelier3DWorkspace = WorkspaceTest;

TEST_F(Atelier3DWorkspace, NewNamesFilesAndCatalogue) {
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(workspace->New(&ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  auto first = New(WorksheetTypeOrbisXML, u"Scene");
  auto second = New(WorksheetTypeOrbisXML, u"scene");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Name(first.Get()), u"Scene");
  // Names are compared without regard to case, so "scene" collides with "Scene". It keeps its own
  // spelling and gets a number.
  EXPECT_EQ(Name(second.Get()), u"scene(1)");
  // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
  EXPECT_EQ(Uid(first.Get()).size(), 38u);
  EXPECT_NE(Uid(first.Get()), Uid(second.Get()));
  // The file is named after the identifier, not the document name, so names with characters that
  // no file system takes do no harm here.
  EXPECT_EQ(File(first.Get()), u"plv_" + Uid(first.Get()) + u".xml");
  // The catalogue a first New starts has no WKS_BUILD and lists both.
  const std::string catalog = ks::testing::FileBytes(Folder() + "ks_catalog.xml");
  EXPECT_EQ(catalog.find("WKS_BUILD"), std::string::npos);
  EXPECT_NE(catalog.find(ks::ToUtf8(Uid(second.Get()))), std::string::npos);
  EXPECT_TRUE(WellFormed(Folder() + "ks_catalog.xml"));
  // Item counts from 1.
  ks::ComPtr<IDispatch> item;
  EXPECT_EQ(Sheets()->get_Item(0, item.Put()), E_INVALIDARG);
  // Two documents take the items 1 and 2. Zero is a bad argument, while 3 is a plain failure.
  EXPECT_EQ(Sheets()->get_Item(3, item.Put()), E_FAIL);
  EXPECT_EQ(Sheets()->get_Item(1, item.Put()), S_OK);
  // The collection returns the very object that New gave out, not a second wrapper for the same
  // document.
  EXPECT_EQ(item.Get(), static_cast<IDispatch*>(first.Get()));
}

TEST_F(Atelier3DWorkspace, RenamingRules) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  auto part = New(WorksheetTypeOrbisXML, u"Part");
  auto other = New(WorksheetTypePloverXML, u"B");
  // The cases run in order on one worksheet, so each starts from the name the last success left.
  // "b" meets the other document's "B" and becomes "b(1)", yet " B" with a leading space is
  // refused as taken. "PART" passes because no other document has that name.
  struct Case {
    const char16_t* proposed;
    const char16_t* name;  // null: the rename fails
    HRESULT code;
  } cases[] = {
      {u"a/b", u"a b", 0},     {u"", u"Document", 0},  {u"b", u"b(1)", 0},
      {u"  ", nullptr, kNameInvalid}, {u" B", nullptr, kNameTaken}, {u"PART", u"PART", 0},
  };
  for (const auto& c : cases) {
    VARIANT_BOOL done = VARIANT_FALSE;
    // A refused name is no COM failure: the call returns S_OK, and the flag and the recorded error
    // tell the outcome.
    ASSERT_EQ(part->SetName(ks::Bstr(c.proposed), &done), S_OK);
    if (c.name) {
      EXPECT_EQ(done, VARIANT_TRUE) << ks::ToUtf8(c.proposed);
      EXPECT_EQ(Name(part.Get()), c.name);
    } else {
      EXPECT_EQ(done, VARIANT_FALSE);
      EXPECT_EQ(LastError().code, c.code);
      EXPECT_EQ(LastError().description, u"Atelier3D::Worksheet::SetName");
    }
  }
  // Find by UID (a brace) or by name, without regard to case.
  ks::ComPtr<IWorksheet> found;
  Sheets()->Find(ks::Bstr(Uid(other.Get())), found.Put());
  EXPECT_EQ(found.Get(), other.Get());
  Sheets()->Find(ks::Bstr(u"b"), found.Put());
  EXPECT_EQ(found.Get(), other.Get());
  // The pointer still holds the last match, so this also shows that a failed search leaves it
  // null.
  Sheets()->Find(ks::Bstr(u"{nothing}"), found.Put());
  EXPECT_FALSE(found);
  EXPECT_EQ(LastError().code, kDocNotFound);
}

TEST_F(Atelier3DWorkspace, FailuresAreRecorded) {
  EXPECT_FALSE(Open(root.File("missing.3D")));
  EXPECT_EQ(LastError().code, kNotFound);
  // The file exists, so the open gets past the missing-file error and fails on the type instead.
  Write(root.File("notes.xyz"), "x");
  EXPECT_FALSE(Open(root.File("notes.xyz")));
  EXPECT_EQ(LastError().code, kTypeUnknown);
  EXPECT_EQ(LastError().title, u"The document type could not be detected.\r\n");
  EXPECT_EQ(LastError().description, u"Atelier3D::Workspace::Open");
  VARIANT_BOOL state = VARIANT_FALSE;
  workspace->get_ErrorState(&state);
  EXPECT_EQ(state, VARIANT_TRUE);

  VARIANT_BOOL ok = VARIANT_FALSE;
  // Only the extension matters here: lower case is accepted, and the folder /a need not exist.
  workspace->ChangeFileName(ks::Bstr(u"/a/b.3d"), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  workspace->ChangeFileName(ks::Bstr(u"/a/b.zip"), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(LastError().code, kNot3D);
  ks::Bstr name;
  // The refused .zip name must leave the earlier name in place.
  workspace->get_FileName(name.Out());
  EXPECT_EQ(name.Str(), u"/a/b.3d");

  // A new workspace without documents has nothing to pack. Finalize must fail before it creates
  // the target file.
  workspace->New(&ok);
  workspace->Finalize(&ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(LastError().code, kNothingToWrite);
  EXPECT_FALSE(std::filesystem::exists("/a/b.3d"));

  // The path is taken before Close, since afterwards the workspace no longer gives one.
  const std::string folder = Folder();
  workspace->Close();
  EXPECT_FALSE(std::filesystem::exists(folder));
  ks::Bstr path;
  workspace->GetWorkingFolder(path.Out(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  EXPECT_EQ(LastError().code, kNoFolder);

  // 303 characters with the extension. The expected code is the Windows error 206, file name too
  // long, in its HRESULT form: facility 7, code 0xCE.
  const std::u16string longPath(300, u'x');
  workspace->Open(ks::Bstr(longPath + u".3D"), 0, &ok);
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0x800700CE));
  // Null arguments are a caller's mistake and come back as the HRESULT itself, unlike the failures
  // above.
  EXPECT_EQ(workspace->Open(nullptr, 0, &ok), E_INVALIDARG);
  EXPECT_EQ(workspace->New(nullptr), E_INVALIDARG);
}

TEST_F(Atelier3DWorkspace, PackageRoundTrip) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  // Types written and read back: 1, 2, 3, 5, 7, 8 reopen as 1, 2, 2, 1, 7, 1.
  const WorksheetType written[] = {WorksheetTypeOrbisXML, WorksheetTypePloverXML, WorksheetTypeRaster,
                                   WorksheetTypeNative3D, WorksheetTypeIE,        WorksheetTypeDot3D};
  const WorksheetType read[] = {WorksheetTypeOrbisXML, WorksheetTypePloverXML, WorksheetTypePloverXML,
                                WorksheetTypeOrbisXML, WorksheetTypeIE,        WorksheetTypeOrbisXML};
  for (WorksheetType type : written) {
    // All six ask for the same name, so this also runs the numbering. The content goes under the
    // file name that the sheet reports.
    auto sheet = New(type, u"Doc");
    Write(Folder() + ks::ToUtf8(File(sheet.Get())), "<doc/>");
  }
  ks::ComPtr<IWorksheetSettings> settings;
  Sheet(workspace.Get(), 1)->GetSettings(settings.Put());
  VARIANT_BOOL done;
  settings->SetValue(ks::Bstr(u"Color"), ks::Bstr(u"red & <blue>"), &done);
  // The set goes through, but the name has spaces and cannot be an XML element name, so it must be
  // gone after reopening.
  settings->SetValue(ks::Bstr(u"not a name"), ks::Bstr(u"lost"), &done);
  // No catalogue entry mentions this file. It must be packed all the same, with its subfolder in
  // the entry name.
  Write(Folder() + "parts/gear.qvm", "mesh");
  const std::string package = root.File("out/round.3D");
  std::filesystem::create_directories(root.File("out"));
  ASSERT_TRUE(Finalize(workspace.Get(), package)) << ks::ToUtf8(LastError().title);

  const std::string names = ZipNames(package);
  if (!names.empty()) {
    // Six characters of archive comment and the newline after it.
    EXPECT_EQ(names.substr(0, 7), "3Dv1.0\n");
    for (const char* entry : {"ks_catalog.xml", "properties.xml", "view3D.xml", "\\parts\\gear.qvm"})
      EXPECT_NE(names.find(entry), std::string::npos) << entry << "\n" << names;
    EXPECT_EQ(names.find(".lock"), std::string::npos);
  }
  EXPECT_TRUE(WellFormed(Folder() + "ks_catalog.xml"));
  EXPECT_TRUE(WellFormed(Folder() + "properties.xml"));
  // The build number is absent from the catalogue that New starts, so finding it here shows that
  // Finalize wrote the catalogue again.
  EXPECT_NE(ks::testing::FileBytes(Folder() + "ks_catalog.xml").find("WKS_BUILD=\"1347\""), std::string::npos);

  // The first workspace stays open, so the identifiers of both can be compared side by side.
  auto reopened = MakeWorkspace();
  VARIANT_BOOL opened = VARIANT_FALSE;
  ASSERT_EQ(reopened->Open(ks::Bstr(ks::ToUtf16(package)), WorkspaceOpenFlagSilentMode, &opened), S_OK);
  ASSERT_EQ(opened, VARIANT_TRUE) << ks::ToUtf8(LastError(reopened.Get()).title);
  ASSERT_EQ(Count(reopened.Get()), 6);
  for (LONG i = 0; i < 6; ++i) {
    // The arrays count from 0 and the items from 1. Order and identifiers must survive even where
    // the type changes.
    auto sheet = Sheet(reopened.Get(), i + 1);
    EXPECT_EQ(Type(sheet.Get()), read[i]) << i;
    EXPECT_EQ(Uid(sheet.Get()), Uid(Sheet(workspace.Get(), i + 1).Get()));
  }
  ks::ComPtr<IWorksheetSettings> back;
  Sheet(reopened.Get(), 1)->GetSettings(back.Put());
  ks::Bstr color;
  back->GetValue(ks::Bstr(u"Color"), nullptr, color.Out());
  EXPECT_EQ(color.Str(), u"red & <blue>");
  LONG count = 0;
  back->GetCount(&count);
  EXPECT_EQ(count, 1);  // the name that is no XML name was not stored
  LONG version = 0;
  reopened->get_Version(&version);
  EXPECT_EQ(version, 1003);
}

TEST_F(Atelier3DWorkspace, NamesAndSettingsAreEscaped) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  // New takes a name as given: the catalogue must carry it whole.
  const std::u16string name = u"a\"<&>'b \U0001F600 ]]>";
  // The name holds each character that XML reserves, the end mark of a CDATA section and a
  // character that takes two UTF-16 units. SetName would have changed or refused some names; New
  // does not.
  auto sheet = New(WorksheetTypePloverXML, name.c_str());
  ks::ComPtr<IWorksheetSettings> settings;
  sheet->GetSettings(settings.Put());
  // Written raw, this value would close its own element and open another. The count of 1 and the
  // unchanged text below show that it was stored as text.
  settings->SetValue(ks::Bstr(u"Note"), ks::Bstr(u"</ks:Note><ks:Evil>1"), &ok);
  Write(Folder() + ks::ToUtf8(File(sheet.Get())), "<page/>");
  const std::string package = root.File("escaped.3D");
  ASSERT_TRUE(Finalize(workspace.Get(), package));
  EXPECT_TRUE(WellFormed(Folder() + "ks_catalog.xml"));
  auto reopened = MakeWorkspace();
  ASSERT_EQ(reopened->Open(ks::Bstr(ks::ToUtf16(package)), WorkspaceOpenFlagSilentMode, &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE);
  auto back = Sheet(reopened.Get(), 1);
  EXPECT_EQ(Name(back.Get()), name);
  ks::ComPtr<IWorksheetSettings> backSettings;
  back->GetSettings(backSettings.Put());
  ks::Bstr note;
  backSettings->GetValue(ks::Bstr(u"Note"), nullptr, note.Out());
  EXPECT_EQ(note.Str(), u"</ks:Note><ks:Evil>1");
  LONG count = 0;
  backSettings->GetCount(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(Atelier3DWorkspace, TwoDimensionalPackageReopens) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  auto sheet = New(WorksheetTypePloverXML, u"Plan");
  Write(Folder() + ks::ToUtf8(File(sheet.Get())), "<page/>");
  const std::string package = root.File("plan.3D");
  ASSERT_TRUE(Finalize(workspace.Get(), package));
  EXPECT_FALSE(std::filesystem::exists(Folder() + "view3D.xml"));  // no 3D document to copy
  // SAVED_AS goes with the 3D copy, so a package with only a 2D document must not name one.
  EXPECT_EQ(ks::testing::FileBytes(Folder() + "properties.xml").find("SAVED_AS"), std::string::npos);
  auto reopened = MakeWorkspace();
  ASSERT_EQ(reopened->Open(ks::Bstr(ks::ToUtf16(package)), WorkspaceOpenFlagSilentMode, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(LastError(reopened.Get()).title);
  EXPECT_EQ(Count(reopened.Get()), 1);
}

TEST_F(Atelier3DWorkspace, FailedFinalizeKeepsTheOldPackage) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  New(WorksheetTypeOrbisXML, u"Scene");
  const std::string package = root.File("keep.3D");
  // Text that is no package at all, so that any write to the target would show.
  Write(package, "the old package");
  // A pipe is no file a package can hold: the pack fails half way.
  ASSERT_EQ(mkfifo((Folder() + "zz.pipe").c_str(), 0600), 0);
  // The flag is false, so the fixture skips its package checks, which this file could not pass.
  EXPECT_FALSE(Finalize(workspace.Get(), package));
  EXPECT_EQ(ks::testing::FileBytes(package), "the old package");
  // The new package is built beside the target under this name, and a failed pack must remove it
  // again.
  EXPECT_FALSE(std::filesystem::exists(package + ".ksws-new"));
}

TEST_F(Atelier3DWorkspace, VersionRules) {
  const std::string scene = "<ks:OXSCENE xmlns:ks='http://www.orvane.com/kestrane'/>";
  const std::string entry =
      "<ks:DOCUMENT TYPE='Orbis' ID='S' UID='{11111111-2222-3333-4444-555555555555}'>plv_s.xml</ks:DOCUMENT>";
  // The version decides which file supplies the scene. At 1003, or with no properties, the
  // catalogue's own file stays "mine". At 806 it is overwritten from view3d.xml, "old". At 807
  // SAVED_AS names the source, and "Saved.XML" finds saved.xml whatever the case. 1004 is newer
  // than supported and is refused.
  struct Case {
    std::string properties;  // empty: none
    bool opens;
    LONG version;
    const char* sceneAfter;  // content of plv_s.xml after opening
  } cases[] = {
      {"", true, 1003, "mine"},
      {Properties(1003), true, 1003, "mine"},
      {Properties(1003, "", "ks:"), true, 1003, "mine"},
      {Properties(806), true, 806, "old"},
      {Properties(807, "Saved.XML"), true, 807, "saved"},
      {Properties(1004), false, 0, nullptr},
  };
  for (const auto& c : cases) {
    // Each candidate file has its own content, so the text found after opening tells which one was
    // used.
    std::map<std::string, std::string> files = {
        {"ks_catalog.xml", Catalog(entry)}, {"plv_s.xml", "mine"}, {"view3d.xml", "old"}, {"saved.xml", "saved"}};
    if (!c.properties.empty()) files["properties.xml"] = c.properties;
    const std::string package = Package("v.3D", files);
    // A fresh workspace for each case, so that no version, document or error carries over from the
    // one before.
    workspace = MakeWorkspace();
    EXPECT_EQ(Open(package), c.opens) << c.properties;
    if (!c.opens) {
      EXPECT_EQ(LastError().code, kNewer);
      EXPECT_EQ(Count(workspace.Get()), 0);  // left closed
      continue;
    }
    LONG version = 0;
    workspace->get_Version(&version);
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(ks::testing::FileBytes(Folder() + "plv_s.xml"), c.sceneAfter) << c.properties;
  }
}

TEST_F(Atelier3DWorkspace, SceneOnlyPackage) {
  // There is no catalogue, so the one document must be made from the scene itself: its identifier
  // is the geometry's UID, and its name is the geometry's file name without folder and extension.
  const std::string package = Package(
      "scene.3D", {{"view3d.xml", "<ks:OXSCENE xmlns:ks='http://www.orvane.com/kestrane'><ks:GEOMETRY ID='parts/gear.qvm' "
                                  "UID='{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}'>gear.qvm</ks:GEOMETRY></ks:OXSCENE>"}});
  ASSERT_TRUE(Open(package)) << ks::ToUtf8(LastError().title);
  ASSERT_EQ(Count(workspace.Get()), 1);
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Name(sheet.Get()), u"gear");
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeOrbisXML);
  EXPECT_EQ(File(sheet.Get()), u"plv_{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}.xml");
  // The package holds only view3d.xml, so the file under the document's own name must have been
  // made while opening.
  EXPECT_TRUE(std::filesystem::exists(Folder() + ks::ToUtf8(File(sheet.Get()))));
}

TEST_F(Atelier3DWorkspace, HostileCatalogueEntriesAreSkipped) {
  // Five entries must drop out: a path that climbs out of the folder, an absolute path, a
  // thumbnail outside the folder, an unknown type and an empty ID. The last one, "ok", stays,
  // which also shows that the type is matched without regard to case. A setting without a document
  // and a SAVED_AS outside the folder must not stop the open.
  const std::string package = Package(
      "hostile.3D",
      {{"ks_catalog.xml",
        Catalog("<ks:DOCUMENT TYPE='Orbis' ID='up'>../x.xml</ks:DOCUMENT>"
                "<ks:DOCUMENT TYPE='Orbis' ID='abs'>/etc/passwd</ks:DOCUMENT>"
                "<ks:DOCUMENT TYPE='Plover' ID='thumb' Thumbnail='../../t.bmp'>plv_t.xml</ks:DOCUMENT>"
                "<ks:DOCUMENT TYPE='Nonsense' ID='odd'>plv_o.xml</ks:DOCUMENT>"
                "<ks:DOCUMENT TYPE='orbis' ID=''>plv_e.xml</ks:DOCUMENT>"
                "<ks:DOCUMENT TYPE='plover' ID='ok' UID='not a guid'>plv_ok.xml</ks:DOCUMENT>"
                "<ks:SETTING UID='{00000000-0000-0000-0000-000000000001}'><ks:Stray>1</ks:Stray></ks:SETTING>")},
       {"properties.xml", Properties(807, "../../escape.xml")}});
  ASSERT_TRUE(Open(package)) << ks::ToUtf8(LastError().title);
  ASSERT_EQ(Count(workspace.Get()), 1);
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Name(sheet.Get()), u"ok");
  EXPECT_EQ(Uid(sheet.Get()).size(), 38u);  // a new identifier for the one that does not parse
}

TEST_F(Atelier3DWorkspace, BrokenInputGivesErrors) {
  // The first four bytes are a zip signature and the rest is not, so a check of the signature
  // alone would let it through. Only some error is required, not a particular code.
  Write(root.File("broken.3D"), "PK\x03\x04 not really a zip");
  EXPECT_FALSE(Open(root.File("broken.3D")));
  EXPECT_NE(LastError().code, 0);
  // A sound archive with neither a catalogue nor a scene, so there is nothing to build a document
  // from.
  const std::string noCatalog = Package("empty.3D", {{"readme.txt", "x"}});
  EXPECT_FALSE(Open(noCatalog));
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C012C));
  // Here the catalogue is present but its root tag never ends. It must give a code of its own,
  // apart from the one for a missing catalogue.
  const std::string badXml = Package("bad.3D", {{"ks_catalog.xml", "<ks:CATALOG"}});
  EXPECT_FALSE(Open(badXml));
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C00CD));
}

}  // namespace
}  // namespace atelier3d_test

// The collection's other ways in (a file of each kind, copies from another
// workspace and another collection), the catalogue read from a structured
// storage, the version question asked of a person, and Export's answers.
#include <filesystem>

#include "platform/com/storage.h"
#include "platform/registry/registry.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "testing/fresh_registry.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

using Atelier3DCollection = WorkspaceTest;

// Each file holds the same single byte, so the extension alone can decide the worksheet type. The
// cases mix lower and upper case (.3d, .WMF, .QVM), which also checks that the match ignores case.
TEST_F(Atelier3DCollection, AddByKind) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  struct Case {
    const char* file;
    WorksheetType type;
  } cases[] = {{"plan.3d", WorksheetTypeDot3D},
               {"chart.WMF", WorksheetTypeEMF},
               {"photo.tif", WorksheetTypeRaster},
               {"part.QVM", WorksheetTypeNative3D}};  // the import manager knows the native importer's files
  for (const auto& c : cases) {
    Write(root.File(c.file), "x");
    ks::ComPtr<IWorksheet> sheet;
    ASSERT_EQ(Sheets()->Add(ks::Variant(ks::ToUtf16(root.File(c.file))), sheet.Put()), S_OK);
    // Checked apart from the HRESULT, because Add can return S_OK and still hand back no
    // worksheet, as the unknown extension below shows.
    ASSERT_TRUE(sheet) << c.file;
    EXPECT_EQ(Type(sheet.Get()), c.type);
    ks::Bstr linked;
    sheet->get_LinkedDocumentPath(linked.Out());
    // The worksheet links to the file where it lies; for these kinds the path is not moved into
    // the working folder.
    EXPECT_EQ(linked.Utf8(), root.File(c.file));
  }
  ks::ComPtr<IWorksheet> none;
  // An argument of the wrong type fails the call itself. A file of unknown kind instead gives
  // S_OK, an empty pointer and a code in LastError, so callers must look at both.
  EXPECT_EQ(Sheets()->Add(ks::Variant(int32_t{3}), none.Put()), E_INVALIDARG);
  Write(root.File("notes.unknownkind"), "x");
  EXPECT_EQ(Sheets()->Add(ks::Variant(ks::ToUtf16(root.File("notes.unknownkind"))), none.Put()), S_OK);
  EXPECT_FALSE(none);
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C01FA));
}

TEST_F(Atelier3DCollection, WebContentIsCopiedBesideItsNamesake) {
  // A registry of this test's own, in which ".txt" has a content type.
  ks::testing::ScratchFolder registry;
  const char* build = std::getenv("KESTRANE_REGISTRY_ROOT");
  // Stops the test here when the variable is not set, before the null pointer could reach
  // CopyRegistry.
  ASSERT_TRUE(build);
  ks::testing::CopyRegistry(build, registry.File("hives"));
  // Must be in force before the key is written, so that the content type goes into the copied
  // hives and not into the registry the other tests share.
  ks::testing::ScopedRegistryRoot use(registry.File("hives"));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, u".txt", &key), ERROR_SUCCESS);
  constexpr char16_t kType[] = u"text/plain";
  // The size is in bytes and includes the terminating null: 10 characters plus 1, at 2 bytes each,
  // make 22.
  ASSERT_EQ(RegSetValueExW(key, u"Content Type", 0, REG_SZ, reinterpret_cast<const BYTE*>(kType), sizeof kType),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // This workspace is made after the scoped registry root is in place, and the helpers below are
  // given it explicitly, since without an argument they use the fixture's.
  auto ws = MakeWorkspace();
  VARIANT_BOOL ok;
  ws->New(&ok);
  // The two files share a name but not their content, so the byte checks at the end show which
  // text landed in which file.
  Write(Folder(ws.Get()) + "name.txt", "already here");
  Write(root.File("name.txt"), "added");
  ks::ComPtr<IWorksheet> sheet;
  ASSERT_EQ(Sheets(ws.Get())->Add(ks::Variant(ks::ToUtf16(root.File("name.txt"))), sheet.Put()), S_OK);
  ASSERT_TRUE(sheet) << ks::ToUtf8(LastError(ws.Get()).title);
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeIE);
  ks::Bstr linked;
  sheet->get_LinkedDocumentPath(linked.Out());
  // Here the link points at the copy in the working folder, unlike the kinds in AddByKind. The
  // taken name gets a number before its extension: name.txt becomes name(1).txt.
  EXPECT_EQ(linked.Utf8(), Folder(ws.Get()) + "name(1).txt");
  EXPECT_EQ(ks::testing::FileBytes(Folder(ws.Get()) + "name(1).txt"), "added");
  EXPECT_EQ(ks::testing::FileBytes(Folder(ws.Get()) + "name.txt"), "already here");
}

TEST_F(Atelier3DCollection, CopiesFromAnotherWorkspaceAndCollection) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  auto source = MakeWorkspace();
  source->New(&ok);
  ks::ComPtr<IWorksheet> original;
  Sheets(source.Get())->New(WorksheetTypeOrbisXML, ks::Bstr(u"Part"), original.Put());
  ks::ComPtr<IWorksheetSettings> settings;
  original->GetSettings(settings.Put());
  settings->SetValue(ks::Bstr(u"x"), ks::Bstr(u"1"), &ok);
  // Takes the name in the target first, in another case, to force a clash when "Part" is copied
  // in.
  New(WorksheetTypeOrbisXML, u"part");

  ks::ComPtr<IWorksheet> copy;
  ASSERT_EQ(Sheets()->CopyFromWorkspace(source.Get(), ks::Bstr(u"PART"), copy.Put()), S_OK);
  ASSERT_TRUE(copy) << ks::ToUtf8(LastError().title);
  // The lookup of "PART" ignores case and the copy keeps the source's spelling. "part" already
  // exists in the target, so "(1)" is appended.
  EXPECT_EQ(Name(copy.Get()), u"Part(1)");
  // A copy keeps the UID of its original; only the name is made unique.
  EXPECT_EQ(Uid(copy.Get()), Uid(original.Get()));
  ks::Bstr linked;
  copy->get_LinkedDocumentPath(linked.Out());
  // The copy's linked document is the original's XML file, still in the source workspace's folder.
  EXPECT_EQ(linked.Utf8(), Folder(source.Get()) + ks::ToUtf8(File(original.Get())));
  ks::ComPtr<IWorksheetSettings> copied;
  copy->GetSettings(copied.Put());
  LONG count = 0;
  copied->GetCount(&count);
  EXPECT_EQ(count, 1);
  // The copied setting is already in the target's catalogue on disk, with no Finalize called.
  EXPECT_NE(ks::testing::FileBytes(Folder() + "ks_catalog.xml").find("<ks:x>1</ks:x>"), std::string::npos);

  ks::ComPtr<IWorksheets> temp;
  workspace->GetTempWorksheets(temp.Put());
  ks::ComPtr<IWorksheet> twin;
  ASSERT_EQ(temp->CopyFromWorksheets(Sheets().Get(), ks::Bstr(u"Part(1)"), twin.Put()), S_OK);
  ASSERT_TRUE(twin);
  EXPECT_EQ(Uid(twin.Get()), Uid(copy.Get()));
  // The temporary collection takes worksheets from its own workspace's collection only. The
  // refusal is S_OK with an empty pointer, so the twin from the copy above must be gone from the
  // variable afterwards.
  ASSERT_EQ(temp->CopyFromWorksheets(Sheets(source.Get()).Get(), ks::Bstr(u"Part"), twin.Put()), S_OK);
  EXPECT_FALSE(twin);
  EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C01F8));
  // A collection of another workspace is not taken either.
  workspace->SetWorksheets(Sheets(source.Get()).Get(), &ok);
  EXPECT_EQ(ok, VARIANT_FALSE);
  workspace->SetWorksheets(temp.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  // The workspace held "part" and "Part(1)". After the swap it shows the temporary collection,
  // which holds just the twin, so the count drops from 2 to 1.
  EXPECT_EQ(Count(workspace.Get()), 1);
}

TEST_F(Atelier3DCollection, CatalogueFromAStorage) {
  VARIANT_BOOL ok;
  workspace->New(&ok);
  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(storage->CreateStream(u"ks_catalog.xml", STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put()), S_OK);
  // The text opens with a UTF-8 byte order mark, and the ID holds é as the two bytes C3 A9. The
  // name check below expects the single character U+00E9, so the mark must be skipped and the
  // bytes decoded.
  const std::string text = "\xEF\xBB\xBF" + Catalog("<ks:DOCUMENT TYPE='IE' ID='H\xC3\xA9llo'>page.html</ks:DOCUMENT>");
  ULONG written = 0;
  stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
  // Releases the writer first, so that no stream on this element is still open when OpenStorage
  // reads it.
  stream.Reset();
  ASSERT_EQ(workspace->OpenStorage(storage.Get(), 0, &ok), S_OK);
  ASSERT_EQ(ok, VARIANT_TRUE) << ks::ToUtf8(LastError().title);
  ASSERT_EQ(Count(workspace.Get()), 1);
  EXPECT_EQ(Name(Sheet(workspace.Get(), 1).Get()), u"H\u00e9llo");
  EXPECT_EQ(workspace->OpenStorage(nullptr, 0, &ok), E_INVALIDARG);
}

TEST_F(Atelier3DCollection, NewerVersionIsAsked) {
  const std::string package =
      Package("new.3D", {{"ks_catalog.xml", Catalog("<ks:DOCUMENT TYPE='Orbis' ID='S'>s.xml</ks:DOCUMENT>")},
                         {"properties.xml", Properties(1004)}});
  for (int answer : {IDCANCEL, IDOK}) {
    ks::ui::ModalScript script;
    script.AnswerMessageBox(answer);
    // Replaces the fixture's workspace for each answer, so that Open and LastError work on a fresh
    // one and the cancelled round leaves nothing for the next.
    workspace = MakeWorkspace();
    EXPECT_EQ(Open(package, WorkspaceOpenFlagNone), answer == IDOK);
    EXPECT_EQ(script.Unanswered(), 0);
    if (answer == IDCANCEL) {
      EXPECT_EQ(LastError().code, static_cast<HRESULT>(0xC00C025B));
    }
  }
}

TEST_F(Atelier3DCollection, ExportAnswers) {
  // Starts as true, so that the false below can only have been written by Export.
  VARIANT_BOOL ok = VARIANT_TRUE;
  // Without a component manager nothing is exported.
  EXPECT_EQ(workspace->Export(ks::Bstr(u"STL"), ks::Bstr(u"/tmp/x.stl"), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_FALSE);
  // A null path is an argument error even with no component manager set, where a complete call
  // returns S_OK.
  EXPECT_EQ(workspace->Export(ks::Bstr(u"STL"), nullptr, &ok), E_INVALIDARG);
}

}  // namespace
}  // namespace atelier3d_test

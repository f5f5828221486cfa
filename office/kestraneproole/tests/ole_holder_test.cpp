// The embedded-document holder: which files it owns and deletes, the
// unique temporary names, and IPersistFile over it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "office/kestraneproole/src/ole_file_copy.h"
#include "office/kestraneproole/tests/test_ole_object.h"
#include "platform/base/tempfile.h"
#include "platform/com/taskmem.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// GetCurFile hands back a string from the COM task allocator, and the caller frees it with
// CoTaskMemFree. A null name becomes the text "<null>", so a failed comparison prints something
// readable instead of building a view on null.
std::string CurFile(IPersistFile* file) {
  LPOLESTR name = nullptr;
  EXPECT_EQ(file->GetCurFile(&name), S_OK);
  const std::string text = name ? ks::ToUtf8(ks::WView(name)) : "<null>";
  CoTaskMemFree(name);
  return text;
}

// The name is appended straight to TempFolder(), outside the scratch folder. Nothing here removes
// the file again, so a test has to hand it to an object that owns it or unlink it itself.
std::string TempFile(const std::string& name, const std::string& bytes = "doc") {
  const std::string path = ks::TempFolder() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(OleHolder, OwnedDocumentsGoWhenReplacedOrWithTheObject) {
  ks::testing::ScratchFolder dir;
  const std::string kept = dir.File("kept.3D");
  std::ofstream(kept) << "caller's";
  const std::string owned = TempFile("~KSRS1.3D");
  {
    // The inner scope ends the object's life before the last two checks, so they see what its
    // destructor did with the files.
    proole_test::TestOleObject object;
    object.SetDocumentFile(ks::ToUtf16(owned).c_str(), nullptr, true);
    EXPECT_EQ(CurFile(object.File()), owned);
    object.SetDocumentFile(ks::ToUtf16(kept).c_str(), nullptr, false);
    EXPECT_FALSE(fs::exists(owned)) << "an owned file goes when replaced";
    // This owned file is still the current document when the scope closes, and neither Close nor
    // ReleaseDocumentFile is called on it.
    object.SetDocumentFile(ks::ToUtf16(TempFile("~KSRS2.3D")).c_str(), nullptr, true);
  }
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(ks::TempFolder() + "~KSRS2.3D")) << "destroyed without Close, the copy still goes";
}

TEST(OleHolder, KsoemNamesAreOwnedOnlyAsTheSuitesOwnTemporaryFiles) {
  ks::testing::ScratchFolder dir;
  const std::string elsewhere = dir.File("~ksoem report.3D");
  std::ofstream(elsewhere) << "a caller's file of that name";
  const std::string ours = TempFile("~KSOEM42.3D");
  // The link has the right folder and the right prefix but leads to a caller's file, so name and
  // place alone must not be enough for ownership.
  const std::string link = ks::TempFolder() + "~KSOEMlink.3D";
  ASSERT_EQ(symlink(elsewhere.c_str(), link.c_str()), 0);
  struct Case {
    std::string path;
    bool owned;
  };
  for (const Case& c : {Case{ours, true}, Case{elsewhere, false}, Case{link, false}}) {
    proole_test::TestOleObject object;
    // The owned argument is false for all three paths. Ownership reported afterwards can therefore
    // only come from the path itself.
    object.SetDocumentFile(ks::ToUtf16(c.path).c_str(), nullptr, false);
    EXPECT_EQ(object.IsDocumentOwned(), c.owned) << c.path;
    object.ReleaseDocumentFile();
    // symlink_status looks at the link itself. A plain exists would follow it to the target and
    // miss a deleted link.
    EXPECT_EQ(fs::exists(fs::symlink_status(c.path)), !c.owned) << c.path;
  }
  EXPECT_TRUE(fs::exists(elsewhere));
  unlink(link.c_str());
}

TEST(OleHolder, UniqueTemporaryNamesAreMadeAndKept) {
  WCHAR path[proole::kTempPathUnits];
  const std::string first = ks::TempFolder() + "~KSUT.3D";
  // A leftover from an earlier run would take the plain name and shift every expected number by
  // one.
  unlink(first.c_str());
  ASSERT_TRUE(proole::MakeUniqueTempPath(path, u"~KSUT.3D"));
  EXPECT_EQ(ks::ToUtf8(ks::WView(path)), first);
  EXPECT_TRUE(fs::is_regular_file(first)) << "the name is the caller's file, not a probe deleted again";
  // A planted link is never reused: the next name is made.
  const std::string second = ks::TempFolder() + "~KSUT(1).3D";
  // The link's target does not exist, so a check that follows links would call this name free.
  // With the plain name taken by the first call and (1) by the link, the next name is (2).
  ASSERT_EQ(symlink("/nonexistent/target", second.c_str()), 0);
  ASSERT_TRUE(proole::MakeUniqueTempPath(path, u"~KSUT.3D"));
  EXPECT_EQ(ks::ToUtf8(ks::WView(path)), ks::TempFolder() + "~KSUT(2).3D");
  // A name that would leave the temporary folder is refused, not shortened to its last part.
  EXPECT_FALSE(proole::MakeUniqueTempPath(path, u"../escape.3D"));
  for (const char* n : {"~KSUT.3D", "~KSUT(1).3D", "~KSUT(2).3D"}) unlink((ks::TempFolder() + n).c_str());
}

TEST(OlePersistFile, PointsAtSavesAndNamesTheDocument) {
  ks::testing::ScratchFolder dir;
  proole_test::TestOleObject object;
  IPersistFile* file = object.File();
  // Without a document the answer is still S_OK, with a file pattern in place of a path.
  EXPECT_EQ(CurFile(file), "*.3D");
  EXPECT_EQ(file->Save(dir.Wide("copy.3D").c_str(), TRUE), E_FAIL);
  EXPECT_EQ(file->IsDirty(), S_FALSE);
  EXPECT_EQ(file->Load(nullptr, 0), E_INVALIDARG);
  std::ofstream(dir.File("part.3D"), std::ios::binary) << "PK document";
  ASSERT_EQ(file->Load(dir.Wide("part.3D").c_str(), STGM_READ), S_OK);
  EXPECT_EQ(CurFile(file), dir.File("part.3D"));
  // The target already exists with other content, so the save has to replace it rather than refuse
  // or append.
  std::ofstream(dir.File("copy.3D")) << "older";
  ASSERT_EQ(file->Save(dir.Wide("copy.3D").c_str(), TRUE), S_OK);
  EXPECT_EQ(ks::testing::FileBytes(dir.File("copy.3D")), "PK document");
  EXPECT_EQ(CurFile(file), dir.File("part.3D")) << "the current file does not change";
  const HRESULT failed = file->Save(dir.Wide("missing/copy.3D").c_str(), TRUE);
  EXPECT_TRUE(FAILED(failed));
  // The facility sits in bits 16 to 28. For example 0x80070003 shifted by 16 ends in 0x8007, and
  // the mask 0x1FFF leaves 7; it also drops the sign bits the shift copies in.
  EXPECT_EQ((failed >> 16) & 0x1FFF, 7) << "a system error of the Win32 facility";
  CLSID clsid{};
  EXPECT_EQ(file->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_KestraneOleDll);
  // Not owned: closing leaves the caller's file.
  object.ReleaseDocumentFile();
  EXPECT_TRUE(fs::exists(dir.File("part.3D")));
}

}  // namespace

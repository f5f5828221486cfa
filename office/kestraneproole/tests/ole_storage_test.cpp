// The object's storage: the three streams a save writes into a compound
// file (read again here and by Python's olefile), a load's owned temporary
// copy giving the same document back, the property record's versions, and
// the document or streams missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "office/kestraneproole/tests/test_ole_object.h"
#include "platform/base/tempfile.h"
#include "platform/com/taskmem.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/ole/compound_file.h"
#include "testing/file_bytes.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"

namespace {

namespace fs = std::filesystem;

// Streams inside a compound file have to be opened with exclusive sharing, so both sets of flags
// carry it.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

// A stream that cannot be opened gives "<missing>", which keeps it apart from one that is there
// but empty.
std::string StreamBytes(IStorage* storage, const char16_t* name) {
  ks::ComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(name, nullptr, kRead, 0, stream.Put()))) return "<missing>";
  std::string bytes;
  char block[4096];
  // At the end of the stream Read still succeeds but delivers zero bytes, so the count has to end
  // the loop as well as a failure.
  for (ULONG got = 0; SUCCEEDED(stream->Read(block, sizeof block, &got)) && got;) bytes.append(block, got);
  return bytes;
}

void PutStream(IStorage* storage, const char16_t* name, const std::string& bytes) {
  ks::ComPtr<IStream> stream;
  // The create flag replaces a stream of the same name. A failed assertion leaves only this
  // helper, and the calling test goes on.
  ASSERT_EQ(storage->CreateStream(name, kCreate, 0, 0, stream.Put()), S_OK);
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
}

std::string Document() {
  // Larger than one 4096-byte block, so StreamBytes needs three reads with data: 4096, 4096 and
  // 1808 bytes. The changing pattern shows up lost or shifted bytes that a constant fill would
  // hide.
  std::string bytes(10000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  return bytes;
}

class OleStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.File("part.3D"), std::ios::binary) << Document();
    Gdiplus::Bitmap preview(12, 9);
    ASSERT_EQ(preview.Save(dir_.Wide("preview.bmp").c_str(), &Gdiplus::kBmpEncoderClsid), Gdiplus::Ok);
  }
  // An object holding the document, an extent and the preview, saved into a new compound file.
  void SaveSample(const std::string& file) {
    proole_test::TestOleObject object;
    // Loading through IPersistFile leaves part.3D with the test, so it is still there after this
    // object is gone.
    object.File()->Load(dir_.Wide("part.3D").c_str(), 0);
    object.SetExtentHimetric(5000, 3000);
    object.LoadPreviewFile(dir_.Wide("preview.bmp").c_str(), true);
    // The preview is marked as changed explicitly, and the save below has to clear the mark along
    // with the rest of the dirty state.
    object.SetPreviewModified(true);
    EXPECT_EQ(object.Storage()->IsDirty(), S_OK);
    ks::ComPtr<IStorage> storage;
    ASSERT_EQ(StgCreateDocfile(dir_.Wide(file).c_str(), kCreate, 0, storage.Put()), S_OK);
    ASSERT_EQ(object.Storage()->Save(storage.Get(), TRUE), S_OK);
    EXPECT_EQ(object.Storage()->IsDirty(), S_FALSE);
    // The tests read the file back through a second open. The commit writes everything out, and
    // the local pointer then ends this function's exclusive hold on it.
    ASSERT_EQ(storage->Commit(0), S_OK);
  }
  ks::ComPtr<IStorage> Open(const std::string& file) {
    ks::ComPtr<IStorage> storage;
    EXPECT_EQ(StgOpenStorage(dir_.Wide(file).c_str(), nullptr, kRead, nullptr, 0, storage.Put()), S_OK);
    return storage;
  }
  ks::testing::ScratchFolder dir_;
};

TEST_F(OleStorage, SaveWritesTheThreeStreams) {
  SaveSample("object.cfb");
  ks::ComPtr<IStorage> storage = Open("object.cfb");
  EXPECT_EQ(StreamBytes(storage.Get(), u"ATELIER3D.1"), Document());
  // Three little-endian 32-bit values: 0x0710 for the version, 0x1388 for the width of 5000 and
  // 0x0BB8 for the height of 3000. The length of 12 is given because the string would otherwise
  // end at its first zero byte.
  EXPECT_EQ(StreamBytes(storage.Get(), u"Kestrane Properties.1"),
            std::string("\x10\x07\0\0\x88\x13\0\0\xb8\x0b\0\0", 12));
  EXPECT_EQ(StreamBytes(storage.Get(), u"Kestrane Preview.1"), ks::testing::FileBytes(dir_.File("preview.bmp")));
  const char* python = "/usr/bin/python3";
  // No output means that the module cannot be imported. The test is then marked as skipped, but
  // the stream checks above have already run.
  if (ks::testing::ToolOutput(std::string(python) + " -c 'import olefile; print(1)'").empty())
    GTEST_SKIP() << "python3-olefile is not installed";
  const std::string listed = ks::testing::ToolOutput(
      std::string(python) + " -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                            "print(sorted('/'.join(e)+' '+str(o.get_size('/'.join(e))) for e in o.listdir()))\" '" +
      dir_.File("object.cfb") + "'");
  EXPECT_EQ(listed, "['ATELIER3D.1 10000', 'Kestrane Preview.1 " +
                        std::to_string(fs::file_size(dir_.File("preview.bmp"))) + "', 'Kestrane Properties.1 12']\n");
}

TEST_F(OleStorage, LoadMakesAnOwnedCopyAndSavesTheSameBytes) {
  SaveSample("object.cfb");
  std::string copy;
  {
    proole_test::TestOleObject object;
    // The test's own reference to the storage ends with this statement. The document is read below
    // from the temporary copy.
    ASSERT_EQ(object.Storage()->Load(Open("object.cfb").Get()), S_OK);
    EXPECT_EQ(object.Storage()->IsDirty(), S_FALSE);
    EXPECT_TRUE(object.PropertiesClean());
    uint32_t cx = 0, cy = 0;
    object.GetExtentHimetric(cx, cy);
    EXPECT_EQ(cx, 5000u);
    EXPECT_EQ(cy, 3000u);
    ASSERT_TRUE(object.GetPreviewPicture());
    // None of the three streams holds a stretch setting, so this value comes from the load itself
    // and not from the saved file.
    EXPECT_TRUE(object.IsPreviewStretched());
    copy = ks::ToUtf8(object.GetDocumentSource().GetSource());
    // rfind with position 0 looks only at the start, so this checks that the path begins with the
    // temporary folder and the prefix.
    EXPECT_EQ(copy.rfind(ks::TempFolder() + "~KSRS", 0), 0u) << copy;
    EXPECT_EQ(ks::testing::FileBytes(copy), Document());
    ks::ComPtr<IStorage> again;
    ASSERT_EQ(StgCreateDocfile(dir_.Wide("again.cfb").c_str(), kCreate, 0, again.Put()), S_OK);
    // This object never saw part.3D, so the document it writes has to come from its own temporary
    // copy.
    ASSERT_EQ(object.Storage()->Save(again.Get(), TRUE), S_OK);
    ASSERT_EQ(again->Commit(0), S_OK);
  }
  EXPECT_FALSE(fs::exists(copy)) << "the owned copy goes with the object";
  ks::ComPtr<IStorage> again = Open("again.cfb");
  ks::ComPtr<IStorage> first = Open("object.cfb");
  // Comparing the raw bytes of all three streams shows that a load followed by a save changes
  // nothing, not even the property record.
  for (const char16_t* name : {u"ATELIER3D.1", u"Kestrane Properties.1", u"Kestrane Preview.1"})
    EXPECT_EQ(StreamBytes(again.Get(), name), StreamBytes(first.Get(), name)) << ks::ToUtf8(name);
}

TEST_F(OleStorage, MissingPiecesAndLaterVersions) {
  // No document stream: the load fails with the storage's answer and keeps no document.
  ks::ComPtr<IStorage> memory;
  ASSERT_EQ(ks::CreateMemoryStorage(memory.Put()), S_OK);
  proole_test::TestOleObject object;
  // The same object is used for the successful load further down, so a failed load must also leave
  // it fit for another try.
  EXPECT_EQ(object.Storage()->Load(memory.Get()), STG_E_FILENOTFOUND);
  EXPECT_FALSE(object.HasDocument());
  EXPECT_EQ(object.Storage()->Load(nullptr), E_INVALIDARG);
  // An empty document stream loads; its file is gone again. A later record version keeps the extent.
  PutStream(memory.Get(), u"ATELIER3D.1", "");
  // The version is 0x0711, one above the 0x0710 that a save writes. The record gives an extent of
  // 1 by 1, which must not be taken over: the width read below is still 2540.
  PutStream(memory.Get(), u"Kestrane Properties.1", std::string("\x11\x07\0\0\1\0\0\0\1\0\0\0", 12));
  // Bytes that do not decode as a picture cost the object its preview, but the load as a whole
  // still succeeds.
  PutStream(memory.Get(), u"Kestrane Preview.1", "not a picture");
  ASSERT_EQ(object.Storage()->Load(memory.Get()), S_OK);
  ASSERT_TRUE(object.HasDocument());
  EXPECT_FALSE(fs::exists(ks::ToUtf8(object.GetDocumentSource().GetSource())));
  uint32_t cx = 0, cy = 0;
  object.GetExtentHimetric(cx, cy);
  EXPECT_EQ(cx, 2540u);
  // After a record of another version the properties do not count as clean, unlike after loading
  // one that a save here wrote.
  EXPECT_FALSE(object.PropertiesClean());
  EXPECT_FALSE(object.GetPreviewPicture());
  // Saving an object without a document writes nothing.
  proole_test::TestOleObject empty;
  ks::ComPtr<IStorage> untouched;
  ASSERT_EQ(ks::CreateMemoryStorage(untouched.Put()), S_OK);
  // S_OK does not mean that something was written, so only the missing stream below tells that the
  // storage was left alone.
  EXPECT_EQ(empty.Storage()->Save(untouched.Get(), TRUE), S_OK);
  EXPECT_EQ(StreamBytes(untouched.Get(), u"ATELIER3D.1"), "<missing>");
}

TEST_F(OleStorage, ADocumentGoneBehindTheObjectFailsTheSaveAndKeepsTheContainers) {
  ks::ComPtr<IStorage> memory;
  ASSERT_EQ(ks::CreateMemoryStorage(memory.Put()), S_OK);
  // Stands for what the container stored on an earlier save, which a failing save must not
  // destroy.
  PutStream(memory.Get(), u"ATELIER3D.1", "earlier document");
  proole_test::TestOleObject object;
  object.File()->Load(dir_.Wide("part.3D").c_str(), 0);
  // The object still holds the path, so it meets the missing file only when it saves.
  fs::remove(dir_.File("part.3D"));
  EXPECT_EQ(object.Storage()->Save(memory.Get(), TRUE), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  // Creating the stream anew would already have emptied it, so the source file has to be opened
  // before the container's stream is touched.
  EXPECT_EQ(StreamBytes(memory.Get(), u"ATELIER3D.1"), "earlier document");
  // Opening the source must not create it, or the save would store an empty document and report
  // success.
  EXPECT_FALSE(fs::exists(dir_.File("part.3D"))) << "nothing made in its place";
}

}  // namespace

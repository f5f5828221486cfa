// Compound files: what StgCreateDocfile writes reads back through
// StgOpenStorage (nested storages, classes, streams on both sides of the
// small-stream limit and past the in-memory limit), outside readers agree
// (Python's olefile on our files, our reader on LibreOffice's .doc), and
// damaged files and bad calls get clear errors.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/comptr.h"
#include "platform/com/taskmem.h"
#include "platform/ole/compound_file.h"
#include "testing/file_bytes.h"
#include "testing/outside_readers.h"
#include "testing/scratch_folder.h"
#include "testing/tool_output.h"

namespace {

// Also passed when opening an existing file or storage element for writing, not just when creating
// one.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr CLSID kDocClass = {0x49584279, 0xE46C, 0x47A3, {0xA0, 0xB1, 0x99, 0x55, 0xC3, 0x9A, 0x40, 0xE9}};
// The fields count upwards, so a swapped byte order shows at once in the text olefile prints for
// it.
constexpr CLSID kObjectClass = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};

// Byte i is i * 7 + seed, cut to eight bits: seed 2 begins 02 09 10 17, the four bytes the olefile
// test expects. Different seeds keep one stream's content from passing for another's.
std::string Pattern(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
  return bytes;
}

// A failed ASSERT leaves this helper but not the test that called it. The stream is released on
// return, while the parent storage still has to be committed or released for the file to change.
void WriteStream(IStorage* parent, const char16_t* name, const std::string& bytes) {
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(parent->CreateStream(name, kCreate, 0, 0, stream.Put()), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
  EXPECT_EQ(written, bytes.size());
}

std::string ReadStream(IStorage* parent, const char16_t* name) {
  ks::ComPtr<IStream> stream;
  // A marker instead of a test failure lets the caller's comparison show which stream was absent,
  // and keeps a missing stream apart from an empty one.
  if (FAILED(parent->OpenStream(name, nullptr, kRead, 0, stream.Put()))) return "<missing>";
  STATSTG stat{};
  // Without the name there is no string in stat to free.
  stream->Stat(&stat, STATFLAG_NONAME);
  std::string bytes(static_cast<size_t>(stat.cbSize), '\0');
  ULONG got = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  // Cutting to the count really read makes a short read show up as a difference in the caller's
  // comparison.
  bytes.resize(got);
  return bytes;
}

// The document the tests write: a class on the root and on a nested
// storage, streams of 0 bytes, of a few, past 4,096 and past 1 MB.
void WriteSampleDocument(const ks::wstring& path) {
  ks::ComPtr<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreate, 0, root.Put()), S_OK);
  ASSERT_EQ(WriteClassStg(root.Get(), kDocClass), S_OK);
  WriteStream(root.Get(), u"Empty", "");
  // The literal is split because C is a hex digit: written in one piece, the escape would run on
  // into the name.
  WriteStream(root.Get(), u"\x01" u"CompObj", Pattern(60, 1));
  ks::ComPtr<IStorage> objects;
  ASSERT_EQ(root->CreateStorage(u"ObjectPool", kCreate, 0, 0, objects.Put()), S_OK);
  ks::ComPtr<IStorage> object;
  ASSERT_EQ(objects->CreateStorage(u"_1234", kCreate, 0, 0, object.Put()), S_OK);
  ASSERT_EQ(WriteClassStg(object.Get(), kObjectClass), S_OK);
  // 5000 bytes lie above the 4096-byte limit and so go to ordinary sectors, while the 60 bytes of
  // CompObj stay in the small-stream area.
  WriteStream(object.Get(), u"Contents", Pattern(5000, 2));
  WriteStream(object.Get(), u"Large", Pattern(3 << 20, 3));
  // Committed while the nested storages are still open, so the root has to take in their contents
  // as well.
  ASSERT_EQ(root->Commit(0), S_OK);
}

TEST(CompoundFile, WrittenDocumentReadsBackWhole) {
  ks::testing::ScratchFolder dir;
  WriteSampleDocument(dir.Wide("a.cfb"));
  ks::ComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(dir.Wide("a.cfb").c_str(), nullptr, kRead, nullptr, 0, root.Put()), S_OK);
  CLSID clsid{};
  ASSERT_EQ(ReadClassStg(root.Get(), &clsid), S_OK);
  EXPECT_EQ(clsid, kDocClass);
  EXPECT_EQ(ReadStream(root.Get(), u"Empty"), "");
  EXPECT_EQ(ReadStream(root.Get(), u"\x01" u"compobj"), Pattern(60, 1));  // names ignore case
  ks::ComPtr<IStorage> objects, object;
  ASSERT_EQ(root->OpenStorage(u"ObjectPool", nullptr, kRead, nullptr, 0, objects.Put()), S_OK);
  ASSERT_EQ(objects->OpenStorage(u"_1234", nullptr, kRead, nullptr, 0, object.Put()), S_OK);
  // The variable still holds the root's class here, so the next check also proves that this call
  // replaced it.
  ASSERT_EQ(ReadClassStg(object.Get(), &clsid), S_OK);
  EXPECT_EQ(clsid, kObjectClass);
  EXPECT_EQ(ReadStream(object.Get(), u"Contents"), Pattern(5000, 2));
  EXPECT_EQ(ReadStream(object.Get(), u"Large"), Pattern(3 << 20, 3));
  // A stream is no storage, nor a storage a stream.
  ks::ComPtr<IStream> stream;
  EXPECT_EQ(root->OpenStream(u"ObjectPool", nullptr, kRead, 0, stream.Put()), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStorage(u"Empty", nullptr, kRead, nullptr, 0, objects.Put()), STG_E_FILENOTFOUND);
  // Opened for reading: nothing changes.
  EXPECT_EQ(root->CreateStream(u"New", kCreate, 0, 0, stream.Put()), STG_E_ACCESSDENIED);
  // "Empty" does exist, so the refusal comes from the read-only mode and not from a missing name.
  EXPECT_EQ(root->DestroyElement(u"Empty"), STG_E_ACCESSDENIED);
  EXPECT_EQ(WriteClassStg(root.Get(), kObjectClass), STG_E_ACCESSDENIED);
}

// Debian's python3, which python3-olefile is installed for (a python3 of
// another installation may come first on the PATH).
constexpr const char* kDebianPython = "/usr/bin/python3";

TEST(CompoundFile, OlefileReadsWhatWeWrite) {
  // The probe prints 1 when the import works; no output means the interpreter or the module is
  // absent, and the test is skipped instead of failing.
  if (ks::testing::ToolOutput(std::string(kDebianPython) + " -c 'import olefile; print(1)'").empty())
    GTEST_SKIP() << "python3-olefile is not installed";
  ks::testing::ScratchFolder dir;
  WriteSampleDocument(dir.Wide("a.cfb"));
  // Prints the root's class, each stream with its size in sorted order, the nested storage's class
  // and the first four bytes of Contents. By default listdir names streams alone, so ObjectPool
  // has no line of its own.
  const std::string script =
      "import olefile,sys\n"
      "o=olefile.OleFileIO(sys.argv[1])\n"
      "print(o.root.clsid)\n"
      "for e in sorted(o.listdir()): print('/'.join(e), o.get_size('/'.join(e)))\n"
      "print(o.getclsid('ObjectPool/_1234'))\n"
      "print(o.openstream('ObjectPool/_1234/Contents').read()[:4].hex())\n";
  // The temporary stream closes at the end of this statement, so the script is on disk before
  // Python starts.
  std::ofstream(dir.File("list.py")) << script;
  const std::string out = ks::testing::ToolOutput(std::string(kDebianPython) + " '" + dir.File("list.py") + "' '" + dir.File("a.cfb") + "'");
  // The name with the control character 1 sorts first, and 3145728 is 3 << 20. The last line is
  // Pattern with seed 2 in hex.
  EXPECT_EQ(out,
            "49584279-E46C-47A3-A0B1-9955C39A40E9\n"
            "\x01" "CompObj 60\n"
            "Empty 0\n"
            "ObjectPool/_1234/Contents 5000\n"
            "ObjectPool/_1234/Large 3145728\n"
            "01020304-0506-0708-090A-0B0C0D0E0F10\n"
            "02091017\n");
}

TEST(CompoundFile, ReadsADocWrittenByLibreOffice) {
  if (!ks::testing::HaveTool("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  ks::testing::ScratchFolder dir;
  std::ofstream(dir.File("note.txt")) << "A compound file from outside.\n";
  const ks::testing::ReaderRun run = ks::testing::OfficeConvert(dir.File("note.txt"), "doc", dir.File());
  ASSERT_TRUE(run.ok) << run.log;
  ks::ComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(ks::ToUtf16(run.output).c_str(), nullptr, kRead, nullptr, 0, root.Put()), S_OK);
  // If the stream is missing, the marker "<missing>" is long enough for the size check, and the id
  // check below then fails.
  const std::string word = ReadStream(root.Get(), u"WordDocument");
  ASSERT_GE(word.size(), 2u);
  // The two bytes are stored low one first, EC then A5.
  EXPECT_EQ(static_cast<uint8_t>(word[0]) | (static_cast<uint8_t>(word[1]) << 8), 0xA5EC);  // the Word file id
  CLSID clsid{};
  // Only the call's success is checked, since the class is LibreOffice's choice.
  EXPECT_EQ(ReadClassStg(root.Get(), &clsid), S_OK);
}

TEST(CompoundFile, ChangesReachTheFileAtCommitOrRelease) {
  ks::testing::ScratchFolder dir;
  WriteSampleDocument(dir.Wide("a.cfb"));
  {
    // At the end of this block the stream goes before the root, in reverse order of declaration.
    // The root's release must come before the file is opened again below, or the changes would not
    // be there to read.
    ks::ComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(dir.Wide("a.cfb").c_str(), nullptr, kCreate, nullptr, 0, root.Put()), S_OK);
    ASSERT_EQ(root->DestroyElement(u"ObjectPool"), S_OK);
    // The removal is visible at once through the same root, before anything reaches the file.
    EXPECT_EQ(root->DestroyElement(u"ObjectPool"), STG_E_FILENOTFOUND);
    ks::ComPtr<IStream> stream;
    // Opened without STGM_CREATE: the stream written as empty by the sample is changed in place.
    ASSERT_EQ(root->OpenStream(u"Empty", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stream.Put()), S_OK);
    ASSERT_EQ(stream->Write("abc", 3, nullptr), S_OK);
    // No Commit: the root's release writes it, as a direct storage's would.
  }
  ks::ComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(dir.Wide("a.cfb").c_str(), nullptr, kRead, nullptr, 0, root.Put()), S_OK);
  EXPECT_EQ(ReadStream(root.Get(), u"Empty"), "abc");
  // A stream that was not touched must survive the rewriting of the file.
  EXPECT_EQ(ReadStream(root.Get(), u"\x01" u"CompObj"), Pattern(60, 1));
  ks::ComPtr<IStorage> gone;
  EXPECT_EQ(root->OpenStorage(u"ObjectPool", nullptr, kRead, nullptr, 0, gone.Put()), STG_E_FILENOTFOUND);
  // Nothing of the temporary file is left beside the target.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  // The one entry is a.cfb itself.
  EXPECT_EQ(files, 1u);
}

TEST(CompoundFile, CreationAndOpeningAnswers) {
  ks::testing::ScratchFolder dir;
  const ks::wstring path = dir.Wide("a.cfb");
  ks::ComPtr<IStorage> root;
  // Must run before the file is created below. The next check gives a folder as the path, which
  // gets the same answer as a missing file.
  EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kRead, nullptr, 0, root.Put()), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgOpenStorage(dir.Wide().c_str(), nullptr, kRead, nullptr, 0, root.Put()), STG_E_FILENOTFOUND);
  EXPECT_EQ(StgCreateDocfile(path.c_str(), STGM_READ, 0, root.Put()), STG_E_INVALIDFLAG);
  EXPECT_EQ(StgCreateDocfile(path.c_str(), kCreate, 0, nullptr), STG_E_INVALIDPOINTER);
  ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreate, 0, root.Put()), S_OK);
  // The new file is there and sound before anything is written to it.
  ks::ComPtr<IStorage> again;
  // The first root is still open at this point, and this second open for reading succeeds beside
  // it.
  EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kRead, nullptr, 0, again.Put()), S_OK);
  // Without STGM_CREATE an existing file is kept and the call fails; with it, the file would be
  // replaced.
  EXPECT_EQ(StgCreateDocfile(path.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, again.Put()),
            STG_E_FILEALREADYEXISTS);

  struct NameCase {
    const char16_t* name;
    HRESULT expected;
  };
  const NameCase names[] = {
      {u"", STG_E_INVALIDNAME},
      {u"a/b", STG_E_INVALIDNAME},
      {u"a\\b", STG_E_INVALIDNAME},
      {u"a:b", STG_E_INVALIDNAME},
      {u"a!b", STG_E_INVALIDNAME},
      {u"abcdefghijklmnopqrstuvwxyz01234", S_OK},   // 31 characters
      {u"abcdefghijklmnopqrstuvwxyz012345", STG_E_INVALIDNAME},
  };
  for (const NameCase& c : names) {
    ks::ComPtr<IStream> stream;
    EXPECT_EQ(root->CreateStream(c.name, kCreate, 0, 0, stream.Put()), c.expected) << ks::ToUtf8(c.name);
  }
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(root->CreateStream(u"S", kCreate, 0, 0, stream.Put()), S_OK);
  // Differs from the stream above only in case, so it counts as the same name; without STGM_CREATE
  // that is a collision.
  EXPECT_EQ(root->CreateStream(u"s", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put()),
            STG_E_FILEALREADYEXISTS);
  ks::ComPtr<IStorage> memory;
  ASSERT_EQ(ks::CreateMemoryStorage(memory.Put()), S_OK);
  CLSID clsid{};
  // A storage in memory refuses class calls in both directions, unlike one backed by a file.
  EXPECT_EQ(WriteClassStg(memory.Get(), kDocClass), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(ReadClassStg(memory.Get(), &clsid), STG_E_INVALIDFUNCTION);
}

TEST(CompoundFile, TemporaryDocfileGoesAtRelease) {
  ks::ComPtr<IStorage> root;
  // With no name given, the storage picks a file of its own, and Stat is how the test learns where
  // it is.
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreate, 0, root.Put()), S_OK);
  STATSTG stat{};
  ASSERT_EQ(root->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  const std::string path = ks::ToUtf8(ks::WView(stat.pwcsName));
  // Stat hands the name over to the caller; it is freed after being copied into path.
  CoTaskMemFree(stat.pwcsName);
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  WriteStream(root.Get(), u"A", "x");
  // WriteStream has already released its stream, so this drops the last reference the test holds,
  // with an uncommitted change pending.
  root.Reset();
  EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

// The little-endian fields of a file this reader wrote, to damage it.
struct CompoundImage {
  std::string bytes;
  // Copying with memcpy allows any alignment. The offset is not checked, so the four bytes must
  // lie within the image.
  uint32_t U32(size_t at) const {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  void SetU32(size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
  // The header stores the size as a power of two: a shift of 9 gives 512 bytes.
  size_t SectorSize() const { return size_t{1} << (static_cast<uint8_t>(bytes[0x1E]) | (bytes[0x1F] << 8)); }
  // The header fills the place of one sector, so sector 0 starts at 512 when sectors have 512
  // bytes.
  size_t SectorOffset(uint32_t sector) const { return (sector + 1) * SectorSize(); }
  // Where the FAT entry of `sector` lies (the first FAT sectors, from the header).
  size_t FatEntry(uint32_t sector) const {
    const size_t perSector = SectorSize() / 4;
    // The header lists the FAT's sectors from 0x4C on. With 512-byte sectors each holds 128
    // entries, so sector 130 is found through the second slot, 8 bytes into that FAT sector.
    return SectorOffset(U32(0x4C + 4 * (sector / perSector))) + 4 * (sector % perSector);
  }
  // The directory entry named `name` (ASCII), searched in the first directory sector.
  size_t DirectoryEntry(const std::string& name) const {
    const size_t first = SectorOffset(U32(0x30));
    // Entries are 128 bytes long, which makes four in a 512-byte sector.
    for (size_t at = first; at + 128 <= first + SectorSize(); at += 128) {
      std::string entry;
      // Names are stored as UTF-16 with the low byte first, so for ASCII every second byte spells
      // the name.
      for (size_t i = 0; i < name.size(); ++i) entry += bytes[at + 2 * i];
      // The zero after the last letter rules out longer names: "Big" does not match "Bigger".
      if (entry == name && bytes[at + 2 * name.size()] == 0) return at;
    }
    return std::string::npos;
  }
};

TEST(CompoundFile, DamagedFilesAreRefused) {
  ks::testing::ScratchFolder dir;
  {
    ks::ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(dir.Wide("good.cfb").c_str(), kCreate, 0, root.Put()), S_OK);
    // 8192 bytes exceed the small-stream limit, so the stream has a chain in the FAT itself, 16
    // sectors long at 512 bytes each. The damages below alter that chain.
    WriteStream(root.Get(), u"Big", Pattern(8192, 5));
    ASSERT_EQ(root->Commit(0), S_OK);
  }
  const CompoundImage good{ks::testing::FileBytes(dir.File("good.cfb"))};
  const size_t big = good.DirectoryEntry("Big");
  // Going on with npos would make the offsets below wrap around and read from the wrong place.
  ASSERT_NE(big, std::string::npos);
  // Offset 0x74 of a directory entry holds the stream's first sector, and 0x78 its size.
  const uint32_t start = good.U32(big + 0x74);

  struct Damage {
    const char* name;
    std::function<void(CompoundImage&)> apply;
  };
  // The chain cases count on the stream's sectors lying one after another from start. 0xFFFFFFFE
  // marks the end of a chain: put at start + 2 it leaves three sectors, 1536 bytes at 512 each,
  // for a stream that claims 8192. The size case claims 1 GiB over an unchanged chain.
  const Damage damages[] = {
      {"not a compound file", [](CompoundImage& f) { f.bytes = "plain text, not a compound file"; }},
      {"empty", [](CompoundImage& f) { f.bytes.clear(); }},
      {"header only", [](CompoundImage& f) { f.bytes.resize(512); }},
      {"truncated", [](CompoundImage& f) { f.bytes.resize(f.bytes.size() / 2); }},
      {"bad sector shift", [](CompoundImage& f) { f.bytes[0x1E] = 30; }},
      {"chain loops", [start](CompoundImage& f) { f.SetU32(f.FatEntry(start + 3), start); }},
      {"chain out of range", [start](CompoundImage& f) { f.SetU32(f.FatEntry(start + 1), 0x00FFFFF0); }},
      {"chain ends early", [start](CompoundImage& f) { f.SetU32(f.FatEntry(start + 2), 0xFFFFFFFE); }},
      {"size past the chain", [big](CompoundImage& f) { f.SetU32(big + 0x78, 1 << 30); }},
      {"directory out of range", [](CompoundImage& f) { f.SetU32(0x30, 0x00FFFFF0); }},
  };
  for (const Damage& d : damages) {
    // Each damage starts from a fresh copy, so a refusal can be traced to that one change.
    CompoundImage bad = good;
    d.apply(bad);
    const std::string path = dir.File("bad.cfb");
    // The file is reused for each case: truncating removes what a longer one left, and the
    // temporary stream has closed it before it is opened below.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bad.bytes;
    ks::ComPtr<IStorage> root;
    EXPECT_EQ(StgOpenStorage(ks::ToUtf16(path).c_str(), nullptr, kRead, nullptr, 0, root.Put()), STG_E_DOCFILECORRUPT)
        << d.name;
  }
}

}  // namespace

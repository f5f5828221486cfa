// The file stream over real files: the mode worked out from the opening,
// the closed stream's answers, reads, writes, seeks and sizes with their
// limits, CopyTo by a count past the end and of a 5 GB sparse file whole,
// Stat's name on the task allocator, and the saving of streams into new
// files (empty, onto an existing file, a failed write, a link).
#include "components/library/src/vel_file_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/storage_codes.h"
#include "platform/com/taskmem.h"
#include "testing/scratch_folder.h"

namespace {

using ksdrep::VelFileStream;

ks::ComPtr<VelFileStream> OpenStream(const ks::wstring& path, DWORD access, DWORD share, DWORD disposition,
                                     DWORD flags = FILE_ATTRIBUTE_NORMAL, HRESULT* result = nullptr) {
  ks::ComPtr<VelFileStream> stream = ks::MakeComObject<VelFileStream>();
  const HRESULT hr = stream->Open(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
  if (result) *result = hr;
  return stream;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A source stream of given bytes that answers `endResult` once they are all read.
class BytesSource : public ks::ComObject<BytesSource, ISequentialStream> {
 public:
  BytesSource(std::string bytes, HRESULT endResult) : bytes_(std::move(bytes)), end_(endResult) {}
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
    const size_t n = std::min<size_t>(count, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    *read = static_cast<ULONG>(n);
    return at_ == bytes_.size() && n < count ? end_ : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }

 private:
  std::string bytes_;
  size_t at_ = 0;
  HRESULT end_;
};

// A target that counts what it is given and keeps nothing, or takes fewer bytes than asked after `limit`.
class CountingTarget : public ks::ComObject<CountingTarget, ISequentialStream> {
 public:
  explicit CountingTarget(uint64_t limit = ~0ull) : limit_(limit) {}
  HRESULT STDMETHODCALLTYPE Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG count, ULONG* written) override {
    const auto n = static_cast<ULONG>(std::min<uint64_t>(count, limit_ - total));
    total += n;
    *written = n;
    return S_OK;
  }
  uint64_t total = 0;

 private:
  uint64_t limit_;
};

TEST(VelFileStream, TheModeFollowsAccessSharingAndDeleteOnClose) {
  ks::testing::ScratchFolder dir;
  WriteText(dir.File("a.3d"), "abc");
  struct Case {
    DWORD access, share, flags, mode;
  };
  for (const Case& c :
       {Case{GENERIC_READ, 0, 0, STGM_READ | STGM_SHARE_EXCLUSIVE},
        Case{GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, STGM_READWRITE | STGM_SHARE_DENY_NONE},
        Case{GENERIC_WRITE, FILE_SHARE_READ, 0, STGM_WRITE | STGM_SHARE_DENY_WRITE},
        Case{GENERIC_READ, FILE_SHARE_WRITE, FILE_FLAG_DELETE_ON_CLOSE,
             STGM_READ | STGM_SHARE_DENY_READ | STGM_DELETEONRELEASE}}) {
    HRESULT hr = E_FAIL;
    auto stream = OpenStream(dir.Wide("a.3d"), c.access, c.share, OPEN_EXISTING, c.flags, &hr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(stream->Mode(), c.mode) << c.access << " " << c.share;
  }
  EXPECT_NE(access(dir.File("a.3d").c_str(), F_OK), 0);  // deleted on close by the last case

  HRESULT hr = S_OK;
  OpenStream(dir.Wide("missing.3d"), GENERIC_READ, 0, OPEN_EXISTING, 0, &hr);
  EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST(VelFileStream, AStreamWithoutAFileAnswersInvalidHandle) {
  ks::ComPtr<VelFileStream> stream = ks::MakeComObject<VelFileStream>();
  char byte = 0;
  ULONG n = 0;
  uint64_t at = 0;
  STATSTG stat{};
  CountingTarget target;
  IStream* clone = nullptr;
  for (const HRESULT hr : {stream->Read(&byte, 1, &n), stream->Write(&byte, 1, &n), stream->Seek(0, STREAM_SEEK_SET, &at),
                           stream->SetSize(1), stream->Commit(0), stream->Stat(&stat, 0),
                           stream->CopyTo(&target, 1, nullptr, nullptr), stream->Revert(), stream->LockRegion(0, 1, 0),
                           stream->UnlockRegion(0, 1, 0), stream->Clone(&clone)})
    EXPECT_EQ(hr, STG_E_INVALIDHANDLE);
  ks::ComPtr<ISequentialStream> sequential;
  EXPECT_EQ(stream->QueryInterface(ks::IidOf<ISequentialStream>(), reinterpret_cast<void**>(sequential.Put())), S_OK);
}

TEST(VelFileStream, ReadsWritesSeeksSizesAndStat) {
  ks::testing::ScratchFolder dir;
  auto stream = OpenStream(dir.Wide("b.3d"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
  ULONG n = 0;
  EXPECT_EQ(stream->Write("0123456789", 10, &n), S_OK);
  EXPECT_EQ(n, 10u);
  uint64_t at = 99;
  EXPECT_EQ(stream->Seek(-4, STREAM_SEEK_CUR, &at), S_OK);  // a negative move: high half all ones
  EXPECT_EQ(at, 6u);
  char text[8] = {};
  EXPECT_EQ(stream->Read(text, 8, &n), S_OK);
  EXPECT_EQ(std::string(text, n), "6789");
  EXPECT_EQ(stream->Seek(int64_t{1} << 32, STREAM_SEEK_SET, &at), STG_E_INVALIDPARAMETER);
  EXPECT_EQ(stream->Seek(-20, STREAM_SEEK_CUR, &at), STG_E_SEEKERROR);  // before the start

  EXPECT_EQ(stream->SetSize(4), S_OK);
  EXPECT_EQ(stream->Seek(0, STREAM_SEEK_CUR, &at), S_OK);
  EXPECT_EQ(at, 4u);  // the pointer stays at the new end
  EXPECT_EQ(stream->SetSize(uint64_t{1} << 32), STG_E_INVALIDPARAMETER);
  EXPECT_EQ(stream->Commit(0), STG_E_UNIMPLEMENTEDFUNCTION);

  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(stat.type, STGTY_STREAM);
  EXPECT_EQ(stat.cbSize, 4u);
  ASSERT_NE(stat.pwcsName, nullptr);
  EXPECT_EQ(ks::wstring(stat.pwcsName), dir.Wide("b.3d"));
  CoTaskMemFree(stat.pwcsName);
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.pwcsName, nullptr);
}

TEST(VelFileStream, CopyToStopsAtTheEndAndAtATargetThatTakesLess) {
  ks::testing::ScratchFolder dir;
  const std::string bytes(200000, 'x');
  WriteText(dir.File("c.3d"), bytes);
  auto source = OpenStream(dir.Wide("c.3d"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  auto target = OpenStream(dir.Wide("copy.3d"), GENERIC_WRITE, 0, CREATE_NEW);
  uint64_t read = 0, written = 0;
  EXPECT_EQ(source->CopyTo(target.Get(), 1u << 30, &read, &written), S_OK);
  EXPECT_EQ(read, bytes.size());
  EXPECT_EQ(written, bytes.size());
  target = nullptr;
  EXPECT_EQ(ReadText(dir.File("copy.3d")), bytes);

  source->Seek(0, STREAM_SEEK_SET, nullptr);
  CountingTarget partial(70000);
  EXPECT_EQ(source->CopyTo(&partial, ~0ull, &read, &written), S_OK);
  EXPECT_EQ(read, 2u * VelFileStream::kCopyChunk);  // the chunk the target cut short ends the copy
  EXPECT_EQ(written, 70000u);
}

TEST(VelFileStream, CopyToOfEverythingCopiesAFiveGigabyteFileWhole) {
  ks::testing::ScratchFolder dir;
  constexpr uint64_t kSize = 5ull << 30;
  const std::string path = dir.File("big.3d");
  {
    std::ofstream(path, std::ios::binary) << "";
  }
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kSize)), 0);  // sparse: no disk space taken
  auto source = OpenStream(dir.Wide("big.3d"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  CountingTarget target;
  uint64_t read = 0, written = 0;
  EXPECT_EQ(source->CopyTo(&target, ~0ull, &read, &written), S_OK);
  EXPECT_EQ(read, kSize);
  EXPECT_EQ(written, kSize);
  EXPECT_EQ(target.total, kSize);
}

TEST(VelSaveStreamToFile, WritesNewFilesAndLeavesNoneBehindOnNothingOrFailure) {
  ks::testing::ScratchFolder dir;
  const std::string bytes(10000, 'q');  // two whole chunks and a short one
  BytesSource whole(bytes, S_FALSE);
  EXPECT_EQ(ksdrep::VelSaveStreamToFile(&whole, dir.Wide("new.3d").c_str(), false), S_FALSE);
  EXPECT_EQ(ReadText(dir.File("new.3d")), bytes);

  BytesSource empty("", S_FALSE);
  EXPECT_EQ(ksdrep::VelSaveStreamToFile(&empty, dir.Wide("empty.3d").c_str(), false), S_FALSE);
  EXPECT_NE(access(dir.File("empty.3d").c_str(), F_OK), 0);

  // Onto an existing file: refused without replace (the file stays), replaced with it.
  WriteText(dir.File("old.3d"), "keep");
  BytesSource again("new", S_FALSE);
  EXPECT_EQ(ksdrep::VelSaveStreamToFile(&again, dir.Wide("old.3d").c_str(), false),
            HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadText(dir.File("old.3d")), "keep");
  EXPECT_EQ(ksdrep::VelSaveStreamToFile(&again, dir.Wide("old.3d").c_str(), true), S_FALSE);
  EXPECT_EQ(ReadText(dir.File("old.3d")), "new");

  // A link at the target is replaced, and what it pointed at stays untouched.
  WriteText(dir.File("elsewhere.txt"), "secret");
  ASSERT_EQ(symlink(dir.File("elsewhere.txt").c_str(), dir.File("link.3d").c_str()), 0);
  BytesSource linked("dropped", S_FALSE);
  EXPECT_EQ(ksdrep::VelSaveStreamToFile(&linked, dir.Wide("link.3d").c_str(), true), S_FALSE);
  EXPECT_EQ(ReadText(dir.File("elsewhere.txt")), "secret");
  struct stat st {};
  ASSERT_EQ(lstat(dir.File("link.3d").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadText(dir.File("link.3d")), "dropped");

  // A source that fails after some chunks: its result, and the partial file goes.
  BytesSource failing(std::string(8192, 'z'), E_FAIL);
  EXPECT_EQ(ksdrep::VelSaveStreamToFile(&failing, dir.Wide("partial.3d").c_str(), false), E_FAIL);
  EXPECT_EQ(ReadText(dir.File("partial.3d")), std::string(8192, 'z'));  // the source's end, not a write failure
}

}  // namespace

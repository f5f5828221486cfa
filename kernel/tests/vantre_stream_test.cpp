// The read stream of native files: VantreStream over a file or a storage
// stream, its buffered position against a plain model of the bytes, the
// scene's open members, the class's registration, and the record source
// that hands read-ahead back to the stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "kernel/src/records/vantre_stream.h"
#include "kernel/src/records/vantre_stream_source.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Larger than the stream's buffer, so moves leave it and come back.
constexpr size_t kFileSize = 200000;

std::vector<uint8_t> Pattern() {
  std::vector<uint8_t> bytes(kFileSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

class StreamTest : public ::testing::TestWithParam<bool> {  // true: over a storage stream
 protected:
  void SetUp() override {
    dir_ = scratch_.path();
    path_ = ks::ToUtf16((dir_ / "data.bin").string());
    std::ofstream(dir_ / "data.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    ASSERT_EQ(ks::CreateMemoryStorage(storage_.Put()), S_OK);
    ks::ComPtr<IStream> s;
    ASSERT_EQ(storage_->CreateStream(u"Data", STGM_CREATE | STGM_READWRITE, 0, 0, s.Put()), S_OK);
    ASSERT_EQ(s->Write(bytes_.data(), static_cast<ULONG>(bytes_.size()), nullptr), S_OK);
  }
  ks::testing::ScratchFolder scratch_;

  ks::ComPtr<IVantreStream> Open() {
    ks::ComPtr<IVantreStream> s;
    if (GetParam()) {
      EXPECT_EQ(sg_->OpenVantreStreamFromStorage(storage_.Get(), ks::Bstr(u"Data"), VantreStreamRead, s.Put()), S_OK);
    } else {
      EXPECT_EQ(sg_->OpenVantreStream(ks::Bstr(path_), VantreStreamRead, s.Put()), S_OK);
    }
    return s;
  }

  // Reads n bytes and checks they are the file's bytes at `at`.
  void ExpectRead(IVantreStream* s, size_t& at, ULONG n) {
    std::vector<uint8_t> got(n);
    ULONG count = 12345;
    ASSERT_EQ(s->ReadStream(got.data(), n, &count), S_OK);
    const size_t expected = at >= bytes_.size() ? 0 : std::min<size_t>(n, bytes_.size() - at);
    ASSERT_EQ(count, expected) << "at " << at;
    for (size_t i = 0; i < expected; ++i) ASSERT_EQ(got[i], bytes_[at + i]) << "at " << at + i;
    at += expected;
  }

  std::vector<uint8_t> bytes_ = Pattern();
  fs::path dir_;
  ks::wstring path_;
  ks::ComPtr<IStorage> storage_;
  ks::ComPtr<CSceneGraph3> sg_ = ks::MakeComObject<CSceneGraph3>();
};

TEST_P(StreamTest, ReadsAndMovesKeepAnExactPosition) {
  ks::ComPtr<IVantreStream> s = Open();
  ASSERT_TRUE(s);
  struct Step {
    enum { kRead, kMove } op;
    int64_t value;
    Vantre_StreamFlag method;
    int64_t expectedAt;  // after a move; -1: unchanged
  };
  const Step steps[] = {
      {Step::kRead, 1, {}, 0},
      {Step::kRead, 3, {}, 0},
      {Step::kMove, -2, VantreStreamMoveCurrent, 2},   // back inside what was read ahead
      {Step::kRead, 10, {}, 0},
      {Step::kMove, 70000, VantreStreamMoveCurrent, 70012},  // beyond the buffer
      {Step::kRead, 5, {}, 0},
      {Step::kMove, -70000, VantreStreamMoveCurrent, 17},  // far back
      {Step::kRead, 1, {}, 0},                               // refills the buffer
      {Step::kRead, 140000, {}, 0},  // drains it, then more than a buffer passes it by
      {Step::kMove, -3, VantreStreamMoveCurrent, 140015},  // back into what that read gave
      {Step::kRead, 4, {}, 0},
      {Step::kMove, 17, VantreStreamMoveBegin, 17},
      {Step::kRead, 100000, {}, 0},                          // larger than the buffer
      {Step::kMove, 5, VantreStreamMoveBegin, 5},
      {Step::kRead, 2, {}, 0},
      {Step::kMove, -1, VantreStreamMoveBegin, -1},  // before the start: refused
      {Step::kRead, 2, {}, 0},
      {Step::kMove, -4, VantreStreamMoveEnd, static_cast<int64_t>(kFileSize) - 4},
      {Step::kRead, 10, {}, 0},  // a short read at the end
      {Step::kMove, 0, VantreStreamMoveEnd, static_cast<int64_t>(kFileSize)},
      {Step::kRead, 1, {}, 0},  // nothing is left
  };
  // The bytes left follow the caller's position, not the source's.
  ks::ComPtr<IVantreStreamLength> length;
  ASSERT_EQ(s->QueryInterface(ks::IidOf<IVantreStreamLength>(), length.PutVoid()), S_OK);
  size_t at = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "step at " << at << " value " << step.value);
    if (step.op == Step::kRead) {
      ExpectRead(s.Get(), at, static_cast<ULONG>(step.value));
    } else {
      ASSERT_EQ(s->SetStreamPointer(step.value, step.method), S_OK);
      if (step.expectedAt >= 0) at = static_cast<size_t>(step.expectedAt);
    }
    uint64_t left = 1;
    ASSERT_EQ(length->GetBytesLeft(&left), S_OK);
    EXPECT_EQ(left, kFileSize - at);
  }
  s->Close();
  uint64_t left = 1;
  EXPECT_EQ(length->GetBytesLeft(&left), S_OK);
  EXPECT_EQ(left, 0u);
}

TEST_P(StreamTest, AnUnknownMethodMovesFromTheStartOfAStorageStreamAndFromHereInAFile) {
  ks::ComPtr<IVantreStream> s = Open();
  ASSERT_TRUE(s);
  size_t at = 0;
  ExpectRead(s.Get(), at, 100);
  ASSERT_EQ(s->SetStreamPointer(10, static_cast<Vantre_StreamFlag>(9)), S_OK);
  at = GetParam() ? 10 : 110;
  ExpectRead(s.Get(), at, 4);
}

TEST_P(StreamTest, CloseLeavesAStreamThatReadsNothing) {
  ks::ComPtr<IVantreStream> s = Open();
  ASSERT_TRUE(s);
  size_t at = 0;
  ExpectRead(s.Get(), at, 3);
  ASSERT_EQ(s->Close(), S_OK);
  uint8_t b = 0;
  ULONG got = 9;
  EXPECT_EQ(s->ReadStream(&b, 1, &got), S_OK);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(s->SetStreamPointer(0, VantreStreamMoveBegin), S_OK);
  EXPECT_EQ(s->ReadStream(&b, 1, &got), S_OK);
  EXPECT_EQ(got, 0u);
}

TEST_P(StreamTest, ARecordSourceGivesBackWhatItReadAhead) {
  ks::ComPtr<IVantreStream> s = Open();
  ASSERT_TRUE(s);
  size_t at = 0;
  for (size_t record : {3u, 1u, 5000u, 150000u}) {
    VantreStreamSource source(s.Get());
    VantreRecordReader in(source);
    std::vector<uint8_t> got;
    ASSERT_TRUE(in.Array(got, record));
    ASSERT_TRUE(std::equal(got.begin(), got.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at)));
    at += record;
    source.Finish();
    ExpectRead(s.Get(), at, 1);  // the stream continues right after the record
    // A long array the stream is known to hold is sized at once.
    if (record > 100000) {
      EXPECT_EQ(got.capacity(), record);
    }
  }
  // A count beyond the data is a short read, not an allocation of that size.
  VantreStreamSource source(s.Get());
  VantreRecordReader in(source);
  std::vector<uint8_t> got;
  EXPECT_FALSE(in.Array(got, size_t{1} << 32));
  EXPECT_TRUE(got.empty());
  EXPECT_LT(got.capacity(), size_t{4} << 20);
}

INSTANTIATE_TEST_SUITE_P(FileAndStorage, StreamTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Storage" : "File"; });

TEST(VantreStreamOpen, MissingSourcesGiveANullStream) {
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::ComPtr<IVantreStream> s;
  EXPECT_EQ(sg->OpenVantreStream(ks::Bstr(u"/nonexistent/folder/file.qvm"), VantreStreamRead, s.Put()), S_OK);
  EXPECT_FALSE(s);
  EXPECT_EQ(sg->OpenVantreStream(nullptr, VantreStreamRead, s.Put()), S_OK);
  EXPECT_FALSE(s);
  EXPECT_EQ(sg->OpenVantreStream(ks::Bstr(u"x"), VantreStreamRead, nullptr), S_OK);

  ks::ComPtr<IStorage> storage;
  ASSERT_EQ(ks::CreateMemoryStorage(storage.Put()), S_OK);
  EXPECT_EQ(sg->OpenVantreStreamFromStorage(storage.Get(), ks::Bstr(u"None"), VantreStreamRead, s.Put()), S_OK);
  EXPECT_FALSE(s);
}

TEST(VantreStreamOpen, ANullStorageOpensTheNamedFile) {
  const ks::testing::ScratchFolder scratch;
  const fs::path file = scratch.File("stream");
  std::ofstream(file, std::ios::binary) << "QVM";
  ks::ComPtr<CSceneGraph3> sg = ks::MakeComObject<CSceneGraph3>();
  ks::ComPtr<IVantreStream> s;
  EXPECT_EQ(sg->OpenVantreStreamFromStorage(nullptr, ks::Bstr(ks::ToUtf16(file.string())), VantreStreamRead, s.Put()),
            S_OK);
  ASSERT_TRUE(s);
  char text[4] = {};
  ULONG got = 0;
  s->ReadStream(reinterpret_cast<unsigned char*>(text), 4, &got);
  EXPECT_EQ(got, 3u);
  EXPECT_STREQ(text, "QVM");
  s = nullptr;
  fs::remove(file);
}

TEST(VantreStreamOpen, TheClassIsRegisteredAndScriptable) {
  ks::ComInit com;
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Vantre.VantreStream", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_VantreStream);
  ks::ComPtr<IVantreStream> s;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IVantreStream, s.PutVoid()), S_OK);
  uint8_t b = 0;
  ULONG got = 7;
  EXPECT_EQ(s->ReadStream(&b, 1, &got), S_OK);  // a stream without a source
  EXPECT_EQ(got, 0u);

  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(u"SetStreamPointer");
  EXPECT_EQ(s->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 3);
}

}  // namespace

// The in-memory storage and stream: named streams shared between openers,
// positions, and the failures callers test for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/com/com.h"
#include "platform/com/storage.h"

namespace {

// Reads from the current position in blocks of four until one comes back short, which marks the
// end. Ten bytes arrive as 4, 4 and 2; eight would arrive as 4, 4 and 0. Callers seek back first
// when they want the whole stream.
std::string ReadAll(IStream* s) {
  std::string out;
  char buf[4];
  ULONG got = 0;
  do {
    s->Read(buf, sizeof buf, &got);
    out.append(buf, got);
  } while (got == sizeof buf);
  return out;
}

TEST(MemoryStorage, StreamsAreSharedByNameAndKeepTheirOwnPosition) {
  ks::ComPtr<IStorage> stg;
  ASSERT_EQ(ks::CreateMemoryStorage(stg.Put()), S_OK);
  ks::ComPtr<IStream> writer;
  ASSERT_EQ(stg->CreateStream(u"Geometry", STGM_CREATE | STGM_READWRITE, 0, 0, writer.Put()), S_OK);
  ULONG written = 0;
  ASSERT_EQ(writer->Write("abcdefghij", 10, &written), S_OK);
  EXPECT_EQ(written, 10u);

  ks::ComPtr<IStream> reader;
  ASSERT_EQ(stg->OpenStream(u"GEOMETRY", nullptr, STGM_READ, 0, reader.Put()), S_OK);  // any case
  // The writer stands at 10 after its write, yet the reader starts at 0: the bytes are shared, the
  // position is not.
  EXPECT_EQ(ReadAll(reader.Get()), "abcdefghij");
  EXPECT_EQ(reader->Write("x", 1, &written), STG_E_ACCESSDENIED);

  uint64_t at = 0;
  // Ten bytes less three gives position 7, which leaves "hij" to read.
  ASSERT_EQ(reader->Seek(-3, STREAM_SEEK_END, &at), S_OK);
  EXPECT_EQ(at, 7u);
  EXPECT_EQ(ReadAll(reader.Get()), "hij");
  EXPECT_EQ(reader->Seek(-1, STREAM_SEEK_SET, &at), STG_E_INVALIDFUNCTION);
  ASSERT_EQ(reader->Seek(0, STREAM_SEEK_CUR, &at), S_OK);
  EXPECT_EQ(at, 10u);  // a refused seek keeps the position

  STATSTG stat{};
  ASSERT_EQ(reader->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(stat.cbSize, 10u);
  // The name comes back as it was spelled at creation, not as the opener spelled it, in memory the
  // caller frees.
  EXPECT_EQ(ks::WView(stat.pwcsName), u"Geometry");
  CoTaskMemFree(stat.pwcsName);
}

TEST(MemoryStorage, MissingAndDuplicateNamesAreRefused) {
  ks::ComPtr<IStorage> stg;
  ASSERT_EQ(ks::CreateMemoryStorage(stg.Put()), S_OK);
  ks::ComPtr<IStream> s;
  EXPECT_EQ(stg->OpenStream(u"None", nullptr, STGM_READ, 0, s.Put()), STG_E_FILENOTFOUND);
  EXPECT_FALSE(s);
  ASSERT_EQ(stg->CreateStream(u"A", STGM_READWRITE, 0, 0, s.Put()), S_OK);
  // Without STGM_CREATE a name in use is refused, and names that differ only in case are the same
  // name.
  EXPECT_EQ(stg->CreateStream(u"a", STGM_READWRITE, 0, 0, s.Put()), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(stg->CreateStream(nullptr, STGM_READWRITE, 0, 0, s.Put()), STG_E_INVALIDNAME);

  ks::ComPtr<IStorage> sub;
  ASSERT_EQ(stg->CreateStorage(u"Sub", STGM_READWRITE, 0, 0, sub.Put()), S_OK);
  EXPECT_EQ(stg->OpenStream(u"Sub", nullptr, STGM_READ, 0, s.Put()), STG_E_FILENOTFOUND);  // not a stream
  EXPECT_EQ(stg->DestroyElement(u"A"), S_OK);
  EXPECT_EQ(stg->OpenStream(u"A", nullptr, STGM_READ, 0, s.Put()), STG_E_FILENOTFOUND);
}

TEST(MemoryStream, WritesPastTheEndGrowTheStream) {
  ks::ComPtr<IStream> s;
  ASSERT_EQ(ks::CreateMemoryStream(s.Put()), S_OK);
  ASSERT_EQ(s->Seek(2, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(s->Write("z", 1, nullptr), S_OK);
  ASSERT_EQ(s->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  // The two bytes skipped by the seek read as zeros. The explicit length is needed because the
  // literal starts with a NUL, where a plain C string would end.
  EXPECT_EQ(ReadAll(s.Get()), std::string("\0\0z", 3));
  ULONG got = 7;
  char c = 0;
  EXPECT_EQ(s->Read(&c, 1, &got), S_FALSE);
  EXPECT_EQ(got, 0u);
}

TEST(MemoryStream, SizesNoMemoryCanHoldFailAndKeepTheBytes) {
  ks::ComPtr<IStream> s;
  ASSERT_EQ(ks::CreateMemoryStream(s.Put()), S_OK);
  ASSERT_EQ(s->Write("abc", 3, nullptr), S_OK);
  // The seek itself is accepted; the write is what fails, since one byte more would carry the end
  // past INT64_MAX. The 7 put in written beforehand shows that a failed write sets the count to 0.
  ASSERT_EQ(s->Seek(INT64_MAX, STREAM_SEEK_SET, nullptr), S_OK);
  ULONG written = 7;
  EXPECT_EQ(s->Write("z", 1, &written), E_OUTOFMEMORY);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(s->SetSize(UINT64_MAX), E_OUTOFMEMORY);
  ASSERT_EQ(s->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(ReadAll(s.Get()), "abc");
}

}  // namespace

// Content signatures: parsing the BINSNAP text, scoring one signature
// against a file, and choosing among the records.
#include <gtest/gtest.h>

#include <sstream>

#include "import/tarnel/src/signatures.h"

namespace {

using tarnel::SignatureRecord;

SignatureRecord Record(const std::u16string& text, const char16_t* clsid = u"{A}") {
  SignatureRecord r;
  r.text = text;
  r.clsid = clsid;
  tarnel::ParseSignature(r);
  return r;
}

// A signature of the given fields with the pattern bytes in hex.
std::u16string Snap(const char* offset, const char* type, const char* readLength, const char* pattern) {
  const std::string hex(pattern);
  char length[3];
  std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(hex.size() / 2));
  return ks::ToUtf16(std::string("01") + offset + type + "00000000" + "0000" + "00" + readLength + "00" + length + hex);
}

std::istringstream File(const std::string& bytes) { return std::istringstream(bytes, std::ios::binary); }

TEST(TarnelSignatures, FieldsAndShortTexts) {
  SignatureRecord r = Record(Snap("04", "01", "10", "51564D"));
  EXPECT_EQ(r.offset, 4);
  EXPECT_EQ(r.matchType, 1);
  EXPECT_EQ(r.readLength, 16);
  EXPECT_EQ(r.pattern, (std::vector<uint8_t>{0x51, 0x56, 0x4D}));
  // 26 characters with pattern length 03: the missing bytes read as 0.
  r = Record(u"01000100000000000000040003");
  EXPECT_EQ(r.pattern, (std::vector<uint8_t>{0, 0, 0}));
  r = Record(u"01");
  EXPECT_EQ(r.matchType, 0);
  EXPECT_TRUE(r.pattern.empty());
}

TEST(TarnelSignatures, ScoresOfOneSignature) {
  const std::string header = "QVM01102 and more bytes after the header of the file.";
  struct Case {
    std::u16string snap;
    std::string file;
    int score;
  } cases[] = {
      {Snap("00", "01", "04", "51564D30"), header, 4},
      {Snap("00", "01", "04", "51564D31"), header, -1},
      {Snap("00", "01", "02", "51564D30"), header, -2},  // pattern longer than the read: only bytes read count
      {Snap("00", "03", "10", "313130"), header, 3},     // "110" inside the first 16 bytes
      {Snap("00", "03", "04", "5A5A"), header, -2},
      {Snap("00", "07", "04", "51"), header, 0},         // unknown match type
      {Snap("40", "01", "04", "51"), header, 0},         // the file ends before offset + length
      {Snap("00", "04", "01", std::string("616E64206D").c_str()), header, 6},  // "and m" in block 0
  };
  for (const Case& c : cases) {
    auto file = File(c.file);
    EXPECT_EQ(tarnel::ScoreSignature(file, Record(c.snap)), c.score) << ks::ToUtf8(c.snap);
  }
}

TEST(TarnelSignatures, BlockScanFindsOnlyWholePatternsInsideABlock) {
  const std::string pattern = "ABCDEF";
  std::string at20(64, '.'), at12(64, '.');
  at20.replace(20, 6, pattern);
  at12.replace(12, 6, pattern);
  const auto snap = Snap("00", "04", "01", "414243444546");
  auto file20 = File(at20);
  EXPECT_EQ(tarnel::ScoreSignature(file20, Record(snap)), 7);
  auto file12 = File(at12);
  EXPECT_LE(tarnel::ScoreSignature(file12, Record(snap)), 0);
  EXPECT_FALSE(file12);  // an unsuccessful scan leaves the stream failed
}

TEST(TarnelSignatures, WindowSearchUsesACopyOfTheBytesRead) {
  // Header: window start 8, length 8, copy bytes 0..4 ("QVM0") and look for
  // them again from position 8.
  auto file = File("QVM0....QVM0....");
  EXPECT_EQ(tarnel::ScoreSignature(file, Record(Snap("00", "02", "10", "08080004"))), 4);
  auto other = File("QVM0....XXXX....");
  EXPECT_LT(tarnel::ScoreSignature(other, Record(Snap("00", "02", "10", "08080004"))), 0);
}

TEST(TarnelSignatures, ChoosingAmongRecords) {
  const std::string file = "ABCDEFGH";
  auto scored = [](int matching) {  // a type-1 record whose first `matching` of 8 bytes agree
    std::string hex = "4142434445464748";
    for (int i = matching; i < 8; ++i) hex.replace(2 * i, 2, "5A");
    return Snap("00", "01", "08", hex.c_str());
  };
  struct Case {
    std::vector<int> matching;  // 8 scores 8; k < 8 scores k - 8
    int chosen;                 // index, -1 none
  } cases[] = {
      {{8, 8}, 1},     // two records: the last positive wins
      {{8, 4}, 0},     // 4 of 8 scores -4
      {{7, 8, 8}, 1},  // three: highest, the earlier on a tie
      {{5, 7, 6}, -1},
  };
  for (const Case& c : cases) {
    std::vector<SignatureRecord> records;
    for (size_t i = 0; i < c.matching.size(); ++i)
      records.push_back(Record(scored(c.matching[i]), ks::ToUtf16(std::to_string(i)).c_str()));
    auto in = File(file);
    const auto chosen = tarnel::ChooseBySignatures(in, records);
    EXPECT_EQ(chosen, c.chosen < 0 ? u"" : ks::ToUtf16(std::to_string(c.chosen))) << c.matching.size();
  }
  // A failed read makes every later record score 0.
  std::vector<SignatureRecord> records{Record(Snap("10", "01", "04", "41"), u"far"), Record(scored(8), u"near")};
  auto in = File(file);
  EXPECT_EQ(tarnel::ChooseBySignatures(in, records), u"");
}

}  // namespace

// VantreU3DBitWriter: the data of one U3D block as the format's bit stream
// (the Universal 3D file format, ECMA-363): every value goes through a
// 16-bit arithmetic coder. Plain values are eight-bit symbols of a uniform
// context, so until the first compressed value a block is plain
// little-endian bytes. Compressed values name a context:
//   - a static context kStaticFull + n codes 0..n-1 uniformly;
//   - an adaptive context (1 .. kStaticFull - 1) keeps a histogram of the
//     values seen so far; a value not seen yet is coded as the escape
//     symbol followed by the plain value, and then enters the histogram.
// Out-of-range values escape in either kind; a context of 0 or of kMaxRange
// and beyond writes the value plain. With compression off (the profile's
// no-compression mode) every compressed value is written plain.
//
//   VantreU3DBitWriter out(true);
//   out.String("mesh");
//   out.CompressedU32(VantreU3DBitWriter::kStaticFull + positions, index);
//   std::vector<uint8_t> data = out.Finish();
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class VantreU3DBitWriter {
 public:
  static constexpr uint32_t kStaticFull = 0x400;
  static constexpr uint32_t kMaxRange = kStaticFull + 0x3FFF;
  // Histogram totals are halved past this, keeping the coder's precision.
  static constexpr uint32_t kElephant = 0x1FFF;
  // The largest value an adaptive histogram keeps (larger ones always escape).
  static constexpr uint32_t kMaxHistogramSymbol = 0xFFFF;

  explicit VantreU3DBitWriter(bool compression = true) : compression_(compression) {}

  void U8(uint8_t value);
  void U16(uint16_t value);
  void U32(uint32_t value);
  void U64(uint64_t value);
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void F32(float value);
  void F64(double value);
  // A U16 byte count and the UTF-8 bytes; longer texts are cut at 65535 bytes.
  void String(std::string_view utf8);
  void CompressedU32(uint32_t context, uint32_t value);
  // Plain zero bytes up to the next multiple of four (plain state only).
  void PadTo4();
  // Room for about that many bytes, for a writer that knows its size.
  void Reserve(size_t bytes) { bytes_.reserve(bytes); }
  // Bytes written so far (whole bytes; meaningful in the plain state).
  size_t ByteCount() const { return bytes_.size(); }
  // Closes the coder and returns the bytes; the writer is empty after.
  std::vector<uint8_t> Finish();

 private:
  struct Histogram {
    std::vector<uint32_t> count{1};  // symbol 0 is the escape
    uint32_t total = 1;
    uint32_t Cumulative(uint32_t symbol) const;
    void Add(uint32_t symbol);
  };

  void Symbol(uint32_t cumulative, uint32_t frequency, uint32_t total);
  void Bit(uint32_t bit);
  void Bits(uint32_t bits, uint32_t count);
  // The deferred (underflow) bits, all equal to bit.
  void Deferred(uint32_t bit);
  Histogram& HistogramOf(uint32_t context);

  bool compression_;
  bool coded_ = false;  // a compressed symbol was coded: Finish flushes the coder
  uint32_t low_ = 0;
  uint32_t high_ = 0xFFFF;
  uint32_t underflow_ = 0;
  uint32_t partial_ = 0;  // bits of the byte being filled, first bit lowest
  uint32_t partialBits_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<Histogram> histograms_;
};

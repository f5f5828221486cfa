/*
 * Encodes values as a bit stream through one arithmetic coder whose interval, deferred bits and
 * partial byte are shared by every write. Plain integers, floats and strings all break down into
 * U8, which stores bytes directly until a compressed value has disturbed the coder. Compressed
 * values pick a share of a context's total and pass it to Symbol. Finish must come last, as it
 * flushes what the coder still holds.
 */
#include "kernel/src/exports/vantre_u3d_bit_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Mirrors the eight bits by swapping halves, pairs and neighbours: 0x12 becomes 0x48.
uint32_t Reverse8(uint32_t v) {
  v = ((v & 0xF0) >> 4) | ((v & 0x0F) << 4);
  v = ((v & 0xCC) >> 2) | ((v & 0x33) << 2);
  return ((v & 0xAA) >> 1) | ((v & 0x55) << 1);
}

}  // namespace

uint32_t VantreU3DBitWriter::Histogram::Cumulative(uint32_t symbol) const {
  uint32_t sum = 0;
  for (uint32_t s = 0; s < symbol; ++s) sum += count[s];
  return sum;
}

void VantreU3DBitWriter::Histogram::Add(uint32_t symbol) {
  if (symbol >= count.size()) count.resize(symbol + 1, 0);
  ++count[symbol];
  if (++total <= kElephant) return;
  total = 0;
  for (uint32_t& c : count) {
    // Rounding up keeps every symbol already seen at 1 or more, so it stays codable, while unseen
    // ones stay 0: counts 1, 0, 5 become 1, 0, 3.
    c = (c + 1) / 2;
    total += c;
  }
}

void VantreU3DBitWriter::Bits(uint32_t bits, uint32_t count) {
  // count (at most 16) bits, the first in the highest place; the stream
  // stores its first bit lowest.
  const uint32_t reversed = (Reverse8(bits & 0xFF) << 8 | Reverse8((bits >> 8) & 0xFF)) >> (16 - count);
  // At most 7 bits are waiting and 16 arrive, so the 32-bit buffer cannot overflow. The three bits
  // 110 are stored as 011.
  partial_ |= reversed << partialBits_;
  partialBits_ += count;
  for (; partialBits_ >= 8; partialBits_ -= 8) {
    bytes_.push_back(static_cast<uint8_t>(partial_));
    partial_ >>= 8;
  }
}

void VantreU3DBitWriter::Bit(uint32_t bit) { Bits(bit, 1); }

void VantreU3DBitWriter::Deferred(uint32_t bit) {
  for (; underflow_; underflow_ -= std::min(underflow_, 16u)) {
    const uint32_t n = std::min(underflow_, 16u);
    Bits(bit ? (1u << n) - 1 : 0, n);
  }
}

// Witten-Neal-Cleary coding on 16 bits: narrow [low, high] to the symbol's
// share, then shift out the settled top bits (all leading bits low and
// high share, at once) and defer the straddling ones.
void VantreU3DBitWriter::Symbol(uint32_t cumulative, uint32_t frequency, uint32_t total) {
  const uint32_t range = high_ - low_ + 1;
  // high_ is computed first because it needs the old low_. Between symbols the range is above
  // 0x4000 and totals stay below that, so each symbol keeps at least one value.
  high_ = low_ + range * (cumulative + frequency) / total - 1;
  low_ = low_ + range * cumulative / total;
  for (;;) {
    const uint32_t differ = (low_ ^ high_) & 0xFFFF;
    const uint32_t settled = differ ? static_cast<uint32_t>(std::countl_zero(differ)) - 16 : 16;
    if (settled) {
      const uint32_t bit = low_ >> 15;
      // Deferred bits belong right after the first settled bit and are its opposite, so that bit
      // is sent apart from the rest. For [0x4800, 0x4FFF] five bits settle, 01001, and the
      // interval opens to the full range again.
      Bit(bit);
      Deferred(bit ^ 1);
      Bits((low_ >> (16 - settled)) & ((1u << (settled - 1)) - 1), settled - 1);
      low_ = (low_ << settled) & 0xFFFF;
      high_ = ((high_ << settled) | ((1u << settled) - 1)) & 0xFFFF;
    } else if ((low_ & 0x4000) && !(high_ & 0x4000)) {
      ++underflow_;
      low_ = (low_ - 0x4000) << 1;
      high_ = ((high_ - 0x4000) << 1) | 1;
    } else {
      return;
    }
  }
}

void VantreU3DBitWriter::U8(uint8_t value) {
  // In the initial state a uniform byte settles exactly its eight bits.
  if (low_ == 0 && high_ == 0xFFFF && underflow_ == 0 && partialBits_ == 0) {
    bytes_.push_back(value);
    return;
  }
  // From the initial state, 0x12 reverses to 0x48 and narrows the interval to [0x4800, 0x48FF];
  // its eight bits settle and Bits turns them back into 0x12, which is why the shortcut above
  // gives the same stream.
  Symbol(Reverse8(value), 1, 256);
}

void VantreU3DBitWriter::U16(uint16_t value) {
  U8(static_cast<uint8_t>(value));
  U8(static_cast<uint8_t>(value >> 8));
}

void VantreU3DBitWriter::U32(uint32_t value) {
  U16(static_cast<uint16_t>(value));
  U16(static_cast<uint16_t>(value >> 16));
}

void VantreU3DBitWriter::U64(uint64_t value) {
  U32(static_cast<uint32_t>(value));
  U32(static_cast<uint32_t>(value >> 32));
}

void VantreU3DBitWriter::F32(float value) { U32(std::bit_cast<uint32_t>(value)); }

void VantreU3DBitWriter::F64(double value) { U64(std::bit_cast<uint64_t>(value)); }

void VantreU3DBitWriter::String(std::string_view utf8) {
  const size_t n = utf8.size() > 0xFFFF ? 0xFFFF : utf8.size();
  U16(static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) U8(static_cast<uint8_t>(utf8[i]));
}

VantreU3DBitWriter::Histogram& VantreU3DBitWriter::HistogramOf(uint32_t context) {
  if (context >= histograms_.size()) histograms_.resize(context + 1);
  return histograms_[context];
}

void VantreU3DBitWriter::CompressedU32(uint32_t context, uint32_t value) {
  if (!compression_ || context == 0 || context >= kMaxRange) {
    U32(value);
    return;
  }
  coded_ = true;
  if (context >= kStaticFull) {
    const uint32_t range = context - kStaticFull;
    if (value < range) {
      // Symbol 0 is the escape, so values move up by one: with range 10, value 3 is symbol 4 of
      // 11.
      Symbol(value + 1, 1, range + 1);
    } else {
      Symbol(0, 1, range + 1);
      U32(value);
    }
    return;
  }
  Histogram& h = HistogramOf(context);
  const uint32_t symbol = value < kMaxHistogramSymbol ? value + 1 : 0;
  if (symbol != 0 && symbol < h.count.size() && h.count[symbol] != 0) {
    Symbol(h.Cumulative(symbol), h.count[symbol], h.total);
  } else {
    Symbol(0, h.count[0], h.total);
    U32(value);
  }
  // Counted only after coding, because a reader can update its histogram only once it knows the
  // value. A first 5 escapes and enters as symbol 6; the next 5 is coded as 1 part in 2.
  if (symbol != 0) h.Add(symbol);
}

void VantreU3DBitWriter::PadTo4() {
  while (bytes_.size() % 4) U8(0);
}

std::vector<uint8_t> VantreU3DBitWriter::Finish() {
  if (coded_) {
    // Two more bits (and the deferred ones) pin a value inside [low, high];
    // the reader takes the bits past the end as zeros.
    ++underflow_;
    const uint32_t bit = (low_ >> 14) & 1;
    Bit(bit);
    Deferred(bit ^ 1);
  }
  if (partialBits_) bytes_.push_back(static_cast<uint8_t>(partial_));
  // The bytes are moved out before the reset below, which drops the histograms but keeps the
  // compression setting.
  std::vector<uint8_t> out = std::move(bytes_);
  *this = VantreU3DBitWriter(compression_);
  return out;
}

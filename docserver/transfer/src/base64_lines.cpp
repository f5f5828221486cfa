// Base64 as the service carries binary data: the standard alphabet with
// "=" padding, a CR LF after every 76 characters but the last line's.
#include <array>

#include "docserver/transfer/onyx_message.h"

namespace onyx {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A line is 19 groups of four characters, that is 57 input bytes, so a break never falls inside a
// group.
constexpr size_t kBase64LineChars = 76;

// Inverts the alphabet at compile time. Bytes outside it stay -1, and so do "=" and white space,
// which DecodeBase64 must deal with before it looks a character up.
constexpr std::array<signed char, 256> Base64Values() {
  std::array<signed char, 256> values{};
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
  return values;
}

}  // namespace

void AppendBase64Lines(std::string& out, std::span<const std::uint8_t> bytes) {
  const size_t chars = (bytes.size() + 2) / 3 * 4;
  // The size must be exact, because the loop below writes through a raw pointer. 57 bytes give 76
  // characters and 75 / 76 = 0 breaks; 58 bytes give 80 characters and 79 / 76 = 1 break, 82 in
  // all. The test for zero keeps chars - 1 from wrapping on empty input.
  const size_t breaks = chars ? (chars - 1) / kBase64LineChars : 0;
  const size_t first = out.size();
  out.resize(first + chars + 2 * breaks);
  char* o = out.data() + first;
  const std::uint8_t* in = bytes.data();
  size_t left = bytes.size(), lineChars = 0;
  // Whole groups of three bytes; a line holds 19 of them.
  while (left >= 3) {
    // The break is written before the next group, not after a full line, so a full last line gets
    // none.
    if (lineChars == kBase64LineChars) {
      *o++ = '\r';
      *o++ = '\n';
      lineChars = 0;
    }
    const unsigned v = (unsigned{in[0]} << 16) | (unsigned{in[1]} << 8) | in[2];
    o[0] = kBase64Alphabet[(v >> 18) & 63];
    o[1] = kBase64Alphabet[(v >> 12) & 63];
    o[2] = kBase64Alphabet[(v >> 6) & 63];
    o[3] = kBase64Alphabet[v & 63];
    o += 4;
    in += 3;
    left -= 3;
    lineChars += 4;
  }
  // One byte left over gives two characters and "==", two give three and "=": 0x4D alone becomes
  // "TQ==".
  if (left) {
    if (lineChars == kBase64LineChars) {
      *o++ = '\r';
      *o++ = '\n';
    }
    const unsigned v = (unsigned{in[0]} << 16) | (left == 2 ? unsigned{in[1]} << 8 : 0u);
    o[0] = kBase64Alphabet[(v >> 18) & 63];
    o[1] = kBase64Alphabet[(v >> 12) & 63];
    o[2] = left == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
    o[3] = '=';
  }
}

std::string Base64Lines(std::span<const std::uint8_t> bytes) {
  std::string out;
  AppendBase64Lines(out, bytes);
  return out;
}

bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes) {
  static constexpr std::array<signed char, 256> kValues = Base64Values();
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  unsigned acc = 0;
  int bits = 0, padding = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    const int v = kValues[static_cast<unsigned char>(c)];
    // Once a "=" has been seen, a further alphabet character is refused, so padding can stand only
    // at the end. On false, `bytes` may hold what was decoded so far.
    if (v < 0 || padding) return false;
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // Whole quanta only: the characters and padding fill groups of four.
  const size_t sextets = bytes.size() * 8 / 6 + (bits ? 1 : 0);
  // One byte came from 8 / 6 + 1 = 2 characters and needs two "="; two bytes came from 3 and need
  // one. A lone character leaves 6 bits and no byte, and 1 plus at most 2 never makes 4. Bits left
  // in the accumulator must be zero.
  return padding <= 2 && (sextets + static_cast<size_t>(padding)) % 4 == 0 && (acc & ((1u << bits) - 1)) == 0;
}

}  // namespace onyx

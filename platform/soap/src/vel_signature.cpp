#include "platform/soap/vel_signature.h"

#include <bit>

namespace {

using U128 = unsigned __int128;
constexpr U128 kMask80 = (U128(1) << 80) - 1;

U128 SignatureMask() { return (U128(0x5A3C) << 64) | U128(0x96F00FC3A5693C5AULL); }

int Popcount80(U128 v) {
  return std::popcount(static_cast<std::uint64_t>(v)) + std::popcount(static_cast<std::uint64_t>(v >> 64));
}

void AppendHex(std::string& out, U128 value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) out += kDigits[static_cast<int>((value >> (4 * i)) & 0xF)];
}

}  // namespace

bool VelApplicationID(std::string_view prefix, std::uint32_t number, VelApplicationId& id, std::string& reason) {
  if (prefix.size() != 4) {
    reason = "the application prefix must be four letters";
    return false;
  }
  std::uint32_t letters = 0;
  for (const char c : prefix) {
    if (c < 'A' || c > 'Z') {
      reason = "the application prefix must be four letters A-Z";
      return false;
    }
    letters = (letters << 8) | static_cast<unsigned char>(c);
  }
  const std::uint32_t check =
      ((static_cast<std::uint32_t>(std::popcount(letters)) << 8) | static_cast<std::uint32_t>(std::popcount(number))) ^
      0xA55Au;
  id.bits = (U128(letters) << 48) | (U128(number) << 16) | U128(check & 0xFFFF);
  id.number = number;
  return true;
}

std::string VelSignature(const VelApplicationId& id, long level) {
  if (level < 1 || level > 0xFFFFFF) return {};
  const U128 ident = id.bits & kMask80;
  const int turn = static_cast<int>(level % 80);
  const U128 rotated = turn ? (((ident << turn) | (ident >> (80 - turn))) & kMask80) : ident;
  const U128 a = rotated ^ SignatureMask();
  U128 b = 0;
  for (int i = 0; i < 20; ++i) {
    const unsigned nibble = static_cast<unsigned>((ident >> (4 * i)) & 0xF);  // reversed: lowest first
    const unsigned shifted = (nibble + static_cast<unsigned>(level) + static_cast<unsigned>(i)) & 0xF;
    b |= U128(shifted) << (4 * (19 - i));
  }
  const std::uint32_t mixed =
      static_cast<std::uint32_t>((static_cast<std::uint64_t>(level) * 0x9E3779B1ULL) & 0xFFFFFFFFULL) >> 8;
  const std::uint32_t counts = (static_cast<std::uint32_t>(Popcount80(a)) << 16) |
                               (static_cast<std::uint32_t>(Popcount80(b)) << 8) |
                               static_cast<std::uint32_t>(Popcount80(ident));
  const std::uint32_t c = ((mixed & 0xFFFFFF) ^ (id.number & 0xFFFFFF) ^ counts) & 0xFFFFFF;
  std::string out;
  out.reserve(46);
  AppendHex(out, a, 20);
  AppendHex(out, b, 20);
  AppendHex(out, c, 6);
  return out;
}

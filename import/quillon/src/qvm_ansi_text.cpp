/*
 * Maps each byte to exactly one UTF-16 unit, so the result is as long as the input and zero bytes
 * pass through.
 */
#include "import/quillon/src/qvm_ansi_text.h"

namespace {

// Code page 1252 at 0x80-0x9F; the five unassigned bytes keep their value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

ks::wstring QVMAnsiToWide(std::string_view text) {
  ks::wstring out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed; uncast, byte 0x80 would be negative and miss the table instead of
    // giving 0x20AC.
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte));
  }
  return out;
}

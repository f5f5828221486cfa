/*
 * Compares and blends appearances and converts them to and from byte records. Numbers are written
 * low byte first by shifts, so the layout does not depend on the host's byte order. The full
 * record is the short one followed by two counted names, and readers and writers must keep the
 * same field order. Readers take a cursor and an end, and move the cursor only when they succeed.
 */
#include "kernel/src/parts/vantre_appearance.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kDrawnOnTop = 0x80;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The count is in bytes and includes the two-byte terminator: a two-character name gives 2 * 2 + 2
// = 6.
void PutName(std::vector<uint8_t>& out, const ks::wstring& name) {
  PutU32(out, static_cast<uint32_t>(2 * name.size() + 2));
  for (char16_t c : name) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

// A u32 byte count and that many bytes of UTF-16LE; the text ends at the
// first zero character (a name stored without one still ends cleanly).
bool GetName(const uint8_t*& cursor, const uint8_t* end, ks::wstring& name) {
  if (end - cursor < 4) return false;
  const uint32_t bytes = GetU32(cursor);
  if (static_cast<size_t>(end - cursor - 4) < bytes) return false;
  const uint8_t* p = cursor + 4;
  name.clear();
  // An odd last byte is left unread, and a count of 0 gives an empty name.
  for (uint32_t i = 0; i + 1 < bytes; i += 2) {
    const char16_t c = static_cast<char16_t>(p[i] | p[i + 1] << 8);
    if (c == 0) break;
    name.push_back(c);
  }
  // Skips the full counted length even when a zero ended the text early, so the next field is read
  // from its proper place.
  cursor = p + bytes;
  return true;
}

}  // namespace

void VantreAppearance::SetColors(uint32_t external, uint32_t internal, uint32_t edges, uint32_t border,
                                 uint32_t background, float transparency) {
  External = external;
  Internal = internal;
  Edges = edges;
  Border = border;
  Background = background;
  Transparency = transparency;
}

void VantreAppearance::GetColors(uint32_t& external, uint32_t& internal, uint32_t& edges, uint32_t& border,
                                 uint32_t& background, float& transparency) const {
  external = External;
  internal = Internal;
  edges = Edges;
  border = Border;
  background = Background;
  transparency = Transparency;
}

uint32_t VantreAppearance::BlendColor(uint32_t ca, uint32_t cb, double t) {
  if (ca == cb) return ca;
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (ca >> shift) & 0xFF;
    const double b = (cb >> shift) & 0xFF;
    // Rounds to nearest with halves going down: 0 and 255 at t = 0.5 give ceil(127.5 - 0.5) = 127.
    const double mixed = std::ceil(t * b + (1.0 - t) * a - 0.5);
    result |= (static_cast<uint32_t>(mixed) & 0xFF) << shift;
  }
  return result;
}

// Background, ViewingType and both names keep the values this object already had.
void VantreAppearance::Blend(const VantreAppearance& a, const VantreAppearance& b, double t) {
  Transparency = static_cast<float>((1.0 - t) * a.Transparency + t * b.Transparency);
  External = BlendColor(a.External, b.External, t);
  Internal = BlendColor(a.Internal, b.Internal, t);
  Border = BlendColor(a.Border, b.Border, t);
  Edges = BlendColor(a.Edges, b.Edges, t);
  // Near the end b's render mode takes over whole, and Transparency stays the plain mix computed
  // above.
  if (t > 0.95) {
    RenderMode = b.RenderMode;
    return;
  }
  RenderMode = a.RenderMode;
  const bool aShown = (a.RenderMode & kShown) != 0;
  const bool bShown = (b.RenderMode & kShown) != 0;
  // When only one side is shown, its transparency alone is scaled and the hidden side's value is
  // ignored: a at 0.8 with t = 0.25 gives 0.6.
  if (aShown && !bShown) {
    Transparency = static_cast<float>((1.0 - t) * a.Transparency);
  } else if (!aShown && bShown) {
    RenderMode |= kShown;
    Transparency = static_cast<float>(t * b.Transparency);
  }
}

void VantreAppearance::WriteShortRecord(std::vector<uint8_t>& out) const {
  for (uint32_t colour : {External, Internal, Background, Border, Edges}) PutU32(out, colour);
  uint32_t bits;
  std::memcpy(&bits, &Transparency, sizeof bits);
  PutU32(out, bits);
  PutU32(out, RenderMode);
  out.push_back(static_cast<uint8_t>(ViewingType));
  out.push_back(static_cast<uint8_t>(ViewingType >> 8));
}

void VantreAppearance::WriteRecord(std::vector<uint8_t>& out) const {
  WriteShortRecord(out);
  PutName(out, EnvTexture);
  PutName(out, SecondName);
}

bool VantreAppearance::ReadShortRecord(const uint8_t*& cursor, const uint8_t* end) {
  if (static_cast<size_t>(end - cursor) < kShortRecordSize) return false;
  const uint8_t* p = cursor;
  for (uint32_t* colour : {&External, &Internal, &Background, &Border, &Edges}) {
    *colour = GetU32(p);
    p += 4;
  }
  const uint32_t bits = GetU32(p);
  std::memcpy(&Transparency, &bits, sizeof bits);
  // The on-top bit is dropped here; ReadRecord puts the stored mode back.
  RenderMode = GetU32(p + 4) & ~kDrawnOnTop;
  ViewingType = static_cast<uint16_t>(p[8] | p[9] << 8);
  cursor += kShortRecordSize;
  return true;
}

bool VantreAppearance::ReadRecord(const uint8_t*& cursor, const uint8_t* end) {
  // Reads into a copy, so a name that is cut short leaves both this object and the caller's cursor
  // unchanged.
  VantreAppearance read = *this;
  const uint8_t* p = cursor;
  if (static_cast<size_t>(end - p) < kShortRecordSize) return false;
  // Render mode follows five colours and the transparency, 6 * 4 = 24 bytes in.
  const uint32_t renderMode = GetU32(p + 24);
  read.ReadShortRecord(p, end);
  read.RenderMode = renderMode;
  if (!GetName(p, end, read.EnvTexture) || !GetName(p, end, read.SecondName)) return false;
  *this = read;
  cursor = p;
  return true;
}

// The transparency tolerance makes this not transitive: 0.5 matches 0.5007 and that matches
// 0.5014, yet 0.5 and 0.5014 differ. A NaN transparency equals nothing, itself included.
bool VantreAppearance::IsEqual(const VantreAppearance& o) const {
  return External == o.External && Internal == o.Internal && Background == o.Background && Border == o.Border &&
         Edges == o.Edges && RenderMode == o.RenderMode && ViewingType == o.ViewingType &&
         std::fabs(Transparency - o.Transparency) < 0.001f && EnvTexture == o.EnvTexture &&
         SecondName == o.SecondName;
}

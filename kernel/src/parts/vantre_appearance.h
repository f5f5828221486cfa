// VantreAppearance: how one geometry element looks through one part
// instance: five packed colours (0x00BBGGRR, red in the low byte), an
// opacity (1 opaque), the render-mode flag word, a viewing-type code and two
// names, the first naming the environment texture. A plain value type:
// copies are deep.
//
//   VantreAppearance look;                       // the fixed defaults
//   look.RenderMode &= ~VantreAppearance::kShown; // hidden
//   VantreAppearance mid;
//   mid.Blend(a, b, 0.5);                        // halfway from a to b
//
// The colour order of SetColors/GetColors (External, Internal, Edges,
// Border, Background) is the interface's, not the storage order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/wstr.h"

class VantreAppearance {
 public:
  // Render-mode bits the kernel itself tests.
  static constexpr uint32_t kShown = 0x1000;
  static constexpr uint32_t kDefaultRenderMode = 0x703802;

  uint32_t External = 0xD7D700;
  uint32_t Internal = 0x00D700;
  uint32_t Background = 0x323232;
  uint32_t Border = 0x0202FF;
  uint32_t Edges = 0x020202;
  float Transparency = 0.99f;
  uint32_t RenderMode = kDefaultRenderMode;
  uint16_t ViewingType = 0;
  ks::wstring EnvTexture = u"KSDefault";
  ks::wstring SecondName;

  void SetColors(uint32_t external, uint32_t internal, uint32_t edges, uint32_t border, uint32_t background,
                 float transparency);
  void GetColors(uint32_t& external, uint32_t& internal, uint32_t& edges, uint32_t& border,
                 uint32_t& background, float& transparency) const;

  // Same look: colours, render mode and viewing type bit-equal, opacities
  // less than 0.001 apart, names equal.
  bool IsEqual(const VantreAppearance& other) const;
  // Mix of two colours: t = 0 gives ca, t = 1 gives cb; channels rounded
  // half down, bits 24-31 cleared (equal colours come back bit for bit).
  static uint32_t BlendColor(uint32_t ca, uint32_t cb, double t);
  // This record becomes the mix of a and b at t: colours and opacity mixed,
  // the render mode of b past t = 0.95, and an entity shown on one side
  // only fades in or out. Background, viewing type and names stay.
  void Blend(const VantreAppearance& a, const VantreAppearance& b, double t);

  // Stored forms, little-endian. Short (30 bytes): the five colours in
  // storage order, opacity, render mode, viewing type. Full: the short form,
  // then each name as a u32 byte count and UTF-16LE text with its zero.
  static constexpr size_t kShortRecordSize = 30;
  void WriteShortRecord(std::vector<uint8_t>& out) const;
  void WriteRecord(std::vector<uint8_t>& out) const;
  // Read at the cursor and advance it; false (record unchanged, cursor
  // unmoved) when the data end first. The short reader clears the
  // transient bit 0x80 and keeps the names; the full reader keeps every
  // bit and takes each name up to its first zero character.
  bool ReadShortRecord(const uint8_t*& cursor, const uint8_t* end);
  bool ReadRecord(const uint8_t*& cursor, const uint8_t* end);
};

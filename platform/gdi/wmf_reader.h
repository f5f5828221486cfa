// Windows metafiles (WMF): ReadWmfRecords walks the records of a file with
// or without the placeable header, checking that every record fits the
// data; WmfTranslator turns WMF records one by one into the EMF records
// that draw the same (16-bit points, the WMF object table's lowest-free-slot
// rule mapped onto EMF indexes); WmfToEmf makes a whole EMF of a WMF, as
// SetWinMetaFileBits does.
//
//   ks::WmfFile wmf;
//   if (!ks::ReadWmfRecords(bytes, wmf, error)) fail(error);
//   ks::WmfTranslator t;
//   std::vector<uint8_t> emf;
//   for (const auto& r : wmf.records) if (!t.Translate(r.function, r.params, emf)) ... // not known
//
// Texts of 8-bit strings are read as Windows-1252.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

namespace ks {

inline constexpr uint32_t kWmfPlaceableKey = 0x9AC6CDD7;

struct WmfRecord {
  uint16_t function = 0;
  std::span<const uint8_t> params;  // after the 6-byte head
};

struct WmfFile {
  bool placeable = false;
  int16_t left = 0, top = 0, right = 0, bottom = 0;  // the placeable box, logical units
  uint16_t unitsPerInch = 0;
  std::vector<WmfRecord> records;  // the closing end record left out
};

// False with the reason for damaged data.
KS_PLATFORM_API bool ReadWmfRecords(std::span<const uint8_t> data, WmfFile& out, std::string& error);

class KS_PLATFORM_API WmfTranslator {
 public:
  // Appends the EMF records (heads included) of one WMF record; false for
  // an unknown record or one whose parameters do not fit it (nothing is
  // appended then, but an object record still takes its slot).
  bool Translate(uint16_t function, std::span<const uint8_t> params, std::vector<uint8_t>& emf);

 private:
  int TakeSlot();  // the lowest free slot, or -1 when the table is full
  std::vector<bool> slots_;
};

// The logical rectangle a WMF's picture covers and its size in 96-dpi
// pixels: the placeable box at its units per inch, else the window the file
// first sets (taken as pixels); false with the reason when neither gives a
// size.
struct WmfPictureBox {
  int32_t left = 0, top = 0, width = 0, height = 0;
  int32_t pixelWidth = 0, pixelHeight = 0;
};
KS_PLATFORM_API bool FindWmfPictureBox(const WmfFile& wmf, WmfPictureBox& box, std::string& error);

// The EMF of a whole WMF: header bounds from the placeable box at its units
// per inch (96 dpi device), else from the window the file sets; false with
// the reason when the file is damaged or gives no size.
KS_PLATFORM_API bool WmfToEmf(std::span<const uint8_t> data, std::vector<uint8_t>& emf, std::string& error);

}  // namespace ks

// The suite's one metafile player: plays an enhanced metafile (plain EMF,
// EMF+ dual or EMF+ only) or a Windows metafile onto a cairo context, with
// a colour hook every colour drawn goes through (pens, brushes, text and
// the pixels of embedded bitmaps).
//
//   ks::MetafileDoc doc;
//   std::string error;
//   if (!ks::ReadMetafile(bytes, doc, error)) fail(error);
//   ks::EmfPlayer player(cr, doc, {0, 0, 640, 480});   // the bounds onto this rectangle
//   for (const auto& r : doc.records) if (!r.fallback) player.Play(r.type, r.flags, r.data);
//   player.Counts().played ...
//
// or at once: ks::PlayMetafile(cr, doc, {0, 0, 640, 480}, hook, &counts).
//
// Records come as the GDI+ enumeration numbers them: EMF types as they
// are, EMF+ types from 0x4000, WMF functions plus 0x10000; a record's data
// is its body after its head (8 bytes for EMF, 12 for EMF+, 6 for WMF).
// In a file with EMF+ records the plain EMF records are the fallback
// drawing and are passed over (marked `fallback`), except those that
// follow an EMF+ GetDC record, which the EMF+ drawing hands to GDI.
//
// What is played:
// - EMF and WMF: map modes, window and viewport, the world transform, save
//   and restore, clip rectangles; pens (with dashes), brushes (solid,
//   hatched, DIB patterns), fonts; lines, polylines, polygons,
//   poly-polygons (16 and 32 bit), rectangles, rounded rectangles,
//   ellipses, arcs, chords, pies, paths, EXTTEXTOUTW and STRETCHDIBITS.
// - EMF+: objects (brushes, pens, paths, fonts, string formats, bitmaps and
//   metafiles; continued objects joined), lines, polygons, rectangles,
//   ellipses, arcs, pies, Beziers, paths, strings, images, the world and
//   page transforms, save and restore, containers and clip rectangles.
// Any other record, and any whose size, count or offset does not fit it,
// is skipped and counted by its type. Embedded metafiles play nested up to
// 8 levels deep.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/export.h"

typedef struct _cairo cairo_t;

namespace ks {

// ARGB in, ARGB out.
using MetafileColourHook = std::function<uint32_t(uint32_t argb)>;

inline constexpr uint32_t kWmfTypeBase = 0x10000;
inline constexpr uint32_t kEmfPlusGetDc = 0x4004;
inline constexpr int kMetafileMaxDepth = 8;

struct MetafileRecordRef {
  uint32_t type = 0;
  uint16_t flags = 0;  // EMF+ records' flags; 0 otherwise
  std::span<const uint8_t> data;
  bool fallback = false;  // a dual file's EMF drawing that the EMF+ drawing replaces
};

struct MetafileDoc {
  bool wmf = false;
  bool emfPlus = false;
  // The picture's bounds in device pixels: EMF header bounds (inclusive
  // corners, made exclusive here), a placeable WMF's box at 96 dpi.
  double left = 0, top = 0, right = 0, bottom = 0;
  // Reference device pixels per millimetre (EMF header; 96 dpi for WMF).
  double pixelsPerMmX = 96 / 25.4, pixelsPerMmY = 96 / 25.4;
  // The picture's physical size in millimetres, as other programs show it:
  // the EMF header's frame (0.01 mm, inclusive corners) when it has one,
  // else the bounds at the reference device's resolution.
  double widthMm = 0, heightMm = 0;
  // For WMF: the logical rectangle of the placeable box (or the window
  // the file sets), mapped onto the bounds.
  int32_t wmfLeft = 0, wmfTop = 0, wmfWidth = 0, wmfHeight = 0;
  std::vector<MetafileRecordRef> records;
};

// Reads EMF (possibly EMF+) or WMF (placeable or standard header) bytes,
// which must outlive the doc. False with the reason for damaged data.
KS_PLATFORM_API bool ReadMetafile(std::span<const uint8_t> bytes, MetafileDoc& doc, std::string& error);

struct MetafileCounts {
  size_t played = 0;
  size_t fallback = 0;  // a dual file's EMF records passed over
  size_t skipped = 0;   // unknown or damaged records
  std::map<uint32_t, size_t> skippedTypes;
  // Something drawn may have left pixels neither opaque nor clear
  // (antialiased edges, translucent colours, pictures); false while every
  // record drawn wrote opaque pixels only (thin solid lines).
  bool softPixels = false;
};

struct MetafileRect {
  double x = 0, y = 0, width = 0, height = 0;
};

class EmfPlayerState;

class KS_PLATFORM_API EmfPlayer {
 public:
  // Plays onto `cr` (its matrix at this moment is kept as the user space):
  // the doc's bounds go onto `dest`. The doc must outlive the player.
  EmfPlayer(cairo_t* cr, const MetafileDoc& doc, const MetafileRect& dest, MetafileColourHook hook = {},
            int depth = 0);
  ~EmfPlayer();
  EmfPlayer(const EmfPlayer&) = delete;
  EmfPlayer& operator=(const EmfPlayer&) = delete;

  // Plays one record; false (and counted as skipped) for one not played.
  bool Play(uint32_t type, uint16_t flags, std::span<const uint8_t> data);
  // Counts a record passed over as fallback.
  void PassOver() { ++counts_.fallback; }
  const MetafileCounts& Counts() const { return counts_; }

 private:
  friend class EmfPlayerState;
  std::unique_ptr<EmfPlayerState> state_;
  MetafileCounts counts_;
};

// Plays every record that is not fallback.
KS_PLATFORM_API void PlayMetafile(cairo_t* cr, const MetafileDoc& doc, const MetafileRect& dest,
                                  MetafileColourHook hook = {}, MetafileCounts* counts = nullptr, int depth = 0);

}  // namespace ks

#pragma once
// The pixels the selected drawing's fast map left on an overlay frame.
// Overlay frames (the cached frame copied back, the selected drawing and
// the overlays drawn over it) repeat while the view stands still, and
// scaling a fast map down with the high-quality filter is most of such a
// frame. Drawn again over the same cached frame, with the same map, the
// same transform and the same settings, the map leaves the very same
// pixels, so the second and later frames copy them back instead.
//
// A scaled copy of the map placed at another integer offset would not do:
// the rasterizer's fixed-point transform is not translation invariant, and
// such a copy differs from drawing the map there in a few levels of many
// pixels. The imprint is therefore kept with what lay beneath it and
// serves only the identical placement over the identical cached frame.
#include <cstdint>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdiplus/graphics.h"

namespace plover {

class PlvOverlayImprint {
 public:
  PlvOverlayImprint() = default;
  ~PlvOverlayImprint() { Clear(); }
  PlvOverlayImprint(const PlvOverlayImprint&) = delete;
  PlvOverlayImprint& operator=(const PlvOverlayImprint&) = delete;

  // While armed, `target` (of `size` pixels) holds exactly the cached frame
  // numbered `background` and nothing drawn over it yet.
  void Arm(HDC target, SIZE size, unsigned background);
  void Disarm() { target_ = nullptr; }

  // Copies the kept pixels of the map `serial` drawn into `dest` of `g`
  // when they were kept for that very drawing: true when they were.
  bool Paste(uint64_t serial, const Gdiplus::Graphics& g, const Gdiplus::RectF& dest);
  // Keeps the pixels the map `serial` just left in `dest` of `g`.
  void Keep(uint64_t serial, const Gdiplus::Graphics& g, const Gdiplus::RectF& dest);
  void Clear();

 private:
  struct Key {
    uint64_t serial = 0;
    unsigned background = 0;
    SIZE size{0, 0};
    float world[6]{};
    float dest[4]{};
    int interpolation = 0;
    bool operator==(const Key& o) const;
  };
  // The key and the window pixels the drawing may touch, or none when the
  // drawing is not one the imprint can serve.
  std::optional<Key> KeyOf(uint64_t serial, const Gdiplus::Graphics& g, const Gdiplus::RectF& dest,
                           RECT* region) const;

  HDC target_ = nullptr;
  SIZE size_{0, 0};
  unsigned background_ = 0;
  std::optional<Key> kept_;
  RECT region_{};
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  SIZE bitmapSize_{0, 0};
};

// A number no fast map had before, for the imprint's key.
uint64_t PlvNewFastMapSerial();

}  // namespace plover

// The live GDI objects and device contexts of the process. Every handle the
// drawing calls receive is looked up here, so a stale or made-up handle is
// refused instead of dereferenced. Objects are created, used and deleted on
// the UI thread; the table itself is locked so that other threads may create
// and delete their own objects.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/src/metafile_recording.h"
#include "platform/gdi/surface_dc.h"

namespace ks::gdi {

enum class Kind { kPen, kBrush, kBitmap, kFont, kDc };

struct PrinterJob;

struct GdiObject {
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  Kind kind;
  bool stock = false;
  int selections = 0;  // DCs that have the object selected
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(Kind::kPen) {}
  int style = 0;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(Kind::kBrush) {}
  bool hollow = false;
  COLORREF color = 0;
  // A pattern brush (CreatePatternBrush): its 8 x 8 colours, rows first,
  // laid from the surface's origin.
  bool patterned = false;
  COLORREF pattern[64] = {};
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(Kind::kBitmap) {}
  ~BitmapObject() override {
    if (surface) cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface = nullptr;
  int width = 0;
  int height = 0;
  // A DIB section's own bits (CreateDIBSection), which the caller reads
  // and writes: they are copied into the surface when the bitmap is
  // selected into a DC, and back from it by GdiFlush, SetDIBits and when
  // the bitmap leaves its DC.
  struct DibBits {
    std::vector<uint8_t> bytes;
    int bitCount = 24;  // 1, 24 or 32
    bool bottomUp = true;
    size_t rowBytes = 0;
    uint32_t palette[2] = {0, 0xFFFFFF};  // 1 bit: the colours of 0 and 1 (0xRRGGBB)
  };
  std::unique_ptr<DibBits> dib;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(Kind::kFont) {}
  LOGFONTW logFont{};
  // Opened on first use; null when no face matches (text then fails).
  const FontFace* Face();

 private:
  bool opened_ = false;
  std::unique_ptr<FontFace> face_;
};

// What a Windows-metafile DC (wmf_dc.h) has recorded: the records after
// the header, and the mapping calls it was given.
struct WmfRecording {
  std::vector<uint8_t> records;
  std::string path;  // local path; empty: in memory
  uint32_t maxRecordWords = 0;
  int mapMode = 1;  // MM_TEXT
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
};

struct DcObject : GdiObject {
  DcObject() : GdiObject(Kind::kDc) {}
  ~DcObject() override;
  bool memory = false;
  cairo_surface_t* external = nullptr;  // surface DCs: a held reference
  BitmapObject* bitmap = nullptr;       // memory DCs: the selected bitmap
  BitmapObject* ownBitmap = nullptr;    // memory DCs: their initial 1 x 1
  PenObject* pen = nullptr;
  BrushObject* brush = nullptr;
  FontObject* font = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = 2;  // OPAQUE
  POINT current{0, 0};
  // Metafile DCs only (metafile_dc.h): what they record into. They have
  // no surface: each drawing call writes its records instead.
  std::unique_ptr<MetafileRecording> metafile;
  // Windows-metafile DCs only: their records. They have no surface either.
  std::unique_ptr<WmfRecording> wmf;
  // Virtual printers only: their page and job. A printer draws into its
  // PDF surface (held in `external`) between StartPage and EndPage.
  std::unique_ptr<PrinterJob> printer;

  cairo_surface_t* Surface() const { return memory ? (bitmap ? bitmap->surface : nullptr) : external; }
};

// A solid fill recorded on a Windows-metafile DC; false (last error set)
// for a brush or rectangle it cannot record.
bool RecordWmfFill(DcObject& dc, const BrushObject& brush, const RECT& rect);

// Takes ownership and returns the handle value.
void* Register(std::unique_ptr<GdiObject> object);
// The object for a handle, or null (last error ERROR_INVALID_HANDLE).
GdiObject* Find(const void* handle);
// Removes and destroys; false for an unknown handle.
bool Unregister(const void* handle);

template <class T>
T* FindAs(const void* handle, Kind kind) {
  GdiObject* object = Find(handle);
  return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline DcObject* FindDc(HDC dc) { return FindAs<DcObject>(dc, Kind::kDc); }

// A DIB section's bits into its surface, and back.
void DibToSurface(BitmapObject& bitmap);
void SurfaceToDib(BitmapObject& bitmap);
// SurfaceToDib for every DIB section selected into a DC.
void FlushDibSections();

// The stock objects, made once.
GdiObject* Stock(int index);

// A cairo context on the DC's surface with pixel-exact drawing (no
// antialiasing) in device pixels; null when the DC has nothing to draw
// into.
cairo_t* BeginDraw(DcObject* dc);
// Device pixels to the surface's units: identity but for a printer, whose
// pixels are 72 / dpi points from the corner of its printable area.
void ApplyDeviceTransform(const DcObject& dc, cairo_t* cr);
// Marks a printer's page surface with the size of its device pixel
// (DevicePixelOn).
void SetDevicePixel(cairo_surface_t* surface, double pixel);
void SetSourceColor(cairo_t* cr, COLORREF color);

}  // namespace ks::gdi

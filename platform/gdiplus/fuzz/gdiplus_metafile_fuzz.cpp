// libFuzzer target of metafile playback: each input is read as a metafile
// from memory (EMF, EMF+ or WMF, told by its first bytes) and, when it
// reads, drawn whole onto a small picture and enumerated record by record
// through a recolouring matrix, as the 2D control does. Every record handed
// out must be counted once, as played or skipped, and every record passed
// over as fallback; a damaged input is a status, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/metafile.h"

namespace gdiplus_metafile_fuzz {

struct Walk {
  const Gdiplus::Metafile* metafile;
  size_t handed = 0;
};

BOOL Play(Gdiplus::EmfPlusRecordType type, UINT flags, UINT size, const BYTE* data, void* context) {
  auto* w = static_cast<Walk*>(context);
  ++w->handed;
  w->metafile->PlayRecord(type, flags, size, data);
  return TRUE;
}

}  // namespace gdiplus_metafile_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Gdiplus::Metafile metafile(data, size);
  if (metafile.GetLastStatus() != Gdiplus::Ok) return 0;
  cairo_surface_t* surface = ks::gdi::CreateWindowSurface(48, 32);
  HDC dc = ks::gdi::CreateSurfaceDC(surface);
  {
    Gdiplus::Graphics g(dc);
    g.DrawImage(&metafile, Gdiplus::RectF{0, 0, 48, 32});
    const ks::MetafileCounts whole = metafile.GetPlayCounts();
    Gdiplus::ImageAttributes green;
    const Gdiplus::ColorMatrix m = Gdiplus::ReplacementColorMatrix(0xFF00FF00);
    green.SetColorMatrix(&m);
    gdiplus_metafile_fuzz::Walk walk{&metafile};
    g.EnumerateMetafile(&metafile, Gdiplus::RectF{4, 4, 40, 24}, gdiplus_metafile_fuzz::Play, &walk, &green);
    const ks::MetafileCounts c = metafile.GetPlayCounts();
    // Records played nested in an embedded metafile are counted too, so
    // the enumeration's own records bound the counts from below.
    if (c.played + c.skipped < walk.handed || c.fallback != whole.fallback) __builtin_trap();
  }
  DeleteDC(dc);
  ks::gdi::ReleaseSurface(surface);
  return 0;
}

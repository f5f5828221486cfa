// Image export of the current page: an enhanced metafile of the page
// (SaveAsEMF, VectorSnapshot), a BMP or JPEG of its printable area
// (SaveAsBMP, SaveAsJPG) and bitmaps of the window's view drawn at a
// chosen size (SnapshotForOffice, RasterSnapshot, RasterSnapshotWithoutPage).
//
// Every output is written beside its target and renamed over it, so a
// failed export leaves the file that was there before.
#include <cmath>
#include <cstdio>

#include "platform/base/file.h"
#include "platform/com/com_guard.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image_encoders.h"
#include "platform/gdiplus/metafile.h"
#include "platform/ui/paint.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawables/plv_image_files.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/export/plv_export_name.h"

namespace plover {

namespace {

constexpr Gdiplus::ARGB kPlvSlateGrey = 0xFF708090;
constexpr ULONG kPlvJpegQuality = 90;
// Past this many pixels a bitmap is not attempted (4 GiB of ARGB).
constexpr double kPlvMaxExportPixels = 1024.0 * 1024.0 * 1024.0;

// A 32-bit ARGB bitmap of that size, or null when it cannot be had.
std::unique_ptr<Gdiplus::Bitmap> PlvExportBitmap(double width, double height) {
  // Written as a negated test so that NaN is refused along with zero and negative sizes. The limit
  // is 2^30 pixels: 32768 by 32768 just passes, and each side that passes fits an INT.
  if (!(width >= 1 && height >= 1) || width * height > kPlvMaxExportPixels) return nullptr;
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(width), static_cast<INT>(height),
                                                  PixelFormat32bppARGB);
  // The constructor reports failure only through the status, so a bitmap that could not be
  // allocated is caught here.
  if (bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0) return nullptr;
  return bitmap;
}

// Saves through the encoder of the MIME type at the resolution; JPEG with
// its quality parameter.
bool PlvEncode(Gdiplus::Bitmap& bitmap, const std::u16string& path, std::u16string_view mime, float dpi) {
  CLSID encoder{};
  if (PlvGetEncoderClsid(mime, &encoder) < 0) return false;
  // The resolution is stored in the file for programs that print or place it; it changes no
  // pixels. A dpi of 0 leaves the bitmap's own value.
  if (dpi > 0) bitmap.SetResolution(dpi, dpi);
  if (mime == u"image/jpeg") {
    // The parameter block holds a pointer to this variable, so it has to stay alive until Save
    // returns.
    ULONG quality = kPlvJpegQuality;
    Gdiplus::EncoderParameters params{
        1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
    return bitmap.Save(path.c_str(), &encoder, &params) == Gdiplus::Ok;
  }
  return bitmap.Save(path.c_str(), &encoder) == Gdiplus::Ok;
}

void PlvHighQuality(Gdiplus::Graphics& surface) {
  surface.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  surface.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
}

}  // namespace

// The current page drawn on `surface` as its drawing target; false when no
// page is current.
bool CPlover::DrawCurrentPageOn(Gdiplus::Graphics& surface) {
  // A control that is not ready counts as having no page.
  ks::ComPtr<IPlvDocPagePrivate> page = PlvQuery<IPlvDocPagePrivate>(ready_ ? GetCurrentPage() : nullptr);
  if (!page) return false;
  // The earlier target is put back after rendering, since `surface` belongs to the caller and soon
  // goes out of scope.
  Gdiplus::Graphics* previous = graphicsOverride_;
  SetGraphicsOverride(&surface);
  page->Render(static_cast<int>(currentPage_));
  graphicsOverride_ = previous;
  return true;
}

// Failures to draw or write give S_OK with *res false. A null res is accepted, and the export
// still runs.
HRESULT CPlover::SaveAsEMF(BSTR fileName, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string path = PlvExportName(ks::BstrView(fileName), {u".emf"});
    if (path.empty() || !GetCurrentPage()) return S_OK;
    // The recording goes to a neighbour such as "plan.emf.part" and takes the target's name only
    // when complete.
    const std::u16string part = path + u".part";
    HWND window = ControlWindow();
    HDC reference = GetDC(window);
    bool drawn = false;
    Gdiplus::Status status = Gdiplus::GenericError;
    {
      // The frame is the page in 0.01 mm, so that other programs show the
      // picture at the page's size.
      const Gdiplus::RectF frame{0, 0, pageWidth_ * 100, pageHeight_ * 100};
      Gdiplus::Metafile recording(part.c_str(), reference, Gdiplus::EmfTypeEmfPlusDual, &frame,
                                  Gdiplus::MetafileFrameUnitGdi, nullptr);
      if (recording.GetLastStatus() == Gdiplus::Ok) {
        Gdiplus::Graphics surface(&recording);
        // The page is recorded with fast maps off, and the user's setting comes back afterwards.
        const bool fastMaps = fastMaps_;
        fastMaps_ = false;
        metafileExport_ = true;
        drawn = DrawCurrentPageOn(surface);
        metafileExport_ = false;
        fastMaps_ = fastMaps;
      }
      // Read after the Graphics above has gone, since its destruction ends the recording, but
      // before the metafile itself closes.
      status = recording.GetLastStatus();
    }  // the recording completes its file here
    ReleaseDC(window, reference);
    status = drawn && status == Gdiplus::Ok ? Gdiplus::Ok : Gdiplus::GenericError;
    // The rename has to follow the block above: until the metafile is destroyed its file is still
    // open. If drawing, recording or renaming fails, the partial file is deleted.
    if (status == Gdiplus::Ok && MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      if (res) *res = VARIANT_TRUE;
    } else {
      DeleteFileW(part.c_str());
    }
    return S_OK;
  });
}

HRESULT CPlover::VectorSnapshot(BSTR fileName, VARIANT_BOOL* res) { return SaveAsEMF(fileName, res); }

HRESULT CPlover::SaveAsBMP(BSTR fileName, float dpi, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string path = PlvExportName(ks::BstrView(fileName), {u".bmp"});
    if (!path.empty() && SavePrintableArea(path, dpi, true) && res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT CPlover::SaveAsJPG(BSTR fileName, float dpi, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string path = PlvExportName(ks::BstrView(fileName), {u".jpg", u".jpeg"});
    if (!path.empty() && SavePrintableArea(path, dpi, false) && res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

// Page and margins are in millimetres and 25.4 of them make an inch, so s is pixels per
// millimetre. At 254 dpi s is 10, and a 210 mm page with 10 mm margins left and right becomes 1900
// pixels wide. Margins that leave less than one pixel give no bitmap.
bool CPlover::SavePrintableArea(const std::u16string& path, float dpi, bool bmp) {
  if (!GetCurrentPage() || !(dpi > 0)) return false;
  const double s = dpi / 25.4;
  std::unique_ptr<Gdiplus::Bitmap> bitmap =
      PlvExportBitmap(std::trunc((pageWidth_ - marginRight_ - marginLeft_) * s),
                      std::trunc((pageHeight_ - marginTop_ - marginBottom_) * s));
  if (!bitmap) return false;
  {
    Gdiplus::Graphics surface(bitmap.get());
    PlvHighQuality(surface);
    // GDI+ applies the later call first: a point is scaled, then shifted. A point at marginLeft_
    // lands on marginLeft_ * s - marginLeft_ * s = 0, so the printable area starts at the bitmap's
    // corner. Swapping the calls would scale the shift a second time.
    surface.TranslateTransform(static_cast<float>(-marginLeft_ * s), static_cast<float>(-marginTop_ * s));
    surface.ScaleTransform(static_cast<float>(s), static_cast<float>(s));
    // Set for BMP but not for JPEG, and cleared again once the page is drawn.
    offscreenExport_ = bmp;
    DrawCurrentPageOn(surface);
    offscreenExport_ = false;
  }
  return PlvEncode(*bitmap, path, bmp ? u"image/bmp" : u"image/jpeg", dpi);
}

HRESULT CPlover::SnapshotForOffice(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string path = PlvExportName(ks::BstrView(fileName), {u".bmp"});
    if (!path.empty() && SaveViewSnapshot(path, x, y, dpi, PlvSnapshotKind::kOffice) && res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT CPlover::RasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) {
  return RenderRasterSnapshot(fileName, x, y, dpi, true, res);
}

HRESULT CPlover::RasterSnapshotWithoutPage(BSTR fileName, ULONG x, ULONG y, ULONG dpi, VARIANT_BOOL* res) {
  return RenderRasterSnapshot(fileName, x, y, dpi, false, res);
}

HRESULT CPlover::RenderRasterSnapshot(BSTR fileName, ULONG x, ULONG y, ULONG dpi, bool drawPageSheet,
                                      VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    const std::u16string path = PlvExportName(ks::BstrView(fileName), {u".bmp"});
    const PlvSnapshotKind kind = drawPageSheet ? PlvSnapshotKind::kWithSheet : PlvSnapshotKind::kWithoutSheet;
    if (!path.empty() && SaveViewSnapshot(path, x, y, dpi, kind) && res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

// Draws what the window shows into a bitmap of x by y pixels. The dpi has no part in the size and
// is only recorded in the file. The camera is shared with the window, so it is resized for the
// drawing and then put back.
bool CPlover::SaveViewSnapshot(const std::u16string& path, ULONG x, ULONG y, ULONG dpi, PlvSnapshotKind kind) {
  IPlvDocPage* page = GetCurrentPage();
  if (!page) return false;
  std::unique_ptr<Gdiplus::Bitmap> bitmap = PlvExportBitmap(x, y);
  if (!bitmap) return false;
  Gdiplus::ARGB background = kPlvSlateGrey;
  if (kind != PlvSnapshotKind::kOffice) {
    VARIANT_BOOL sheet = VARIANT_FALSE;
    page->get_DrawPage(&sheet);
    // The page's own colour fills the bitmap when the sheet is unwanted or the page does not draw
    // one; otherwise, and for Office, the slate grey stays.
    if (kind == PlvSnapshotKind::kWithoutSheet || sheet != VARIANT_TRUE) {
      ULONG colorref = 0;
      page->get_Color(&colorref);
      // COLORREF to opaque ARGB, red and blue changing places: 0x00FF0000, blue, becomes
      // 0xFF0000FF.
      background = 0xFF000000u | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
    }
  }
  // Read before the resize below, which overwrites them.
  const float windowWidth = camera_.WindowWidth(), windowHeight = camera_.WindowHeight();
  {
    Gdiplus::Graphics surface(bitmap.get());
    surface.Clear(Gdiplus::Color(background));
    PlvHighQuality(surface);
    // The view matrix depends on the camera's size, so the resize comes first and the matrix is
    // then computed for this surface.
    camera_.Resize(static_cast<float>(x), static_cast<float>(y));
    camera_.ComputeViewMatrix(surface);
    offscreenExport_ = kind == PlvSnapshotKind::kOffice;
    DrawCurrentPageOn(surface);
    offscreenExport_ = false;
  }
  // Both steps are needed: the old size returns, then the matrix is computed again so that the
  // window's view matches it.
  camera_.Resize(windowWidth, windowHeight);
  camera_.ComputeViewMatrix();
  return PlvEncode(*bitmap, path, u"image/bmp", static_cast<float>(dpi));
}

}  // namespace plover

// Printing the current page on one sheet: through the Print dialog (Print),
// on a DC a host prepared (PrintToDevice) or at a scale a host tested
// against the paper first (PrintFitPage). The page is drawn as vectors
// through a temporary EMF+ file or as a raster of the options' resolution
// (at most 3000 pixels on its longer side, optionally pure black and
// white), centred on the sheet, with its comment lines around it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/base/file.h"
#include "platform/base/global_memory.h"
#include "platform/base/tempfile.h"
#include "platform/com/com_guard.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/pages/plv_doc_page.h"
#include "viewer2d/src/printing/plv_black_and_white.h"
#include "viewer2d/src/printing/plv_print_comments.h"

namespace plover {

namespace {

constexpr WCHAR kPlvPrintJobName[] = u"Kestrane Print";
constexpr WCHAR kPlvPrintFilePrefix[] = u"kspnt_";
constexpr double kPlvMmPerInch = 25.4;
constexpr int kPlvMaxRasterSide = 3000;
constexpr int kPlvRegionResolution = 1200;
constexpr double kPlvMaxScaledSide = 1e6;
constexpr int kPlvDarkPageLuminance = 80;
// PrintFitPage's answers besides 0 (printed) and -1 (cancelled).
constexpr int kPlvFitTooLarge = 1001;
constexpr int kPlvFitPaperDiffers = 1002;

// The options as one record, with the values a fresh options object has.
struct PlvPrintSettings {
  int printType = 0;
  int resolution = 1;
  VARIANT_BOOL blackAndWhite = VARIANT_FALSE;
  VARIANT_BOOL fitToPage = VARIANT_TRUE;
  double scale = 1.0;
};

PlvPrintSettings PlvReadPrintSettings(IKSPloverPrintOptions* options) {
  PlvPrintSettings o;
  if (options) options->GetOptions(&o.printType, &o.resolution, &o.blackAndWhite, &o.fitToPage, &o.scale);
  return o;
}

void PlvWritePrintSettings(IKSPloverPrintOptions* options, const PlvPrintSettings& o) {
  options->SetOptions(o.printType, o.resolution, o.blackAndWhite, o.fitToPage, o.scale);
}

// A printer DC's resolution, physical sheet and offsets (device pixels).
struct PlvSheet {
  int dpiX = 0, dpiY = 0;
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
};

// A page length in whole device pixels, computed in single precision as
// the page's own lengths are kept, so that 279.4 mm at 600 dpi is 6600;
// -1 for a length that is no number of pixels (negative, too long, NaN).
int PlvPagePixels(float mm, int dpi) {
  const float pixels = mm / 25.4f * static_cast<float>(dpi);
  return pixels >= 0 && pixels < 2.0e9f ? static_cast<int>(pixels) : -1;
}

PlvSheet PlvSheetOf(HDC dc) {
  return {GetDeviceCaps(dc, LOGPIXELSX),     GetDeviceCaps(dc, LOGPIXELSY),     GetDeviceCaps(dc, PHYSICALWIDTH),
          GetDeviceCaps(dc, PHYSICALHEIGHT), GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
}

// The raster's size for a scaled page: the resolution's share of it, the
// longer side held at 3000 (the height on a tie).
SIZE PlvRasterSize(int resolution, const PlvSheet& sheet, int scaledW, int scaledH) {
  double w = static_cast<double>(resolution) / sheet.dpiX * scaledW;
  double h = static_cast<double>(resolution) / sheet.dpiY * scaledH;
  if (w > kPlvMaxRasterSide || h > kPlvMaxRasterSide) {
    if (w > h) {
      h = kPlvMaxRasterSide / w * h;
      w = kPlvMaxRasterSide;
    } else {
      w = kPlvMaxRasterSide / h * w;
      h = kPlvMaxRasterSide;
    }
  }
  return SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
}

std::u16string PlvScaleText(double scale) {
  char text[16];
  if (scale < 1)
    std::snprintf(text, sizeof text, "1 : %.2f", 1 / scale);
  else
    std::snprintf(text, sizeof text, "%.2f : 1", scale);
  return ks::ToUtf16(text);
}

// The reserved temporary file of a vector print, removed whatever happens.
class PlvPrintFile {
 public:
  explicit PlvPrintFile(const std::u16string& workingFolder) {
    WCHAR folder[MAX_PATH] = {};
    if (workingFolder.size() > 2 && workingFolder.size() < MAX_PATH) {
      std::copy(workingFolder.begin(), workingFolder.end(), folder);
    } else {
      const DWORD n = GetTempPathW(MAX_PATH, folder);
      if (n == 0 || n >= MAX_PATH) return;
    }
    WCHAR name[MAX_PATH] = {};
    if (GetTempFileNameW(folder, kPlvPrintFilePrefix, 0, name) != 0) path_ = name;
  }
  PlvPrintFile(const PlvPrintFile&) = delete;
  PlvPrintFile& operator=(const PlvPrintFile&) = delete;
  ~PlvPrintFile() { Remove(); }
  const std::u16string& Path() const { return path_; }
  void Remove() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
    path_.clear();
  }

 private:
  std::u16string path_;
};

// A started job on a printer DC, aborted unless it ended; the DC is
// deleted with it.
class PlvPrintJob {
 public:
  explicit PlvPrintJob(HDC dc) : dc_(dc) {}
  PlvPrintJob(const PlvPrintJob&) = delete;
  PlvPrintJob& operator=(const PlvPrintJob&) = delete;
  ~PlvPrintJob() {
    if (started_ && !ended_) AbortDoc(dc_);
    DeleteDC(dc_);
  }
  bool Start() {
    DOCINFOW doc{sizeof(DOCINFOW), kPlvPrintJobName, nullptr, nullptr, DI_APPBANDING};
    started_ = StartDocW(dc_, &doc) > 0;
    return started_;
  }
  bool End() {
    ended_ = EndDoc(dc_) > 0;
    return ended_;
  }

 private:
  HDC dc_;
  bool started_ = false, ended_ = false;
};

// The picture of the page: a metafile read back from its file, or a bitmap.
struct PlvPrintImage {
  std::unique_ptr<Gdiplus::Metafile> metafile;
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

}  // namespace

void PlvPrintState::ReleaseDialog() {
  if (dialog.hDC) DeleteDC(std::exchange(dialog.hDC, nullptr));
  if (dialog.hDevMode) GlobalFree(std::exchange(dialog.hDevMode, nullptr));
  if (dialog.hDevNames) GlobalFree(std::exchange(dialog.hDevNames, nullptr));
}

bool PlvPrintState::DialogSaysPortrait() const {
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(dialog.hDevMode));
  if (!mode) return false;
  const bool portrait = (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_PORTRAIT;
  GlobalUnlock(dialog.hDevMode);
  return portrait;
}

// ---- the members

HRESULT CPlover::GetPrintOptions(IUnknown** options) {
  if (!options) return E_POINTER;
  *options = nullptr;
  if (print_.options) print_.options->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(options));
  return S_OK;
}

HRESULT CPlover::SetPrintBW(VARIANT_BOOL pureBlackAndWhite) {
  printBlackAndWhite_ = pureBlackAndWhite == VARIANT_TRUE;
  if (IKSPloverPrintOptions* options = print_.options.Get()) {
    PlvPrintSettings o = PlvReadPrintSettings(options);
    o.blackAndWhite = ks::ToVariantBool(printBlackAndWhite_);
    PlvWritePrintSettings(options, o);
  }
  return S_OK;
}

HRESULT CPlover::SelectPrintRegion() {
  StartRubberBand(kPlvBandPrintRegion);
  return S_OK;
}

namespace {

// Runs the print with selection mode 0 (no selection is printed), the mode
// put back afterwards; both changes go through the property and fire.
template <class Body>
bool PlvWithoutSelection(CPlover& control, Body&& body) {
  const LONG mode = control.SelectionMode();
  if (mode != 0) control.put_SelectionMode(0);
  const bool result = body();
  if (mode != 0) control.put_SelectionMode(mode);
  return result;
}

}  // namespace

HRESULT CPlover::Print(VARIANT_BOOL fast, float dpi, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (print_.dialogNeeded && !ShowPrintDialog()) {
      print_.dialogNeeded = true;
      return S_OK;
    }
    const bool printed = PlvWithoutSelection(*this, [&] { return RunPrintJob(fast, dpi, 1.0); });
    print_.dialogNeeded = true;
    if (res) *res = ks::ToVariantBool(printed);
    return S_OK;
  });
}

HRESULT CPlover::PrintToDevice(LONG_PTR hDC, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    HDC dc = reinterpret_cast<HDC>(hDC);
    const bool drawn = dc && PlvWithoutSelection(*this, [&] { return PrintToDC(dc); });
    if (res) *res = ks::ToVariantBool(drawn);
    return S_OK;
  });
}

HRESULT CPlover::PrintFitPage(VARIANT_BOOL fast, float dpi, float scaleFactor, int* result) {
  if (!result) return E_INVALIDARG;
  return ks::Guarded([&] {
    // A host retrying after a failed fit passes the failure back and keeps
    // the printer chosen before.
    if ((print_.dialogNeeded || *result == 0) && !ShowPrintDialog()) {
      *result = -1;
      print_.dialogNeeded = true;
      return S_OK;
    }
    const PlvSheet sheet = PlvSheetOf(print_.dialog.hDC);
    auto fail = [&](int code) {
      *result = code;
      print_.dialogNeeded = false;
      return S_OK;
    };
    // A page under one device pixel, or a printer without resolution or
    // printable area, cannot be fitted: nothing is printed.
    if (sheet.dpiX <= 0 || sheet.dpiY <= 0 || PlvPagePixels(pageWidth_, sheet.dpiX) < 1 ||
        PlvPagePixels(pageHeight_, sheet.dpiY) < 1)
      return fail(kPlvFitTooLarge);
    double physW = sheet.width * kPlvMmPerInch / sheet.dpiX, physH = sheet.height * kPlvMmPerInch / sheet.dpiY;
    double offX = sheet.offsetX * kPlvMmPerInch / sheet.dpiX, offY = sheet.offsetY * kPlvMmPerInch / sheet.dpiY;
    if (print_.DialogSaysPortrait() && pageWidth_ > pageHeight_) {
      std::swap(physW, physH);
      std::swap(offX, offY);
    }
    const double fontHeight = PlvCommentFontHeight(static_cast<float>(sheet.dpiY)) * kPlvMmPerInch / sheet.dpiY;
    const int lines = options_.printHeader ? 5 : 3;
    const double availW = physW - 2 * offX - 2 * fontHeight, availH = physH - 2 * offY - lines * fontHeight;
    double scale = scaleFactor;
    if (scaleFactor == 1.0f) {
      if (std::fabs(pageWidth_ - physW) > 1 || std::fabs(pageHeight_ - physH) > 1) return fail(kPlvFitPaperDiffers);
    } else if (scaleFactor == 0.0f) {
      scale = std::min(availW / pageWidth_, availH / pageHeight_);
      if (!(scale > 0)) return fail(kPlvFitTooLarge);
    } else if (!(scaleFactor >= 0) || scaleFactor * pageWidth_ > availW || scaleFactor * pageHeight_ > availH) {
      return fail(kPlvFitTooLarge);
    }
    print_.dialogNeeded = true;
    const bool printed = PlvWithoutSelection(*this, [&] { return RunPrintJob(fast, dpi, scale); });
    // A job that printed nothing is not reported as printed: the host sees
    // the answer of a dialog that printed nothing.
    *result = printed ? 0 : -1;
    return S_OK;
  });
}

// ---- the job

bool CPlover::ShowPrintDialog() {
  print_.ReleaseDialog();
  PRINTDLGW& pd = print_.dialog;
  pd = PRINTDLGW{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = ControlWindow();
  pd.Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;
  pd.nCopies = 1;
  if (!PrintDlgW(&pd)) return false;
  return pd.hDC != nullptr;
}

bool CPlover::RunPrintJob(VARIANT_BOOL, float, double) {
  HDC dc = std::exchange(print_.dialog.hDC, nullptr);
  if (!dc) return false;
  PlvPrintJob job(dc);
  if (!job.Start() || StartPage(dc) <= 0) return false;
  const bool drawn = PrintToDC(dc);
  // A page without its picture is no printed page: the job is aborted
  // (and the printer DC deleted) rather than ending in an empty sheet.
  if (EndPage(dc) <= 0 || !drawn) return false;
  return job.End();
}

bool CPlover::ComputeFitScale(HDC dc) {
  IKSPloverPrintOptions* options = print_.options.Get();
  if (!options) return false;
  const PlvSheet sheet = PlvSheetOf(dc);
  const int printableW = sheet.width - 2 * sheet.offsetX, printableH = sheet.height - 2 * sheet.offsetY;
  const int pageWpx = PlvPagePixels(pageWidth_, sheet.dpiX);
  const int pageHpx = PlvPagePixels(pageHeight_, sheet.dpiY);
  if (pageWpx < 1 || pageHpx < 1 || printableW < 1 || printableH < 1) return false;
  double s = static_cast<double>(printableW) / pageWpx;
  const int fittedH = static_cast<int>(pageHpx * s);
  if (fittedH > printableH) s = s * printableH / fittedH;
  PlvPrintSettings o = PlvReadPrintSettings(options);
  o.scale = s;
  PlvWritePrintSettings(options, o);
  return true;
}

bool CPlover::PrintToDC(HDC dc) {
  // The flags of this print last until its end, whatever the end.
  struct PlvPrintFlagsReset {
    CPlover& control;
    ~PlvPrintFlagsReset() {
      control.printBlackAndWhite_ = false;
      control.printPreview_ = false;
    }
  } flagsReset{*this};

  ks::ComPtr<IPlvDocPagePrivate> page = PlvQuery<IPlvDocPagePrivate>(ready_ ? GetCurrentPage() : nullptr);
  if (!page) return false;
  const PlvSheet sheet = PlvSheetOf(dc);
  if (sheet.dpiX <= 0 || sheet.dpiY <= 0 || sheet.width <= 0 || sheet.height <= 0) return false;

  bool vector = true;
  PlvPrintSettings o = PlvReadPrintSettings(print_.options.Get());
  if (IKSPloverPrintOptions* options = print_.options.Get()) {
    if (printerSettingsChanged_ || o.fitToPage == VARIANT_TRUE) {
      const bool fitted = ComputeFitScale(dc);
      printerSettingsChanged_ = false;
      if (!fitted) return false;
      o = PlvReadPrintSettings(options);
    }
    printerSettingsChanged_ = false;
    vector = o.printType == 0;
    printBlackAndWhite_ = o.blackAndWhite == VARIANT_TRUE;
  }
  int resolution = o.resolution;
  if (printRegion_) {
    vector = false;
    resolution = kPlvRegionResolution;
  }
  const double scale = o.scale;
  const double fullW = PlvPagePixels(pageWidth_, sheet.dpiX) * scale;
  const double fullH = PlvPagePixels(pageHeight_, sheet.dpiY) * scale;
  // A page under one device pixel prints nothing; nor does a scale the
  // options cannot mean (not a number, or past a million device pixels).
  if (!(fullW >= 1 && fullH >= 1 && fullW <= kPlvMaxScaledSide && fullH <= kPlvMaxScaledSide)) return false;
  const int scaledW = static_cast<int>(fullW), scaledH = static_cast<int>(fullH);
  const SIZE raster = PlvRasterSize(resolution, sheet, scaledW, scaledH);
  if (!vector && (raster.cx < 1 || raster.cy < 1)) return false;

  Gdiplus::Graphics device(dc);
  if (device.GetLastStatus() != Gdiplus::Ok) return false;
  device.SetPageUnit(Gdiplus::UnitPixel);
  device.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  device.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);

  PlvPrintImage image;
  if (vector) {
    PlvPrintFile file(workingFolder_);
    if (file.Path().empty()) return false;
    bool drawn = false;
    {
      Gdiplus::Metafile recording(file.Path().c_str(), dc, Gdiplus::EmfTypeEmfPlusOnly, nullptr,
                                  Gdiplus::MetafileFrameUnitGdi, nullptr);
      if (recording.GetLastStatus() != Gdiplus::Ok) return false;
      {
        Gdiplus::Graphics surface(&recording);
        surface.SetPageUnit(Gdiplus::UnitPixel);
        SetPrinting(true);
        drawn = DrawCurrentPageOn(surface);
        SetPrinting(false);
      }  // the recording is closed here
      if (!drawn || recording.GetLastStatus() != Gdiplus::Ok) return false;
    }
    image.metafile = std::make_unique<Gdiplus::Metafile>(file.Path().c_str());
    file.Remove();
    if (image.metafile->GetLastStatus() != Gdiplus::Ok || image.metafile->GetWidth() == 0 ||
        image.metafile->GetHeight() == 0)
      return false;
  } else {
    image.bitmap = std::make_unique<Gdiplus::Bitmap>(raster.cx, raster.cy, PixelFormat32bppARGB);
    if (image.bitmap->GetLastStatus() != Gdiplus::Ok || image.bitmap->GetWidth() == 0) return false;
    {
      Gdiplus::Graphics surface(image.bitmap.get());
      surface.SetPageUnit(Gdiplus::UnitPixel);
      // Page millimetres onto raster pixels.
      const double sx = static_cast<double>(raster.cx) / scaledW * sheet.dpiX / kPlvMmPerInch * scale;
      const double sy = static_cast<double>(raster.cy) / scaledH * sheet.dpiY / kPlvMmPerInch * scale;
      surface.ScaleTransform(static_cast<float>(sx), static_cast<float>(sy));
      SetPrinting(true);
      DrawCurrentPageOn(surface);
      SetPrinting(false);
    }
    if (printBlackAndWhite_) {
      ULONG colour = 0;
      GetCurrentPage()->get_Color(&colour);
      const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
      const bool dark = static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b) < kPlvDarkPageLuminance;
      PlvConvertToBlackAndWhite(*image.bitmap, dark);
    }
  }

  const int cx = static_cast<int>(sheet.width / 2.0 - scaledW / 2.0);
  const int cy = static_cast<int>(sheet.height / 2.0 - scaledH / 2.0);
  // A printer's device pixels start at its printable corner, a preview's
  // at the sheet's: the physical coordinates below land on the sheet.
  if (!printPreview_)
    device.TranslateTransform(static_cast<float>(-sheet.offsetX), static_cast<float>(-sheet.offsetY));
  double textScale = scale;
  if (!printRegion_) {
    const Gdiplus::RectF target{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(scaledW),
                                static_cast<float>(scaledH)};
    if (image.metafile)
      device.DrawImage(image.metafile.get(), target);
    else
      device.DrawImage(image.bitmap.get(), target.X, target.Y, target.Width, target.Height);
  } else {
    const PlvPrintRegion& r = print_.region;
    const double w = r.x1 - r.x0, h = r.y1 - r.y0;
    const double k = raster.cx / static_cast<double>(pageWidth_);
    // A region under one raster pixel has nothing to show.
    if (!(w * k >= 1 && h * k >= 1)) return false;
    double f = sheet.width / (w * k);
    if (h * k * sheet.width / (w * k) > sheet.height) f = sheet.height / (h * k);
    f *= 0.9;
    const double dw = f * w * k, dh = f * h * k;
    const Gdiplus::RectF target{static_cast<float>(sheet.width / 2.0 - dw / 2),
                                static_cast<float>(sheet.height / 2.0 - dh / 2), static_cast<float>(dw),
                                static_cast<float>(dh)};
    device.DrawImage(image.bitmap.get(), target, static_cast<float>(r.x0 * k), static_cast<float>(r.y0 * k),
                     static_cast<float>(w * k), static_cast<float>(h * k), Gdiplus::UnitPixel);
    textScale = scale / (w / pageWidth_);
  }
  DrawPrintComments(device, static_cast<float>(sheet.width), static_cast<float>(sheet.height),
                    static_cast<float>(sheet.offsetX), static_cast<float>(sheet.offsetY), PlvScaleText(textScale));
  return true;
}

}  // namespace plover

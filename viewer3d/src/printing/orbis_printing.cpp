// Printing the 3D view on one page: the print entries of the automation
// (ScenePrint through the Print dialog, ScenePrintToDevice on a host's
// page), the page itself (size from the print options, centred on the
// physical page, raster or vector snapshot), the print members a host
// calls before a page, the host-drawing options string and the choice of
// vectors for a host's printer or metafile drawing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/base/file.h"
#include "platform/base/tempfile.h"
#include "platform/base/wstr.h"
#include "platform/gdi/device_caps.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/virtual_printer.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/metafile.h"
#include "platform/ui/print_dialog.h"
#include "viewer3d/gl/gl_camera.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/saving/orbis_snapshot_image.h"

namespace {

constexpr WCHAR kPrintJobName[] = u"Kestrane Print";
// GetTempFileNameW takes only the first three characters of a prefix, so the files on disk begin
// with "ksp".
constexpr WCHAR kSnapshotPrefix[] = u"kspnt_";
constexpr int kMaxRenderSide = 3000;
constexpr double kInchesPerMm = 0.03937008;

// Rounds a positive size to the nearest millimetre: 99.6 gives 100 and 0.4 gives 0, which
// PrintPage treats as no size at all.
int WholeMm(float value) { return static_cast<int>(value + 0.5f); }

// Width and height are millimetres. The defaults describe a raster page with no size yet that is
// to be fitted.
struct PageOptions {
  int printType = 1, resolution = 150, units = 0;
  float width = 0, height = 0;
  VARIANT_BOOL aspect = VARIANT_TRUE, fitToPage = VARIANT_TRUE;
};

bool ReadOptions(IKSOrbisPrintOptions* options, PageOptions& o) {
  return SUCCEEDED(options->GetOptions(&o.printType, &o.resolution, &o.width, &o.height, &o.aspect, &o.fitToPage,
                                       &o.units));
}

// The longer side of the rendered image kept at 3000 pixels.
SIZE ClampRenderSize(SIZE size) {
  // Both sides shrink by one factor and are truncated, so 7015 x 4960 becomes 3000 x 2121. The
  // short side of a very thin strip can reach 0, which PrintRasterPicture refuses.
  if (size.cx <= kMaxRenderSide && size.cy <= kMaxRenderSide) return size;
  if (size.cx > size.cy) return SIZE{kMaxRenderSide, static_cast<LONG>(3000.0 / size.cx * size.cy)};
  return SIZE{static_cast<LONG>(3000.0 / size.cy * size.cx), kMaxRenderSide};
}

// A picture of w x h fitted into the print size at its own aspect.
SIZE FitPicture(double w, double h, SIZE print) {
  // The picture's longer side fills the print size first; if the other side then overflows, both
  // shrink until that one fits. A 400 x 200 picture in 100 x 20 starts as 100 x 50 and ends as 40
  // x 20. The caller must pass w and h above 0, as they are divisors.
  SIZE draw{};
  if (h > w) {
    draw.cy = print.cy;
    draw.cx = static_cast<LONG>(print.cy / h * w);
    if (draw.cx > print.cx) {
      draw.cy = static_cast<LONG>(static_cast<double>(print.cy) * print.cx / draw.cx);
      draw.cx = print.cx;
    }
  } else {
    draw.cx = print.cx;
    draw.cy = static_cast<LONG>(print.cx / w * h);
    if (draw.cy > print.cy) {
      draw.cx = static_cast<LONG>(static_cast<double>(print.cx) * print.cy / draw.cy);
      draw.cy = print.cy;
    }
  }
  return draw;
}

// The started print job, aborted unless it was ended.
class PrintJob {
 public:
  // Takes ownership of the DC and deletes it in the destructor, so the code that creates the job
  // must not delete it too.
  explicit PrintJob(HDC dc) : dc_(dc) {}
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob() {
    // The abort needs a live DC and so comes before DeleteDC. It also covers a job whose EndDoc
    // failed, since ended_ stays false then.
    if (started_ && !ended_) AbortDoc(dc_);
    DeleteDC(dc_);
  }
  bool Start() {
    DOCINFOW doc{sizeof(DOCINFOW), kPrintJobName, nullptr, nullptr, 0};
    started_ = StartDocW(dc_, &doc) > 0;
    return started_;
  }
  bool End() {
    ended_ = EndDoc(dc_) > 0;
    return ended_;
  }

 private:
  HDC dc_;
  bool started_ = false;
  bool ended_ = false;
};

// The snapshot's temporary metafile and the name the temporary-file
// service reserved for it, both removed when the page is done.
class SnapshotFile {
 public:
  explicit SnapshotFile(const ks::wstring& folder) {
    WCHAR reserved[MAX_PATH] = {};
    // With 0 as the unique number the call also creates an empty file to hold the name, hence two
    // files to remove. On failure both names stay empty, and an empty Path() is how the caller
    // learns of it.
    if (GetTempFileNameW(folder.c_str(), kSnapshotPrefix, 0, reserved) == 0) return;
    placeholder_ = reserved;
    path_ = placeholder_ + u".emf";
  }
  SnapshotFile(const SnapshotFile&) = delete;
  SnapshotFile& operator=(const SnapshotFile&) = delete;
  ~SnapshotFile() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
    if (!placeholder_.empty()) DeleteFileW(placeholder_.c_str());
  }
  const ks::wstring& Path() const { return path_; }

 private:
  ks::wstring placeholder_;
  ks::wstring path_;
};

ks::wstring TemporaryFolder() {
  WCHAR folder[MAX_PATH] = {};
  const DWORD n = GetTempPathW(MAX_PATH, folder);
  // For a buffer that is too small the call returns the length it needs, not the length written,
  // so a count of MAX_PATH or more means the folder was not filled in.
  return n > 0 && n < MAX_PATH ? ks::wstring(folder, n) : ks::wstring();
}

}  // namespace

// Hands out the control's own object, not a copy: what the host sets on it applies to the next
// page, and the host sees sizes that FitPrintPage writes. The added reference is the caller's to
// release.
HRESULT Orbis::GetPrintOptions(IUnknown** printOptions) {
  if (!printOptions) return E_POINTER;
  *printOptions = print_.options.Get();
  if (*printOptions) (*printOptions)->AddRef();
  return S_OK;
}

HRESULT Orbis::SetPrintCommentData(BSTR fileName, BSTR docName) {
  print_.fileName = ks::wstring(ks::WView(fileName));
  print_.docName = ks::wstring(ks::WView(docName));
  return S_OK;
}

// The flag waits for the next PrintPage, which refits the page size and then lowers it.
HRESULT Orbis::PrinterSettingsChanged() {
  print_.printerSettingsChanged = true;
  return S_OK;
}

HRESULT Orbis::UsingPrintPreviewForPrintJob() {
  print_.previewInUse = true;
  return S_OK;
}

// Works on the settings already held, so a key the string leaves out keeps its earlier value. The
// mode steers UseVectorOutput; PrintPage goes by the print type of the options object instead.
HRESULT Orbis::SetPrintOptions(BSTR printOption) {
  orbis3d::ApplyPrintOptionString(ks::WView(printOption), print_.host);
  return S_OK;
}

// The outcome is told through res alone: a cancelled dialog or a failed page still returns S_OK,
// with VARIANT_FALSE.
HRESULT Orbis::ScenePrint(VARIANT_BOOL* res) {
  const bool printed = PrintWithDialog();
  if (res) *res = printed ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// The host starts and ends the document and the page around this call, and keeps ownership of the
// DC.
HRESULT Orbis::ScenePrintToDevice(LONG_PTR hDC, VARIANT_BOOL* res) {
  const bool printed = PrintPage(reinterpret_cast<HDC>(hDC));
  if (res) *res = printed ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

bool Orbis::PrintWithDialog() {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = ControlWindow();
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_COLLATE | PD_ALLPAGES;
  pd.nCopies = 1;
  if (!PrintDlgW(&pd)) return false;
  if (pd.hDevMode) GlobalFree(pd.hDevMode);  // the page's capabilities come from the DC
  if (!pd.hDC) return false;
  // From here on each return goes through the job's destructor, which aborts an unfinished
  // document and deletes the DC.
  PrintJob job(pd.hDC);
  if (!job.Start() || StartPage(pd.hDC) < 0) return false;
  // A page without its picture is no printed page: the result counts.
  const bool pictured = PrintPage(pd.hDC);
  if (EndPage(pd.hDC) < 0) return false;
  // End stands first so that the document is closed even when the picture failed. The other way
  // round, the short circuit would skip it and the page with its comments would be aborted.
  return job.End() && pictured;
}

// Stores in the options the largest size, in millimetres, that has the window's aspect and fits
// the printable area. With 4661 printable pixels at 600 dpi and a 400 x 200 window that is 4661 x
// 2330 pixels, or about 197.3 x 98.6 mm. If something needed is missing, the options stay as they
// were.
void Orbis::FitPrintPage(HDC dc) {
  if (!print_.options || width_ <= 0 || height_ <= 0) return;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  if (dpiX <= 0 || dpiY <= 0) return;
  // The offset is the left margin only; taking it twice assumes an equal margin on the right, and
  // likewise for top and bottom below.
  const int printableWidth = GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * GetDeviceCaps(dc, PHYSICALOFFSETX);
  const int printableHeight = GetDeviceCaps(dc, PHYSICALHEIGHT) - 2 * GetDeviceCaps(dc, PHYSICALOFFSETY);
  int w = printableWidth;
  int h = static_cast<int>(static_cast<double>(printableWidth) / width_ * height_);
  // The full width made the picture too tall, so both sides shrink: a 100 x 200 window on 4000 x
  // 6000 printable pixels gives 4000 x 8000, then 3000 x 6000.
  if (h > printableHeight && h > 0) {
    const double shrink = static_cast<double>(printableHeight) / h;
    w = static_cast<int>(w * shrink);
    h = static_cast<int>(h * shrink);
  }
  PageOptions o;
  // SetOptions replaces all seven values at once, so the other five are read first and written
  // back unchanged.
  if (!ReadOptions(print_.options.Get(), o)) return;
  print_.options->SetOptions(o.printType, o.resolution, static_cast<float>(w) / dpiX * 25.4f,
                             static_cast<float>(h) / dpiY * 25.4f, o.aspect, o.fitToPage, o.units);
}

bool Orbis::PrintPage(HDC dc) {
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  // Without an options object the print size stays 0 x 0, so no picture is drawn and the page
  // counts as failed.
  SIZE renderSize{width_, height_}, printSize{0, 0};
  bool vector = false;
  if (print_.options) {
    PageOptions o;
    ReadOptions(print_.options.Get(), o);
    // Only VARIANT_TRUE, which is -1, asks for a fit here; another non-zero value does not.
    if (print_.printerSettingsChanged || o.fitToPage == VARIANT_TRUE || WholeMm(o.width) < 1 ||
        WholeMm(o.height) < 1) {
      FitPrintPage(dc);
      // FitPrintPage changed the options object, not this copy, so the new size has to be read
      // back.
      ReadOptions(print_.options.Get(), o);
      print_.printerSettingsChanged = false;
    }
    // Both sizes come from the same inches: 100 mm at a resolution of 150 renders 590 pixels,
    // stretched over 2362 device pixels at 600 dpi. The resolution therefore changes the
    // sharpness, not the size on paper.
    const double widthInches = WholeMm(o.width) * kInchesPerMm, heightInches = WholeMm(o.height) * kInchesPerMm;
    renderSize = SIZE{static_cast<LONG>(o.resolution * widthInches), static_cast<LONG>(o.resolution * heightInches)};
    printSize = SIZE{static_cast<LONG>(dpiX * widthInches), static_cast<LONG>(dpiY * heightInches)};
    vector = o.printType == 0;
  }
  const SIZE physical{GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)};
  const POINT offset{GetDeviceCaps(dc, PHYSICALOFFSETX), GetDeviceCaps(dc, PHYSICALOFFSETY)};
  renderSize = ClampRenderSize(renderSize);
  // Centres on the whole sheet, margins included. A print size larger than the sheet gives a
  // negative origin and overhangs evenly on both sides.
  POINT origin{static_cast<LONG>(physical.cx * 0.5 - printSize.cx * 0.5),
               static_cast<LONG>(physical.cy * 0.5 - printSize.cy * 0.5)};
  Gdiplus::Graphics page(dc);
  if (page.GetLastStatus() != Gdiplus::Ok) return false;
  page.SetPageUnit(Gdiplus::UnitPixel);
  // A printer's device pixels start at its printable corner; a preview's
  // at the page's.
  if (!print_.previewInUse) {
    page.TranslateTransform(static_cast<Gdiplus::REAL>(-offset.x), static_cast<Gdiplus::REAL>(-offset.y));
    // StretchBlt is plain GDI and ignores the transform of the GDI+ page, so the raster origin is
    // moved by hand. The vector picture and the comments rely on the transform, which is why
    // PrintVectorPicture gets the physical size and no origin.
    origin.x -= offset.x;
    origin.y -= offset.y;
  }
  const bool pictured = vector ? PrintVectorPicture(page, dc, printSize, physical)
                               : PrintRasterPicture(dc, renderSize, origin, printSize);
  // Drawn whether or not the picture succeeded, so a failed page still carries its comments.
  DrawPrintComments(page, static_cast<float>(physical.cx), static_cast<float>(physical.cy),
                    static_cast<float>(offset.x), static_cast<float>(offset.y));
  if (!pictured) return false;
  // Lowered only after a page with its picture; after a failed one the next attempt is still
  // placed as a preview.
  print_.previewInUse = false;
  return true;
}

bool Orbis::PrintVectorPicture(Gdiplus::Graphics& page, HDC, SIZE printSize, SIZE physical) {
  // Checked before the casts below, where a negative side would turn into a huge unsigned one.
  if (printSize.cx <= 0 || printSize.cy <= 0) return false;
  const ks::wstring folder = print_.snapshotFolder.empty() ? TemporaryFolder() : print_.snapshotFolder;
  // Declared before the picture and so destroyed after it: the last attempt to delete the files
  // comes once the metafile object is gone.
  SnapshotFile file(folder);
  if (file.Path().empty() ||
      !SaveVectorSnapshot(file.Path(), static_cast<ULONG>(printSize.cx), static_cast<ULONG>(printSize.cy))) {
    std::fprintf(stderr, "Orbis3D: the vector snapshot of the printed page could not be made\n");
    return false;
  }
  const auto picture = std::make_unique<Gdiplus::Metafile>(file.Path().c_str());
  DeleteFileW(file.Path().c_str());
  const double w = picture->GetWidth(), h = picture->GetHeight();
  // An empty picture has no aspect to keep: nothing is drawn.
  if (picture->GetLastStatus() != Gdiplus::Ok || w <= 0 || h <= 0) {
    std::fprintf(stderr, "Orbis3D: the vector snapshot of the printed page is empty\n");
    return false;
  }
  const SIZE draw = FitPicture(w, h, printSize);
  const Gdiplus::RectF target{static_cast<Gdiplus::REAL>(static_cast<int>(physical.cx * 0.5 - draw.cx * 0.5)),
                              static_cast<Gdiplus::REAL>(static_cast<int>(physical.cy * 0.5 - draw.cy * 0.5)),
                              static_cast<Gdiplus::REAL>(draw.cx), static_cast<Gdiplus::REAL>(draw.cy)};
  return page.DrawImage(picture.get(), target) == Gdiplus::Ok;
}

bool Orbis::PrintRasterPicture(HDC dc, SIZE renderSize, POINT origin, SIZE printSize) {
  if (renderSize.cx <= 0 || renderSize.cy <= 0 || printSize.cx <= 0 || printSize.cy <= 0) return false;
  // The view rendered off screen, its pixels then as a GDI bitmap that is
  // stretched over the print size.
  orbis3d::OrbisSnapshotImage image;
  if (!DrawSnapshot(image, static_cast<ULONG>(renderSize.cx), static_cast<ULONG>(renderSize.cy))) return false;
  HDC memory = CreateCompatibleDC(dc);
  // Made from the page's DC, because a fresh memory DC holds a monochrome bitmap and would yield
  // another one.
  HBITMAP picture = CreateCompatibleBitmap(dc, renderSize.cx, renderSize.cy);
  const BITMAPINFO header = image.Header(0);
  // SetDIBits needs a bitmap that is not selected into a DC, so the selection comes later. It
  // returns the number of rows copied; fewer than the full height counts as failure.
  bool copied = picture && SetDIBits(memory, picture, 0, static_cast<UINT>(renderSize.cy), image.Pixels().data(),
                                     &header, DIB_RGB_COLORS) == renderSize.cy;
  if (copied) {
    HGDIOBJ old = SelectObject(memory, picture);
    copied = StretchBlt(dc, origin.x, origin.y, printSize.cx, printSize.cy, memory, 0, 0, renderSize.cx,
                        renderSize.cy, SRCCOPY) != FALSE;
    // A bitmap cannot be deleted while a DC has it selected, so the old one goes back first.
    SelectObject(memory, old);
  }
  if (picture) DeleteObject(picture);
  DeleteDC(memory);
  return copied;
}

// Raster mode rules vectors out. For a given viewport both a plane view and a flat model are
// required, whatever the other modes say. For the whole control there must be exactly one
// viewport, in a plane view; vector mode then suffices, while automatic mode also wants a flat
// model.
bool Orbis::UseVectorOutput(const OX_Viewport* viewport) {
  if (print_.host.mode == orbis3d::PrintMode::kRaster) return false;
  auto planeView = [](const OX_Viewport& v) {
    return v.GetCamera() && v.GetCamera()->GetViewType() == GL_Camera::kStandard2D;
  };
  if (viewport) return planeView(*viewport) && flatModel_;
  const bool onePlaneView =
      viewports_.size() == 1 && std::any_of(viewports_.begin(), viewports_.end(), [&](const auto& v) {
        return planeView(*v);
      });
  if (!onePlaneView) return false;
  if (print_.host.mode == orbis3d::PrintMode::kVector) return true;
  return print_.host.mode == orbis3d::PrintMode::kAutomatic && flatModel_;
}

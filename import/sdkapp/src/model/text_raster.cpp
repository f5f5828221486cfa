/*
 * Measures and draws two drawables placed by a point: a line of text and an image file. Text gets
 * its box through TextFontMillimetres and then MeasureTextBox, while drawing hands the generator
 * the unconverted appearance values. An image draws nothing until LoadImage has copied its file to
 * the temporary folder; drawing, the reported file name and clean-up then work on that copy. A
 * load that fails can still return S_OK, so callers have to read res.
 */
#include "import/sdkapp/src/model/text_raster.h"

#include <cmath>
#include <memory>

#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/screen_metrics.h"
#include "platform/base/tempfile.h"
#include "platform/base/wstr.h"
#include "platform/com/com_guard.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/text.h"

namespace sdkapp {

namespace {
// The vertical resolution text is measured at: the screen's, 96 when it
// reports none.
double ScreenDpi(bool vertical) {
  const int dpi = ks::ScreenLogicalDpi(vertical);
  return dpi >= 1 ? dpi : 96.0;
}
}  // namespace

bool TextFontMillimetres(const std::u16string& fontName, double pointHeight, double dpi, double* size) {
  Gdiplus::FontFamily family(fontName.c_str());
  if (family.GetLastStatus() != Gdiplus::Ok) return false;
  const double ascent = family.GetCellAscent(Gdiplus::FontStyleRegular);
  const double descent = family.GetCellDescent(Gdiplus::FontStyleRegular);
  const double spacing = family.GetLineSpacing(Gdiplus::FontStyleRegular);
  if (ascent + descent <= 0) return false;
  *size = spacing / (ascent + descent) * pointHeight * 25.4 / dpi;
  return true;
}

bool MeasureTextBox(const std::u16string& fontName, double pointHeight, const std::u16string& text, double* width,
                    double* height) {
  const double dpi = ScreenDpi(true);
  double size = 0;
  // Written this way round so that a NaN size is turned away too; width and height then keep the
  // caller's values.
  if (!TextFontMillimetres(fontName, pointHeight, dpi, &size) || !(size > 0)) return false;
  Gdiplus::FontFamily family(fontName.c_str());
  Gdiplus::Font font(&family, static_cast<Gdiplus::REAL>(size), Gdiplus::FontStyleRegular, Gdiplus::UnitMillimeter);
  Gdiplus::RectF box;
  if (Gdiplus::MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::RectF{}, nullptr, &box,
                             static_cast<Gdiplus::REAL>(dpi)) != Gdiplus::Ok)
    return false;
  *width = box.Width;
  *height = box.Height;
  // The length counts UTF-16 units. A text of 75 keeps its width; at 76 a measured width of 100
  // becomes 115.
  if (text.size() > KS_Text2D::kWideTextLength) *width *= KS_Text2D::kWideTextFactor;
  return true;
}

// ---- text --------------------------------------------------------------

HRESULT KS_Text2D::get_Type(int* out) {
  if (!out) return E_POINTER;
  *out = kDrawableText;
  return S_OK;
}

HRESULT KS_Text2D::put_Appearance(IKS_Appearance* appearance) {
  return PutAppearanceAnswering<IKS_Text2DAppearance>(appearance);
}

HRESULT KS_Text2D::get_Text(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = ks::NewBstr(text_);
    return S_OK;
  });
}

HRESULT KS_Text2D::put_Text(BSTR text) {
  return ks::Guarded([&] {
    text_ = std::u16string(ks::BstrView(text));
    return S_OK;
  });
}

HRESULT KS_Text2D::get_Origin(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  *out = origin_;
  return S_OK;
}

HRESULT KS_Text2D::put_Origin(_KS_PointStruct p) {
  origin_ = p;
  return S_OK;
}

// Without text values the box falls back to Arial at 5, whereas a new KS_Text2DAppearance starts
// at 2, so attaching one changes the box before any value is set.
HRESULT KS_Text2D::get_BoundingBox(IKS_BoundingBox2D** out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    std::u16string font = u"Arial";
    double pointHeight = kDefaultPointHeight;
    ks::ComPtr<IKS_Text2DAppearance> text;
    if (appearance_ && SUCCEEDED(appearance_->QueryInterface(ks::IidOf<IKS_Text2DAppearance>(), text.PutVoid()))) {
      ks::Bstr name;
      text->get_FontName(name.Out());
      font = std::u16string(name.View());
      text->get_PointHeight(&pointHeight);
    }
    double w = 0, h = 0;
    if (!MeasureTextBox(font, pointHeight, text_, &w, &h)) w = h = 0;
    return HandOutBox(origin_.x, origin_.y, origin_.x + w, origin_.y + h, out);
  });
}

// An object that yields no generator is skipped with S_OK. The offset is subtracted in double and
// then narrowed to float: origin x 12.5 with ox 10 draws at 2.5.
HRESULT KS_Text2D::SaveOnEmf(IUnknown* generator, double ox, double oy, double) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g) return S_OK;
  return ks::Guarded([&] {
    int r = 0, gr = 0, b = 0;
    if (appearance_) appearance_->GetIntRGBColor(&r, &gr, &b);
    g->SetColor(r, gr, b);
    ks::ComPtr<IKS_Text2DAppearance> text;
    if (appearance_ && SUCCEEDED(appearance_->QueryInterface(ks::IidOf<IKS_Text2DAppearance>(), text.PutVoid()))) {
      ks::Bstr name;
      double height = kDefaultPointHeight, angle = 0, scale = 1;
      text->get_FontName(name.Out());
      text->get_PointHeight(&height);
      text->get_Angle(&angle);
      text->get_WidthScale(&scale);
      const std::u16string font(name.View());
      g->SetFont(font.c_str(), height, angle, scale);
    }
    g->DrawText(static_cast<float>(origin_.x - ox), static_cast<float>(origin_.y - oy), text_.c_str());
    return S_OK;
  });
}

// ---- raster image ----------------------------------------------------------

KS_RasterImage::~KS_RasterImage() { DropCopy(); }

// Clearing copy_ makes a second call do nothing, so LoadImage and the destructor can both call
// this. A failed delete is ignored.
void KS_RasterImage::DropCopy() {
  if (copy_) DeleteFileW(copy_->c_str());
  copy_.reset();
}

HRESULT KS_RasterImage::get_Type(int* out) {
  if (!out) return E_POINTER;
  *out = metafile_ ? kDrawableMetafileImage : kDrawableBitmapImage;
  return S_OK;
}

HRESULT KS_RasterImage::get_BoundingBox(IKS_BoundingBox2D** out) {
  if (std::fabs(height_) > 0.00001 && std::fabs(width_) > 0.0001)
    return HandOutBox(origin_.x, origin_.y, origin_.x + width_, origin_.y + height_, out);
  return HandOutBox(0, 0, 0, 0, out);
}

// A bitmap measured by LoadImage has width_ and height_ but is still drawn with naturalSize true,
// until put_Width or put_Height sets sizeSet_.
HRESULT KS_RasterImage::SaveOnEmf(IUnknown* generator, double ox, double oy, double) {
  ks::ComPtr<IKS_EmfGenerator> g = GeneratorOf(generator);
  if (!g || !copy_) return S_OK;
  return ks::Guarded([&] {
    g->DrawImage(copy_->c_str(), static_cast<float>(origin_.x - ox), static_cast<float>(origin_.y - oy), height_,
                 width_, rotation_, !sizeSet_);
    return S_OK;
  });
}

HRESULT KS_RasterImage::LoadImage(BSTR fileName, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    // The old copy goes first, so a load that fails early leaves no file and SaveOnEmf draws
    // nothing.
    DropCopy();
    const std::u16string source(ks::BstrView(fileName));
    if (source.empty()) return S_OK;
    const std::u16string ext = ks::PathExtension(source);
    const std::u16string stem = ks::PathStem(source);
    WCHAR folder[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH, folder)) return S_OK;
    // "<name>.tmp<ext>" while that name is free; another image's copy of
    // the same name is never replaced.
    std::u16string target;
    // For logo.png the names tried are logo.tmp.png, logo_1.tmp.png and so on up to
    // logo_999.tmp.png.
    for (int n = 0; n < 1000 && target.empty(); ++n) {
      std::u16string name = stem;
      if (n > 0) {
        name += u'_';
        name += ks::ToUtf16(std::to_string(n));
      }
      name += u".tmp";
      name += ext;
      const std::u16string candidate = ks::PathJoin(folder, name);
      // TRUE makes CopyFileW fail when the target exists, so testing a name and claiming it are
      // one step. After a failure, a candidate that does not exist rules out a name clash, and
      // further names would not help.
      if (CopyFileW(source.c_str(), candidate.c_str(), TRUE)) {
        target = candidate;
      } else if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return S_OK;  // the source cannot be copied at all
      }
    }
    if (target.empty()) return S_OK;
    // Recorded before the bitmap is opened, so DropCopy removes the file later even if reading it
    // fails.
    copy_ = target;
    // The extension alone decides, in upper or lower case. A metafile is not measured here, so its
    // sizes stay as they were.
    metafile_ = ks::WCompareNoCase(ext, u".emf") == 0;
    if (metafile_) {
      if (res) *res = VARIANT_TRUE;
      return S_OK;
    }
    // Sizes already held, set by the caller or measured by an earlier load, are kept and the file
    // is not opened. If either is close to zero, both are measured.
    if (std::fabs(width_) >= 1e-6 && std::fabs(height_) >= 1e-6) {
      if (res) *res = VARIANT_TRUE;
      return S_OK;
    }
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(target.c_str()));
    if (!image) return S_OK;
    double dpiX = image->GetHorizontalResolution(), dpiY = image->GetVerticalResolution();
    if (dpiX <= 0) dpiX = ScreenDpi(false);
    if (dpiY <= 0) dpiY = ScreenDpi(true);
    // Pixels over dots per inch give inches, and 25.4 turns them into millimetres: 192 pixels at
    // 96 dpi are 50.8 mm.
    height_ = image->GetHeight() / dpiY * 25.4;
    width_ = image->GetWidth() / dpiX * 25.4;
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT KS_RasterImage::get_ImageFileName(BSTR* out) {
  if (!out) return E_POINTER;
  return ks::Guarded([&] {
    *out = BstrOf(copy_);
    return S_OK;
  });
}

HRESULT KS_RasterImage::get_Origin(_KS_PointStruct* out) {
  if (!out) return E_POINTER;
  *out = origin_;
  return S_OK;
}
HRESULT KS_RasterImage::put_Origin(_KS_PointStruct p) {
  origin_ = p;
  return S_OK;
}
HRESULT KS_RasterImage::get_Width(double* out) {
  if (!out) return E_POINTER;
  *out = width_;
  return S_OK;
}
// Setting one size is enough to end natural-size drawing, and nothing in this class clears
// sizeSet_ again, not even a new load.
HRESULT KS_RasterImage::put_Width(double w) {
  width_ = w;
  sizeSet_ = true;
  return S_OK;
}
HRESULT KS_RasterImage::get_Height(double* out) {
  if (!out) return E_POINTER;
  *out = height_;
  return S_OK;
}
HRESULT KS_RasterImage::put_Height(double h) {
  height_ = h;
  sizeSet_ = true;
  return S_OK;
}
HRESULT KS_RasterImage::get_RotationAngle(double* out) {
  if (!out) return E_POINTER;
  *out = rotation_;
  return S_OK;
}
HRESULT KS_RasterImage::put_RotationAngle(double a) {
  rotation_ = a;
  return S_OK;
}

HRESULT KS_RasterImage::LoadImageFromStorage(IStorage*, BSTR, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return E_NOTIMPL;
}

}  // namespace sdkapp

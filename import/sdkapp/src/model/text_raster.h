// The drawables that are not made of lines: a single-line text placed at
// the left end of its baseline, and a raster or metafile image placed by its
// corner.
#pragma once

#include <string>

#include "import/sdkapp/src/model/drawable_base.h"

namespace sdkapp {

// The text's size and box: the font is the family's regular face sized
// lineSpacing / (ascent + descent) x pointHeight x 25.4 / dpi millimetres
// (dpi the vertical resolution of the screen), and the box is the measured
// string, 1.15 times as wide when the text is longer than 75 characters.
// False when the family cannot be found.
bool TextFontMillimetres(const std::u16string& fontName, double pointHeight, double dpi, double* size);
bool MeasureTextBox(const std::u16string& fontName, double pointHeight, const std::u16string& text, double* width,
                    double* height);

class KS_Text2D : public DrawableBase<KS_Text2D, IKS_Text2D> {
 public:
  static constexpr size_t kWideTextLength = 75;
  static constexpr double kWideTextFactor = 1.15;
  static constexpr double kDefaultPointHeight = 5;

  // From the origin to origin + the measured size; the angle and the width
  // scale do not enter it.
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  // Needs IKS_Text2DAppearance.
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_Appearance* appearance) override;
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  // Colour, font (when the appearance has text values), then the text; no
  // pen and no fill.
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  HRESULT STDMETHODCALLTYPE get_Text(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) override;

 private:
  std::u16string text_;
  _KS_PointStruct origin_{};
};

// Each load makes a private copy of the file in the temporary folder
// ("<name>.tmp<ext>", or a unique variant of it while another image holds
// that name) and measures a bitmap from its resolution; destruction deletes
// the copy.
class KS_RasterImage : public DrawableBase<KS_RasterImage, IKS_RasterImage> {
 public:
  ~KS_RasterImage() override;

  // (0, 0, 0, 0) until both sizes are set; the rotation does not enter it.
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override;
  // 0 for a metafile (also before any load), 1 for a bitmap.
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override;
  HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* g, double ox, double oy, double h) override;

  // res: VARIANT_TRUE when the copy was made and, for a bitmap, read.
  HRESULT STDMETHODCALLTYPE LoadImage(BSTR fileName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_ImageFileName(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) override;
  HRESULT STDMETHODCALLTYPE get_Width(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Width(double w) override;
  HRESULT STDMETHODCALLTYPE get_Height(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Height(double h) override;
  HRESULT STDMETHODCALLTYPE get_RotationAngle(double* out) override;
  HRESULT STDMETHODCALLTYPE put_RotationAngle(double a) override;
  // Images inside structured storage are not read by this model.
  HRESULT STDMETHODCALLTYPE LoadImageFromStorage(IStorage* storage, BSTR fileName, VARIANT_BOOL* res) override;

 private:
  void DropCopy();

  OptionalText copy_;
  bool metafile_ = true;
  double width_ = 0, height_ = 0;
  bool sizeSet_ = false;
  double rotation_ = 0;
  _KS_PointStruct origin_{};
};

}  // namespace sdkapp

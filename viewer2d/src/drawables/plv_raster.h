// PlvRaster: the drawable that holds a bitmap picture, from a file or a
// storage stream (PNG, JPEG, BMP) or a GDI bitmap handle. A picture from a
// file or stream is held as a 32-bit ARGB copy in memory; its natural size
// is its pixels at the horizontal resolution (96 dpi when the file records
// none), for both axes.
//
//   PlvRaster: IKS_RasterImage (default), IPlvRaster, IKS_Drawable, IPlvDrawable
//   raster->LoadImage(u"/docs/plan.png", &ok);   // 960 x 480 at 96 dpi: 254 x 127 mm
//
// A failed load keeps the picture, size and origin held before.
#pragma once

#include <memory>

#include "platform/gdiplus/bitmap.h"
#include "viewer2d/src/drawables/plv_drawable_base.h"

namespace plover {

class PlvRaster final : public PlvDrawable<PlvRaster, IPlvRaster> {
 public:
  ~PlvRaster() override;

  // IPlvRaster
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR fullName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetHBITMAP(HBITMAP* res) override;
  HRESULT STDMETHODCALLTYPE FromHBITMAP(HBITMAP h_bitmap) override;
  HRESULT STDMETHODCALLTYPE IsOK(VARIANT_BOOL* res) override;

  Gdiplus::Bitmap* Picture() const { return bitmap_.get(); }

 private:
  void Draw(CPlover& control) override;
  void DropImage() override;
  HRESULT LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) override;
  HRESULT LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) override;
  // Takes a decoded image as the picture; false when it is no raster.
  bool TakeImage(std::unique_ptr<Gdiplus::Image> image);

  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  Gdiplus::Status status_ = Gdiplus::Ok;
};

// Millimetres of `pixels` at `dpi` (96 when dpi is not positive).
float PlvPixelsToMillimetres(UINT pixels, float dpi);

}  // namespace plover

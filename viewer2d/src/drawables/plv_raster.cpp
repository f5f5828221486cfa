// PlvRaster: loads through a working copy or a stream, the 32-bit copy,
// GDI bitmaps in and out, and drawing into the drawable's rectangle.
#include "viewer2d/src/drawables/plv_raster.h"

#include "platform/com/bstr.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawables/plv_image_files.h"

namespace plover {

// Any dpi that is not above zero, NaN included, falls back to 96: 300 pixels at 0 dpi give 300 *
// 25.4 / 96 = 79.375 mm.
float PlvPixelsToMillimetres(UINT pixels, float dpi) {
  const float r = dpi > 0 ? dpi : 96.0f;
  return static_cast<float>(pixels) * 25.4f / r;
}

// Must run here: once this class is destroyed, a base destructor can no longer reach this
// override.
PlvRaster::~PlvRaster() { DropImage(); }

void PlvRaster::DropImage() {
  bitmap_.reset();
  DeleteWorkingCopy();
}

bool PlvRaster::TakeImage(std::unique_ptr<Gdiplus::Image> image) {
  // The decoded pixels become the picture's: no second copy of them.
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromImage(std::move(image)));
  // Leaving before bitmap_ is assigned is what lets a failed load keep the earlier picture and its
  // size.
  if (!picture) return false;
  bitmap_ = std::move(picture);
  status_ = Gdiplus::Ok;
  // The horizontal resolution serves both axes.
  const float dpi = bitmap_->GetHorizontalResolution();
  // Example: 600 x 300 pixels at 300 dpi across and 150 down become 50.8 x 25.4 mm, because the
  // vertical figure is not read.
  Loaded(PlvPixelsToMillimetres(bitmap_->GetWidth(), dpi), PlvPixelsToMillimetres(bitmap_->GetHeight(), dpi));
  return true;
}

HRESULT PlvRaster::LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) {
  // Only the working copy goes here, not bitmap_ as in DropImage; TakeImage swaps the picture once
  // the new one has decoded.
  DeleteWorkingCopy();
  SetSourceName(fileName);
  SetWorkingCopy(PlvMakeWorkingCopy(fileName));
  std::unique_ptr<Gdiplus::Image> image;
  if (!WorkingCopy().empty()) image.reset(Gdiplus::Image::FromFile(WorkingCopy().c_str()));
  if (!TakeImage(std::move(image))) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInPackage, {PlvStemOf(fileName), PlvExtensionOf(fileName)});
    return S_OK;
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

// Failures still return S_OK and leave *res unwritten, so the caller sets it to VARIANT_FALSE
// beforehand. A control must be live, since the messages go through it.
HRESULT PlvRaster::LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) {
  SetSourceName(name);
  std::string bytes;
  if (!PlvReadStream(storage, name, &bytes)) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInStorage, {name});
    return S_OK;
  }
  // Colour management is not applied: an embedded ICC profile is ignored.
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromMemory(bytes.data(), bytes.size()));
  if (!TakeImage(std::move(image))) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInPackage, {PlvStemOf(name), PlvExtensionOf(name)});
    return S_OK;
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

// The drawing result is not kept in status_, so a failed draw does not change what IsOK answers.
void PlvRaster::Draw(CPlover& control) {
  Gdiplus::Graphics* graphics = control.GetGraphics();
  if (!bitmap_ || !graphics) return;
  graphics->DrawImage(bitmap_.get(), X(), Y(), Width(), Height());
}

HRESULT PlvRaster::SaveAs(BSTR fullName, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!bitmap_ || !fullName) return S_OK;
  // JPEG whatever the name's extension.
  status_ = PlvSaveJpeg(*bitmap_, std::u16string(ks::BstrView(fullName)));
  if (status_ == Gdiplus::Ok) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvRaster::GetHBITMAP(HBITMAP* res) {
  if (!res) return E_POINTER;
  *res = nullptr;
  if (!bitmap_) return S_OK;
  // Transparent pixels are blended onto opaque white. The caller owns the returned handle and
  // frees it with DeleteObject.
  status_ = bitmap_->GetHBITMAP(Gdiplus::Color(0xFFFFFFFFu), res);
  return S_OK;
}

HRESULT PlvRaster::FromHBITMAP(HBITMAP h_bitmap) {
  // Unlike the two loads, this drops the old picture first, so a handle that cannot be converted
  // leaves none.
  DropImage();
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromHBITMAP(h_bitmap, nullptr));
  if (!picture) return S_OK;  // no picture: IsOK answers false
  bitmap_ = std::move(picture);
  status_ = Gdiplus::Ok;
  const float dpi = bitmap_->GetHorizontalResolution();
  Loaded(PlvPixelsToMillimetres(bitmap_->GetWidth(), dpi), PlvPixelsToMillimetres(bitmap_->GetHeight(), dpi));
  return S_OK;
}

HRESULT PlvRaster::IsOK(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = bitmap_ && status_ == Gdiplus::Ok ? VARIANT_TRUE : VARIANT_FALSE;
  // Asking clears the error: after a failed SaveAs the first call answers false and the next true,
  // provided a picture is held.
  status_ = Gdiplus::Ok;
  return S_OK;
}

}  // namespace plover

// PlvMetafile: loads through a working copy or a stream, the replacement
// colour, the EMF copy written on save, and the snap points.
#include "viewer2d/src/drawables/plv_metafile.h"

#include <string_view>

#include "platform/gdi/enh_metafile.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image_attributes.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/drawables/plv_image_files.h"

namespace plover {

PlvMetafile::~PlvMetafile() { DropImage(); }

void PlvMetafile::DropImage() {
  metafile_.reset();
  DeleteWorkingCopy();
}

bool PlvMetafile::TakeImage(std::unique_ptr<Gdiplus::Metafile> image) {
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return false;
  metafile_ = std::move(image);
  failed_ = false;
  snapBuilt_ = false;
  grid_.Clear();
  // The picture's physical size on the page, as other programs show it.
  Gdiplus::SizeF size;
  metafile_->GetPhysicalDimension(&size);
  Loaded(size.Width / 100, size.Height / 100);
  return true;
}

HRESULT PlvMetafile::LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) {
  DropImage();
  SetSourceName(fileName);
  SetWorkingCopy(PlvMakeWorkingCopy(fileName));
  std::unique_ptr<Gdiplus::Metafile> image;
  if (!WorkingCopy().empty()) image = std::make_unique<Gdiplus::Metafile>(WorkingCopy().c_str());
  if (!TakeImage(std::move(image))) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInPackage, {PlvStemOf(fileName), PlvExtensionOf(fileName)});
    return S_OK;
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvMetafile::LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) {
  DropImage();
  SetSourceName(name);
  std::string bytes;
  if (!PlvReadStream(storage, name, &bytes)) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInStorage, {name});
    return S_OK;
  }
  if (!TakeImage(std::make_unique<Gdiplus::Metafile>(bytes.data(), bytes.size()))) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInPackage, {PlvStemOf(name), PlvExtensionOf(name)});
    return S_OK;
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

void PlvMetafile::BuildSnapData() {
  if (!metafile_) return;
  grid_ = PlvBuildSnapGrid(metafile_->GetEmfBytes(), float(metafile_->GetWidth()), float(metafile_->GetHeight()));
  snapBuilt_ = true;
}

namespace {

struct Enumeration {
  const Gdiplus::Metafile* metafile;
  bool failed = false;
};

// Plays each record unchanged; a failing one is noted and the walk goes on.
BOOL PlayRecord(Gdiplus::EmfPlusRecordType type, UINT flags, UINT size, const BYTE* data, void* context) {
  auto* e = static_cast<Enumeration*>(context);
  if (e->metafile->PlayRecord(type, flags, size, data) != Gdiplus::Ok) e->failed = true;
  return TRUE;
}

}  // namespace

// On screen: the records enumerated into the drawable's rectangle, through
// the replacement colour's matrix when the layer asks for it. A metafile
// being recorded (an EMF export) takes the whole picture in its own
// colours. (Off-screen renders at (0, 0) come with the control's printing
// and export.)
void PlvMetafile::Draw(CPlover& control) {
  if (!metafile_) return;
  if (!snapBuilt_) BuildSnapData();
  Gdiplus::Graphics* graphics = control.GetGraphics();
  if (!graphics) return;
  Gdiplus::ImageAttributes attributes;
  if (useCustomColor_) {
    const Gdiplus::ColorMatrix matrix = Gdiplus::ReplacementColorMatrix(customColor_);
    attributes.SetColorMatrix(&matrix);
  }
  Enumeration e{metafile_.get()};
  const Gdiplus::RectF at{X(), Y(), Width(), Height()};
  Gdiplus::Status s =
      graphics->EnumerateMetafile(metafile_.get(), at, PlayRecord, &e, useCustomColor_ ? &attributes : nullptr);
  if (s == Gdiplus::NotImplemented) s = graphics->DrawImage(metafile_.get(), at);
  if (s != Gdiplus::Ok || e.failed) failed_ = true;
}

bool PlvMetafile::NearestSnapPoint(float x, float y, float* sx, float* sy) {
  if (!metafile_ || grid_.Empty()) return false;
  const PlvSnapPlacement at{float(metafile_->GetWidth()), float(metafile_->GetHeight()), X(), Y(), Width(), Height()};
  PlvPoint hit;
  if (!grid_.Nearest(x, y, at, &hit)) return false;
  *sx = hit.x, *sy = hit.y;
  return true;
}

HRESULT PlvMetafile::SaveAs(BSTR fullName, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!metafile_ || !fullName) return S_OK;
  // A clone gives its handle (a WMF picture comes out as EMF), copied into
  // the file whole (written beside it and renamed over it).
  std::unique_ptr<Gdiplus::Metafile> clone(metafile_->Clone());
  HENHMETAFILE handle = clone ? clone->GetHENHMETAFILE() : nullptr;
  HENHMETAFILE copy = handle ? CopyEnhMetaFileW(handle, fullName) : nullptr;
  const bool ok = copy != nullptr;
  if (copy) DeleteEnhMetaFile(copy);
  if (handle) DeleteEnhMetaFile(handle);
  failed_ = !ok;
  *res = ok ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvMetafile::FromHMETAFILE(HENHMETAFILE h_Metafile) {
  DropImage();
  SetSourceName({});
  // A copy: the caller keeps the handle and deletes it.
  TakeImage(std::make_unique<Gdiplus::Metafile>(h_Metafile, FALSE));
  return S_OK;
}

HRESULT PlvMetafile::IsOK(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = metafile_ && !failed_ ? VARIANT_TRUE : VARIANT_FALSE;
  failed_ = false;
  return S_OK;
}

HRESULT PlvMetafile::RequiresOffset(int*, int*, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;  // the offsets are left as they are
  return S_OK;
}

HRESULT PlvMetafile::get_CustomColor(ULONG* color) {
  if (!color) return E_POINTER;
  const uint32_t c = customColor_;
  *color = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
  return S_OK;
}

HRESULT PlvMetafile::put_CustomColor(ULONG color) {
  const uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  customColor_ = 0xFF000000u | (r << 16) | (g << 8) | b;
  return S_OK;
}

HRESULT PlvMetafile::get_UseCustomColor(VARIANT_BOOL* use) {
  if (!use) return E_POINTER;
  *use = useCustomColor_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT PlvMetafile::put_UseCustomColor(VARIANT_BOOL use) {
  useCustomColor_ = use == VARIANT_TRUE;
  return S_OK;
}

}  // namespace plover

// PlvOrbisSnapshot: pictures of the 3D viewer, their hidden views, the
// 150 dpi size and Update's proportions.
#include "viewer2d/src/drawables/plv_orbis_snapshot.h"

#include "platform/base/file.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/drawables/plv_image_files.h"
#include "viewer2d/src/drawables/plv_raster.h"
#include "viewer3d/iorbis.h"

namespace plover {

namespace {

ks::ComPtr<IOrbis> PlvOrbisOf(IDispatch* xv) {
  ks::ComPtr<IOrbis> orbis;
  if (xv) xv->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid());
  return orbis;
}

// The scratch file is made empty beforehand: the viewer wrote a picture
// when it holds bytes.
bool PlvPictureWritten(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
         (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
}

}  // namespace

PlvOrbisSnapshot::PlvOrbisSnapshot()
    : badge_(MAKEINTRESOURCEW(120), RT_RCDATA, ks::ModuleHandleOf(reinterpret_cast<const void*>(&PlvOrbisOf))) {}

PlvOrbisSnapshot::~PlvOrbisSnapshot() { DropImage(); }

void PlvOrbisSnapshot::DropImage() {
  bitmap_.reset();
  DeleteWorkingCopy();
}

bool PlvOrbisSnapshot::TakeImage(std::unique_ptr<Gdiplus::Image> image) {
  // The decoded pixels become the picture's: no second copy of them.
  std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromImage(std::move(image)));
  if (!picture) return false;
  bitmap_ = std::move(picture);
  // 150 dpi whatever the file records.
  Loaded(PlvPixelsToMillimetres(bitmap_->GetWidth(), kDpi), PlvPixelsToMillimetres(bitmap_->GetHeight(), kDpi));
  return true;
}

HRESULT PlvOrbisSnapshot::LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) {
  DropImage();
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

HRESULT PlvOrbisSnapshot::LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) {
  DropImage();
  SetSourceName(name);
  std::string bytes;
  std::unique_ptr<Gdiplus::Image> image;
  if (PlvReadStream(storage, name, &bytes)) image.reset(Gdiplus::Image::FromMemory(bytes.data(), bytes.size()));
  // A snapshot names the stream both when it is missing and when it does
  // not decode.
  if (!TakeImage(std::move(image))) {
    LiveControl()->ReportMessage(PlvMessage::kImageNotInStorage, {name});
    return S_OK;
  }
  *res = VARIANT_TRUE;
  return S_OK;
}

bool PlvOrbisSnapshot::RenderAndLoad(IOrbis* orbis, bool* loaded) {
  *loaded = false;
  const std::u16string picture = PlvMakeScratchFile(u".bmp");
  if (picture.empty()) return false;
  ks::Bstr name{ks::wstring_view(picture)};
  VARIANT_BOOL written = VARIANT_FALSE;
  // The answer is not relied on: the file tells.
  orbis->SceneSaveAsRaster(name.Get(), pixelWidth_, pixelHeight_, &written);
  const bool exists = PlvPictureWritten(picture);
  if (exists) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    LoadFromFile(picture, &ok);
    *loaded = ok == VARIANT_TRUE;
  }
  DeleteFileW(picture.c_str());
  return exists;
}

HRESULT PlvOrbisSnapshot::Load(IDispatch* xv, BSTR sourceID, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<IOrbis> orbis = PlvOrbisOf(xv);
  if (!orbis) return E_INVALIDARG;
  if (!LiveControl()) return kPlvNotReady;
  return ks::Guarded([&] {
    GUID view{};
    CoCreateGuid(&view);
    const std::u16string viewName = ks::FormatGuid(view);
    LONG id = -1, named = -1, hidden = -1;
    orbis->NewView(&id);
    ks::Bstr viewText{ks::wstring_view(viewName)};
    orbis->ViewSetName(id, viewText.Get(), &named);
    orbis->ViewSetHidden(id, VARIANT_TRUE, &hidden);
    viewName_ = viewName;
    if (pixelWidth_ == 0 || pixelHeight_ == 0) {
      ULONG w = 0, h = 0;
      orbis->SceneGetWidthHeight(&w, &h);
      pixelWidth_ = static_cast<ULONG>(static_cast<float>(w) * kSceneScale);
      pixelHeight_ = static_cast<ULONG>(static_cast<float>(h) * kSceneScale);
    }
    bool loaded = false;
    if (RenderAndLoad(orbis.Get(), &loaded)) {
      // The load's own answer: a picture that does not decode is a failure.
      *res = loaded ? VARIANT_TRUE : VARIANT_FALSE;
      SetSourceID(std::u16string(ks::BstrView(sourceID)));
    }
    return S_OK;
  });
}

HRESULT PlvOrbisSnapshot::Update(IDispatch* xv, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  ks::ComPtr<IOrbis> orbis = PlvOrbisOf(xv);
  if (!orbis) return E_INVALIDARG;
  if (!LiveControl()) return kPlvNotReady;
  return ks::Guarded([&] {
    VARIANT_BOOL animate = VARIANT_FALSE;
    orbis->get_AnimateTransitions(&animate);
    orbis->put_AnimateTransitions(VARIANT_FALSE);
    LONG current = -1, stored = -1, result = -1;
    // A viewer that makes no view of what it shows is not sent back to one
    // (nor asked to delete a view it never made).
    const bool keptCurrent = SUCCEEDED(orbis->NewView(&current)) && current > 0;
    ks::Bstr viewText{ks::wstring_view(viewName_)};
    orbis->ViewGetID(viewText.Get(), &stored);
    if (stored <= 0) {
      if (keptCurrent) orbis->ViewDelete(current, &result);
      orbis->put_AnimateTransitions(animate);
      return S_OK;
    }
    VARIANT_BOOL removed = VARIANT_FALSE;
    orbis->ViewRemoveGeoState(stored, &removed);
    orbis->ViewApply(stored, 0, &result);
    if ((pixelWidth_ == 0 || pixelHeight_ == 0) && bitmap_) {
      pixelWidth_ = bitmap_->GetWidth();
      pixelHeight_ = bitmap_->GetHeight();
    }
    const float x = X(), y = Y(), width = Width(), height = Height();
    bool loaded = false;
    // Rendered first, then the viewer goes back to the view it showed.
    const std::u16string picture = PlvMakeScratchFile(u".bmp");
    VARIANT_BOOL written = VARIANT_FALSE;
    ks::Bstr pictureName{ks::wstring_view(picture)};
    if (!picture.empty()) orbis->SceneSaveAsRaster(pictureName.Get(), pixelWidth_, pixelHeight_, &written);
    if (keptCurrent) {
      orbis->ViewApply(current, 0, &result);
      orbis->ViewDelete(current, &result);
    }
    orbis->put_AnimateTransitions(animate);
    if (!picture.empty()) {
      VARIANT_BOOL ok = VARIANT_FALSE;
      if (PlvPictureWritten(picture)) LoadFromFile(picture, &ok);
      loaded = ok == VARIANT_TRUE;
      DeleteFileW(picture.c_str());
    }
    if (loaded) {
      // Keeps the place and the longer side, takes the new proportions.
      const float r = Width() / Height();
      if (Width() > Height())
        SetRectangle(x, y, width, width / r);
      else
        SetRectangle(x, y, height * r, height);
    } else {
      UpdateBoundBox();
    }
    if (CPlover* control = LiveControl()) control->Refresh();
    *res = loaded ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

void PlvOrbisSnapshot::SetSourceID(const std::u16string& text) {
  GUID id{};
  if (SUCCEEDED(CLSIDFromString(text.c_str(), &id))) sourceId_ = id;
}

HRESULT PlvOrbisSnapshot::GetSourceID(BSTR* res) {
  if (!res) return E_POINTER;
  return ks::Guarded([&] {
    *res = ks::NewBstr(ks::FormatGuid(sourceId_));
    return S_OK;
  });
}

HRESULT PlvOrbisSnapshot::GetSourcePSTATE(BSTR* res) {
  if (!res) return E_POINTER;
  return ks::Guarded([&] {
    *res = ks::NewBstr(viewName_);
    return S_OK;
  });
}

HRESULT PlvOrbisSnapshot::SaveAs(BSTR fullName, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!bitmap_ || !fullName) return S_OK;
  if (PlvSaveJpeg(*bitmap_, std::u16string(ks::BstrView(fullName))) == Gdiplus::Ok) *res = VARIANT_TRUE;
  return S_OK;
}

HRESULT PlvOrbisSnapshot::GetHBITMAP(HBITMAP* res) {
  if (!res) return E_POINTER;
  *res = nullptr;
  if (bitmap_) bitmap_->GetHBITMAP(Gdiplus::Color(0xFFFFFFFFu), res);
  return S_OK;
}

void PlvOrbisSnapshot::Draw(CPlover& control) {
  Gdiplus::Graphics* graphics = control.GetGraphics();
  if (!bitmap_ || !graphics) return;
  graphics->DrawImage(bitmap_.get(), X(), Y(), Width(), Height());
  // 32 x 32 window pixels, 2 pixels in from the corner, at every zoom; the
  // control has no off-screen rendering yet, so drawing selection decides.
  const float z = control.Camera().Dpm();
  if (badge_.Bitmap() && control.SelectionMode() == 1 && z > 0)
    graphics->DrawImage(badge_.Bitmap(), X() + 2 / z, Y() + 2 / z, 32 / z, 32 / z);
}

}  // namespace plover

// The automation members for the control's build, the left mouse action,
// the work-folder base, the look of markups and the background, the
// renderer's reference frame and the watermark.
#include <memory>
#include <random>

#include "platform/base/file.h"
#include "platform/base/tempfile.h"
#include "platform/com/com_guard.h"
#include "platform/gdiplus/image.h"
#include "viewer3d/src/control/orbis.h"

namespace orbis3d::look_detail {
namespace {

constexpr LONG kBuildNumber = 1347;
// The largest watermark side accepted: larger pictures are refused before
// their pixels are copied.
constexpr UINT kWatermarkMaxSide = 16384;
constexpr size_t kFaceMax = 254;

void PutColour(const int (&colour)[3], float* red, float* green, float* blue) {
  *red = colour[0] / 255.0f;
  *green = colour[1] / 255.0f;
  *blue = colour[2] / 255.0f;
}

// The extension of a path, dot included; empty without one.
ks::wstring ExtensionOf(const ks::wstring& path) {
  const size_t slash = path.find_last_of(u"/\\");
  const size_t dot = path.find_last_of(u'.');
  if (dot == ks::wstring::npos || (slash != ks::wstring::npos && dot < slash)) return {};
  return path.substr(dot);
}

}  // namespace
}  // namespace orbis3d::look_detail

namespace old = orbis3d::look_detail;

HRESULT Orbis::GetBuild(LONG* bn) {
  if (!bn) return E_POINTER;
  *bn = old::kBuildNumber;
  return S_OK;
}

HRESULT Orbis::SetMouseAction(BSTR operationName, VARIANT_BOOL* res) {
  // Allowed inside a web browser: the flag lets this one call pass.
  input_.internalCall = true;
  ks::Bstr left(u"LEFT"), none(u"NONE");
  const HRESULT hr = SetMouseFunction(left, none, operationName, res);
  input_.internalCall = false;
  return hr;
}

HRESULT Orbis::get_WorkingFolder(BSTR* value) {
  return ks::Guarded([&]() -> HRESULT {
    if (!value) return E_POINTER;
    *value = ks::NewBstr(workBase_);
    return S_OK;
  });
}

// The face goes out as a new string the caller frees: a late-bound caller
// frees every BSTR it receives, so the control's own text cannot be lent.
HRESULT Orbis::GetMarkupFontProperties(BSTR* fontFace, LONG* fontHeight, LONG* bold, LONG* italics) {
  return ks::Guarded([&]() -> HRESULT {
    if (!fontFace || !fontHeight || !bold || !italics) return E_POINTER;
    const ks::wstring& face = style_.markupFontFace;
    *fontFace = ks::NewBstr(ks::wstring_view(face).substr(0, old::kFaceMax));
    *fontHeight = style_.markupFontHeight;
    *bold = style_.markupFontBold ? 1 : 0;
    *italics = style_.markupFontItalic ? 1 : 0;
    return S_OK;
  });
}

HRESULT Orbis::GetMarkupFontColor(float* red, float* green, float* blue) {
  if (!red || !green || !blue) return E_POINTER;
  old::PutColour(settings_.markupFontColour, red, green, blue);
  return S_OK;
}

HRESULT Orbis::GetMarkupLabelColor(float* red, float* green, float* blue) {
  if (!red || !green || !blue) return E_POINTER;
  *red = markupColors_[0].Red();
  *green = markupColors_[0].Green();
  *blue = markupColors_[0].Blue();
  return S_OK;
}

HRESULT Orbis::GetBackgroundBottomColor(float* red, float* green, float* blue) {
  if (!red || !green || !blue) return E_POINTER;
  *red = bottom_.Red();
  *green = bottom_.Green();
  *blue = bottom_.Blue();
  return S_OK;
}

HRESULT Orbis::ResetReferenceFrame() {
  if (renderer_) renderer_->ResetReferenceFrame();
  return S_OK;
}

HRESULT Orbis::SetReferenceFrame(SHORT id) {
  if (renderer_) renderer_->SetReferenceFrame(id);
  return S_OK;
}

HRESULT Orbis::LoadWatermarkImage(BSTR watermarkPath) {
  return ks::Guarded([&]() -> HRESULT {
    if (!renderer_) return S_OK;
    const ks::wstring path(ks::BstrView(watermarkPath));
    // A failed copy or read keeps the watermark shown now.
    if (!path.empty() && !CopyWatermark(path)) return S_OK;
    std::unique_ptr<Gdiplus::Image> picture(Gdiplus::Image::FromFile(path.c_str()));
    if (!picture) return S_OK;
    const UINT width = picture->GetWidth(), height = picture->GetHeight();
    if (width == 0 || height == 0 || width > old::kWatermarkMaxSide || height > old::kWatermarkMaxSide) return S_OK;
    const std::vector<Gdiplus::ARGB>& pixels = picture->Pixels();
    if (pixels.size() != static_cast<size_t>(width) * height) return S_OK;
    // A picture with alpha keeps its own; the others become transparent
    // where they are dark.
    const bool ownAlpha = picture->GetPixelFormat() == PixelFormat32bppARGB;
    auto rgba = std::make_unique<BYTE[]>(pixels.size() * 4);
    BYTE* out = rgba.get();
    for (const Gdiplus::ARGB argb : pixels) {
      const Gdiplus::Color colour(argb);
      out[0] = colour.GetR();
      out[1] = colour.GetG();
      out[2] = colour.GetB();
      out[3] = ownAlpha ? colour.GetA() : static_cast<BYTE>((colour.GetR() + colour.GetG() + colour.GetB()) / 3);
      out += 4;
    }
    // The renderer takes the array over.
    renderer_->SetWatermark(static_cast<int>(width), static_cast<int>(height), rgba.release());
    return S_OK;
  });
}

// One copy "wm<number>.TMP<extension>" in the temporary folder, made anew
// each time and never beside an empty file of the bare name; the copy of
// a previous call goes.
bool Orbis::CopyWatermark(const ks::wstring& source) {
  WCHAR folder[MAX_PATH] = {};
  if (GetTempPathW(MAX_PATH, folder) == 0) return false;
  const ks::wstring extension = old::ExtensionOf(source);
  std::random_device seed;
  std::mt19937 numbers(seed());
  for (int attempt = 0; attempt < 32; ++attempt) {
    WCHAR name[MAX_PATH] = {};
    const UINT unique = 1 + numbers() % 0xFFFE;
    if (GetTempFileNameW(folder, u"wm", unique, name) == 0) return false;  // forms the name only
    const ks::wstring target = ks::wstring(ks::WView(name)) + extension;
    if (target.size() > MAX_PATH - 1) return false;
    if (CopyFileW(source.c_str(), target.c_str(), TRUE)) {
      DeleteWatermarkCopy();
      watermarkCopy_ = target;
      return true;
    }
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return false;  // the source failed
  }
  return false;
}

void Orbis::DeleteWatermarkCopy() {
  if (watermarkCopy_.empty()) return;
  DeleteFileW(watermarkCopy_.c_str());
  watermarkCopy_.clear();
}

// PlvOrbisSnapshot: the drawable that holds a picture of the 3D viewer's
// scene. Load takes a picture from a running viewer (IOrbis) and keeps the
// caller's source id and the name of a hidden view it leaves in the viewer
// (its PSTATE); Update renders the scene again from that view, keeping the
// drawable's place and the length of its longer side. The picture is taken
// at 150 dpi; the viewer renders at 1.5625 times its window size, learnt at
// the first Load and kept.
//
//   snapshot->Load(viewer, sourceId, &ok);   // 800 x 600 window: 1250 x 937 px, 211.667 x 158.665 mm
//   snapshot->Update(viewer, &ok);
//
// The viewer writes its picture as a BMP into a scratch file of the working
// folder, which the snapshot loads (through its own working copy) and
// deletes.
#pragma once

#include <memory>
#include <string>

#include "platform/base/types.h"
#include "platform/gdiplus/bitmap.h"
#include "utility/cgdiplus_bitmap_resource.h"
#include "viewer2d/src/drawables/plv_drawable_base.h"

struct IOrbis;

namespace plover {

class PlvOrbisSnapshot final : public PlvDrawable<PlvOrbisSnapshot, IPlvOrbisSnapshot> {
 public:
  static constexpr float kDpi = 150.0f;
  static constexpr float kSceneScale = 1.5625f;

  PlvOrbisSnapshot();
  ~PlvOrbisSnapshot() override;

  // IPlvOrbisSnapshot
  HRESULT STDMETHODCALLTYPE Load(IDispatch* xv, BSTR sourceID, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR fullName, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetSourceID(BSTR* res) override;
  HRESULT STDMETHODCALLTYPE Update(IDispatch* xv, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetSourcePSTATE(BSTR* res) override;
  HRESULT STDMETHODCALLTYPE GetHBITMAP(HBITMAP* res) override;

  // What the control's factory sets after Init; a text that is no GUID
  // leaves the id as it was.
  void SetSourceID(const std::u16string& text);
  void SetSourcePSTATE(std::u16string text) { viewName_ = std::move(text); }

  Gdiplus::Bitmap* Picture() const { return bitmap_.get(); }
  // The camera symbol (resource 120 of the module holding this code), drawn
  // over the picture while drawings are being selected; null when missing.
  Gdiplus::Bitmap* Badge() const { return badge_.Bitmap(); }
  ULONG PixelWidth() const { return pixelWidth_; }
  ULONG PixelHeight() const { return pixelHeight_; }

 private:
  void Draw(CPlover& control) override;
  void DropImage() override;
  HRESULT LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) override;
  HRESULT LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) override;
  bool TakeImage(std::unique_ptr<Gdiplus::Image> image);
  // The viewer's picture rendered into a scratch file and loaded; false
  // when the viewer wrote none (*loaded: what the load answered).
  bool RenderAndLoad(IOrbis* orbis, bool* loaded);

  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  GUID sourceId_{};
  std::u16string viewName_;
  ULONG pixelWidth_ = 0, pixelHeight_ = 0;
  CGdiPlusBitmapResource badge_;
};

}  // namespace plover

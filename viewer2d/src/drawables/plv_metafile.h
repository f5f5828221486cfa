// PlvMetafile: the drawable that holds a vector picture, an enhanced
// metafile (EMF, also with EMF+ records) or a Windows metafile, read
// through a working copy or a storage stream and played by the GDI+
// layer's enumeration. Its natural size is the metafile's physical size in
// millimetres (its frame, or its bounds at its reference device's
// resolution), as other programs show it; its layer may have it drawn
// in one replacement colour, and it offers the vertices of its drawing as
// snap points (plv_snap_walk.h), collected on its first ordinary draw.
//
//   metafile->LoadImage(u"/docs/layer.emf", &ok);
//   metafile->put_CustomColor(RGB(0, 255, 0)); metafile->put_UseCustomColor(VARIANT_TRUE);
//
// A failed load leaves no picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdiplus/metafile.h"
#include "viewer2d/src/drawables/plv_drawable_base.h"
#include "viewer2d/src/drawables/plv_snap_walk.h"

namespace plover {

class PlvMetafile final : public PlvDrawable<PlvMetafile, IPlvMetafile> {
 public:
  ~PlvMetafile() override;

  // IPlvMetafile
  HRESULT STDMETHODCALLTYPE SaveAs(BSTR fullName, VARIANT_BOOL* res) override;
  // A copy of the handle's picture (the caller keeps the handle); no
  // working copy. A handle that is no metafile leaves no picture.
  HRESULT STDMETHODCALLTYPE FromHMETAFILE(HENHMETAFILE h_Metafile) override;
  HRESULT STDMETHODCALLTYPE IsOK(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE RequiresOffset(int* offsetX, int* offsetY, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_CustomColor(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_CustomColor(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_UseCustomColor(VARIANT_BOOL* use) override;
  HRESULT STDMETHODCALLTYPE put_UseCustomColor(VARIANT_BOOL use) override;

  const Gdiplus::Metafile* Picture() const { return metafile_.get(); }
  uint32_t CustomArgb() const { return customColor_; }
  bool SnapBuilt() const { return snapBuilt_; }
  const PlvSnapGrid& SnapGrid() const { return grid_; }
  // Collects the snap points now (what the first ordinary draw does).
  void BuildSnapData();

 private:
  void Draw(CPlover& control) override;
  void DropImage() override;
  bool NearestSnapPoint(float x, float y, float* sx, float* sy) override;
  HRESULT LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) override;
  HRESULT LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) override;
  bool TakeImage(std::unique_ptr<Gdiplus::Metafile> image);

  std::unique_ptr<Gdiplus::Metafile> metafile_;
  bool failed_ = false;  // the last operation on the picture failed
  uint32_t customColor_ = 0xFF000000u;
  bool useCustomColor_ = false;
  bool snapBuilt_ = false;
  PlvSnapGrid grid_;
};

}  // namespace plover

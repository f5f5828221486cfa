// PlvDrawableBase: what the three drawables of a 2D document share (their
// place and size on the page, owner control and layer, readiness, the box
// kept in step with moves and resizes), and PlvDrawable<Derived, Kind>, the
// COM object over it that answers IKS_RasterImage (the default, dual),
// the kind's interface, IKS_Drawable and IPlvDrawable.
//
//   class PlvRaster final : public PlvDrawable<PlvRaster, IPlvRaster> {
//     void Draw(CPlover& control) override;        // the picture
//     void DropImage() override;                    // picture and working copy
//     HRESULT LoadFromFile(...) override; ...
//   };
//
// A kind implements the hooks below; the members of the interfaces come
// from here and call them. Lengths are page millimetres.
#pragma once

#include <string>

#include "import/sdkapp/iks_2d_model.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "viewer2d/iplv_drawable.h"
#include "viewer2d/src/drawables/plv_bound_box_2d.h"

namespace plover {

class CPlover;

class PlvDrawableBase {
 public:
  virtual ~PlvDrawableBase() = default;

  // ---- the kinds' hooks
  // Draws the picture on the control's current graphics.
  virtual void Draw(CPlover& control) = 0;
  // Releases the picture and deletes the working copy.
  virtual void DropImage() = 0;
  // The nearest snap point to (x, y); none by default.
  virtual bool NearestSnapPoint(float x, float y, float* sx, float* sy);
  // The loads of IKS_RasterImage, called once the drawable is bound.
  virtual HRESULT LoadFromFile(const std::u16string& fileName, VARIANT_BOOL* res) = 0;
  virtual HRESULT LoadFromStorage(IStorage* storage, const std::u16string& name, VARIANT_BOOL* res) = 0;

  // ---- shared members of IPlvDrawable, IKS_Drawable and IKS_RasterImage
  HRESULT InitOwner(const VARIANT& owner, VARIANT_BOOL* res);
  HRESULT RenderNow();
  HRESULT BindLayer(IKS_Layer* layer);
  HRESULT HandOutBox(IPlvBoundBox2D** box);
  HRESULT PickAt(float x, float y, VARIANT_BOOL* res);
  HRESULT Move(float dx, float dy);
  HRESULT Grow(float dw, float dh);
  HRESULT Place(float x, float y);
  HRESULT Size(float w, float h);
  HRESULT DeleteNow();
  HRESULT SnapNear(float x, float y, float* sx, float* sy, VARIANT_BOOL* res);
  HRESULT HandOutKsBox(IKS_BoundingBox2D** box);
  HRESULT LoadFile(BSTR fileName, VARIANT_BOOL* res);
  HRESULT LoadStream(IStorage* storage, BSTR name, VARIANT_BOOL* res);
  HRESULT HandOutSourceName(BSTR* name) const;

  // ---- state
  CPlover* Control() const { return control_; }
  IKS_Layer* Layer() const { return layer_; }
  bool Ready() const { return ready_; }
  bool Alive() const { return alive_; }
  float X() const { return x_; }
  float Y() const { return y_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  const std::u16string& SourceName() const { return sourceName_; }
  const std::u16string& WorkingCopy() const { return workingCopy_; }

 protected:
  // A load's success: origin (0, 0), the natural size, alive.
  void Loaded(float width, float height);
  // Origin and size at once, the box rebuilt.
  void SetRectangle(float x, float y, float width, float height);
  // Rebuilds the box from the origin and the size (made when absent).
  void UpdateBoundBox();
  void SetSourceName(std::u16string name) { sourceName_ = std::move(name); }
  void SetWorkingCopy(std::u16string path) { workingCopy_ = std::move(path); }
  // Deletes the working copy file, when there is one, and forgets it.
  void DeleteWorkingCopy();
  // The control when it is bound and still live.
  CPlover* LiveControl() const;

 private:
  // Alive, ready and the control ready: what Render and the moves need.
  bool Usable() const;

  CPlover* control_ = nullptr;
  IKS_Layer* layer_ = nullptr;
  bool ready_ = false;
  bool alive_ = true;
  ks::ComPtr<PlvBoundBox2D> box_;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  std::u16string sourceName_;
  std::u16string workingCopy_;
};

template <class Derived, class Kind>
class PlvDrawable
    : public ks::ComObject<Derived, ks::Dual<IKS_RasterImage>, Kind, IKS_Drawable, IPlvDrawable>,
      public PlvDrawableBase {
 public:
  // IPlvDrawable
  HRESULT STDMETHODCALLTYPE Init(VARIANT owner, VARIANT_BOOL* res) override { return InitOwner(owner, res); }
  HRESULT STDMETHODCALLTYPE Render() override { return RenderNow(); }
  HRESULT STDMETHODCALLTYPE SetLayer(IKS_Layer* pILayer) override { return BindLayer(pILayer); }
  HRESULT STDMETHODCALLTYPE GetBoundBox(IPlvBoundBox2D** ppBB) override { return HandOutBox(ppBB); }
  HRESULT STDMETHODCALLTYPE Picking(float x, float y, VARIANT_BOOL* res) override { return PickAt(x, y, res); }
  HRESULT STDMETHODCALLTYPE MoveBy(float dx, float dy) override { return Move(dx, dy); }
  HRESULT STDMETHODCALLTYPE ResizeBy(float dw, float dh) override { return Grow(dw, dh); }
  HRESULT STDMETHODCALLTYPE MoveTo(float nx, float ny) override { return Place(nx, ny); }
  HRESULT STDMETHODCALLTYPE ResizeTo(float nx, float ny) override { return Size(nx, ny); }
  HRESULT STDMETHODCALLTYPE Delete() override { return DeleteNow(); }
  HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                          VARIANT_BOOL* res) override {
    return SnapNear(mouseX, mouseY, snapX, snapY, res);
  }

  // IKS_Drawable
  HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) override { return HandOutKsBox(out); }
  HRESULT STDMETHODCALLTYPE get_Appearance(IKS_Appearance**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Appearance(IKS_Appearance*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Type(int* out) override {
    if (!out) return E_POINTER;
    *out = kDrawableBitmapImage;  // every kind reports 1
    return S_OK;
  }
  // A drawable keeps nothing to page out: accepted and ignored.
  HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR) override { return S_OK; }

  // IKS_RasterImage. The place and size here are fixed values: the real
  // ones travel through IPlvDrawable and the bounding box.
  HRESULT STDMETHODCALLTYPE LoadImage(BSTR fileName, VARIANT_BOOL* res) override { return LoadFile(fileName, res); }
  HRESULT STDMETHODCALLTYPE get_ImageFileName(BSTR* out) override { return HandOutSourceName(out); }
  HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) override {
    if (!out) return E_POINTER;
    *out = _KS_PointStruct{0.0, 1.0, 0.0};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct) override { return S_OK; }  // ignored
  HRESULT STDMETHODCALLTYPE get_Width(double* out) override { return One(out); }
  HRESULT STDMETHODCALLTYPE put_Width(double) override { return S_OK; }  // ignored
  HRESULT STDMETHODCALLTYPE get_Height(double* out) override { return One(out); }
  HRESULT STDMETHODCALLTYPE put_Height(double) override { return S_OK; }  // ignored
  HRESULT STDMETHODCALLTYPE get_RotationAngle(double* out) override {
    if (!out) return E_POINTER;
    *out = 0.0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_RotationAngle(double) override { return S_OK; }  // ignored
  HRESULT STDMETHODCALLTYPE LoadImageFromStorage(IStorage* storage, BSTR fileName, VARIANT_BOOL* res) override {
    return LoadStream(storage, fileName, res);
  }

 private:
  static HRESULT One(double* out) {
    if (!out) return E_POINTER;
    *out = 1.0;
    return S_OK;
  }
};

}  // namespace plover

// KS_3DText: a text placed in the model. When it is finalized its glyph
// outlines, in the plane of its direction and view-up and coloured with its
// material, become polyline elements of the kernel part of its part
// instance (ks_3dtext.cpp); the kernel has no text element.
#pragma once

#include "import/sdk3d/sdk3d_interfaces.h"
#include "import/sdk3d/src/geometry/geometry_base.h"
#include "kernel/iscenegraph2.h"
#include "kernel/iscenegraph3.h"
#include "platform/com/comobject.h"
#include "platform/gdi/font_face.h"

namespace sdk3d {
// The logical font of a text `height` model units high: weight 100, the
// default character set and lfHeight = -2 x MulDiv(trunc(height), dpi, 25),
// at least 60 in magnitude, where dpi is the screen's vertical resolution.
LOGFONTW TextFont(const ks::wstring& face, double height);
}  // namespace sdk3d

class KS_3DText : public ks::ComObject<KS_3DText, ks::Dual<IKS_3DText>, sdk3d::GeometryImpl,
                                       ks::Dual<IKS_Set3DSpaceSGPrivate>> {
 public:
  static constexpr bool kAggregatable = true;

  // IKS_3DText
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_Position(IKS_3DPoint** out) override { return PointOut(position_, out); }
  HRESULT STDMETHODCALLTYPE put_Position(IKS_3DPoint* p) override { return PointIn(p, position_); }
  HRESULT STDMETHODCALLTYPE get_Direction(IKS_3DPoint** out) override { return PointOut(direction_, out); }
  HRESULT STDMETHODCALLTYPE put_Direction(IKS_3DPoint* p) override { return PointIn(p, direction_); }
  HRESULT STDMETHODCALLTYPE get_ViewUp(IKS_3DPoint** out) override { return PointOut(viewUp_, out); }
  HRESULT STDMETHODCALLTYPE put_ViewUp(IKS_3DPoint* p) override { return PointIn(p, viewUp_); }
  HRESULT STDMETHODCALLTYPE get_Height(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Height(double height) override;
  HRESULT STDMETHODCALLTYPE get_Font(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Font(BSTR font) override;

  // IKS_Set3DSpaceSGPrivate
  HRESULT STDMETHODCALLTYPE SetSG(IUnknown* sg) override;
  HRESULT STDMETHODCALLTYPE AddDataSG(VARIANT parentID) override;
  HRESULT STDMETHODCALLTYPE SetMaterial(VARIANT material) override;
  HRESULT STDMETHODCALLTYPE Finalize() override;
  // The outlines belong to the part and go with it.
  HRESULT STDMETHODCALLTYPE Remove() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetRenderableSGGUID(VARIANT*, VARIANT*) override { return E_NOTIMPL; }

  int partId() const { return partId_; }

 private:
  struct Triple {
    double x, y, z;
  };
  static HRESULT PointOut(const Triple& t, IKS_3DPoint** out);
  static HRESULT PointIn(IKS_3DPoint* p, Triple& t);

  ks::wstring text_ = u" ";
  Triple position_{0, 0, 0};
  Triple direction_{1, 0, 0};
  Triple viewUp_{0, 0, 1};
  double height_ = 5.0;
  ks::wstring font_ = u"Arial";
  ks::ComPtr<ISceneGraph2> sceneGraph_;
  int partId_ = -1;
  ks::ComPtr<IKS_Material> inheritedMaterial_;
  ks::wstring instanceGuid_;
  bool finalized_ = false;
};

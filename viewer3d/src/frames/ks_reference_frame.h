// KS_ReferenceFrame: a named coordinate system of the 3D scene (an origin
// and three orthonormal axes in world coordinates), for scripts through
// IKS_ReferenceFrame and for the control and its scene objects through
// IKS_RefFramePrivate. A frame is in a scene once Init bound it to a
// control (through the control's link, so a frame kept after the control
// is gone is simply out of the scene); the world frame has id 0.
//
//   ks::ComPtr<KS_ReferenceFrame> frame = ks::MakeComObject<KS_ReferenceFrame>();
//   frame->Init(control->Identity());          // in the scene
//   frame->SetXAxis(vector, nullptr);          // the frame turns, stays orthonormal
//   frame->GetTxtXMLFragment(&text);           // <ks:REFERENCEFRAME ID="..." ...>
//
// Window thread only; the id counter alone is shared by the process.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "platform/xml/dom.h"
#include "utility/gp_frame.h"
#include "utility/vel_time.h"
#include "viewer3d/src/frames/ks_reference_frame_dispatch.h"
#include "viewer3d/src/objects/orbis_control_link.h"

class GL_ReferenceFrame;
struct IKSGraphics;

class KS_ReferenceFrame final
    : public ks::ComObject<KS_ReferenceFrame, ks::Dual<IKS_ReferenceFrame>, IKS_RefFramePrivate> {
 public:
  // Drawing style words by picked part (none, origin, x, y, z).
  static constexpr LONG kStyleWords[5] = {5, 0x10005, 0x100D, 0x2015, 0x4025};

  KS_ReferenceFrame();

  // --- IKS_ReferenceFrame --------------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_id(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_UserID(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_UserID(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL v) override;
  HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE get_InScene(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE get_Picked(LONG* out) override;
  HRESULT STDMETHODCALLTYPE put_Picked(LONG v) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL v) override;
  HRESULT STDMETHODCALLTYPE GetOrigin(IKS_ReferenceFrame* frame, IKS_Point** out) override;
  HRESULT STDMETHODCALLTYPE GetXAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) override;
  HRESULT STDMETHODCALLTYPE GetYAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) override;
  HRESULT STDMETHODCALLTYPE GetZAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) override;
  HRESULT STDMETHODCALLTYPE SetOrigin(IKS_Point* point, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE SetXAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE SetYAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE SetZAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) override;
  HRESULT STDMETHODCALLTYPE Focus() override;
  HRESULT STDMETHODCALLTYPE TransformPoint(IKS_Point* p, IKS_Point** out) override;
  HRESULT STDMETHODCALLTYPE TransformVector(IKS_Vector* v, IKS_Vector** out) override;
  HRESULT STDMETHODCALLTYPE AntitransformPoint(IKS_Point* p, IKS_Point** out) override;
  HRESULT STDMETHODCALLTYPE AntitransformVector(IKS_Vector* v, IKS_Vector** out) override;
  // The node slots carry the DOM's IKsXmlNode (the DOM has no IDispatch).
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** node) override;
  HRESULT STDMETHODCALLTYPE GetTxtXMLFragment(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE SetMSXMLFragment(IDispatch* node) override;
  HRESULT STDMETHODCALLTYPE SetTxtXMLFragment(BSTR text) override;
  HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE GetChangerName(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE SetChangerName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE FlipXAxis() override;
  HRESULT STDMETHODCALLTYPE FlipYAxis() override;
  HRESULT STDMETHODCALLTYPE FlipZAxis() override;

  // --- IKS_RefFramePrivate -------------------------------------------------------
  HRESULT STDMETHODCALLTYPE Init(IUnknown* control) override;
  HRESULT STDMETHODCALLTYPE Draw(LONG mode) override;
  HRESULT STDMETHODCALLTYPE UpdateGLWorldReference() override;
  HRESULT STDMETHODCALLTYPE ResetActive() override;
  HRESULT STDMETHODCALLTYPE reset() override;
  HRESULT STDMETHODCALLTYPE CheckPickingOn(LONG x, LONG y, VARIANT_BOOL* picked) override;
  HRESULT STDMETHODCALLTYPE SetAsWorldReference() override;
  HRESULT STDMETHODCALLTYPE Scale(double value) override;
  HRESULT STDMETHODCALLTYPE GetTransformationMatrices(double* toWorld, double* toFrame) override;

  // --- for the control and tests -------------------------------------------------
  const GP_Frame<double>& Frame() const { return frame_; }
  double ScaleValue() const { return scale_; }
  bool AutoScale() const { return autoScale_; }
  const VelTime& CreationTime() const { return created_; }
  const VelTime& LastModified() const { return modified_; }
  // The fragment read from `element` by the reading rules.
  void ReadFragment(IKsXmlNode* element);

 private:
  Orbis* Control() const { return link_ ? link_->Control() : nullptr; }
  void Changed();  // LastModified now, ReferenceFrameChanged when in a scene
  void AutoScaleFromScene();
  // The drawable of the frame in the style of the picked part.
  void BuildDrawable(GL_ReferenceFrame& drawable) const;
  IKSGraphics* Renderer() const;
  // Sets axis 0..2 to `direction` (world components); false for a zero or
  // non-finite one.
  bool SetAxis(int axis, const GP_Vector<double>& direction);
  HRESULT SetAxisFrom(int axis, IKS_Vector* vector, IKS_ReferenceFrame* frame);
  HRESULT GetAxisIn(int axis, IKS_ReferenceFrame* frame, IKS_Vector** out);
  HRESULT Flip(int axis);

  GP_Frame<double> frame_;
  ks::wstring userId_;
  LONG id_;
  orbis3d::OrbisControlLinkRef link_;
  bool active_ = false;
  VelTime created_;
  VelTime modified_;
  ks::wstring creator_;
  ks::wstring changer_;
  ks::ComPtr<IKsXmlDocument> xmlDocument_;
  bool visible_ = true;
  LONG picked_ = 0;
  double scale_ = 1.0;
  bool autoScale_ = true;
};

// The 3D viewer control's point, vector and reference-frame objects as other
// deliverables reach them by class id (the 3D importer object model makes
// the frames of its named coordinate systems with them). Only the
// interfaces live here; the control implements them. IKS_RefFramePrivate
// is the frames' private face to the control and its scene objects (a
// node reads a frame's matrices through it).
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

// Declares the COM contracts through which other modules create and use points, vectors and
// reference frames. A caller creates an object from its class id, then talks to it through the
// matching interface. Frame methods pass origins and axes as point and vector objects, and take a
// second frame that says in which coordinates those values are given. The collection finds frames
// by position, by numeric id or by user id, and knows the active one. Drawing, hit testing and raw
// matrices stand apart in an interface without IDispatch, so late-bound scripts have no names by
// which to call them.
inline constexpr CLSID CLSID_KS_Point = ks::GuidLiteral("{A629C62E-17FD-48CC-A7C0-6FBF91D200C8}");
inline constexpr CLSID CLSID_KS_Vector = ks::GuidLiteral("{702CE1A6-F44C-4016-B529-37F41867CCDA}");
inline constexpr CLSID CLSID_KS_ReferenceFrame = ks::GuidLiteral("{71751F14-FD52-49E1-A8BC-391E9DC9B7C3}");
inline constexpr CLSID CLSID_KS_ReferenceFrames = ks::GuidLiteral("{90055C66-656C-412A-8C81-A270D7DD9BA2}");

// IDispatch takes vtable entries 0 to 6, so get_x is entry 7 and set is entry 13. Callers compiled
// against this order call by entry, so members must not be moved or inserted.
struct IKS_Point : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_x(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_x(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_y(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_y(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_z(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_z(double v) = 0;
  // Carries all three coordinates in one call; three separate puts would leave a half-moved point
  // between them.
  virtual HRESULT STDMETHODCALLTYPE set(double x, double y, double z) = 0;

 protected:
  // Protected and not virtual: nobody can delete through the interface, since Release governs
  // lifetime, and no destructor entry gets into the vtable, where COM callers expect only the
  // declared methods.
  ~IKS_Point() = default;
};
KS_DECLARE_IID(IKS_Point, "{D17F85F5-5AAE-4002-8770-D90DA916936F}");

// Its set has the signature of IKS_Point::set but sits at vtable entry 3, right after IUnknown,
// not at 13. A pointer of one interface must therefore never be cast to the other; go through
// QueryInterface. A class that derives from both can serve them with one override.
struct IKS_PointMaker : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE set(double x, double y, double z) = 0;

 protected:
  ~IKS_PointMaker() = default;
};
KS_DECLARE_IID(IKS_PointMaker, "{BB3FEFF2-9129-4E90-804C-815D4631FE09}");

// Has the same members as IKS_Point, but as a type of its own it lets the compiler reject a vector
// where a frame method wants a point.
struct IKS_Vector : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_x(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_x(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_y(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_y(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_z(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_z(double v) = 0;
  virtual HRESULT STDMETHODCALLTYPE set(double x, double y, double z) = 0;

 protected:
  ~IKS_Vector() = default;
};
KS_DECLARE_IID(IKS_Vector, "{B2238B77-4B3D-407E-BB79-0840EA56092B}");

// A named frame; a null frame argument means world coordinates.
struct IKS_ReferenceFrame : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_id(LONG* out) = 0;
  // The put stands before the get here and for Active, but after it for Picked and Visible. The
  // order is part of the vtable, so don't tidy it.
  virtual HRESULT STDMETHODCALLTYPE put_UserID(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UserID(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InScene(VARIANT_BOOL* out) = 0;
  // A LONG, unlike the VARIANT_BOOL of Active and Visible, so don't test it against VARIANT_TRUE.
  virtual HRESULT STDMETHODCALLTYPE get_Picked(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Picked(LONG v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL v) = 0;
  // The frame argument names the coordinates of the answer: GetOrigin(nullptr, &p) asks for this
  // frame's origin in world coordinates. The caller releases the returned object.
  virtual HRESULT STDMETHODCALLTYPE GetOrigin(IKS_ReferenceFrame* frame, IKS_Point** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetYAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetZAxis(IKS_ReferenceFrame* frame, IKS_Vector** out) = 0;
  // The setters take the value first and the frame second, the reverse of the getters.
  virtual HRESULT STDMETHODCALLTYPE SetOrigin(IKS_Point* point, IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetYAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetZAxis(IKS_Vector* vector, IKS_ReferenceFrame* frame) = 0;
  virtual HRESULT STDMETHODCALLTYPE Focus() = 0;
  virtual HRESULT STDMETHODCALLTYPE TransformPoint(IKS_Point* p, IKS_Point** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE TransformVector(IKS_Vector* v, IKS_Vector** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE AntitransformPoint(IKS_Point* p, IKS_Point** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE AntitransformVector(IKS_Vector* v, IKS_Vector** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** node) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTxtXMLFragment(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMSXMLFragment(IDispatch* node) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTxtXMLFragment(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChangerName(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetChangerName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipXAxis() = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipYAxis() = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipZAxis() = 0;

 protected:
  ~IKS_ReferenceFrame() = default;
};
KS_DECLARE_IID(IKS_ReferenceFrame, "{4BFD897A-D70B-47F9-B9CF-85C51ADA5729}");

// The control's frames; Item and Remove are 1-based.
struct IKS_ReferenceFrames : IDispatch {
  // By automation convention this is the enumerator behind For Each in scripts; the caller queries
  // the returned IUnknown for IEnumVARIANT.
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  // With three frames the valid positions are 1, 2 and 3; a loop runs from 1 up to and including
  // get_Count.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_ReferenceFrame** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  // A frame as VT_DISPATCH.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Item) = 0;
  // Takes a position, whereas RemoveByID takes the number from get_id. For a frame with id 7 in
  // second place, pass 2 here and 7 there.
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveByID(LONG id) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActive(IKS_ReferenceFrame** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFromID(LONG id, IKS_ReferenceFrame** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR Name, IKS_ReferenceFrame** out) = 0;

 protected:
  ~IKS_ReferenceFrames() = default;
};
KS_DECLARE_IID(IKS_ReferenceFrames, "{2699A00A-0D2C-4E1E-8CC9-B4F063A6EFD4}");

// The private interface of a reference frame, for the control and its scene
// objects only. GetTransformationMatrices copies 16 doubles each: toWorld
// (frame coordinates to world) and toFrame (its inverse).
struct IKS_RefFramePrivate : IUnknown {
  // The control comes as a bare IUnknown because viewer3d/iorbis.h includes this header; naming
  // IOrbis in an include here would make the two circular.
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* control) = 0;
  virtual HRESULT STDMETHODCALLTYPE Draw(LONG mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateGLWorldReference() = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetActive() = 0;
  virtual HRESULT STDMETHODCALLTYPE reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPickingOn(LONG x, LONG y, VARIANT_BOOL* picked) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAsWorldReference() = 0;
  virtual HRESULT STDMETHODCALLTYPE Scale(double value) = 0;
  // The signature carries no lengths: the caller must supply two separate buffers of at least 16
  // doubles, 128 bytes each.
  virtual HRESULT STDMETHODCALLTYPE GetTransformationMatrices(double* toWorld, double* toFrame) = 0;

 protected:
  ~IKS_RefFramePrivate() = default;
};
KS_DECLARE_IID(IKS_RefFramePrivate, "{43C3F856-5735-4E02-8429-1BF2ED237D60}");

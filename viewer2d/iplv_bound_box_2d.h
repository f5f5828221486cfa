// IPlvBoundBox2D: the working face of the 2D control's bounding box
// (PlvBoundBox2D, CLSID_PlvBoundBox2D), the axis-aligned extent of every
// object of a 2D document in page millimetres (y down). The same object
// answers IKS_BoundingBox2D (import/sdkapp/iks_2d_model.h), which reports
// the rectangle in the control's environment unit.
//
//   ks::ComPtr<IPlvBoundBox2D> box;
//   CoCreateInstance(CLSID_PlvBoundBox2D, nullptr, CLSCTX_INPROC_SERVER,
//                    ks::IidOf<IPlvBoundBox2D>(), box.PutVoid());
//   box->Init(owner);                 // VT_PTR: the address of a live control
//   box->put_Empty(VARIANT_TRUE);
//   box->UnionWith(other);
//
// Rules:
// - Every setter recomputes the flag: empty = min x > max x or min y > max y
//   (equal corners are not empty); put_Empty forces it (only VARIANT_TRUE
//   sets it) without touching the corners.
// - Contains includes the edges and ignores the flag; the getters answer the
//   stored corners whatever the flag.
// - UnionWith and IntersectWith read the other box only through this
//   interface.
// - Every member answers S_OK, except a null pointer (E_POINTER) and an
//   Init whose owner is not a live control (E_INVALIDARG).
#pragma once

#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IPlvBoundBox2D : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Empty(VARIANT_BOOL* empty) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Empty(VARIANT_BOOL empty) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMinPoint(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMaxPoint(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnionWith(IPlvBoundBox2D* other) = 0;
  virtual HRESULT STDMETHODCALLTYPE IntersectWith(IPlvBoundBox2D* other) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMinPoint(float* x, float* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMaxPoint(float* x, float* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCenterPoint(float* x, float* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE Contains(float x, float y, VARIANT_BOOL* res) = 0;
  // The owning control, whose camera's unit the IKS_BoundingBox2D getters
  // divide by.
  virtual HRESULT STDMETHODCALLTYPE Init(VARIANT container) = 0;

 protected:
  ~IPlvBoundBox2D() = default;
};
KS_DECLARE_IID(IPlvBoundBox2D, "{93E9110C-7B94-446A-9681-D1857E15A58D}");

// The line markup's own dual interface IPlvLineMarkup (the default
// interface of PlvLineMarkup, beside IPlvMarkup): a straight line, an open
// or closed polyline or a cardinal spline through points, with its pen,
// caps and, for a closed polyline, a translucent fill.
//
//   ks::ComPtr<IDispatch> made;   control->CreateMarkup(u"line", &made);
//   ks::ComPtr<IPlvLineMarkup> line = ...;   // QueryInterface
//   line->SetStartPos(10, 10);  line->SetEndPos(60, 40);   // page millimetres
//   line->put_EndCap(PlvLineCapArrow);
//
// Widths cross in the environment unit (Width) or in points (WidthPt);
// colours as COLORREF. Every member answers S_OK. Visible's get and put
// stand last and carry no dispatch id: they are reached by the vtable only.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// The cap styles, by the platform's line cap numbers.
enum PlvLineCapStyle : int {
  PlvLineCapNoCap = 2,     // round end
  PlvLineCapSquare = 17,   // square anchor
  PlvLineCapCircle = 18,   // round anchor
  PlvLineCapDiamond = 19,  // diamond anchor
  PlvLineCapArrow = 20,    // filled adjustable arrow
};

struct IPlvLineMarkup : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(float* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(float width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WidthPt(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WidthPt(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StartCap(PlvLineCapStyle* cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndCap(PlvLineCapStyle* cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartCap(PlvLineCapStyle cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndCap(PlvLineCapStyle cap) = 0;
  // 0 single, 1 polyline, 2 spline; a non-zero type turns the vertex list on.
  virtual HRESULT STDMETHODCALLTYPE put_type(LONG type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) = 0;
  // Page millimetres, not snapped.
  virtual HRESULT STDMETHODCALLTYPE SetStartPos(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEndPos(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClosePolyline(VARIANT_BOOL closed) = 0;
  // True for a closed polyline.
  virtual HRESULT STDMETHODCALLTYPE CanFillColor(VARIANT_BOOL* flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundColor(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundColor(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundTransparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundTransparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;

 protected:
  ~IPlvLineMarkup() = default;
};
KS_DECLARE_IID(IPlvLineMarkup, "{D263F185-57B4-4F46-AED6-7F984BF2EDC8}");

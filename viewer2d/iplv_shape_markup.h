// The shape markup's own dual interface IPlvShapeMarkup (the default
// interface of PlvShapeMarkup, beside IPlvMarkup): a rectangle, ellipse,
// rounded rectangle, irregular outline, cloud, callout or approval stamp
// between two corners, with a border, a background and an optional text.
//
//   ks::ComPtr<IDispatch> made;   control->CreateMarkup(u"shape", &made);
//   ks::ComPtr<IPlvShapeMarkup> shape = ...;   // QueryInterface
//   shape->put_type(1);                          // an ellipse
//   shape->put_BorderColor(RGB(0, 0, 255));
//
// Types: 0 rectangle, 1 ellipse, 2 rounded rectangle, 3 irregular, 100
// cloud, 101 and 102 callouts to the left and right, 1000 to 1008 stamps.
// Widths cross in the environment unit (BorderWidth) or in points
// (BorderWidthPt); colours as COLORREF; transparencies 0 (opaque) to 1.
// Every member answers S_OK. Visible's get and put stand last and carry no
// dispatch id: they are reached by the vtable only.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

struct IPlvShapeMarkup : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* text) = 0;
  // Stored unchanged: a type outside the list draws no figure.
  virtual HRESULT STDMETHODCALLTYPE put_type(int type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_type(int* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(float width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(float* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidthPt(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidthPt(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(LONG* color) = 0;
  // Opaque: a transparency set before is lost.
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderTransparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderTransparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundColor(LONG* color) = 0;
  // The background's transparency is kept.
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundTransparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundTransparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextColor(LONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TextColor(LONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TextTransparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextTransparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TextVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetText(BSTR text) = 0;
  // size in points; style bits 1 bold, 2 italic, 4 underline, 8 strikeout.
  virtual HRESULT STDMETHODCALLTYPE SetFont(BSTR face, LONG size, LONG style, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, LONG* size, LONG* style) = 0;
  // The language of the stamps' artwork (1033 the built-in one).
  virtual HRESULT STDMETHODCALLTYPE SetLangID(short langID) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLangID(short* langID) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;

 protected:
  ~IPlvShapeMarkup() = default;
};
KS_DECLARE_IID(IPlvShapeMarkup, "{D9839775-09FC-4B66-B138-EA370CB188DA}");

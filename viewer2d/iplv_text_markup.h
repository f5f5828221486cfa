// The text markup's own dual interface IPlvTextMarkup (the default
// interface of PlvTextMarkup, beside IPlvMarkup): a note of text in a font,
// with an optional border and background, that can stay fixed on the
// screen instead of on the page.
//
//   ks::ComPtr<IDispatch> made;   control->CreateMarkup(u"textbox", &made);
//   ks::ComPtr<IPlvTextMarkup> text = ...;   // QueryInterface
//   text->SetPosition(10, 20);               // page millimetres: left, first line's bottom
//   text->SetText(ks::Bstr(u"Checked").Get());
//   VARIANT_BOOL ok;  text->SetFont(ks::Bstr(u"Arial").Get(), 12, 1, &ok);   // points, bold
//
// Widths cross in the environment unit (BorderWidth) or in points
// (BorderWidthPt); colours as COLORREF; transparencies 0 (opaque) to 1.
// Every member answers S_OK.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

struct IPlvTextMarkup : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* id) = 0;
  // With the caret while the text is typed.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(float* x) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(float* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundColor(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundColor(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderColor(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderColor(ULONG color) = 0;
  // The text, the border and the background at once.
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidth(float width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidth(float* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderWidthPt(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderWidthPt(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BorderTransparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BorderTransparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundTransparency(float* transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundTransparency(float transparency) = 0;
  // The text alone: no state, no stamp.
  virtual HRESULT STDMETHODCALLTYPE SetAutoCompleteText(BSTR text) = 0;
  // The text, entered: the markup is complete once placed.
  virtual HRESULT STDMETHODCALLTYPE SetText(BSTR text) = 0;
  // Page millimetres, not snapped.
  virtual HRESULT STDMETHODCALLTYPE SetPosition(float x, float y) = 0;
  // size in points; style bits 1 bold, 2 italic, 4 underline, 8 strikeout.
  // res is VARIANT_FALSE, the font kept, for a face the system lacks.
  virtual HRESULT STDMETHODCALLTYPE SetFont(BSTR face, float size, LONG style, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, LONG* size, LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TextTransparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextTransparency(float* transparency) = 0;
  // The position read as fractions of the window's client area.
  virtual HRESULT STDMETHODCALLTYPE put_ScreenSpace(VARIANT_BOOL on) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ScreenSpace(VARIANT_BOOL* on) = 0;

 protected:
  ~IPlvTextMarkup() = default;
};
KS_DECLARE_IID(IPlvTextMarkup, "{9DE7AC29-21B1-45C1-B79A-3B268B50886F}");

// The measurement markup's own dual interface IPlvMeasurementMarkup (the
// default interface of PlvMeasurementMarkup, beside IPlvMarkup): a distance
// (aligned, horizontal or vertical), the diameter or radius of a circle
// through three points, an angle at a vertex, the angle between two lines
// or the area of a polygon, with its label in the user's unit.
//
//   ks::ComPtr<IDispatch> made;   control->CreateMarkup(u"measurement", &made);
//   ks::ComPtr<IPlvMeasurementMarkup> m = ...;   // QueryInterface
//   m->put_type(0);                              // a distance
//   m->SetStartPos(10, 10);  m->SetEndPos(60, 10);   // page millimetres
//   m->SetMeasurementUnit(12);                   // inches: "1.97 in"
//
// Kinds (type): 0 distance, 1 horizontal, 2 vertical, 3 diameter, 4 angle
// at the second point, 5 angle between two lines, 6 area. Widths cross in
// the environment unit (Width) or in points (WidthPt); colours as
// COLORREF. Every member answers S_OK. Visible's get and put stand last and
// carry no dispatch id: they are reached by the vtable only.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// The cap styles, by the platform's line cap numbers.
enum PlvMeasurementCapStyle : int {
  PlvMeasure_NoCap = 2,     // round end
  PlvMeasure_Square = 17,   // square anchor
  PlvMeasure_Circle = 18,   // round anchor
  PlvMeasure_Diamond = 19,  // diamond anchor
  PlvMeasure_Arrow = 20,    // filled adjustable arrow
};

struct IPlvMeasurementMarkup : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(float* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(float width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WidthPt(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WidthPt(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Color(ULONG color) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StartCap(PlvMeasurementCapStyle* cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartCap(PlvMeasurementCapStyle cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndCap(PlvMeasurementCapStyle* cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndCap(PlvMeasurementCapStyle cap) = 0;
  // Stored unchanged; 3 to 6 take a point list, 4 and 5 switch to degrees.
  virtual HRESULT STDMETHODCALLTYPE put_type(LONG type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(float transparency) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(float* transparency) = 0;
  // The label as drawn.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* text) = 0;
  // Page millimetres, not snapped.
  virtual HRESULT STDMETHODCALLTYPE SetStartPos(float x, float y) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEndPos(float x, float y) = 0;
  // size in points; res is VARIANT_FALSE, the font kept, for a face the
  // system lacks.
  virtual HRESULT STDMETHODCALLTYPE SetFont(BSTR face, float size, LONG style, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, LONG* size, LONG* style) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDecimalPlaces(LONG* places) = 0;
  // 0 to 6; res VARIANT_FALSE and nothing changed otherwise.
  virtual HRESULT STDMETHODCALLTYPE SetDecimalPlaces(LONG places, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetShowUnit(VARIANT_BOOL show) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetShowUnit(VARIANT_BOOL* show) = 0;
  // The control's unit ids: lengths 0 µ, 1 mm, 2 cm, 3 m, 4 km, 10 µ-in,
  // 11 mils, 12 in, 13 ft, 14 miles; angles 0 degrees, 1 radians, 2
  // degrees-minutes-seconds, 3 grads. An id not listed changes nothing.
  virtual HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMeasurementUnit(LONG* unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE MeasureLargerAngle(VARIANT_BOOL larger) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMeasureLargerAngle(VARIANT_BOOL* larger) = 0;
  virtual HRESULT STDMETHODCALLTYPE MeasureRadius(VARIANT_BOOL radius) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMeasureRadius(VARIANT_BOOL* radius) = 0;
  virtual HRESULT STDMETHODCALLTYPE DrawCircle(VARIANT_BOOL circle) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDrawCircle(VARIANT_BOOL* circle) = 0;
  // The value in page units (millimetres, square millimetres or radians),
  // without unit or calibration.
  virtual HRESULT STDMETHODCALLTYPE ComputeValue(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;

 protected:
  ~IPlvMeasurementMarkup() = default;
};
KS_DECLARE_IID(IPlvMeasurementMarkup, "{D779D28D-B1E2-4B30-9E41-805F39C61D8A}");

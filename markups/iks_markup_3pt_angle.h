// IKS_Markup3PtAngle: the three-point angle markup's automation interface
// (dual): the angle at a vertex between the directions to two points, the
// inner angle or (flip off) the reflex one. Members stand in the interface's
// order. The angle unit enum Ombra_AngleUnit is iks_markup_draft_angle.h's.
//
//   angle->SetFirstPoint(1, 0, 0);  angle->SetVertexPoint(0, 0, 0);
//   angle->SetSecondPoint(0, 1, 0);  angle->SetPosition(1, 1, 0);
//   BSTR text;  angle->get_text(&text);       // "ß=90.00°"
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "markups/iks_markup_draft_angle.h"

// Lets compiled callers and scripts drive one angle markup, the first through the method table and
// the second by name through the dispatch table at the end. Points go in as whole triples through
// the Set methods and come back one coordinate at a time through read-only properties. The angle
// follows from the vertex and the two other points, while the position is set separately. A new
// member needs a method here and an entry in the table, or scripts cannot reach it.
struct IKS_Markup3PtAngle : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  // Has no put counterpart, so scripts cannot assign the text.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  // A string here, while IKS_MarkupObj::get_id returns a LONG under the same name. GetSystemID is
  // this interface's numeric identity.
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  // The coordinates have no setters of their own. SetPosition replaces all three, so moving along
  // one axis means reading the other two first and passing them back.
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VertexX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VertexY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_VertexZ(double* value) = 0;
  // The unit crosses as a string, not as a value of the Ombra_AngleUnit enum.
  virtual HRESULT STDMETHODCALLTYPE get_AngleUnit(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AngleUnit(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  // There is no separate success flag as in IKS_Markup::xmlParse, so the HRESULT is the only
  // report of failure.
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  // Channels are doubles, unlike the LONGs of IKS_Markup2::SetLabelColor, so values should not be
  // passed from one to the other without checking the scale.
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, BSTR style) = 0;
  // Only the direction from the vertex counts for the angle, not the distance: with the vertex at
  // the origin, (1, 0, 0) and (5, 0, 0) give the same result.
  virtual HRESULT STDMETHODCALLTYPE SetFirstPoint(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSecondPoint(double x, double y, double z) = 0;
  // Moving the vertex changes both directions at once. If it coincides with either point, that
  // direction has zero length and the angle is undefined.
  virtual HRESULT STDMETHODCALLTYPE SetVertexPoint(double x, double y, double z) = 0;
  // On selects the inner angle and off the reflex one. For directions (1, 0, 0) and (0, 1, 0) that
  // is 90 degrees when on and 360 - 90 = 270 when off.
  virtual HRESULT STDMETHODCALLTYPE SetFlipAngle(VARIANT_BOOL flip) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipAngle(VARIANT_BOOL* flip) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  // Does not replace Release: the caller's own reference remains to be given up.
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  // By COM convention the returned frame carries a reference that the caller must release.
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  // Gives the angle as a number, which spares callers from parsing get_text, whose result also
  // holds a prefix and a unit sign, as in "ß=90.00°".
  virtual HRESULT STDMETHODCALLTYPE ComputeAngle(double* angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Keeps callers from deleting the object through this interface; they end their use with
  // Release.
  ~IKS_Markup3PtAngle() = default;
};
// Names this method order, so a different order or signature calls for a new IID.
KS_DECLARE_IID(IKS_Markup3PtAngle, "{FAB60598-87AC-44D2-994D-0FF67124E80F}");

// Pairs each script name with a DISPID and a method. A get and a put of one property share a
// number, as StayFront does with 1, and the kind of call tells them apart. The numbers belong to
// this interface alone: 1 is StayFront here but id in IKS_MarkupObj. They are not evenly spaced,
// with PositionX at 40 and PositionY at 51, and must not be tidied, because clients may have
// stored them. The compiler checks the method pointers but not the strings, so a misspelled name
// shows up only when a script uses it.
KS_DISPATCH_TABLE(IKS_Markup3PtAngle,
  ks::DispPropGet<&IKS_Markup3PtAngle::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_Markup3PtAngle::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_Markup3PtAngle::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_Markup3PtAngle::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_Markup3PtAngle::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_Markup3PtAngle::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_PositionX>(u"PositionX", 40),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_FirstX>(u"FirstX", 56),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_FirstY>(u"FirstY", 57),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_FirstZ>(u"FirstZ", 58),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_SecondX>(u"SecondX", 59),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_SecondY>(u"SecondY", 60),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_SecondZ>(u"SecondZ", 61),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_VertexX>(u"VertexX", 62),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_VertexY>(u"VertexY", 63),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_VertexZ>(u"VertexZ", 64),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_AngleUnit>(u"AngleUnit", 91),
  ks::DispPropPut<&IKS_Markup3PtAngle::put_AngleUnit>(u"AngleUnit", 91),
  ks::DispMethod<&IKS_Markup3PtAngle::GetType>(u"GetType", 100),
  ks::DispMethod<&IKS_Markup3PtAngle::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_Markup3PtAngle::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_Markup3PtAngle::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_Markup3PtAngle::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_Markup3PtAngle::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_Markup3PtAngle::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_Markup3PtAngle::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_Markup3PtAngle::SetFirstPoint>(u"SetFirstPoint", 202),
  ks::DispMethod<&IKS_Markup3PtAngle::SetSecondPoint>(u"SetSecondPoint", 203),
  ks::DispMethod<&IKS_Markup3PtAngle::SetVertexPoint>(u"SetVertexPoint", 204),
  ks::DispMethod<&IKS_Markup3PtAngle::SetFlipAngle>(u"SetFlipAngle", 300),
  ks::DispMethod<&IKS_Markup3PtAngle::GetFlipAngle>(u"GetFlipAngle", 301),
  ks::DispMethod<&IKS_Markup3PtAngle::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_Markup3PtAngle::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_Markup3PtAngle::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_Markup3PtAngle::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_Markup3PtAngle::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_Markup3PtAngle::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_Markup3PtAngle::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_Markup3PtAngle::ComputeAngle>(u"ComputeAngle", 460),
  ks::DispMethod<&IKS_Markup3PtAngle::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_Markup3PtAngle::GetXLine>(u"GetXLine", 471))

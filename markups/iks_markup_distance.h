// IKS_MarkupDistance: the distance markup's automation interface (dual). Its
// first members (StayFront to Transparency, GetType, loadXML, GetXML,
// SetColor, the extra text, GetSystemID, Delete, the visibility, the
// reference frame and the second label line) are those every dual kind
// interface shares; the distance adds its points, its type and the
// centre-line direction. Members stand in ascending dispid order, a
// property's get before its put.
//
//   dist->SetFirstPoint(0, 0, 0);  dist->SetSecondPoint(10, 0, 0);
//   dist->SetPosition(5, 3, 0);
//   BSTR text;  dist->get_text(&text);     // "D=10.00 mm"
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// Holds 50 members in slots 7 to 56. In this interface the slots and the dispids rise together, so
// a new member would go after CenterLineMeasurementPossible with a dispid above 473. Even then it
// changes the layout behind the id: a client that knows the longer form would call past the end of
// the vtable of an older object.
struct IKS_MarkupDistance : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_unit(BSTR value) = 0;
  // The id is text that a client can set, whereas GetSystemID returns a number and has no setter.
  // They are separate values of different types, so one can't be passed where the other is wanted.
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  // The two measured points, read by coordinate. The dispids 56 to 61 follow the declarations, and
  // reading a whole point takes three calls. Writing goes through SetFirstPoint and
  // SetSecondPoint, which take the three coordinates together.
  virtual HRESULT STDMETHODCALLTYPE get_FirstX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondZ(double* value) = 0;
  // "Normal", "AlongX", "AlongY", "AlongZ", "CenterLine".
  virtual HRESULT STDMETHODCALLTYPE get_DistanceType(BSTR* value) = 0;
  // Takes one of the texts listed for the getter, as a real BSTR. A plain u"AlongX" literal won't
  // do, because a BSTR carries its length in front of the characters; wrap it in ks::Bstr or
  // allocate it with SysAllocString.
  virtual HRESULT STDMETHODCALLTYPE put_DistanceType(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, LONG style) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFirstPoint(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSecondPoint(double x, double y, double z) = 0;
  // The type as a number, beside the text form in DistanceType. Here the getter comes first, with
  // dispid 300, and the setter has 301. On the circle 300 is SetCType and 301 GetCType, so numbers
  // copied from there would read where a write is meant.
  virtual HRESULT STDMETHODCALLTYPE GetDType(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDType(LONG type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // Has dispid 410, which on the draft angle belongs to GetDirection. A dispid means something
  // only together with its interface, so a client that caches dispids has to keep them per
  // interface.
  virtual HRESULT STDMETHODCALLTYPE SetFirstConnector(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSecondConnector(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  // Has no put, so a client can't change the value directly. The reference frame itself is changed
  // through SetReferenceFrame.
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  // By COM's rule for out interface pointers the caller owns one reference to the frame it
  // receives and has to release it. Start with a null pointer, so that a failed call leaves
  // nothing to release by mistake.
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  // Gives the distance as a bare number, while get_text gives the finished label. With the points
  // of the example at the top, (0, 0, 0) and (10, 0, 0), the distance is 10 and the label reads
  // "D=10.00 mm". Use this method for calculations rather than parsing the label, whose digits are
  // rounded and whose unit can be changed.
  virtual HRESULT STDMETHODCALLTYPE ComputeDistance(double* distance) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCenterLineDirection(double x, double y, double z) = 0;
  // Two answers come back: the HRESULT says whether the question could be answered, and the flag
  // holds the answer. Testing the HRESULT alone would take a successful "no" for a "yes".
  virtual HRESULT STDMETHODCALLTYPE CenterLineMeasurementPossible(VARIANT_BOOL* possible) = 0;

 protected:
  // With a public destructor, delete on an IKS_MarkupDistance pointer would compile and bypass the
  // reference count. Being protected, it still lets an implementing class derive from the
  // interface and be destroyed by its own code.
  ~IKS_MarkupDistance() = default;
};
// The braces and hyphens are the usual registry form of a GUID. Changing a single digit cuts off
// clients built with the old value, because their QueryInterface would no longer match.
KS_DECLARE_IID(IKS_MarkupDistance, "{EE0D6CE2-6FCC-4ED2-8DE7-81D3C47BB7C5}");

// The table stands after the struct because taking a member's address needs the complete type.
// Each entry names its member by address alone, so members must not be overloaded: with two
// functions of one name the address would be ambiguous. Renaming a C++ member leaves scripts
// untouched as long as its string and dispid stay the same.
KS_DISPATCH_TABLE(IKS_MarkupDistance,
  ks::DispPropGet<&IKS_MarkupDistance::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_MarkupDistance::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_MarkupDistance::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_MarkupDistance::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_MarkupDistance::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_MarkupDistance::get_unit>(u"unit", 4),
  ks::DispPropPut<&IKS_MarkupDistance::put_unit>(u"unit", 4),
  ks::DispPropGet<&IKS_MarkupDistance::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_MarkupDistance::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_MarkupDistance::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_MarkupDistance::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_MarkupDistance::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_MarkupDistance::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_MarkupDistance::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_MarkupDistance::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_MarkupDistance::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_MarkupDistance::get_FirstX>(u"FirstX", 56),
  ks::DispPropGet<&IKS_MarkupDistance::get_FirstY>(u"FirstY", 57),
  ks::DispPropGet<&IKS_MarkupDistance::get_FirstZ>(u"FirstZ", 58),
  ks::DispPropGet<&IKS_MarkupDistance::get_SecondX>(u"SecondX", 59),
  ks::DispPropGet<&IKS_MarkupDistance::get_SecondY>(u"SecondY", 60),
  ks::DispPropGet<&IKS_MarkupDistance::get_SecondZ>(u"SecondZ", 61),
  ks::DispPropGet<&IKS_MarkupDistance::get_DistanceType>(u"DistanceType", 90),
  ks::DispPropPut<&IKS_MarkupDistance::put_DistanceType>(u"DistanceType", 90),
  ks::DispMethod<&IKS_MarkupDistance::GetType>(u"GetType", 101),
  ks::DispMethod<&IKS_MarkupDistance::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_MarkupDistance::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_MarkupDistance::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_MarkupDistance::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_MarkupDistance::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_MarkupDistance::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_MarkupDistance::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_MarkupDistance::SetFirstPoint>(u"SetFirstPoint", 202),
  ks::DispMethod<&IKS_MarkupDistance::SetSecondPoint>(u"SetSecondPoint", 203),
  ks::DispMethod<&IKS_MarkupDistance::GetDType>(u"GetDType", 300),
  ks::DispMethod<&IKS_MarkupDistance::SetDType>(u"SetDType", 301),
  ks::DispMethod<&IKS_MarkupDistance::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_MarkupDistance::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_MarkupDistance::SetFirstConnector>(u"SetFirstConnector", 410),
  ks::DispMethod<&IKS_MarkupDistance::SetSecondConnector>(u"SetSecondConnector", 411),
  ks::DispMethod<&IKS_MarkupDistance::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_MarkupDistance::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_MarkupDistance::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_MarkupDistance::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_MarkupDistance::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_MarkupDistance::ComputeDistance>(u"ComputeDistance", 460),
  ks::DispMethod<&IKS_MarkupDistance::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_MarkupDistance::GetXLine>(u"GetXLine", 471),
  ks::DispMethod<&IKS_MarkupDistance::SetCenterLineDirection>(u"SetCenterLineDirection", 472),
  ks::DispMethod<&IKS_MarkupDistance::CenterLineMeasurementPossible>(u"CenterLineMeasurementPossible", 473))

// IKS_Markup3PtCircle: the three-point circle markup's automation interface
// (dual): the circle through three points, labelled with its centre and
// its radius, diameter, circumference or the arc length through the points.
// Members stand in the interface's order (DisplayType's put before its get).
//
//   circle->SetPoint1(10, 0, 0);  circle->SetPoint2(0, 10, 0);  circle->SetPoint3(-10, 0, 0);
//   double r;  circle->ComputeRadius(&r);      // 10
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// What the circle's label shows ("Radius", "Diameter", "ArcLength").
enum Ombra_3ptCircleDisplayType : int { ombraRadius = 0, ombraDiameter = 1, ombraArcLength = 2 };

// Compiled clients call a member by its place in the vtable, so the order of these declarations is
// part of the contract. IUnknown and IDispatch take slots 0 to 6, which puts get_StayFront in slot
// 7 and GetXLine, the fiftieth member, in slot 56. Inserting, removing or moving a line shifts
// what follows it, and a client built earlier would then call the wrong function. Script clients
// go through IDispatch and the table below, where the dispid counts and not the place.
struct IKS_Markup3PtCircle : IDispatch {
  // In a VARIANT_BOOL true is -1 (VARIANT_TRUE), not 1. Compare a returned value with
  // VARIANT_FALSE, and pass VARIANT_TRUE rather than a C++ true, which would convert to 1.
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  // The label text has no put. By the COM rule for out strings the caller owns the returned BSTR
  // and frees it with SysFreeString, as with the other BSTR* results here.
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_unit(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_unit(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  // Points are read one coordinate at a time but written whole, through SetPoint1 to SetPoint3.
  // The coordinates have no put, so a script can't assign Point1X; it has to call the method with
  // all three values.
  virtual HRESULT STDMETHODCALLTYPE get_Point1X(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point1Y(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point1Z(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point2X(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point2Y(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point2Z(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point3X(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point3Y(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Point3Z(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, BSTR style) = 0;
  // Three points fix a circle only if they are distinct and not on one line: (0, 0, 0), (5, 0, 0)
  // and (10, 0, 0) have no finite radius. Moving a circle takes three calls, so between them old
  // and new points are mixed; read results after the last one.
  virtual HRESULT STDMETHODCALLTYPE SetPoint1(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPoint2(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPoint3(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCType(LONG type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCType(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  // The points in the example at the top each lie 10 from the origin, so the centre is (0, 0, 0)
  // and the radius 10. Check the HRESULT before using the number, as the double itself has no
  // place for an error.
  virtual HRESULT STDMETHODCALLTYPE ComputeRadius(double* radius) = 0;
  // Takes an Ombra_3ptCircleDisplayType value as a LONG. For the example circle, 0 stands for the
  // radius 10, 1 for the diameter 20 and 2 for the half turn through the points, about 31.42. The
  // put has slot 53 and the get slot 54, the reverse of the other pairs; exchanging them would
  // make an existing client's put land in the get, which takes the number for an address.
  virtual HRESULT STDMETHODCALLTYPE put_DisplayType(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayType(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Protected, so that delete on an interface pointer doesn't compile; clients end their use with
  // Release. It is also not virtual, because a virtual destructor would add entries to the vtable
  // that COM clients don't expect.
  ~IKS_Markup3PtCircle() = default;
};
// QueryInterface finds the interface by this id. Under COM's rules a published id stands for one
// fixed layout, so a changed member list needs a new id.
KS_DECLARE_IID(IKS_Markup3PtCircle, "{7DFF7786-D34E-418A-87A1-084BC64A9BC0}");

// Serves late-bound callers, which look up a name, get its dispid and invoke that. A property's
// get and put share name and dispid, and the invoke flags tell them apart. The compiler checks the
// member pointers but not the strings or numbers, so a slip there shows up only when a script
// runs.
KS_DISPATCH_TABLE(IKS_Markup3PtCircle,
  ks::DispPropGet<&IKS_Markup3PtCircle::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_unit>(u"unit", 4),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_unit>(u"unit", 4),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_PositionX>(u"PositionX", 50),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point1X>(u"Point1X", 68),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point1Y>(u"Point1Y", 69),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point1Z>(u"Point1Z", 70),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point2X>(u"Point2X", 71),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point2Y>(u"Point2Y", 72),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point2Z>(u"Point2Z", 73),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point3X>(u"Point3X", 74),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point3Y>(u"Point3Y", 75),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Point3Z>(u"Point3Z", 76),
  ks::DispMethod<&IKS_Markup3PtCircle::GetType>(u"GetType", 101),
  ks::DispMethod<&IKS_Markup3PtCircle::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_Markup3PtCircle::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_Markup3PtCircle::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_Markup3PtCircle::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_Markup3PtCircle::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_Markup3PtCircle::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_Markup3PtCircle::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_Markup3PtCircle::SetPoint1>(u"SetPoint1", 211),
  ks::DispMethod<&IKS_Markup3PtCircle::SetPoint2>(u"SetPoint2", 212),
  ks::DispMethod<&IKS_Markup3PtCircle::SetPoint3>(u"SetPoint3", 213),
  ks::DispMethod<&IKS_Markup3PtCircle::SetCType>(u"SetCType", 300),
  ks::DispMethod<&IKS_Markup3PtCircle::GetCType>(u"GetCType", 301),
  ks::DispMethod<&IKS_Markup3PtCircle::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_Markup3PtCircle::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_Markup3PtCircle::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_Markup3PtCircle::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_Markup3PtCircle::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_Markup3PtCircle::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_Markup3PtCircle::ComputeRadius>(u"ComputeRadius", 460),
  ks::DispPropPut<&IKS_Markup3PtCircle::put_DisplayType>(u"DisplayType", 462),
  ks::DispPropGet<&IKS_Markup3PtCircle::get_DisplayType>(u"DisplayType", 462),
  ks::DispMethod<&IKS_Markup3PtCircle::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_Markup3PtCircle::GetXLine>(u"GetXLine", 471))

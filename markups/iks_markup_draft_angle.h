// IKS_Markup2PtDraftAngle: the draft angle markup's automation interface
// (dual): the angle between the direction from a second picked point to a
// first one and one of the six signed axes of the model or of an attached
// reference frame. Members stand in the interface's order (dispids in the
// table below).
//
//   angle->SetFirstPoint(1, 0, 1);  angle->SetSecondPoint(0, 0, 0);
//   angle->SetDirection(ks::Bstr(u"Z"));  angle->SetPosition(2, 0, 2);
//   BSTR text;  angle->get_text(&text);       // "ß=45.00°  Z-Axes"
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"

// The angle unit of the angle markups (texts "Degree", "Radians", "Grads",
// "DegreeMinSec").
enum Ombra_AngleUnit : int { ombraDegree = 0, ombraRadians = 1, ombraGrads = 2, ombraDegreeMinSec = 3 };
// The measured axis and its sense ("X" ... "-Z"); d and (d + 3) mod 6 are
// the same axis with opposite sense.
enum Ombra_DraftDirection : int {
  // Values 0 to 2 are the positive axes and 3 to 5 the negative ones in the same order, so d mod 3
  // gives the axis and d < 3 the positive sense. For -Y, 4 mod 3 = 1 is the Y axis, and (4 + 3)
  // mod 6 = 1 turns it into +Y. Reordering the values would break this arithmetic.
  ombraDirX = 0, ombraDirY = 1, ombraDirZ = 2, ombraDirMinusX = 3, ombraDirMinusY = 4, ombraDirMinusZ = 5
};

// Holds 46 members in slots 7 to 52. There is no unit pair as on the length markups, so the slots
// from get_id on lie two lower: slot 12 is get_id here but get_unit on the circle. Both take a
// BSTR*, so a call through the wrong interface type could return a plausible but wrong string
// instead of crashing.
struct IKS_Markup2PtDraftAngle : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_StayFront(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StayFront(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LockPosition(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LockPosition(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_text(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_id(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HREF(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_HREF(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transparency(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transparency(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PositionZ(double* value) = 0;
  // First and second are not interchangeable. The measured direction runs from the second point to
  // the first, so exchanging them reverses it.
  virtual HRESULT STDMETHODCALLTYPE get_FirstX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FirstZ(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondX(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondY(double* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondZ(double* value) = 0;
  // The unit is passed as one of the texts given at Ombra_AngleUnit, not as the enumeration's
  // number. It has its own name and dispid 91; dispid 4, which is unit on the other markups, is
  // not used in this table.
  virtual HRESULT STDMETHODCALLTYPE get_AngleUnit(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AngleUnit(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(BSTR* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(double x, double y, double z) = 0;
  // Takes the XML itself as a string, not a file name. GetXML returns such a text, which the
  // caller frees.
  virtual HRESULT STDMETHODCALLTYPE loadXML(BSTR xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColor(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXText(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetXText(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXTextFont(BSTR face, LONG size, BSTR style) = 0;
  // Both points have to differ for the angle to exist: with equal points the direction is (0, 0,
  // 0), which makes no angle with an axis. Since the points are set by separate calls, read the
  // angle only after both are in place.
  virtual HRESULT STDMETHODCALLTYPE SetFirstPoint(double x, double y, double z) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSecondPoint(double x, double y, double z) = 0;
  // The axis is passed as text, from "X" to "-Z", and refers to the attached reference frame if
  // there is one, otherwise to the model. Its getter stands apart, behind Delete, with dispid 410
  // against 204 here. Moving the two together would shift the slots of the members between them.
  virtual HRESULT STDMETHODCALLTYPE SetDirection(BSTR direction) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFlipAngle(VARIANT_BOOL flip) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipAngle(VARIANT_BOOL* flip) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemID(LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDirection(BSTR* direction) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Relative(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* frame, VARIANT_BOOL* ok) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReferenceFrame(IDispatch** frame) = 0;
  // In the example at the top the direction is (1, 0, 1) - (0, 0, 0) = (1, 0, 1), of length about
  // 1.414. Its product with the Z axis (0, 0, 1) is 1, so the cosine is 1 / 1.414 = 0.707 and the
  // angle 45 degrees, which the label shows as 45.00.
  virtual HRESULT STDMETHODCALLTYPE ComputeAngle(double* angle) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetXLine(BSTR text) = 0;
  // The last slot, 52. Together with SetXLine it handles the second label line, which is separate
  // from the extra text of SetXText and GetXText; the similar names are easily confused.
  virtual HRESULT STDMETHODCALLTYPE GetXLine(BSTR* text) = 0;

 protected:
  // Not virtual, so an implementing class is destroyed correctly only through its own type, as in
  // a Release that deletes this from within that class.
  ~IKS_Markup2PtDraftAngle() = default;
};
// Belongs to the 46-member layout above. A pointer obtained under this id may be used as
// IKS_Markup2PtDraftAngle and as its bases IDispatch and IUnknown, but not as another markup
// interface.
KS_DECLARE_IID(IKS_Markup2PtDraftAngle, "{EE20576A-7BAA-4E32-8E2A-F952CAA83865}");

// Dispids are to be taken from this table and not from a sibling: GetType is 100 here and 101 on
// the other three. Scripts that look members up by name don't notice such differences, but a
// client with numbers built in does, so a number in use has to stay as it is.
KS_DISPATCH_TABLE(IKS_Markup2PtDraftAngle,
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_StayFront>(u"StayFront", 1),
  ks::DispPropPut<&IKS_Markup2PtDraftAngle::put_StayFront>(u"StayFront", 1),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_LockPosition>(u"LockPosition", 2),
  ks::DispPropPut<&IKS_Markup2PtDraftAngle::put_LockPosition>(u"LockPosition", 2),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_text>(u"text", 3),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_id>(u"id", 5),
  ks::DispPropPut<&IKS_Markup2PtDraftAngle::put_id>(u"id", 5),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_HREF>(u"HREF", 6),
  ks::DispPropPut<&IKS_Markup2PtDraftAngle::put_HREF>(u"HREF", 6),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_Transparency>(u"Transparency", 7),
  ks::DispPropPut<&IKS_Markup2PtDraftAngle::put_Transparency>(u"Transparency", 7),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_PositionX>(u"PositionX", 40),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_PositionY>(u"PositionY", 51),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_PositionZ>(u"PositionZ", 52),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_FirstX>(u"FirstX", 56),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_FirstY>(u"FirstY", 57),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_FirstZ>(u"FirstZ", 58),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_SecondX>(u"SecondX", 59),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_SecondY>(u"SecondY", 60),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_SecondZ>(u"SecondZ", 61),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_AngleUnit>(u"AngleUnit", 91),
  ks::DispPropPut<&IKS_Markup2PtDraftAngle::put_AngleUnit>(u"AngleUnit", 91),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetType>(u"GetType", 100),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetPosition>(u"SetPosition", 110),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::loadXML>(u"loadXML", 120),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetXML>(u"GetXML", 121),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetColor>(u"SetColor", 130),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetXText>(u"SetXText", 132),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetXText>(u"GetXText", 133),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetXTextFont>(u"SetXTextFont", 134),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetFirstPoint>(u"SetFirstPoint", 202),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetSecondPoint>(u"SetSecondPoint", 203),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetDirection>(u"SetDirection", 204),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetFlipAngle>(u"SetFlipAngle", 300),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetFlipAngle>(u"GetFlipAngle", 301),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetSystemID>(u"GetSystemID", 400),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::Delete>(u"Delete", 401),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetDirection>(u"GetDirection", 410),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetVisible>(u"SetVisible", 415),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetVisible>(u"GetVisible", 416),
  ks::DispPropGet<&IKS_Markup2PtDraftAngle::get_Relative>(u"Relative", 440),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetReferenceFrame>(u"SetReferenceFrame", 450),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetReferenceFrame>(u"GetReferenceFrame", 455),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::ComputeAngle>(u"ComputeAngle", 460),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::SetXLine>(u"SetXLine", 470),
  ks::DispMethod<&IKS_Markup2PtDraftAngle::GetXLine>(u"GetXLine", 471))

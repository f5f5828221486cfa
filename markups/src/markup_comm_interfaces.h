// KS_MarkupCommInterfaces: the common COM face of every markup kind. It
// implements IKS_Markup, IKS_Markup2, the three event sinks, IKS_MarkupObj
// and (for the kinds that measure) IKS_MarkupMeasure once, turning COM
// types into plain ones and calling the virtual operations of
// KS_MarkupCommon and the event operations declared here.
//
//   class Distance : public ks::ComObject<Distance, ks::Dual<IKS_MarkupDistance>,
//                                         KS_MarkupCommInterfaces> { ... };
//
// ComObject finds the interfaces through FindInterface.
#pragma once

#include "markups/iks_markup.h"
#include "markups/src/markup_common.h"
#include "platform/com/dispatchtable.h"
#include "viewer3d/iox_event_sinks.h"

namespace ombra {

// Several bases each carry their own IUnknown, so converting a markup straight to IUnknown* is
// ambiguous; GetUnknown() of the common base is where a kind names the one to use. The bool and
// reference signatures of the virtual operations are for C++ callers, while the STDMETHODCALLTYPE
// overrides are bound to their interfaces' signatures. COM callers expect failure as an HRESULT,
// so no C++ exception may leave those overrides.
class KS_MarkupCommInterfaces : public KS_MarkupCommon,
                                public IKS_Markup,
                                public IKS_Markup2,
                                public IOX_KSEventSink,
                                public IOX_UserEventSink,
                                public IOX_UserEventSink2,
                                public ks::Dual<IKS_MarkupObj>,
                                public IKS_MarkupMeasure {
 public:
  // Every kind has IKS_MarkupMeasure as a C++ base, even one that does not measure, so a cast
  // proves nothing and Measures() has to tell the kinds apart. COM expects an object to give the
  // same answer for an interface throughout its life, so an override of Measures() must not depend
  // on changing state.
  bool FindInterface(REFIID riid, void** ppv);
  // Whether the kind answers IKS_MarkupMeasure.
  virtual bool Measures() const { return false; }

  // The operations the interfaces reach, after those of KS_MarkupCommon.
  virtual bool LinkAt(LONG x, LONG y, BSTR* url);
  // Both corners come as non-const references, so a kind works on the box it is handed instead of
  // returning one of its own. Being pure, it must be defined by every kind that is to be
  // instantiated.
  virtual void ExtendLimits(GP_Point<double>& min, GP_Point<double>& max) = 0;
  // Recompute is pure in the common base, so this default lands in the kind's own geometry code;
  // override it only when an update needs more than that.
  virtual void UpdateMarkup() { Recompute(); }
  virtual bool EndAutocomplete() = 0;
  virtual bool BeginAutocomplete() = 0;
  // The inline event defaults do nothing and answer false, which is also what EndEditingOnRelease
  // answers when there was no edit to end. A kind overrides just the events it reacts to.
  virtual bool EvLButtonDblClk(LONG, LONG) { return false; }
  virtual bool EvSize(LONG, LONG, LONG, LONG) { return false; }
  virtual bool EvRButtonDown(LONG x, LONG y) = 0;
  virtual bool EvRButtonUp(LONG, LONG) { return false; }
  virtual bool EvLButtonDown(LONG x, LONG y);
  // Pure, because a release ends different things in different kinds. EndEditingOnRelease serves
  // one that only leaves its edit, EndPlacingOnRelease one whose label was following the mouse.
  virtual bool EvLButtonUp(LONG x, LONG y) = 0;
  virtual bool EvMouseMove(LONG, LONG) { return false; }
  // Start and direction have the types MoveLabelAlongRay takes, so a kind placing a label can hand
  // them on unchanged.
  virtual bool EvMouseMoveRay(const GP_Point<double>& start, const GP_UnitVector<double>& dir) = 0;
  virtual bool EvKey(LONG) { return false; }
  virtual bool EvRPick(LONG) { return false; }
  virtual bool EvPick(LONG) { return false; }
  virtual bool EvViewportActiveChanged(LONG) { return false; }
  virtual bool EvUserDefinedCmd(LONG) { return false; }
  virtual bool EvImportModelCompleted(LONG) { return false; }
  virtual bool EvControlInitialized() { return false; }
  virtual bool EvMarkupComplete(IDispatch*) { return false; }
  virtual bool EvMarkupDelete(IDispatch*) { return false; }

  // IKS_Markup
  HRESULT STDMETHODCALLTYPE xmlMixParse(double t, IKsXmlNode* firstXmlNode, IKsXmlNode* secondXmlNode,
                                        VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetUserID(BSTR name, LONG* id) override;
  HRESULT STDMETHODCALLTYPE GetID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE xmlParse(IKsXmlNode* xmlNode, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetEditing(VARIANT_BOOL* editFlag) override;
  HRESULT STDMETHODCALLTYPE GetLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                      double* zmax) override;
  HRESULT STDMETHODCALLTYPE Update() override;
  HRESULT STDMETHODCALLTYPE GetDeleteFlag(VARIANT_BOOL* df) override;
  HRESULT STDMETHODCALLTYPE SetDeletedFlag(VARIANT_BOOL df) override;
  // VARIANT_TRUE is -1, not 1, so an incoming flag has to be tested against zero (or
  // VARIANT_FALSE) before it becomes the bool of GoMouseEditingTo; comparing it with 1 would miss
  // a true value.
  HRESULT STDMETHODCALLTYPE GoMouseEditing(VARIANT_BOOL inEditFlag) override;
  HRESULT STDMETHODCALLTYPE GoEditing(VARIANT_BOOL inEditFlag) override;
  HRESULT STDMETHODCALLTYPE StopAutocomplete(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE StartAutocomplete(VARIANT_BOOL* res) override;
  // The 16-bit form of the kind's number, the width KindType() returns. GetType of IKS_Markup2
  // writes 32 bits, so the two must not share an out pointer.
  HRESULT STDMETHODCALLTYPE type(SHORT* type) override;
  // KindName() yields a plain char16_t pointer, which is not a BSTR. What goes out here must be an
  // allocated BSTR, since the caller frees it with SysFreeString.
  HRESULT STDMETHODCALLTYPE TypeSTR(BSTR* type) override;
  // Success of the call and success of the initialisation are separate answers: the HRESULT and
  // retValue. CommonInit, for one, reports a null graph or control, or a control without
  // IKS_OrbisPrivate, as a plain false.
  HRESULT STDMETHODCALLTYPE Init(IUnknown* graph, IUnknown* xv, IUnknown* sg2, VARIANT_BOOL* retValue) override;
  HRESULT STDMETHODCALLTYPE CheckComplete(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Draw(VARIANT_BOOL forceDrawing, LONG x, LONG y, LONG w, LONG h) override;
  HRESULT STDMETHODCALLTYPE CheckCoordinates(LONG x, LONG y, VARIANT_BOOL* res) override;
  // A hit on the label is not enough for a link: HitLabelLink also wants a non-empty href, a
  // visible markup and an opacity of at least 0.01.
  HRESULT STDMETHODCALLTYPE CheckCoordLink(LONG x, LONG y, BSTR* urlAddr, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetPositionLock(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetUserID(BSTR* name) override;
  // Overloaded with the IKS_Markup2 form that returns an IUnknown; only the argument's type
  // separates them, so a bare nullptr would be ambiguous.
  HRESULT STDMETHODCALLTYPE GetXMLFragment(BSTR* xmlText) override;
  HRESULT STDMETHODCALLTYPE GetStayFront(VARIANT_BOOL* res) override;

  // IKS_Markup2
  HRESULT STDMETHODCALLTYPE GetXMLFragment(IUnknown** xmlfragment) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL res) override;
  // One override serves every base that declares the same name and signature. The different name
  // keeps this one apart from GetStayFront of IKS_Markup.
  HRESULT STDMETHODCALLTYPE GetStayFront2(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetStayFront2(VARIANT_BOOL res) override;
  HRESULT STDMETHODCALLTYPE GetLockPosition(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetLockPosition(VARIANT_BOOL res) override;
  HRESULT STDMETHODCALLTYPE GetHREF(BSTR* pVal) override;
  HRESULT STDMETHODCALLTYPE SetHREF(BSTR pVal) override;
  HRESULT STDMETHODCALLTYPE GetTransparency(double* pVal) override;
  HRESULT STDMETHODCALLTYPE SetTransparency(double pVal) override;
  // SetUnitCode answers false to a code it does not know and then leaves both the unit and its
  // factor as they were.
  HRESULT STDMETHODCALLTYPE SetUnit(LONG unit) override;
  HRESULT STDMETHODCALLTYPE GetUnit(LONG* unit) override;
  HRESULT STDMETHODCALLTYPE Delete() override;
  HRESULT STDMETHODCALLTYPE SetCreationDate(int year, int month, int day, int hour, int minutes,
                                            int seconds) override;
  HRESULT STDMETHODCALLTYPE GetCreationDate(int* year, int* month, int* day, int* hour, int* minutes,
                                            int* seconds) override;
  HRESULT STDMETHODCALLTYPE SetLastChangeDate(int year, int month, int day, int hour, int minutes,
                                              int seconds) override;
  HRESULT STDMETHODCALLTYPE GetLastChangeDate(int* year, int* month, int* day, int* hour, int* minutes,
                                              int* seconds) override;
  HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR name) override;
  HRESULT STDMETHODCALLTYPE GetChangerName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetChangerName(BSTR name) override;
  // LOGFONTW has room for 31 characters of face name and the terminator, and its character set and
  // pitch-and-family fields are single bytes, so wider values do not fit.
  HRESULT STDMETHODCALLTYPE SetFont(BSTR face, int size, int red, int green, int blue, int charset,
                                    int pitchandFamily) override;
  HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, int* size, int* red, int* green, int* blue, int* charset,
                                    int* pitchandFamily) override;
  HRESULT STDMETHODCALLTYPE UpdateLastChangeTime() override;
  HRESULT STDMETHODCALLTYPE ScanGraphicData(VARIANT_BOOL forceDrawing, LONG x, LONG y, LONG w, LONG h,
                                            IUnknown* printEngine) override;
  // AttachFrame takes a null frame as a request to detach and calls that success; it refuses a
  // frame that is not in the scene and keeps the current one.
  HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* pRefSys, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE UpdateIfRelative() override;
  HRESULT STDMETHODCALLTYPE SetLabelColor(LONG r, LONG g, LONG b) override;
  HRESULT STDMETHODCALLTYPE GetLabelColor(LONG* r, LONG* g, LONG* b) override;
  HRESULT STDMETHODCALLTYPE PickPoint(LONG scrX, LONG scrY, double* x, double* y, double* z,
                                      VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE GetEditable(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetEditable(VARIANT_BOOL res) override;

  // IOX_KSEventSink
  HRESULT STDMETHODCALLTYPE OnRPick(LONG id, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnPick(LONG id, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG vportId, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG cmdId, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG modId, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch* control, VARIANT_BOOL* res) override;
  // Two objects arrive, the markup and the control, but EvMarkupComplete takes a single IDispatch.
  // Mind the order: the markup comes first.
  HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override;

  // IOX_UserEventSink
  HRESULT STDMETHODCALLTYPE OnSize(LONG x, LONG y, LONG width, LONG height, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnLButtonDown(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnLButtonUp(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnLButtonDblClk(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnRButtonDown(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnRButtonUp(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(LONG x, LONG y, VARIANT_BOOL* res) override;
  // The last three numbers are a direction, passed on as a unit vector: MoveLabelAlongRay
  // multiplies it by a distance, so its length must be 1 for the label to land at that depth.
  HRESULT STDMETHODCALLTYPE OnMouseMoveRay(double xs, double ys, double zs, double xd, double yd, double zd,
                                           VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnKey(LONG key, VARIANT_BOOL* res) override;

  // IOX_UserEventSink2
  HRESULT STDMETHODCALLTYPE OnMouseNoMove(LONG x, LONG y, VARIANT_BOOL* res) override;
  // The middle button and the wheel have no Ev operation in this class, so a kind that wants them
  // overrides the sink method itself.
  HRESULT STDMETHODCALLTYPE OnMButtonDown(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMButtonUp(LONG x, LONG y, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE OnMouseWheel(LONG x, LONG y, VARIANT_BOOL* res) override;

  // IKS_MarkupObj
  HRESULT STDMETHODCALLTYPE get_id(LONG* id) override;

  // IKS_MarkupMeasure
  HRESULT STDMETHODCALLTYPE SetShowUnit(VARIANT_BOOL flag) override;
  HRESULT STDMETHODCALLTYPE GetShowUnit(VARIANT_BOOL* flag) override;
  // The count starts at 2, and the first CommonInit replaces it with the control's setting when
  // the control supplies one.
  HRESULT STDMETHODCALLTYPE SetDecimalPlaces(int dp) override;
  HRESULT STDMETHODCALLTYPE GetDecimalPlaces(int* dp) override;

 protected:
  // Shows the extra text beside the label when hover tips are on.
  void ShowXTextOnHover();
  // The left button's release for a kind whose label follows the mouse:
  // the placing ends if under way (not placed), then the edit; true.
  bool EndPlacingOnRelease(bool placed);
};

}  // namespace ombra

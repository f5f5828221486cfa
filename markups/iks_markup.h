// The common interfaces of every markup kind, through which the markup graph
// and the 3D control reach a markup whatever its kind:
//   IKS_Markup         the graph's contract: identity, placing, drawing,
//                      hit tests, XML reading and writing
//   IKS_Markup2        the control's properties: visibility, link, unit,
//                      dates, authors, font, colours, printing, frame
//   IKS_MarkupObj      the collection element (IKS_Markups::item)
//   IKS_MarkupMeasure  the kinds that measure: unit suffix and decimals
// Booleans are VARIANT_BOOL; colours cross as 0..255 integers.
//
//   ks::ComPtr<IKS_Markup> mk;  graph->CreateMarkup(ks::Bstr(u"distance"), &unk);
//   unk->QueryInterface(ks::IidOf<IKS_Markup>(), mk.PutVoid());
//   VARIANT_BOOL complete;  mk->CheckComplete(&complete);
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"
#include "platform/xml/dom.h"

// Declares abstract COM interfaces through which callers handle a markup without knowing its
// class. A caller holding one interface reaches another with QueryInterface, since none of them
// derives from another. The HRESULT tells whether a call worked, while answers come back through
// pointer parameters, so both need checking. The order of the methods is the binary layout that
// callers are compiled against, so inserting or moving one breaks them.
struct IKS_Markup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE xmlMixParse(double t, IKsXmlNode* firstXmlNode, IKsXmlNode* secondXmlNode,
                                                VARIANT_BOOL* res) = 0;
  // The user's identity is a string, read back by GetUserID; GetID gives a LONG instead. Do not
  // use one where the other is expected.
  virtual HRESULT STDMETHODCALLTYPE SetUserID(BSTR name, LONG* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetID(LONG* id) = 0;
  // Two results to test: a succeeded HRESULT can still come with VARIANT_FALSE in res.
  virtual HRESULT STDMETHODCALLTYPE xmlParse(IKsXmlNode* xmlNode, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEditing(VARIANT_BOOL* editFlag) = 0;
  // In and out: the box is extended by the markup's points.
  virtual HRESULT STDMETHODCALLTYPE GetLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax,
                                              double* zmax) = 0;
  virtual HRESULT STDMETHODCALLTYPE Update() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeleteFlag(VARIANT_BOOL* df) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDeletedFlag(VARIANT_BOOL df) = 0;
  virtual HRESULT STDMETHODCALLTYPE GoMouseEditing(VARIANT_BOOL inEditFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GoEditing(VARIANT_BOOL inEditFlag) = 0;
  virtual HRESULT STDMETHODCALLTYPE StopAutocomplete(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE StartAutocomplete(VARIANT_BOOL* res) = 0;
  // The kind is available as a SHORT here, as a string from TypeSTR and as a LONG from
  // IKS_Markup2::GetType, so the receiving variable must match the method called.
  virtual HRESULT STDMETHODCALLTYPE type(SHORT* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE TypeSTR(BSTR* type) = 0;
  // graph: the markup graph's IUnknown; xv: the control (IKS_OrbisPrivate).
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* graph, IUnknown* xv, IUnknown* sg2, VARIANT_BOOL* retValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckComplete(VARIANT_BOOL* res) = 0;
  // IKS_Markup2::ScanGraphicData takes the same flag and rectangle plus a print engine, so a
  // change to these parameters concerns both.
  virtual HRESULT STDMETHODCALLTYPE Draw(VARIANT_BOOL forceDrawing, LONG x, LONG y, LONG w, LONG h) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckCoordinates(LONG x, LONG y, VARIANT_BOOL* res) = 0;
  // Unlike CheckCoordinates, this can also hand back a string. By COM convention the caller frees
  // it with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE CheckCoordLink(LONG x, LONG y, BSTR* urlAddr, VARIANT_BOOL* res) = 0;
  // There is no setter in this interface; the lock is written through
  // IKS_Markup2::SetLockPosition.
  virtual HRESULT STDMETHODCALLTYPE GetPositionLock(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserID(BSTR* name) = 0;
  // S_OK (1 as the result's value) when the text was produced, S_FALSE (0) when not.
  virtual HRESULT STDMETHODCALLTYPE GetXMLFragment(BSTR* xmlText) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStayFront(VARIANT_BOOL* res) = 0;

 protected:
  // Protected, so deleting through an interface pointer does not compile and lifetime stays with
  // AddRef and Release. It is not virtual because a virtual destructor would add entries to the
  // method table and shift the COM layout.
  ~IKS_Markup() = default;
};
// The IID stands for this exact method list. Under COM rules a changed list needs a new IID, or
// existing callers would call the wrong slots.
KS_DECLARE_IID(IKS_Markup, "{7A0FA0A0-BF1F-45B7-8AAF-17B403143D35}");

// GetXMLFragment also exists in IKS_Markup, with a BSTR* instead of an IUnknown**. The parameter
// types keep the two apart in a class that implements both interfaces, so each needs its own
// override.
struct IKS_Markup2 : IUnknown {
  // The markup's element (an IKsXmlNode), with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetXMLFragment(IUnknown** xmlfragment) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* res) = 0;
  // VARIANT_TRUE is -1, not 1, so pass the named constants rather than a converted C++ bool.
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStayFront2(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStayFront2(VARIANT_BOOL res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLockPosition(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLockPosition(VARIANT_BOOL res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHREF(BSTR* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHREF(BSTR pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTransparency(double* pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTransparency(double pVal) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUnit(LONG unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUnit(LONG* unit) = 0;
  // Callers still hold their references after this call and must release them as usual.
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;
  // The six numbers carry no time zone, so writer and reader have to agree on one.
  virtual HRESULT STDMETHODCALLTYPE SetCreationDate(int year, int month, int day, int hour, int minutes,
                                                    int seconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCreationDate(int* year, int* month, int* day, int* hour, int* minutes,
                                                    int* seconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLastChangeDate(int year, int month, int day, int hour, int minutes,
                                                      int seconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLastChangeDate(int* year, int* month, int* day, int* hour, int* minutes,
                                                      int* seconds) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCreatorName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCreatorName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChangerName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetChangerName(BSTR name) = 0;
  // The font is set as a whole. To change only the size, read the other values with GetFont and
  // pass them back.
  virtual HRESULT STDMETHODCALLTYPE SetFont(BSTR face, int size, int red, int green, int blue, int charset,
                                            int pitchandFamily) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFont(BSTR* face, int* size, int* red, int* green, int* blue, int* charset,
                                            int* pitchandFamily) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateLastChangeTime() = 0;
  // Vector output for printing into printEngine (IVel_VectorCallback).
  virtual HRESULT STDMETHODCALLTYPE ScanGraphicData(VARIANT_BOOL forceDrawing, LONG x, LONG y, LONG w, LONG h,
                                                    IUnknown* printEngine) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetReferenceFrame(IDispatch* pRefSys, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateIfRelative() = 0;
  // Whole-number channels, so pure red is 255, 0, 0. IKS_Markup3PtAngle::SetColor takes doubles
  // instead.
  virtual HRESULT STDMETHODCALLTYPE SetLabelColor(LONG r, LONG g, LONG b) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLabelColor(LONG* r, LONG* g, LONG* b) = 0;
  // Goes from whole screen pixels to a point in doubles. Check both the HRESULT and res before
  // using x, y and z.
  virtual HRESULT STDMETHODCALLTYPE PickPoint(LONG scrX, LONG scrY, double* x, double* y, double* z,
                                              VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetType(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEditable(VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEditable(VARIANT_BOOL res) = 0;

 protected:
  ~IKS_Markup2() = default;
};
KS_DECLARE_IID(IKS_Markup2, "{82C5A36B-80DD-43D5-B5CC-EC2287134BF3}");

// Derives from IDispatch, unlike the other interfaces here, so script code can read an item's id
// by name.
struct IKS_MarkupObj : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_id(LONG* id) = 0;

 protected:
  ~IKS_MarkupObj() = default;
};
KS_DECLARE_IID(IKS_MarkupObj, "{46D03CBB-8894-435E-BC61-28683285982A}");
// Binds the name "id" to DISPID 1. With no put entry the property is read-only for scripts.
// Clients may have stored the number, so it must stay.
KS_DISPATCH_TABLE(IKS_MarkupObj, ks::DispPropGet<&IKS_MarkupObj::get_id>(u"id", 1))

struct IKS_MarkupMeasure : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetShowUnit(VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetShowUnit(VARIANT_BOOL* flag) = 0;
  // Clamped to 0..6.
  virtual HRESULT STDMETHODCALLTYPE SetDecimalPlaces(int dp) = 0;
  // Reads the value after clamping: setting 9 gives back 6, and setting -2 gives back 0.
  virtual HRESULT STDMETHODCALLTYPE GetDecimalPlaces(int* dp) = 0;

 protected:
  ~IKS_MarkupMeasure() = default;
};
KS_DECLARE_IID(IKS_MarkupMeasure, "{BB4E4843-F4B8-4C73-9949-36D1AF693128}");

// The PMI module's contract: annotation planes, annotations, geometry
// proxies, leaders, formatted texts and their collections and enumerators,
// as the 3D importer object model, the importer application's entity
// factory and the 3D viewer control reach them by class id (pmi/pmi_ids.h).
//
//   ks::ComPtr<IKS_AnnotationPlanes> planes;  CoCreateInstance(CLSID_KS_AnnotationPlanes, ...);
//   planes->get_Count(&n);  planes->get_Item(1, plane.Put());   // 1-based, adds a reference
//
// Collections: `Item` is 1-based (E_INVALIDARG below 1, E_FAIL past the
// end), `Add` takes a VT_UNKNOWN, `Remove` a 0-based VT_INT; `_NewEnum`
// hands out the collection's own enumerator (IEnumGeoProxy, IEnumLeader,
// IEnumAnnotation, IEnumAnnotationPlane, IEnumDatum, IEnumView), not an
// IEnumVARIANT.
//
// Members whose arguments a script cannot pass (records such as
// _KS_PointStruct, arrays of them) are left out of the dispatch tables and
// are reached through the vtable.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/storage.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "pmi/pmi_ids.h"

// A point or vector passed by value.
struct _KS_PointStruct {
  // Crosses vtable calls by value, so caller and callee must agree on the layout: doubles at
  // offsets 0, 8 and 16, 24 bytes in all. GetLeader and AddLeader also pass arrays of it, where
  // that size is the stride from one point to the next.
  double x;
  double y;
  double z;
};

// How PMI is drawn; handed whole to every plane and annotation.
struct PMIRenderOptions {
  // VARIANT_BOOL is a 16-bit value whose true is -1, so compare with VARIANT_FALSE rather than
  // with 1. The five flags fill 10 bytes and 2 bytes of padding follow, which puts the first
  // colour at offset 12. Render takes the whole record by value, so its field order is part of the
  // interface.
  VARIANT_BOOL bAnnotationPlaneStayOnTop;
  VARIANT_BOOL bAnnotationStayOnTop;
  VARIANT_BOOL bAnnotationPlaneAngleFading;
  VARIANT_BOOL bAnnotationAngleFading;
  VARIANT_BOOL bAnnotationAutoRotate;
  LONG lAnnotationColor;
  LONG lAnnotationPlaneColor;
};

// One state at a time, not bit flags: 3 is the plane highlight, not hidden (1) joined with dimmed
// (2). Planes and annotations also have a separate Visible property, so a hidden state and a false
// Visible are two different settings.
enum PMIDisplayState {
  PMIDisplayNormal = 0,
  PMIDisplayHidden = 1,
  PMIDisplayDimmed = 2,
  PMIDisplayPlaneHighlighted = 3,
  PMIDisplaySelected = 4,
};

// The shape drawn around an annotation's text.
enum FrameType : int {
  // The fixed frames from 15 on do not follow the order of the plain ones, so no constant offset
  // leads from one to the other: rectangle is 3 and 15, square 1 and 16, circle 4 and 17. The
  // scored square, down triangle and scored both-flag frames have no fixed form, and the custom
  // frame has no plain one. Map them by name.
  PMINoFrame = 0,
  PMISquareFrame = 1,
  PMIScoredSquareFrame = 2,
  PMIRectangleFrame = 3,
  PMICircleFrame = 4,
  PMIScoredCircleFrame = 5,
  PMIDiamondFrame = 6,
  PMITriangleFrame = 7,
  PMIDownTriangleFrame = 8,
  PMIRightFlagFrame = 9,
  PMILeftFlagFrame = 10,
  PMIBothFlagFrame = 11,
  PMIScoredBothFlagFrame = 12,
  PMIOblongFrame = 13,
  PMIEllipseFrame = 14,
  PMIRectangleFixedFrame = 15,
  PMISquareFixedFrame = 16,
  PMICircleFixedFrame = 17,
  PMIScoredCircleFixedFrame = 18,
  PMIDiamondFixedFrame = 19,
  PMITriangleFixedFrame = 20,
  PMIRightFlagFixedFrame = 21,
  PMILeftFlagFixedFrame = 22,
  PMIBothFlagFixedFrame = 23,
  PMIOblongFixedFrame = 24,
  PMIEllipseFixedFrame = 25,
  PMICustomFixedFrame = 26,
};

// Which point of an annotation its position names.
enum AnchorType : int {
  // Values 1 to 9 run row by row from the top left, so row is (value - 1) / 3 and column (value -
  // 1) % 3. Middle center is 5, giving row 1 and column 1; bottom left is 7, giving row 2 and
  // column 0. Handle 0 first, as the formula gives it column -1.
  PMIAnchorUnknown = 0,
  PMIAnchorTopLeft = 1,
  PMIAnchorTopCenter = 2,
  PMIAnchorTopRight = 3,
  PMIAnchorMiddleLeft = 4,
  PMIAnchorMiddleCenter = 5,
  PMIAnchorMiddleRight = 6,
  PMIAnchorBottomLeft = 7,
  PMIAnchorBottomCenter = 8,
  PMIAnchorBottomRight = 9,
};

// How an annotation's picture sits around its position.
enum FrameAlignment : int {
  // One type serves both directions. The rendering set-up takes the horizontal alignment first and
  // the vertical second, and the compiler accepts left or top in either place, so keep the two
  // arguments in order.
  PMIAlignAuto = 0,
  PMIAlignCenter = 1,
  PMIAlignLeft = 2,
  PMIAlignRight = 3,
  PMIAlignTop = 4,
  PMIAlignBottom = 5,
};

// Declared ahead because the annotation interfaces take and return planes while the plane in turn
// hands out the annotations: neither side can be defined first without a forward name for the
// other.
struct IKS_AnnotationPlane;

struct IKS_GeoProxy : IDispatch {
  // IDispatch fills the first seven vtable slots, three of them from IUnknown, so this member is
  // slot 7 counted from 0 and put_KS_Renderable is slot 13. Compiled callers reach members by
  // slot: reordering, inserting or removing one makes them call a neighbour with the wrong
  // arguments. The same holds for the other interfaces here.
  virtual HRESULT STDMETHODCALLTYPE get_KS_Geometry(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KS_Geometry(IUnknown* geometry) = 0;
  // The string and the number name the geometry together, so they are read and written as a pair.
  // By the COM rules the string handed out belongs to the caller, who frees it, while the one
  // passed to PutSGGeometryID stays the caller's.
  virtual HRESULT STDMETHODCALLTYPE GetSGGeometryID(BSTR* partInstanceGuid, LONG* basicElemId) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutSGGeometryID(BSTR partInstanceGuid, LONG basicElemId) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseGeometry() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KS_Renderable(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KS_Renderable(IUnknown* renderable) = 0;

 protected:
  // Protected, so that nobody can delete an object through an interface pointer: its life ends by
  // Release. It is not virtual on purpose of layout, since a virtual destructor would add entries
  // to the vtable and the members would no longer match the COM interface.
  ~IKS_GeoProxy() = default;
};
// Binds the id to the type, so that ks::IidOf<IKS_GeoProxy>() gives the right id for
// QueryInterface and CoCreateInstance. An id stands for one exact vtable: a changed set of members
// calls for a new id, or old callers would be handed a vtable they misread.
KS_DECLARE_IID(IKS_GeoProxy, "{062F8101-502B-4640-B2DD-1F8002B8EB7C}");

struct IKS_GeoProxys : IDispatch {
  // A walk by index runs from 1 up to and including this count. With three items the indexes are
  // 1, 2 and 3; an index of 0 is refused.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  // Carries DISPID_VALUE, which makes it the default member for late-bound callers: applying an
  // index to the collection itself means Item. The reference that comes with the result is the
  // caller's to release.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_GeoProxy** out) = 0;
  // Typed as IUnknown, so the caller queries the result for IEnumGeoProxy before walking it. It
  // has the dispid at which scripts look for an enumerator, although what comes back does not
  // speak IEnumVARIANT.
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  // The item travels inside a VARIANT so that late-bound callers can pass it. The VARIANT is an
  // input: clearing it stays the caller's work, whatever the call returns.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  // Counts from 0 while Item counts from 1, so the proxy read with Item(3) is removed with
  // Remove(2), and the last of n items with Remove(n - 1). Passing the same index to both calls
  // would remove the item after the one read.
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_GeoProxys() = default;
};
KS_DECLARE_IID(IKS_GeoProxys, "{3CD08002-FBAD-4ABF-8BD8-7A5C43615B70}");

// The enumerator of a geometry-proxy collection: it walks the collection
// it came from by position, so an Add or Remove during the walk shows in
// what it hands out next.
struct IEnumGeoProxy : IUnknown {
  // Based on IUnknown, so this is slot 3. `pceltFetched` tells how many entries of `rgelt` were
  // filled; entries past it hold nothing to use. Because the walk goes by position, a change can
  // hide an item: after A of A, B, C is handed out the position is 1, and removing A leaves B, C,
  // so the next one out is C and B is missed.
  virtual HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IKS_GeoProxy** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  // Gives a second enumerator, so that two walks can go on side by side; by COM convention it
  // starts where this one stands. The caller releases both.
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumGeoProxy** ppenum) = 0;

 protected:
  // Keeps enumerators from being deleted through this pointer; the holder calls Release instead.
  ~IEnumGeoProxy() = default;
};
KS_DECLARE_IID(IEnumGeoProxy, "{8166459A-13AB-4D21-AA6B-9CE80823444C}");

// The end shapes a leader's interface names; a leader keeps none of them.
enum LeaderTerminatorType : int {
  // These numbers are not those of DimLineSymbol, the end symbols of a dimension line: a filled
  // circle is 19 here and 7 there. Translate between the two by name, not by a cast.
  NoTerminator = 0,
  StandardTerminator = 1,
  FilledStandardTerminator = 2,
  SquareTerminator = 3,
  CrossTerminator = 4,
  PlusTerminator = 5,
  ConcentricTerminator = 6,
  CoincidentTerminator = 7,
  FullCircleTerminator = 8,
  FullSquareTerminator = 9,
  StarTerminator = 10,
  DotTerminator = 11,
  SmallDotTerminator = 12,
  OpenArrowTerminator = 13,
  UnfilledArrowTerminator = 14,
  BlankedArrowTerminator = 15,
  FilledArrowTerminator = 16,
  UnfilledCircleTerminator = 17,
  BlankedCircleTerminator = 18,
  FilledCircleTerminator = 19,
  CrossedCircleTerminator = 20,
  BlankedSquareTerminator = 21,
  BlankedTriangleTerminator = 22,
  FilledTriangleTerminator = 23,
  FilledSquareTerminator = 24,
  DoubleOpenArrowTerminator = 25,
  WaveTerminator = 26,
};

// One leader polyline of an annotation. GetLeader hands out the leader's
// own array (the caller neither frees nor keeps it past the next AddLeader);
// AddLeader replaces the points by a copy of the caller's.
struct IKS_Leader : IDispatch {
  // Since a leader keeps no end shape, a value put here is not something a later get can be relied
  // on to return. The members hold their vtable slots and dispids 1 and 2, so they have to stay
  // even though they store nothing.
  virtual HRESULT STDMETHODCALLTYPE get_StartTerminatorType(LeaderTerminatorType* terminaterTyp) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartTerminatorType(LeaderTerminatorType terminaterTyp) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndTerminatorType(LeaderTerminatorType* terminaterTyp) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndTerminatorType(LeaderTerminatorType terminaterTyp) = 0;
  // To move one point, copy the array into a buffer of one's own, change the copy and pass it to
  // AddLeader. A kept pointer goes stale there, as the points it names are replaced. A leader may
  // have no points, so look at `noPoints` before reading the first.
  virtual HRESULT STDMETHODCALLTYPE GetLeader(_KS_PointStruct** leaderLine, int* noPoints) = 0;
  // Replaces, in spite of its name: after a call with two points and then one with three, the
  // leader has three points and not five. The caller's array can be freed or reused as soon as the
  // call returns.
  virtual HRESULT STDMETHODCALLTYPE AddLeader(_KS_PointStruct* leaderLine, int noPoints) = 0;

 protected:
  ~IKS_Leader() = default;
};
KS_DECLARE_IID(IKS_Leader, "{59EC17F6-2C91-475C-9CB4-6FDA9FF3FA8A}");

struct IKS_Leaders : IDispatch {
  // The order of leaders carries meaning for a dimension, which is laid out from its first two
  // (three for an angle). Removing index 0 makes the former second leader the first and so changes
  // the drawing, not just the number of leaders.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Leader** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  // The index is 0-based here too: the leader got with Item(1) goes with Remove(0).
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_Leaders() = default;
};
KS_DECLARE_IID(IKS_Leaders, "{3AE078DC-98F8-4C28-9FBA-7B49C2697E18}");

struct IEnumLeader : IUnknown {
  // Slot for slot the same shape as IEnumGeoProxy but with another element type, so the two are
  // told apart by their ids. Query for this one; a cast from the other would compile after a
  // reinterpret_cast and hand out pointers of the wrong interface.
  virtual HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IKS_Leader** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumLeader** ppenum) = 0;

 protected:
  ~IEnumLeader() = default;
};
KS_DECLARE_IID(IEnumLeader, "{56481B8E-99FF-4ACD-A7B3-5E62C3C0ADD5}");

// The formatted text of an annotation: runs in order, each with its text,
// font (at most 31 characters, "Arial" for a null name), height (kept as
// whole points of 0.3527 mm, handed in and out in millimetres), end-of-line
// flag and colour (white when made). Indexes are 0-based.
struct IKS_PMIText : IDispatch {
  // The height comes back rounded to whole points. A height of 3.527 mm is 10 points and returns
  // as 3.527, while 5 mm is about 14.18 points, is kept as 14 and returns as 4.9378. Compare
  // heights with a tolerance, not for equality.
  virtual HRESULT STDMETHODCALLTYPE SetTextProperties(int index, BSTR pmiText, BSTR textFont, double txtHeight) = 0;
  // Both strings are handed to the caller, who frees them. The font may differ from the one set: a
  // null name reads back as "Arial", and a longer name than the run can hold does not come back
  // whole.
  virtual HRESULT STDMETHODCALLTYPE GetTextProperties(int index, BSTR* pmiText, BSTR* textFont,
                                                      double* txtHeight) = 0;
  // `index` receives the place of the new run, 0 for the first run of an empty text. Use it for
  // the calls that follow, since the line end and the colour are not arguments here and have to be
  // set in separate calls.
  virtual HRESULT STDMETHODCALLTYPE Append(BSTR pmiText, BSTR textFont, double txtHeight, int* index) = 0;
  // Gives the number of runs, so the valid indexes go from 0 to one less. This differs from the
  // collections, whose Item starts at 1.
  virtual HRESULT STDMETHODCALLTYPE Count(int* noOfTextData) = 0;
  // The flag belongs to the run that ends the line, not to the one that starts the next. With runs
  // "Note" and "B", setting it on index 0 puts the break between them. The put is declared before
  // the get here, so its slot comes first.
  virtual HRESULT STDMETHODCALLTYPE put_EndOfLine(int index, VARIANT_BOOL flag) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndOfLine(int index, VARIANT_BOOL* eol) = 0;
  // Colour is kept per run, so a text of several runs needs one call for each index. This is apart
  // from the colour of the annotation, which has its own SetRGB without an index.
  virtual HRESULT STDMETHODCALLTYPE SetRGB(int index, double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRGB(int index, double* r, double* g, double* b) = 0;

 protected:
  ~IKS_PMIText() = default;
};
KS_DECLARE_IID(IKS_PMIText, "{48306FBF-54C1-4CD1-97F2-49D1C5A57B17}");

struct IKS_Annotation : IDispatch {
  // There is no matching put: through this interface the ID can be read but not assigned.
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Frame(FrameType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Frame(FrameType value) = 0;
  // Which point of the annotation this is depends on AnchorPoint, so the two are read together. It
  // passes a record and is therefore missing from the dispatch table. IKS_Dimension has a
  // get_Position as well, but that one gives an inside or outside choice; the argument types keep
  // the two apart in a class that implements both.
  virtual HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Position(_KS_PointStruct value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnchorPoint(AnchorType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AnchorPoint(AnchorType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) = 0;
  // A view is named by number, not by object. Here it can be read but not set; the setter is on
  // the plane, as put_AssociatedView.
  virtual HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG* out) = 0;
  // A number here, whereas get_Orientation of IKS_Dimension gives a DimensionOrientation. On a
  // dimension object the two are different properties, with dispids 11 and 15, so pick the
  // interface before asking for the orientation.
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Zoomable(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Zoomable(VARIANT_BOOL value) = 0;
  // The element comes back in an IDispatch slot. As with the plane's fragment, go through IUnknown
  // and query for the XML node interface, then release the slot's reference.
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* xmlNode) = 0;
  // Hands out a string the caller frees. A viewer calls this and GetDescription for each
  // annotation it lists, so both have to cope with annotations that were loaded with few
  // attributes or no text.
  virtual HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsTypeSupported(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGeometriesCount(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGeometry(LONG index, IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE AreAnnotationsAssociated(IDispatch* other, VARIANT_BOOL* out) = 0;
  // Three separate out values instead of one record, which is why a late-bound caller can reach
  // this member while those taking a _KS_PointStruct are left to the vtable.
  virtual HRESULT STDMETHODCALLTYPE GetRGB(double* r, double* g, double* b) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRGB(double r, double g, double b) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsDisplayScreenParallel(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDisplayScreenParallel(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWordWrapWidth(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWordWrapWidth(double value) = 0;
  // Transformed position, normal and up vector are three separate reads. Do not mix one of them
  // with the plain Position, which is a different member and may be in other coordinates.
  virtual HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct* out) = 0;

 protected:
  ~IKS_Annotation() = default;
};
KS_DECLARE_IID(IKS_Annotation, "{56E38F9A-D5E4-4032-8FCC-B2B4422A6956}");

struct IKS_AnnotationPrivate : IDispatch {
  // Belongs to the same object as IKS_Annotation and is reached from it with QueryInterface. Its
  // dispids are its own: 1016 is SetOrbisLink here and GetGeometriesCount there, 1017
  // SelectGeoproxies here and GetGeometry there. A dispid looked up on one interface must not be
  // used on the other.
  virtual HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR path) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadBinaries(BSTR path) = 0;
  // Has to come before Render, and again after a change that should show: dimensions and surface
  // finishes lay out their picture here and not in their puts. The first three arguments give the
  // plane as origin, X and Y vector, in the same order as GetPlane of the plane returns them.
  virtual HRESULT STDMETHODCALLTYPE InitializeRendering(_KS_PointStruct org, _KS_PointStruct xVector,
                                                        _KS_PointStruct yVector, FrameAlignment horizontalAlignment,
                                                        FrameAlignment verticalAlignment) = 0;
  // The camera and the options are passed by value with each call, so an annotation takes the
  // current view from its arguments and a caller need not keep the records alive afterwards.
  virtual HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                                           PMIRenderOptions renderOptions) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTextureManager(IUnknown* manager) = 0;
  // Whether the line meets the markup has its own out value, `res`. Read it before
  // `intersectionPt`: a call that succeeds can still report no hit, and then the point means
  // nothing.
  virtual HRESULT STDMETHODCALLTYPE LineIntersectsMarkup(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                         _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingBox(_KS_PointStruct* minDimensions, _KS_PointStruct* maxDimensions) = 0;
  // Gives the size measured along the two vectors of the plane passed in, hence four numbers where
  // GetBoundingBox gives two points in space. The order is both minimums and then both maximums,
  // not the two X values and then the two Y values.
  virtual HRESULT STDMETHODCALLTYPE GetExtentsOnPlane(_KS_PointStruct planeOrigin, _KS_PointStruct planeXVector,
                                                      _KS_PointStruct planeYVector, double* minX, double* minY,
                                                      double* maxX, double* maxY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSGGeoIdFromGeoProxy() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) = 0;
  virtual HRESULT STDMETHODCALLTYPE SelectGeoproxies() = 0;
  // With get_Leaders, the way from an annotation to its child collections. Both have a get and no
  // put: contents are changed through the collection's Add, Remove and Clear, not by swapping the
  // collection.
  virtual HRESULT STDMETHODCALLTYPE get_GeoProxys(IKS_GeoProxys** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Leaders(IKS_Leaders** out) = 0;
  // Uses the forward-declared plane type, which is enough for a pointer. The plane is also an
  // argument of IKS_Annotations::Add, so that an annotation can be told its plane when it joins
  // the collection.
  virtual HRESULT STDMETHODCALLTYPE put_AnnotationPlane(IKS_AnnotationPlane* plane) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnnotationPlane(IKS_AnnotationPlane** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadBinariesFromStorage(IStorage* storage, BSTR fileName) = 0;

 protected:
  ~IKS_AnnotationPrivate() = default;
};
KS_DECLARE_IID(IKS_AnnotationPrivate, "{98EA1A2F-14CE-4291-A6C9-1092E4A934E5}");

// A note: an annotation of formatted text. IKS_Note has no members of its
// own; its text is reached through IKS_NotePrivate. The down text is kept
// and handed out only.
struct IKS_Note : IDispatch {
 protected:
  // With no members added, the interface serves as a mark: a successful QueryInterface for its id
  // tells that an annotation is a note. Its vtable is that of IDispatch alone.
  ~IKS_Note() = default;
};
KS_DECLARE_IID(IKS_Note, "{2B39222E-5DEF-4758-B499-F255C0D31296}");

struct IKS_NotePrivate : IDispatch {
  // The main text and the down text are two separate properties. A change meant to be seen goes to
  // this one, since the down text takes no part in drawing.
  virtual HRESULT STDMETHODCALLTYPE get_Text(IKS_PMIText** txtdata) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(IKS_PMIText* txtdata) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DownText(IKS_PMIText** downTxtData) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DownText(IKS_PMIText* downTxtData) = 0;

 protected:
  ~IKS_NotePrivate() = default;
};
KS_DECLARE_IID(IKS_NotePrivate, "{BEDF20DA-DC0E-47F3-A643-0C811F0DB9A5}");

// A datum: a datum feature symbol (a framed letter) or a datum target (a
// split circle with its size above and its label below), tied to the model
// by a leader ending in a filled triangle.
enum DatumTyp : int {
  // Decides where GetLetter looks: for 2 (target) in the down text, for 0 and 1 in the up text.
  // Changing the type can therefore change the letter while both texts stay as they were.
  NoType = 0,
  ReferenceDatum = 1,
  TargetDatum = 2,
};

enum TargetModifier : int {
  // Applies to the size of a datum target. It is a type of its own, apart from the FCFValue and
  // FCFModifier of feature control frames, though all of them use 0 for none.
  NoModifier = 0,
  TargetDiameter = 1,
};

struct IKS_Datum : IDispatch {
  // Type and target modifier are set here but the texts live on IKS_DatumPrivate, so making a
  // whole datum takes both interfaces of the object.
  virtual HRESULT STDMETHODCALLTYPE get_DatumType(DatumTyp* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DatumType(DatumTyp value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Target(TargetModifier* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Target(TargetModifier value) = 0;

 protected:
  ~IKS_Datum() = default;
};
KS_DECLARE_IID(IKS_Datum, "{A5CEB465-4CAE-4798-9841-2D79EA385409}");

// The up text is a reference datum's letter or a target's size; the down
// text a target's label. GetLetter: the first character of the label (of a
// target) or of the up text (otherwise), "" without one.
struct IKS_DatumPrivate : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_UpText(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UpText(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DownText(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DownText(IKS_PMIText* text) = 0;
  // A target with "12" as up text and "B1" as down text gives "B"; a reference datum with "AB" as
  // up text gives "A". An empty result is a string and not a failure, so test its length as well
  // as the HRESULT. The caller frees it.
  virtual HRESULT STDMETHODCALLTYPE GetLetter(BSTR* letter) = 0;

 protected:
  ~IKS_DatumPrivate() = default;
};
KS_DECLARE_IID(IKS_DatumPrivate, "{AFD05BBB-ECD5-499D-8291-22AF5A01DC48}");

struct IKS_Datums : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  // Hands out IKS_Datum, which has no texts. For the letter or the label, query the item for
  // IKS_DatumPrivate.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Datum** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_Datums() = default;
};
KS_DECLARE_IID(IKS_Datums, "{CE9E5A1D-7D24-4E13-82C0-CD651E4365DC}");

struct IEnumDatum : IUnknown {
  // Fills `rgelt` with IKS_Datum pointers. For a walk that goes on while datums are added or
  // removed, indexes from Item are easier to reason about than an enumerator's place.
  virtual HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IKS_Datum** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumDatum** ppenum) = 0;

 protected:
  ~IEnumDatum() = default;
};
KS_DECLARE_IID(IEnumDatum, "{580BF04D-AEE0-416F-8C00-509DC482E7E4}");

// A feature control frame: rows of a geometric characteristic, a value
// with its sign and modifier and up to three datum references. Rows are
// 0-based; for a row out of range a get gives 0 or null and a put does
// nothing.
enum FCFType : int {
  // The numbers differ from those of DimensionSymbol for the same characteristics: flatness is 1
  // here and 13 there, position 10 here and 26 there. A value cannot be cast from one to the
  // other. 0 is also what a get returns for a row that does not exist.
  FCFNoType = 0,
  FCFFlatness = 1,
  FCFStraightness = 2,
  FCFCircularity = 3,
  FCFCylindricity = 4,
  FCFLineProfile = 5,
  FCFSurfaceProfile = 6,
  FCFAngularity = 7,
  FCFPerpendicularity = 8,
  FCFParallelism = 9,
  FCFPosition = 10,
  FCFConcentricity = 11,
  FCFSymmetry = 12,
  FCFCircularRunout = 13,
  FCFTotalRunout = 14,
};

enum FCFValue : int {
  // Tells which sign goes before the value of a row. The value itself is a text, reached through
  // get_Value of the private interface, so the sign does not have to be written into that text.
  FCFNoValue = 0,
  FCFDiameter = 1,
  FCFRadius = 2,
};

enum FCFModifier : int {
  // One list serves two uses: the modifier of a row's value and the modifiers of its three datum
  // references. A row thus holds up to four of these, each set by its own put.
  FCFMODNone = 0,
  FCFMODMax = 1,
  FCFMODMin = 2,
  FCFMODProj = 3,
  FCFMODFree = 4,
  FCFMODTfu = 5,
  FCFMODTangent = 6,
  FCFMODSt = 7,
  FCFMODArrow = 8,
  FCFMODRFS = 9,
};

struct IKS_FeatureControlFrame : IDispatch {
  // The row comes first and the value second, in gets and puts alike; both are integers to a
  // late-bound caller, so a swap goes unnoticed. With two rows, rows 0 and 1 exist and row 2
  // answers FCFNoType, the same as a row without a type. Use GetRowCount to tell the two cases
  // apart.
  virtual HRESULT STDMETHODCALLTYPE get_type(int rowNo, FCFType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_type(int rowNo, FCFType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ValueType(int rowNo, FCFValue* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ValueType(int rowNo, FCFValue value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Modifier(int rowNo, FCFModifier* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Modifier(int rowNo, FCFModifier value) = 0;
  // The out pointer is null for a row out of range, so test it before use even when the call
  // succeeded. The datum's modifier is stored separately and is not part of this text.
  virtual HRESULT STDMETHODCALLTYPE get_PrimaryRefDat(int rowNo, IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PrimaryRefDat(int rowNo, IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrimaryRefMod(int rowNo, FCFModifier* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PrimaryRefMod(int rowNo, FCFModifier value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondaryRefDat(int rowNo, IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SecondaryRefDat(int rowNo, IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SecondaryRefMod(int rowNo, FCFModifier* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SecondaryRefMod(int rowNo, FCFModifier value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TertiaryRefDat(int rowNo, IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TertiaryRefDat(int rowNo, IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TertiaryRefMod(int rowNo, FCFModifier* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TertiaryRefMod(int rowNo, FCFModifier value) = 0;
  // Rows can be counted here but are added and deleted on IKS_FeatureControlFramePrivate. A put to
  // a row not yet added does nothing, so add the row first.
  virtual HRESULT STDMETHODCALLTYPE GetRowCount(int* count) = 0;

 protected:
  ~IKS_FeatureControlFrame() = default;
};
KS_DECLARE_IID(IKS_FeatureControlFrame, "{835998EA-D5AD-4CFF-86B5-643889926F1B}");

// The before and after texts are kept and saved but not drawn. A datum
// letter is the first character of that datum text's first run ("" when
// there is none, or for a row out of range).
struct IKS_FeatureControlFramePrivate : IDispatch {
  // Takes a row, while the above, below, before and after texts further on do not: those belong to
  // the frame as a whole and there is one of each, however many rows there are.
  virtual HRESULT STDMETHODCALLTYPE get_Value(int rowNo, IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(int rowNo, IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AboveText(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AboveText(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BelowText(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BelowText(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BeforeText(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_BeforeText(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AfterText(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AfterText(IKS_PMIText* text) = 0;
  // Hands back the number of the new row. Pass that number to the puts that fill the row, instead
  // of working it out from an earlier count.
  virtual HRESULT STDMETHODCALLTYPE AddRow(int* rowNo) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteRow(int rowNo) = 0;
  // The letter is taken from the datum text on each of these calls' own reference: a primary datum
  // text whose first run is "A1" gives "A". An empty string can mean no text, an empty one or no
  // such row. The caller frees the string.
  virtual HRESULT STDMETHODCALLTYPE GetPrimaryReferenceDatumLetter(int iRow, BSTR* letter) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSecondaryReferenceDatumLetter(int iRow, BSTR* letter) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTertiaryReferenceDatumLetter(int iRow, BSTR* letter) = 0;

 protected:
  ~IKS_FeatureControlFramePrivate() = default;
};
KS_DECLARE_IID(IKS_FeatureControlFramePrivate, "{5EA07E17-C252-4222-9A80-7FA1F5BBFA79}");

// A dimension: a distance, length, angle, radius, diameter, chamfer or
// slope with its value, tolerances, symbol and the texts around the value,
// drawn as extension lines, a dimension line (an arc for angles) and arrow
// heads laid out from its first two leaders (three for angles).
//
// The records below keep the type library's field order with this
// platform's alignment (an 8-byte BSTR here, where the type library's
// 32-bit layout gives 4-byte BSTRs and, for DimValueData, 152 bytes): no
// file holds them, they cross only within the process.
enum DimensionType : int {
  // Kinds lie together: radii are 6 to 9 and diameters 10 to 14, while the angle is 5 alone. A
  // test for "a radius" therefore has to take in the whole range and not just DimTypeRadius, and a
  // new value in the middle would break such ranges.
  NoDimType = 0,
  DimTypeDistance = 1,
  DimTypeDistanceOffset = 2,
  DimTypeLength = 3,
  DimTypeLengthCurvilinear = 4,
  DimTypeAngle = 5,
  DimTypeRadius = 6,
  DimTypeRadiusTangent = 7,
  DimTypeRadiusCylinder = 8,
  DimTypeRadiusEdge = 9,
  DimTypeDiameter = 10,
  DimTypeDiameterTangent = 11,
  DimTypeDiameterCylinder = 12,
  DimTypeDiameterEdge = 13,
  DimTypeDiameterCone = 14,
  DimTypeChamfer = 15,
  DimTypeSlope = 16,
};

enum DimensionSymbol : int {
  // A single symbol for each dimension, set with put_Symbol. The numbering is separate from
  // FCFType and FCFModifier, even where names match, so convert by name.
  NoSymbol = 0,
  DimSymbMaxMaterial = 1,
  DimSymbLeastMaterial = 2,
  DimSymbProjTolZone = 3,
  DimSymbFreeState = 4,
  DimSymbOhm = 5,
  DimSymbCenterLine = 6,
  DimSymbDepth = 7,
  DimSymbCounterBore = 8,
  DimSymbCounterSunk = 9,
  DimSymbCircularRunout = 10,
  DimSymbSurfProfile = 11,
  DimSymbLineProfile = 12,
  DimSymbFlatness = 13,
  DimSymbStraight = 14,
  DimSymbTotalRunout = 15,
  DimSymbSymmetry = 16,
  DimSymbPerpendicular = 17,
  DimSymbParallel = 18,
  DimSymbCylindric = 19,
  DimSymbConcentric = 20,
  DimSymbCircular = 21,
  DimSymbAngular = 22,
  DimSymbMicro = 23,
  DimSymbDegree = 24,
  DimSymbPlusMinus = 25,
  DimSymbPosition = 26,
  DimSymbDiameter = 27,
  DimSymbEnvelope = 28,
  DimSymbArrow = 29,
  DimSymbDimSymbNoActualSize = 30,
  DimSymbTangentPlane = 31,
  DimSymbLowerOrEqual = 32,
  DimSymbGreaterOrEqual = 33,
  DimSymbThreadPrefix = 34,
  DimSymbSlope = 35,
  DimSymbConicalTaper = 36,
  DimSymbUpTriangle = 37,
  DimSymbSquare = 38,
  DimSymbST = 39,
  DimSymbRadius = 40,
};

// These three types name the value 0 alone, yet with int as their fixed underlying type they can
// hold any int. That matters because the puts store what they are given: a 3 put as DualDispMode
// comes back as 3. Without ": int" such a value would lie outside the range of the enum.
enum DualDispMode : int { DDNone = 0 };
enum DimScoreGroup : int { NoScoreGroup = 0 };
enum DimFrameGroup : int { NoFrameGroup = 0 };

enum DimensionScore : int {
  // Four separate choices and not bit flags: OverScored happens to equal Scored | UnderScored but
  // does not mean both, so compare for equality.
  NoScore = 0,
  Scored = 1,
  UnderScored = 2,
  OverScored = 3,
};

enum DimAngleSector : int {
  // Sectors 1 to 4 match their numbers; 5 is the complementary one and not a fifth sector. The
  // choice is stored and handed back, and does not alter which angle is drawn.
  NotSpecified = 0,
  Sector1 = 1,
  Sector2 = 2,
  Sector3 = 3,
  Sector4 = 4,
  Sector_Complementary = 5,
};

enum DimensionOrientation : int {
  // Values 1 to 3 are relative to the view and 6 to 8 to the screen, in the same order of
  // horizontal, vertical and angle, so a screen value is its view value plus 5: vertical is 2 and
  // 7. Values 4, 5 and 9 stand outside that pattern.
  NoOrientation = 0,
  DimViewHorizontal = 1,
  DimViewVertical = 2,
  DimViewAngle = 3,
  DimParallel = 4,
  DimPerpendicular = 5,
  DimScreenHorizontal = 6,
  DimScreenVertical = 7,
  DimScreenAngle = 8,
  DimAngle = 9,
};

enum DimensionPosition : int {
  // These enumerators are unscoped and so are global names, here as short as Auto and Inside.
  // Another global enum that used one of them would not compile next to this header, and a macro
  // of that name would change it.
  Auto = 0,
  Inside = 1,
  Outside = 2,
};

enum TextBoxDispMode : int {
  // Runs against a boolean: 0 shows the box and 1 hides it. Do not pass a visible flag straight
  // through.
  Show = 0,
  Hide = 1,
};

enum DimLineSymbol : int {
  // What stands at the ends of a dimension line; DimLineData carries one for each end and one for
  // the leader. The numbers are separate from LeaderTerminatorType.
  LineSymbNone = 0,
  LineSymbOpenArrow = 1,
  LineSymbClosedArrow = 2,
  LineSymbFilledArrow = 3,
  LineSymbSymArrow = 4,
  LineSymbSlash = 5,
  LineSymbCircle = 6,
  LineSymbFilledCircle = 7,
  LineSymbScoredCircle = 8,
  LineSymbCircledCross = 9,
  LineSymbTriangle = 10,
  LineSymbFilledTriangle = 11,
  LineSymbCross = 12,
  LineSymbXCross = 13,
  LineSymbDoubleArrow = 14,
};

enum DimLineGraphRep : int {
  // Two choices combined: 1 and 3 are drawn in two parts, 2 and 3 use a leader. In code, test for
  // the named values, since the numbers are not documented as bits.
  GraphRepRegular = 0,
  GraphRepTwoParts = 1,
  GraphRepLeaderOnePart = 2,
  GraphRepLeaderTwoParts = 3,
};

enum DimExtensionType : int {
  // 0 leaves the choice to the drawing standard, so it is not the same as 2, which states that the
  // line does not run to the center.
  ExtFromStd = 0,
  ExtTillCenter = 1,
  ExtNotTillCenter = 2,
};

enum UnitType : int {
  // Lengths and angles share this list, and it is not sorted by size. Angles are 2 to 4; the other
  // values are lengths. Before converting a number, check that both units are of the same kind:
  // from MM to Degree there is no factor.
  MM = 0,
  Inch = 1,
  Radians = 2,
  Degree = 3,
  Grade = 4,
  CM = 5,
  Feet = 6,
  KM = 7,
  Meter = 8,
};

enum DecimalRepresentation : int {
  // Chooses how the decimal mark is shown. How many decimals there are is a separate matter, held
  // in `accuracy` of DimValueData.
  DottedRep = 0,
  CommaRep = 1,
  NoRep = 2,
};

enum TolFormatType : int {
  // Concerns the layout of the tolerance only; the deviations themselves and the tolerance texts
  // are fields of DimValueData. A format that shows a tolerance therefore needs those fields
  // filled as well.
  TolLineDispNone = 0,
  SingleLineTolDisp = 1,
  DualLineTolDisp = 2,
  SingleLineValueDualLineTolDisp = 3,
  SingleLineValuePlusMinusTolDisp = 4,
  SingleLineValueDualLineTolDispWithinBraces = 5,
  TolDispALP1 = 6,
  TolDispALP2 = 7,
  TolDispALP3 = 8,
  TolDisp_ISOALPH1 = 9,
  TolDisp_ISOALPH2 = 10,
  TolDisp_CPL_FLA1 = 11,
  TolDisp_CPL_FLA3 = 12,
  TolDisp_CPL_50A1 = 13,
  TolDisp_CPL_50A3 = 14,
  TolDisp_CPL_75A1 = 15,
  TolDisp_CPL_75A3 = 16,
  TolDisp_MTL_A1N2 = 17,
  TolDisp_ISOCOMB = 18,
  TolDisp_0_7 = 19,
  TolDisp_1_0 = 20,
  TolDisp_ANA_TOL = 21,
};

// One extension line: shown (kept and saved, not drawn: both lines are
// always drawn), the gap to the feature and the length past the dimension
// line.
struct DimExtremityData {
  // 16 bits wide, so 6 bytes of padding follow and the doubles are at offsets 8 and 16.
  // Zero-initialise the record before filling it, otherwise a field left out is handed on with
  // whatever was in memory.
  VARIANT_BOOL m_Show;
  double m_Blanking;
  double m_Overrun;
};

struct DimFunnelData {
  // Stored and returned as a whole record, with nothing drawn from it. The doubles start at offset
  // 8, after the int, the flag and 2 bytes of padding.
  int m_usIndex;
  VARIANT_BOOL m_bMode;
  double m_dAngle;
  double m_dHeight;
  double m_dWidth;
};

// The dimension line: its end symbols (m_Symbol1 at the second leader's
// end, m_Symbol2 at the first's), representation and where the arrows sit
// (m_usReversal 3 inside, 4 outside, anything else by the room there is).
struct DimLineData {
  // The pairing is crossed: m_Symbol1 goes with the second leader and m_Symbol2 with the first.
  // Code that fills this record from the leaders in order has to swap the two, or unlike ends
  // appear on the wrong sides.
  DimLineSymbol m_Symbol1;
  DimLineSymbol m_Symbol2;
  DimLineSymbol m_LeaderSymbol;
  DimLineGraphRep m_eGraphRepresentation;
  // Used together with the orientation that follows it and concerns the second part of the line,
  // so it has a meaning only where the representation has two parts.
  double m_secondPartAngle;
  DimensionOrientation m_secondPartOrientation;
  short m_usStyle;
  double m_fThickness;
  // 3 and 4 force the arrows inside or outside; a value such as 0 leaves it to the room between
  // the lines. It is a short with no enum behind it, so the compiler does not catch a wrong
  // number.
  short m_usReversal;
  double m_dLeaderAngle;
  DimExtensionType m_eExtension;
};

struct DimValueFormat {
  // The unit the value is in. `numericalDispUnit` has the same type but is a separate field, so
  // setting one does not set the other.
  UnitType mUnitType;
  DecimalRepresentation dRep;
  UnitType numericalDispUnit;
};

struct DimTolFormat {
  // Held by value inside DimValueData, so a field added here moves and enlarges that record too.
  // On this platform the eight ints after this double fill offsets 8 to 39, the remaining doubles
  // start at 40, and the size is 80 bytes.
  double mSymbolHeight;
  int mTolType;
  TolFormatType mTolFormatType;
  int mTrailingZeros;
  int mFractionLine;
  int mPtOnValue;
  int mAnchorPt;
  int mMergeSame;
  int mShowNull;
  double mValueTolOffX;
  double mValueTolOffY;
  double mTolOffX;
  double mTolOffY;
  double mScale;
};

// A value with its tolerances and texts. valueTyp 0 shows the number, 1
// and 2 the fake value text; accuracy is the number of decimals; the
// deviations are in the value's model units. A dimension keeps copies of
// the strings; the record a get hands out holds fresh copies the caller
// frees.
struct DimValueData {
  // With 8-byte strings the record takes 184 bytes against the 152 of the 32-bit layout: the seven
  // strings add 4 bytes each, which makes 28, and 4 more go into padding before the first of them.
  // A zeroed record has a `valueTyp` of 0 and so shows the number.
  int valueTyp;
  VARIANT_BOOL valueFormat;
  // Decimals to show, not a rounding of the stored value: with 2, a value of 3.14159 shows as 3.14
  // while get_Value still gives the full number.
  int accuracy;
  // The first of seven strings in this record. Whoever receives the record from a get frees all
  // seven with SysFreeString: this one, the two tolerance texts and the four texts around the
  // value. A plain copy of the struct shares the pointers, so free them through one copy only.
  BSTR m_pcFakeValue;
  // Both deviations are in the units of the value and not in those chosen for display, so convert
  // them along with the value when showing another unit.
  double m_TolHigh;
  double m_TolLow;
  BSTR m_TolTxtSup;
  BSTR m_TolTxtInf;
  BSTR m_BeforeText;
  BSTR m_AfterText;
  BSTR m_AboveText;
  BSTR m_BelowText;
  short m_usLastSeparDefinedNum;
  DimValueFormat m_pDimValueFormat;
  // A nested record and not a pointer, in spite of the prefix: there is nothing to allocate or
  // free, and it is copied with the rest.
  DimTolFormat m_pToleranceFormat;
};

// Every member answers S_OK (a get whose string copies cannot be made
// E_OUTOFMEMORY); a put stores its value as given. Nothing is laid out or
// redrawn here: the picture and the lines are made when the rendering is
// set up. The font, line offsets, funnel, angle sector, score and frame
// groups, dual display mode, text position and dual value data are kept
// and handed back only.
struct IKS_Dimension : IDispatch {
  // Puts come before gets in this interface, the reverse of IKS_Annotation, so put_Offset is slot
  // 7 and get_Offset slot 8. Swapping a pair to match the others would make a compiled caller's
  // get land in the put.
  virtual HRESULT STDMETHODCALLTYPE put_Offset(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Offset(double* out) = 0;
  // Setting the type converts nothing: value, units and leaders stay as they are. A change to an
  // angle therefore also needs a third leader, since an angle is laid out from three.
  virtual HRESULT STDMETHODCALLTYPE put_type(DimensionType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_type(DimensionType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Value(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Symbol(DimensionSymbol value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Symbol(DimensionSymbol* out) = 0;
  // Dispids here do not follow the order of declaration: this property has 18 while Score,
  // declared after it, has 10. Take them from the dispatch table and do not count them off.
  virtual HRESULT STDMETHODCALLTYPE put_DualDispMode(DualDispMode value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DualDispMode(DualDispMode* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Score(DimensionScore value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Score(DimensionScore* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ScoreGroup(DimScoreGroup value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ScoreGroup(DimScoreGroup* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FrameGroup(DimFrameGroup value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FrameGroup(DimFrameGroup* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AngleSector(DimAngleSector value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AngleSector(DimAngleSector* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(DimensionOrientation value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(DimensionOrientation* out) = 0;
  // Places the text inside or outside and is stored without effect on the drawing. The point in
  // space is get_Position of IKS_Annotation, which the same object answers on another interface.
  virtual HRESULT STDMETHODCALLTYPE put_Position(DimensionPosition value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Position(DimensionPosition* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_TextBoxMode(TextBoxDispMode value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TextBoxMode(TextBoxDispMode* out) = 0;
  // Passed by value, so a change to one field takes a get, the edit and a put of the whole record.
  // A put of a fresh record with just the overrun filled in would reset the gap.
  virtual HRESULT STDMETHODCALLTYPE put_ExtremityData1(DimExtremityData value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtremityData1(DimExtremityData* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ExtremityData2(DimExtremityData value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtremityData2(DimExtremityData* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FunnelData(DimFunnelData value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FunnelData(DimFunnelData* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LineData(DimLineData value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LineData(DimLineData* out) = 0;
  // The strings in `value` are copied, so they still belong to the caller after the call. For a
  // get, edit and put, free the seven strings of the record once the put has returned, including a
  // string swapped in by the edit.
  virtual HRESULT STDMETHODCALLTYPE put_MainValueData(DimValueData value) = 0;
  // Overwrites the caller's record without freeing what it held: passing a record still filled
  // from an earlier get loses its strings. Free them first or use a new record. E_OUTOFMEMORY is
  // the one failure to expect.
  virtual HRESULT STDMETHODCALLTYPE get_MainValueData(DimValueData* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DualValueData(DimValueData value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DualValueData(DimValueData* out) = 0;
  // The font of the dimension as a setting that is stored and returned. The fonts of its
  // surrounding texts belong to their runs, so changing this one does not restyle them.
  virtual HRESULT STDMETHODCALLTYPE put_FontType(BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FontType(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FontSize(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FontSize(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DimLineOffsetX(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DimLineOffsetX(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DimLineOffsetY(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DimLineOffsetY(double* out) = 0;

 protected:
  ~IKS_Dimension() = default;
};
KS_DECLARE_IID(IKS_Dimension, "{8FCCFDF8-575E-45FA-A249-E8EDDDE4C4C3}");

// A line weld symbol's data as importers describe it; not an annotation.
// Puts store any value; text puts hold the text given (null empties).
enum LineWeldType : int {
  // Unknown (0) and none (1) are different values, so a test for "has a weld symbol" has to
  // exclude both; a test against 0 alone would take LineWeldNone for a symbol.
  LineWeldUnknown = 0,
  LineWeldNone = 1,
  LineWeldEdgeFlange = 2,
  LineWeldSquare = 3,
  LineWeldSingleV = 4,
  LineWeldSingleBevel = 5,
  LineWeldBroadRootFaceSingleV = 6,
  LineWeldBroadRootFaceSingleBevel = 7,
  LineWeldSingleU = 8,
  LineWeldSingleJ = 9,
  LineWeldBacking = 10,
  LineWeldFillet = 11,
  LineWeldPlug = 12,
  LineWeldSeam = 13,
  LineWeldSteepFlankedSingleV = 14,
  LineWeldSteepFlankedSingleBevel = 15,
  LineWeldEdge = 16,
  LineWeldSurface = 17,
  LineWeldSurfaceJoint = 18,
  LineWeldInclinedJoint = 19,
  LineWeldFoldJoint = 20,
  LineWeldSpot = 21,
  LineWeldPermanentBackStrip = 22,
  LineWeldRemovableBackStrip = 23,
  LineWeldUnspecifiedEdgeType = 24,
  LineWeldFlare_V_Butt = 25,
  LineWeldFlare_Bevel_Butt = 26,
};

enum LineWeldSuppSymbolType : int {
  // As with the weld type, 0 is unknown and 1 is none. A default of 0 therefore means that nothing
  // was said, not that there is no supplementary symbol.
  LineWeldSuppl_Unknown = 0,
  LineWeldSuppl_None = 1,
  LineWeldSuppl_Flush = 2,
  LineWeldSuppl_Convex = 3,
  LineWeldSuppl_Concave = 4,
  LineWeldSuppl_ToesBlended = 5,
  LineWeldSuppl_FlushFinished = 6,
  LineWeldSuppl_BackingPermanent = 7,
  LineWeldSuppl_BackingpRemovable = 8,
};

enum LineWeldFinishSymbol : int {
  // Here 0 is none and there is no unknown value, unlike the two enums above. Letters take 1 to 7
  // and words 8 to 13; with seven letters against six words they do not pair off by a constant
  // offset, so code that treats a letter and a word as one finish has to list the pairs.
  LineWeldFinishSymbol_None = 0,
  LineWeldFinishSymbol_C = 1,
  LineWeldFinishSymbol_F = 2,
  LineWeldFinishSymbol_G = 3,
  LineWeldFinishSymbol_H = 4,
  LineWeldFinishSymbol_M = 5,
  LineWeldFinishSymbol_R = 6,
  LineWeldFinishSymbol_U = 7,
  LineWeldFinishSymbol_Chipping = 8,
  LineWeldFinishSymbol_Grinding = 9,
  LineWeldFinishSymbol_Hammering = 10,
  LineWeldFinishSymbol_Machining = 11,
  LineWeldFinishSymbol_Rolling = 12,
  LineWeldFinishSymbol_Peening = 13,
};

struct IKS_LineWeld : IDispatch {
  // The arrow side has six properties and the other side four: there is no type and no finish
  // symbol for the other side. Code that copies one side to the other has to leave those two out.
  virtual HRESULT STDMETHODCALLTYPE get_ArrowSideType(LineWeldType* wType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ArrowSideType(LineWeldType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ArrowSideValue(IKS_PMIText** asValue) = 0;
  // The weld holds the text object itself and not a copy, so a later change to that object shows
  // in the weld, and one text put on both sides is shared between them. Passing null takes the
  // text away.
  virtual HRESULT STDMETHODCALLTYPE put_ArrowSideValue(IKS_PMIText* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ArrowSideSupplementType(LineWeldSuppSymbolType* suppType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ArrowSideSupplementType(LineWeldSuppSymbolType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ArrowSideLongitudinalValue(IKS_PMIText** longitudinalValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ArrowSideLongitudinalValue(IKS_PMIText* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ArrowSideStaggeredValue(IKS_PMIText** staggeredValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ArrowSideStaggeredValue(IKS_PMIText* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ArrowSideFinishSymbol(LineWeldFinishSymbol* finishSym) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ArrowSideFinishSymbol(LineWeldFinishSymbol value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OtherSideValue(IKS_PMIText** osValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OtherSideValue(IKS_PMIText* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OtherSideSupplementType(LineWeldSuppSymbolType* suppType) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OtherSideSupplementType(LineWeldSuppSymbolType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OtherSideLongitudinalValue(IKS_PMIText** longitudinalValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OtherSideLongitudinalValue(IKS_PMIText* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_OtherSideStaggeredValue(IKS_PMIText** osStaggeredValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_OtherSideStaggeredValue(IKS_PMIText* value) = 0;

 protected:
  ~IKS_LineWeld() = default;
};
KS_DECLARE_IID(IKS_LineWeld, "{B43DE8F0-5FFC-4D87-9372-7D0866BCFEE7}");

struct IKS_Annotations : IDispatch {
  // The collection a plane hands out with get_Annotations. The viewer's walk reads this once and
  // then asks for items 1 to count, passing over an item that fails without stopping.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_Annotation** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  // Takes the plane as a second argument, unlike Add of the other collections, so a late-bound
  // caller has to pass two arguments and generic code over collections cannot treat this one like
  // the rest.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item, IKS_AnnotationPlane* plane) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  // Sets up the rendering of the collection's annotations with one set of base vectors and
  // alignments. Unlike the version on a single annotation it takes no origin, but it does take the
  // control and the texture manager, which an annotation is given in calls of their own.
  virtual HRESULT STDMETHODCALLTYPE InitializeRendering(IUnknown* control, IUnknown* textureManager,
                                                        _KS_PointStruct baseX, _KS_PointStruct baseY,
                                                        FrameAlignment horizontalAlignment,
                                                        FrameAlignment verticalAlignment) = 0;

 protected:
  ~IKS_Annotations() = default;
};
KS_DECLARE_IID(IKS_Annotations, "{2CC42EF2-F1EC-493B-BC37-D87910304A23}");

struct IEnumAnnotation : IUnknown {
  // Hands out IKS_Annotation pointers; for the leaders or the plane of one, query it for
  // IKS_AnnotationPrivate. The caller releases each pointer it received.
  virtual HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IKS_Annotation** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumAnnotation** ppenum) = 0;

 protected:
  ~IEnumAnnotation() = default;
};
KS_DECLARE_IID(IEnumAnnotation, "{3E2C0D12-0F20-4664-A962-3037F953EBC8}");

struct IKS_AnnotationPlane : IDispatch {
  // The way from a plane to what it holds. Test both the result and the pointer before use, as the
  // fuzz target does, and release the collection when done.
  virtual HRESULT STDMETHODCALLTYPE get_Annotations(IKS_Annotations** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState value) = 0;
  // Visibility of the plane, separate from that of its annotations: each annotation has its own
  // Visible, and a caller that wants to know what is set on one has to ask that annotation.
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_geometry(IDispatch** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG* out) = 0;
  // The plane can be moved to another view by number. Annotations have no such setter, so this is
  // the place to change the view.
  virtual HRESULT STDMETHODCALLTYPE put_AssociatedView(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR value) = 0;
  // Ends in an IDispatch slot that need not hold a real IDispatch. Treat the pointer as an
  // IUnknown, query it for IKsXmlNode and release it; calling Invoke on it directly could run past
  // the object's vtable. Test for S_OK and a non-null pointer, as the callers in the fuzz programs
  // do.
  virtual HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) = 0;
  // The argument is an XML node passed as IUnknown in an IDispatch slot, so an implementation may
  // use QueryInterface on it but no IDispatch member. The fuzz target holds reader and writer
  // together: what a loaded plane writes must load into a fresh plane and be written the same
  // again, so an attribute added to one side has to be added to the other.
  virtual HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* xmlNode) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct* out) = 0;
  // The order is the three minimums and then the three maximums. Starting the minimums at 1e300
  // and the maximums at -1e300, as the fuzz target does, makes values that were left untouched
  // recognisable, because the minimum is then above the maximum.
  virtual HRESULT STDMETHODCALLTYPE GetBoundingLimits(double* xmin, double* ymin, double* zmin, double* xmax,
                                                      double* ymax, double* zmax) = 0;

 protected:
  ~IKS_AnnotationPlane() = default;
};
KS_DECLARE_IID(IKS_AnnotationPlane, "{B1FC6875-15F6-4790-8024-63B3E0299EAD}");

struct IKS_AnnotationPlanePrivate : IDispatch {
  // Gives origin, X vector and Y vector in the order CreatePlane takes them, so the result can be
  // passed straight on to make an equal plane. These members pass records and so have no dispid.
  virtual HRESULT STDMETHODCALLTYPE GetPlane(_KS_PointStruct* org, _KS_PointStruct* baseX, _KS_PointStruct* baseY) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePlane(_KS_PointStruct org, _KS_PointStruct baseX, _KS_PointStruct baseY) = 0;
  // Without arguments, unlike the annotation's version, as a plane already has its origin and
  // vectors. That also makes it reachable for late-bound callers, under dispid 3.
  virtual HRESULT STDMETHODCALLTYPE InitializeRendering() = 0;
  virtual HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                                           PMIRenderOptions renderOptions) = 0;
  // Works like LineIntersectsMarkup of an annotation: `res` says whether there is a hit, and the
  // point counts only if there is one.
  virtual HRESULT STDMETHODCALLTYPE LineIntersectsPlane(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                        _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GeometryProxy(IKS_GeoProxy** out) = 0;
  // One proxy for the whole plane, where an annotation has a collection of them.
  virtual HRESULT STDMETHODCALLTYPE put_GeometryProxy(IKS_GeoProxy* proxy) = 0;
  // The factor belongs to the plane, so it applies to what lies on it together. It is a plain
  // number, 1.5 for half as large again, not a percentage.
  virtual HRESULT STDMETHODCALLTYPE SetScaleFactor(double value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScaleFactor(double* out) = 0;

 protected:
  ~IKS_AnnotationPlanePrivate() = default;
};
KS_DECLARE_IID(IKS_AnnotationPlanePrivate, "{CC8200E1-9911-460D-B7C3-B2A99F024C8C}");

struct IKS_AnnotationPlanes : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  // The outermost of the collections: from here the path goes to a plane, its annotations and then
  // their leaders and proxies, with a 1-based Item at each step.
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_AnnotationPlane** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  // Comes after the six members shared by the collections and follows Clear in its dispid as well,
  // 1610743814 after 1610743813. The control and the texture manager are passed once here for the
  // planes of the collection.
  virtual HRESULT STDMETHODCALLTYPE InitializePMIData(IUnknown* control, IUnknown* textureManager) = 0;

 protected:
  ~IKS_AnnotationPlanes() = default;
};
KS_DECLARE_IID(IKS_AnnotationPlanes, "{03E34462-5BE3-4599-80F7-FB84E08BAA73}");

struct IEnumAnnotationPlane : IUnknown {
  // Its element is a plane, and the query for it needs this interface's own id. The result of
  // get__NewEnum is an IUnknown and must not be cast to it.
  virtual HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IKS_AnnotationPlane** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumAnnotationPlane** ppenum) = 0;

 protected:
  ~IEnumAnnotationPlane() = default;
};
KS_DECLARE_IID(IEnumAnnotationPlane, "{28F1CC9D-27C0-4DC2-999A-D9EDA7F70C6C}");

// A surface finish: the surface texture symbol (a check mark) with up to six
// requirement texts around it, the lay direction under it, an optional bar
// closing it (machining required) or circle inside it (machining
// prohibited), and an optional extension bar with an all-around circle.
// Puts store any value and draw nothing: the symbol is laid out and drawn
// at the next rendering set-up.
enum LayType : int {
  // 0 means that no lay is given, so nothing needs to be drawn under the symbol; a lay in no
  // particular direction is a statement of its own, with the value 4.
  NoSpecifiedLay = 0,
  MultiDirectionalLay = 1,
  CircularLay = 2,
  RadialLay = 3,
  NonDirectionalLay = 4,
  AngularBothDirectionsLay = 5,
  ParallelLay = 6,
  PerpendicularLay = 7,
};

enum RoughnessType : int {
  // Picks between the open check mark (0), the one closed by a bar (1) and the one with a circle
  // in it (2). The last two exclude each other, which is why this is one value and not two flags.
  BasicRoughness = 0,
  MachiningRequired = 1,
  MachiningProhibited = 2,
};

enum ContactAreaType : int {
  // Values of one choice and not flags, although 3 equals 1 | 2. Compare with the names and do not
  // mask bits.
  BasicContact = 0,
  SurfaceTexture = 1,
  SurfTextureAllSurfAround = 2,
  AllSurfacesAround = 3,
};

// Field puts hold the text given (null allowed) and release the one before.
struct IKS_SurfaceFinish : IDispatch {
  // The property shares its name with its type. Inside a class that implements this interface, a
  // member called LayType would hide the enum, so name such fields differently.
  virtual HRESULT STDMETHODCALLTYPE get_LayType(LayType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LayType(LayType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RoughnessType(RoughnessType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RoughnessType(RoughnessType value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ContactAreaType(ContactAreaType* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ContactAreaType(ContactAreaType value) = 0;
  // The six fields are independent and any of them may be null, so test the pointer before reading
  // a text. Their dispids are the field number plus 6: Field1 has 7 and Field4 has 10.
  virtual HRESULT STDMETHODCALLTYPE get_Field1(IKS_PMIText** out) = 0;
  // The field shares the text object with the caller, so a later edit of that object changes the
  // field without another put. It shows after the next rendering set-up.
  virtual HRESULT STDMETHODCALLTYPE put_Field1(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Field2(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Field2(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Field3(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Field3(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Field4(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Field4(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Field5(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Field5(IKS_PMIText* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Field6(IKS_PMIText** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Field6(IKS_PMIText* text) = 0;

 protected:
  ~IKS_SurfaceFinish() = default;
};
KS_DECLARE_IID(IKS_SurfaceFinish, "{5F59957E-E375-4C6F-A093-65BBEA1F94A7}");

// A view of the PMI object model: it carries no data (annotations and
// planes name their view by number) and has no members beyond IDispatch.
struct IKS_View : IDispatch {
 protected:
  // As the interface has no members of its own, this protected destructor is all it declares; it
  // blocks a delete through the pointer and adds no vtable entry.
  ~IKS_View() = default;
};
KS_DECLARE_IID(IKS_View, "{79EA220D-7910-4699-B3C5-0535583CC41E}");

struct IKS_Views : IDispatch {
  // The same six members in the same order as the other collections, and the same dispids. The
  // table for views writes them out in full because the shared macro is already undefined at that
  // point, so a change to the common set has to be made there too.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_View** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  // 0-based, as in the other collections: the view at Item(1) is removed with 0.
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IKS_Views() = default;
};
KS_DECLARE_IID(IKS_Views, "{C6F3E17C-EC5F-43D2-B8EA-419212A274B2}");

struct IEnumView : IUnknown {
  // Views carry no data, so a walk yields little more than their number and identity; annotations
  // and planes refer to a view by number and not by these pointers.
  virtual HRESULT STDMETHODCALLTYPE RemoteNext(ULONG celt, IKS_View** rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumView** ppenum) = 0;

 protected:
  ~IEnumView() = default;
};
KS_DECLARE_IID(IEnumView, "{05568A6D-9D6A-4E2A-AEB2-987CC4342E4B}");

// The late-bound members of the interfaces above that the module builds.
KS_DISPATCH_TABLE(IKS_GeoProxy,
  ks::DispPropGet<&IKS_GeoProxy::get_KS_Geometry>(u"KS_Geometry", 1),
  ks::DispPropPut<&IKS_GeoProxy::put_KS_Geometry>(u"KS_Geometry", 1),
  ks::DispMethodOutOnly<&IKS_GeoProxy::GetSGGeometryID>(u"GetSGGeometryID", 2),
  ks::DispMethod<&IKS_GeoProxy::PutSGGeometryID>(u"PutSGGeometryID", 3),
  ks::DispMethod<&IKS_GeoProxy::ReleaseGeometry>(u"ReleaseGeometry", 4),
  ks::DispPropGet<&IKS_GeoProxy::get_KS_Renderable>(u"KS_Renderable", 5),
  ks::DispPropPut<&IKS_GeoProxy::put_KS_Renderable>(u"KS_Renderable", 5))

// The members every PMI collection shares, with their dispids.
#define KS_PMI_COLLECTION_DISPATCH(I)                                  \
  ks::DispPropGet<&I::get_Count>(u"Count", 1),                         \
  ks::DispPropGet<&I::get_Item>(u"Item", DISPID_VALUE),                \
  ks::DispPropGet<&I::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),      \
  ks::DispMethod<&I::Add>(u"Add", 1610743811),                         \
  ks::DispMethod<&I::Remove>(u"Remove", 1610743812),                   \
  ks::DispMethod<&I::Clear>(u"Clear", 1610743813)

KS_DISPATCH_TABLE(IKS_GeoProxys, KS_PMI_COLLECTION_DISPATCH(IKS_GeoProxys))
KS_DISPATCH_TABLE(IKS_Leaders, KS_PMI_COLLECTION_DISPATCH(IKS_Leaders))
// InitializeRendering takes records: vtable only.
KS_DISPATCH_TABLE(IKS_Annotations, KS_PMI_COLLECTION_DISPATCH(IKS_Annotations))
// Members passing records are vtable only.
KS_DISPATCH_TABLE(IKS_AnnotationPlane,
  ks::DispPropGet<&IKS_AnnotationPlane::get_Annotations>(u"Annotations", 1),
  ks::DispPropGet<&IKS_AnnotationPlane::get_DisplayState>(u"DisplayState", 2),
  ks::DispPropPut<&IKS_AnnotationPlane::put_DisplayState>(u"DisplayState", 2),
  ks::DispPropGet<&IKS_AnnotationPlane::get_Visible>(u"Visible", 3),
  ks::DispPropPut<&IKS_AnnotationPlane::put_Visible>(u"Visible", 3),
  ks::DispPropGet<&IKS_AnnotationPlane::get_geometry>(u"geometry", 4),
  ks::DispPropGet<&IKS_AnnotationPlane::get_ID>(u"ID", 6),
  ks::DispPropGet<&IKS_AnnotationPlane::get_AssociatedView>(u"AssociatedView", 7),
  ks::DispPropPut<&IKS_AnnotationPlane::put_AssociatedView>(u"AssociatedView", 7),
  ks::DispPropGet<&IKS_AnnotationPlane::get_Name>(u"Name", 8),
  ks::DispPropPut<&IKS_AnnotationPlane::put_Name>(u"Name", 8),
  ks::DispMethod<&IKS_AnnotationPlane::GetMSXMLFragment>(u"GetMSXMLFragment", 1002),
  ks::DispMethod<&IKS_AnnotationPlane::LoadFromMSXML>(u"LoadFromMSXML", 1003))
KS_DISPATCH_TABLE(IKS_AnnotationPlanePrivate,
  ks::DispMethod<&IKS_AnnotationPlanePrivate::InitializeRendering>(u"InitializeRendering", 3),
  ks::DispMethod<&IKS_AnnotationPlanePrivate::SetOrbisLink>(u"SetOrbisLink", 6),
  ks::DispPropGet<&IKS_AnnotationPlanePrivate::get_GeometryProxy>(u"GeometryProxy", 7),
  ks::DispPropPut<&IKS_AnnotationPlanePrivate::put_GeometryProxy>(u"GeometryProxy", 7),
  ks::DispMethod<&IKS_AnnotationPlanePrivate::SetScaleFactor>(u"SetScaleFactor", 8),
  ks::DispMethodOutOnly<&IKS_AnnotationPlanePrivate::GetScaleFactor>(u"GetScaleFactor", 9))
KS_DISPATCH_TABLE(IKS_AnnotationPlanes, KS_PMI_COLLECTION_DISPATCH(IKS_AnnotationPlanes),
  ks::DispMethod<&IKS_AnnotationPlanes::InitializePMIData>(u"InitializePMIData", 1610743814))
#undef KS_PMI_COLLECTION_DISPATCH

// GetLeader and AddLeader pass point arrays: vtable only.
KS_DISPATCH_TABLE(IKS_Leader,
  ks::DispPropGet<&IKS_Leader::get_StartTerminatorType>(u"StartTerminatorType", 1),
  ks::DispPropPut<&IKS_Leader::put_StartTerminatorType>(u"StartTerminatorType", 1),
  ks::DispPropGet<&IKS_Leader::get_EndTerminatorType>(u"EndTerminatorType", 2),
  ks::DispPropPut<&IKS_Leader::put_EndTerminatorType>(u"EndTerminatorType", 2))

KS_DISPATCH_TABLE(IKS_PMIText,
  ks::DispMethod<&IKS_PMIText::SetTextProperties>(u"SetTextProperties", 1),
  ks::DispMethodOutOnly<&IKS_PMIText::GetTextProperties>(u"GetTextProperties", 2),
  ks::DispMethod<&IKS_PMIText::Append>(u"Append", 3),
  ks::DispMethod<&IKS_PMIText::Count>(u"Count", 4),
  ks::DispPropPut<&IKS_PMIText::put_EndOfLine>(u"EndOfLine", 5),
  ks::DispPropGet<&IKS_PMIText::get_EndOfLine>(u"EndOfLine", 5),
  ks::DispMethod<&IKS_PMIText::SetRGB>(u"SetRGB", 6),
  ks::DispMethodOutOnly<&IKS_PMIText::GetRGB>(u"GetRGB", 7))

// Members passing records (_KS_PointStruct, PMIRenderOptions) or a storage
// are vtable only.
KS_DISPATCH_TABLE(IKS_Annotation,
  ks::DispPropGet<&IKS_Annotation::get_ID>(u"ID", 4),
  ks::DispPropGet<&IKS_Annotation::get_Frame>(u"Frame", 5),
  ks::DispPropPut<&IKS_Annotation::put_Frame>(u"Frame", 5),
  ks::DispPropGet<&IKS_Annotation::get_AnchorPoint>(u"AnchorPoint", 7),
  ks::DispPropPut<&IKS_Annotation::put_AnchorPoint>(u"AnchorPoint", 7),
  ks::DispPropGet<&IKS_Annotation::get_DisplayState>(u"DisplayState", 8),
  ks::DispPropPut<&IKS_Annotation::put_DisplayState>(u"DisplayState", 8),
  ks::DispPropGet<&IKS_Annotation::get_Visible>(u"Visible", 9),
  ks::DispPropPut<&IKS_Annotation::put_Visible>(u"Visible", 9),
  ks::DispPropGet<&IKS_Annotation::get_AssociatedView>(u"AssociatedView", 10),
  ks::DispPropGet<&IKS_Annotation::get_Orientation>(u"Orientation", 11),
  ks::DispPropPut<&IKS_Annotation::put_Orientation>(u"Orientation", 11),
  ks::DispPropGet<&IKS_Annotation::get_Zoomable>(u"Zoomable", 12),
  ks::DispPropPut<&IKS_Annotation::put_Zoomable>(u"Zoomable", 12),
  ks::DispMethod<&IKS_Annotation::GetMSXMLFragment>(u"GetMSXMLFragment", 1005),
  ks::DispMethod<&IKS_Annotation::LoadFromMSXML>(u"LoadFromMSXML", 1008),
  ks::DispMethod<&IKS_Annotation::GetTypeName>(u"GetTypeName", 1012),
  ks::DispMethod<&IKS_Annotation::GetDescription>(u"GetDescription", 1013),
  ks::DispMethod<&IKS_Annotation::IsTypeSupported>(u"IsTypeSupported", 1015),
  ks::DispMethod<&IKS_Annotation::GetGeometriesCount>(u"GetGeometriesCount", 1016),
  ks::DispMethod<&IKS_Annotation::GetGeometry>(u"GetGeometry", 1017),
  ks::DispMethod<&IKS_Annotation::AreAnnotationsAssociated>(u"AreAnnotationsAssociated", 1018),
  ks::DispMethodOutOnly<&IKS_Annotation::GetRGB>(u"GetRGB", 1019),
  ks::DispMethod<&IKS_Annotation::SetRGB>(u"SetRGB", 1020),
  ks::DispMethod<&IKS_Annotation::IsDisplayScreenParallel>(u"IsDisplayScreenParallel", 1021),
  ks::DispMethod<&IKS_Annotation::SetDisplayScreenParallel>(u"SetDisplayScreenParallel", 1022),
  ks::DispMethod<&IKS_Annotation::GetWordWrapWidth>(u"GetWordWrapWidth", 1023),
  ks::DispMethod<&IKS_Annotation::SetWordWrapWidth>(u"SetWordWrapWidth", 1024))

KS_DISPATCH_TABLE(IKS_AnnotationPrivate,
  ks::DispMethod<&IKS_AnnotationPrivate::SaveBinaries>(u"SaveBinaries", 1006),
  ks::DispMethod<&IKS_AnnotationPrivate::LoadBinaries>(u"LoadBinaries", 1007),
  ks::DispMethod<&IKS_AnnotationPrivate::SetTextureManager>(u"SetTextureManager", 1004),
  ks::DispMethod<&IKS_AnnotationPrivate::GetSGGeoIdFromGeoProxy>(u"GetSGGeoIdFromGeoProxy", 1014),
  ks::DispMethod<&IKS_AnnotationPrivate::SetOrbisLink>(u"SetOrbisLink", 1016),
  ks::DispMethod<&IKS_AnnotationPrivate::SelectGeoproxies>(u"SelectGeoproxies", 1017),
  ks::DispPropGet<&IKS_AnnotationPrivate::get_GeoProxys>(u"GeoProxys", 1),
  ks::DispPropGet<&IKS_AnnotationPrivate::get_Leaders>(u"Leaders", 3),
  ks::DispPropPut<&IKS_AnnotationPrivate::put_AnnotationPlane>(u"AnnotationPlane", 4),
  ks::DispPropGet<&IKS_AnnotationPrivate::get_AnnotationPlane>(u"AnnotationPlane", 4))

KS_EMPTY_DISPATCH_TABLE(IKS_Note)
KS_DISPATCH_TABLE(IKS_NotePrivate,
  ks::DispPropGet<&IKS_NotePrivate::get_Text>(u"Text", 1),
  ks::DispPropPut<&IKS_NotePrivate::put_Text>(u"Text", 1),
  ks::DispPropGet<&IKS_NotePrivate::get_DownText>(u"DownText", 2),
  ks::DispPropPut<&IKS_NotePrivate::put_DownText>(u"DownText", 2))

KS_DISPATCH_TABLE(IKS_Datum,
  ks::DispPropGet<&IKS_Datum::get_DatumType>(u"DatumType", 8),
  ks::DispPropPut<&IKS_Datum::put_DatumType>(u"DatumType", 8),
  ks::DispPropGet<&IKS_Datum::get_Target>(u"Target", 9),
  ks::DispPropPut<&IKS_Datum::put_Target>(u"Target", 9))
KS_DISPATCH_TABLE(IKS_DatumPrivate,
  ks::DispPropGet<&IKS_DatumPrivate::get_UpText>(u"UpText", 4),
  ks::DispPropPut<&IKS_DatumPrivate::put_UpText>(u"UpText", 4),
  ks::DispPropGet<&IKS_DatumPrivate::get_DownText>(u"DownText", 6),
  ks::DispPropPut<&IKS_DatumPrivate::put_DownText>(u"DownText", 6),
  ks::DispMethodOutOnly<&IKS_DatumPrivate::GetLetter>(u"GetLetter", 1000))
KS_DISPATCH_TABLE(IKS_Datums,
  ks::DispPropGet<&IKS_Datums::get_Count>(u"Count", 1),
  ks::DispPropGet<&IKS_Datums::get_Item>(u"Item", DISPID_VALUE),
  ks::DispPropGet<&IKS_Datums::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
  ks::DispMethod<&IKS_Datums::Add>(u"Add", 1610743811),
  ks::DispMethod<&IKS_Datums::Remove>(u"Remove", 1610743812),
  ks::DispMethod<&IKS_Datums::Clear>(u"Clear", 1610743813))

KS_DISPATCH_TABLE(IKS_FeatureControlFrame,
  ks::DispPropGet<&IKS_FeatureControlFrame::get_type>(u"type", 4),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_type>(u"type", 4),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_ValueType>(u"ValueType", 5),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_ValueType>(u"ValueType", 5),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_Modifier>(u"Modifier", 6),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_Modifier>(u"Modifier", 6),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_PrimaryRefDat>(u"PrimaryRefDat", 7),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_PrimaryRefDat>(u"PrimaryRefDat", 7),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_PrimaryRefMod>(u"PrimaryRefMod", 8),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_PrimaryRefMod>(u"PrimaryRefMod", 8),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_SecondaryRefDat>(u"SecondaryRefDat", 9),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_SecondaryRefDat>(u"SecondaryRefDat", 9),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_SecondaryRefMod>(u"SecondaryRefMod", 10),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_SecondaryRefMod>(u"SecondaryRefMod", 10),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_TertiaryRefDat>(u"TertiaryRefDat", 11),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_TertiaryRefDat>(u"TertiaryRefDat", 11),
  ks::DispPropGet<&IKS_FeatureControlFrame::get_TertiaryRefMod>(u"TertiaryRefMod", 12),
  ks::DispPropPut<&IKS_FeatureControlFrame::put_TertiaryRefMod>(u"TertiaryRefMod", 12),
  ks::DispMethodOutOnly<&IKS_FeatureControlFrame::GetRowCount>(u"GetRowCount", 1000))
KS_DISPATCH_TABLE(IKS_FeatureControlFramePrivate,
  ks::DispPropGet<&IKS_FeatureControlFramePrivate::get_Value>(u"Value", 14),
  ks::DispPropPut<&IKS_FeatureControlFramePrivate::put_Value>(u"Value", 14),
  ks::DispPropGet<&IKS_FeatureControlFramePrivate::get_AboveText>(u"AboveText", 17),
  ks::DispPropPut<&IKS_FeatureControlFramePrivate::put_AboveText>(u"AboveText", 17),
  ks::DispPropGet<&IKS_FeatureControlFramePrivate::get_BelowText>(u"BelowText", 18),
  ks::DispPropPut<&IKS_FeatureControlFramePrivate::put_BelowText>(u"BelowText", 18),
  ks::DispPropGet<&IKS_FeatureControlFramePrivate::get_BeforeText>(u"BeforeText", 19),
  ks::DispPropPut<&IKS_FeatureControlFramePrivate::put_BeforeText>(u"BeforeText", 19),
  ks::DispPropGet<&IKS_FeatureControlFramePrivate::get_AfterText>(u"AfterText", 20),
  ks::DispPropPut<&IKS_FeatureControlFramePrivate::put_AfterText>(u"AfterText", 20),
  ks::DispMethodOutOnly<&IKS_FeatureControlFramePrivate::AddRow>(u"AddRow", 15),
  ks::DispMethod<&IKS_FeatureControlFramePrivate::DeleteRow>(u"DeleteRow", 16),
  ks::DispMethod<&IKS_FeatureControlFramePrivate::GetPrimaryReferenceDatumLetter>(u"GetPrimaryReferenceDatumLetter", 1000),
  ks::DispMethod<&IKS_FeatureControlFramePrivate::GetSecondaryReferenceDatumLetter>(u"GetSecondaryReferenceDatumLetter", 1001),
  ks::DispMethod<&IKS_FeatureControlFramePrivate::GetTertiaryReferenceDatumLetter>(u"GetTertiaryReferenceDatumLetter", 1002))

// The records (extremities, funnel, line and value data) are vtable only.
KS_DISPATCH_TABLE(IKS_Dimension,
  ks::DispPropPut<&IKS_Dimension::put_Offset>(u"Offset", 6),
  ks::DispPropGet<&IKS_Dimension::get_Offset>(u"Offset", 6),
  ks::DispPropPut<&IKS_Dimension::put_type>(u"type", 7),
  ks::DispPropGet<&IKS_Dimension::get_type>(u"type", 7),
  ks::DispPropPut<&IKS_Dimension::put_Value>(u"Value", 8),
  ks::DispPropGet<&IKS_Dimension::get_Value>(u"Value", 8),
  ks::DispPropPut<&IKS_Dimension::put_Symbol>(u"Symbol", 9),
  ks::DispPropGet<&IKS_Dimension::get_Symbol>(u"Symbol", 9),
  ks::DispPropPut<&IKS_Dimension::put_DualDispMode>(u"DualDispMode", 18),
  ks::DispPropGet<&IKS_Dimension::get_DualDispMode>(u"DualDispMode", 18),
  ks::DispPropPut<&IKS_Dimension::put_Score>(u"Score", 10),
  ks::DispPropGet<&IKS_Dimension::get_Score>(u"Score", 10),
  ks::DispPropPut<&IKS_Dimension::put_ScoreGroup>(u"ScoreGroup", 11),
  ks::DispPropGet<&IKS_Dimension::get_ScoreGroup>(u"ScoreGroup", 11),
  ks::DispPropPut<&IKS_Dimension::put_FrameGroup>(u"FrameGroup", 13),
  ks::DispPropGet<&IKS_Dimension::get_FrameGroup>(u"FrameGroup", 13),
  ks::DispPropPut<&IKS_Dimension::put_AngleSector>(u"AngleSector", 14),
  ks::DispPropGet<&IKS_Dimension::get_AngleSector>(u"AngleSector", 14),
  ks::DispPropPut<&IKS_Dimension::put_Orientation>(u"Orientation", 15),
  ks::DispPropGet<&IKS_Dimension::get_Orientation>(u"Orientation", 15),
  ks::DispPropPut<&IKS_Dimension::put_Position>(u"Position", 16),
  ks::DispPropGet<&IKS_Dimension::get_Position>(u"Position", 16),
  ks::DispPropPut<&IKS_Dimension::put_TextBoxMode>(u"TextBoxMode", 17),
  ks::DispPropGet<&IKS_Dimension::get_TextBoxMode>(u"TextBoxMode", 17),
  ks::DispPropPut<&IKS_Dimension::put_FontType>(u"FontType", 25),
  ks::DispPropGet<&IKS_Dimension::get_FontType>(u"FontType", 25),
  ks::DispPropPut<&IKS_Dimension::put_FontSize>(u"FontSize", 26),
  ks::DispPropGet<&IKS_Dimension::get_FontSize>(u"FontSize", 26),
  ks::DispPropPut<&IKS_Dimension::put_DimLineOffsetX>(u"DimLineOffsetX", 27),
  ks::DispPropGet<&IKS_Dimension::get_DimLineOffsetX>(u"DimLineOffsetX", 27),
  ks::DispPropPut<&IKS_Dimension::put_DimLineOffsetY>(u"DimLineOffsetY", 28),
  ks::DispPropGet<&IKS_Dimension::get_DimLineOffsetY>(u"DimLineOffsetY", 28))

KS_DISPATCH_TABLE(IKS_LineWeld,
  ks::DispPropGet<&IKS_LineWeld::get_ArrowSideType>(u"ArrowSideType", 1),
  ks::DispPropPut<&IKS_LineWeld::put_ArrowSideType>(u"ArrowSideType", 1),
  ks::DispPropGet<&IKS_LineWeld::get_ArrowSideValue>(u"ArrowSideValue", 2),
  ks::DispPropPut<&IKS_LineWeld::put_ArrowSideValue>(u"ArrowSideValue", 2),
  ks::DispPropGet<&IKS_LineWeld::get_ArrowSideSupplementType>(u"ArrowSideSupplementType", 3),
  ks::DispPropPut<&IKS_LineWeld::put_ArrowSideSupplementType>(u"ArrowSideSupplementType", 3),
  ks::DispPropGet<&IKS_LineWeld::get_ArrowSideLongitudinalValue>(u"ArrowSideLongitudinalValue", 4),
  ks::DispPropPut<&IKS_LineWeld::put_ArrowSideLongitudinalValue>(u"ArrowSideLongitudinalValue", 4),
  ks::DispPropGet<&IKS_LineWeld::get_ArrowSideStaggeredValue>(u"ArrowSideStaggeredValue", 5),
  ks::DispPropPut<&IKS_LineWeld::put_ArrowSideStaggeredValue>(u"ArrowSideStaggeredValue", 5),
  ks::DispPropGet<&IKS_LineWeld::get_ArrowSideFinishSymbol>(u"ArrowSideFinishSymbol", 6),
  ks::DispPropPut<&IKS_LineWeld::put_ArrowSideFinishSymbol>(u"ArrowSideFinishSymbol", 6),
  ks::DispPropGet<&IKS_LineWeld::get_OtherSideValue>(u"OtherSideValue", 7),
  ks::DispPropPut<&IKS_LineWeld::put_OtherSideValue>(u"OtherSideValue", 7),
  ks::DispPropGet<&IKS_LineWeld::get_OtherSideSupplementType>(u"OtherSideSupplementType", 8),
  ks::DispPropPut<&IKS_LineWeld::put_OtherSideSupplementType>(u"OtherSideSupplementType", 8),
  ks::DispPropGet<&IKS_LineWeld::get_OtherSideLongitudinalValue>(u"OtherSideLongitudinalValue", 9),
  ks::DispPropPut<&IKS_LineWeld::put_OtherSideLongitudinalValue>(u"OtherSideLongitudinalValue", 9),
  ks::DispPropGet<&IKS_LineWeld::get_OtherSideStaggeredValue>(u"OtherSideStaggeredValue", 10),
  ks::DispPropPut<&IKS_LineWeld::put_OtherSideStaggeredValue>(u"OtherSideStaggeredValue", 10))

KS_DISPATCH_TABLE(IKS_SurfaceFinish,
  ks::DispPropGet<&IKS_SurfaceFinish::get_LayType>(u"LayType", 4),
  ks::DispPropPut<&IKS_SurfaceFinish::put_LayType>(u"LayType", 4),
  ks::DispPropGet<&IKS_SurfaceFinish::get_RoughnessType>(u"RoughnessType", 5),
  ks::DispPropPut<&IKS_SurfaceFinish::put_RoughnessType>(u"RoughnessType", 5),
  ks::DispPropGet<&IKS_SurfaceFinish::get_ContactAreaType>(u"ContactAreaType", 6),
  ks::DispPropPut<&IKS_SurfaceFinish::put_ContactAreaType>(u"ContactAreaType", 6),
  ks::DispPropGet<&IKS_SurfaceFinish::get_Field1>(u"Field1", 7),
  ks::DispPropPut<&IKS_SurfaceFinish::put_Field1>(u"Field1", 7),
  ks::DispPropGet<&IKS_SurfaceFinish::get_Field2>(u"Field2", 8),
  ks::DispPropPut<&IKS_SurfaceFinish::put_Field2>(u"Field2", 8),
  ks::DispPropGet<&IKS_SurfaceFinish::get_Field3>(u"Field3", 9),
  ks::DispPropPut<&IKS_SurfaceFinish::put_Field3>(u"Field3", 9),
  ks::DispPropGet<&IKS_SurfaceFinish::get_Field4>(u"Field4", 10),
  ks::DispPropPut<&IKS_SurfaceFinish::put_Field4>(u"Field4", 10),
  ks::DispPropGet<&IKS_SurfaceFinish::get_Field5>(u"Field5", 11),
  ks::DispPropPut<&IKS_SurfaceFinish::put_Field5>(u"Field5", 11),
  ks::DispPropGet<&IKS_SurfaceFinish::get_Field6>(u"Field6", 12),
  ks::DispPropPut<&IKS_SurfaceFinish::put_Field6>(u"Field6", 12))

KS_EMPTY_DISPATCH_TABLE(IKS_View)
KS_DISPATCH_TABLE(IKS_Views,
  ks::DispPropGet<&IKS_Views::get_Count>(u"Count", 1),
  ks::DispPropGet<&IKS_Views::get_Item>(u"Item", DISPID_VALUE),
  ks::DispPropGet<&IKS_Views::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
  ks::DispMethod<&IKS_Views::Add>(u"Add", 1610743811),
  ks::DispMethod<&IKS_Views::Remove>(u"Remove", 1610743812),
  ks::DispMethod<&IKS_Views::Clear>(u"Clear", 1610743813))

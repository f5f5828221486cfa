// The 2D importer object model (KS_ImporterSDK): the interfaces an SDK
// importer fills a 2D drawing through. A page holds paper spaces (drawings),
// a paper space holds layers, a layer holds drawables; appearances say how
// a drawable is drawn, transforms travel with layers and paper spaces, and
// every drawable reports a 2D bounding box.
//
//   ks::ComPtr<IKS_Page> page;        app2->CreatePage(page.Put());
//   ks::ComPtr<IKS_PaperSpace> sheet; page->CreateDrawing(sheet.Put());
//   ks::ComPtr<IKS_PaperSpaces> all;  page->get_Drawings(all.Put());
//   all->Add(VariantOf(sheet));       // VT_DISPATCH
//
// Rules shared by the model:
// - Collections (paper spaces, layers, drawables, attributes): Item is
//   1-based and adds a reference; Remove takes a 1-based VT_INT; Add takes a
//   VT_DISPATCH answering the element interface.
// - Arrays handed out (RGBColor, Matrix, getPoints) are allocated with
//   new[] and the receiver frees them with delete[].
// - Names keep null apart from empty: a name never set reads back null.
// - Points are _KS_PointStruct (x, y, z); the model uses x and y and carries z.
#pragma once

#include <cstdint>

#include "import/sdkapp/iks_attributes.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/guid.h"
#include "platform/com/ienum_of.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "pmi/iks_pmi.h"

struct IStorage;

enum LineStyle : int32_t {
  Solid = 0,
  Dashed = 1,
  Dotted = 2,
  Dash_Dot = 3,
  Dash_Dot_Dot = 4,
  Hidden = 5,
  Dash_Dot_Dot_Dot = 6,
  LongDash_ShortDash = 7,
  LongDash_TripleDot = 8,
  LongDash_DoubleDot = 9,
  DoubleDash_Dot = 10,
  LongDash_DoubleShortDash = 11,
  CustomDashPattern = 12,
};

enum LineCapStyle : int32_t {
  LineCapStyleNone = 0,
  LineCapStyleSquare = 1,
  LineCapStyleCircle = 2,
  LineCapStyleDiamond = 3,
  LineCapStyleFilledArrow = 4,
};

enum FillStyle : int32_t {
  Empty = 0,
  SolidFill,
  SolidLine,
  DashedLine,
  DottedLine,
  Solid_Dashed_Solid,
  FillStyleHorizontal,
  FillStyleVertical,
  FillStyleForwardDiagonal,
  FillStyleBackwardDiagonal,
  FillStyleCross,
  FillStyleLargeGrid,
  FillStyleDiagonalCross,
  FillStyle05Percent,
  FillStyle10Percent,
  FillStyle20Percent,
  FillStyle25Percent,
  FillStyle30Percent,
  FillStyle40Percent,
  FillStyle50Percent,
  FillStyle60Percent,
  FillStyle70Percent,
  FillStyle75Percent,
  FillStyle80Percent,
  FillStyle90Percent,
  FillStyleLightDownwardDiagonal,
  FillStyleLightUpwardDiagonal,
  FillStyleDarkDownwardDiagonal,
  FillStyleDarkUpwardDiagonal,
  FillStyleWideDownwardDiagonal,
  FillStyleWideUpwardDiagonal,
  FillStyleLightVertical,
  FillStyleLightHorizontal,
  FillStyleNarrowVertical,
  FillStyleNarrowHorizontal,
  FillStyleDarkVertical,
  FillStyleDarkHorizontal,
  FillStyleDashedDownwardDiagonal,
  FillStyleDashedUpwardDiagonal,
  FillStyleDashedHorizontal,
  FillStyleDashedVertical,
  FillStyleSmallConfetti,
  FillStyleLargeConfetti,
  FillStyleZigZag,
  FillStyleWave,
  FillStyleDiagonalBrick,
  FillStyleHorizontalBrick,
  FillStyleWeave,
  FillStylePlaid,
  FillStyleDivot,
  FillStyleDottedGrid,
  FillStyleDottedDiamond,
  FillStyleShingle,
  FillStyleTrellis,
  FillStyleSphere,
  FillStyleSmallGrid,
  FillStyleSmallCheckerBoard,
  FillStyleLargeCheckerBoard,
  FillStyleOutlinedDiamond,
  FillStyleSolidDiamond,
};
static_assert(FillStyleSolidDiamond == 59);

// ---- Transform, bounding box -------------------------------------------

// A 4x4 matrix of doubles, row-major, points as row vectors (translation in
// elements 12 and 13), with its inverse kept in step. Scale, translation
// and rotation puts compose on the right (M := M x B).
struct IKS_Transform : IDispatch {
  // new[] array of 16 doubles the caller frees with delete[].
  virtual HRESULT STDMETHODCALLTYPE get_Matrix(double** mat) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Matrix(double* mat) = 0;
  virtual HRESULT STDMETHODCALLTYPE Concatenate(IKS_Transform* xform) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetIdentity() = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Scale_X(double s) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Scale_Y(double s) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Translate_X(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Translate_X(double t) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Translate_Y(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Translate_Y(double t) = 0;
  // Radians, counter-clockwise in a y-up drawing.
  virtual HRESULT STDMETHODCALLTYPE put_Rotate(double a) = 0;

 protected:
  ~IKS_Transform() = default;
};
KS_DECLARE_IID(IKS_Transform, "{5DF583F2-E8AD-4394-9D97-C9164D8359B7}");

struct IKS_BoundingBox2D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_MinX(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxX(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxY(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MinY(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Area(double* out) = 0;
  // A new box; (0, 0, 0, 0) when the boxes are disjoint.
  virtual HRESULT STDMETHODCALLTYPE Intersection(IKS_BoundingBox2D* box, IKS_BoundingBox2D** intersect) = 0;

 protected:
  ~IKS_BoundingBox2D() = default;
};
KS_DECLARE_IID(IKS_BoundingBox2D, "{C6F379E9-7215-4BE2-B53A-771F291E8BF6}");

struct IKS_BoundingBoxInternal : IUnknown {
  // Four doubles: minX, minY, maxX, maxY.
  virtual HRESULT STDMETHODCALLTYPE put_coords(double* coords) = 0;

 protected:
  ~IKS_BoundingBoxInternal() = default;
};
KS_DECLARE_IID(IKS_BoundingBoxInternal, "{5EDD0E78-1C01-4FFA-BF5C-C6F75865863F}");

// ---- Appearances --------------------------------------------------------

struct IKS_Appearance : IUnknown {
  // new[] array of three floats (r, g, b) the caller frees with delete[].
  virtual HRESULT STDMETHODCALLTYPE get_RGBColor(float** rgb) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RGBColor(float* rgb) = 0;
  // Each component x 255, truncated toward zero, unclamped.
  virtual HRESULT STDMETHODCALLTYPE GetIntRGBColor(int* r, int* g, int* b) = 0;

 protected:
  ~IKS_Appearance() = default;
};
KS_DECLARE_IID(IKS_Appearance, "{C51860FB-3AE0-4DC6-AB00-DB58D9ED35AD}");

struct IKS_LineAppearance : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Style(LineStyle* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(LineStyle style) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(double* out) = 0;
  // A negative width is ignored.
  virtual HRESULT STDMETHODCALLTYPE put_Width(double width) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StartCap(LineCapStyle* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartCap(LineCapStyle cap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndCap(LineCapStyle* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndCap(LineCapStyle cap) = 0;
  // Comma-separated dash and gap lengths in pen widths. A put makes the
  // style CustomDashPattern.
  virtual HRESULT STDMETHODCALLTYPE get_CustomDashPatternString(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CustomDashPatternString(BSTR text) = 0;

 protected:
  ~IKS_LineAppearance() = default;
};
KS_DECLARE_IID(IKS_LineAppearance, "{4C5168C9-B717-4D65-A549-23558738A0C3}");

struct IKS_FillAppearance : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Style(FillStyle* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(FillStyle style) = 0;

 protected:
  ~IKS_FillAppearance() = default;
};
KS_DECLARE_IID(IKS_FillAppearance, "{4566C8D0-2E85-4C78-9D1C-58F897ED244D}");

struct IKS_Text2DAppearance : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_FontName(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FontName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PointHeight(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PointHeight(double height) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Angle(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Angle(double degrees) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WidthScale(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WidthScale(double scale) = 0;

 protected:
  ~IKS_Text2DAppearance() = default;
};
KS_DECLARE_IID(IKS_Text2DAppearance, "{86DBCF9F-DA3D-4D6A-9EBB-8EC88524CB5E}");

// ---- Drawables ----------------------------------------------------------

// Type codes of IKS_Drawable::get_Type.
enum KS_DrawableType : int {
  kDrawableMetafileImage = 0,
  kDrawableBitmapImage = 1,
  kDrawablePolyline = 2,
  kDrawableEllipse = 3,
  kDrawableArc = 5,
  kDrawableText = 6,
  kDrawablePolygon = 7,
  kDrawablePolyLineMaker = 8,
  kDrawableComposite = 9,
};

struct IKS_Drawable : IUnknown {
  // Recomputes the drawable's own box object and hands it out.
  virtual HRESULT STDMETHODCALLTYPE get_BoundingBox(IKS_BoundingBox2D** out) = 0;
  // S_OK and null when the drawable has none.
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(IKS_Appearance** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Appearance(IKS_Appearance* appearance) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(int* out) = 0;
  // Pages bulk data out to the named cache file (polygons and polyline
  // makers); E_NOTIMPL for drawables that keep no pageable data.
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_Drawable() = default;
};
KS_DECLARE_IID(IKS_Drawable, "{FD06FE16-506C-4680-8447-A50E709628E7}");

// How a drawable draws itself: emfGenerator is the layer's metafile
// generator (an object of this module), the origin shifts the drawing and
// drawingHeight flips it vertically.
struct IKS_PrivateDrawable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SaveOnEmf(IUnknown* emfGenerator, double XOrigin, double YOrigin,
                                              double drawingHeight) = 0;

 protected:
  ~IKS_PrivateDrawable() = default;
};
KS_DECLARE_IID(IKS_PrivateDrawable, "{E4333048-3B9A-404A-BFF1-D893E371EB6C}");

// The enumerators' shape (Next hands out elements with a reference added;
// S_FALSE when fewer than asked remained).
template <class Element>
using IKS_EnumOf = ks::IEnumOf<Element>;

// The members of the model's collections, in slot order; the last member
// is SaveDataOnCache (attributes have GetByName there instead).
template <class Element>
struct IKS_2DCollectionOf : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, Element** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  // Passes the call on to every element; always S_OK.
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_2DCollectionOf() = default;
};

struct IKS_Drawables : IKS_2DCollectionOf<IKS_Drawable> {};
KS_DECLARE_IID(IKS_Drawables, "{48409F3C-D668-47BF-9B89-F7A6CD9BDE5E}");
struct IEnumDrawable : IKS_EnumOf<IKS_Drawable> {};
KS_DECLARE_IID(IEnumDrawable, "{8CB9735A-AF55-4E7D-AD5A-BB1772C6B724}");
struct IEnumAttribute : IKS_EnumOf<IKS_Attribute> {};
KS_DECLARE_IID(IEnumAttribute, "{B35FD488-211C-49FA-8114-ED03640BBF66}");

struct IKS_Arc2D : IDispatch {
  // Origin get reports x and y and 0 for z.
  virtual HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Radius(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Radius(double r) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StartPoint(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartPoint(_KS_PointStruct p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndPoint(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndPoint(_KS_PointStruct p) = 0;

 protected:
  ~IKS_Arc2D() = default;
};
KS_DECLARE_IID(IKS_Arc2D, "{34137297-5835-48DF-A63C-C36916A6E59B}");

struct IKS_Ellipse2D : IDispatch {
  // The point gets report x and y and 0 for z.
  virtual HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MajorRadius(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MajorRadius(double r) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MinorRadius(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MinorRadius(double r) = 0;
  // Degrees.
  virtual HRESULT STDMETHODCALLTYPE get_MajorAxisAngle(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_MajorAxisAngle(double a) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_StartPoint(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_StartPoint(_KS_PointStruct p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EndPoint(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_EndPoint(_KS_PointStruct p) = 0;

 protected:
  ~IKS_Ellipse2D() = default;
};
KS_DECLARE_IID(IKS_Ellipse2D, "{7B14B090-3A9D-4BB6-9F46-C9B51A463A6E}");

struct IKS_Polyline2D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Add(_KS_PointStruct point) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPoints(_KS_PointStruct* points, int Count) = 0;
  // 0-based.
  virtual HRESULT STDMETHODCALLTYPE getPoint(int index, _KS_PointStruct* point) = 0;
  // A new[] array of min(Count, points) points from the start.
  virtual HRESULT STDMETHODCALLTYPE getPoints(_KS_PointStruct** points, int Count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(int* out) = 0;

 protected:
  ~IKS_Polyline2D() = default;
};
KS_DECLARE_IID(IKS_Polyline2D, "{46D09B81-BF95-4F49-B6EF-895CAA4C71EF}");

struct IKS_Polygon2D : IDispatch {
  // Replaces every point; waits while system memory is short.
  virtual HRESULT STDMETHODCALLTYPE SetPoints(_KS_PointStruct* points, int Count) = 0;
  // A new[] array of every point (null and 0 when there are none).
  virtual HRESULT STDMETHODCALLTYPE getPoints(_KS_PointStruct** points, int* Count) = 0;

 protected:
  ~IKS_Polygon2D() = default;
};
KS_DECLARE_IID(IKS_Polygon2D, "{04DFD752-DDC4-40E5-AFA6-414798D25165}");

struct IKS_Composite : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables** out) = 0;

 protected:
  ~IKS_Composite() = default;
};
KS_DECLARE_IID(IKS_Composite, "{A16A573C-DF60-43DE-8D41-30757BA5B850}");

struct IKS_Text2D : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Text(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Text(BSTR text) = 0;
  // The left end of the baseline.
  virtual HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) = 0;

 protected:
  ~IKS_Text2D() = default;
};
KS_DECLARE_IID(IKS_Text2D, "{F9B409B3-F3F7-4D41-87B4-239BA2289096}");

struct IKS_RasterImage : IDispatch {
  // Copies the file into the temporary folder and, for a bitmap, measures it.
  virtual HRESULT STDMETHODCALLTYPE LoadImage(BSTR fileName, VARIANT_BOOL* res) = 0;
  // The private copy's name; null before any load.
  virtual HRESULT STDMETHODCALLTYPE get_ImageFileName(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Origin(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Origin(_KS_PointStruct p) = 0;
  // Millimetres.
  virtual HRESULT STDMETHODCALLTYPE get_Width(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(double w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(double h) = 0;
  // Degrees.
  virtual HRESULT STDMETHODCALLTYPE get_RotationAngle(double* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RotationAngle(double a) = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadImageFromStorage(IStorage* storage, BSTR fileName, VARIANT_BOOL* res) = 0;

 protected:
  ~IKS_RasterImage() = default;
};
KS_DECLARE_IID(IKS_RasterImage, "{690F78A7-6557-4228-A5AC-EB8B38F99ED8}");

// Many short segments without an object each: grouped by pen, joined into
// polylines where their ends meet when the layer is drawn.
struct IKS_PolyLineMaker : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE AddElement(float r, float g, float b, float Width, LineStyle ls, float p1x,
                                               float p1y, float p2x, float p2y) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPoints(float r, float g, float b, float Width, LineStyle ls,
                                              _KS_PointStruct* points, int Count) = 0;
  // The tolerance of every maker in the process (0.001 at load).
  virtual HRESULT STDMETHODCALLTYPE put_PointTolerance(float tolerance) = 0;

 protected:
  ~IKS_PolyLineMaker() = default;
};
KS_DECLARE_IID(IKS_PolyLineMaker, "{2C65813B-5362-4C7B-A269-092CD46084DA}");

// Declared for the type library only: no class implements them.
struct IKS_Duplicate : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Drawable(IKS_Drawable** out) = 0;

 protected:
  ~IKS_Duplicate() = default;
};
KS_DECLARE_IID(IKS_Duplicate, "{32FD479F-6509-4A8D-A839-BBD54ECBF9A6}");
struct IKS_DuplicateInternal : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE put_Drawable(IKS_Drawable* drawable) = 0;

 protected:
  ~IKS_DuplicateInternal() = default;
};
KS_DECLARE_IID(IKS_DuplicateInternal, "{61296335-391A-416A-9B9F-766FAE549FC4}");

// ---- Layers, paper spaces, page ----------------------------------------

struct IKS_Layer : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Drawables(IKS_Drawables** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Attributes(IKS_Attributes** out) = 0;
  // S_OK and null while no transform was set.
  virtual HRESULT STDMETHODCALLTYPE get_Transform(IKS_Transform** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Transform(IKS_Transform* xform) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) = 0;
  // Only VARIANT_TRUE makes the layer visible.
  virtual HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;
  // Renders the drawables into an enhanced metafile on metaFileName, which
  // changes only when the whole file was written; a file that cannot be
  // started (a missing folder) answers HRESULT_FROM_WIN32(ERROR_CANNOT_MAKE),
  // one that cannot be written or put in place (a folder as target)
  // HRESULT_FROM_WIN32(ERROR_WRITE_FAULT).
  virtual HRESULT STDMETHODCALLTYPE SaveToEmf(double Width, double Height, double originX, double originY,
                                              BSTR metaFileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_Layer() = default;
};
KS_DECLARE_IID(IKS_Layer, "{52483A96-770F-4822-9C2C-468919835AED}");

struct IKS_Layers : IKS_2DCollectionOf<IKS_Layer> {};
KS_DECLARE_IID(IKS_Layers, "{9660F25B-917C-4A7A-814B-0C372612A63D}");
struct IEnumLayer : IKS_EnumOf<IKS_Layer> {};
KS_DECLARE_IID(IEnumLayer, "{BF2BCE21-E267-481C-B783-4E46E0EE6506}");

struct IKS_PaperSpace : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Layers(IKS_Layers** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(float w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(float h) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ID(LONG* out) = 0;

 protected:
  ~IKS_PaperSpace() = default;
};
KS_DECLARE_IID(IKS_PaperSpace, "{8EBA1F4A-137C-4FDA-861B-3339FAE2DBAB}");

struct IKS_PaperSpace2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Position(_KS_PointStruct p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Transformation(IKS_Transform** out) = 0;
  // Null changes nothing.
  virtual HRESULT STDMETHODCALLTYPE put_Transformation(IKS_Transform* xform) = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveDataOnCache(BSTR fileName) = 0;

 protected:
  ~IKS_PaperSpace2() = default;
};
KS_DECLARE_IID(IKS_PaperSpace2, "{6EA4B41E-8B42-4CE5-8D14-A1ED5CD8A259}");

struct IKS_PaperSpaces : IKS_2DCollectionOf<IKS_PaperSpace> {};
KS_DECLARE_IID(IKS_PaperSpaces, "{F36BF882-028C-448D-A39F-E573A1462DD7}");
struct IEnumPaperSpace : IKS_EnumOf<IKS_PaperSpace> {};
KS_DECLARE_IID(IEnumPaperSpace, "{500F3A58-17D0-465B-A307-8A638C86A1AB}");

struct IKS_Page : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Drawings(IKS_PaperSpaces** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Width(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Width(float w) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(float* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(float h) = 0;
  // A new paper space, not yet in Drawings.
  virtual HRESULT STDMETHODCALLTYPE CreateDrawing(IKS_PaperSpace** out) = 0;

 protected:
  ~IKS_Page() = default;
};
KS_DECLARE_IID(IKS_Page, "{32EE829C-DF36-4F3A-A740-D4561AAB1852}");

// ---- Late binding -------------------------------------------------------
// Members taking points or arrays are reached through the vtable only.

KS_DISPATCH_TABLE(IKS_Transform,
                  ks::DispMethod<&IKS_Transform::Concatenate>(u"Concatenate", 3),
                  ks::DispMethod<&IKS_Transform::SetIdentity>(u"SetIdentity", 4),
                  ks::DispPropPut<&IKS_Transform::put_Scale_X>(u"Scale_X", 5),
                  ks::DispPropPut<&IKS_Transform::put_Scale_Y>(u"Scale_Y", 6),
                  ks::DispPropGet<&IKS_Transform::get_Translate_X>(u"Translate_X", 7),
                  ks::DispPropPut<&IKS_Transform::put_Translate_X>(u"Translate_X", 7),
                  ks::DispPropGet<&IKS_Transform::get_Translate_Y>(u"Translate_Y", 8),
                  ks::DispPropPut<&IKS_Transform::put_Translate_Y>(u"Translate_Y", 8),
                  ks::DispPropPut<&IKS_Transform::put_Rotate>(u"Rotate", 9))

KS_DISPATCH_TABLE(IKS_BoundingBox2D,
                  ks::DispPropGet<&IKS_BoundingBox2D::get_MinX>(u"MinX", 1),
                  ks::DispPropGet<&IKS_BoundingBox2D::get_MaxX>(u"MaxX", 2),
                  ks::DispPropGet<&IKS_BoundingBox2D::get_MaxY>(u"MaxY", 3),
                  ks::DispPropGet<&IKS_BoundingBox2D::get_MinY>(u"MinY", 4),
                  ks::DispPropGet<&IKS_BoundingBox2D::get_Width>(u"Width", 5),
                  ks::DispPropGet<&IKS_BoundingBox2D::get_Height>(u"Height", 6),
                  ks::DispPropGet<&IKS_BoundingBox2D::get_Area>(u"Area", 7),
                  ks::DispMethod<&IKS_BoundingBox2D::Intersection>(u"Intersection", 8))

KS_DISPATCH_TABLE(IKS_LineAppearance,
                  ks::DispPropGet<&IKS_LineAppearance::get_Style>(u"Style", 1),
                  ks::DispPropPut<&IKS_LineAppearance::put_Style>(u"Style", 1),
                  ks::DispPropGet<&IKS_LineAppearance::get_Width>(u"Width", 2),
                  ks::DispPropPut<&IKS_LineAppearance::put_Width>(u"Width", 2),
                  ks::DispPropGet<&IKS_LineAppearance::get_StartCap>(u"StartCap", 3),
                  ks::DispPropPut<&IKS_LineAppearance::put_StartCap>(u"StartCap", 3),
                  ks::DispPropGet<&IKS_LineAppearance::get_EndCap>(u"EndCap", 4),
                  ks::DispPropPut<&IKS_LineAppearance::put_EndCap>(u"EndCap", 4),
                  ks::DispPropGet<&IKS_LineAppearance::get_CustomDashPatternString>(u"CustomDashPatternString", 5),
                  ks::DispPropPut<&IKS_LineAppearance::put_CustomDashPatternString>(u"CustomDashPatternString", 5))

KS_DISPATCH_TABLE(IKS_FillAppearance,
                  ks::DispPropGet<&IKS_FillAppearance::get_Style>(u"Style", 1),
                  ks::DispPropPut<&IKS_FillAppearance::put_Style>(u"Style", 1))

KS_DISPATCH_TABLE(IKS_Text2DAppearance,
                  ks::DispPropGet<&IKS_Text2DAppearance::get_FontName>(u"FontName", 1),
                  ks::DispPropPut<&IKS_Text2DAppearance::put_FontName>(u"FontName", 1),
                  ks::DispPropGet<&IKS_Text2DAppearance::get_PointHeight>(u"PointHeight", 2),
                  ks::DispPropPut<&IKS_Text2DAppearance::put_PointHeight>(u"PointHeight", 2),
                  ks::DispPropGet<&IKS_Text2DAppearance::get_Angle>(u"Angle", 3),
                  ks::DispPropPut<&IKS_Text2DAppearance::put_Angle>(u"Angle", 3),
                  ks::DispPropGet<&IKS_Text2DAppearance::get_WidthScale>(u"WidthScale", 4),
                  ks::DispPropPut<&IKS_Text2DAppearance::put_WidthScale>(u"WidthScale", 4))

KS_DISPATCH_TABLE(IKS_Arc2D,
                  ks::DispPropGet<&IKS_Arc2D::get_Radius>(u"Radius", 2),
                  ks::DispPropPut<&IKS_Arc2D::put_Radius>(u"Radius", 2))

KS_DISPATCH_TABLE(IKS_Ellipse2D,
                  ks::DispPropGet<&IKS_Ellipse2D::get_MajorRadius>(u"MajorRadius", 2),
                  ks::DispPropPut<&IKS_Ellipse2D::put_MajorRadius>(u"MajorRadius", 2),
                  ks::DispPropGet<&IKS_Ellipse2D::get_MinorRadius>(u"MinorRadius", 3),
                  ks::DispPropPut<&IKS_Ellipse2D::put_MinorRadius>(u"MinorRadius", 3),
                  ks::DispPropGet<&IKS_Ellipse2D::get_MajorAxisAngle>(u"MajorAxisAngle", 4),
                  ks::DispPropPut<&IKS_Ellipse2D::put_MajorAxisAngle>(u"MajorAxisAngle", 4))

KS_DISPATCH_TABLE(IKS_Polyline2D, ks::DispPropGet<&IKS_Polyline2D::get_Count>(u"Count", 5))

KS_EMPTY_DISPATCH_TABLE(IKS_Polygon2D)

KS_DISPATCH_TABLE(IKS_Composite, ks::DispPropGet<&IKS_Composite::get_Drawables>(u"Drawables", 1))

KS_DISPATCH_TABLE(IKS_Text2D,
                  ks::DispPropGet<&IKS_Text2D::get_Text>(u"Text", 1),
                  ks::DispPropPut<&IKS_Text2D::put_Text>(u"Text", 1))

KS_DISPATCH_TABLE(IKS_RasterImage,
                  ks::DispMethod<&IKS_RasterImage::LoadImage>(u"LoadImage", 1),
                  ks::DispPropGet<&IKS_RasterImage::get_ImageFileName>(u"ImageFileName", 3),
                  ks::DispPropGet<&IKS_RasterImage::get_Width>(u"Width", 5),
                  ks::DispPropPut<&IKS_RasterImage::put_Width>(u"Width", 5),
                  ks::DispPropGet<&IKS_RasterImage::get_Height>(u"Height", 6),
                  ks::DispPropPut<&IKS_RasterImage::put_Height>(u"Height", 6),
                  ks::DispPropGet<&IKS_RasterImage::get_RotationAngle>(u"RotationAngle", 7),
                  ks::DispPropPut<&IKS_RasterImage::put_RotationAngle>(u"RotationAngle", 7))

KS_DISPATCH_TABLE(IKS_PolyLineMaker,
                  ks::DispMethod<&IKS_PolyLineMaker::AddElement>(u"AddElement", 1),
                  ks::DispPropPut<&IKS_PolyLineMaker::put_PointTolerance>(u"PointTolerance", 3))

KS_DISPATCH_TABLE(IKS_Layer,
                  ks::DispPropGet<&IKS_Layer::get_Name>(u"Name", 1),
                  ks::DispPropPut<&IKS_Layer::put_Name>(u"Name", 1),
                  ks::DispPropGet<&IKS_Layer::get_Drawables>(u"Drawables", 2),
                  ks::DispPropGet<&IKS_Layer::get_Attributes>(u"Attributes", 3),
                  ks::DispPropGet<&IKS_Layer::get_Transform>(u"Transform", 4),
                  ks::DispPropPut<&IKS_Layer::put_Transform>(u"Transform", 4),
                  ks::DispPropGet<&IKS_Layer::get_Visible>(u"Visible", 5),
                  ks::DispPropPut<&IKS_Layer::put_Visible>(u"Visible", 5),
                  ks::DispPropGet<&IKS_Layer::get_ID>(u"ID", 6),
                  ks::DispMethod<&IKS_Layer::SaveToEmf>(u"SaveToEmf", 7),
                  ks::DispMethod<&IKS_Layer::SaveDataOnCache>(u"SaveDataOnCache", 8))

KS_DISPATCH_TABLE(IKS_PaperSpace,
                  ks::DispPropGet<&IKS_PaperSpace::get_Layers>(u"Layers", 1),
                  ks::DispPropGet<&IKS_PaperSpace::get_Name>(u"Name", 2),
                  ks::DispPropPut<&IKS_PaperSpace::put_Name>(u"Name", 2),
                  ks::DispPropGet<&IKS_PaperSpace::get_Width>(u"Width", 3),
                  ks::DispPropPut<&IKS_PaperSpace::put_Width>(u"Width", 3),
                  ks::DispPropGet<&IKS_PaperSpace::get_Height>(u"Height", 4),
                  ks::DispPropPut<&IKS_PaperSpace::put_Height>(u"Height", 4),
                  ks::DispPropGet<&IKS_PaperSpace::get_ID>(u"ID", 5))

KS_DISPATCH_TABLE(IKS_Page,
                  ks::DispPropGet<&IKS_Page::get_Drawings>(u"Drawings", 1),
                  ks::DispPropGet<&IKS_Page::get_Name>(u"Name", 2),
                  ks::DispPropPut<&IKS_Page::put_Name>(u"Name", 2),
                  ks::DispPropGet<&IKS_Page::get_Width>(u"Width", 3),
                  ks::DispPropPut<&IKS_Page::put_Width>(u"Width", 3),
                  ks::DispPropGet<&IKS_Page::get_Height>(u"Height", 4),
                  ks::DispPropPut<&IKS_Page::put_Height>(u"Height", 4),
                  ks::DispMethod<&IKS_Page::CreateDrawing>(u"CreateDrawing", 5))

KS_DISPATCH_TABLE(IKS_Attribute,
                  ks::DispPropGet<&IKS_Attribute::get_Name>(u"Name", 1),
                  ks::DispPropPut<&IKS_Attribute::put_Name>(u"Name", 1),
                  ks::DispPropGet<&IKS_Attribute::get_value>(u"value", 2),
                  ks::DispPropPut<&IKS_Attribute::put_value>(u"value", 2))

// KS_Annotation: the part every annotation kind shares (datum, dimension,
// feature control frame, note, surface finish). It implements
// IKS_Annotation and IKS_AnnotationPrivate for the kind's object and holds
// what all kinds have: id, position and axes on the plane, frame, anchor,
// colour, orientation, visibility, display state, leaders, geometry
// proxies, the links to the plane and the 3D viewer control, and the grid
// of label cells the picture is drawn into. What differs between kinds is
// reached through the virtual hooks below, which each kind overrides.
//
//   class KS_Note final : public ks::ComObject<KS_Note, ks::Dual<IKS_Note>, ks::Dual<IKS_NotePrivate>,
//                                              KS_Annotation> { ... hooks ... };
//
// Calls into the control, a scene node or the renderer that fail end the
// member with their HRESULT. Without a plane the scale is 1, the node
// transform the identity, AssociatedView -1 and the plane's GUID "".
// Without a control link InitializeRendering still lays out and draws the
// cells (there is then no renderer), so documents lay out headless.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatchtable.h"
#include "platform/xml/dom.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/annotation_geometry.h"
#include "pmi/src/labels/ks_annotation_label.h"
#include "renderer/iks_graphics.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iks_reference_frame.h"

struct IOrbis;
class VelXmlSerializer;

namespace pmi {

class KS_Annotation : public ks::Dual<IKS_Annotation>, public ks::Dual<IKS_AnnotationPrivate> {
 public:
  // An annotation holds at most this many cells (128 MiB of drawing); a
  // larger grid keeps its first cells in row order.
  static constexpr int kMaxCells = 256;

  // The kind's QueryInterface: the two faces of this part.
  bool FindInterface(REFIID riid, void** ppv);

  // IKS_Annotation
  HRESULT STDMETHODCALLTYPE get_ID(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_Frame(FrameType* out) override;
  HRESULT STDMETHODCALLTYPE put_Frame(FrameType value) override;
  HRESULT STDMETHODCALLTYPE get_Position(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE put_Position(_KS_PointStruct value) override;
  HRESULT STDMETHODCALLTYPE get_AnchorPoint(AnchorType* out) override;
  HRESULT STDMETHODCALLTYPE put_AnchorPoint(AnchorType value) override;
  HRESULT STDMETHODCALLTYPE get_DisplayState(PMIDisplayState* out) override;
  HRESULT STDMETHODCALLTYPE put_DisplayState(PMIDisplayState value) override;
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_AssociatedView(LONG* out) override;
  HRESULT STDMETHODCALLTYPE get_Orientation(double* out) override;
  HRESULT STDMETHODCALLTYPE put_Orientation(double value) override;
  HRESULT STDMETHODCALLTYPE get_Zoomable(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE put_Zoomable(VARIANT_BOOL value) override;
  // The annotation as a new "PMIMARKUP" element of a writer of its own;
  // the DOM node crosses the IDispatch slot as its IKsXmlNode pointer.
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE LoadFromMSXML(IDispatch* xmlNode) override;
  HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) override;
  HRESULT STDMETHODCALLTYPE IsTypeSupported(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE GetGeometriesCount(LONG* out) override;
  HRESULT STDMETHODCALLTYPE GetGeometry(LONG index, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE AreAnnotationsAssociated(IDispatch* other, VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE GetRGB(double* r, double* g, double* b) override;
  HRESULT STDMETHODCALLTYPE SetRGB(double r, double g, double b) override;
  HRESULT STDMETHODCALLTYPE IsDisplayScreenParallel(VARIANT_BOOL* out) override;
  HRESULT STDMETHODCALLTYPE SetDisplayScreenParallel(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE GetWordWrapWidth(double* out) override;
  HRESULT STDMETHODCALLTYPE SetWordWrapWidth(double value) override;
  HRESULT STDMETHODCALLTYPE get_TransformedPosition(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE get_TransformedNormal(_KS_PointStruct* out) override;
  HRESULT STDMETHODCALLTYPE get_TransformedUpVector(_KS_PointStruct* out) override;

  // IKS_AnnotationPrivate
  HRESULT STDMETHODCALLTYPE SaveBinaries(BSTR path) override;
  HRESULT STDMETHODCALLTYPE LoadBinaries(BSTR path) override;
  HRESULT STDMETHODCALLTYPE InitializeRendering(_KS_PointStruct org, _KS_PointStruct xVector, _KS_PointStruct yVector,
                                                FrameAlignment horizontalAlignment,
                                                FrameAlignment verticalAlignment) override;
  HRESULT STDMETHODCALLTYPE Render(_KS_PointStruct cameraPosition, _KS_PointStruct cameraUpVector,
                                   PMIRenderOptions renderOptions) override;
  HRESULT STDMETHODCALLTYPE SetTextureManager(IUnknown* manager) override;
  HRESULT STDMETHODCALLTYPE LineIntersectsMarkup(_KS_PointStruct startPt, _KS_PointStruct endPt,
                                                 _KS_PointStruct* intersectionPt, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetBoundingBox(_KS_PointStruct* minDimensions, _KS_PointStruct* maxDimensions) override;
  HRESULT STDMETHODCALLTYPE GetExtentsOnPlane(_KS_PointStruct planeOrigin, _KS_PointStruct planeXVector,
                                              _KS_PointStruct planeYVector, double* minX, double* minY, double* maxX,
                                              double* maxY) override;
  HRESULT STDMETHODCALLTYPE GetSGGeoIdFromGeoProxy() override;
  HRESULT STDMETHODCALLTYPE SetOrbisLink(IUnknown* control) override;
  HRESULT STDMETHODCALLTYPE SelectGeoproxies() override;
  HRESULT STDMETHODCALLTYPE get_GeoProxys(IKS_GeoProxys** out) override;
  HRESULT STDMETHODCALLTYPE get_Leaders(IKS_Leaders** out) override;
  HRESULT STDMETHODCALLTYPE put_AnnotationPlane(IKS_AnnotationPlane* plane) override;
  HRESULT STDMETHODCALLTYPE get_AnnotationPlane(IKS_AnnotationPlane** out) override;
  HRESULT STDMETHODCALLTYPE LoadBinariesFromStorage(IStorage* storage, BSTR fileName) override;

  // --- hooks (base behaviour here; kinds override) ---
  virtual void GetReferenceFrame(IKS_ReferenceFrame** out);
  virtual void RenderLeaders(const Point& cameraPosition);
  virtual bool CanRender() { return true; }
  virtual void DrawContent(Gdiplus::Graphics* graphics) = 0;
  virtual void DrawCell(KS_AnnotationLabel& cell, double x, double y) = 0;
  virtual void LayoutCells() = 0;
  virtual double GetSizeFactor() = 0;
  virtual double GetTextHeight() = 0;
  virtual std::u16string GetTypeTag() = 0;
  virtual Point GetLeaderAttachPoint(const Point& leaderEnd) = 0;
  virtual void RenderLabels(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp);
  virtual void RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition);
  virtual void OnInitializeRendering(const Point&, const Vector&, const Vector&) {}
  virtual void PlaceLabels(const Point& org, const Vector& xVector, const Vector& yVector);
  virtual FrameAlignment GetDefaultHorizontalAlignment();
  virtual FrameAlignment GetDefaultVerticalAlignment();
  // The first image write that failed (S_OK when all were written).
  virtual HRESULT SaveImages(const ks::wstring& path);
  virtual void LoadImages(const ks::wstring& path);
  virtual void LoadImagesFromStorage(IStorage* storage, const ks::wstring& fileName);
  // One cell as an opaque PNG at `path` (the failure when it is not
  // written), and one cell filled from the PNG at `path` unless it holds
  // pixels; paths past 259 characters reach no file.
  static HRESULT SaveCellImage(const KS_AnnotationLabel& cell, const ks::wstring& path);
  static void LoadCellImage(KS_AnnotationLabel& cell, const ks::wstring& path);
  virtual void UpdateLabelGeometry();
  virtual bool HitTest(const Point& start, const Point& end, Point* hit);
  virtual void ExtendBoundingBox(Point* min, Point* max);
  virtual void ExtendExtentsOnPlane(const Point& origin, const Vector& x, const Vector& y, double* minX, double* minY,
                                    double* maxX, double* maxY);
  virtual std::u16string GetKindName() = 0;
  virtual std::u16string GetKindDescription() = 0;
  virtual bool IsKindSupported() { return true; }
  virtual bool IsAssociatedWith(IKS_Annotation* other) = 0;
  virtual void ApplyOrientation();
  // The kind's own attributes and children inside the open "PMIMARKUP"
  // element, and their reading; the result of the reading is the hook's.
  virtual void WriteContentXml(VelXmlSerializer&) {}
  virtual bool ReadContentXml(IKsXmlNode*) { return true; }

  // --- the annotation XML element (annotation_xml.cpp) ---
  // Writes the "PMIMARKUP" element through the open writer and returns it
  // closed.
  ks::ComPtr<IKsXmlNode> WriteXml(VelXmlSerializer& writer);
  // Reads a "PMIMARKUP" element; DOM failures are raised (PmiGuarded).
  void ReadXml(IKsXmlNode* node);
  // The label grid's counts from two attributes, a negative one taken as 0.
  void ReadCellCounts(IKsXmlNode* node, std::u16string_view columns, std::u16string_view rows);
  // A PMI text as an element of that name holding one "RTFFRAGMENT" per
  // run; nothing for a null text.
  static void WriteTextXml(std::u16string_view name, IKS_PMIText* text, VelXmlSerializer& writer);
  // The first child element of that name read into `text` (a new
  // KS_PMIText when it is null), the k-th "RTFFRAGMENT" becoming run k;
  // false, text untouched, without that element.
  static bool ReadTextXml(IKsXmlNode* node, std::u16string_view name, ks::ComPtr<IKS_PMIText>* text);
  static std::u16string FrameName(FrameType frame);
  static FrameType FrameFromName(std::u16string_view name);
  static std::u16string AnchorName(AnchorType anchor);
  static AnchorType AnchorFromName(std::u16string_view name);

  // --- drawing operations the kinds call ---
  double GetPlaneScaleInverse();
  static double GetFirstFragmentHeight(IKS_PMIText* text);
  void DrawTextRun(Gdiplus::Graphics* graphics, const std::u16string& fontName, float fontSize, float y,
                   const std::u16string& text, bool advance);
  // Moves the pen past the run as DrawTextRun would, drawing nothing.
  void AdvanceOverRun(const std::u16string& fontName, float fontSize, const std::u16string& text);
  static float MeasureTextAdvance(Gdiplus::Graphics* graphics, const Gdiplus::FontFamily& family, int style,
                                  float fontSize, const std::u16string& text);
  void DrawTextFragments(Gdiplus::Graphics* graphics, float fontSize, float y, IKS_PMIText* text, bool markers);
  void DrawFrameShape(Gdiplus::Graphics* graphics, int marginX, int marginY, int x, int y, int width, int height);
  void DrawCircle(IKSGraphics* renderer, const Point& centre, float scale, int segments);
  void DrawArc(IKSGraphics* renderer, const Point& centre, const Point& start, const Point& end, int segments);
  void DrawArrowHead(IKSGraphics* renderer, const Point& tip, const Vector& direction, double length, double width,
                     float intensity);
  // The first cell's angle fade for the camera position; 1 before the
  // cells exist.
  double LabelFade(const Point& cameraPosition);
  // The ends a one-leader annotation draws its terminator between: the
  // leader's first point and its second (or, for a one-point leader, the
  // kind's attach point for it). False unless there is exactly one leader
  // and it has a point.
  bool SingleLeaderEnds(Point* first, Point* toward);
  // Of the first cell's attach points 0 to sides − 1 (margin: the text
  // height × the plane's inverse scale × 0.4), the first nearest to `end`;
  // the position before the cells exist.
  Point NearestCellAttachPoint(const Point& end, int sides);

  // --- state the kinds and tests read ---
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Cells held: columns × rows, at most kMaxCells.
  int CellCount() const { return cellCount_; }
  KS_AnnotationLabel* Cell(int index) { return index >= 0 && index < cellCount_ ? &cells_[index] : nullptr; }
  const KS_AnnotationLabel* Cell(int index) const {
    return index >= 0 && index < cellCount_ ? &cells_[index] : nullptr;
  }
  // The first cell, or null before any exists.
  KS_AnnotationLabel* FirstCell() { return Cell(0); }
  FrameType Frame() const { return frame_; }
  const Point& Position() const { return position_; }
  const Vector& XAxis() const { return xAxis_; }
  const Vector& UpAxis() const { return upAxis_; }
  const Vector& NormalAxis() const { return normal_; }
  float PenX() const { return penX_; }
  void SetPenX(float x) { penX_ = x; }
  const float* DrawColour() const { return drawColour_; }
  // The render options' auto-rotate flag as the last Render took it.
  bool AutoRotate() const { return autoRotate_; }
  // Set when a file gave the grid as NUMROWS/NUMCOLUMNS: every cell loads
  // the one image "HACK.png".
  bool SharedImage() const { return sharedImage_; }
  // Drops the pointer at `plane` when the annotation points at it: the
  // plane calls it as it goes.
  void ForgetPlane(const IKS_AnnotationPlane* plane) {
    if (plane_ == plane) plane_ = nullptr;
  }
  // The world transform of the part instance carrying the plane.
  Transform NodeTransform();

 protected:
  KS_Annotation();
  virtual ~KS_Annotation();
  // Creates the leaders, geometry proxies and reference frame (each left
  // null when its class cannot be made); the kind's FinalConstruct calls it.
  HRESULT CreateCollaborators();
  void SetGrid(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
  }
  // Creates columns × rows cells (at most kMaxCells) unless an array of
  // that grid exists; an array of another grid is replaced.
  void AllocateLabels();
  IKS_OrbisPrivate* ControlLink() const { return control_.Get(); }

 private:
  // The family and style a run's font name stands for, handed to `use`.
  static void WithRunFace(const std::u16string& fontName,
                          const std::function<void(const Gdiplus::FontFamily&, int)>& use);
  IKS_AnnotationPlane* plane_ = nullptr;  // the plane outlives its annotations
  ks::ComPtr<IKS_OrbisPrivate> control_;
  ks::ComPtr<IKS_Leaders> leaders_;
  ks::ComPtr<IKS_GeoProxys> geoProxys_;
  ks::ComPtr<IKS_ReferenceFrame> referenceFrame_;
  LONG id_;
  bool visible_ = true;
  double orientation_ = 0.0;
  PMIDisplayState displayState_ = PMIDisplayNormal;
  Point position_;
  FrameType frame_ = PMINoFrame;
  AnchorType anchor_ = PMIAnchorUnknown;
  double rgb_[3] = {1.0, 1.0, 1.0};
  VARIANT_BOOL screenParallel_ = VARIANT_FALSE;
  VARIANT_BOOL zoomable_ = VARIANT_FALSE;
  double wordWrapWidth_ = 0.0;
  bool colourSet_ = false;
  bool sharedImage_ = false;
  bool renderingInitialised_ = false;
  Vector xAxis_{1, 0, 0}, upAxis_{1, 0, 0}, normal_{1, 0, 0};
  float drawColour_[4] = {0, 0, 0, 1.0f};
  bool autoRotate_ = true;
  bool angleFading_ = false;
  std::unique_ptr<KS_AnnotationLabel[]> cells_;
  int cellCount_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  float penX_ = 0;

  // The renderer behind the control's KSGraphics; null without a link or
  // when it answers E_NOINTERFACE.
  ks::ComPtr<IKSGraphics> FetchRenderer();
  // The control link as IOrbis; null without a link.
  ks::ComPtr<IOrbis> Orbis();
  void RenderPass(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp);
  void PlaceAndDraw(FrameAlignment h, FrameAlignment v, double scale);
  void Notify();
  // "NOTE_12.png" for a one-cell grid, "DATUM_3_1_0.png" for column 1,
  // row 0 of a larger one.
  ks::wstring ImageName(int column, int row);
  // Places every cell for loading and hands it its image name.
  template <class Load>
  void LoadCells(const Load& load);
};

}  // namespace pmi

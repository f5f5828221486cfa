// KS_SurfaceFinish (ProgID "PMI.KS_SurfaceFinish"): a surface texture
// requirement, the check-mark symbol of engineering drawings with up to six
// texts around it and the lay direction letter (ISO 1302) beside its
// vertex. Machining required closes the symbol with a bar, machining
// prohibited puts a circle inside it; the contact area adds an extension
// bar along the plane's x axis and an all-around circle at the long leg's
// end. The symbol is drawn as lines in place of leader lines: a surface
// finish keeps its leaders (and writes them) but draws none.
//
// Field5 is the text of the base's one label cell (to the right of the top
// of the long leg, hanging down); Field1 to Field4, Field6 and the lay
// letter have cells of their own, written as SURFACEFINISH<1|2|3|4|6|L>_<id>.png
// beside the base's SURFACEFINISH_<id>.png. A field shows when it holds a
// run whose text is neither empty nor one blank; only a field that shows
// gets a picture, an image file and a say in the text height.
//
//   finish->put_RoughnessType(MachiningRequired);
//   finish->put_Field1(text);                    // "Ra 1.6"
//   annotationPrivate->InitializeRendering(...);  // lays out and draws
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/com/comobject.h"
#include "pmi/iks_pmi.h"
#include "pmi/src/annotations/ks_annotation.h"

namespace pmi {

class KS_SurfaceFinish final : public ks::ComObject<KS_SurfaceFinish, ks::Dual<IKS_SurfaceFinish>, KS_Annotation> {
 public:
  static constexpr float kFontSize = 28.0f;
  static constexpr double kSizeFactor = 0.155;

  // The cells beside the base's, in the order they are hit-tested.
  enum ExtraCell { kLayCell, kField1Cell, kField2Cell, kField3Cell, kField4Cell, kField6Cell, kExtraCells };

  HRESULT FinalConstruct() { return CreateCollaborators(); }

  // IKS_SurfaceFinish
  HRESULT STDMETHODCALLTYPE get_LayType(LayType* out) override;
  HRESULT STDMETHODCALLTYPE put_LayType(LayType value) override;
  HRESULT STDMETHODCALLTYPE get_RoughnessType(RoughnessType* out) override;
  HRESULT STDMETHODCALLTYPE put_RoughnessType(RoughnessType value) override;
  HRESULT STDMETHODCALLTYPE get_ContactAreaType(ContactAreaType* out) override;
  HRESULT STDMETHODCALLTYPE put_ContactAreaType(ContactAreaType value) override;
  HRESULT STDMETHODCALLTYPE get_Field1(IKS_PMIText** out) override { return GetField(1, out); }
  HRESULT STDMETHODCALLTYPE put_Field1(IKS_PMIText* text) override { return PutField(1, text); }
  HRESULT STDMETHODCALLTYPE get_Field2(IKS_PMIText** out) override { return GetField(2, out); }
  HRESULT STDMETHODCALLTYPE put_Field2(IKS_PMIText* text) override { return PutField(2, text); }
  HRESULT STDMETHODCALLTYPE get_Field3(IKS_PMIText** out) override { return GetField(3, out); }
  HRESULT STDMETHODCALLTYPE put_Field3(IKS_PMIText* text) override { return PutField(3, text); }
  HRESULT STDMETHODCALLTYPE get_Field4(IKS_PMIText** out) override { return GetField(4, out); }
  HRESULT STDMETHODCALLTYPE put_Field4(IKS_PMIText* text) override { return PutField(4, text); }
  HRESULT STDMETHODCALLTYPE get_Field5(IKS_PMIText** out) override { return GetField(5, out); }
  HRESULT STDMETHODCALLTYPE put_Field5(IKS_PMIText* text) override { return PutField(5, text); }
  HRESULT STDMETHODCALLTYPE get_Field6(IKS_PMIText** out) override { return GetField(6, out); }
  HRESULT STDMETHODCALLTYPE put_Field6(IKS_PMIText* text) override { return PutField(6, text); }

  void DrawContent(Gdiplus::Graphics* graphics) override;
  void DrawCell(KS_AnnotationLabel& cell, double x, double y) override;
  void LayoutCells() override { SetGrid(1, 1); }
  double GetSizeFactor() override { return kSizeFactor; }
  double GetTextHeight() override;
  std::u16string GetTypeTag() override { return u"SURFACEFINISH"; }
  Point GetLeaderAttachPoint(const Point&) override { return Position(); }
  void RenderLabels(IKSGraphics* renderer, const Point& cameraPosition, const Vector& cameraUp) override;
  void RenderLeaderLines(IKSGraphics* renderer, const Point& cameraPosition) override;
  void OnInitializeRendering(const Point& origin, const Vector&, const Vector&) override;
  void PlaceLabels(const Point& org, const Vector& xVector, const Vector& yVector) override;
  HRESULT SaveImages(const ks::wstring& path) override;
  void LoadImages(const ks::wstring& path) override;
  void LoadImagesFromStorage(IStorage* storage, const ks::wstring& fileName) override;
  void UpdateLabelGeometry() override;
  bool HitTest(const Point& start, const Point& end, Point* hit) override;
  // The base's box and plane extents grown by what the finish draws
  // besides: its extra cells and its symbol.
  void ExtendBoundingBox(Point* min, Point* max) override;
  void ExtendExtentsOnPlane(const Point& origin, const Vector& x, const Vector& y, double* minX, double* minY,
                            double* maxX, double* maxY) override;
  std::u16string GetKindName() override { return u"Surface Finish"; }
  std::u16string GetKindDescription() override { return u"Surface Finish"; }
  bool IsAssociatedWith(IKS_Annotation*) override { return false; }
  void ApplyOrientation() override;
  void WriteContentXml(VelXmlSerializer& writer) override;
  bool ReadContentXml(IKsXmlNode* node) override;

  // Whether field 1 to 6 shows (a run neither empty nor one blank).
  bool FieldShows(int field) const;
  // Whether the extra cell has a picture to draw, save and load.
  bool ExtraShows(ExtraCell cell) const;
  KS_AnnotationLabel& Extra(ExtraCell cell) { return extras_[cell]; }
  // The symbol: short-leg end, vertex, long-leg end, end of the extension
  // bar, closing point of the machining-required bar.
  const Point& S() const { return s_; }
  const Point& V() const { return v_; }
  const Point& P() const { return p_; }
  const Point& B() const { return b_; }
  const Point& C() const { return c_; }
  float Unit() const { return unit_; }
  float QuarterUnit() const { return quarter_; }
  // "SURFACEFINISH1_12.png" for Field1 of annotation 12, "…L_12.png" for the lay.
  ks::wstring ExtraImageName(ExtraCell cell);

 private:
  HRESULT GetField(int field, IKS_PMIText** out) const;
  HRESULT PutField(int field, IKS_PMIText* text);
  IKS_PMIText* Field(int field) const { return fields_[size_t(field - 1)].Get(); }
  // Model size of one text height: the text height over the plane's scale.
  double TextSize() { return GetTextHeight() * GetPlaneScaleInverse(); }
  // Every run of the text side by side from the left edge, then the cell
  // finished.
  void DrawRuns(Gdiplus::Graphics* graphics, IKS_PMIText* text);
  void DrawExtras();
  // The points the symbol's lines reach: its corners, and a circle's
  // extremes along the plane's axes.
  std::vector<Point> SymbolExtremes() const;
  // The up axis turned as the orientation turns the symbol.
  Vector OrientedUp();

  LayType lay_ = NonDirectionalLay;
  RoughnessType roughness_ = BasicRoughness;
  ContactAreaType contactArea_ = BasicContact;
  std::array<ks::ComPtr<IKS_PMIText>, 6> fields_;
  Point s_, v_, p_, b_, c_;
  float quarter_ = 0, unit_ = 0;
  std::array<KS_AnnotationLabel, kExtraCells> extras_;
};

}  // namespace pmi

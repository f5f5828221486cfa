// PlvDocPage: a sheet of the control's page format holding two z-ordered
// lists (drawings, then markups; first = backmost), drawn as paper,
// content, frame and grid. Answers IPlvDocPage (dual, default) and
// IPlvDocPagePrivate (iplv_doc_page.h).
//
//   ks::ComPtr<PlvDocPage> page = ks::MakeComObject<PlvDocPage>();
//   page->Init(PlvOwnerVariant(control), &ok);   // collections made, page size taken
//   control->Pages()->Add(...);
//
// The members are spread over plv_doc_page.cpp (binding, lists, z-order,
// deleting and clearing, extents, snapping, selection, fast maps),
// plv_doc_page_render.cpp (paper, frame, grid) and plv_doc_page_xml.cpp
// (ks:PAGE, the saved view, the drawings' files). Pens and brushes are
// made once; their widths follow the zoom at every frame.
#pragma once

#include <memory>

#include "platform/com/comobject.h"
#include "platform/gdiplus/brush.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/pen.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/src/pages/plv_drawings.h"
#include "viewer2d/src/pages/plv_markups.h"
#include "viewer2d/src/pages/plv_page_lists.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace plover {

class CPlover;

class PlvDocPage final : public ks::ComObject<PlvDocPage, ks::Dual<IPlvDocPage, PlvDocPage>, IPlvDocPagePrivate> {
 public:
  // The pixel budget of all fast maps of a page, by acceleration quality.
  static constexpr float kFastMapBudget[5] = {480000, 480000, 1310720, 4000000, 9000000};
  // Snap search: the margin around a drawing's box, millimetres.
  static constexpr float kSnapMargin = 2.0f;

  PlvDocPage();
  ~PlvDocPage() override;

  // IPlvDocPage
  HRESULT STDMETHODCALLTYPE get_Drawings(IPlvDrawings** drawings) override;
  HRESULT STDMETHODCALLTYPE get_Markups(IPlvMarkups** markups) override;
  HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown** xmlFragment) override;
  HRESULT STDMETHODCALLTYPE SendMarkupBack(IPlvMarkup* mk, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendMarkupFront(IPlvMarkup* mk, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendMarkupBackward(IPlvMarkup* mk, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendMarkupForward(IPlvMarkup* mk, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE DeleteMarkup(IPlvMarkup* mk, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendDrawingBack(IKS_PaperSpace* ps, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendDrawingFront(IKS_PaperSpace* ps, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendDrawingBackward(IKS_PaperSpace* ps, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SendDrawingForward(IKS_PaperSpace* ps, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE DeleteDrawing(IPlvDrawing* dr, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE GetDrawingBoundingBox(IKS_BoundingBox2D** box) override;
  HRESULT STDMETHODCALLTYPE GetMarkupBoundingBox(IKS_BoundingBox2D** box) override;
  HRESULT STDMETHODCALLTYPE FindSnapPoint(float mouseX, float mouseY, float* snapX, float* snapY,
                                          IKS_PaperSpace** drawing, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE get_Color(ULONG* color) override;
  HRESULT STDMETHODCALLTYPE put_Color(ULONG color) override;
  HRESULT STDMETHODCALLTYPE get_DrawPage(VARIANT_BOOL* draw) override;
  HRESULT STDMETHODCALLTYPE put_DrawPage(VARIANT_BOOL draw) override;

  // IPlvDocPagePrivate
  HRESULT STDMETHODCALLTYPE Init(VARIANT control, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE Render(int pn) override;
  HRESULT STDMETHODCALLTYPE Picking(float x, float y) override;
  HRESULT STDMETHODCALLTYPE GetPicked(IPlvDrawing** drawing) override;
  HRESULT STDMETHODCALLTYPE SetSelectedDrawing(IPlvDrawing* drawing, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SetSelectedMarkup(IPlvMarkup* markup, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE SaveBinariesTo(BSTR destDir, VARIANT_BOOL* res) override;
  HRESULT STDMETHODCALLTYPE UpdatePageSize() override;
  HRESULT STDMETHODCALLTYPE RenderContent(int pn) override;
  HRESULT STDMETHODCALLTYPE GetFastMapResolution(float* res) override;
  HRESULT STDMETHODCALLTYPE ComputeFastMaps() override;
  HRESULT STDMETHODCALLTYPE RenderPageFrame(int pn) override;
  HRESULT STDMETHODCALLTYPE LoadXMLViewState(IUnknown* xmlFragment) override;

  // State read by the control and the tests (millimetres).
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool FastMapsDue() const { return fastMapsDue_; }
  PlvDrawingList& DrawingList() { return drawings_; }
  PlvMarkupList& MarkupList() { return markups_; }

 private:
  // Bound and the control ready.
  CPlover* BoundControl() const;
  CPlover* LiveControl() const;
  void Clear();
  void DrawPaper(CPlover& control, Gdiplus::Graphics& g);
  void DrawFrame(CPlover& control, Gdiplus::Graphics& g);
  void DrawGrid(CPlover& control, Gdiplus::Graphics& g);
  void DrawContent();

  CPlover* control_ = nullptr;
  ks::ComPtr<PlvDrawings> drawingCollection_;
  PlvDrawingList drawings_;
  IPlvDrawing* selectedDrawing_ = nullptr;
  IPlvDrawing* pickedDrawing_ = nullptr;
  ks::ComPtr<PlvMarkups> markupCollection_;
  PlvMarkupList markups_;
  float width_ = 0, height_ = 0;
  LONG dpi_ = 0;
  float left_ = 5, right_ = 5, top_ = 5, bottom_ = 5;
  Gdiplus::PointF corners_[4] = {};
  Gdiplus::SolidBrush paper_{Gdiplus::Color(0xFFFFFFFFu)};
  Gdiplus::Pen gridPen_{Gdiplus::Color(0x32323232u), 1};
  Gdiplus::Pen thinPen_{Gdiplus::Color(0xFF969696u), 1};
  Gdiplus::Pen thickPen_{Gdiplus::Color(0xFF0A0A0Au), 1};
  Gdiplus::Pen shadowPen_{Gdiplus::Color(0xFF6E6E6Eu), 1};
  VARIANT_BOOL drawPage_ = VARIANT_TRUE;
  bool bound_ = false;
  bool fastMapsDue_ = true;
  PlvViewState savedView_;
};

const ks::DispatchTable& KsDispatchTableOf(PlvDocPage*);

}  // namespace plover

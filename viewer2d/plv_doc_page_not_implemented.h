// PlvDocPageNotImplemented<Base>: every member of a 2D document page's
// interfaces IPlvDocPage and IPlvDocPagePrivate answering E_NOTIMPL, on a
// base that derives from both, for stand-ins of a page (the layer and
// drawing tests, the drawings benchmark) that override only the members
// their callers reach:
//
//   class FakePage : public ks::PlvDocPageNotImplemented<
//                        ks::testing::FakeUnknown<ks::testing::NoDispatch<IPlvDocPage>,
//                        IPlvDocPagePrivate>> {
//     HRESULT STDMETHODCALLTYPE GetFastMapResolution(float* res) override;
//   };
//
// The members follow the interfaces' slot order, so a member added to either
// interface is added here, in its place.
#pragma once

#include "viewer2d/iplv_doc_page.h"

namespace ks {

template <class Base> class PlvDocPageNotImplemented : public Base {
public:
  // IPlvDocPage
  HRESULT STDMETHODCALLTYPE get_Drawings(IPlvDrawings **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Markups(IPlvMarkups **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Delete(VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetMSXMLFragment(IUnknown **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendMarkupBack(IPlvMarkup *,
                                           VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendMarkupFront(IPlvMarkup *,
                                            VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendMarkupBackward(IPlvMarkup *,
                                               VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendMarkupForward(IPlvMarkup *,
                                              VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteMarkup(IPlvMarkup *,
                                         VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendDrawingBack(IKS_PaperSpace *,
                                            VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendDrawingFront(IKS_PaperSpace *,
                                             VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendDrawingBackward(IKS_PaperSpace *,
                                                VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SendDrawingForward(IKS_PaperSpace *,
                                               VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteDrawing(IPlvDrawing *,
                                          VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE
  GetDrawingBoundingBox(IKS_BoundingBox2D **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE
  GetMarkupBoundingBox(IKS_BoundingBox2D **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindSnapPoint(float, float, float *, float *,
                                          IKS_PaperSpace **,
                                          VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Color(ULONG *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Color(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DrawPage(VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_DrawPage(VARIANT_BOOL) override {
    return E_NOTIMPL;
  }

  // IPlvDocPagePrivate
  HRESULT STDMETHODCALLTYPE Init(VARIANT, VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Render(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Picking(float, float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPicked(IPlvDrawing **) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetSelectedDrawing(IPlvDrawing *,
                                               VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetSelectedMarkup(IPlvMarkup *,
                                              VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SaveBinariesTo(BSTR, VARIANT_BOOL *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE UpdatePageSize() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenderContent(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFastMapResolution(float *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ComputeFastMaps() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenderPageFrame(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadXMLViewState(IUnknown *) override {
    return E_NOTIMPL;
  }
};

} // namespace ks

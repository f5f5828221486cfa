// KS_LineWeld (ProgID "PMI.KS_LineWeld"): the data of a line weld symbol as
// importers describe it (weld type, supplementary symbols of both sides,
// finish symbol, six value texts). A plain data object: it is neither
// drawn nor saved and answers only IKS_LineWeld, IDispatch and IUnknown.
//
//   weld->put_ArrowSideType(LineWeldFillet);
//   weld->put_ArrowSideValue(text);   // held until replaced or released
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "pmi/iks_pmi.h"

namespace pmi {

// Stores each weld property in a plain field and hands it back unchanged; no property is computed
// from another or checked against it. The public pairs forward to private static helpers. Enum
// values are copied in and out, while texts are shared objects, so a getter gives its caller a
// reference of its own and a later change to that text object is seen by every holder. A put takes
// effect at once, and the order of calls doesn't matter.
class KS_LineWeld final : public ks::ComObject<KS_LineWeld, ks::Dual<IKS_LineWeld>> {
 public:
  HRESULT STDMETHODCALLTYPE get_ArrowSideType(LineWeldType* out) override { return Get(arrowSideType_, out); }
  HRESULT STDMETHODCALLTYPE put_ArrowSideType(LineWeldType value) override { return Put(&arrowSideType_, value); }
  HRESULT STDMETHODCALLTYPE get_ArrowSideValue(IKS_PMIText** out) override { return Get(arrowValue_, out); }
  HRESULT STDMETHODCALLTYPE put_ArrowSideValue(IKS_PMIText* text) override { return Hold(arrowValue_, text); }
  HRESULT STDMETHODCALLTYPE get_ArrowSideSupplementType(LineWeldSuppSymbolType* out) override {
    return Get(arrowSupplement_, out);
  }
  HRESULT STDMETHODCALLTYPE put_ArrowSideSupplementType(LineWeldSuppSymbolType value) override {
    return Put(&arrowSupplement_, value);
  }
  HRESULT STDMETHODCALLTYPE get_ArrowSideLongitudinalValue(IKS_PMIText** out) override {
    return Get(arrowLongitudinal_, out);
  }
  HRESULT STDMETHODCALLTYPE put_ArrowSideLongitudinalValue(IKS_PMIText* text) override {
    return Hold(arrowLongitudinal_, text);
  }
  HRESULT STDMETHODCALLTYPE get_ArrowSideStaggeredValue(IKS_PMIText** out) override {
    return Get(arrowStaggered_, out);
  }
  HRESULT STDMETHODCALLTYPE put_ArrowSideStaggeredValue(IKS_PMIText* text) override {
    return Hold(arrowStaggered_, text);
  }
  HRESULT STDMETHODCALLTYPE get_ArrowSideFinishSymbol(LineWeldFinishSymbol* out) override {
    return Get(arrowFinish_, out);
  }
  HRESULT STDMETHODCALLTYPE put_ArrowSideFinishSymbol(LineWeldFinishSymbol value) override {
    return Put(&arrowFinish_, value);
  }
  HRESULT STDMETHODCALLTYPE get_OtherSideValue(IKS_PMIText** out) override { return Get(otherValue_, out); }
  HRESULT STDMETHODCALLTYPE put_OtherSideValue(IKS_PMIText* text) override { return Hold(otherValue_, text); }
  HRESULT STDMETHODCALLTYPE get_OtherSideSupplementType(LineWeldSuppSymbolType* out) override {
    return Get(otherSupplement_, out);
  }
  HRESULT STDMETHODCALLTYPE put_OtherSideSupplementType(LineWeldSuppSymbolType value) override {
    return Put(&otherSupplement_, value);
  }
  HRESULT STDMETHODCALLTYPE get_OtherSideLongitudinalValue(IKS_PMIText** out) override {
    return Get(otherLongitudinal_, out);
  }
  HRESULT STDMETHODCALLTYPE put_OtherSideLongitudinalValue(IKS_PMIText* text) override {
    return Hold(otherLongitudinal_, text);
  }
  HRESULT STDMETHODCALLTYPE get_OtherSideStaggeredValue(IKS_PMIText** out) override {
    return Get(otherStaggered_, out);
  }
  HRESULT STDMETHODCALLTYPE put_OtherSideStaggeredValue(IKS_PMIText* text) override {
    return Hold(otherStaggered_, text);
  }

 private:
  // T is deduced from both arguments, so the field and the out parameter must have the same enum
  // type or the call doesn't compile. A null out gives E_POINTER before anything is written.
  template <class T>
  static HRESULT Get(T value, T* out) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
  }
  // Values are stored without a range check, so a number outside the enum is kept and read back as
  // it was put.
  template <class T>
  static HRESULT Put(T* field, T value) {
    *field = value;
    return S_OK;
  }
  // Serves the text fields; the template above can't match them, because ComPtr and the raw
  // pointer deduce different types. Copying the ComPtr takes a second reference and Detach passes
  // that one to the caller, who must release it. The field keeps its own. An empty field hands out
  // null with S_OK, so callers must test the pointer as well as the result.
  static HRESULT Get(const ks::ComPtr<IKS_PMIText>& text, IKS_PMIText** out) {
    if (!out) return E_POINTER;
    *out = ks::ComPtr<IKS_PMIText>(text).Detach();
    return S_OK;
  }
  // The assignment swaps the old text for the new one. Passing null clears the field and is not an
  // error.
  static HRESULT Hold(ks::ComPtr<IKS_PMIText>& field, IKS_PMIText* text) {
    field = text;
    return S_OK;
  }

  // The enum members start at their None values, so a new object reads as having no weld,
  // supplement or finish symbol until an importer sets them.
  LineWeldType arrowSideType_ = LineWeldNone;
  LineWeldSuppSymbolType arrowSupplement_ = LineWeldSuppl_None;
  LineWeldSuppSymbolType otherSupplement_ = LineWeldSuppl_None;
  LineWeldFinishSymbol arrowFinish_ = LineWeldFinishSymbol_None;
  // The texts start empty, and their getters return null with S_OK until a text is put.
  ks::ComPtr<IKS_PMIText> arrowValue_;
  ks::ComPtr<IKS_PMIText> arrowLongitudinal_;
  ks::ComPtr<IKS_PMIText> arrowStaggered_;
  ks::ComPtr<IKS_PMIText> otherValue_;
  ks::ComPtr<IKS_PMIText> otherLongitudinal_;
  ks::ComPtr<IKS_PMIText> otherStaggered_;
};

}  // namespace pmi

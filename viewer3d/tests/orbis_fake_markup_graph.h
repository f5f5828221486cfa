// A markup graph for the views' tests: it parses each markup-state element
// into a state that keeps the element and its id, and records which states
// it was asked to apply or blend, the unit multipliers it was given and
// how often it was told to update;
// Init accepts any control. Every other
// member answers E_NOTIMPL. MarkupGraphUnderItsClass serves it under the
// markup graph's class id, so a control makes it as it makes the module's
// own graph.
//
//   orbis_test::FakeMarkupGraph graph;
//   orbis_test::MarkupGraphUnderItsClass served(graph);
//   ASSERT_TRUE(served.Ready());
//   Orbis* control = Start();              // its graph is `graph`
#pragma once

#include <string>
#include <vector>

#include "markups/imarkup_graph.h"
#include "markups/ombra_ids.h"
#include "platform/com/activation.h"
#include "platform/com/comobject.h"
#include "testing/fake_unknown.h"

namespace orbis_test {

// The graph's xmlParseMkState makes one of these states and hands it out as an IOmbra_MKState.
// Apply and Interpolate later ask the states they are given for their ids through that interface
// and log the numbers, so a test compares plain ids instead of pointers. The graph belongs to the
// test; the class factory below only refers to it, so the graph has to be declared before its
// registration and outlive it.
class FakeMarkupState final : public ks::ComObject<FakeMarkupState, IOmbra_MKState> {
 public:
  LONG id = 0;
  ks::ComPtr<IKsXmlNode> node;
  // Returns S_OK even when `xml` is null or is no IKsXmlNode; the failure shows only in `res` and
  // in an empty `node`. The id is stored in either case.
  HRESULT STDMETHODCALLTYPE Set(IUnknown* xml, BSTR, LONG mkid, VARIANT_BOOL* res) override {
    id = mkid;
    // Emptied first, so a second Set with a null element does not keep the earlier node.
    node.Reset();
    if (xml) xml->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid());
    if (res) *res = node ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetID(LONG* res) override { return (*res = id, S_OK); }
  // The caller gets a reference of its own to release. Without a node the result is null, still
  // with S_OK.
  HRESULT STDMETHODCALLTYPE GetXMLNode(IKsXmlNode** res) override {
    *res = node.Get();
    if (*res) (*res)->AddRef();
    return S_OK;
  }
};

class FakeMarkupGraph final : public ks::testing::FakeUnknown<IMarkupGraph> {
 public:
  // Ids in call order, with repeats kept.
  std::vector<LONG> applied;
  // One pair per Interpolate call, first state then second.
  std::vector<std::pair<LONG, LONG>> blended;
  std::vector<double> unitMultipliers;  // each SetUnitMultiplier, in order
  int updates = 0;                      // the Update calls

  // The name must be one character followed by a number: "s12" drops the "s" and gives id 12.
  // std::stol throws if no number follows. The flag from Set is not looked at, so a state comes
  // back even when the element gave no node.
  HRESULT STDMETHODCALLTYPE xmlParseMkState(IUnknown* xml, BSTR name, IUnknown** made) override {
    // Detach below passes this pointer's reference to the caller, who then owns the state.
    ks::ComPtr<FakeMarkupState> state = ks::MakeComObject<FakeMarkupState>();
    VARIANT_BOOL ok = VARIANT_FALSE;
    state->Set(xml, name, static_cast<LONG>(std::stol(ks::ToUtf8(ks::BstrView(name)).substr(1))), &ok);
    *made = static_cast<IOmbra_MKState*>(state.Detach());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Apply(IOmbra_MKState* state) override {
    // Stays 0 in the log if the state does not give an id.
    LONG id = 0;
    state->GetID(&id);
    applied.push_back(id);
    return S_OK;
  }
  // The leading number is not recorded. Blending state 3 with state 5 logs {3, 5}, and the reverse
  // order logs {5, 3}.
  HRESULT STDMETHODCALLTYPE Interpolate(double, IOmbra_MKState* a, IOmbra_MKState* b) override {
    LONG x = 0, y = 0;
    a->GetID(&x), b->GetID(&y);
    blended.emplace_back(x, y);
    return S_OK;
  }

  // Like the other refusing members, this leaves its out parameters untouched, so a caller must
  // look at the HRESULT before reading them.
  HRESULT STDMETHODCALLTYPE CreateNamedMarkup(BSTR, BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFromID(LONG, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateMarkup(BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateMarkupXML(BSTR, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrent(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE XmlParseMarkup(IUnknown*, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetLimits(double*, double*, double*, double*, double*, double*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Update() override {
    ++updates;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertMarkup(IUnknown*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawInEditing(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Draw(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  // Reports success both ways, by S_OK and by VARIANT_TRUE, and ignores both objects. A null `res`
  // is allowed.
  HRESULT STDMETHODCALLTYPE Init(IUnknown*, IUnknown*, VARIANT_BOOL* res) override {
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckPosition(LONG, LONG, VARIANT_BOOL*, BSTR*, VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GoEditByMouse(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ClearMarkup(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirst(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNext(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnder2DPos(LONG, LONG, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCompleteFlag(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsInEditing(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StopEditing() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ScanGraphicData(LONG, LONG, LONG, LONG, LONG, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HideXText() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVolumePrecision(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateRelativeMarkups() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickPoint(LONG, LONG, double*, double*, double*, VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetUnitMultiplier(double um) override {
    unitMultipliers.push_back(um);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE StartAlternateRenderingContext() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StopAlternateRenderingContext() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StartPrinting(float) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndPrinting() override { return E_NOTIMPL; }
};

// Holds the class registration for its own lifetime. COM must be initialised on the thread before
// it is made. Controls created meanwhile share the one graph, so their calls land in the same
// logs.
class MarkupGraphUnderItsClass {
 public:
  explicit MarkupGraphUnderItsClass(FakeMarkupGraph& graph) : factory_(graph) {
    // REGCLS_MULTIPLEUSE lets the one registration serve repeated creations. A failure is only
    // remembered, so the test has to check Ready before it starts a control.
    registered_ = SUCCEEDED(
        CoRegisterClassObject(CLSID_MarkupGraph, &factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
  }
  // Revokes only what was registered. The body runs before the members are destroyed, so
  // `factory_` still exists while COM lets go of it.
  ~MarkupGraphUnderItsClass() {
    if (registered_) CoRevokeClassObject(cookie_);
  }
  // COM holds the address of this object's `factory_`, and a copy would revoke the same cookie a
  // second time.
  MarkupGraphUnderItsClass(const MarkupGraphUnderItsClass&) = delete;
  MarkupGraphUnderItsClass& operator=(const MarkupGraphUnderItsClass&) = delete;
  bool Ready() const { return registered_; }

 private:
  class Factory final : public ks::testing::FakeUnknown<IClassFactory> {
   public:
    explicit Factory(FakeMarkupGraph& graph) : graph_(graph) {}
    // Makes nothing new: each call asks the test's graph for the interface, and QueryInterface
    // adds the reference the caller will release. An existing shared object cannot be tied to an
    // outer one, so aggregation is refused.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** made) override {
      if (outer) return CLASS_E_NOAGGREGATION;
      return graph_.QueryInterface(riid, made);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

   private:
    // Not counted as a COM reference, so it does not keep the graph alive.
    FakeMarkupGraph& graph_;
  };
  Factory factory_;
  DWORD cookie_ = 0;
  bool registered_ = false;
};

}  // namespace orbis_test

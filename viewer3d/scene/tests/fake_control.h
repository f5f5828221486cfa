// Stand-ins for what the scene link reaches outside the kernel in tests:
// the control (its IOrbis face gives the KSGraphics property late-bound),
// the control's free-edge objects and their factory, and a kernel chain.
#pragma once

#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "renderer/iks_graphics.h"
#include "renderer/ksgraphics_ids.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iks_free_edge.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/scene/src/renderer_link.h"

// The control: answers IOrbis's IID with its IDispatch, whose property
// get of the KSGraphics dispatch id gives `renderer`.
class FakeControl : public ks::testing::FakeUnknown<IDispatch> {
 public:
  // Owned reference that a test fills in. If it is left empty, Invoke still succeeds and hands out
  // a variant holding a null object.
  ks::ComPtr<IDispatch> renderer;
  // Counts successful property gets only: a wrong id, a call without the get flag or a null result
  // returns before the increment.
  int rendererReads = 0;

  // IOrbis has no interface of its own here. Its IID is answered with the IDispatch pointer, so a
  // caller may use nothing but late binding on what it gets.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv && riid == IID_IOrbis) {
      *ppv = static_cast<IDispatch*>(this);
      // The pointer handed out carries a reference of its own, which the caller releases.
      AddRef();
      return S_OK;
    }
    return FakeUnknown::QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names cannot be resolved to ids, so a caller must already know the dispatch id it passes to
  // Invoke.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    // The flag test looks at one bit. DISPATCH_METHOD | DISPATCH_PROPERTYGET (1 | 2 = 3) passes,
    // while DISPATCH_PROPERTYPUT (4) gets DISP_E_MEMBERNOTFOUND.
    if (id != orbis3d::kDispidKSGraphics || !(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    ++rendererReads;
    ks::Variant value(renderer.Get());
    // Detach moves the value into the caller's VARIANT, so the reference it holds becomes the
    // caller's to clear.
    value.Detach(result);
    return S_OK;
  }
};

// The real renderer, not started: picks only ask it to unproject.
inline ks::ComPtr<IDispatch> MakeRenderer() {
  ks::ComPtr<IDispatch> renderer;
  // The result code is not passed on. Where the renderer class is not registered, the returned
  // pointer is empty, and a test that needs it has to check.
  CoCreateInstance(CLSID_Renderer, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, renderer.PutVoid());
  return renderer;
}

// A kernel chain whose nearby-chain pick is scripted.
class FakeChain : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IVantreEdge>> {
 public:
  // Independent of nearChain: a test can script a miss that still hands out a chain, or a hit with
  // none.
  VARIANT_BOOL nearHit = VARIANT_FALSE;
  // Not owned. The test must keep this chain alive for as long as picks may return it.
  IVantreEdge* nearChain = nullptr;
  VARIANT_BOOL onEdge = VARIANT_FALSE;

  // The members that walk or edit the chain refuse and leave their outputs alone; the two picks
  // are the scripted part.
  HRESULT STDMETHODCALLTYPE GetEdgePoints(float**, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFollowingEdge(LONG, IVantreEdge**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPreceedingEdge(LONG, IVantreEdge**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNumFollowingEdges(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNumPreceedingEdges(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Completed(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Completed(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddEdge(IVantreEdge*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PickNearEdges(float*, float*, double*, float, float, float, VARIANT_BOOL* picked,
                                          IVantreEdge** found) override {
    *picked = nearHit;
    *found = nearChain;
    // The found chain goes out with a reference for the caller, as COM requires of an interface
    // output. The field itself holds none, so skipping this would unbalance the caller's Release.
    if (nearChain) nearChain->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsEqual(IVantreEdge*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEdgePlane(double*, double*, double*, double*) override { return E_NOTIMPL; }
  // Ignores the pick geometry and answers from onEdge, whatever nearHit says.
  HRESULT STDMETHODCALLTYPE PickEdge(float*, float*, double*, float, float, float, VARIANT_BOOL* picked) override {
    *picked = onEdge;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// A free edge: keeps the chain `set` gives it and its coplanarity.
class FakeFreeEdge : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IKS_FreeEdge>, IKS_FreeEdgeMaker,
                                                     IKS_FreeEdgePrivate> {
 public:
  // Holds a reference to the kernel edge from `set` until another call replaces it or the free
  // edge goes away.
  ks::ComPtr<IUnknown> chain;
  VARIANT_BOOL coplanar = VARIANT_FALSE;

  HRESULT STDMETHODCALLTYPE GetPoints(SAFEARRAY**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsEqual(IKS_FreeEdge*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Attach(IKS_FreeEdge*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetComplete() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL* value) override {
    *value = coplanar;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL value) override {
    coplanar = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEdgePlane(double*, double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL*) override { return E_NOTIMPL; }
  // GetInternalEdge later gives back this same object, so a test can compare it with the chain it
  // scripted.
  HRESULT STDMETHODCALLTYPE set(IUnknown* kernelEdge) override {
    chain = kernelEdge;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetInternalEdge(IUnknown** edge) override { return chain.CopyTo(edge); }
  // Reports a miss as success: the flag is false and the edge null, so a caller has to read the
  // flag and not the HRESULT.
  HRESULT STDMETHODCALLTYPE PickAttachedEdge(float*, float*, double*, float, float, float, VARIANT_BOOL* picked,
                                             IUnknown** edge) override {
    *picked = VARIANT_FALSE;
    *edge = nullptr;
    return S_OK;
  }
};

// Hands out `edge` as each new free edge and counts them.
class FakeFreeEdgeFactory : public OX_FreeEdgeFactory {
 public:
  // One object serves every request. A second NewFreeEdge returns the same address with the chain
  // and coplanarity left by the first use.
  FakeFreeEdge edge;
  int made = 0;
  IKS_FreeEdgeMaker* NewFreeEdge() override {
    ++made;
    // Balances the Release of the caller. The object is a member, so the factory must outlive the
    // pointers it gave out.
    edge.AddRef();
    return &edge;
  }
};

// A stand-in for the 3D control, as small as the importer application
// needs: it shows one kernel scene (get_InnerSG), takes the imported scene
// over (set_InnerSG) and has no markups (get_Markups answers none). The
// other members of the control's private interface answer E_NOTIMPL. It
// counts the calls it gets, and set_InnerSG can be made to fail, for the
// importer application's tests.
#pragma once

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/orbis_private_members_not_implemented.h"

class StandInControl final
    : public ks::ComObject<StandInControl, ks::OrbisPrivateMembersNotImplemented<IKS_OrbisPrivate>> {
 public:
  explicit StandInControl(IUnknown* scene) : scene_(scene) {}
  IUnknown* scene() const { return scene_.Get(); }
  void show(IUnknown* scene) { scene_ = ks::ComPtr<IUnknown>(scene); }

  int innerSets = 0;
  int markupAsks = 0;
  HRESULT setInnerResult = S_OK;

  HRESULT STDMETHODCALLTYPE get_InnerSG(IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = scene_.Get();
    if (*out) (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE set_InnerSG(IUnknown* scene) override {
    ++innerSets;
    if (FAILED(setInnerResult)) return setInnerResult;
    scene_ = ks::ComPtr<IUnknown>(scene);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Markups(IUnknown** out) override {
    ++markupAsks;
    if (!out) return E_POINTER;
    *out = nullptr;
    return S_OK;
  }

 private:
  ks::ComPtr<IUnknown> scene_;
};

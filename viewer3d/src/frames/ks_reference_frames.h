// KS_ReferenceFrames: the scripts' live view of one control's frame list
// (IOrbis::ReferenceFrames). Adding a frame binds it and puts it in the
// scene; Item and Remove count from 1. The collection reaches the list
// through the control's link, so once the control has shut down it is
// empty (Count 0, Item and Add E_FAIL). Its enumerator walks the list as
// it stands at each call, by position.
//
//   ks::ComPtr<KS_ReferenceFrames> frames = KS_ReferenceFrames::Make(control->Identity());
//   frames->Add(ks::Variant(frameDispatch));        // FrameAddedToScene(id)
//
// Window thread only.
#pragma once

#include <vector>

#include "platform/com/comobject.h"
#include "platform/com/comptr.h"
#include "viewer3d/src/frames/ks_reference_frame_dispatch.h"
#include "viewer3d/src/objects/orbis_control_link.h"

class KS_ReferenceFrames final : public ks::ComObject<KS_ReferenceFrames, ks::Dual<IKS_ReferenceFrames>> {
 public:
  using FrameList = std::vector<ks::ComPtr<IKS_ReferenceFrame>>;

  // A collection over the frame list of the control behind `control`.
  static ks::ComPtr<KS_ReferenceFrames> Make(IUnknown* control);

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IKS_ReferenceFrame** out) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override;
  HRESULT STDMETHODCALLTYPE Add(VARIANT item) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE RemoveByID(LONG id) override;
  HRESULT STDMETHODCALLTYPE GetActive(IKS_ReferenceFrame** out) override;
  HRESULT STDMETHODCALLTYPE GetFromID(LONG id, IKS_ReferenceFrame** out) override;
  HRESULT STDMETHODCALLTYPE GetFromUserID(BSTR name, IKS_ReferenceFrame** out) override;

  // The control's list; null once the control is gone (or for a collection
  // made by its class factory, which has none).
  FrameList* List() const;

 private:
  Orbis* Control() const { return link_ ? link_->Control() : nullptr; }
  HRESULT Hand(IKS_ReferenceFrame* frame, IKS_ReferenceFrame** out);
  void ResetAndRefresh();

  orbis3d::OrbisControlLinkRef link_;
};

// The enumerator of KS_ReferenceFrames: its collection and a position.
class KS_ReferenceFramesEnum final : public ks::ComObject<KS_ReferenceFramesEnum, IEnumVARIANT> {
 public:
  static ks::ComPtr<KS_ReferenceFramesEnum> Make(KS_ReferenceFrames* collection, size_t position);

  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;

 private:
  ks::ComPtr<KS_ReferenceFrames> collection_;
  size_t position_ = 0;
};

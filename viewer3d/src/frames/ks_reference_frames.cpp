// KS_ReferenceFrames and its enumerator over the control's frame list.
#include "viewer3d/src/frames/ks_reference_frames.h"

#include <algorithm>

#include "viewer3d/src/control/orbis.h"

namespace {

bool FramesIdIs(IKS_ReferenceFrame* frame, LONG id) {
  LONG its = -1;
  return SUCCEEDED(frame->get_id(&its)) && its == id;
}

}  // namespace

ks::ComPtr<KS_ReferenceFrames> KS_ReferenceFrames::Make(IUnknown* control) {
  ks::ComPtr<KS_ReferenceFrames> frames = ks::MakeComObject<KS_ReferenceFrames>();
  if (frames) frames->link_ = orbis3d::LinkOf(control);
  return frames;
}

KS_ReferenceFrames::FrameList* KS_ReferenceFrames::List() const {
  Orbis* control = Control();
  return control ? &control->FrameList() : nullptr;
}

HRESULT KS_ReferenceFrames::Hand(IKS_ReferenceFrame* frame, IKS_ReferenceFrame** out) {
  *out = frame;
  if (frame) frame->AddRef();
  return S_OK;
}

void KS_ReferenceFrames::ResetAndRefresh() {
  if (Orbis* control = Control()) {
    control->ResetReferenceFrame();
    control->Refresh();
  }
}

HRESULT KS_ReferenceFrames::get__NewEnum(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ks::ComPtr<KS_ReferenceFramesEnum> walker = KS_ReferenceFramesEnum::Make(this, 0);
  if (!walker) return E_OUTOFMEMORY;
  *out = walker.Detach()->Identity();
  return S_OK;
}

HRESULT KS_ReferenceFrames::get_Item(LONG index, IKS_ReferenceFrame** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index < 1) return E_INVALIDARG;
  FrameList* list = List();
  if (!list || static_cast<size_t>(index) > list->size()) return E_FAIL;
  return Hand((*list)[index - 1].Get(), out);
}

HRESULT KS_ReferenceFrames::get_Count(LONG* out) {
  if (!out) return E_POINTER;
  FrameList* list = List();
  *out = list ? static_cast<LONG>(list->size()) : 0;
  return S_OK;
}

HRESULT KS_ReferenceFrames::Add(VARIANT item) {
  if (item.vt != VT_DISPATCH || !item.pdispVal) return E_INVALIDARG;
  ks::ComPtr<IKS_ReferenceFrame> frame;
  ks::ComPtr<IKS_RefFramePrivate> face;
  if (FAILED(item.pdispVal->QueryInterface(ks::IidOf<IKS_ReferenceFrame>(), frame.PutVoid())) || !frame ||
      FAILED(item.pdispVal->QueryInterface(ks::IidOf<IKS_RefFramePrivate>(), face.PutVoid())) || !face)
    return E_INVALIDARG;
  Orbis* control = Control();
  if (!control) return E_FAIL;  // the control's list is gone
  face->Init(control->Identity());
  control->FrameList().push_back(frame);
  LONG id = 0;
  frame->get_id(&id);
  control->Events().Fire_FrameAddedToScene(id);
  return S_OK;
}

HRESULT KS_ReferenceFrames::Remove(VARIANT index) {
  // An index that is no number removes nothing.
  ks::Variant position(index);
  if (FAILED(position.ChangeType(VT_I4))) return S_OK;
  FrameList* list = List();
  const LONG at = position.lVal;
  if (!list || at < 1 || static_cast<size_t>(at) > list->size()) return E_INVALIDARG;
  // The removed frame is not told: it keeps its link to the control.
  list->erase(list->begin() + (at - 1));
  ResetAndRefresh();
  return S_OK;
}

HRESULT KS_ReferenceFrames::Clear() {
  if (FrameList* list = List())
    while (!list->empty()) list->erase(list->begin());
  return S_OK;
}

HRESULT KS_ReferenceFrames::RemoveByID(LONG id) {
  FrameList* list = List();
  if (!list) return S_OK;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (!FramesIdIs(it->Get(), id)) continue;
    ks::ComPtr<IKS_ReferenceFrame> frame = *it;
    list->erase(it);
    if (ks::ComPtr<IKS_RefFramePrivate> face = frame.As<IKS_RefFramePrivate>()) face->reset();
    ResetAndRefresh();
    return S_OK;
  }
  return S_OK;
}

HRESULT KS_ReferenceFrames::GetActive(IKS_ReferenceFrame** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (FrameList* list = List())
    for (const auto& frame : *list) {
      VARIANT_BOOL active = VARIANT_FALSE;
      if (SUCCEEDED(frame->get_Active(&active)) && active == VARIANT_TRUE) return Hand(frame.Get(), out);
    }
  return S_OK;
}

HRESULT KS_ReferenceFrames::GetFromID(LONG id, IKS_ReferenceFrame** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (FrameList* list = List())
    for (const auto& frame : *list)
      if (FramesIdIs(frame.Get(), id)) return Hand(frame.Get(), out);
  return S_OK;
}

HRESULT KS_ReferenceFrames::GetFromUserID(BSTR name, IKS_ReferenceFrame** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (FrameList* list = List())
    for (const auto& frame : *list) {
      ks::Bstr its;
      if (SUCCEEDED(frame->get_UserID(its.Out())) && its.View() == ks::BstrView(name)) return Hand(frame.Get(), out);
    }
  return S_OK;
}

// --- the enumerator -------------------------------------------------------------

ks::ComPtr<KS_ReferenceFramesEnum> KS_ReferenceFramesEnum::Make(KS_ReferenceFrames* collection, size_t position) {
  ks::ComPtr<KS_ReferenceFramesEnum> walker = ks::MakeComObject<KS_ReferenceFramesEnum>();
  if (!walker) return nullptr;
  walker->collection_ = ks::ComPtr<KS_ReferenceFrames>(collection);
  walker->position_ = position;
  return walker;
}

HRESULT KS_ReferenceFramesEnum::Next(ULONG count, VARIANT* items, ULONG* fetched) {
  if (!items || (!fetched && count != 1)) return E_POINTER;
  if (fetched) *fetched = 0;
  KS_ReferenceFrames::FrameList* list = collection_ ? collection_->List() : nullptr;
  if (!list) return E_FAIL;
  ULONG done = 0;
  for (; done < count && position_ < list->size(); ++done, ++position_) {
    VariantInit(&items[done]);
    IDispatch* frame = nullptr;
    const HRESULT hr = (*list)[position_]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&frame));
    if (FAILED(hr)) {
      for (ULONG i = 0; i < done; ++i) VariantClear(&items[i]);
      if (fetched) *fetched = 0;
      return hr;
    }
    items[done].vt = VT_DISPATCH;
    items[done].pdispVal = frame;
  }
  if (fetched) *fetched = done;
  return done < count ? S_FALSE : S_OK;
}

HRESULT KS_ReferenceFramesEnum::Skip(ULONG count) {
  KS_ReferenceFrames::FrameList* list = collection_ ? collection_->List() : nullptr;
  const size_t size = list ? list->size() : 0;
  const size_t left = position_ < size ? size - position_ : 0;
  position_ += std::min<size_t>(count, left);
  return count > left ? S_FALSE : S_OK;
}

HRESULT KS_ReferenceFramesEnum::Reset() {
  if (!collection_ || !collection_->List()) return E_FAIL;
  position_ = 0;
  return S_OK;
}

HRESULT KS_ReferenceFramesEnum::Clone(IEnumVARIANT** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ks::ComPtr<KS_ReferenceFramesEnum> copy = Make(collection_.Get(), position_);
  if (!copy) return E_OUTOFMEMORY;
  *out = copy.Detach();
  return S_OK;
}

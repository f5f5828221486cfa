// PlvMarkups: a page's markups as a collection.
#include "viewer2d/src/pages/plv_markups.h"

#include "platform/com/dispatchtable.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"
#include "viewer2d/src/modes/plv_markup_editor.h"

namespace plover {

namespace {

// Lets COM callers list, add, remove and step through a page's markups, on plain pointers stored
// by Bind. Add prepares the markup, appends it, and then either hands it to the editor or
// announces it, depending on whether it is complete. It needs a live control for that, while
// Remove changes the list without one and only skips the repaint. NextOf and PrevOf share
// Neighbour, which treats the list as a ring.
CPlover* PlvMarkupsOwner(CPlover* control) { return control ? FindLiveControl(control) : nullptr; }

}  // namespace

HRESULT PlvMarkups::get__NewEnum(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  PlvMarkupList empty;
  return (list_ ? list_ : &empty)->NewEnum<IEnumVARIANT>(out);
}

HRESULT PlvMarkups::get_Item(LONG index, IPlvMarkup** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (index < 1) return E_INVALIDARG;
  if (!list_) return E_FAIL;
  return list_->ItemAt(index, out);
}

HRESULT PlvMarkups::get_Count(LONG* out) {
  if (!out) return E_POINTER;
  *out = list_ ? list_->Count() : 0;
  return S_OK;
}

HRESULT PlvMarkups::Add(VARIANT item) {
  if (item.vt != VT_DISPATCH || !item.pdispVal) return E_INVALIDARG;
  ks::ComPtr<IPlvMarkup> markup = PlvMarkupList::QueryElement(item.pdispVal);
  CPlover* control = PlvMarkupsOwner(control_);
  if (!markup || !page_ || !list_ || !control) return kPlvNotReady;
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The markup gets its control first and its page second, before it is asked whether it is
  // complete.
  markup->Init(PlvOwnerVariant(control), &ok);
  markup->SetPage(page_);
  // Starts as false, so a markup that does not answer is treated as incomplete and goes to the
  // editor.
  VARIANT_BOOL complete = VARIANT_FALSE;
  markup->IsComplete(&complete);
  // A borrowed pointer, since the move empties `markup`. It is used only after Append has
  // succeeded, when the list holds the markup.
  IPlvMarkup* added = markup.Get();
  const HRESULT hr = list_->Append(std::move(markup));
  if (FAILED(hr)) return hr;
  if (complete != VARIANT_TRUE) {
    if (editor_) editor_->BeginCreation(added);
  } else if (!control->Loading()) {
    LONG id = 0;
    added->GetID(&id);
    control->FireEvent(kPloverEventMarkupCreateComplete, {ks::Variant(static_cast<int32_t>(id))});
  }
  control->RedrawNow();
  return S_OK;
}

HRESULT PlvMarkups::Remove(VARIANT index) {
  const std::optional<LONG> at = PlvIndexOf(index);
  // Returns without a repaint, unlike the drawings' Remove.
  if (!at) return S_OK;
  if (!list_ || *at < 1 || *at > list_->Count()) return E_INVALIDARG;
  list_->RemoveIndex(*at);
  if (CPlover* control = PlvMarkupsOwner(control_)) control->RedrawNow();
  return S_OK;
}

HRESULT PlvMarkups::Clear() {
  if (list_) list_->RemoveAll();
  return S_OK;
}

HRESULT PlvMarkups::FindByID(LONG id, IPlvMarkup** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!list_) return S_OK;
  for (const ks::ComPtr<IPlvMarkup>& m : list_->Snapshot()) {
    LONG mid = 0;
    // A markup that fails to give its id is passed over, so its initial 0 cannot match a search
    // for 0.
    if (SUCCEEDED(m->GetID(&mid)) && mid == id) {
      *out = m.Get();
      m->AddRef();
      break;
    }
  }
  return S_OK;
}

// mk is only compared by address and never called, so null or a markup from elsewhere is allowed.
// If mk is listed more than once, its last place counts, as the loop runs to the end.
HRESULT PlvMarkups::Neighbour(IPlvMarkup* mk, int step, IPlvMarkup** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!list_) return S_OK;
  const std::vector<ks::ComPtr<IPlvMarkup>> all = list_->Snapshot();
  if (all.empty()) return S_OK;
  // Signed, because stepping back from the first place gives -1 on the way.
  const auto n = static_cast<std::ptrdiff_t>(all.size());
  // Not listed: the first going forwards, the last going backwards.
  std::ptrdiff_t at = step > 0 ? 0 : n - 1;
  // Adding n before the second remainder is needed because % keeps the sign. With n = 3, stepping
  // back from 0 gives -1, then 2, so the first markup leads to the last; a lone markup is its own
  // neighbour.
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)].Get() == mk) at = ((i + step) % n + n) % n;
  *out = all[static_cast<size_t>(at)].Get();
  (*out)->AddRef();
  return S_OK;
}

HRESULT PlvMarkups::NextOf(IPlvMarkup* mk, IPlvMarkup** out) { return Neighbour(mk, 1, out); }
HRESULT PlvMarkups::PrevOf(IPlvMarkup* mk, IPlvMarkup** out) { return Neighbour(mk, -1, out); }

const ks::DispatchTable& KsDispatchTableOf(PlvMarkups*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvMarkups::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      ks::DispPropGet<&PlvMarkups::get_Item>(u"Item", DISPID_VALUE),
      ks::DispPropGet<&PlvMarkups::get_Count>(u"Count", 1),
      ks::DispMethod<&PlvMarkups::Add>(u"Add", 2),
      ks::DispMethod<&PlvMarkups::Remove>(u"Remove", 3),
      ks::DispMethod<&PlvMarkups::Clear>(u"Clear", 4),
      ks::DispMethod<&PlvMarkups::FindByID>(u"FindByID", 5),
      ks::DispMethod<&PlvMarkups::NextOf>(u"NextOf", 6),
      ks::DispMethod<&PlvMarkups::PrevOf>(u"PrevOf", 7),
  };
  static const ks::DispatchTable table(entries, u"markups");
  return table;
}

}  // namespace plover

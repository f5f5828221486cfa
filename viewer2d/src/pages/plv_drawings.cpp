// PlvDrawings: a page's drawings as a collection.
#include "viewer2d/src/pages/plv_drawings.h"

#include "platform/com/bstr.h"
#include "platform/com/dispatchtable.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/src/documents/plv_owner.h"

namespace plover {

namespace {

// Lets COM callers list, add, remove and find a page's drawings, using the control, page and list
// that Bind stored as plain pointers without a reference. The control is looked up with
// FindLiveControl for each use; when that gives null, the repaint and the event are skipped but
// the change to the list stands. Add and Remove change the list first and repaint afterwards, so
// the new frame shows the new state. The find methods answer S_OK with a null result when nothing
// matches.
CPlover* PlvDrawingsOwner(CPlover* control) { return control ? FindLiveControl(control) : nullptr; }

}  // namespace

HRESULT PlvDrawings::get__NewEnum(IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  PlvDrawingList empty;
  return (list_ ? list_ : &empty)->NewEnum<IEnumVARIANT>(out);
}

HRESULT PlvDrawings::get_Item(LONG index, IPlvDrawing** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Tested before the list, so a bad index gives the same code whether or not the collection is
  // bound.
  if (index < 1) return E_INVALIDARG;
  if (!list_) return E_FAIL;
  return list_->ItemAt(index, out);
}

HRESULT PlvDrawings::get_Count(LONG* out) {
  if (!out) return E_POINTER;
  *out = list_ ? list_->Count() : 0;
  return S_OK;
}

HRESULT PlvDrawings::Add(VARIANT item) {
  if (item.vt != VT_DISPATCH || !item.pdispVal) return E_INVALIDARG;
  ks::ComPtr<IPlvDrawing> drawing = PlvDrawingList::QueryElement(item.pdispVal);
  if (!drawing || !page_ || !list_) return kPlvNotReady;
  // The page is set before the drawing joins the list, so the drawing already knows it when the
  // repaint below renders it.
  drawing->SetPage(page_);
  LONG id = 0;
  // Read now because the move into Append empties `drawing`, while the event still needs the id.
  // It stays 0 if the call does not set it.
  drawing->GetID(&id);
  const HRESULT hr = list_->Append(std::move(drawing));
  if (FAILED(hr)) return hr;
  if (CPlover* control = PlvDrawingsOwner(control_)) {
    control->RedrawNow();
    // The repaint also happens while a document loads; only the event is held back.
    if (!control->Loading()) control->FireEvent(kPloverEventDrawingAdded, {ks::Variant(static_cast<int32_t>(id))});
  }
  return S_OK;
}

HRESULT PlvDrawings::Remove(VARIANT index) {
  const std::optional<LONG> at = PlvIndexOf(index);
  if (at) {
    if (!list_ || *at < 1 || *at > list_->Count()) return E_INVALIDARG;
    list_->RemoveIndex(*at);
  }
  // Repainted also when the index did not convert.
  if (CPlover* control = PlvDrawingsOwner(control_)) control->RedrawNow();
  return S_OK;
}

HRESULT PlvDrawings::Clear() {
  // Unlike Remove, this asks for no repaint.
  if (list_) list_->RemoveAll();
  return S_OK;
}

HRESULT PlvDrawings::FindByID(LONG id, IPlvDrawing** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!list_) return S_OK;
  for (const ks::ComPtr<IPlvDrawing>& d : list_->Snapshot()) {
    ks::ComPtr<IKS_PaperSpace> sheet;
    // The id compared comes from the IKS_PaperSpace interface, so a drawing without that interface
    // is passed over.
    d->QueryInterface(ks::IidOf<IKS_PaperSpace>(), sheet.PutVoid());
    LONG did = 0;
    if (sheet && SUCCEEDED(sheet->get_ID(&did)) && did == id) {
      *out = d.Get();
      // The snapshot gives up its references on return, so the caller needs one of its own. With
      // equal ids the backmost drawing wins, as the search stops at the first match.
      d->AddRef();
      break;
    }
  }
  return S_OK;
}

HRESULT PlvDrawings::FindByName(BSTR name, IPlvDrawing** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!list_) return S_OK;
  const ks::wstring_view wanted = ks::BstrView(name);
  for (const ks::ComPtr<IPlvDrawing>& d : list_->Snapshot()) {
    ks::Bstr n;
    // Names compare exactly: case matters.
    if (SUCCEEDED(d->GetName(n.Out())) && n.View() == wanted) {
      *out = d.Get();
      d->AddRef();
      break;
    }
  }
  return S_OK;
}

const ks::DispatchTable& KsDispatchTableOf(PlvDrawings*) {
  static const ks::DispEntry entries[] = {
      ks::DispPropGet<&PlvDrawings::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      ks::DispPropGet<&PlvDrawings::get_Item>(u"Item", DISPID_VALUE),
      ks::DispPropGet<&PlvDrawings::get_Count>(u"Count", 1),
      ks::DispMethod<&PlvDrawings::Add>(u"Add", 2),
      ks::DispMethod<&PlvDrawings::Remove>(u"Remove", 3),
      ks::DispMethod<&PlvDrawings::Clear>(u"Clear", 4),
      ks::DispMethod<&PlvDrawings::FindByID>(u"FindByID", 5),
      ks::DispMethod<&PlvDrawings::FindByName>(u"FindByName", 6),
  };
  static const ks::DispatchTable table(entries, u"drawings");
  return table;
}

}  // namespace plover

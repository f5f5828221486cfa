// The IOrbis members of notes and measurements, forwarded to the markup
// graph. Only the two create members make the graph; the others find
// nothing while there is none. Markups go out with one reference for the
// caller; what goes wrong is shown as an information message, never
// returned (a non-markup given to SceneInsertMarkup excepted).
#include "markups/iks_markup.h"
#include "viewer3d/src/control/orbis.h"

namespace {

// Clears an out pointer; false when there is none.
bool ClearMarkupOut(IUnknown** markup) {
  // Callers turn false into E_POINTER. Clearing first also means that each early S_OK return
  // leaves a null pointer, not the caller's old value.
  if (!markup) return false;
  *markup = nullptr;
  return true;
}

}  // namespace

HRESULT Orbis::SceneCreateMarkup(BSTR markupName, IUnknown** markup) {
  if (!ClearMarkupOut(markup)) return E_POINTER;
  if (!IsInitialized()) return S_OK;
  CreateMarkupGraph();
  // When the graph could not be made, the caller gets S_OK and a null markup, with no message
  // shown.
  if (!markupGraph_) return S_OK;
  markupGraph_->CreateMarkup(markupName, markup);
  // The out pointer, cleared above, decides success; the result of CreateMarkup is not looked at.
  if (*markup) {
    // Set again after each successful creation, so the graph follows the current setting.
    markupGraph_->SetVolumePrecision(settings_.volumePrecision);
  } else {
    ShowInformation(u"Error: Mark-Up Type not available");
  }
  return S_OK;
}

HRESULT Orbis::SceneCreateMarkupXML(BSTR xmlFrag, IUnknown** markup) {
  if (!ClearMarkupOut(markup)) return E_POINTER;
  if (!IsInitialized()) return S_OK;
  CreateMarkupGraph();
  if (!markupGraph_) return S_OK;
  markupGraph_->CreateMarkupXML(xmlFrag, markup);
  if (!*markup) ShowInformation(u"Error: Mark-Up Type not available");
  return S_OK;
}

HRESULT Orbis::SceneInsertMarkup(IUnknown* markup) {
  if (!IsInitialized()) return S_OK;
  ks::ComPtr<IKS_Markup> asMarkup;
  // Tested before the graph, so a null or foreign object gets E_INVALIDARG even when there is no
  // graph.
  if (!markup || FAILED(markup->QueryInterface(ks::IidOf<IKS_Markup>(), asMarkup.PutVoid())) || !asMarkup)
    return E_INVALIDARG;
  if (!markupGraph_) {
    ShowInformation(u"The Component for the requested feature is missing or cannot be created");
    return S_OK;
  }
  VARIANT_BOOL inserted = VARIANT_FALSE;
  markupGraph_->InsertMarkup(markup, &inserted);
  if (!inserted) {
    ShowInformation(u"New MarkUp cannot be inserted in the scene");
    return S_OK;
  }
  // An active frame id of 0 means that no frame is active, and the markup is left without one.
  if (activeFrameId_ != 0) AttachMarkupToActiveFrame(markup);
  UpdateSceneExtents(2);
  return S_OK;
}

// Finds the active frame by its id in frameList_ and hands it to the markup. The markup must not
// be null; SceneInsertMarkup has checked that. Empty entries and frames that fail to give an id
// are passed over, and if none matches the markup stays as it was.
void Orbis::AttachMarkupToActiveFrame(IUnknown* markup) {
  for (const ks::ComPtr<IKS_ReferenceFrame>& frame : frameList_) {
    LONG id = 0;
    if (!frame || FAILED(frame->get_id(&id)) || id != activeFrameId_) continue;
    ks::ComPtr<IKS_Markup2> placed;
    ks::ComPtr<IDispatch> asDispatch;
    frame->QueryInterface(ks::IidOf<IDispatch>(), asDispatch.PutVoid());
    // SetReferenceFrame takes the frame as an IDispatch, so both interfaces are needed; if either
    // is lacking, the markup stays unattached and nothing is reported.
    if (SUCCEEDED(markup->QueryInterface(ks::IidOf<IKS_Markup2>(), placed.PutVoid())) && placed && asDispatch) {
      VARIANT_BOOL ignored = VARIANT_FALSE;
      placed->SetReferenceFrame(asDispatch.Get(), &ignored);
    }
    return;
  }
}

// Answers the id when a markup was found and told to delete itself, and -1 otherwise. An existing
// graph is the only precondition; initialisation is not tested.
HRESULT Orbis::SceneDeleteMarkup(LONG id, LONG* res) {
  if (!res) return E_POINTER;
  *res = -1;
  if (!markupGraph_) return S_OK;
  ks::ComPtr<IUnknown> markup;
  markupGraph_->GetFromID(id, markup.Put());
  ks::ComPtr<IKS_Markup2> doomed;
  // The local reference keeps the object alive while its own Delete runs.
  if (markup && SUCCEEDED(markup->QueryInterface(ks::IidOf<IKS_Markup2>(), doomed.PutVoid())) && doomed) {
    doomed->Delete();
    *res = id;
  }
  return S_OK;
}

HRESULT Orbis::SceneFindMarkup(BSTR markupUserID, IUnknown** markup) {
  if (!ClearMarkupOut(markup)) return E_POINTER;
  if (IsInitialized() && markupGraph_) markupGraph_->GetFromUserID(markupUserID, markup);
  return S_OK;
}

HRESULT Orbis::SceneClearMarkup(BSTR markupType, LONG* n) {
  if (!n) return E_POINTER;
  *n = 0;
  if (!IsInitialized() || !markupGraph_) return S_OK;
  markupGraph_->ClearMarkup(markupType, n);
  // The graph reports how many it cleared; with none, the scene is not redrawn.
  if (*n > 0) Redraw(true, 2);
  return S_OK;
}

HRESULT Orbis::SceneGetFirstMarkup(IUnknown** markup) {
  if (!ClearMarkupOut(markup)) return E_POINTER;
  if (IsInitialized() && markupGraph_) markupGraph_->GetFirst(markup);
  return S_OK;
}

// The position of the walk is not kept in the control: it passes none, so SceneGetFirstMarkup and
// this member rely on the graph to remember it.
HRESULT Orbis::SceneGetNextMarkup(IUnknown** markup) {
  if (!ClearMarkupOut(markup)) return E_POINTER;
  if (IsInitialized() && markupGraph_) markupGraph_->GetNext(markup);
  return S_OK;
}

HRESULT Orbis::SceneGetMarkup(LONG id, IUnknown** markup) {
  if (!ClearMarkupOut(markup)) return E_POINTER;
  if (IsInitialized() && markupGraph_) markupGraph_->GetFromID(id, markup);
  return S_OK;
}

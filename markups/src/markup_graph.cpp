/*
 * Routes a viewer control's mouse, key and pick events to markups, and keeps those markups either
 * in the tree under root_ or, while one is being placed or edited, in the single slot current_. An
 * incomplete markup found in the tree is pulled into current_ and the control's events are
 * captured; once it reports itself complete it goes back into the tree and the capture is
 * released. Names map to ids in userIds_ and back in userIdNames_, and the two tables must change
 * together. Init has to supply the control and the tree first. Many methods answer S_OK with an
 * empty result when there is nothing to do, so callers must look at the out values.
 */
#include "markups/src/markup_graph.h"

#include <algorithm>

#include "markups/src/markup_kinds.h"
#include "markups/src/markup_text.h"
#include "markups/src/mk_state.h"
#include "markups/src/module_state.h"
#include "markups/src/orbis_link.h"
#include "platform/com/com_guard.h"
#include "platform/ui/cursor_icon.h"
#include "utility/vel_xml_serializer.h"
#include "viewer3d/gl/gl_drawable.h"

namespace ombra {
namespace {

// VARIANT_TRUE is -1, so a bool cast straight to VARIANT_BOOL would give 1 and fail a comparison
// with VARIANT_TRUE.
VARIANT_BOOL GraphVb(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

void ClearOut(IUnknown** out) {
  if (out) *out = nullptr;
}

// A null markup gives S_OK with a null out value, so "not found" is told by the pointer and not by
// the HRESULT. When a pointer is handed out, the caller owns the reference that QueryInterface
// added.
HRESULT GraphHandOut(IKS_Markup* markup, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (markup) markup->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(out));
  return S_OK;
}

// A CheckComplete call that fails counts as not complete.
bool GraphIsComplete(IKS_Markup* markup) {
  VARIANT_BOOL complete = VARIANT_FALSE;
  return SUCCEEDED(markup->CheckComplete(&complete)) && complete;
}

ks::wstring GraphUserIdOf(IKS_Markup* markup) {
  ks::Bstr name;
  markup->GetUserID(name.Out());
  return name.Str();
}

LONG GraphIdOf(IKS_Markup* markup) {
  LONG id = 0;
  markup->GetID(&id);
  return id;
}

}  // namespace

// Calls a markup through an interface it may not have. A null markup, or one that does not answer
// for Sink, is skipped silently, so whatever the lambda would have written keeps its earlier
// value.
template <class Sink, class Call>
void MarkupGraph::Forward(IKS_Markup* markup, Call&& call) {
  if (!markup) return;
  ks::ComPtr<Sink> sink;
  if (SUCCEEDED(markup->QueryInterface(ks::IidOf<Sink>(), sink.PutVoid())) && sink) call(sink.Get());
}

// A markup being placed gets the press without a hit test of the tree. Otherwise the press goes to
// the markup under the point, and its handler may leave it deleted or incomplete; the deleted one
// is taken out before the next one to place is looked for.
template <class Call>
void MarkupGraph::RoutePress(LONG x, LONG y, Call&& call) {
  if (current_) {
    Forward<IOX_UserEventSink>(current_.Get(), call);
    FileIfComplete();
    return;
  }
  ks::ComPtr<IKS_Markup> under(root_->FindAt(x, y));
  Forward<IOX_UserEventSink>(under.Get(), call);
  RemoveDeleted();
  PlaceNextIncomplete();
}

// Unlike RoutePress, this asks the tree even while current_ is set. A point over empty space hides
// the extra text on show; over a markup, that is left to the markup's own handler.
template <class Call>
void MarkupGraph::RouteToMarkupUnder(LONG x, LONG y, Call&& call) {
  ks::ComPtr<IKS_Markup> under(root_->FindAt(x, y));
  if (!under) {
    HideShownXText();
    return;
  }
  Forward<IOX_UserEventSink2>(under.Get(), call);
}

// self_ holds the graph's own address behind a shared_ptr, which lets the destructor cut every
// link to the graph by resetting one object.
MarkupGraph::MarkupGraph() : self_(std::make_shared<MarkupGraph*>(this)) {
  AddConnectionPoint(ks::IidOf<_IMarkupGraphEvents>());
}

MarkupGraph::~MarkupGraph() {
  HideShownXText();
  lastComplete_ = nullptr;
  current_ = nullptr;
  // The markups may outlive the graph: their links go first.
  self_.reset();
  ClearUserIds();
  root_.reset();
}

// Gets the C++ object back from a COM pointer through IOmbraGraphSelf; a pointer to something else
// fails the QueryInterface and gives null. The reference taken here is dropped on return, so the
// caller must keep unknown alive while it uses the result.
MarkupGraph* MarkupGraph::FromUnknown(IUnknown* unknown) {
  if (!unknown) return nullptr;
  ks::ComPtr<IOmbraGraphSelf> self;
  if (FAILED(unknown->QueryInterface(ks::IidOf<IOmbraGraphSelf>(), self.PutVoid())) || !self) return nullptr;
  return self->Self();
}

// Without a control, or when the query fails, the old multiplier stays. The value goes to Module()
// and not to a member of the graph.
void MarkupGraph::RefreshUnitMultiplier() {
  double um = 1;
  if (control_ && SUCCEEDED(control_->GetUnitMultiplier(&um))) Module().unitMultiplier = um;
}

// User ids.

void MarkupGraph::AddUserId(const ks::wstring& name, int id) {
  if (name.empty()) return;
  // The first id to claim a name wins, and the reverse table is written only after the forward
  // insert succeeded, which keeps the two matched. With "A" at 1, AddUserId("A", 2) changes
  // neither table.
  if (userIds_.emplace(name, id).second) userIdNames_.emplace(id, name);  // an existing entry is kept
}

void MarkupGraph::ClearUserIds() {
  userIds_.clear();
  userIdNames_.clear();
}

// Returns true only if oldName was registered to this id and has been replaced. If oldName belongs
// to another id, nothing changes. If it is empty or unknown, newName is simply added and the
// result is still false. An empty newName removes the old entry without adding one.
bool MarkupGraph::UserIdChanged(int id, const ks::wstring& oldName, const ks::wstring& newName) {
  if (!userIds_.empty() && !oldName.empty()) {
    auto it = userIds_.find(oldName);
    if (it != userIds_.end()) {
      if (it->second != id) return false;
      userIds_.erase(it);
      auto [from, to] = userIdNames_.equal_range(id);
      // Only the pair that carries oldName may go, so the entries of this id are searched for it.
      // erase invalidates n, which is why the loop has to be left right after it.
      for (auto n = from; n != to; ++n)
        if (n->second == oldName) {
          userIdNames_.erase(n);
          break;
        }
      AddUserId(newName, id);
      return true;
    }
  }
  AddUserId(newName, id);
  return false;
}

// The reverse entries tell which names to erase from userIds_, so they must go last. An id without
// names leaves both tables as they are.
void MarkupGraph::ForgetUserIds(int id) {
  auto [from, to] = userIdNames_.equal_range(id);
  for (auto n = from; n != to; ++n) userIds_.erase(n->second);
  userIdNames_.erase(from, to);
}

// Only the name tables lose the markup here; its place in the tree and its references are the
// caller's to drop. Null is accepted, and Remove relies on that.
void MarkupGraph::Forget(IKS_Markup* markup) {
  if (markup) ForgetUserIds(static_cast<int>(GraphIdOf(markup)));
}

// The shown extra text.

void MarkupGraph::SetShownXText(const std::shared_ptr<Ombra_XText>& xtext) {
  // One extra text at most is on record. A different one that is still alive is hidden before the
  // new one is stored, while setting the same one again does not hide it. The record is weak and
  // does not keep the text alive.
  if (const std::shared_ptr<Ombra_XText> shown = shownXText_.lock(); shown && shown != xtext) shown->Hide();
  shownXText_ = xtext;
}

// Clears the record only if it still points to this text, so a text that goes away late cannot
// wipe out the record of one shown after it.
void MarkupGraph::ForgetXText(const Ombra_XText* xtext) {
  if (const std::shared_ptr<Ombra_XText> shown = shownXText_.lock(); shown.get() == xtext) shownXText_.reset();
}

void MarkupGraph::HideShownXText() {
  if (const std::shared_ptr<Ombra_XText> shown = shownXText_.lock()) shown->Hide();
  shownXText_.reset();
}

// The placing steps.

bool MarkupGraph::FileIfComplete() {
  // True means current_ was moved into the tree. False covers three cases: nothing is being
  // placed, the markup was flagged deleted and dropped, or it is still incomplete and stays in
  // current_. A caller that goes on with current_ after false must therefore test it again.
  if (!current_) return false;
  VARIANT_BOOL deleted = VARIANT_FALSE;
  current_->GetDeleteFlag(&deleted);
  if (deleted) {
    // It never was in the tree: dropped without telling the control.
    Forget(current_.Get());
    current_ = nullptr;
    return false;
  }
  if (!GraphIsComplete(current_.Get())) return false;
  VARIANT_BOOL ok;
  current_->StopAutocomplete(&ok);
  if (root_) root_->Append(current_.Get());
  // Has to happen before current_ is cleared below; this is the reference GetCurrent later hands
  // out.
  lastComplete_ = current_;
  if (control_) {
    control_->CaptureSpecialEvents(VARIANT_FALSE);
    control_->CaptureUserEvents(nullptr);
    control_->CaptureKSEvents(nullptr);
  }
  current_ = nullptr;
  completeFlag_ = true;
  // The control is told last, when the capture is off, current_ is empty and completeFlag_ is set,
  // so a call back into the graph from here finds the placement finished.
  if (control_) control_->StopMarkupEditing();
  return true;
}

// Takes one deleted markup at most out of the tree per call. The local reference keeps it alive
// until its names are forgotten and the control has been told through MarkupDelete.
void MarkupGraph::RemoveDeleted() {
  if (!root_) return;
  ks::ComPtr<IKS_Markup> markup = root_->ExtractDeleted();
  if (!markup) return;
  Forget(markup.Get());
  if (control_) {
    ks::ComPtr<IUnknown> unknown;
    markup->QueryInterface(ks::IidOf<IUnknown>(), unknown.PutVoid());
    control_->MarkupDelete(unknown.Get());
  }
  // Cleared whichever markup was deleted, so GetCurrent hands out null until another markup is
  // filed.
  lastComplete_ = nullptr;
}

// Does nothing while current_ is set, so a placement under way cannot be overwritten. The markup
// found leaves the tree, and FileIfComplete or EndPlacement puts it back once it is complete.
void MarkupGraph::PlaceNextIncomplete() {
  if (current_ || !root_) return;
  current_ = root_->ExtractIncomplete();
  if (!current_) return;
  if (control_) {
    control_->CaptureSpecialEvents(VARIANT_TRUE);
    control_->GoInEditing(VARIANT_TRUE);
    control_->SaveBackVport(33);
    // The graph names itself as the sink, so the captured events arrive at its own handlers, which
    // pass them on to current_.
    control_->CaptureUserEvents(Identity());
    control_->CaptureKSEvents(Identity());
  }
  editing_ = true;
}

// Ends a placement that did not file itself: on key 27, on StopEditing, or on a button release
// that finds the markup no longer in editing. A complete markup goes into the tree and becomes
// lastComplete_; an incomplete one is dropped together with its names.
void MarkupGraph::EndPlacement() {
  if (!HasTree()) return;
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  bool complete = false;
  if (current_) {
    current_->GoEditing(VARIANT_FALSE);
    // Asked after editing is switched off, and kept in a local because current_ is already empty
    // when the control is told how the placement ended.
    complete = GraphIsComplete(current_.Get());
    VARIANT_BOOL ok;
    current_->StopAutocomplete(&ok);
    if (complete) {
      root_->Append(current_.Get());
      lastComplete_ = current_;
    } else {
      Forget(current_.Get());
    }
  }
  if (control_) {
    control_->CaptureSpecialEvents(VARIANT_FALSE);
    control_->CaptureUserEvents(nullptr);
    control_->CaptureKSEvents(nullptr);
  }
  current_ = nullptr;
  editing_ = false;
  // With nothing in current_, complete is still false, so the control gets AbortMarkupEditing in
  // that case too.
  if (control_) {
    if (complete)
      control_->StopMarkupEditing();
    else
      control_->AbortMarkupEditing();
  }
  SetCursor(previous);
}

// Expects a markup that has already been taken out of the tree. An unlocked one stays in current_
// and starts mouse editing; a position-locked one goes straight back to the tree and the result is
// false.
bool MarkupGraph::EditCurrentByMouse() {
  if (!HasTree() || !current_) return false;
  VARIANT_BOOL locked = VARIANT_FALSE;
  current_->GetPositionLock(&locked);
  if (!locked) {
    current_->GoMouseEditing(VARIANT_TRUE);
    if (control_) {
      control_->CaptureSpecialEvents(VARIANT_TRUE);
      control_->GoInEditing(VARIANT_TRUE);
      control_->SaveBackVport(33);
      control_->CaptureUserEvents(Identity());
      control_->CaptureKSEvents(Identity());
    }
    return true;
  }
  root_->Append(current_.Get());
  lastComplete_ = nullptr;
  // The control gets the same sequence as for a finished placement, so the capture is released and
  // GetCompleteFlag will report true although the locked markup was not moved.
  if (control_) {
    control_->CaptureSpecialEvents(VARIANT_FALSE);
    control_->CaptureUserEvents(nullptr);
    control_->CaptureKSEvents(nullptr);
  }
  current_ = nullptr;
  completeFlag_ = true;
  if (control_) control_->StopMarkupEditing();
  return false;
}

// IMarkupGraph

HRESULT MarkupGraph::Interpolate(double t, IOmbra_MKState* first, IOmbra_MKState* second) {
  return ks::Guarded([&] {
    if (!HasTree() || !first || !second) return S_OK;
    // Only the id of first selects the markup; second contributes just its XML node, so both
    // states have to describe the same markup. The search covers the tree and not current_.
    LONG id = 0;
    first->GetID(&id);
    ks::ComPtr<IKsXmlNode> a, b;
    first->GetXMLNode(&a);
    second->GetXMLNode(&b);
    if (IKS_Markup* markup = root_->FindById(id)) {
      VARIANT_BOOL ok;
      markup->xmlMixParse(t, a.Get(), b.Get(), &ok);
    }
    return S_OK;
  });
}

// Finds the markup by id in the tree as Interpolate does, but reads one state in full. A state
// without a node leaves the markup unchanged.
HRESULT MarkupGraph::Apply(IOmbra_MKState* state) {
  return ks::Guarded([&] {
    if (!HasTree() || !state) return S_OK;
    LONG id = 0;
    state->GetID(&id);
    ks::ComPtr<IKsXmlNode> node;
    state->GetXMLNode(&node);
    if (IKS_Markup* markup = root_->FindById(id)) {
      VARIANT_BOOL ok;
      if (node) markup->xmlParse(node.Get(), &ok);
    }
    return S_OK;
  });
}

// Makes a state for a markup that already has a user id: the name gives the id through userIds_,
// and that id must still be in the tree. An unknown name gives S_OK and a null result.
HRESULT MarkupGraph::xmlParseMkState(IUnknown* xmlNode, BSTR name, IUnknown** newMKState) {
  ClearOut(newMKState);
  if (!newMKState) return E_POINTER;
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    const auto it = userIds_.find(ks::wstring(ks::BstrView(name)));
    if (it == userIds_.end() || !root_->FindById(it->second)) return S_OK;
    ks::ComPtr<IOmbra_MKState> state;
    if (FAILED(ks::CreateComObject<Ombra_MKState>(ks::IidOf<IOmbra_MKState>(), state.PutVoid())) || !state)
      return S_OK;
    VARIANT_BOOL ok = VARIANT_FALSE;
    state->Set(xmlNode, name, it->second, &ok);
    // The local reference ends with this scope, so the out value gets one of its own, and only
    // after Set has accepted the node.
    if (ok) state->QueryInterface(ks::IidOf<IUnknown>(), reinterpret_cast<void**>(newMKState));
    return S_OK;
  });
}

HRESULT MarkupGraph::CreateNamedMarkup(BSTR type, BSTR name, IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return ks::Guarded([&] {
    ks::ComPtr<IUnknown> made;
    const HRESULT hr = CreateMarkup(type, &made);
    // CreateMarkup can return S_OK with nothing made, for example for an unknown type, so made is
    // tested as well as hr. That S_OK is passed on with curr null.
    if (FAILED(hr) || !made) return hr;
    ks::ComPtr<IKS_Markup> markup;
    made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    LONG id = 0;
    if (markup) markup->SetUserID(name, &id);
    *curr = made.Detach();
    return S_OK;
  });
}

HRESULT MarkupGraph::GetFromID(LONG id, IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    // lastComplete_ is tried before the tree, so it is found even while it is out of the tree, as
    // during a mouse edit.
    if (lastComplete_ && GraphIdOf(lastComplete_.Get()) == id) return GraphHandOut(lastComplete_.Get(), curr);
    return GraphHandOut(root_->FindById(id), curr);
  });
}

HRESULT MarkupGraph::GetFromUserID(BSTR name, IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    const auto it = userIds_.find(ks::wstring(ks::BstrView(name)));
    if (it == userIds_.end()) return S_OK;
    return GetFromID(it->second, curr);
  });
}

// Needs a control whose graphics are available. Without them, or for a type that FindMarkupKind
// does not know, the answer is S_OK and null. The new markup is not in the tree yet; that takes
// InsertMarkup.
HRESULT MarkupGraph::CreateMarkup(BSTR type, IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    if (!control_ || !OrbisLink(control_).Graphics()) return S_OK;
    const MarkupKind* kind = FindMarkupKind(ks::BstrView(type));
    if (!kind) return S_OK;
    ks::ComPtr<IUnknown> made;
    if (FAILED(kind->create(&made)) || !made) return S_OK;
    ks::ComPtr<IKS_Markup> markup;
    made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (markup) markup->Init(Identity(), control_, nullptr, &ok);
    // Handed out only if Init agreed; otherwise made releases the object at the end of the scope.
    if (ok) *curr = made.Detach();
    return S_OK;
  });
}

HRESULT MarkupGraph::CreateMarkupXML(BSTR text, IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    ks::ComPtr<IKsXmlDocument> document;
    if (FAILED(KsXmlCreateDocument(&document)) || !document) return E_FAIL;
    VARIANT_BOOL ok = VARIANT_FALSE;
    HRESULT hr = document->loadXML(text, &ok);
    if (FAILED(hr)) return hr;
    // Text that does not parse gives S_FALSE, which passes a SUCCEEDED test, so callers have to
    // check curr as well.
    if (!ok) return S_FALSE;
    ks::ComPtr<IKsXmlNode> first;
    document->get_firstChild(&first);
    while (first) {  // the first element: the prologue and comments come before it
      LONG nodeType = 0;
      first->get_nodeType(&nodeType);
      if (nodeType == KSXML_ELEMENT_NODE) break;
      ks::ComPtr<IKsXmlNode> next;
      first->get_nextSibling(&next);
      // After the last sibling first becomes null, which ends the loop and leads to E_FAIL below.
      first = std::move(next);
    }
    if (!first) return E_FAIL;
    ks::Bstr name;
    first->get_nodeName(name.Out());
    if (name.View() != u"ks:MARKUP" && name.View() != u"MARKUP") return E_FAIL;
    XmlParseMarkup(first.Get(), curr);
    return S_OK;
  });
}

// Hands out the markup filed last, not the one in current_ that is still being placed.
HRESULT MarkupGraph::GetCurrent(IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return HasTree() ? GraphHandOut(lastComplete_.Get(), curr) : S_OK;
}

HRESULT MarkupGraph::XmlParseMarkup(IUnknown* xmlNode, IUnknown** curr) {
  ClearOut(curr);
  if (!curr) return E_POINTER;
  return ks::Guarded([&]() -> HRESULT {
    ks::ComPtr<IKsXmlNode> node;
    if (!xmlNode || FAILED(xmlNode->QueryInterface(ks::IidOf<IKsXmlNode>(), node.PutVoid())) || !node)
      return E_NOINTERFACE;
    ks::Bstr name;
    node->get_nodeName(name.Out());
    // Another element name is no error here and gives S_OK with a null curr, whereas
    // CreateMarkupXML answers E_FAIL for it.
    if (name.View() != u"MARKUP" && name.View() != u"ks:MARKUP") return S_OK;
    const ks::Bstr type(ks::wstring_view(GetXmlAttributeText(node.Get(), u"TYPE")));
    const ks::Bstr id(ks::wstring_view(GetXmlAttributeText(node.Get(), u"ID")));
    ks::ComPtr<IUnknown> made;
    const HRESULT hr = id.Length() ? CreateNamedMarkup(type, id, &made) : CreateMarkup(type, &made);
    if (FAILED(hr)) return hr;
    ks::ComPtr<IKS_Markup> markup;
    if (made) made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid());
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (markup) markup->xmlParse(node.Get(), &ok);
    // ok is still false when no markup was made, so an unknown TYPE, which CreateMarkup passes
    // over with S_OK, ends as E_FAIL here.
    if (!ok) return E_FAIL;
    *curr = made.Detach();
    return S_OK;
  });
}

HRESULT MarkupGraph::GetLimits(double* xmin, double* ymin, double* zmin, double* xmax, double* ymax, double* zmax) {
  if (!xmin || !ymin || !zmin || !xmax || !ymax || !zmax) return E_POINTER;
  return ks::Guarded([&] {
    // The graph does not preset the six values: the same variables go to current_ and then to each
    // markup in the tree. The caller has to supply the starting values, and gets them back
    // unchanged when there is no tree.
    if (!HasTree()) return S_OK;
    if (current_) current_->GetLimits(xmin, ymin, zmin, xmax, ymax, zmax);
    root_->ForEach([&](IKS_Markup* m) {
      m->GetLimits(xmin, ymin, zmin, xmax, ymax, zmax);
      // True lets ForEach go on to the next markup; PickPoint returns false to stop early.
      return true;
    });
    return S_OK;
  });
}

HRESULT MarkupGraph::Update() {
  return ks::Guarded([&] {
    if (!control_) return S_OK;
    // Comes before the markups update, so that they can already read the control's present
    // multiplier.
    RefreshUnitMultiplier();
    if (current_) current_->Update();
    if (root_)
      root_->ForEach([](IKS_Markup* m) {
        m->Update();
        return true;
      });
    return S_OK;
  });
}

HRESULT MarkupGraph::Clear() {
  return ks::Guarded([&] {
    HideShownXText();
    lastComplete_ = nullptr;
    current_ = nullptr;
    ClearUserIds();
    // From here on there is no tree: get_Count gives 0 and markups cannot be inserted until Init
    // creates a new one.
    root_.reset();
    // Restarted ids could match name entries of markups that are gone, so the tables must be
    // emptied as well, as done above.
    RestartMarkupIds();
    return S_OK;
  });
}

HRESULT MarkupGraph::InsertMarkup(IUnknown* mk, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!HasTree() || !mk) return S_OK;
    RefreshUnitMultiplier();
    ks::ComPtr<IKS_Markup> markup;
    if (FAILED(mk->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid())) || !markup) return S_OK;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // A markup from CreateMarkup has been through Init already and goes through it again here; a
    // refusal ends the insert with res still VARIANT_FALSE.
    markup->Init(Identity(), control_, nullptr, &ok);
    if (!ok) return S_OK;
    // An accepted markup ends in one of three places. A complete one joins the tree and the
    // control is told. An incomplete one waits in the tree if current_ is taken. Otherwise it
    // becomes current_ itself and its placement starts.
    if (GraphIsComplete(markup.Get())) {
      root_->Append(markup.Get());
      lastComplete_ = markup;
      if (control_) {
        control_->Redraw();
        ks::ComPtr<IUnknown> unknown;
        markup->QueryInterface(ks::IidOf<IUnknown>(), unknown.PutVoid());
        control_->MarkupComplete(unknown.Get());
      }
      if (res) *res = static_cast<VARIANT_BOOL>(1);
      return S_OK;
    }
    if (current_) {
      // A markup is being placed: this one waits in the tree and is placed next.
      root_->Append(markup.Get());
      if (res) *res = static_cast<VARIANT_BOOL>(1);
      return S_OK;
    }
    current_ = markup;
    if (control_) {
      control_->CaptureUserEvents(Identity());
      control_->CaptureKSEvents(Identity());
    }
    VARIANT_BOOL started;
    // Started only when the markup is in current_ and the graph receives the control's events, so
    // the input that follows reaches this markup.
    markup->StartAutocomplete(&started);
    editing_ = true;
    if (res) *res = static_cast<VARIANT_BOOL>(1);
    return S_OK;
  });
}

HRESULT MarkupGraph::DrawInEditing(LONG x, LONG y, LONG w, LONG h) {
  return ks::Guarded([&] {
    if (!HasTree() || !current_) return S_OK;
    const ks::ComPtr<IKSGraphics> renderer = OrbisLink(control_).Graphics();
    if (!renderer) return S_OK;
    // With the depth test off, the markup being placed is drawn over what is already in the frame,
    // whatever its depth.
    renderer->DisableRenderState(KSG_BLEND);
    renderer->DisableRenderState(KSG_DEPTH_TEST);
    current_->Draw(VARIANT_TRUE, x, y, w, h);
    return S_OK;
  });
}

HRESULT MarkupGraph::Draw(LONG flags, LONG x, LONG y, LONG w, LONG h) {
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    const ks::ComPtr<IKSGraphics> renderer = OrbisLink(control_).Graphics();
    if (!renderer) return S_OK;
    // The flag sits in the module state and is dropped before the call, so the check runs once, on
    // the first draw that gets a renderer.
    if (Module().firstDrawPending) {
      Module().firstDrawPending = false;
      renderer->CheckCapabilities();
    }
    root_->ForEach([&](IKS_Markup* m) {
      VARIANT_BOOL editing = VARIANT_FALSE, front = VARIANT_FALSE;
      m->GetEditing(&editing);
      m->GetStayFront(&front);
      // Bit 1 selects markups that stay in front, bit 2 those in editing and bit 0x20 those not in
      // front. Flags 0x21 thus draw the whole tree, and flags 2 only the markups in editing. One
      // that matches twice is still drawn once.
      if (((flags & 1) && front) || ((flags & 2) && editing) || ((flags & 0x20) && !front))
        m->Draw(VARIANT_FALSE, x, y, w, h);
      return true;
    });
    // current_ is outside the tree and not filtered by flags, so it is drawn on each pass, without
    // a depth test. The push and pop keep that setting from reaching whatever is drawn next.
    renderer->PushAttributes(KSG_DEPTH_BUFFER_ATTRIB);
    renderer->DisableRenderState(KSG_DEPTH_TEST);
    if (current_) current_->Draw(VARIANT_FALSE, x, y, w, h);
    renderer->PopAttributes();
    return S_OK;
  });
}

HRESULT MarkupGraph::Init(IUnknown* xv, IUnknown*, VARIANT_BOOL* retValue) {
  if (retValue) *retValue = VARIANT_FALSE;
  return ks::Guarded([&] {
    ks::ComPtr<IKS_OrbisPrivate> control;
    // A null xv, or one without IKS_OrbisPrivate, changes nothing and gives S_OK; only retValue
    // shows that the graph was not set up.
    if (!xv || FAILED(xv->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), control.PutVoid())) || !control)
      return S_OK;
    double c[9] = {};
    // The nine numbers are three colours in a row: for i = 1 the entries c[3], c[4] and c[5]
    // become markupColors[1]. If the call fails, the earlier colours stay.
    if (SUCCEEDED(control->GetMkColors(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8])))
      for (int i = 0; i < 3; ++i)
        Module().markupColors[i] = GL_Color(float(c[3 * i]), float(c[3 * i + 1]), float(c[3 * i + 2]));
    // A repeated Init keeps the tree and its markups; a new one is made only when root_ is null,
    // at first or after Clear.
    if (!root_) root_ = std::make_unique<Ombra_MarkupNode>();
    control_ = control.Get();  // not counted: the control owns the graph
    if (retValue) *retValue = VARIANT_TRUE;
    initialised_ = true;
    // Reads from control_, so it has to follow the assignment above.
    RefreshUnitMultiplier();
    RestartMarkupIds();
    return S_OK;
  });
}

HRESULT MarkupGraph::CheckPosition(LONG x, LONG y, VARIANT_BOOL* onLink, BSTR* urlAddr, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  if (onLink) *onLink = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    if (IKS_Markup* markup = root_->FindAt(x, y)) {
      // Only this call fills urlAddr and reports a link; res says merely that a markup lies under
      // the point, whether or not it carries a link there.
      markup->CheckCoordLink(x, y, urlAddr, onLink);
      if (res) *res = VARIANT_TRUE;
    }
    return S_OK;
  });
}

HRESULT MarkupGraph::GoEditByMouse(LONG x, LONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    // While a markup is placed the request is refused, so none is lost.
    if (!HasTree() || current_) return S_OK;
    current_ = root_->ExtractAt(x, y);
    if (current_ && res) *res = GraphVb(EditCurrentByMouse());
    return S_OK;
  });
}

HRESULT MarkupGraph::ClearMarkup(BSTR markupType, LONG* n) {
  if (n) *n = 0;
  return ks::Guarded([&] {
    // Done before the selector is looked at, so GetCurrent gives null after this call even if
    // nothing matches.
    lastComplete_ = nullptr;
    if (!HasTree()) return S_OK;
    const ks::wstring selector = Limit(ks::BstrView(markupType), 4079);
    std::list<ks::ComPtr<IKS_Markup>> removed;
    // Three selector forms: <name> compares user ids without regard to case, [id] picks by number,
    // and other text is a markup type. <Door> also removes a markup named "door", [12] the one
    // with id 12, and <> those without a user id.
    if (selector.size() >= 2 && selector.front() == u'<' && selector.back() == u'>') {
      const ks::wstring name = Limit(ks::wstring_view(selector).substr(1, selector.size() - 2), 240);
      removed = root_->RemoveAll([&](IKS_Markup* m) { return EqualsNoCase(Limit(GraphUserIdOf(m), 240), name); });
    } else if (selector.size() >= 2 && selector.front() == u'[' && selector.back() == u']') {
      const std::optional<int> id = ReadInt(ks::wstring_view(selector).substr(1, selector.size() - 2));
      // Text that is not a number, or a number below 1, removes nothing and leaves n at 0.
      if (id && *id >= 1) removed = root_->RemoveAll([&](IKS_Markup* m) { return GraphIdOf(m) == *id; });
    } else {
      // The word has to match exactly; "ALL" is compared with type names like other text.
      const bool all = selector == u"all";
      const ks::wstring kind = Limit(selector, 240);
      removed = root_->RemoveAll([&](IKS_Markup* m) {
        if (all) return true;
        ks::Bstr type;
        m->TypeSTR(type.Out());
        return EqualsNoCase(Limit(type.View(), 240), kind);
      });
    }
    // The list still holds the removed markups, so their ids can be read here to clear the name
    // tables.
    for (const auto& markup : removed) Forget(markup.Get());
    if (n) *n = static_cast<LONG>(removed.size());
    return S_OK;
  });
}

// The position of the walk is kept behind root_ and not by the caller, so GetFirst has to start it
// and two interleaved walks would share one position.
HRESULT MarkupGraph::GetFirst(IUnknown** mk) {
  ClearOut(mk);
  if (!mk) return E_POINTER;
  return HasTree() ? GraphHandOut(root_->First(), mk) : S_OK;
}

HRESULT MarkupGraph::GetNext(IUnknown** mk) {
  ClearOut(mk);
  if (!mk) return E_POINTER;
  return HasTree() ? GraphHandOut(root_->Next(), mk) : S_OK;
}

HRESULT MarkupGraph::GetUnder2DPos(LONG x, LONG y, IUnknown** mk) {
  ClearOut(mk);
  if (!mk) return E_POINTER;
  return ks::Guarded([&] { return HasTree() ? GraphHandOut(root_->FindAt(x, y), mk) : S_OK; });
}

HRESULT MarkupGraph::GetCompleteFlag(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = GraphVb(completeFlag_);
  // Reading uses the flag up: after one markup is filed, a first call gives true and a second
  // gives false.
  completeFlag_ = false;
  return S_OK;
}

HRESULT MarkupGraph::IsInEditing(VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = GraphVb(editing_);
  return S_OK;
}

HRESULT MarkupGraph::StopEditing() {
  return ks::Guarded([&] {
    EndPlacement();
    HideShownXText();
    return S_OK;
  });
}

HRESULT MarkupGraph::ScanGraphicData(LONG flags, LONG x, LONG y, LONG w, LONG h, IUnknown* printEngine) {
  return ks::Guarded([&] {
    if (!root_) return S_OK;
    root_->ForEach([&](IKS_Markup* m) {
      VARIANT_BOOL editing = VARIANT_FALSE, front = VARIANT_FALSE;
      m->GetEditing(&editing);
      m->GetStayFront(&front);
      // The same choice by flags as in Draw. Markups without IKS_Markup2 are passed over, and
      // current_ is not scanned because only the tree is walked.
      if (((flags & 1) && front) || ((flags & 2) && editing) || ((flags & 0x20) && !front))
        Forward<IKS_Markup2>(m, [&](IKS_Markup2* m2) { m2->ScanGraphicData(VARIANT_FALSE, x, y, w, h, printEngine); });
      return true;
    });
    return S_OK;
  });
}

HRESULT MarkupGraph::HideXText() {
  HideShownXText();
  return S_OK;
}

HRESULT MarkupGraph::SetVolumePrecision(int volumePrecision) {
  volumePrecision_ = volumePrecision;
  return S_OK;
}

HRESULT MarkupGraph::UpdateRelativeMarkups() {
  return ks::Guarded([&] {
    if (!root_) return S_OK;
    root_->ForEach([](IKS_Markup* m) {
      Forward<IKS_Markup2>(m, [](IKS_Markup2* m2) { m2->UpdateIfRelative(); });
      return true;
    });
    return S_OK;
  });
}

HRESULT MarkupGraph::PickPoint(LONG scrX, LONG scrY, double* x, double* y, double* z, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  if (!x || !y || !z) return E_POINTER;
  return ks::Guarded([&] {
    if (!root_ || !control_ || !OrbisLink(control_).Graphics()) return S_OK;
    root_->ForEach([&](IKS_Markup* m) {
      VARIANT_BOOL hit = VARIANT_FALSE;
      Forward<IKS_Markup2>(m, [&](IKS_Markup2* m2) { m2->PickPoint(scrX, scrY, x, y, z, &hit); });
      if (hit && res) *res = VARIANT_TRUE;
      // Stops at the first markup that reports a hit, so x, y and z remain that markup's point and
      // later ones cannot overwrite them.
      return !hit;
    });
    return S_OK;
  });
}

HRESULT MarkupGraph::SetUnitMultiplier(double um) {
  // Holds only until the control is next asked: Init, InsertMarkup and Update replace it with the
  // control's own value when that can be read.
  Module().unitMultiplier = um;
  return S_OK;
}

// Alternate rendering contexts need nothing of the graph.
HRESULT MarkupGraph::StartAlternateRenderingContext() { return S_OK; }
HRESULT MarkupGraph::StopAlternateRenderingContext() { return S_OK; }

// The scale and the printing flag must be set before Update, because the markups recompute
// themselves there. They stay in force until EndPrinting, so the two calls belong together.
HRESULT MarkupGraph::StartPrinting(float scaleFactor) {
  Module().printingScale = scaleFactor;
  Module().printing = true;
  GL_SetLabelScale(scaleFactor);
  return Update();
}

// Goes back to a scale of 1 and not to an earlier one, so print runs do not nest. Update then
// recomputes the markups for the screen.
HRESULT MarkupGraph::EndPrinting() {
  Module().printing = false;
  Module().printingScale = 1.0f;
  GL_SetLabelScale(1.0f);
  return Update();
}

// IOX_UserEventSink: the routing of the captured events.

HRESULT MarkupGraph::OnSize(LONG x, LONG y, LONG w, LONG h, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    Forward<IOX_UserEventSink>(current_.Get(), [&](IOX_UserEventSink* s) { s->OnSize(x, y, w, h, res); });
    root_->ForEach([&](IKS_Markup* m) {
      // Starts as true, so a markup without the event interface does not count as a refusal. A
      // single false answer sets res to false, and no later markup sets it back.
      VARIANT_BOOL handled = VARIANT_TRUE;
      Forward<IOX_UserEventSink>(m, [&](IOX_UserEventSink* s) { s->OnSize(x, y, w, h, &handled); });
      if (!handled && res) *res = VARIANT_FALSE;
      return true;
    });
    return S_OK;
  });
}

HRESULT MarkupGraph::OnLButtonDown(LONG x, LONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    HideShownXText();
    if (HasTree()) RoutePress(x, y, [&](IOX_UserEventSink* s) { s->OnLButtonDown(x, y, res); });
    return S_OK;
  });
}

HRESULT MarkupGraph::OnLButtonUp(LONG x, LONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    if (current_) {
      Forward<IOX_UserEventSink>(current_.Get(), [&](IOX_UserEventSink* s) { s->OnLButtonUp(x, y, res); });
      // current_ is tested again because FileIfComplete also returns false after dropping a
      // deleted markup. One that is neither filed nor in editing any more has its placement ended
      // here.
      if (!FileIfComplete() && current_) {
        VARIANT_BOOL editing = VARIANT_FALSE;
        current_->GetEditing(&editing);
        if (!editing) EndPlacement();
      }
      return S_OK;
    }
    ks::ComPtr<IKS_Markup> under(root_->FindAt(x, y));
    Forward<IOX_UserEventSink>(under.Get(), [&](IOX_UserEventSink* s) { s->OnLButtonUp(x, y, res); });
    RemoveDeleted();
    PlaceNextIncomplete();
    return S_OK;
  });
}

HRESULT MarkupGraph::OnRButtonDown(LONG x, LONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    // Stays false from the right press until OnRButtonUp sets it again.
    hoverTips_ = false;
    HideShownXText();
    if (HasTree()) RoutePress(x, y, [&](IOX_UserEventSink* s) { s->OnRButtonDown(x, y, res); });
    return S_OK;
  });
}

HRESULT MarkupGraph::OnRButtonUp(LONG, LONG, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  hoverTips_ = true;
  return S_OK;
}

HRESULT MarkupGraph::OnLButtonDblClk(LONG x, LONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!HasTree()) return S_OK;
    // The double click goes to the tree's markup under the point, even while another one is being
    // placed.
    ks::ComPtr<IKS_Markup> under(root_->FindAt(x, y));
    Forward<IOX_UserEventSink>(under.Get(), [&](IOX_UserEventSink* s) { s->OnLButtonDblClk(x, y, res); });
    return S_OK;
  });
}

HRESULT MarkupGraph::OnMouseMove(LONG x, LONG y, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    HideShownXText();
    if (!HasTree() || !current_) return S_OK;
    Forward<IOX_UserEventSink>(current_.Get(), [&](IOX_UserEventSink* s) { s->OnMouseMove(x, y, res); });
    // A move alone can complete a markup, so it is checked after each one.
    FileIfComplete();
    return S_OK;
  });
}

// Takes the same path as OnMouseMove but leaves the shown extra text alone.
HRESULT MarkupGraph::OnMouseMoveRay(double xs, double ys, double zs, double xd, double yd, double zd,
                                    VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!HasTree() || !current_) return S_OK;
    Forward<IOX_UserEventSink>(current_.Get(),
                               [&](IOX_UserEventSink* s) { s->OnMouseMoveRay(xs, ys, zs, xd, yd, zd, res); });
    FileIfComplete();
    return S_OK;
  });
}

HRESULT MarkupGraph::OnKey(LONG key, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    HideShownXText();
    if (!HasTree()) return S_OK;
    // Key 27 ends the placement and is reported as handled even if none was under way. Other keys
    // go to current_, and Forward drops them when it is null.
    if (key == 27) {
      if (res) *res = VARIANT_TRUE;
      EndPlacement();
    } else {
      Forward<IOX_UserEventSink>(current_.Get(), [&](IOX_UserEventSink* s) { s->OnKey(key, res); });
      FileIfComplete();
    }
    RemoveDeleted();
    // If the key emptied current_, an incomplete markup that InsertMarkup left waiting in the tree
    // takes its place at once.
    PlaceNextIncomplete();
    return S_OK;
  });
}

// IOX_UserEventSink2

HRESULT MarkupGraph::OnMouseNoMove(LONG x, LONG y, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    // Over empty space res stays as the caller set it, since no markup is asked.
    if (HasTree()) RouteToMarkupUnder(x, y, [&](IOX_UserEventSink2* s) { s->OnMouseNoMove(x, y, res); });
    return S_OK;
  });
}

HRESULT MarkupGraph::OnMButtonDown(LONG x, LONG y, VARIANT_BOOL* res) {
  return ks::Guarded([&] {
    if (HasTree()) RouteToMarkupUnder(x, y, [&](IOX_UserEventSink2* s) { s->OnMButtonDown(x, y, res); });
    return S_OK;
  });
}

HRESULT MarkupGraph::OnMButtonUp(LONG, LONG, VARIANT_BOOL*) {
  HideShownXText();
  return S_OK;
}

// The wheel reaches no markup; it only takes down the shown text and leaves res untouched.
HRESULT MarkupGraph::OnMouseWheel(LONG, LONG, VARIANT_BOOL*) {
  HideShownXText();
  return S_OK;
}

// IOX_KSEventSink

HRESULT MarkupGraph::OnRPick(LONG id, IDispatch* control, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!initialised_ || !current_) return S_OK;
    Forward<IOX_KSEventSink>(current_.Get(), [&](IOX_KSEventSink* s) { s->OnRPick(id, control, res); });
    // Filing comes first because PlaceNextIncomplete does nothing while current_ is still set.
    FileIfComplete();
    RemoveDeleted();
    PlaceNextIncomplete();
    return S_OK;
  });
}

HRESULT MarkupGraph::OnPick(LONG id, IDispatch* control, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  return ks::Guarded([&] {
    if (!HasTree() || !current_) return S_OK;
    Forward<IOX_KSEventSink>(current_.Get(), [&](IOX_KSEventSink* s) { s->OnPick(id, control, res); });
    FileIfComplete();
    RemoveDeleted();
    PlaceNextIncomplete();
    return S_OK;
  });
}

// The other scene events are the control's business, not the graph's.
HRESULT MarkupGraph::OnViewportActiveChanged(LONG, IDispatch*, VARIANT_BOOL*) { return S_OK; }
HRESULT MarkupGraph::OnUserDefinedCmd(LONG, IDispatch*, VARIANT_BOOL*) { return S_OK; }
HRESULT MarkupGraph::OnImportModelCompleted(LONG, IDispatch*, VARIANT_BOOL*) { return S_OK; }
HRESULT MarkupGraph::OnControlInitialized(IDispatch*, VARIANT_BOOL*) { return S_OK; }
HRESULT MarkupGraph::OnMarkupComplete(IDispatch*, IDispatch*, VARIANT_BOOL*) { return S_OK; }
HRESULT MarkupGraph::OnMarkupDelete(IDispatch*, IDispatch*, VARIANT_BOOL*) { return S_OK; }

// IKS_Markups

HRESULT MarkupGraph::get_Count(LONG* out) {
  // Counts the tree only, so a markup in current_ is left out until it is filed.
  if (!out) return E_POINTER;
  *out = root_ ? static_cast<LONG>(root_->Count()) : 0;
  return S_OK;
}

HRESULT MarkupGraph::get_Item(LONG index, IKS_MarkupObj** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!root_) return S_OK;
  // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
  // size_t: -1 gives the same item as 0.
  if (IKS_Markup* markup = root_->Item(static_cast<size_t>(std::max<LONG>(index, 0))))
    markup->QueryInterface(ks::IidOf<IKS_MarkupObj>(), reinterpret_cast<void**>(out));
  return S_OK;
}

HRESULT MarkupGraph::Add(IKS_MarkupObj* markup) {
  VARIANT_BOOL res;
  // res is not passed on, so a markup that was not accepted still gives the caller S_OK.
  return InsertMarkup(markup, &res);
}

HRESULT MarkupGraph::Remove(LONG index) {
  return ks::Guarded([&] {
    if (!root_) return S_OK;
    ks::ComPtr<IKS_Markup> removed = root_->RemoveAt(static_cast<size_t>(std::max<LONG>(index, 0)));
    // An index with nothing behind it gives null, which Forget ignores. Otherwise removed keeps
    // the markup alive while its id is read.
    Forget(removed.Get());
    // Unlike in RemoveDeleted, lastComplete_ is cleared only when it is the very markup that was
    // removed.
    if (removed && removed == lastComplete_) lastComplete_ = nullptr;
    return S_OK;
  });
}

HRESULT MarkupGraph::ClearMarkups() { return Clear(); }

}  // namespace ombra

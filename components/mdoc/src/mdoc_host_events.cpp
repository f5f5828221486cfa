// The host events: what happens to the component's documents, told to the
// main frame's IKS_AppPrivateEvents, asked for at every event. A main frame
// without it hears nothing; results are not read, and a cancel stays as
// the handlers left it (false without one).
#include "components/mdoc/src/mdoc_component.h"
#include "platform/com/bstr.h"

namespace mdoc {

template <class Call>
void KS_MDocComponent::Forward(Call&& call) const {
  IUnknown* mainFrame = GetMainFrameObject();
  ks::ComPtr<IKS_AppPrivateEvents> events;
  if (!mainFrame || FAILED(mainFrame->QueryInterface(IID_IKS_AppPrivateEvents, events.PutVoid())) || !events) return;
  call(events.Get());
}

namespace {

ks::Bstr Text(const WCHAR* text) { return ks::Bstr(text ? text : u""); }

}  // namespace

void KS_MDocComponent::FireWorkspaceOpen() {
  Forward([](IKS_AppPrivateEvents* e) { e->WorkspaceOpen(); });
}

bool KS_MDocComponent::FireWorkspaceBeforeClose() {
  VARIANT_BOOL cancel = VARIANT_FALSE;
  Forward([&](IKS_AppPrivateEvents* e) { e->WorkspaceBeforeClose(&cancel); });
  return cancel != VARIANT_FALSE;
}

void KS_MDocComponent::FireWorkspaceClose() {
  Forward([](IKS_AppPrivateEvents* e) { e->WorkspaceClose(); });
}

bool KS_MDocComponent::FireWorkspaceBeforeSave() {
  VARIANT_BOOL cancel = VARIANT_FALSE;
  Forward([&](IKS_AppPrivateEvents* e) { e->WorkspaceBeforeSave(&cancel); });
  return cancel != VARIANT_FALSE;
}

void KS_MDocComponent::FireWorkspaceSave() {
  Forward([](IKS_AppPrivateEvents* e) { e->WorkspaceSave(); });
}

void KS_MDocComponent::FireWorkspaceImport() {
  Forward([](IKS_AppPrivateEvents* e) { e->WorkspaceImport(); });
}

void KS_MDocComponent::FireDocumentAdd(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentAdd(Text(id).Get()); });
}

void KS_MDocComponent::FireDocumentRemove(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentRemove(Text(id).Get()); });
}

void KS_MDocComponent::FireDocumentActivate(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentActivate(Text(id).Get()); });
}

void KS_MDocComponent::FireDocumentDeactivate(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentDeactivate(Text(id).Get()); });
}

void KS_MDocComponent::FireDocumentRename(const WCHAR* id, const WCHAR* name) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentRename(Text(id).Get(), Text(name).Get()); });
}

void KS_MDocComponent::FireDocumentReorder(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentReorder(Text(id).Get()); });
}

void KS_MDocComponent::FireDocumentReadProgress(SHORT percent) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentReadProgress(percent); });
}

void KS_MDocComponent::FireDocumentWriteProgress(SHORT percent) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentWriteProgress(percent); });
}

void KS_MDocComponent::FireDocumentLoaded(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentLoaded(Text(id).Get()); });
}

void KS_MDocComponent::FireDocumentNew(const WCHAR* id) {
  Forward([&](IKS_AppPrivateEvents* e) { e->DocumentNew(Text(id).Get()); });
}

void KS_MDocComponent::FireMouseAction(const WCHAR* action, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->MouseAction(Text(action).Get(), Text(item).Get()); });
}

void KS_MDocComponent::FireRClickAction(const WCHAR* action, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->RClickAction(Text(action).Get(), Text(item).Get()); });
}

void KS_MDocComponent::FireItemAdd(int kind, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->ItemAdd(kind, Text(item).Get()); });
}

void KS_MDocComponent::FireItemDelete(int kind, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->ItemDelete(kind, Text(item).Get()); });
}

void KS_MDocComponent::FireItemChange(int kind, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->ItemChange(kind, Text(item).Get()); });
}

void KS_MDocComponent::FireItemPick(int kind, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->ItemPick(kind, Text(item).Get()); });
}

void KS_MDocComponent::FireItemSelect(int kind, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->ItemSelect(kind, Text(item).Get()); });
}

void KS_MDocComponent::FireItemActivate(int kind, const WCHAR* item) {
  Forward([&](IKS_AppPrivateEvents* e) { e->ItemActivate(kind, Text(item).Get()); });
}

}  // namespace mdoc

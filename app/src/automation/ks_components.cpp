/*
 * Answers script calls on the component list by asking App() for the application and reading its
 * current list, so nothing is cached here. The methods check their pointers first, then answer
 * E_FAIL when no application is found. Objects handed out carry a reference that the caller must
 * release.
 */
#include "app/src/automation/ks_components.h"

#include <string>
#include <vector>

#include "app/src/components/ks3_component.h"
#include "app/src/shell/ks3_app.h"
#include "platform/com/bstr.h"
#include "platform/com/com_guard.h"
#include "platform/com/enumvariant.h"
#include "platform/com/variant.h"
#include "utility/ui/vel_app.h"

namespace kestrane {

KS3_App* KSComponents::App() const {
  if (m_app || m_unbound) return m_app;
  // Only a list that was never bound gets this far. Unbind sets m_unbound, so a list cut off from
  // its application answers null instead of picking up the running one.
  auto* running = dynamic_cast<KS3_App*>(VelApp::GetApp());
  return running && !running->Terminated() ? running : nullptr;
}

HRESULT KSComponents::get__NewEnum(IUnknown** enumerator) {
  if (!enumerator) return E_POINTER;
  *enumerator = nullptr;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  std::vector<ks::Variant> items;
  for (KS3_Component* entry : app->ComponentsInOrder()) {
    ks::Variant item;
    item.vt = VT_DISPATCH;
    item.pdispVal = entry->GetDispatch();  // the variant takes the reference
    items.push_back(std::move(item));
  }
  return ks::CreateEnumVariant(std::move(items), enumerator);
}

HRESULT KSComponents::get_item(VARIANT index, IDispatch** component) {
  if (!component) return E_INVALIDARG;
  *component = nullptr;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  const std::vector<KS3_Component*>& entries = app->ComponentsInOrder();
  ks::Variant position;
  KS3_Component* entry = nullptr;
  // A text is a name even when it reads "1"; other types are tried as a position first, then as a
  // name. With three components, 3 gives entries[2], 4 gives E_FAIL and 0 gives E_INVALIDARG.
  if (index.vt != VT_BSTR && SUCCEEDED(VariantChangeType(&position, &index, 0, VT_I4))) {
    if (position.lVal < 1) return E_INVALIDARG;
    if (static_cast<size_t>(position.lVal) > entries.size()) return E_FAIL;
    entry = entries[static_cast<size_t>(position.lVal) - 1];
  } else {
    ks::Variant name;
    if (FAILED(VariantChangeType(&name, &index, 0, VT_BSTR))) return E_FAIL;
    entry = app->FindComponentByName(name.bstrVal ? name.bstrVal : u"");
    if (!entry) return E_FAIL;
  }
  ks::ComPtr<IDispatch> dispatch;
  dispatch.Attach(entry->GetDispatch());
  if (!dispatch) return E_FAIL;
  return dispatch->QueryInterface(ks::IidOf<IDispatch>(), reinterpret_cast<void**>(component));
}

HRESULT KSComponents::get_Count(LONG* count) {
  if (!count) return E_INVALIDARG;
  KS3_App* app = App();
  *count = app ? static_cast<LONG>(app->ComponentsInOrder().size()) : 0;
  return app ? S_OK : E_FAIL;
}

HRESULT KSComponents::Add(IKSComponent* component, BSTR* id) {
  if (!component || !id) return E_INVALIDARG;
  *id = nullptr;
  KS3_App* app = App();
  if (!app) return E_FAIL;
  // A C++ exception must not cross the COM boundary, so it becomes E_FAIL.
  try {
    const int added = app->AddExtComponent(component);
    if (added < 0) return E_FAIL;
    *id = ks::NewBstr(ks::ToUtf16(std::to_string(added)));
    return *id ? S_OK : E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kestrane

// KS3_App's components: the list read from the registry, components added
// by scripts, look-ups, and the switch of the active component.
#include <atomic>
#include <string>

#include "app/src/components/ks3_component.h"
#include "app/src/frame/ks3_component_tabs.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/shell/wait_cursor.h"
#include "platform/ui/styles.h"
#include "utility/vel_app_management.h"
#include "utility/vel_resource_dll.h"

namespace kestrane {
namespace {

// Ids of components added by scripts: one counter for the process.
std::atomic<int> g_nextAddedId{KS3_App::kFirstAddedComponentId};

constexpr UINT kComponentNameText = 100;  // a component's name in its language module

}  // namespace

void KS3_App::LoadComponents() {
  WaitCursor starting(IDC_APPSTARTING);
  VelAppManagement apps;
  if (apps.SelectApplication(kProduct, HKEY_LOCAL_MACHINE, KEY_READ)) {
    WCHAR text[256] = {};
    if (apps.QueryValue(u"Startup Component", text, 256)) m_startupComponent = KS3_StdComponentFactory::ParseId(text);
    const VelRegKey& product = apps.ApplicationKey();
    WCHAR name[256];
    for (DWORD index = 0; product.EnumSubKey(index, name, 256); ++index) {
      VelRegKey subkey(product, name, KEY_READ);
      ks::wstring displayName = name;
      WCHAR resources[256] = {};
      if (subkey.QueryString(u"ResDll", resources, 256, u"")) {
        // The component's texts stay loaded; its name is their text 100.
        HMODULE texts = LoadRequiredLanguageModule(m_language, resources);
        ks::wstring named;
        VelLoadStringResource(texts, kComponentNameText, named);
        if (!named.empty()) displayName = named;
      }
      WCHAR id[256] = {};
      if (subkey.QueryString(u"ID", id, 256, u"")) AddStdComponent(subkey, displayName.c_str());
    }
  }
  apps.CloseApplication();
  m_optionFilesPending = true;
}

int KS3_App::AddStdComponent(const VelRegKey& subkey, const WCHAR* displayName) {
  KS3_ComponentTabWindow* tabWindow = m_tabs->CreateTabWindow(displayName);
  auto entry = std::make_unique<KS3_Component>(
      std::make_unique<KS3_StdComponentFactory>(this, tabWindow, subkey, ks::wstring(ks::WView(displayName))));
  entry->Create();
  const int id = entry->GetID();
  AddEntry(std::move(entry), tabWindow);
  return id;
}

int KS3_App::AddExtComponent(IKSComponent* component) {
  KS3_ComponentTabWindow* tabWindow = m_tabs->CreateTabWindow(u"Addin");
  const int id = g_nextAddedId++;
  auto entry =
      std::make_unique<KS3_Component>(std::make_unique<KS3_ExtComponentFactory>(this, tabWindow, id, component));
  entry->Create();
  AddEntry(std::move(entry), tabWindow);
  return id;
}

unsigned KS3_App::NextComponentsGeneration() {
  // The UI thread's alone, as every application object is.
  static unsigned last = 0;
  return ++last;
}

void KS3_App::AddEntry(std::unique_ptr<KS3_Component> entry, KS3_ComponentTabWindow* tabWindow) {
  const int id = entry->GetID();
  // A second registration of an id would leave the first entry's tab
  // without its component: the first one stays, the second is dropped.
  if (m_components.count(id)) return;
  tabWindow->AttachComponent(entry.get());
  m_componentOrder.push_back(entry.get());
  m_components.emplace(id, std::move(entry));
  m_componentsGeneration = NextComponentsGeneration();
}

KS3_Component* KS3_App::FindComponent(int id) const {
  auto found = m_components.find(id);
  return found != m_components.end() ? found->second.get() : nullptr;
}

KS3_Component* KS3_App::FindComponentByName(const WCHAR* name) const {
  const ks::wstring_view wanted = ks::WView(name);
  for (KS3_Component* entry : m_componentOrder)
    if (ks::WCompareNoCase(entry->GetName(), wanted) == 0) return entry;
  return nullptr;
}

IDispatch* KS3_App::GetComponentDispatch(int id) const {
  KS3_Component* entry = FindComponent(id);
  return entry ? entry->GetDispatch() : nullptr;
}

IDispatch* KS3_App::GetActiveComponentDispatch() const { return m_active ? m_active->GetDispatch() : nullptr; }

int KS3_App::ActiveComponentId() const { return m_active ? m_active->GetID() : -1; }

bool KS3_App::SwitchComponent(int key, bool byIndex) {
  KS3_Component* entry = nullptr;
  if (byIndex) {
    if (key >= 0 && static_cast<size_t>(key) < m_components.size())
      entry = std::next(m_components.begin(), key)->second.get();
  } else {
    entry = FindComponent(key);
  }
  if (!entry) return false;
  if (m_active) m_active->Activate(false);
  const int id = entry->GetID();
  m_events.ComponentBeforeActivate(id);
  m_active = entry;
  if (id == kControlCentreId && m_optionFilesPending) {
    // Every activation of the control centre writes its pages again.
    WaitCursor busy;
    m_model->WriteConfigurationXml();
    m_model->WriteViewerOptionsXml();
    m_model->WritePlvViewerOptionsXml();
    m_model->WriteImportersXml();
    m_model->WriteExportersXml();
    m_model->WritePluginsXml();
  }
  ShowActiveComponent();
  UpdateTitle();
  m_active->Activate(true);
  m_events.ComponentActivate(id);
  return true;
}

void KS3_App::ShowActiveComponent() {
  if (!m_active) return;
  m_active->SetAnchors(0, 0, 0, 0);
  m_active->Show(SW_SHOW);
  m_active->Resize();
}

void KS3_App::SelectTab(int id) {
  if (m_tabs && m_tabs->Control()) m_tabs->SelectTab(id, false);
}

}  // namespace kestrane

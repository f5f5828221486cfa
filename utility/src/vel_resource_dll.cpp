#include "utility/vel_resource_dll.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <libxml/tree.h>

#include "platform/base/lasterror.h"
#include "platform/base/module.h"
#include "platform/base/path.h"
#include "platform/base/resources.h"
#include "platform/base/wholefile.h"
#include "platform/xml/native.h"
#include "platform/ui/command_bar_layout.h"
#include "utility/src/vel_resource_kinds.h"
#include "utility/vel_language.h"

namespace {

// A binary resource of the file: its type (RT_RCDATA, RT_MENU...) and its
// id, or its name (the id then 0).
using ResourceKey = std::tuple<WORD, UINT, ks::wstring>;

struct ResourceData {
  std::map<UINT, ks::wstring> strings;
  std::map<ResourceKey, std::string> binaries;
  // The binary resources as the platform's resource calls find them.
  std::vector<ks::ModuleResource> rows;
  std::unique_ptr<ks::ModuleResourceTable> table;

  void Rows() {
    for (const auto& [key, bytes] : binaries) {
      const auto& [type, id, name] = key;
      rows.push_back({static_cast<WORD>(id), name.empty() ? nullptr : name.c_str(), type, nullptr,
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
    }
  }
  // A language file: its own handle.
  void Register() {
    Rows();
    table = std::make_unique<ks::ModuleResourceTable>(ks::DataModule{this}, rows.data(), rows.size());
  }
  // A module's embedded file: found through the module itself (`anchor`
  // lies inside it).
  void RegisterWith(const void* anchor) {
    Rows();
    table = std::make_unique<ks::ModuleResourceTable>(anchor, rows.data(), rows.size());
  }
};

struct Registry {
  std::mutex lock;
  ks::wstring folder;
  std::map<ks::wstring, std::unique_ptr<ResourceData>> byPath;  // loaded for the process's life
  // Modules whose embedded language file was read (null: they have none).
  std::map<HMODULE, std::unique_ptr<ResourceData>> byModule;
};

// Made on first use and freed when the module holding this copy of the
// library goes (a server its host unloads) or the program ends, after the
// static objects made later; a call after that makes a fresh registry, in
// which earlier handles find nothing (every use of a handle looks it up).
std::mutex gStateLock;
Registry* gState = nullptr;
struct StateOwner {
  ~StateOwner() {
    std::lock_guard<std::mutex> guard(gStateLock);
    delete std::exchange(gState, nullptr);
  }
} gStateOwner;

Registry& State() {
  std::lock_guard<std::mutex> guard(gStateLock);
  if (!gState) gState = new Registry();
  return *gState;
}

void DefaultMissingHook(const WCHAR* path) {
  std::fprintf(stderr, "Kestrane cannot load its language resources: %s\n", ks::ToUtf8(ks::WView(path)).c_str());
  std::exit(-1);
}

std::atomic<VelMissingResourceHook> gMissingHook{nullptr};

using vel_resources::Attribute;
using vel_resources::IsElement;

// Ids are decimal.
bool ParseId(const std::string& text, UINT& id) {
  long long value = 0;
  if (text.find_first_not_of("0123456789") != std::string::npos ||
      !vel_resources::ParseNumber(text, 0, 0xFFFF, value))
    return false;
  id = static_cast<UINT>(value);
  return true;
}

bool ReadStrings(xmlNode* table, ResourceData& data) {
  for (xmlNode* n = table->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_COMMENT_NODE) continue;
    UINT id = 0;
    if (!IsElement(n, "string") || !ParseId(Attribute(n, "id"), id) || data.strings.count(id)) return false;
    xmlChar* content = xmlNodeGetContent(n);
    data.strings[id] = ks::ToUtf16(content ? reinterpret_cast<const char*>(content) : "");
    xmlFree(content);
  }
  return true;
}

// A resource name: letters, digits and underscores, not starting with a digit.
bool ParseName(const std::string& text, ks::wstring& name) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9') ||
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    return false;
  name = ks::ToUtf16(text);
  return true;
}

// One binary resource element: its id or name, given once per kind, and its bytes.
bool ReadBinary(xmlNode* entry, WORD type, ResourceData& data) {
  UINT id = 0;
  ks::wstring name;
  const bool named = vel_resources::HasAttribute(entry, "name");
  if (named ? vel_resources::HasAttribute(entry, "id") || !ParseName(Attribute(entry, "name"), name)
            : !ParseId(Attribute(entry, "id"), id))
    return false;
  const ResourceKey key{type, id, name};
  if (data.binaries.count(key)) return false;
  std::string bytes;
  bool ok = false;
  if (type == 10 || type == 3 || type == 2) {  // rcdata, icons and bitmaps: their bytes in base64
    xmlChar* content = xmlNodeGetContent(entry);
    ok = vel_resources::DecodeBase64(content ? reinterpret_cast<const char*>(content) : "", bytes);
    xmlFree(content);
  } else if (type == 9) {
    ok = vel_resources::ReadAccelerators(entry, bytes);
  } else if (type == 4) {
    ok = vel_resources::ReadMenu(entry, bytes);
  } else if (type == 5) {
    ok = vel_resources::ReadDialog(entry, bytes);
  } else if (type == ks::ui::kCommandBarsResourceType) {
    ok = vel_resources::ReadCommandBars(entry, bytes);
  }
  if (ok) data.binaries[key] = std::move(bytes);
  return ok;
}

struct KindType {
  const char* element;
  WORD type;
};
constexpr KindType kBinaryKinds[] = {{"rcdata", 10},
                                     {"accelerators", 9},
                                     {"menu", 4},
                                     {"dialog", 5},
                                     {"icon", 3},
                                     {"bitmap", 2},
                                     {"commandbars", ks::ui::kCommandBarsResourceType}};

std::unique_ptr<ResourceData> Parse(const std::string& bytes) {
  int line = 0;
  std::string message;
  xmlDoc* doc = ks::xml::ParseSafely(bytes.data(), bytes.size(), true, line, message);
  if (!doc) return nullptr;
  auto data = std::make_unique<ResourceData>();
  xmlNode* root = xmlDocGetRootElement(doc);
  bool ok = root && IsElement(root, "ksres") && Attribute(root, "version") == "1";
  for (xmlNode* n = ok ? root->children : nullptr; ok && n; n = n->next) {
    if (IsElement(n, "strings")) ok = ReadStrings(n, *data);
    for (const KindType& kind : kBinaryKinds)
      if (IsElement(n, kind.element)) ok = ReadBinary(n, kind.type, *data);
  }
  xmlFreeDoc(doc);
  return ok ? std::move(data) : nullptr;
}

ks::wstring ModuleFolder() {
  const ks::wstring self = ks::ModuleFileOf(reinterpret_cast<const void*>(&DefaultMissingHook));
  return ks::PathFolder(self);
}

}  // namespace

void VelSetResourceFolder(const WCHAR* folder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().folder = ks::wstring(ks::WView(folder));
}

bool VelResourceFilePath(LANGID language, const WCHAR* fileName, ks::wstring& path) {
  path.clear();
  if (!fileName || !*fileName) return ks::Fail(ERROR_INVALID_PARAMETER);
  ks::wstring folder;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    folder = State().folder;
  }
  if (folder.empty()) folder = ModuleFolder();
  ks::wstring name = ks::PathName(ks::WView(fileName));
  name = name.substr(0, name.size() - ks::PathExtension(name).size()) + u".ksres";
  path = ks::PathJoin(ks::PathJoin(folder, ks::ToUtf16(std::to_string(language))), name);
  // The suite's limit: a longer path fails instead of being cut.
  if (path.size() >= MAX_PATH) return ks::Fail(ERROR_FILENAME_EXCED_RANGE);
  return true;
}

HMODULE VelLoadResourceDll(LANGID language, const WCHAR* fileName) {
  ks::wstring path;
  if (!VelResourceFilePath(language, fileName, path)) return nullptr;
  Registry& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (auto it = state.byPath.find(path); it != state.byPath.end()) return it->second.get();
  std::string bytes;
  if (!ks::ReadWholeFile(path, bytes)) return nullptr;
  std::unique_ptr<ResourceData> data = Parse(bytes);
  if (!data) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  data->Register();
  ResourceData* handle = data.get();
  state.byPath.emplace(path, std::move(data));
  return handle;
}

HMODULE VelLoadResourceDll(const WCHAR* product, const WCHAR* fileName) {
  return VelLoadResourceDll(VelGetProductLanguageId(product), fileName);
}

void VelLoadLocalizedDll(HMODULE& module, const WCHAR* fileName) {
  if (const LANGID language = VelGetUiLanguage()) module = VelLoadResourceDll(language, fileName);
}

HMODULE VelLoadRequiredResourceDll(LANGID language, const WCHAR* fileName) {
  if (HMODULE module = VelLoadResourceDll(language, fileName)) return module;
  ks::wstring path;
  VelResourceFilePath(language, fileName, path);
  if (path.empty()) path = ks::wstring(ks::WView(fileName));
  VelMissingResourceHook hook = gMissingHook.load();
  (hook ? hook : DefaultMissingHook)(path.c_str());
  return nullptr;
}

void VelSetMissingResourceHook(VelMissingResourceHook hook) { gMissingHook = hook; }

VelMissingResourceHook VelGetMissingResourceHook() { return gMissingHook.load(); }

namespace {

// The data of a language file or of a module's embedded one; null when the
// handle is neither. Called with the lock held.
const ResourceData* DataOf(Registry& state, HMODULE module) {
  for (const auto& [path, data] : state.byPath)
    if (data.get() == module) return data.get();
  auto attached = state.byModule.find(module);
  return attached != state.byModule.end() ? attached->second.get() : nullptr;
}

}  // namespace

bool VelAttachModuleResources(HMODULE module) {
  if (!module) return false;
  Registry& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  for (const auto& [path, data] : state.byPath)
    if (data.get() == module) return true;  // a language file is its own resources
  if (auto known = state.byModule.find(module); known != state.byModule.end()) return known->second != nullptr;
  std::unique_ptr<ResourceData> data;
  if (HRSRC found = FindResourceW(module, KsIntResource(kVelOwnResourcesId), kVelOwnResourcesType)) {
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    data = Parse(std::string(bytes, SizeofResource(module, found)));
    // Anchored at the embedded bytes, which lie inside the module.
    if (data) data->RegisterWith(bytes);
  }
  const bool attached = data != nullptr;
  state.byModule.emplace(module, std::move(data));
  return attached;
}

bool VelLoadStringResource(HMODULE module, UINT id, ks::wstring& text) {
  text.clear();
  if (!module) return false;
  const bool known = [&] {
    std::lock_guard<std::mutex> guard(State().lock);
    return DataOf(State(), module) != nullptr || State().byModule.count(module) > 0;
  }();
  if (!known) VelAttachModuleResources(module);
  Registry& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  const ResourceData* data = DataOf(state, module);
  if (!data) return false;
  const auto it = data->strings.find(id);
  if (it == data->strings.end()) return false;
  text = it->second;
  return true;
}

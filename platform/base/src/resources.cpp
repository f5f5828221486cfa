// Module resources: each module's table, found by the module's file.
#include "platform/base/resources.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/module.h"
#include "platform/base/winerror.h"
#include "platform/base/wstr.h"

namespace ks {

namespace {

// The lock guards both maps. The tables are not owned here: each one enters its own address when
// built and takes it out when destroyed.
struct ModuleResourceTableSet {
  std::mutex lock;
  // Module file -> its tables (a module may carry several generated sources).
  std::map<wstring, std::vector<const ModuleResourceTable*>> byModule;
  // Data module handle -> its table.
  std::map<HMODULE, const ModuleResourceTable*> byHandle;
};

ModuleResourceTableSet& ModuleResourceTables() {
  static ModuleResourceTableSet* tables = new ModuleResourceTableSet();  // outlives every module's static tables
  return *tables;
}

// A result that fills the whole buffer may be cut off, so it counts as a failure and gives an
// empty path.
wstring ResourceModulePath(HMODULE module) {
  WCHAR path[4096];
  const DWORD n = GetModuleFileNameW(module, path, 4096);
  return n > 0 && n < 4096 ? wstring(path, n) : wstring();
}

// Windows passes a resource key either as a string or as a number held in the pointer itself, told
// apart by the bits above the low 16 being zero. A wanted value of 0x65 thus matches id 101. An
// entry whose id is 0 never matches a number and can only be found by its name.
bool ResourceKeyMatches(LPCWSTR wanted, WORD id, const char16_t* name) {
  if ((reinterpret_cast<ULONG_PTR>(wanted) >> 16) == 0) return id != 0 && id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
  return name && WView(wanted) == WView(name);
}

}  // namespace

// The anchor is an address inside the module, and the file it belongs to becomes the key. Several
// tables from one module collect under the same key.
ModuleResourceTable::ModuleResourceTable(const void* anchor, const ModuleResource* resources, size_t count)
    : resources_(resources), count_(count) {
  ModuleResourceTableSet& t = ModuleResourceTables();
  std::lock_guard<std::mutex> hold(t.lock);
  t.byModule[ModuleFileOf(anchor)].push_back(this);
}

// A second table for the same handle replaces the first in the map.
ModuleResourceTable::ModuleResourceTable(DataModule module, const ModuleResource* resources, size_t count)
    : resources_(resources), count_(count) {
  ModuleResourceTableSet& t = ModuleResourceTables();
  std::lock_guard<std::mutex> hold(t.lock);
  t.byHandle[module.handle] = this;
}

ModuleResourceTable::~ModuleResourceTable() {
  ModuleResourceTableSet& t = ModuleResourceTables();
  std::lock_guard<std::mutex> hold(t.lock);
  // The list may end up empty while its key stays in the map, which is why ResourceModuleNamed
  // skips files without tables.
  for (auto& [path, tables] : t.byModule) tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
  // Removed by table and not by handle, so destroying a replaced table leaves its successor
  // registered.
  std::erase_if(t.byHandle, [this](const auto& entry) { return entry.second == this; });
}

// Finds the loaded module that contains the address and gives its dlopen handle, or null when the
// address belongs to none.
HMODULE ModuleHandleOf(const void* address) {
  Dl_info info{};
  if (!::dladdr(address, &info)) return nullptr;
  const wstring file = ModuleFileOf(address);
  WCHAR program[4096];
  const DWORD n = GetModuleFileNameW(nullptr, program, 4096);
  // The main program is matched by file and gets the handle of dlopen(nullptr), the same one
  // ResourceModuleNamed compares with.
  if (n > 0 && wstring(program, n) == file) {
    void* self = ::dlopen(nullptr, RTLD_NOW);
    if (self) ::dlclose(self);  // the program's handle stays valid
    return self;
  }
  // RTLD_NOLOAD gives a handle only for a library already in memory. It still adds a reference,
  // which the dlclose below gives back.
  void* handle = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);  // loaded already: the handle lives as long as the module
  return handle;
}

// Finds a registered module from its handle's numeric value. With lowBits only the lower 32 bits
// count, so the value 0x34567890 finds the handle 0x7F1234567890.
HMODULE ResourceModuleNamed(uint64_t value, bool lowBits) {
  if (!value) return nullptr;
  auto matches = [&](HMODULE module) {
    const auto handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(module));
    return module && (lowBits ? (handle & 0xFFFFFFFFu) == (value & 0xFFFFFFFFu) : handle == value);
  };
  // File names are copied under the lock and opened after it is released. Static tables register
  // while a library loads, so calling dlopen with the lock held could deadlock against a thread
  // that is loading one.
  std::vector<wstring> files;
  {
    ModuleResourceTableSet& t = ModuleResourceTables();
    std::lock_guard<std::mutex> hold(t.lock);
    for (const auto& [module, table] : t.byHandle)
      if (matches(module)) return module;
    for (const auto& [file, tables] : t.byModule)
      if (!tables.empty()) files.push_back(file);
  }
  WCHAR program[4096];
  const DWORD n = GetModuleFileNameW(nullptr, program, 4096);
  const wstring programFile = n > 0 && n < 4096 ? wstring(program, n) : wstring();
  for (const wstring& file : files) {
    void* handle = file == programFile ? ::dlopen(nullptr, RTLD_NOW) : ::dlopen(ToUtf8(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) continue;
    ::dlclose(handle);  // loaded already: the handle lives as long as the module
    if (matches(static_cast<HMODULE>(handle))) return static_cast<HMODULE>(handle);
  }
  return nullptr;
}

}  // namespace ks

// Searches for an entry that matches type first and name second. The HRSRC returned is the address
// of the entry in the module's own table, so it is good only as long as that table's data. When
// nothing matches, typeSeen decides whether the last error blames the name or the type.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ks::ModuleResourceTableSet& t = ks::ModuleResourceTables();
  bool typeSeen = false;
  // Called with the lock held.
  auto search = [&](const ks::ModuleResourceTable& table) -> HRSRC {
    for (const ks::ModuleResource& r : table) {
      if (!ks::ResourceKeyMatches(type, r.typeId, r.typeName)) continue;
      typeSeen = true;
      if (ks::ResourceKeyMatches(name, r.id, r.name)) return reinterpret_cast<HRSRC>(const_cast<ks::ModuleResource*>(&r));
    }
    return nullptr;
  };
  {
    // A handle registered for data is answered here for good, found or not; the search by file
    // below is for the other modules.
    std::lock_guard<std::mutex> hold(t.lock);
    // A data module's handle is no dlopen handle: its path is never asked.
    if (auto data = t.byHandle.find(module); module && data != t.byHandle.end()) {
      if (HRSRC found = search(*data->second)) return found;
      SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
      return nullptr;
    }
  }
  // The path is looked up between the two holds of the lock, so the tables are searched under a
  // fresh one.
  const ks::wstring path = ks::ResourceModulePath(module);
  std::lock_guard<std::mutex> hold(t.lock);
  if (auto it = t.byModule.find(path); it != t.byModule.end())
    for (const ks::ModuleResourceTable* table : it->second)
      if (HRSRC found = search(*table)) return found;
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // These are the table's own bytes, not a copy: the caller has nothing to free and must not write
  // to them.
  return const_cast<unsigned char*>(reinterpret_cast<const ks::ModuleResource*>(resource)->data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const ks::ModuleResource*>(resource)->size);
}

// LoadResource already gave the address of the bytes, so locking just hands it back, null
// included.
LPVOID LockResource(HGLOBAL data) { return data; }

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

struct ModuleResourceTableSet {
  std::mutex lock;
  // Module file -> its tables (a module may carry several generated sources).
  std::map<wstring, std::vector<const ModuleResourceTable*>> byModule;
};

ModuleResourceTableSet& ModuleResourceTables() {
  static ModuleResourceTableSet* tables = new ModuleResourceTableSet();  // outlives every module's static tables
  return *tables;
}

wstring ResourceModulePath(HMODULE module) {
  WCHAR path[4096];
  const DWORD n = GetModuleFileNameW(module, path, 4096);
  return n > 0 && n < 4096 ? wstring(path, n) : wstring();
}

bool ResourceKeyMatches(LPCWSTR wanted, WORD id, const char16_t* name) {
  if ((reinterpret_cast<ULONG_PTR>(wanted) >> 16) == 0) return id != 0 && id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
  return name && WView(wanted) == WView(name);
}

}  // namespace

ModuleResourceTable::ModuleResourceTable(const void* anchor, const ModuleResource* resources, size_t count)
    : resources_(resources), count_(count) {
  ModuleResourceTableSet& t = ModuleResourceTables();
  std::lock_guard<std::mutex> hold(t.lock);
  t.byModule[ModuleFileOf(anchor)].push_back(this);
}

ModuleResourceTable::~ModuleResourceTable() {
  ModuleResourceTableSet& t = ModuleResourceTables();
  std::lock_guard<std::mutex> hold(t.lock);
  for (auto& [path, tables] : t.byModule) tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

HMODULE ModuleHandleOf(const void* address) {
  Dl_info info{};
  if (!::dladdr(address, &info)) return nullptr;
  const wstring file = ModuleFileOf(address);
  WCHAR program[4096];
  const DWORD n = GetModuleFileNameW(nullptr, program, 4096);
  if (n > 0 && wstring(program, n) == file) {
    void* self = ::dlopen(nullptr, RTLD_NOW);
    if (self) ::dlclose(self);  // the program's handle stays valid
    return self;
  }
  void* handle = ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);  // loaded already: the handle lives as long as the module
  return handle;
}

}  // namespace ks

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const ks::wstring path = ks::ResourceModulePath(module);
  ks::ModuleResourceTableSet& t = ks::ModuleResourceTables();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.byModule.find(path);
  bool typeSeen = false;
  if (it != t.byModule.end()) {
    for (const ks::ModuleResourceTable* table : it->second)
      for (const ks::ModuleResource& r : *table) {
        if (!ks::ResourceKeyMatches(type, r.typeId, r.typeName)) continue;
        typeSeen = true;
        if (ks::ResourceKeyMatches(name, r.id, r.name))
          return reinterpret_cast<HRSRC>(const_cast<ks::ModuleResource*>(&r));
      }
  }
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return const_cast<unsigned char*>(reinterpret_cast<const ks::ModuleResource*>(resource)->data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(reinterpret_cast<const ks::ModuleResource*>(resource)->size);
}

LPVOID LockResource(HGLOBAL data) { return data; }

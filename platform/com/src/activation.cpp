// Class objects: those a program registers for itself, and in-process
// servers loaded on demand from the path the registry gives.
#include "platform/com/activation.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/com/guid.h"
#include "platform/com/src/classes_root.h"
#include "platform/com/taskmem.h"
#include "platform/registry/registry_generation.h"

namespace {

struct LoadedServer {
  void* handle = nullptr;
  PFN_DllGetClassObject getClassObject = nullptr;
  PFN_DllCanUnloadNow canUnloadNow = nullptr;  // null: never unloaded
};

struct RegisteredClass {
  DWORD cookie;
  CLSID clsid;
  ks::ComPtr<IUnknown> object;
};

struct KnownClass {
  LoadedServer* server = nullptr;  // null: the class is not registered
};

struct ClassIdHash {
  size_t operator()(const CLSID& id) const {
    uint64_t words[2];
    std::memcpy(words, &id, sizeof words);
    return std::hash<uint64_t>()(words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull));
  }
};

struct Activation {
  // Recursive: a server's DllGetClassObject may itself create objects.
  std::recursive_mutex lock;
  std::map<std::string, LoadedServer> servers;
  std::vector<RegisteredClass> registered;
  DWORD nextCookie = 1;
  // Each class asked for, as the registry said at generation
  // `classesGeneration`: looking a class up in the registry costs far more
  // than making most objects. Dropped before servers are unloaded.
  std::unordered_map<CLSID, KnownClass, ClassIdHash> classes;
  unsigned long long classesGeneration = 0;
};

Activation& State() {
  static Activation* state = new Activation();  // outlives servers still referenced at exit
  return *state;
}

ks::wstring ClassKey(REFCLSID clsid) { return u"CLSID\\" + ks::FormatGuid(clsid); }

HRESULT LoadServer(const std::string& path, LoadedServer** out) {
  Activation& s = State();
  auto it = s.servers.find(path);
  if (it != s.servers.end()) {
    *out = &it->second;
    return S_OK;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    std::fprintf(stderr, "COM: cannot load in-process server \"%s\": %s\n", path.c_str(), why ? why : "unknown error");
    return CO_E_DLLNOTFOUND;
  }
  LoadedServer server;
  server.handle = handle;
  server.getClassObject = reinterpret_cast<PFN_DllGetClassObject>(dlsym(handle, "DllGetClassObject"));
  server.canUnloadNow = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
  if (!server.getClassObject) {
    std::fprintf(stderr, "COM: in-process server \"%s\" does not export DllGetClassObject\n", path.c_str());
    dlclose(handle);
    return CO_E_ERRORINDLL;
  }
  *out = &s.servers.emplace(path, server).first->second;
  return S_OK;
}

// What is known of a class registered in HKCR\CLSID\{clsid}\InprocServer32:
// its loaded server.
HRESULT KnownClassOf(REFCLSID clsid, KnownClass** out) {
  Activation& s = State();
  const unsigned long long generation = ks::RegistryGeneration();  // before the reads it guards
  if (generation != s.classesGeneration) {
    s.classes.clear();
    s.classesGeneration = generation;
  }
  auto it = s.classes.find(clsid);
  if (it == s.classes.end()) {
    const auto path = ks::detail::ReadClassesRootText(ClassKey(clsid) + u"\\InprocServer32");
    LoadedServer* server = nullptr;
    if (path && !path->empty()) {
      const HRESULT hr = LoadServer(ks::ToUtf8(*path), &server);
      if (FAILED(hr)) return hr;  // not kept: the file may yet come
    }
    it = s.classes.emplace(clsid, KnownClass{server}).first;
  }
  *out = &it->second;
  return it->second.server ? S_OK : REGDB_E_CLASSNOTREG;
}

// The class object of a registered class. It is asked for anew each time:
// a class object held here would count as a live object of its server.
HRESULT ClassObjectOf(REFCLSID clsid, REFIID riid, void** ppv) {
  KnownClass* known = nullptr;
  const HRESULT hr = KnownClassOf(clsid, &known);
  if (FAILED(hr)) return hr;
  return known->server->getClassObject(clsid, riid, ppv);
}

HRESULT FromRegistered(REFCLSID clsid, REFIID riid, void** ppv, bool* found) {
  Activation& s = State();
  for (auto& r : s.registered) {
    if (r.clsid == clsid) {
      *found = true;
      return r.object->QueryInterface(riid, ppv);
    }
  }
  *found = false;
  return REGDB_E_CLASSNOTREG;
}

}  // namespace

extern "C" {

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO*, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!ks::IsComInitialized()) return CO_E_NOTINITIALIZED;
  std::lock_guard guard(State().lock);
  bool found = false;
  HRESULT hr = FromRegistered(rclsid, riid, ppv, &found);
  if (found) return hr;
  if (!(dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER))) return REGDB_E_CLASSNOTREG;
  return ClassObjectOf(rclsid, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (pUnkOuter && riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  ks::ComPtr<IClassFactory> factory;
  const HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, factory.PutVoid());
  if (FAILED(hr)) return hr;
  return factory->CreateInstance(pUnkOuter, riid, ppv);
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
  if (!lpszProgID || !lpclsid) return E_INVALIDARG;
  *lpclsid = CLSID_NULL;
  ks::wstring progId(ks::WView(lpszProgID));
  // A few CurVer hops at most, so a loop in the registry cannot hang us.
  for (int hop = 0; hop < 4; ++hop) {
    // A ProgID is one key name: a separator would reach into other keys.
    if (progId.empty() || progId.find(u'\\') != ks::wstring::npos) return CO_E_CLASSSTRING;
    if (auto text = ks::detail::ReadClassesRootText(progId + u"\\CLSID")) {
      auto clsid = ks::ParseGuid(*text);
      if (!clsid) return CO_E_CLASSSTRING;
      *lpclsid = *clsid;
      return S_OK;
    }
    auto curVer = ks::detail::ReadClassesRootText(progId + u"\\CurVer");
    if (!curVer || ks::WCompareNoCase(*curVer, progId) == 0) break;
    progId = *curVer;
  }
  return CO_E_CLASSSTRING;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
  if (!lplpszProgID) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  const auto progId = ks::detail::ReadClassesRootText(ClassKey(clsid) + u"\\ProgID");
  if (!progId || progId->empty()) return REGDB_E_CLASSNOTREG;
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((progId->size() + 1) * sizeof(OLECHAR)));
  if (!out) return E_OUTOFMEMORY;
  std::memcpy(out, progId->c_str(), (progId->size() + 1) * sizeof(OLECHAR));
  *lplpszProgID = out;
  return S_OK;
}

HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD, DWORD, LPDWORD lpdwRegister) {
  if (!pUnk || !lpdwRegister) return E_INVALIDARG;
  Activation& s = State();
  std::lock_guard guard(s.lock);
  *lpdwRegister = s.nextCookie++;
  s.registered.push_back({*lpdwRegister, rclsid, ks::ComPtr<IUnknown>(pUnk)});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  Activation& s = State();
  ks::ComPtr<IUnknown> released;  // released after the lock
  {
    std::lock_guard guard(s.lock);
    for (auto it = s.registered.begin(); it != s.registered.end(); ++it) {
      if (it->cookie == dwRegister) {
        released = std::move(it->object);
        s.registered.erase(it);
        return S_OK;
      }
    }
  }
  return E_INVALIDARG;
}

void CoFreeUnusedLibraries() {
  Activation& s = State();
  std::lock_guard guard(s.lock);
  s.classes.clear();  // it points at the servers' entries
  for (auto it = s.servers.begin(); it != s.servers.end();) {
    if (it->second.canUnloadNow && it->second.canUnloadNow() == S_OK) {
      dlclose(it->second.handle);
      it = s.servers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // extern "C"

namespace ks {

bool IsServerLoaded(const char* path) {
  Activation& s = State();
  std::lock_guard guard(s.lock);
  return path && s.servers.count(path) != 0;
}

}  // namespace ks

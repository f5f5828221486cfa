// The registry calls: handle bookkeeping, the merged classes view and the
// Windows buffer conventions, over the hive files.
#include "platform/registry/registry.h"

#include <algorithm>
#include <cstring>

#include "platform/registry/registry_generation.h"
#include "platform/registry/src/registry_state.h"

namespace ks::registry {
namespace {

using Path = std::vector<wstring>;

constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE;

Path FullPath(View view, const Path& path) {
  if (view != View::Classes) return path;
  Path full = {u"Software", u"Classes"};
  full.insert(full.end(), path.begin(), path.end());
  return full;
}

const KeyNode* Walk(const KeyNode& root, const Path& path) {
  const KeyNode* node = &root;
  for (const wstring& part : path)
    if (!(node = node->FindSubkey(part))) return nullptr;
  return node;
}

KeyNode* Walk(KeyNode& root, const Path& path) {
  return const_cast<KeyNode*>(Walk(static_cast<const KeyNode&>(root), path));
}

// How many leading names of `path` exist as keys.
size_t ExistingDepth(const KeyNode& root, const Path& path) {
  const KeyNode* node = &root;
  size_t depth = 0;
  while (depth < path.size() && (node = node->FindSubkey(path[depth]))) ++depth;
  return depth;
}

// Splits "a\b\c" into names. A trailing backslash is allowed; empty names
// elsewhere are not.
LONG SplitPath(LPCWSTR text, Path& out) {
  out.clear();
  wstring_view rest = WView(text);
  while (!rest.empty()) {
    size_t sep = rest.find(u'\\');
    wstring_view part = rest.substr(0, sep);
    if (part.empty()) return ERROR_BAD_PATHNAME;
    out.emplace_back(part);
    if (sep == wstring_view::npos) break;
    rest.remove_prefix(sep + 1);
  }
  return ERROR_SUCCESS;
}

Path Join(const Path& a, const Path& b) {
  Path out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// One registry call: holds the process-wide lock for its lifetime.
class Call {
 public:
  Call() : state_(State()), lock_(state_.mutex) { UpdateHivesLocked(state_); }

  LONG GetHandle(HKEY key, Handle& out) const {
    if (key == HKEY_CLASSES_ROOT || key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) {
      out.view = key == HKEY_CLASSES_ROOT ? View::Classes : key == HKEY_LOCAL_MACHINE ? View::Machine : View::User;
      out.path.clear();
      out.access = KEY_ALL_ACCESS;
      return ERROR_SUCCESS;
    }
    auto it = state_.handles.find(reinterpret_cast<uintptr_t>(key));
    if (it == state_.handles.end()) return ERROR_INVALID_HANDLE;
    out = it->second;
    return ERROR_SUCCESS;
  }

  // Applies a change to `hive`. While a write batch is open the change stays
  // in memory; the batch then holds both hives' locks, always the machine's
  // first, so that two batching processes cannot wait on each other.
  LONG Apply(HiveFile* hive, const HiveFile::Change& change) {
    if (state_.open_batches > 0) {
      for (HiveFile* held : {state_.machine.get(), state_.user.get()}) {
        LONG status = held->Hold();
        if (status != ERROR_SUCCESS) return status;
      }
    }
    const LONG status = hive->Apply(change);
    state_.write_version = NextRegistryVersion();  // whatever it did, readers look again
    return status;
  }

  // Writes the open batch's changes so far.
  LONG Flush() {
    LONG status = ERROR_SUCCESS;
    for (HiveFile* hive : {state_.machine.get(), state_.user.get()}) {
      LONG flushed = hive->Flush();
      if (status == ERROR_SUCCESS) status = flushed;
    }
    return status;
  }

  HKEY AddHandle(Handle handle) {
    uintptr_t id = state_.next_handle;
    state_.next_handle += 4;  // never reused, so a stale handle stays invalid
    state_.handles.emplace(id, std::move(handle));
    return reinterpret_cast<HKEY>(id);
  }

  // See registry_generation.h.
  unsigned long long Generation() {
    unsigned long long newest = state_.write_version;
    for (HiveFile* hive : {state_.machine.get(), state_.user.get()}) {
      const LONG status = hive->RefreshIfStale(state_.call_ms);
      if (status != ERROR_SUCCESS && status != ERROR_REGISTRY_CORRUPT) return NextRegistryVersion();
      newest = std::max(newest, hive->version());
    }
    return newest;
  }

  bool CloseHandle(HKEY key) { return state_.handles.erase(reinterpret_cast<uintptr_t>(key)) == 1; }

  // The hives a view reads, the user's first.
  std::vector<HiveFile*> Hives(View view) const {
    switch (view) {
      case View::Machine: return {state_.machine.get()};
      case View::User: return {state_.user.get()};
      case View::Classes: return {state_.user.get(), state_.machine.get()};
    }
    return {};
  }

  // The keys a read through `view` sees at `path`, the user's first. The
  // classes root always exists, even before either hive has it.
  LONG Read(View view, const Path& path, std::vector<const KeyNode*>& nodes, bool& exists) {
    nodes.clear();
    for (HiveFile* hive : Hives(view)) {
      LONG status = hive->RefreshIfStale(state_.call_ms);
      if (status != ERROR_SUCCESS) return status;
      if (const KeyNode* node = Walk(hive->root(), FullPath(view, path))) nodes.push_back(node);
    }
    exists = !nodes.empty() || (view == View::Classes && path.empty());
    return ERROR_SUCCESS;
  }

  // The hive a write through `view` at `path` goes to: the machine's,
  // unless the key (or its deepest existing ancestor) is in the user's only.
  LONG WriteTarget(View view, const Path& path, HiveFile*& target) {
    if (view != View::Classes) {
      target = Hives(view)[0];
      return ERROR_SUCCESS;
    }
    for (HiveFile* hive : Hives(view)) {
      LONG status = hive->RefreshIfStale(state_.call_ms);
      if (status != ERROR_SUCCESS) return status;
    }
    Path full = FullPath(view, path);
    bool user_deeper = ExistingDepth(state_.user->root(), full) > ExistingDepth(state_.machine->root(), full);
    target = user_deeper ? state_.user.get() : state_.machine.get();
    return ERROR_SUCCESS;
  }

 private:
  RegistryState& state_;
  std::lock_guard<std::mutex> lock_;
};

// The key a change through `view` at `path` applies to in `root`; the
// classes root is made on demand.
KeyNode* ChangeTarget(KeyNode& root, View view, const Path& path) {
  if (view == View::Classes && path.empty()) return root.AddSubkey(u"Software")->AddSubkey(u"Classes");
  return Walk(root, FullPath(view, path));
}

REGSAM EffectiveAccess(REGSAM desired) {
  if (desired & MAXIMUM_ALLOWED) return KEY_ALL_ACCESS;
  return desired & ~static_cast<REGSAM>(KEY_WOW64_64KEY | KEY_WOW64_32KEY);
}

// Copies `size` bytes to a caller's buffer under the Windows byte budget.
LONG CopyData(const std::vector<BYTE>& data, LPBYTE out, LPDWORD out_size) {
  DWORD size = static_cast<DWORD>(data.size());
  if (!out_size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD room = *out_size;
  *out_size = size;
  if (!out) return ERROR_SUCCESS;
  if (room < size) return ERROR_MORE_DATA;
  if (size) std::memcpy(out, data.data(), size);
  return ERROR_SUCCESS;
}

// Copies a name to a caller's buffer of *chars characters (terminator
// included); on success *chars becomes the name's length.
LONG CopyName(wstring_view name, LPWSTR out, LPDWORD chars) {
  if (!out || !chars) return ERROR_INVALID_PARAMETER;
  if (*chars <= name.size()) return ERROR_MORE_DATA;
  std::copy(name.begin(), name.end(), out);
  out[name.size()] = 0;
  *chars = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

void EmptyClass(LPWSTR cls, LPDWORD chars) {
  if (cls && chars && *chars > 0) cls[0] = 0;
  if (chars) *chars = 0;
}

std::vector<const wstring*> MergedSubkeys(const std::vector<const KeyNode*>& nodes) {
  std::vector<const wstring*> names;
  for (const KeyNode* node : nodes)
    for (const auto& sub : node->subkeys()) names.push_back(&sub->name());
  // Stable: on equal names the user's (first) one is kept.
  std::stable_sort(names.begin(), names.end(),
                   [](const wstring* a, const wstring* b) { return WCompareNoCase(*a, *b) < 0; });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const wstring* a, const wstring* b) { return WCompareNoCase(*a, *b) == 0; }),
              names.end());
  return names;
}

std::vector<const Value*> MergedValues(const std::vector<const KeyNode*>& nodes) {
  std::vector<const Value*> values;
  for (const KeyNode* node : nodes) {
    // A key's own names are unique: only the keys before it can shadow
    // them (a key of 10,000 values is enumerated in linear steps).
    const size_t earlier = values.size();
    for (const Value& v : node->values()) {
      bool shadowed = std::any_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(earlier),
                                  [&](const Value* seen) { return WCompareNoCase(seen->name, v.name) == 0; });
      if (!shadowed) values.push_back(&v);
    }
  }
  return values;
}

void ZeroTime(FILETIME* time) {
  if (time) *time = FILETIME{0, 0};
}

// Looks a handle up and checks that its key still exists and that it holds
// one of `rights`; fills the keys a read sees.
LONG Prepare(Call& call, HKEY key, REGSAM rights, Handle& handle, std::vector<const KeyNode*>& nodes) {
  LONG status = call.GetHandle(key, handle);
  if (status != ERROR_SUCCESS) return status;
  if (rights && !(handle.access & rights)) return ERROR_ACCESS_DENIED;
  bool exists = false;
  status = call.Read(handle.view, handle.path, nodes, exists);
  if (status != ERROR_SUCCESS) return status;
  return exists ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LONG RemoveKey(Call& call, const Handle& handle, const Path& path, bool whole_tree) {
  std::vector<const KeyNode*> nodes;
  bool exists = false;
  LONG status = call.Read(handle.view, path, nodes, exists);
  if (status != ERROR_SUCCESS) return status;
  if (nodes.empty()) return ERROR_FILE_NOT_FOUND;
  // A key with subkeys cannot be deleted on its own; through the merged
  // view a key is deleted from both hives.
  for (HiveFile* hive : call.Hives(handle.view)) {
    status = call.Apply(hive, [&](KeyNode& root, bool& changed) -> LONG {
      Path full = FullPath(handle.view, path);
      KeyNode* node = Walk(root, full);
      if (!node) return ERROR_SUCCESS;
      if (!whole_tree && !node->subkeys().empty()) return ERROR_ACCESS_DENIED;
      full.pop_back();
      changed = Walk(root, full)->RemoveSubkey(node->name());
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace ks::registry

using namespace ks::registry;
using ks::wstring;

extern "C" {

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Call call;
  Handle parent;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, 0, parent, nodes);
  if (status != ERROR_SUCCESS) return status;
  Path parts;
  if ((status = SplitPath(lpSubKey, parts)) != ERROR_SUCCESS) return status;
  Path path = Join(parent.path, parts);
  bool exists = false;
  if ((status = call.Read(parent.view, path, nodes, exists)) != ERROR_SUCCESS) return status;
  if (!exists) return ERROR_FILE_NOT_FOUND;
  *phkResult = call.AddHandle(Handle{parent.view, std::move(path), EffectiveAccess(samDesired)});
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  return RegOpenKeyExW(hKey, lpSubKey, 0, MAXIMUM_ALLOWED, phkResult);
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  Call call;
  Handle parent;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, 0, parent, nodes);
  if (status != ERROR_SUCCESS) return status;
  Path parts;
  if ((status = SplitPath(lpSubKey, parts)) != ERROR_SUCCESS) return status;
  Path path = Join(parent.path, parts);
  bool exists = false;
  if ((status = call.Read(parent.view, path, nodes, exists)) != ERROR_SUCCESS) return status;
  bool created = false;
  if (!exists) {
    if (!(parent.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    HiveFile* target = nullptr;
    if ((status = call.WriteTarget(parent.view, path, target)) != ERROR_SUCCESS) return status;
    status = call.Apply(target, [&](KeyNode& root, bool& changed) -> LONG {
      KeyNode* node = &root;
      for (const wstring& part : FullPath(parent.view, path)) {
        bool made = false;
        node = node->AddSubkey(part, &made);
        changed = changed || made;
      }
      created = changed;
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
  }
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = call.AddHandle(Handle{parent.view, std::move(path), EffectiveAccess(samDesired)});
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  return RegCreateKeyExW(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, MAXIMUM_ALLOWED, nullptr, phkResult,
                         nullptr);
}

LSTATUS RegCloseKey(HKEY hKey) {
  Call call;
  Handle handle;
  if (call.GetHandle(hKey, handle) != ERROR_SUCCESS) return ERROR_INVALID_HANDLE;
  call.CloseHandle(hKey);  // the predefined keys are not in the table and stay open
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY hKey) {
  // Outside a write batch every change is already on disk when its call returns.
  Call call;
  Handle handle;
  LONG status = call.GetHandle(hKey, handle);
  return status != ERROR_SUCCESS ? status : call.Flush();
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, KEY_QUERY_VALUE, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  for (const KeyNode* node : nodes) {
    if (const Value* value = node->FindValue(ks::WView(lpValueName))) {
      if (lpType) *lpType = value->type;
      return CopyData(value->data, lpData, lpcbData);
    }
  }
  return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, KEY_SET_VALUE, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  HiveFile* target = nullptr;
  if ((status = call.WriteTarget(handle.view, handle.path, target)) != ERROR_SUCCESS) return status;
  std::vector<BYTE> data(lpData, lpData + cbData);
  return call.Apply(target, [&](KeyNode& root, bool& changed) -> LONG {
    KeyNode* node = ChangeTarget(root, handle.view, handle.path);
    if (!node) return ERROR_KEY_DELETED;
    // A value set again as it stands changes nothing: the hive file is left
    // as it is (a program's settings written back at every exit are mostly so).
    const Value* stored = node->FindValue(ks::WView(lpValueName));
    if (stored && stored->type == dwType && stored->data == data) return ERROR_SUCCESS;
    node->SetValue(ks::WView(lpValueName), dwType, std::move(data));
    changed = true;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegSetValueW(HKEY hKey, LPCWSTR lpSubKey, DWORD dwType, LPCWSTR lpData, DWORD) {
  if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                                nullptr);
  if (status != ERROR_SUCCESS) return status;
  DWORD bytes = static_cast<DWORD>((ks::WStrLen(lpData) + 1) * sizeof(WCHAR));
  status = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpData), bytes);
  RegCloseKey(key);
  return status;
}

LSTATUS RegQueryValueW(HKEY hKey, LPCWSTR lpSubKey, LPWSTR lpData, PLONG lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  if (lpcbData && *lpcbData < 0) return ERROR_INVALID_PARAMETER;
  HKEY key = nullptr;
  LONG status = RegOpenKeyExW(hKey, lpSubKey, 0, KEY_QUERY_VALUE, &key);
  if (status != ERROR_SUCCESS) return status;
  DWORD size = lpcbData ? static_cast<DWORD>(*lpcbData) : 0;
  DWORD type = REG_NONE;
  status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(lpData), lpcbData ? &size : nullptr);
  RegCloseKey(key);
  if (status == ERROR_FILE_NOT_FOUND) {
    // An unset default value reads as an empty text.
    size = sizeof(WCHAR);
    status = lpData && *lpcbData < static_cast<LONG>(size) ? ERROR_MORE_DATA : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS && lpData) lpData[0] = 0;
  } else if ((status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && type != REG_SZ && type != REG_EXPAND_SZ) {
    return ERROR_INVALID_DATA;
  }
  if (lpcbData) *lpcbData = static_cast<LONG>(size);
  return status;
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, KEY_SET_VALUE, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  // Through the merged view the value is removed from both hives.
  bool found = false;
  for (HiveFile* hive : call.Hives(handle.view)) {
    status = call.Apply(hive, [&](KeyNode& root, bool& changed) -> LONG {
      KeyNode* node = Walk(root, FullPath(handle.view, handle.path));
      changed = node && node->RemoveValue(ks::WView(lpValueName));
      found = found || changed;
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
  }
  return found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, kWriteRights, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  Path parts;
  if ((status = SplitPath(lpSubKey, parts)) != ERROR_SUCCESS) return status;
  Path path = Join(handle.path, parts);
  if (path.empty()) return ERROR_ACCESS_DENIED;  // a hive's root or the classes root
  for (const KeyNode* node : nodes) {
    const KeyNode* target = Walk(*node, parts);
    if (target && !target->subkeys().empty()) return ERROR_ACCESS_DENIED;
  }
  return RemoveKey(call, handle, path, false);
}

LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) {
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, kWriteRights, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  Path parts;
  if ((status = SplitPath(lpSubKey, parts)) != ERROR_SUCCESS) return status;
  if (!parts.empty()) return RemoveKey(call, handle, Join(handle.path, parts), true);
  for (HiveFile* hive : call.Hives(handle.view)) {
    status = call.Apply(hive, [&](KeyNode& root, bool& changed) -> LONG {
      KeyNode* node = Walk(root, FullPath(handle.view, handle.path));
      changed = node && !(node->subkeys().empty() && node->values().empty());
      if (changed) node->Clear();
      return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR lpClass,
                      LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, KEY_ENUMERATE_SUB_KEYS, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  auto names = MergedSubkeys(nodes);
  if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
  if ((status = CopyName(*names[dwIndex], lpName, lpcchName)) != ERROR_SUCCESS) return status;
  EmptyClass(lpClass, lpcchClass);
  ZeroTime(lpftLastWriteTime);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, KEY_QUERY_VALUE, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  // One key's values are its own, in order: no merged list to build for
  // each index of an enumeration.
  const Value* found = nullptr;
  if (nodes.size() == 1) {
    if (dwIndex >= nodes[0]->values().size()) return ERROR_NO_MORE_ITEMS;
    found = &nodes[0]->values()[dwIndex];
  } else {
    auto values = MergedValues(nodes);
    if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
    found = values[dwIndex];
  }
  const Value& value = *found;
  if ((status = CopyName(value.name, lpValueName, lpcchValueName)) != ERROR_SUCCESS) return status;
  if (lpType) *lpType = value.type;
  return CopyData(value.data, lpData, lpcbData);
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         FILETIME* lpftLastWriteTime) {
  Call call;
  Handle handle;
  std::vector<const KeyNode*> nodes;
  LONG status = Prepare(call, hKey, KEY_QUERY_VALUE, handle, nodes);
  if (status != ERROR_SUCCESS) return status;
  auto names = MergedSubkeys(nodes);
  auto values = MergedValues(nodes);
  DWORD max_key = 0, max_name = 0, max_data = 0;
  for (const wstring* name : names) max_key = std::max(max_key, static_cast<DWORD>(name->size()));
  for (const Value* value : values) {
    max_name = std::max(max_name, static_cast<DWORD>(value->name.size()));
    max_data = std::max(max_data, static_cast<DWORD>(value->data.size()));
  }
  EmptyClass(lpClass, lpcchClass);
  if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(names.size());
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = max_key;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = static_cast<DWORD>(values.size());
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = max_name;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = max_data;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  ZeroTime(lpftLastWriteTime);
  return ERROR_SUCCESS;
}

}  // extern "C"

namespace ks {

unsigned long long RegistryGeneration() {
  Call call;
  return call.Generation();
}

}  // namespace ks

// The class keys' user types, status bits and verbs, and the enumerator of
// the verbs read from them.
#include "platform/ole/ole_registry.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/guid.h"
#include "platform/com/refcounted.h"
#include "platform/com/taskmem.h"
#include "platform/registry/registry.h"

namespace ks::ole {
namespace {

// An open registry key, closed when it goes.
class RegistryKey {
 public:
  // A failed open leaves the key null instead of reporting why, so callers test the object or let
  // Text answer false.
  RegistryKey(HKEY parent, const wstring& path) {
    if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~RegistryKey() {
    if (key_) RegCloseKey(key_);
  }
  // A copy would close the same handle a second time.
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

  // A REG_SZ value (null: the default); false when missing or not text.
  bool Text(const WCHAR* name, wstring& text) const {
    if (!key_) return false;
    WCHAR buffer[1024];
    // One WCHAR is held back, so at most 1023 units are read and the terminator written below
    // still fits when the stored text has none. Longer text makes the query fail, and the value
    // counts as unreadable.
    DWORD type = 0, size = sizeof buffer - sizeof(WCHAR);
    if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
      return false;
    buffer[size / sizeof(WCHAR)] = 0;
    text = wstring(WView(buffer));
    return true;
  }

 private:
  HKEY key_ = nullptr;
};

wstring ClassKeyPath(REFCLSID clsid) {
  OLECHAR text[KS_GUID_STRING_LENGTH];
  StringFromGUID2(clsid, text, KS_GUID_STRING_LENGTH);
  return wstring(u"CLSID\\") + text;
}

// The whole text must be one decimal number: "12" passes, "12x" and "" do not. Leading blanks and
// a minus sign are accepted by strtol. The value is written before the check at the end, so use it
// only after true.
bool ParseNumber(wstring_view text, long& value) {
  const std::string digits = ToUtf8(text);
  if (digits.empty()) return false;
  char* end = nullptr;
  value = std::strtol(digits.c_str(), &end, 10);
  return end && *end == 0;
}

// The copy includes the terminator and belongs to the caller, who releases it with CoTaskMemFree.
// When memory runs out, *out is null.
HRESULT CopyText(const wstring& text, LPOLESTR* out) {
  *out = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, text.c_str(), (text.size() + 1) * sizeof(OLECHAR));
  return S_OK;
}

struct RegisteredVerb {
  LONG number;
  wstring name;
  DWORD menuFlags;
  DWORD attributes;
};

// "name,menu flags,attributes": the name may itself hold commas, the two
// numbers are the last fields.
bool ParseVerb(LONG number, const wstring& value, RegisteredVerb& verb) {
  const size_t last = value.rfind(u',');
  // A comma at index 0 must stop here: last - 1 would wrap around, the second search would find
  // the same comma, and ",5" would pass as a verb with both numbers 5.
  if (last == wstring::npos || last == 0) return false;
  const size_t middle = value.rfind(u',', last - 1);
  if (middle == wstring::npos) return false;
  long menu = 0, attributes = 0;
  if (!ParseNumber(wstring_view(value).substr(middle + 1, last - middle - 1), menu) ||
      !ParseNumber(wstring_view(value).substr(last + 1), attributes))
    return false;
  // For "&Edit,0,2" last is 7 and middle is 5, which gives the name "&Edit", menu flags 0 and
  // attributes 2. The verb is filled in after both numbers have parsed, so a refused value leaves
  // it untouched.
  verb = {number, value.substr(0, middle), static_cast<DWORD>(menu), static_cast<DWORD>(attributes)};
  return true;
}

// Walks its own copy of the verb list, so later registry changes do not show. The position at_
// stays between 0 and the list's size.
class VerbEnumerator final : public RefCounted<IEnumOLEVERB> {
 public:
  explicit VerbEnumerator(std::vector<RegisteredVerb> verbs, size_t at = 0) : verbs_(std::move(verbs)), at_(at) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IidOf<IUnknown>() && riid != IidOf<IEnumOLEVERB>()) return E_NOINTERFACE;
    *ppv = static_cast<IEnumOLEVERB*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, OLEVERB* out, ULONG* fetched) override {
    if (fetched) *fetched = 0;
    // Without a fetched count the caller could not tell how many entries were filled, so null is
    // accepted only when asking for at most one.
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && at_ < verbs_.size(); ++n, ++at_) {
      const RegisteredVerb& v = verbs_[at_];
      out[n] = OLEVERB{v.number, nullptr, v.menuFlags, v.attributes};
      if (FAILED(CopyText(v.name, &out[n].lpszVerbName))) {
        // The caller has been told that nothing was fetched and will not free these names, so the
        // ones already copied are released here.
        for (ULONG i = 0; i < n; ++i) CoTaskMemFree(out[i].lpszVerbName);
        return E_OUTOFMEMORY;
      }
    }
    if (fetched) *fetched = n;
    // Asking for 5 with 3 left fills 3 entries and returns S_FALSE; the caller frees each name it
    // received.
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const size_t left = verbs_.size() - at_;
    // Clamping to what is left keeps at_ from passing the end, which would make the subtraction
    // above wrap on the next call.
    at_ += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    at_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumOLEVERB** copy) override {
    if (!copy) return E_POINTER;
    *copy = new (std::nothrow) VerbEnumerator(verbs_, at_);
    return *copy ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::vector<RegisteredVerb> verbs_;
  size_t at_;
};

}  // namespace
}  // namespace ks::ole

HRESULT OleRegGetUserType(REFCLSID clsid, DWORD form, LPOLESTR* userType) {
  if (!userType) return E_POINTER;
  *userType = nullptr;
  if (form < USERCLASSTYPE_FULL || form > USERCLASSTYPE_APPNAME) return E_INVALIDARG;
  const ks::ole::RegistryKey key(HKEY_CLASSES_ROOT, ks::ole::ClassKeyPath(clsid));
  if (!key) return REGDB_E_CLASSNOTREG;
  ks::wstring name;
  // Form 2, for instance, reads the default value of AuxUserType\2. A missing subkey needs no
  // test, because Text on a null key returns false and leaves the name empty.
  if (form != USERCLASSTYPE_FULL) {
    const ks::ole::RegistryKey aux(key.get(), u"AuxUserType\\" + ks::ToUtf16(std::to_string(form)));
    aux.Text(nullptr, name);
  }
  // An empty name means the full form was asked for or the auxiliary one gave nothing; both fall
  // back to the class key's default value.
  if (name.empty() && (!key.Text(nullptr, name) || name.empty())) return REGDB_E_READREGDB;
  return ks::ole::CopyText(name, userType);
}

HRESULT OleRegGetMiscStatus(REFCLSID clsid, DWORD aspect, DWORD* status) {
  if (!status) return E_POINTER;
  *status = 0;
  const ks::ole::RegistryKey key(HKEY_CLASSES_ROOT, ks::ole::ClassKeyPath(clsid));
  if (!key) return REGDB_E_CLASSNOTREG;
  const ks::ole::RegistryKey misc(key.get(), u"MiscStatus");
  ks::wstring text;
  long value = 0;
  // A class without MiscStatus is no error: the caller gets S_OK and status 0.
  if (!misc) return S_OK;
  const ks::ole::RegistryKey forAspect(misc.get(), ks::ToUtf16(std::to_string(aspect)));
  // The subkey for the aspect wins, and the default value of MiscStatus serves when that subkey is
  // missing or holds no number. If neither parses, status stays 0.
  if ((forAspect && forAspect.Text(nullptr, text) && ks::ole::ParseNumber(text, value)) ||
      (misc.Text(nullptr, text) && ks::ole::ParseNumber(text, value)))
    *status = static_cast<DWORD>(value);
  return S_OK;
}

HRESULT OleRegEnumVerbs(REFCLSID clsid, IEnumOLEVERB** verbs) {
  if (!verbs) return E_POINTER;
  *verbs = nullptr;
  const ks::ole::RegistryKey key(HKEY_CLASSES_ROOT, ks::ole::ClassKeyPath(clsid));
  if (!key) return REGDB_E_CLASSNOTREG;
  const ks::ole::RegistryKey verbKey(key.get(), u"Verb");
  std::vector<ks::ole::RegisteredVerb> found;
  for (DWORD index = 0; verbKey; ++index) {
    WCHAR name[256];
    // The call overwrites length with the size of the name it returned, so it is set again for
    // each subkey.
    DWORD length = 256;
    if (RegEnumKeyExW(verbKey.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    long number = 0;
    ks::wstring value;
    ks::ole::RegisteredVerb verb;
    const ks::ole::RegistryKey one(verbKey.get(), ks::wstring(ks::WView(name)));
    // A subkey whose name is no number, or whose value does not parse, is skipped and the
    // remaining verbs are still listed.
    if (ks::ole::ParseNumber(ks::WView(name), number) && one.Text(nullptr, value) &&
        ks::ole::ParseVerb(static_cast<LONG>(number), value, verb))
      found.push_back(std::move(verb));
  }
  if (found.empty()) return OLEOBJ_E_NOVERBS;
  // The registry yields subkeys by name, where "10" may precede "2"; sorting by signed number also
  // puts negative verbs first.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  *verbs = new (std::nothrow) ks::ole::VerbEnumerator(std::move(found));
  return *verbs ? S_OK : E_OUTOFMEMORY;
}

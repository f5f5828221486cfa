// Late binding over a dispatch table.
#include "platform/com/dispatchtable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "platform/com/errorinfo.h"
#include "platform/com/src/variant_internal.h"

namespace ks {

namespace {

// FNV-1a over the name's characters in upper case: names that compare
// equal without case hash alike.
uint64_t NameKey(wstring_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (const WCHAR c : name) {
    const WCHAR upper = c < 0x80 ? (c >= u'a' && c <= u'z' ? WCHAR(c - 32) : c) : WCharToUpper(c);
    hash = (hash ^ static_cast<uint16_t>(upper)) * 1099511628211ull;
  }
  return hash;
}

uint64_t IdKey(DISPID id) { return static_cast<uint32_t>(id); }

// The first slot whose key is not below `key`, the end when none. The
// halving steps pick their half without a branch: late binding looks up
// unrelated names one after the other, and a branch per step would be
// mispredicted about every other time.
template <class Slot>
typename std::vector<Slot>::const_iterator FirstAtLeast(const std::vector<Slot>& slots, uint64_t key) {
  if (slots.empty()) return slots.end();
  const Slot* base = slots.data();
  for (size_t length = slots.size(); length > 1;) {
    const size_t half = length / 2;
    // A product, not a choice: compilers keep a conditional here as a branch.
    base += static_cast<size_t>(base[half - 1].key < key) * half;
    length -= half;
  }
  return slots.begin() + ((base - slots.data()) + (base->key < key ? 1 : 0));
}

}  // namespace

DispatchTable::DispatchTable(std::span<const DispEntry> entries, const OLECHAR* interfaceName)
    : entries_(entries), interfaceName_(interfaceName) {
  byName_.reserve(entries.size());
  byId_.reserve(entries.size());
  for (UINT k = 0; k < entries.size(); ++k) {
    const wstring_view name = WView(entries[k].name);
    byName_.push_back({NameKey(name), k, static_cast<UINT>(name.size())});
    byId_.push_back({IdKey(entries[k].dispid), k, 0});
  }
  std::sort(byName_.begin(), byName_.end());
  std::sort(byId_.begin(), byId_.end());
}

HRESULT DispatchTable::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT k = 0; k < count; ++k) ids[k] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  const wstring_view wanted = WView(names[0]);
  // The first entry in table order whose name matches answers.
  const uint64_t key = NameKey(wanted);
  for (auto slot = FirstAtLeast(byName_, key);
       slot != byName_.end() && slot->key == key; ++slot) {
    const DispEntry& e = entries_[slot->position];
    const wstring_view name(e.name, slot->length);
    // Callers mostly spell the name as declared: an exact match needs no case folding.
    if (slot->length == wanted.size() && (name == wanted || WCompareNoCase(name, wanted) == 0)) {
      ids[0] = e.dispid;
      // Parameter names are not known: named arguments cannot be resolved.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

const DispEntry* DispatchTable::Find(DISPID id, WORD flags) const {
  const DispEntry *method = nullptr, *get = nullptr, *put = nullptr, *putRef = nullptr;
  const uint64_t key = IdKey(id);
  // The entries of this DISPID in table order: the last of each kind counts.
  for (auto slot = FirstAtLeast(byId_, key);
       slot != byId_.end() && slot->key == key; ++slot) {
    const DispEntry& e = entries_[slot->position];
    switch (e.kind) {
      case DispKind::Method: method = &e; break;
      case DispKind::PropGet: get = &e; break;
      case DispKind::PropPut: put = &e; break;
      case DispKind::PropPutRef: putRef = &e; break;
    }
  }
  if (flags & DISPATCH_PROPERTYPUTREF) return putRef ? putRef : put;
  if (flags & DISPATCH_PROPERTYPUT) return put ? put : putRef;
  if ((flags & DISPATCH_METHOD) && method) return method;
  if ((flags & DISPATCH_PROPERTYGET) && get) return get;
  return nullptr;
}

HRESULT DispatchTable::Invoke(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excep, UINT* argErr) const {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  if ((params->cArgs && !params->rgvarg) || (params->cNamedArgs && !params->rgdispidNamedArgs) ||
      params->cNamedArgs > params->cArgs)
    return E_INVALIDARG;
  const DispEntry* e = Find(id, flags);
  if (!e) return DISP_E_MEMBERNOTFOUND;
  const bool put = e->kind == DispKind::PropPut || e->kind == DispKind::PropPutRef;
  if (params->cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
  if (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_NONAMEDARGS;
  if (params->cArgs > e->params || params->cArgs + e->optional < e->params) return DISP_E_BADPARAMCOUNT;
  if (result) VariantInit(result);
  if (excep) std::memset(excep, 0, sizeof *excep);
  // Only what this call leaves describes its failure.
  SetErrorInfo(0, nullptr);
  return InvokeEntry(self, *e, params, result, excep, argErr);
}

namespace {

// The holders of one call's arguments, freed when the call ends.
class DispArgSlots {
 public:
  explicit DispArgSlots(const disp::Signature& signature) : signature_(signature) {
    if (signature.count > kLocal) heap_ = std::make_unique<disp::ArgSlot[]>(signature.count);
    slots_ = heap_ ? heap_.get() : local_;
    for (; built_ < signature.count; ++built_) signature.args[built_]->construct(&slots_[built_]);
  }
  ~DispArgSlots() {
    for (UINT k = 0; k < built_; ++k) signature_.args[k]->destroy(&slots_[k]);
  }
  DispArgSlots(const DispArgSlots&) = delete;
  DispArgSlots& operator=(const DispArgSlots&) = delete;
  disp::ArgSlot* Get() { return slots_; }

 private:
  static constexpr UINT kLocal = 12;
  const disp::Signature& signature_;
  disp::ArgSlot local_[kLocal];
  std::unique_ptr<disp::ArgSlot[]> heap_;
  disp::ArgSlot* slots_ = nullptr;
  UINT built_ = 0;
};

}  // namespace

HRESULT InvokeEntry(IDispatch* self, const DispEntry& entry, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                    UINT* argErr) {
  const disp::Signature& signature = *entry.signature;
  DispArgSlots holders(signature);
  disp::ArgSlot* slots = holders.Get();
  const UINT count = params->cArgs;
  // Arguments arrive last first; the first failure names its argument.
  for (UINT k = 0; k < signature.count; ++k) {
    VARIANT* arg = k < count ? &params->rgvarg[count - 1 - k] : nullptr;
    const HRESULT hr = signature.args[k]->load(&slots[k], arg);
    if (FAILED(hr)) {
      if (argErr) *argErr = count - 1 - k;
      return hr;
    }
  }
  // An interface derived from IUnknown alone is not a base of IDispatch:
  // the object's own copy of it is asked for.
  ComPtr<IUnknown> reached;
  if (signature.reach && FAILED(self->QueryInterface(*signature.reach, reached.PutVoid())))
    return DISP_E_MEMBERNOTFOUND;
  HRESULT hr = S_OK;
  try {
    hr = entry.call(self, reached.Get(), slots);
  } catch (const std::bad_alloc&) {
    return ReportDispException(E_OUTOFMEMORY, entry, excep);
  } catch (const std::exception& e) {
    return ReportDispException(E_FAIL, entry, excep, e.what());
  } catch (...) {
    return ReportDispException(E_FAIL, entry, excep);
  }
  if (FAILED(hr)) return ReportDispException(hr, entry, excep);
  for (UINT k = 0; k < signature.count; ++k) signature.args[k]->finish(&slots[k], result);
  return hr;
}

HRESULT ReportDispException(HRESULT hr, const DispEntry& entry, EXCEPINFO* excep, const char* what) {
  if (!excep) return hr;
  std::memset(excep, 0, sizeof *excep);
  excep->scode = hr;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    info->GetSource(&excep->bstrSource);
    info->GetDescription(&excep->bstrDescription);
    info->GetHelpFile(&excep->bstrHelpFile);
    info->GetHelpContext(&excep->dwHelpContext);
    info->Release();
  }
  if (!excep->bstrSource) excep->bstrSource = SysAllocString(entry.name);
  if (!excep->bstrDescription) {
    std::string text;
    if (what) {
      text = what;
    } else {
      char buf[96];
      std::snprintf(buf, sizeof buf, "failed with error 0x%08X", static_cast<unsigned>(hr));
      text = ToUtf8(WView(entry.name)) + " " + buf;
    }
    excep->bstrDescription = Bstr::FromUtf8(text).Detach();
  }
  return DISP_E_EXCEPTION;
}

HRESULT StoreByRef(VARIANT* byref, VARIANT* value) {
  if (!byref || !value || !(byref->vt & VT_BYREF) || !byref->byref) return E_INVALIDARG;
  const VARTYPE type = byref->vt & ~VT_BYREF;
  if (type == VT_VARIANT) {
    VariantClear(byref->pvarVal);
    *byref->pvarVal = *value;
    VariantInit(value);
    return S_OK;
  }
  Variant converted;
  HRESULT hr = VariantChangeType(&converted, value, 0, type);
  if (FAILED(hr)) return hr;
  const size_t size = (type & VT_ARRAY) ? sizeof(SAFEARRAY*) : detail::ScalarSize(type);
  Variant old;  // the value the reference held, freed once replaced
  old.vt = type;
  std::memcpy(&old.llVal, byref->byref, size);
  std::memcpy(byref->byref, &converted.llVal, size);
  VariantInit(&converted);
  VariantClear(value);
  return S_OK;
}

}  // namespace ks

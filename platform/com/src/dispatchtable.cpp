// Late binding over a dispatch table.
#include "platform/com/dispatchtable.h"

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

// A name's length and a hash of it without case (names that compare equal
// without case hash alike), in one pass up to the NUL.
struct NameKey {
  uint32_t hash = 0;
  UINT length = 0;
};

NameKey KeyOfName(const OLECHAR* name) {
  uint32_t hash = 0;
  const OLECHAR* at = name;
  for (; *at; ++at) {
    uint32_t c = *at;
    if (c >= 0x80) [[unlikely]] {
      c = WCharToUpper(static_cast<WCHAR>(c));
      if (c < 0x80) c |= 0x20;
    } else {
      // An ASCII character hashes with bit 5 set: the letters' two cases
      // meet without a test for a letter (other characters meeting is harmless).
      c |= 0x20;
    }
    hash = (hash * 33) ^ c;
  }
  return {hash, static_cast<UINT>(at - name)};
}

// The first slot to probe for a hash in a table of mask + 1 slots.
size_t HomeSlot(uint32_t hash, size_t mask) {
  return static_cast<size_t>((uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Slots for `count` keys: a power of two at least twice as many.
size_t SlotsFor(size_t count) {
  size_t slots = 1;
  while (slots < 2 * count) slots *= 2;
  return slots;
}

UINT KindIndex(DispKind kind) {
  switch (kind) {
    case DispKind::Method: return 0;
    case DispKind::PropGet: return 1;
    case DispKind::PropPut: return 2;
    case DispKind::PropPutRef: return 3;
  }
  return 0;
}

bool SameName(const OLECHAR* name, const OLECHAR* other, UINT length) {
  // Callers mostly spell the name as declared: an exact match needs no case folding.
  return std::memcmp(name, other, length * sizeof(OLECHAR)) == 0 ||
         WCompareNoCase(wstring_view(name, length), wstring_view(other, length)) == 0;
}

}  // namespace

DispatchTable::DispatchTable(std::span<const DispEntry> entries, const OLECHAR* interfaceName)
    : entries_(entries),
      interfaceName_(interfaceName),
      names_(SlotsFor(entries.size())),
      ids_(SlotsFor(entries.size())) {
  for (UINT k = 0; k < entries.size(); ++k) {
    IndexName(k);
    IndexId(k);
  }
}

void DispatchTable::IndexName(UINT position) {
  const OLECHAR* name = entries_[position].name;
  const NameKey key = KeyOfName(name);
  const size_t mask = names_.size() - 1;
  for (size_t at = HomeSlot(key.hash, mask);; at = (at + 1) & mask) {
    NameSlot& slot = names_[at];
    if (slot.position == kNoEntry) {
      slot = {key.hash, key.length, position};
      return;
    }
    // An earlier entry of the same name keeps answering.
    if (slot.hash == key.hash && slot.length == key.length && SameName(entries_[slot.position].name, name, key.length))
      return;
  }
}

void DispatchTable::IndexId(UINT position) {
  const DispEntry& e = entries_[position];
  const size_t mask = ids_.size() - 1;
  for (size_t at = HomeSlot(static_cast<uint32_t>(e.dispid), mask);; at = (at + 1) & mask) {
    IdSlot& slot = ids_[at];
    if (slot.Free()) slot.id = e.dispid;
    if (slot.id != e.dispid) continue;
    // The last entry of each kind counts.
    slot.byKind[KindIndex(e.kind)] = position;
    return;
  }
}

HRESULT DispatchTable::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT k = 0; k < count; ++k) ids[k] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  const NameKey key = KeyOfName(names[0]);
  const size_t mask = names_.size() - 1;
  for (size_t at = HomeSlot(key.hash, mask);; at = (at + 1) & mask) {
    const NameSlot& slot = names_[at];
    if (slot.position == kNoEntry) return DISP_E_UNKNOWNNAME;
    const DispEntry& e = entries_[slot.position];
    if (slot.hash == key.hash && slot.length == key.length && SameName(e.name, names[0], key.length)) {
      ids[0] = e.dispid;
      // Parameter names are not known: named arguments cannot be resolved.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
}

const DispEntry* DispatchTable::Find(DISPID id, WORD flags) const {
  const size_t mask = ids_.size() - 1;
  size_t at = HomeSlot(static_cast<uint32_t>(id), mask);
  while (!ids_[at].Free() && ids_[at].id != id) at = (at + 1) & mask;
  const IdSlot& slot = ids_[at];
  if (slot.Free()) return nullptr;
  const auto entry = [&](UINT kind) { return slot.byKind[kind] == kNoEntry ? nullptr : &entries_[slot.byKind[kind]]; };
  const DispEntry *method = entry(0), *get = entry(1), *put = entry(2), *putRef = entry(3);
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
  if (result) std::memset(result, 0, sizeof *result);  // VariantInit, without a call per member called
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

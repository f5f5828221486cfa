// Late binding over a dispatch table.
#include "platform/com/dispatchtable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "platform/com/errorinfo.h"
#include "platform/com/src/thread_error.h"
#include "platform/com/src/variant_internal.h"

namespace ks {

namespace {

// A character as a name's hash sees it: an ASCII character with bit 5
// set, so that the letters' two cases meet without a test for a letter
// (other characters meeting is harmless); another one in upper case.
uint64_t HashCharacter(OLECHAR character) {
  if (character < 0x80) return character | 0x20u;
  const OLECHAR upper = WCharToUpper(character);
  return upper < 0x80 ? upper | 0x20u : upper;
}

// A name's key: a hash without case (names that compare equal without case
// hash alike) in the high half, the length in the low half. The length is a
// bare scan; the hash mixes it with four characters spread over the name
// (the first, the last and two between) in one multiply, where hashing
// every character chained a multiply per character. Names of one table
// rarely share all five, and those that do are told apart by comparing them.
[[gnu::always_inline]] inline uint64_t KeyOfName(const OLECHAR* name) {
  const OLECHAR* end = name;
  while (*end) ++end;
  const auto length = static_cast<uint32_t>(end - name);
  uint64_t characters = 0;
  if (length) {
    const OLECHAR first = name[0], second = name[length / 2], third = name[(length * 3) / 4], last = end[-1];
    characters = uint64_t{first} | uint64_t{second} << 16 | uint64_t{third} << 32 | uint64_t{last} << 48;
    if (characters & 0xFF80FF80FF80FF80ull) [[unlikely]]
      characters = HashCharacter(first) | HashCharacter(second) << 16 | HashCharacter(third) << 32 |
                   HashCharacter(last) << 48;
    else
      characters |= 0x0020002000200020ull;
  }
  const auto hash = static_cast<uint32_t>(((characters ^ length) * 0x9E3779B97F4A7C15ull) >> 32);
  return uint64_t{hash} << 32 | length;
}

UINT LengthOfKey(uint64_t key) { return static_cast<UINT>(key & 0xFFFFFFFFu); }
uint32_t HashOfKey(uint64_t key) { return static_cast<uint32_t>(key >> 32); }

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

// Both names hold `length` characters before their terminators.
bool SameName(const OLECHAR* name, const OLECHAR* other, UINT length) {
  // Callers mostly spell the name as declared: an exact match, four
  // characters at a time, needs no case folding.
  UINT at = 0;
  for (; at + 4 <= length; at += 4) {
    uint64_t a, b;
    std::memcpy(&a, name + at, sizeof a);
    std::memcpy(&b, other + at, sizeof b);
    if (a != b) break;
  }
  while (at < length && name[at] == other[at]) ++at;
  return at == length || WCompareNoCase(wstring_view(name, length), wstring_view(other, length)) == 0;
}

}  // namespace

DispatchTable::DispatchTable(std::span<const DispEntry> entries, const OLECHAR* interfaceName)
    : entries_(entries),
      interfaceName_(interfaceName),
      names_(SlotsFor(entries.size())),
      ids_(SlotsFor(entries.size())),
      nameMask_(names_.size() - 1),
      idMask_(ids_.size() - 1) {
  for (UINT k = 0; k < entries.size(); ++k) {
    IndexName(k);
    IndexId(k);
  }
}

void DispatchTable::IndexName(UINT position) {
  const OLECHAR* name = entries_[position].name;
  const uint64_t key = KeyOfName(name);
  for (size_t at = HomeSlot(HashOfKey(key), nameMask_);; at = (at + 1) & nameMask_) {
    NameSlot& slot = names_[at];
    if (slot.position == kNoEntry) {
      slot = {key, position};
      return;
    }
    // An earlier entry of the same name keeps answering.
    if (slot.key == key && SameName(entries_[slot.position].name, name, LengthOfKey(key))) return;
  }
}

void DispatchTable::IndexId(UINT position) {
  const DispEntry& e = entries_[position];
  for (size_t at = HomeSlot(static_cast<uint32_t>(e.dispid), idMask_);; at = (at + 1) & idMask_) {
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
  ids[0] = DISPID_UNKNOWN;
  for (UINT k = 1; k < count; ++k) ids[k] = DISPID_UNKNOWN;
  const OLECHAR* name = names[0];
  if (!name) return DISP_E_UNKNOWNNAME;
  const uint64_t key = KeyOfName(name);
  for (size_t at = HomeSlot(HashOfKey(key), nameMask_);; at = (at + 1) & nameMask_) {
    const NameSlot& slot = names_[at];
    if (slot.position == kNoEntry) return DISP_E_UNKNOWNNAME;
    const DispEntry& e = entries_[slot.position];
    if (slot.key == key && SameName(e.name, name, LengthOfKey(key))) {
      ids[0] = e.dispid;
      // Parameter names are not known: named arguments cannot be resolved.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
}

// Inlined into Invoke, its only caller.
[[gnu::always_inline]] inline const DispEntry* DispatchTable::Find(DISPID id, WORD flags) const {
  for (size_t at = HomeSlot(static_cast<uint32_t>(id), idMask_);; at = (at + 1) & idMask_) {
    const IdSlot& slot = ids_[at];
    if (slot.Free()) return nullptr;
    if (slot.id != id) continue;
    const UINT method = slot.byKind[0], get = slot.byKind[1], put = slot.byKind[2], putRef = slot.byKind[3];
    UINT position = kNoEntry;
    if (flags & DISPATCH_PROPERTYPUTREF) {
      position = putRef != kNoEntry ? putRef : put;
    } else if (flags & DISPATCH_PROPERTYPUT) {
      position = put != kNoEntry ? put : putRef;
    } else {
      if (flags & DISPATCH_METHOD) position = method;
      if (position == kNoEntry && (flags & DISPATCH_PROPERTYGET)) position = get;
    }
    return position == kNoEntry ? nullptr : &entries_[position];
  }
}

namespace {

// Runs a member's call, turning its failure or exception into
// DISP_E_EXCEPTION with excep filled.
template <class Call>
HRESULT CallReported(const DispEntry& entry, EXCEPINFO* excep, Call call) {
  HRESULT hr = S_OK;
  try {
    hr = call();
  } catch (const std::bad_alloc&) {
    return ReportDispException(E_OUTOFMEMORY, entry, excep);
  } catch (const std::exception& e) {
    return ReportDispException(E_FAIL, entry, excep, e.what());
  } catch (...) {
    return ReportDispException(E_FAIL, entry, excep);
  }
  return FAILED(hr) ? ReportDispException(hr, entry, excep) : hr;
}

}  // namespace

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
  detail::ClearThreadErrorInfo();
  // A member that takes nothing from the caller needs no holders.
  if (e->direct) return CallReported(*e, excep, [&] { return e->direct(self, result); });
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
  const HRESULT hr = CallReported(entry, excep, [&] { return entry.call(self, reached.Get(), slots); });
  if (FAILED(hr)) return hr;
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

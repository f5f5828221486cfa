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

// A character as a name's key sees it: an ASCII character with bit 5 set,
// so that the letters' two cases meet without a test for a letter (other
// characters meeting is harmless); another one in upper case.
uint64_t FoldCharacter(OLECHAR character) {
  if (character < 0x80) return character | 0x20u;
  const OLECHAR upper = WCharToUpper(character);
  return upper < 0x80 ? upper | 0x20u : upper;
}

// A name's first four characters, one in each 16 bits from the low end,
// nulls past its end: read one at a time up to its terminator, so that a
// short name is never read past its end, and no scan of its length.
[[gnu::always_inline]] inline uint64_t HeadOfName(const OLECHAR* name) {
  uint64_t head = name[0];
  if (name[0]) {
    head |= uint64_t{name[1]} << 16;
    if (name[1]) {
      head |= uint64_t{name[2]} << 32;
      if (name[2]) head |= uint64_t{name[3]} << 48;
    }
  }
  return head;
}

[[gnu::noinline]] uint64_t FoldHeadBeyondAscii(uint64_t head) {
  uint64_t folded = 0;
  for (int shift = 0; shift < 64; shift += 16)
    folded |= FoldCharacter(static_cast<OLECHAR>(head >> shift)) << shift;
  return folded;
}

constexpr uint64_t kBeyondAscii = 0xFF80FF80FF80FF80ull;  // a head's bits of characters past ASCII
constexpr uint64_t kCaseBits = 0x0020002000200020ull;     // bit 5 of each of a head's characters

// A name's key: its head without case, so that names that compare equal
// without case have one key. Names of a table rarely share their first
// four characters, and those that do are told apart by comparing them.
[[gnu::always_inline]] inline uint64_t KeyOfHead(uint64_t head) {
  if (head & kBeyondAscii) [[unlikely]]
    return FoldHeadBeyondAscii(head);
  return head | kCaseBits;
}

// The first slot to probe for a name's key in a table of mask + 1 slots.
size_t NameHome(uint64_t key, size_t mask) {
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

enum class Spelling { Same, Other, Unsure };

// `name` (terminated) against `declared` (`length` characters, no null
// among them) from character `from` on, spelled as they are: the same,
// another name, or unsure when the first characters that differ are ASCII
// letters of two cases or lie beyond ASCII. Stops at the first character
// that differs, so `name` is never read past its terminator.
[[gnu::always_inline]] inline Spelling CompareSpelling(const OLECHAR* name, const OLECHAR* declared, UINT from,
                                                       UINT length) {
  UINT at = from;
  for (; at < length; ++at)
    if (name[at] != declared[at]) goto differs;
  return name[length] == 0 ? Spelling::Same : Spelling::Other;
differs:
  const OLECHAR a = name[at], b = declared[at];
  if ((a | b) < 0x80 && ((a | 0x20) != (b | 0x20) || static_cast<unsigned>((b | 0x20) - u'a') >= 26))
    return Spelling::Other;
  return Spelling::Unsure;
}

// Two characters that differ as they are: the same without case?
[[gnu::noinline]] bool SameLetter(OLECHAR a, OLECHAR b) {
  if ((a | b) < 0x80) return (a | 0x20) == (b | 0x20) && static_cast<unsigned>((a | 0x20) - u'a') < 26;
  return WCharToUpper(a) == WCharToUpper(b);
}

// Whether `name` (terminated) is `declared` (`length` characters, no null
// among them) without case, its characters before `from` known to be. Stops
// at the first character that differs, so `name` is never read past its
// terminator (which differs from any of `declared`'s characters).
[[gnu::always_inline]] inline bool SameName(const OLECHAR* name, const OLECHAR* declared, UINT from, UINT length) {
  for (UINT at = from; at < length; ++at) {
    // Callers mostly spell a name as declared: no case folding.
    const OLECHAR a = name[at], b = declared[at];
    if (a != b && !SameLetter(a, b)) [[unlikely]]
      return false;
  }
  return name[length] == 0;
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
  // An earlier entry of the same name keeps answering.
  if (FindName(name)) return;
  const uint64_t head = HeadOfName(name);
  const uint64_t key = KeyOfHead(head);
  for (size_t at = NameHome(key, nameMask_);; at = (at + 1) & nameMask_) {
    NameSlot& slot = names_[at];
    if (slot.position == kNoEntry) {
      slot = {key, head, position, static_cast<UINT>(WStrLen(name)), name, entries_[position].dispid};
      return;
    }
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
    for (WORD flags = 0; flags < 16; ++flags) slot.byFlags[flags] = EntryForFlags(slot, flags);
    return;
  }
}

const DispEntry* DispatchTable::FindName(const OLECHAR* name) const {
  const uint64_t head = HeadOfName(name);
  const uint64_t key = KeyOfHead(head);
  for (size_t at = NameHome(key, nameMask_);; at = (at + 1) & nameMask_) {
    const NameSlot& slot = names_[at];
    if (slot.position == kNoEntry) return nullptr;
    if (slot.key != key) continue;
    const DispEntry& e = entries_[slot.position];
    // The head as declared: a declared name under four characters is then
    // matched whole (the head holds the caller's terminator), a longer one
    // up to its fifth character.
    if (slot.head == head && slot.length < 4) return &e;
    if (SameName(name, e.name, slot.head == head ? 4 : 0, slot.length)) return &e;
  }
}

HRESULT DispatchTable::GetIDsOfNamesAsCalled(IDispatch*, REFIID, LPOLESTR* names, UINT count,
                                             const DispatchTableRef* ref, DISPID* ids) {
  const DispatchTable* known = ref->Known();
  // The common call, one name spelled as declared with four ASCII
  // characters at its head, is answered here without a call, so this saves
  // no registers; anything else goes the general way.
  if (!known || !names || !ids || count != 1 || !names[0]) [[unlikely]]
    return GetIDsOfNamesGenerally(names, count, ref, ids);
  const DispatchTable& t = *known;
  const OLECHAR* name = names[0];
  const uint64_t head = HeadOfName(name);
  if (head & kBeyondAscii) [[unlikely]]
    return GetIDsOfNamesGenerally(names, count, ref, ids);
  const uint64_t key = head | kCaseBits;
  for (size_t at = NameHome(key, t.nameMask_);; at = (at + 1) & t.nameMask_) {
    const NameSlot& slot = t.names_[at];
    if (slot.key != key) {
      if (slot.position == kNoEntry) {
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
      }
      continue;
    }
    // A free slot's key is 0, which no name's is (bit 5 of each character is set).
    if (slot.head != head) [[unlikely]]
      return GetIDsOfNamesGenerally(names, count, ref, ids);
    // A declared name under four characters is matched whole by its head
    // (which holds the caller's terminator), a longer one up to its fifth.
    const Spelling spelling = slot.length < 4 ? Spelling::Same : CompareSpelling(name, slot.name, 4, slot.length);
    if (spelling == Spelling::Same) {
      ids[0] = slot.dispid;
      return S_OK;
    }
    if (spelling == Spelling::Unsure) [[unlikely]]
      return GetIDsOfNamesGenerally(names, count, ref, ids);
  }
}

// Apart from the common call, which then saves no registers for it.
[[gnu::noinline]] HRESULT DispatchTable::GetIDsOfNamesGenerally(LPOLESTR* names, UINT count, const DispatchTableRef* ref,
                                              DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  const DispatchTable& table = ref->Get();
  ids[0] = DISPID_UNKNOWN;
  for (UINT k = 1; k < count; ++k) ids[k] = DISPID_UNKNOWN;
  const OLECHAR* name = names[0];
  if (!name) return DISP_E_UNKNOWNNAME;
  const DispEntry* e = table.FindName(name);
  if (!e) return DISP_E_UNKNOWNNAME;
  ids[0] = e->dispid;
  // Parameter names are not known: named arguments cannot be resolved.
  return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

UINT DispatchTable::EntryForFlags(const IdSlot& slot, WORD flags) {
  const UINT method = slot.byKind[0], get = slot.byKind[1], put = slot.byKind[2], putRef = slot.byKind[3];
  if (flags & DISPATCH_PROPERTYPUTREF) return putRef != kNoEntry ? putRef : put;
  if (flags & DISPATCH_PROPERTYPUT) return put != kNoEntry ? put : putRef;
  UINT position = kNoEntry;
  if (flags & DISPATCH_METHOD) position = method;
  if (position == kNoEntry && (flags & DISPATCH_PROPERTYGET)) position = get;
  return position;
}

// Inlined into Invoke, its only caller.
[[gnu::always_inline]] inline const DispEntry* DispatchTable::Find(DISPID id, WORD flags) const {
  for (size_t at = HomeSlot(static_cast<uint32_t>(id), idMask_);; at = (at + 1) & idMask_) {
    const IdSlot& slot = ids_[at];
    // A free slot finds nothing for any flags, its DISPID whatever it is.
    if (slot.id == id) {
      const UINT position = slot.byFlags[flags & 15];
      return position == kNoEntry ? nullptr : &entries_[position];
    }
    if (slot.Free()) return nullptr;
  }
}

namespace {

// What every call does once its member is found: the result and the
// exception's record start empty, and only what this call leaves
// describes its failure.
[[gnu::always_inline]] inline void StartCall(VARIANT* result, EXCEPINFO* excep) {
  if (result) BlankVariant(result);
  if (excep) std::memset(excep, 0, sizeof *excep);
  detail::ClearThreadErrorInfo();
}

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

HRESULT DispatchTable::InvokeAsCalled(IDispatch* self, DISPID id, REFIID riid, const DispatchTableRef* ref,
                                      WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                      UINT* argErr) {
  if (!IsNullIid(riid)) return DISP_E_UNKNOWNINTERFACE;
  const DispatchTable* table = ref->Known();
  if (!table) [[unlikely]]
    return InvokeFindingTable(self, id, riid, ref, flags, params, result, excep, argErr);
  if (!params) [[unlikely]] {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return InvokeAsCalled(self, id, riid, ref, flags, &none, result, excep, argErr);
  }
  // The commonest call passes nothing (a property read, a method without
  // parameters): none of the arguments' checks apply.
  if (params->cArgs | params->cNamedArgs) [[unlikely]]
    return table->InvokeWithArguments(self, id, flags, params, result, excep, argErr);
  const DispEntry* e = table->Find(id, flags);
  if (!e) return DISP_E_MEMBERNOTFOUND;
  if (e->optional < e->params) return DISP_E_BADPARAMCOUNT;
  StartCall(result, excep);
  // A member that takes nothing from the caller needs no holders.
  if (e->direct) return CallReported(*e, excep, [&] { return e->direct(self, result); });
  return InvokeEntry(self, *e, params, result, excep, argErr);
}

// Apart from the common call, which then saves no registers for it.
[[gnu::noinline]] HRESULT DispatchTable::InvokeFindingTable(IDispatch* self, DISPID id, REFIID riid, const DispatchTableRef* ref,
                                          WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                          UINT* argErr) {
  ref->Get();
  return InvokeAsCalled(self, id, riid, ref, flags, params, result, excep, argErr);
}

// Apart from the common call, which then saves no registers for it.
[[gnu::noinline]] HRESULT DispatchTable::InvokeWithArguments(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params,
                                           VARIANT* result, EXCEPINFO* excep, UINT* argErr) const {
  if ((params->cArgs && !params->rgvarg) || (params->cNamedArgs && !params->rgdispidNamedArgs) ||
      params->cNamedArgs > params->cArgs)
    return E_INVALIDARG;
  const DispEntry* e = Find(id, flags);
  if (!e) return DISP_E_MEMBERNOTFOUND;
  const bool put = e->kind == DispKind::PropPut || e->kind == DispKind::PropPutRef;
  if (params->cNamedArgs > (put ? 1u : 0u)) return DISP_E_NONAMEDARGS;
  if (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_NONAMEDARGS;
  if (params->cArgs > e->params || params->cArgs + e->optional < e->params) return DISP_E_BADPARAMCOUNT;
  StartCall(result, excep);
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

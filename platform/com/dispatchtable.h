// IDispatch from a declarative table: one declaration serves the vtable
// and late binding.
//
// Beside the interface, list its automation members once:
//   struct ICalculator : IDispatch {
//     virtual HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* sum) = 0;
//     virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
//     virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
//     virtual HRESULT STDMETHODCALLTYPE Scale(double f, VARIANT offset, double* out) = 0;
//   };
//   KS_DECLARE_IID(ICalculator, "{...}");
//   KS_DISPATCH_TABLE(ICalculator,
//     ks::DispMethod<&ICalculator::Add>(u"Add", 1),
//     ks::DispPropGet<&ICalculator::get_Name>(u"Name", DISPID_VALUE),
//     ks::DispPropPut<&ICalculator::put_Name>(u"Name", DISPID_VALUE),
//     ks::DispMethod<&ICalculator::Scale>(u"Scale", 3, /*optional=*/1));
// and implement it with ks::Dual<ICalculator> as a base of ks::ComObject.
//
// The interface may also derive from IUnknown alone (a custom interface
// whose object answers IDispatch beside it): the object then lists a
// wrapper with its own IID, ks::Dual<IMineDispatch, IMine>, where
//   struct IMineDispatch : IDispatch {};  KS_DECLARE_IID(IMineDispatch, "{...}");
// and Invoke reaches IMine's members through the object's QueryInterface.
//
// Argument types come from the member-function pointer. Parameters may be
// integers (8 to 64 bits) and enumerations, float, double, VARIANT_BOOL, BSTR, VARIANT,
// SAFEARRAY*, IUnknown*, IDispatch* or any interface pointer with an IID
// (queried from the argument). For a method or property get whose last
// parameter is a pointer to one of these (LONG*, BSTR*, IDispatch**,
// VARIANT*...), that parameter is the [out, retval] and becomes the result.
// Other pointer parameters are [out] parameters the caller passes as
// VT_BYREF (a caller that passes a plain value gets nothing back).
//
// Invoke converts each argument with VariantChangeType (DISP_E_TYPEMISMATCH
// or DISP_E_OVERFLOW, with *puArgErr the argument's index in rgvarg), checks
// the count (DISP_E_BADPARAMCOUNT; the last `optional` parameters may be
// omitted or passed as VT_ERROR DISP_E_PARAMNOTFOUND and then get 0, null or
// that VT_ERROR variant), accepts only the named argument DISPID_PROPERTYPUT
// of a put (DISP_E_NONAMEDARGS), and turns a failing HRESULT (or a C++
// exception) into DISP_E_EXCEPTION with EXCEPINFO (scode, source, and the
// description the method left with SetErrorInfo). Unknown DISPIDs and wrong
// flags give DISP_E_MEMBERNOTFOUND. Names compare case-insensitively. The
// DISPIDs DISPID_VALUE (default member) and DISPID_NEWENUM (a get__NewEnum
// returning an IEnumVARIANT, see enumerator.h) are ordinary entries.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/export.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace ks {

enum class DispKind : WORD {
  Method = DISPATCH_METHOD,
  PropGet = DISPATCH_PROPERTYGET,
  PropPut = DISPATCH_PROPERTYPUT,
  PropPutRef = DISPATCH_PROPERTYPUTREF,
};

namespace disp {
struct Signature;
// Room for one argument's holder while a call runs (see Signature).
struct alignas(16) ArgSlot {
  unsigned char bytes[48];
};
// Calls one member with the arguments loaded into args; reached is the
// object's copy of the member's interface when that interface does not
// derive from IDispatch (Signature::reach), else null.
using CallFn = HRESULT (*)(IDispatch* self, void* reached, ArgSlot* args);
// The whole call of a member that takes nothing from the caller (no
// parameter, or only its retval, which goes into *result when result is not
// null), on an interface derived from IDispatch: the commonest script call,
// a property read, made without argument holders.
using DirectFn = HRESULT (*)(IDispatch* self, VARIANT* result);
}  // namespace disp

struct DispEntry {
  const OLECHAR* name;
  DISPID dispid;
  DispKind kind;
  UINT params;    // parameters the caller passes (the retval excluded)
  UINT optional;  // how many of the last ones may be omitted
  const disp::Signature* signature;  // how each parameter is loaded, passed back and freed
  disp::CallFn call;
  disp::DirectFn direct;  // null unless the member takes nothing from the caller
};

class DispatchTable;

// Where a class's late binding finds its dispatch table: asked for once
// (`find`), then kept. Threads that meet it unknown at once find the same.
class DispatchTableRef {
 public:
  constexpr explicit DispatchTableRef(const DispatchTable& (*find)()) : find_(find) {}
  explicit DispatchTableRef(const DispatchTable& table) : known_(&table), find_(nullptr) {}

  // The table once found, else null.
  const DispatchTable* Known() const { return known_.load(std::memory_order_acquire); }
  const DispatchTable& Get() const {
    if (const DispatchTable* table = known_.load(std::memory_order_acquire)) [[likely]]
      return *table;
    return Find();
  }

 private:
  [[gnu::noinline]] const DispatchTable& Find() const {
    const DispatchTable& table = find_();
    known_.store(&table, std::memory_order_release);
    return table;
  }

  mutable std::atomic<const DispatchTable*> known_{nullptr};
  const DispatchTable& (*find_)();
};

// The members of one dispatch interface.
class KS_PLATFORM_API DispatchTable {
 public:
  // Indexes the entries by name and by DISPID once, in two hash tables, so
  // that a look-up hashes its name (or DISPID) and mostly reads one slot.
  DispatchTable(std::span<const DispEntry> entries, const OLECHAR* interfaceName);

  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const {
    const DispatchTableRef ref(*this);
    return GetIDsOfNamesAsCalled(nullptr, IID_NULL, names, count, &ref, ids);
  }
  HRESULT Invoke(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                 UINT* argErr) const {
    const DispatchTableRef ref(*this);
    return InvokeAsCalled(self, id, IID_NULL, &ref, flags, params, result, excep, argErr);
  }
  // The same with IDispatch's own parameters, the table's reference in the
  // locale's place (no table reads the locale; Invoke answers
  // DISP_E_UNKNOWNINTERFACE for an riid other than IID_NULL): an object's
  // GetIDsOfNames and Invoke pass the call on as it came, a jump with no
  // argument moved (ks::Dual).
  static HRESULT GetIDsOfNamesAsCalled(IDispatch* self, REFIID riid, LPOLESTR* names, UINT count,
                                       const DispatchTableRef* table, DISPID* ids);
  static HRESULT InvokeAsCalled(IDispatch* self, DISPID id, REFIID riid, const DispatchTableRef* table, WORD flags,
                                DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr);
  const OLECHAR* InterfaceName() const { return interfaceName_; }
  std::span<const DispEntry> Entries() const { return entries_; }

 private:
  static constexpr UINT kNoEntry = ~0u;
  // A name that answers: the first entry in table order with that name
  // (compared without case). Free while position is kNoEntry.
  struct NameSlot {
    uint64_t key = 0;   // the name's first four characters without case (FoldedHead)
    uint64_t head = 0;  // the same as declared, a character in each 16 bits (null past the name's end)
    UINT position = kNoEntry;
    UINT length = 0;  // the declared name's characters
    // The entry's name and DISPID, at hand for a look-up.
    const OLECHAR* name = nullptr;
    DISPID dispid = DISPID_UNKNOWN;
  };
  // A DISPID and the last entry of each kind in table order that has it
  // (kNoEntry: none), and what each combination of Invoke's four kind flags
  // finds, worked out once. Free while no kind is set.
  struct IdSlot {
    IdSlot() { std::fill(std::begin(byFlags), std::end(byFlags), kNoEntry); }
    DISPID id = 0;
    UINT byKind[4] = {kNoEntry, kNoEntry, kNoEntry, kNoEntry};  // method, get, put, putref
    UINT byFlags[16];  // kNoEntry throughout while free
    bool Free() const { return byKind[0] == kNoEntry && byKind[1] == kNoEntry && byKind[2] == kNoEntry &&
                               byKind[3] == kNoEntry; }
  };
  void IndexName(UINT position);
  void IndexId(UINT position);
  // The entry a call with `flags` (DISPATCH_*, the four low bits) finds in
  // a slot: a put-reference falls back to the put and the reverse; a method
  // call that may also be a property get takes the method first.
  static UINT EntryForFlags(const IdSlot& slot, WORD flags);
  // GetIDsOfNames for any call: the names, their count and their case.
  static HRESULT GetIDsOfNamesGenerally(LPOLESTR* names, UINT count, const DispatchTableRef* ref, DISPID* ids);
  // InvokeAsCalled's first call through `ref`, which finds the table. The
  // calls that find it known keep their arguments where they came.
  static HRESULT InvokeFindingTable(IDispatch* self, DISPID id, REFIID riid, const DispatchTableRef* ref,
                                    WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                    UINT* argErr);
  const DispEntry* FindName(const OLECHAR* name) const;
  // Invoke for a call that passes arguments: their checks first.
  HRESULT InvokeWithArguments(IDispatch* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* excep, UINT* argErr) const;
  const DispEntry* Find(DISPID id, WORD flags) const;

  std::span<const DispEntry> entries_;
  const OLECHAR* interfaceName_;
  // Open addressing with linear probing; each holds a power of two slots, at
  // least twice as many as it fills, so a probe ends at a free slot.
  std::vector<NameSlot> names_;
  std::vector<IdSlot> ids_;
  size_t nameMask_;  // names_.size() - 1
  size_t idMask_;    // ids_.size() - 1
};

// Fills *excep for a member that failed with hr (source = the member, the
// description from the thread's error object or what) and returns
// DISP_E_EXCEPTION; returns hr itself when excep is null.
KS_PLATFORM_API HRESULT ReportDispException(HRESULT hr, const DispEntry& entry, EXCEPINFO* excep,
                                            const char* what = nullptr);
// Moves *value into the location a VT_BYREF variant points at, converting
// to its type; *value is left VT_EMPTY.
KS_PLATFORM_API HRESULT StoreByRef(VARIANT* byref, VARIANT* value);
// Runs one entry of a table through its argument holders: loads the arguments (DISP_E_TYPEMISMATCH or
// the conversion's error, with *argErr), calls the member and turns its
// failure or exception into DISP_E_EXCEPTION, then passes [out] values and
// the retval back. The count of arguments is checked before (DispatchTable).
KS_PLATFORM_API HRESULT InvokeEntry(IDispatch* self, const DispEntry& entry, DISPPARAMS* params, VARIANT* result,
                                    EXCEPINFO* excep, UINT* argErr);

// riid == IID_NULL, read as two words rather than field by field: every
// late-bound call asks it.
inline bool IsNullIid(REFIID riid) {
  static_assert(sizeof(IID) == 2 * sizeof(uint64_t));
  uint64_t words[2];
  std::memcpy(words, &riid, sizeof words);
  return (words[0] | words[1]) == 0;
}

namespace disp {

template <class T>
concept Interface = std::is_class_v<T> && std::is_base_of_v<IUnknown, T>;

template <class T>
struct VtOf {
  static constexpr VARTYPE value = VT_EMPTY;
};
template <> struct VtOf<char> { static constexpr VARTYPE value = VT_I1; };
template <> struct VtOf<signed char> { static constexpr VARTYPE value = VT_I1; };
template <> struct VtOf<unsigned char> { static constexpr VARTYPE value = VT_UI1; };
template <> struct VtOf<int16_t> { static constexpr VARTYPE value = VT_I2; };
template <> struct VtOf<uint16_t> { static constexpr VARTYPE value = VT_UI2; };
template <> struct VtOf<int32_t> { static constexpr VARTYPE value = VT_I4; };
template <> struct VtOf<uint32_t> { static constexpr VARTYPE value = VT_UI4; };
template <> struct VtOf<int64_t> { static constexpr VARTYPE value = VT_I8; };
template <> struct VtOf<uint64_t> { static constexpr VARTYPE value = VT_UI8; };
template <> struct VtOf<float> { static constexpr VARTYPE value = VT_R4; };
template <> struct VtOf<double> { static constexpr VARTYPE value = VT_R8; };
template <> struct VtOf<VARIANT_BOOL> { static constexpr VARTYPE value = VT_BOOL; };
template <> struct VtOf<BSTR> { static constexpr VARTYPE value = VT_BSTR; };
// An enumeration travels as its underlying integer.
template <class T>
  requires std::is_enum_v<T>
struct VtOf<T> {
  static constexpr VARTYPE value = VtOf<std::underlying_type_t<T>>::value;
};

// Types passed by value whose VARIANT form is a single union member.
template <class T>
concept Scalar = VtOf<T>::value != VT_EMPTY;

template <class T>
concept InterfacePtr = std::is_pointer_v<T> && Interface<std::remove_pointer_t<T>>;

// What an [out] pointer may point at.
template <class T>
concept OutTarget = Scalar<T> || InterfacePtr<T> || std::is_same_v<T, VARIANT> || std::is_same_v<T, SAFEARRAY*>;

template <class P>
concept OutParam = std::is_pointer_v<P> && OutTarget<std::remove_pointer_t<P>>;

inline bool IsMissing(const VARIANT& v) { return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND; }

// A scalar lives at the start of the variant's value union; copy bytes rather
// than cast, so the compiler's aliasing rules hold.
template <Scalar T>
void StoreSlot(VARIANT& v, T value) {
  std::memcpy(&v.llVal, &value, sizeof(T));
}
template <Scalar T>
T LoadSlot(const VARIANT& v) {
  T value;
  std::memcpy(&value, &v.llVal, sizeof(T));
  return value;
}

// Moves value into *out (uninitialised), which then owns it.
template <OutTarget T>
void ToVariant(T& value, VARIANT* out) {
  BlankVariant(out);  // a member's every result passes here
  if constexpr (std::is_same_v<T, VARIANT>) {
    *out = value;
    VariantInit(&value);
  } else if constexpr (std::is_same_v<T, SAFEARRAY*>) {
    VARTYPE vt = VT_EMPTY;
    if (value && SUCCEEDED(SafeArrayGetVartype(value, &vt))) {
      out->vt = static_cast<VARTYPE>(VT_ARRAY | vt);
      out->parray = std::exchange(value, nullptr);
    }
  } else if constexpr (InterfacePtr<T>) {
    if constexpr (std::is_base_of_v<IDispatch, std::remove_pointer_t<T>>) {
      out->vt = VT_DISPATCH;
      out->pdispVal = std::exchange(value, nullptr);
    } else {
      out->vt = VT_UNKNOWN;
      out->punkVal = std::exchange(value, nullptr);
    }
  } else {
    out->vt = VtOf<T>::value;
    StoreSlot<T>(*out, value);
    if constexpr (std::is_same_v<T, BSTR>) value = nullptr;
  }
}

// Frees what an [out] value still owns.
template <OutTarget T>
void FreeValue(T& value) {
  if constexpr (std::is_same_v<T, VARIANT>) {
    VariantClear(&value);
  } else if constexpr (std::is_same_v<T, SAFEARRAY*>) {
    SafeArrayDestroy(std::exchange(value, nullptr));
  } else if constexpr (InterfacePtr<T>) {
    if (value) std::exchange(value, nullptr)->Release();
  } else if constexpr (std::is_same_v<T, BSTR>) {
    SysFreeString(std::exchange(value, nullptr));
  }
}

// One argument of a call: Load converts the caller's VARIANT (null when
// omitted), Get passes it, Store writes an [out] value back.
template <class P>
struct ArgHolder {
  static_assert(sizeof(P) == 0, "parameter type not supported by the dispatch table");
};

template <Scalar P>
struct ArgHolder<P> {
  Variant converted;
  P value{};
  HRESULT Load(VARIANT* a) {
    if (!a || IsMissing(*a)) return S_OK;
    const HRESULT hr = VariantChangeType(&converted, a, 0, VtOf<P>::value);
    if (FAILED(hr)) return hr;
    value = LoadSlot<P>(converted);  // a BSTR stays owned by `converted`
    return S_OK;
  }
  P Get() { return value; }
  void Store() {}
};

template <>
struct ArgHolder<VARIANT> {
  Variant copy;
  HRESULT Load(VARIANT* a) {
    if (!a) {
      copy = Variant::Missing();
      return S_OK;
    }
    return VariantCopyInd(&copy, a);
  }
  VARIANT Get() { return copy; }  // the callee borrows it
  void Store() {}
};

template <>
struct ArgHolder<SAFEARRAY*> {
  SAFEARRAY* value = nullptr;
  HRESULT Load(VARIANT* a) {
    if (!a || IsMissing(*a) || a->vt == VT_EMPTY || a->vt == VT_NULL) return S_OK;
    if (!(a->vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    value = (a->vt & VT_BYREF) ? (a->pparray ? *a->pparray : nullptr) : a->parray;
    return S_OK;
  }
  SAFEARRAY* Get() { return value; }
  void Store() {}
};

template <Interface I>
struct ArgHolder<I*> {
  ComPtr<I> value;
  HRESULT Load(VARIANT* a) {
    if (!a || IsMissing(*a)) return S_OK;
    const VARIANT* v = a;
    if (a->vt == (VT_BYREF | VT_VARIANT)) v = a->pvarVal;
    if (!v || v->vt == VT_EMPTY || v->vt == VT_NULL) return S_OK;
    Variant unk;
    if (FAILED(VariantChangeType(&unk, v, VARIANT_NOVALUEPROP, VT_UNKNOWN))) return DISP_E_TYPEMISMATCH;
    if (!unk.punkVal) return S_OK;
    if constexpr (std::is_same_v<I, IUnknown>) {
      value = unk.punkVal;
      return S_OK;
    } else {
      return SUCCEEDED(unk.punkVal->QueryInterface(IidOf<I>(), value.PutVoid())) ? S_OK : DISP_E_TYPEMISMATCH;
    }
  }
  I* Get() { return value.Get(); }
  void Store() {}
};

template <OutParam P>
  requires(!InterfacePtr<P>)
struct ArgHolder<P> {
  using T = std::remove_pointer_t<P>;
  T value{};
  VARIANT* target = nullptr;
  ArgHolder() {
    if constexpr (std::is_same_v<T, VARIANT>) VariantInit(&value);
  }
  ~ArgHolder() { FreeValue(value); }
  ArgHolder(const ArgHolder&) = delete;
  ArgHolder& operator=(const ArgHolder&) = delete;
  HRESULT Load(VARIANT* a) {
    if (!a || IsMissing(*a)) return S_OK;
    if (a->vt & VT_BYREF) target = a;
    // A VARIANT* or BSTR* may carry a value in as well as out; the member
    // owns the copy it receives (it may free it and store another).
    if constexpr (std::is_same_v<T, VARIANT>) return VariantCopyInd(&value, a);
    if constexpr (std::is_same_v<T, BSTR>) {
      const VARIANT* in = a->vt == (VT_BYREF | VT_VARIANT) ? a->pvarVal : a;
      BSTR text = nullptr;
      if (in && in->vt == VT_BSTR) text = in->bstrVal;
      else if (in && in->vt == (VT_BYREF | VT_BSTR) && in->pbstrVal) text = *in->pbstrVal;
      if (text && !(value = SysAllocStringLen(text, SysStringLen(text)))) return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  P Get() { return &value; }
  void Store() {
    if (!target) return;
    Variant out;
    ToVariant(value, &out);
    StoreByRef(target, &out);
  }
};

// The [out, retval] parameter.
template <class P>
struct RetHolder {
  using T = std::remove_pointer_t<P>;
  T value{};
  RetHolder() {
    if constexpr (std::is_same_v<T, VARIANT>) VariantInit(&value);
  }
  ~RetHolder() { FreeValue(value); }
  RetHolder(const RetHolder&) = delete;
  RetHolder& operator=(const RetHolder&) = delete;
  HRESULT Load(VARIANT*) { return S_OK; }
  P Get() { return &value; }
  void MoveTo(VARIANT* result) {
    if (result) ToVariant(value, result);
  }
};

// What a call does with one parameter, whatever the member: the same
// functions serve every member with a parameter of that type, so a table
// costs one small function per member (Invoker::Call) and the work of a
// call is done once, by InvokeEntry in the COM runtime.
struct ArgOps {
  void (*construct)(ArgSlot* slot);
  HRESULT (*load)(ArgSlot* slot, VARIANT* arg);     // arg null when omitted
  void (*finish)(ArgSlot* slot, VARIANT* result);  // after success: an [out] value back, the retval into result
  void (*destroy)(ArgSlot* slot);
};

// The parameters of a member, in order, and where its interface is found.
struct Signature {
  const ArgOps* const* args;
  UINT count;
  const IID* reach;  // null: the interface derives from IDispatch; else queried from the object
};

template <class H>
H& SlotAs(ArgSlot& slot) {
  return *std::launder(reinterpret_cast<H*>(slot.bytes));
}

template <class H>
struct HolderOps {
  static_assert(sizeof(H) <= sizeof(ArgSlot) && alignof(H) <= alignof(ArgSlot), "an argument holder outgrew ArgSlot");
  static void Construct(ArgSlot* slot) { new (slot->bytes) H(); }
  static HRESULT Load(ArgSlot* slot, VARIANT* arg) { return SlotAs<H>(*slot).Load(arg); }
  static void Finish(ArgSlot* slot, VARIANT* result) {
    H& holder = SlotAs<H>(*slot);
    if constexpr (requires { holder.MoveTo(result); })
      holder.MoveTo(result);
    else
      holder.Store();
  }
  static void Destroy(ArgSlot* slot) { SlotAs<H>(*slot).~H(); }
  static constexpr ArgOps ops{&Construct, &Load, &Finish, &Destroy};
};

template <class... H>
struct ArgList {
  static constexpr const ArgOps* ops[sizeof...(H) + 1] = {&HolderOps<H>::ops..., nullptr};
};

template <class C>
constexpr const IID* ReachIid() {
  if constexpr (std::is_base_of_v<IDispatch, C>) {
    return nullptr;
  } else {
    return &IidOf<C>();
  }
}

template <class C, class... H>
inline constexpr Signature kSignature{ArgList<H...>::ops, static_cast<UINT>(sizeof...(H)), ReachIid<C>()};

template <class F>
struct MemberTraits;
template <class C, class... A>
struct MemberTraits<HRESULT (STDMETHODCALLTYPE C::*)(A...)> {
  using Class = C;
  using Args = std::tuple<A...>;
  static constexpr size_t count = sizeof...(A);
};

template <class Args, size_t N = std::tuple_size_v<Args>>
constexpr bool LastIsRetval() {
  if constexpr (N == 0) {
    return false;
  } else {
    using Last = std::tuple_element_t<N - 1, Args>;
    return OutParam<Last>;
  }
}

template <auto Fn, bool HasRetval>
struct Invoker {
  using Traits = MemberTraits<decltype(Fn)>;
  using Class = typename Traits::Class;
  static constexpr size_t N = Traits::count;

  template <size_t I>
  using Holder = std::conditional_t<HasRetval && I == N - 1, RetHolder<std::tuple_element_t<I, typename Traits::Args>>,
                                    ArgHolder<std::tuple_element_t<I, typename Traits::Args>>>;

  template <class Seq>
  struct Bound;
  template <size_t... I>
  struct Bound<std::index_sequence<I...>> {
    static constexpr const Signature* signature = &kSignature<Class, Holder<I>...>;
    static HRESULT Call(IDispatch* self, [[maybe_unused]] void* reached, [[maybe_unused]] ArgSlot* args) {
      Class* target;
      if constexpr (std::is_base_of_v<IDispatch, Class>) {
        target = static_cast<Class*>(self);
      } else {
        target = static_cast<Class*>(reached);
      }
      return (target->*Fn)(SlotAs<Holder<I>>(args[I]).Get()...);
    }
    static HRESULT Direct(IDispatch* self, [[maybe_unused]] VARIANT* result) {
      Class* target = static_cast<Class*>(self);
      if constexpr (N == 0) {
        return (target->*Fn)();
      } else {
        Holder<0> retval;
        const HRESULT hr = (target->*Fn)(retval.Get());
        if (SUCCEEDED(hr)) retval.MoveTo(result);
        return hr;
      }
    }
    static constexpr DirectFn PickDirect() {
      if constexpr (std::is_base_of_v<IDispatch, Class> && (N == 0 || (N == 1 && HasRetval)))
        return &Direct;
      else
        return nullptr;
    }
    static constexpr DirectFn direct = PickDirect();
  };
  using Member = Bound<std::make_index_sequence<N>>;
};

template <auto Fn, DispKind Kind, bool AllowRetval = true>
constexpr DispEntry MakeEntry(const OLECHAR* name, DISPID id, UINT optional) {
  using Traits = MemberTraits<decltype(Fn)>;
  constexpr bool retval = AllowRetval && Kind != DispKind::PropPut && Kind != DispKind::PropPutRef &&
                          LastIsRetval<typename Traits::Args>();
  constexpr UINT params = static_cast<UINT>(Traits::count - (retval ? 1 : 0));
  using Member = typename Invoker<Fn, retval>::Member;
  return DispEntry{name, id, Kind, params, optional, Member::signature, &Member::Call, Member::direct};
}

}  // namespace disp

template <auto Fn>
constexpr DispEntry DispMethod(const OLECHAR* name, DISPID id, UINT optional = 0) {
  return disp::MakeEntry<Fn, DispKind::Method>(name, id, optional);
}
// A method whose pointer parameters are all [out] (none is the retval):
// the caller passes each one VT_BYREF, and the member's own success code
// (S_OK, S_FALSE...) is what Invoke returns.
template <auto Fn>
constexpr DispEntry DispMethodOutOnly(const OLECHAR* name, DISPID id, UINT optional = 0) {
  return disp::MakeEntry<Fn, DispKind::Method, false>(name, id, optional);
}
template <auto Fn>
constexpr DispEntry DispPropGet(const OLECHAR* name, DISPID id, UINT optional = 0) {
  return disp::MakeEntry<Fn, DispKind::PropGet>(name, id, optional);
}
template <auto Fn>
constexpr DispEntry DispPropPut(const OLECHAR* name, DISPID id) {
  return disp::MakeEntry<Fn, DispKind::PropPut>(name, id, 0);
}
template <auto Fn>
constexpr DispEntry DispPropPutRef(const OLECHAR* name, DISPID id) {
  return disp::MakeEntry<Fn, DispKind::PropPutRef>(name, id, 0);
}

// Implements the IDispatch side of interface I from the table declared for
// Table (by default I itself) with KS_DISPATCH_TABLE. Use as a base of
// ks::ComObject; Table may be the implementing class for an event sink
// whose members are its own functions.
template <class I, class Table = I>
class Dual : public I {
 public:
  using Interface = I;

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  // Each passes the call on as it came, the table's reference in the
  // locale's place: a jump, with no argument moved.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return DispatchTable::GetIDsOfNamesAsCalled(this, riid, names, count, &table_, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excep, UINT* argErr) override {
    return DispatchTable::InvokeAsCalled(this, id, riid, &table_, flags, params, result, excep, argErr);
  }

  static const DispatchTable& DispatchTableOf() { return table_.Get(); }

 private:
  static const DispatchTable& FindTable() { return KsDispatchTableOf(static_cast<Table*>(nullptr)); }
  static constinit inline DispatchTableRef table_{&FindTable};
};

}  // namespace ks

// Declares the dispatch table of T (an interface, or a sink class) in T's
// namespace; the entries are ks::DispMethod / DispPropGet / DispPropPut /
// DispPropPutRef of T's members.
#define KS_DISPATCH_TABLE(T, ...)                                                  \
  [[maybe_unused]] inline const ::ks::DispatchTable& KsDispatchTableOf(T*) {       \
    static const ::ks::DispEntry entries[] = {__VA_ARGS__};                        \
    static const ::ks::DispatchTable table(entries, u"" #T);                        \
    return table;                                                                  \
  }

// Declares the dispatch table of an interface with no late-bound members (all
// of them take arguments a script cannot pass): IDispatch answers
// DISP_E_UNKNOWNNAME for every name.
#define KS_EMPTY_DISPATCH_TABLE(T)                                                 \
  [[maybe_unused]] inline const ::ks::DispatchTable& KsDispatchTableOf(T*) {       \
    static const ::ks::DispatchTable table({}, u"" #T);                            \
    return table;                                                                  \
  }

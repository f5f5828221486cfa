// The test server "KSComTest": one class, KSComTest.Calculator.
#include <cmath>
#include <vector>

#include "platform/com/connectionpoints.h"
#include "platform/com/enumvariant.h"
#include "platform/com/errorinfo.h"
#include "platform/com/server.h"
#include "platform/com/tests/calculator.h"

namespace {

// Add appends each sum to results_, which get_Count, get_Item and get__NewEnum read and Clear
// empties. The remaining methods leave that list alone.
class Calculator final
    : public ks::ComObject<Calculator, ks::Dual<ICalculator>, ks::ConnectionPointContainerImpl,
                           ks::SupportErrorInfo<ICalculator>> {
 public:
  static constexpr bool kAggregatable = true;

  // Base classes are constructed before members, so the container can already supply the
  // connection point that events_ refers to.
  Calculator() : events_(AddConnectionPoint(ks::IidOf<_ICalculatorEvents>())) {}

  // Adds in 64 bits and then narrows, so an overflow wraps instead of being undefined: 2147483647
  // + 1 gives -2147483648.
  HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* sum) override {
    if (!sum) return E_POINTER;
    *sum = static_cast<LONG>(static_cast<int64_t>(a) + b);
    // Stored before the event fires, so a handler that calls back into get_Count or get_Item sees
    // the new sum.
    results_.push_back(*sum);
    events_.FireDispatch(kDispOnResult, {ks::Variant(*sum)});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Divide(double a, double b, double* quotient) override {
    if (!quotient) return E_POINTER;
    // The comparison also catches -0.0. *quotient is not written on this path.
    if (b == 0) return ks::ReportError(E_INVALIDARG, u"KSComTest.Calculator", u"Division by zero");
    *quotient = a / b;
    return S_OK;
  }
  // Hands out a copy, which the caller frees without touching name_.
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = name_.Copy();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    name_ = ks::Bstr(ks::BstrView(name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) override {
    if (!enabled) return E_POINTER;
    *enabled = enabled_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) override {
    // Stores any non-zero input as VARIANT_TRUE, so 1 reads back as -1.
    enabled_ = enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // Appends b as text, so "n" and 5 give "n5"; an omitted b leaves just a. If b can't be
  // converted, the error returns before *joined is written. On success Detach passes the string to
  // the caller.
  HRESULT STDMETHODCALLTYPE Concat(BSTR a, VARIANT b, BSTR* joined) override {
    if (!joined) return E_POINTER;
    ks::wstring text(ks::BstrView(a));
    if (!ks::disp::IsMissing(b)) {
      ks::Variant s;
      const HRESULT hr = VariantChangeType(&s, &b, 0, VT_BSTR);
      if (FAILED(hr)) return hr;
      text += ks::BstrView(s.bstrVal);
    }
    *joined = ks::Bstr(ks::wstring_view(text)).Detach();
    return S_OK;
  }
  // Truncates toward zero, so -2.7 gives -2. For -0.5 the whole part is 0 and only *negative keeps
  // the sign.
  HRESULT STDMETHODCALLTYPE Split(double value, LONG* whole, VARIANT_BOOL* negative) override {
    if (!whole || !negative) return E_POINTER;
    *whole = static_cast<LONG>(std::trunc(value));
    *negative = ks::ToVariantBool(value < 0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(results_.size());
    return S_OK;
  }
  // Indexes start at 1: after three sums, 1 to 3 are valid and 1 reads results_[0].
  HRESULT STDMETHODCALLTYPE get_Item(LONG index, VARIANT* item) override {
    if (!item) return E_POINTER;
    if (index < 1 || static_cast<size_t>(index) > results_.size()) return DISP_E_BADINDEX;
    // An out parameter may hold garbage, so it is initialised, not cleared, which could free a
    // stray pointer.
    VariantInit(item);
    item->vt = VT_I4;
    item->lVal = results_[index - 1];
    return S_OK;
  }
  // Copies the sums into a separate list for the enumerator, so a later Add or Clear doesn't
  // change an enumeration under way.
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** items) override {
    std::vector<ks::Variant> values(results_.begin(), results_.end());
    return ks::CreateEnumVariant(std::move(values), items);
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    results_.clear();
    return S_OK;
  }

 private:
  ks::ConnectionPoint& events_;
  ks::Bstr name_{u""};
  VARIANT_BOOL enabled_ = VARIANT_FALSE;
  std::vector<LONG> results_;
};

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<Calculator>::GetClassObject,
     .clsid = kCalculatorClsid,
     .name = u"Calculator",
     .version = u"1.0"},
};
const ks::TypeLibRegistration kLib{kCalculatorLibId, 1, 0, u"KSComTest 1.0 Type Library"};
const ks::InterfaceRegistration kInterfaces[] = {
    {ks::IidOf<ICalculator>(), u"ICalculator", true},
    {ks::IidOf<_ICalculatorEvents>(), u"_ICalculatorEvents", true},
};
const ks::ServerDescription kServer{
    .module = u"KSComTest", .classes = kClasses, .typeLib = &kLib, .interfaces = kInterfaces};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)

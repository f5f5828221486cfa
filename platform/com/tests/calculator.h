// The test server's interfaces: a calculator with a dual interface, a
// collection of its results and an event fired after each addition.
#pragma once

#include "platform/com/com.h"
#include "platform/com/dispatchtable.h"

inline constexpr CLSID kCalculatorClsid = ks::GuidLiteral("{6E1C3A52-2F0B-4C55-9B41-8A7D2E9C1F01}");
inline constexpr GUID kCalculatorLibId = ks::GuidLiteral("{6E1C3A52-2F0B-4C55-9B41-8A7D2E9C1F02}");

enum CalculatorDispId : DISPID {
  kDispAdd = 1,
  kDispDivide = 2,
  kDispEnabled = 4,
  kDispConcat = 5,
  kDispSplit = 6,
  kDispCount = 7,
  kDispItem = 8,
  kDispClear = 9,
  kDispOnResult = 1,  // of _ICalculatorEvents
};

struct ICalculator : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* sum) = 0;
  // E_INVALIDARG with an error description when b is 0.
  virtual HRESULT STDMETHODCALLTYPE Divide(double a, double b, double* quotient) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL enabled) = 0;
  // a + the text of b; b may be omitted.
  virtual HRESULT STDMETHODCALLTYPE Concat(BSTR a, VARIANT b, BSTR* joined) = 0;
  // The whole part of value into *whole; whether it is negative as the result.
  virtual HRESULT STDMETHODCALLTYPE Split(double value, LONG* whole, VARIANT_BOOL* negative) = 0;
  // The results of Add so far, as a collection.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, VARIANT* item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** items) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
};
KS_DECLARE_IID(ICalculator, "{6E1C3A52-2F0B-4C55-9B41-8A7D2E9C1F03}");

// Events: OnResult(LONG sum), fired after each Add.
struct _ICalculatorEvents : IDispatch {};
KS_DECLARE_IID(_ICalculatorEvents, "{6E1C3A52-2F0B-4C55-9B41-8A7D2E9C1F04}");

KS_DISPATCH_TABLE(ICalculator,
  ks::DispMethod<&ICalculator::Add>(u"Add", kDispAdd),
  ks::DispMethod<&ICalculator::Divide>(u"Divide", kDispDivide),
  ks::DispPropGet<&ICalculator::get_Name>(u"Name", DISPID_VALUE),
  ks::DispPropPut<&ICalculator::put_Name>(u"Name", DISPID_VALUE),
  ks::DispPropGet<&ICalculator::get_Enabled>(u"Enabled", kDispEnabled),
  ks::DispPropPut<&ICalculator::put_Enabled>(u"Enabled", kDispEnabled),
  ks::DispMethod<&ICalculator::Concat>(u"Concat", kDispConcat, 1),
  ks::DispMethod<&ICalculator::Split>(u"Split", kDispSplit),
  ks::DispPropGet<&ICalculator::get_Count>(u"Count", kDispCount),
  ks::DispPropGet<&ICalculator::get_Item>(u"Item", kDispItem),
  ks::DispPropGet<&ICalculator::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
  ks::DispMethod<&ICalculator::Clear>(u"Clear", kDispClear))

// Late binding of the test server through GetIDsOfNames and Invoke.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/com/com.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/errorinfo.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"

// A member with more parameters than a call holds without the heap, the
// last of them an [out] one beside the retval.
struct IWideCall : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Weigh(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f, LONG g, LONG h, LONG i,
                                          LONG j, LONG k, LONG l, BSTR label, LONG* count, double* sum) = 0;
};
KS_DECLARE_IID(IWideCall, "{6B0C2F1E-8D4A-4E71-9C55-2E7A41B3D9F0}");
KS_DISPATCH_TABLE(IWideCall, ks::DispMethod<&IWideCall::Weigh>(u"Weigh", 1, /*optional=*/1))

namespace {

class WideCall : public ks::ComObject<WideCall, ks::Dual<IWideCall>> {
 public:
  HRESULT STDMETHODCALLTYPE Weigh(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f, LONG g, LONG h, LONG i, LONG j,
                                  LONG k, LONG l, BSTR label, LONG* count, double* sum) override {
    const LONG values[] = {a, b, c, d, e, f, g, h, i, j, k, l};
    double total = 0;
    for (size_t n = 0; n < std::size(values); ++n) total += values[n] * static_cast<double>(n + 1);
    *count = static_cast<LONG>(label ? SysStringLen(label) : 0);
    *sum = total;
    return S_OK;
  }
};

// Each argument lands in its own parameter, in order, past the holders a
// call keeps on its stack; a bad one is named by its index in rgvarg.
TEST(WideLateBinding, ManyParametersKeepTheirOrder) {
  ks::ComPtr<WideCall> object = ks::MakeComObject<WideCall>();
  ASSERT_TRUE(object);
  IDispatch* disp = static_cast<IDispatch*>(static_cast<IWideCall*>(object.Get()));
  std::vector<ks::Variant> args;
  LONG count = -1;
  for (LONG n = 1; n <= 12; ++n) args.emplace_back(n * 10);
  args.emplace_back(u"four");
  VARIANT byref;
  VariantInit(&byref);
  byref.vt = VT_BYREF | VT_I4;
  byref.plVal = &count;
  std::vector<VARIANT> reversed;
  reversed.push_back(byref);
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(*it);
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  ks::Variant result;
  UINT argErr = 999;
  ASSERT_EQ(disp->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, result.Out(), nullptr, &argErr), S_OK);
  double expected = 0;
  for (LONG n = 1; n <= 12; ++n) expected += n * 10.0 * n;
  EXPECT_EQ(result.vt, VT_R8);
  EXPECT_DOUBLE_EQ(result.dblVal, expected);
  EXPECT_EQ(count, 4);

  // The optional [out] left off; the eleventh argument cannot be a number.
  ks::Variant bad(u"not a number");
  std::vector<VARIANT> shorter(reversed.begin() + 1, reversed.end());
  shorter[shorter.size() - 11] = bad;
  DISPPARAMS fewer{shorter.data(), nullptr, static_cast<UINT>(shorter.size()), 0};
  EXPECT_EQ(disp->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &fewer, result.Out(), nullptr, &argErr),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr, shorter.size() - 11);
}

}  // namespace

// Members that take nothing from the caller, which late binding calls
// without argument holders: their results, failures and exceptions come
// back as any other member's.
struct IBareCalls : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Label(BSTR* label) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Broken(BSTR* label) = 0;
  virtual HRESULT STDMETHODCALLTYPE Count(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Jam() = 0;
};
KS_DECLARE_IID(IBareCalls, "{3E1F6A2B-7C94-4D05-8B6E-91A2C4D7F350}");
KS_DISPATCH_TABLE(IBareCalls, ks::DispPropGet<&IBareCalls::get_Label>(u"Label", 1),
                  ks::DispPropGet<&IBareCalls::get_Broken>(u"Broken", 2),
                  ks::DispMethod<&IBareCalls::Count>(u"Count", 3), ks::DispMethod<&IBareCalls::Jam>(u"Jam", 4))

namespace {

class BareCalls : public ks::ComObject<BareCalls, ks::Dual<IBareCalls>> {
 public:
  HRESULT STDMETHODCALLTYPE get_Label(BSTR* label) override {
    *label = SysAllocString(u"label");
    return S_OK;
  }
  // Leaves a string behind that the failure must free.
  HRESULT STDMETHODCALLTYPE get_Broken(BSTR* label) override {
    *label = SysAllocString(u"half");
    return E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE Count(LONG* count) override {
    *count = 3;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Jam() override { throw std::runtime_error("out of paper"); }
};

TEST(BareLateBinding, ResultsFailuresAndExceptionsComeBack) {
  ks::ComPtr<BareCalls> object = ks::MakeComObject<BareCalls>();
  ASSERT_TRUE(object);
  IDispatch* disp = static_cast<IDispatch*>(static_cast<IBareCalls*>(object.Get()));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ks::Variant result;
  ASSERT_EQ(disp->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Out(), nullptr, nullptr), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"label");
  EXPECT_EQ(disp->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr), S_OK)
      << "no place for the result";
  ASSERT_EQ(disp->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &none, result.Out(), nullptr, nullptr), S_FALSE);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 3);

  // An error object left on the thread before describes no later failure.
  ASSERT_EQ(ks::ReportError(E_FAIL, u"Elsewhere", u"stale"), E_FAIL);
  EXCEPINFO excep{};
  ASSERT_EQ(disp->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Out(), &excep, nullptr),
            DISP_E_EXCEPTION);
  EXPECT_EQ(result.vt, VT_EMPTY);
  EXPECT_EQ(excep.scode, E_ACCESSDENIED);
  EXPECT_EQ(ks::BstrView(excep.bstrSource), u"Broken");
  EXPECT_EQ(ks::BstrView(excep.bstrDescription), u"Broken failed with error 0x80070005");
  for (BSTR text : {excep.bstrSource, excep.bstrDescription, excep.bstrHelpFile}) SysFreeString(text);
  IErrorInfo* left = nullptr;
  EXPECT_EQ(GetErrorInfo(0, &left), S_FALSE);

  excep = EXCEPINFO{};
  ASSERT_EQ(disp->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &excep, nullptr), DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_FAIL);
  EXPECT_EQ(ks::BstrView(excep.bstrDescription), u"out of paper");
  for (BSTR text : {excep.bstrSource, excep.bstrDescription, excep.bstrHelpFile}) SysFreeString(text);
  EXPECT_EQ(disp->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), E_FAIL);
}

class LateBound : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    FreshRegistryWithCom::SetUp();
    ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
    ks::ComPtr<ICalculator> calc;
    ASSERT_EQ(ks::CreateInstance(u"KSComTest.Calculator", &calc), S_OK);
    disp_ = calc.As<IDispatch>();
    ASSERT_TRUE(disp_);
  }
  void TearDown() override {
    disp_ = nullptr;
    FreshRegistryWithCom::TearDown();
  }

  DISPID Id(const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 12345;
    EXPECT_EQ(disp_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    return id;
  }

  // Invokes with args in natural order (reversed into DISPPARAMS here).
  HRESULT Call(DISPID id, WORD flags, std::vector<ks::Variant> args, ks::Variant* result = nullptr,
               bool namedPut = false) {
    std::vector<ks::Variant> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), namedPut ? &put : nullptr, static_cast<UINT>(reversed.size()),
                      namedPut ? 1u : 0u};
    excep_ = EXCEPINFO{};
    argErr_ = 999;
    // pVarResult is [out]: the helper clears what the variant held before.
    HRESULT hr = disp_->Invoke(id, IID_NULL, 0, flags, &params, result ? result->Out() : nullptr, &excep_, &argErr_);
    args_ = std::move(reversed);
    return hr;
  }
  void TearDownExcep() {
    SysFreeString(excep_.bstrSource);
    SysFreeString(excep_.bstrDescription);
    SysFreeString(excep_.bstrHelpFile);
  }

  ks::ComPtr<IDispatch> disp_;
  EXCEPINFO excep_{};
  UINT argErr_ = 0;
  std::vector<ks::Variant> args_;
};

// Tables of 1 to 40 entries, so that the search meets every size: each
// name finds its own DISPID, a name past them none; each DISPID finds its
// entry (the call then lacks arguments), one past them none.
TEST(DispatchTableLookUp, EveryEntryOfEveryTableSizeIsFound) {
  std::vector<ks::wstring> names;
  for (int k = 0; k <= 40; ++k) names.push_back(u"Member" + ks::ToUtf16(std::to_string(k)));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  for (size_t size = 1; size < names.size(); ++size) {
    std::vector<ks::DispEntry> entries;
    for (size_t k = 0; k < size; ++k)
      entries.push_back(ks::DispMethod<&IWideCall::Weigh>(names[k].c_str(), DISPID(100 + k), 1));
    const ks::DispatchTable table(entries, u"IWideCall");
    for (size_t k = 0; k <= size; ++k) {
      LPOLESTR name = names[k].data();
      DISPID id = 0;
      const bool listed = k < size;
      EXPECT_EQ(table.GetIDsOfNames(&name, 1, &id), listed ? S_OK : DISP_E_UNKNOWNNAME) << size << " " << k;
      EXPECT_EQ(id, listed ? DISPID(100 + k) : DISPID_UNKNOWN) << size << " " << k;
      EXPECT_EQ(table.Invoke(nullptr, DISPID(100 + k), DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
                listed ? DISP_E_BADPARAMCOUNT : DISP_E_MEMBERNOTFOUND)
          << size << " " << k;
    }
  }
}

// Two members told apart by what a call with one argument that is no number
// meets: One fails on the argument, Two on the count. The calls never reach
// the (absent) object.
struct ILookUp : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE One(LONG a) = 0;
  virtual HRESULT STDMETHODCALLTYPE Two(LONG a, LONG b) = 0;
};

// A name answers with its first entry in table order, whatever the case
// (beyond ASCII too); a DISPID with the last entry of each kind its flags
// ask for, a put-reference falling back to the put.
TEST(DispatchTableLookUp, RepeatedNamesAndDispidsKeepTheirOrder) {
  const ks::DispEntry entries[] = {
      ks::DispMethod<&ILookUp::One>(u"Size", 7),
      ks::DispMethod<&ILookUp::Two>(u"SIZE", 8),
      ks::DispPropGet<&ILookUp::Two>(u"Gr\u00f6\u00dfe", 9),
      ks::DispMethod<&ILookUp::One>(u"Twice", 5),
      ks::DispMethod<&ILookUp::Two>(u"Twice", 5),
      ks::DispPropGet<&ILookUp::One>(u"Twice", 5),
      ks::DispPropPut<&ILookUp::Two>(u"Twice", 5),
      ks::DispPropGet<&ILookUp::One>(u"_NewEnum", DISPID_NEWENUM),
  };
  const ks::DispatchTable table(entries, u"ILookUp");
  const auto id = [&](const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID found = 0;
    return table.GetIDsOfNames(names, 1, &found) == S_OK ? found : DISPID_UNKNOWN;
  };
  EXPECT_EQ(id(u"size"), 7);
  EXPECT_EQ(id(u"GR\u00d6\u00dfE"), 9);
  EXPECT_EQ(id(u"twice"), 5);
  EXPECT_EQ(id(u"_newenum"), DISPID_NEWENUM);
  EXPECT_EQ(id(u"Siz"), DISPID_UNKNOWN);
  EXPECT_EQ(id(u""), DISPID_UNKNOWN);

  ks::Variant word(u"x");
  DISPPARAMS one{&word, nullptr, 1, 0};
  const auto call = [&](DISPID dispid, WORD flags) {
    return table.Invoke(nullptr, dispid, flags, &one, nullptr, nullptr, nullptr);
  };
  EXPECT_EQ(call(5, DISPATCH_METHOD), DISP_E_BADPARAMCOUNT);  // the last method, Two
  EXPECT_EQ(call(5, DISPATCH_PROPERTYGET), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(call(5, DISPATCH_METHOD | DISPATCH_PROPERTYGET), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(call(5, DISPATCH_PROPERTYPUTREF), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(call(DISPID_NEWENUM, DISPATCH_PROPERTYGET), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(call(DISPID_NEWENUM, DISPATCH_METHOD), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(call(6, DISPATCH_METHOD), DISP_E_MEMBERNOTFOUND);
}

// Names of one length that share the characters a name's hash reads (the
// first, the last and two between) are told apart by comparing them, and a
// third such name that is not listed finds none.
TEST(DispatchTableLookUp, NamesAlikeWhereTheHashLooksAreToldApart) {
  const ks::DispEntry entries[] = {
      ks::DispMethod<&ILookUp::One>(u"SetExtColor", 1), ks::DispMethod<&ILookUp::One>(u"SetIntColor", 2),
      ks::DispMethod<&ILookUp::One>(u"MinPoint", 3), ks::DispMethod<&ILookUp::One>(u"MaxPoint", 4),
      ks::DispMethod<&ILookUp::One>(u"\u00c4rger", 5)};
  const ks::DispatchTable table(entries, u"ILookUp");
  const auto id = [&](const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID found = 0;
    return table.GetIDsOfNames(names, 1, &found) == S_OK ? found : DISPID_UNKNOWN;
  };
  EXPECT_EQ(id(u"SetExtColor"), 1);
  EXPECT_EQ(id(u"setintcolor"), 2);
  EXPECT_EQ(id(u"SetOutColor"), DISPID_UNKNOWN);
  EXPECT_EQ(id(u"MINPOINT"), 3);
  EXPECT_EQ(id(u"MaxPoint"), 4);
  EXPECT_EQ(id(u"MidPoint"), DISPID_UNKNOWN);
  EXPECT_EQ(id(u"\u00e4RGER"), 5);
  EXPECT_EQ(id(u"\u00e4rges"), DISPID_UNKNOWN);
}

// Names that share their first four characters, or of which one begins
// another, are told apart by the rest; a name spelled in another case, in
// its first four characters or after them, finds its entry all the same.
TEST(DispatchTableLookUp, NamesSharingTheirFirstCharactersAreToldApart) {
  const ks::DispEntry entries[] = {
      ks::DispMethod<&ILookUp::One>(u"GetPartID", 1), ks::DispMethod<&ILookUp::One>(u"GetPartName", 2),
      ks::DispMethod<&ILookUp::One>(u"GetPart", 3),   ks::DispMethod<&ILookUp::One>(u"Name", 4),
      ks::DispMethod<&ILookUp::One>(u"Names", 5),     ks::DispMethod<&ILookUp::One>(u"Add", 6),
      ks::DispMethod<&ILookUp::One>(u"X", 7)};
  const ks::DispatchTable table(entries, u"ILookUp");
  const struct {
    const char16_t* name;
    DISPID id;
  } cases[] = {{u"GetPartID", 1},     {u"GetPartName", 2},  {u"GetPart", 3},       {u"getpartname", 2},
               {u"GETPartID", 1},     {u"GetPARTNAME", 2},  {u"GetPa", DISPID_UNKNOWN},
               {u"GetPartNames", DISPID_UNKNOWN},           {u"GetPartIE", DISPID_UNKNOWN},
               {u"Name", 4},          {u"Names", 5},        {u"NAMES", 5},         {u"Nam", DISPID_UNKNOWN},
               {u"Add", 6},           {u"aDD", 6},          {u"Ad", DISPID_UNKNOWN}, {u"Adds", DISPID_UNKNOWN},
               {u"X", 7},             {u"x", 7},            {u"", DISPID_UNKNOWN}};
  for (const auto& c : cases) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    DISPID found = 12345;
    EXPECT_EQ(table.GetIDsOfNames(names, 1, &found), c.id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK)
        << ks::ToUtf8(c.name);
    EXPECT_EQ(found, c.id) << ks::ToUtf8(c.name);
  }
  // DISPID 0 is no entry's, though a free slot of the table holds 0.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(table.Invoke(nullptr, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

TEST_F(LateBound, NamesResolveCaseInsensitively) {
  EXPECT_EQ(Id(u"add"), kDispAdd);
  EXPECT_EQ(Id(u"NAME"), DISPID_VALUE);
  EXPECT_EQ(Id(u"_NewEnum"), DISPID_NEWENUM);
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"Subtract"), const_cast<LPOLESTR>(u"x")};
  DISPID ids[2] = {0, 0};
  EXPECT_EQ(disp_->GetIDsOfNames(IID_NULL, unknown, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  UINT count = 9;
  EXPECT_EQ(disp_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(LateBound, MethodConvertsItsArguments) {
  ks::Variant result;
  ASSERT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(u"2"), ks::Variant(3.5)}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 6);  // 3.5 rounds to 4

  ASSERT_EQ(Call(Id(u"Concat"), DISPATCH_METHOD, {ks::Variant(u"a"), ks::Variant(true)}, &result), S_OK);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"a-1");
  ASSERT_EQ(Call(kDispConcat, DISPATCH_METHOD, {ks::Variant(u"only")}, &result), S_OK);  // optional omitted
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"only");
  ASSERT_EQ(Call(kDispConcat, DISPATCH_METHOD, {ks::Variant(u"x"), ks::Variant::Missing()}, &result), S_OK);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"x");
  EXPECT_EQ(Call(kDispClear, DISPATCH_METHOD, {}, nullptr), S_OK);  // no result wanted
}

TEST_F(LateBound, PropertiesGetAndPut) {
  ks::Variant result;
  ASSERT_EQ(Call(DISPID_VALUE, DISPATCH_PROPERTYPUT, {ks::Variant(u"named")}, nullptr, true), S_OK);
  ASSERT_EQ(Call(DISPID_VALUE, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(result.bstrVal), u"named");

  ASSERT_EQ(Call(kDispEnabled, DISPATCH_PROPERTYPUT, {ks::Variant(u"True")}, nullptr, true), S_OK);
  ASSERT_EQ(Call(kDispEnabled, DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
}

TEST_F(LateBound, ObjectConvertsThroughItsDefaultMember) {
  ASSERT_EQ(Call(DISPID_VALUE, DISPATCH_PROPERTYPUT, {ks::Variant(u"12.5")}, nullptr, true), S_OK);
  ks::Variant object(disp_.Get());
  ks::Variant number;
  ASSERT_EQ(VariantChangeType(&number, &object, 0, VT_R8), S_OK);
  EXPECT_EQ(number.dblVal, 12.5);
  EXPECT_EQ(VariantChangeType(&number, &object, VARIANT_NOVALUEPROP, VT_R8), DISP_E_TYPEMISMATCH);
  ks::Variant unknown;
  ASSERT_EQ(VariantChangeType(&unknown, &object, 0, VT_UNKNOWN), S_OK);
  EXPECT_EQ(unknown.punkVal, disp_.As<IUnknown>().Get());
}

TEST_F(LateBound, ReportsBadCalls) {
  ks::Variant result;
  EXPECT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(1), ks::Variant(u"abc")}, &result), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argErr_, 0u) << "the second argument is rgvarg[0]";
  EXPECT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(u"1e20"), ks::Variant(1)}, &result), DISP_E_OVERFLOW);
  EXPECT_EQ(argErr_, 1u);
  EXPECT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(1)}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(1), ks::Variant(2), ks::Variant(3)}, &result),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(777, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(kDispAdd, DISPATCH_PROPERTYPUT, {ks::Variant(1)}, nullptr, true), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Call(kDispCount, DISPATCH_PROPERTYPUT, {ks::Variant(1)}, nullptr, true), DISP_E_MEMBERNOTFOUND);
  // Named arguments other than the put value are not supported.
  EXPECT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(1), ks::Variant(2)}, &result, true), DISP_E_NONAMEDARGS);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(disp_->Invoke(kDispClear, ks::IidOf<ICalculator>(), 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

TEST_F(LateBound, FailingMemberRaisesAnException) {
  ks::Variant result;
  ASSERT_EQ(Call(kDispDivide, DISPATCH_METHOD, {ks::Variant(1), ks::Variant(0)}, &result), DISP_E_EXCEPTION);
  EXPECT_EQ(excep_.scode, E_INVALIDARG);
  EXPECT_EQ(ks::BstrView(excep_.bstrDescription), u"Division by zero");
  EXPECT_EQ(ks::BstrView(excep_.bstrSource), u"KSComTest.Calculator");
  TearDownExcep();
  auto support = disp_.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ks::IidOf<ICalculator>()), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
  // Without an EXCEPINFO the caller gets the member's own code.
  ks::Variant args[2] = {ks::Variant(0), ks::Variant(1)};
  DISPPARAMS params{args, nullptr, 2, 0};
  EXPECT_EQ(disp_->Invoke(kDispDivide, IID_NULL, 0, DISPATCH_METHOD, &params, result.Out(), nullptr, nullptr),
            E_INVALIDARG);
  ASSERT_EQ(Call(kDispDivide, DISPATCH_METHOD, {ks::Variant(1), ks::Variant(4)}, &result), S_OK);
  EXPECT_EQ(result.dblVal, 0.25);
}

TEST_F(LateBound, OutParametersComeBackThroughReferences) {
  LONG whole = 5;
  ks::Variant wholeRef;
  wholeRef.vt = VT_BYREF | VT_I4;
  wholeRef.plVal = &whole;
  ks::Variant result;
  ASSERT_EQ(Call(kDispSplit, DISPATCH_METHOD, {ks::Variant(-7.75), wholeRef}, &result), S_OK);
  EXPECT_EQ(whole, -7);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);

  ks::Variant holder(u"old");  // a VARIANT reference receives a converted value
  ks::Variant variantRef;
  variantRef.vt = VT_BYREF | VT_VARIANT;
  variantRef.pvarVal = &holder;
  ASSERT_EQ(Call(kDispSplit, DISPATCH_METHOD, {ks::Variant(2.5), variantRef}, &result), S_OK);
  EXPECT_EQ(holder.vt, VT_I4);
  EXPECT_EQ(holder.lVal, 2);
  // A plain value where a reference is expected is accepted; nothing comes back.
  EXPECT_EQ(Call(kDispSplit, DISPATCH_METHOD, {ks::Variant(1.0), ks::Variant(0)}, &result), S_OK);
}

TEST_F(LateBound, CollectionEnumeratesAndIndexes) {
  ks::Variant result;
  for (int v : {10, 20, 30}) ASSERT_EQ(Call(kDispAdd, DISPATCH_METHOD, {ks::Variant(v), ks::Variant(1)}, &result), S_OK);
  ASSERT_EQ(Call(kDispItem, DISPATCH_PROPERTYGET, {ks::Variant(u"2")}, &result), S_OK);
  EXPECT_EQ(result.lVal, 21);
  ASSERT_EQ(Call(kDispItem, DISPATCH_PROPERTYGET, {ks::Variant(9)}, &result), DISP_E_EXCEPTION);
  TearDownExcep();

  ASSERT_EQ(Call(DISPID_NEWENUM, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &result), S_OK);
  ASSERT_EQ(result.vt, VT_UNKNOWN);
  ks::ComPtr<IEnumVARIANT> items = ks::ComPtr<IUnknown>(result.punkVal).As<IEnumVARIANT>();
  ASSERT_TRUE(items);
  ks::Variant got[4];
  ULONG fetched = 0;
  EXPECT_EQ(items->Next(4, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  EXPECT_EQ(got[0].lVal, 11);
  EXPECT_EQ(got[2].lVal, 31);
  ks::ComPtr<IEnumVARIANT> clone;
  ASSERT_EQ(items->Reset(), S_OK);
  ASSERT_EQ(items->Skip(2), S_OK);
  ASSERT_EQ(items->Clone(&clone), S_OK);
  ks::Variant last;
  EXPECT_EQ(clone->Next(1, &last, nullptr), S_OK);
  EXPECT_EQ(last.lVal, 31);
  EXPECT_EQ(items->Skip(5), S_FALSE);
}

}  // namespace

// The PMI server as COM loads it from the build's registry (its keys:
// tests/data/registration.txt): ProgIDs, creation by class id, aggregation
// refused, DllCanUnloadNow, the module's id counters and late binding.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com.h"
#include "pmi/iks_pmi.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/object_ids.h"
#include "testing/fake_unknown.h"

namespace {

// The class ids are held by reference and the ProgIDs as plain pointers, so a row owns nothing and
// relies on the constants it names outliving the table. The name serves only to label a failure.
struct BuiltClass {
  const char* name;
  const CLSID& clsid;
  const char16_t* progId;
  const char16_t* versionIndependentProgId;
};

// Two tests walk this table: creation by ProgID and class id, and refused aggregation. A class
// without a row is covered by neither of these loops.
const BuiltClass kBuiltClasses[] = {
    {"KS_AnnotationPlane", CLSID_KS_AnnotationPlane, kKS_AnnotationPlaneProgId,
     kKS_AnnotationPlaneVersionIndependentProgId},
    {"KS_AnnotationPlanes", CLSID_KS_AnnotationPlanes, kKS_AnnotationPlanesProgId,
     kKS_AnnotationPlanesVersionIndependentProgId},
    {"KS_Datum", CLSID_KS_Datum, kKS_DatumProgId, kKS_DatumVersionIndependentProgId},
    {"KS_Datums", CLSID_KS_Datums, kKS_DatumsProgId, kKS_DatumsVersionIndependentProgId},
    {"KS_Dimension", CLSID_KS_Dimension, kKS_DimensionProgId, kKS_DimensionVersionIndependentProgId},
    {"KS_FeatureControlFrame", CLSID_KS_FeatureControlFrame, kKS_FeatureControlFrameProgId,
     kKS_FeatureControlFrameVersionIndependentProgId},
    {"KS_GeoProxy", CLSID_KS_GeoProxy, kKS_GeoProxyProgId, kKS_GeoProxyVersionIndependentProgId},
    {"KS_GeoProxys", CLSID_KS_GeoProxys, kKS_GeoProxysProgId, kKS_GeoProxysVersionIndependentProgId},
    {"KS_Leader", CLSID_KS_Leader, kKS_LeaderProgId, kKS_LeaderVersionIndependentProgId},
    {"KS_Leaders", CLSID_KS_Leaders, kKS_LeadersProgId, kKS_LeadersVersionIndependentProgId},
    {"KS_LineWeld", CLSID_KS_LineWeld, kKS_LineWeldProgId, kKS_LineWeldVersionIndependentProgId},
    {"KS_Note", CLSID_KS_Note, kKS_NoteProgId, kKS_NoteVersionIndependentProgId},
    {"KS_Annotations", CLSID_KS_Annotations, kKS_AnnotationsProgId, kKS_AnnotationsVersionIndependentProgId},
    {"KS_PMIText", CLSID_KS_PMIText, kKS_PMITextProgId, kKS_PMITextVersionIndependentProgId},
    {"KS_SurfaceFinish", CLSID_KS_SurfaceFinish, kKS_SurfaceFinishProgId, kKS_SurfaceFinishVersionIndependentProgId},
    {"KS_View", CLSID_KS_View, kKS_ViewProgId, kKS_ViewVersionIndependentProgId},
    {"KS_Views", CLSID_KS_Views, kKS_ViewsProgId, kKS_ViewsVersionIndependentProgId},
};

// libPMI.so itself (the same copy activation loads), for its entry points.
class PmiModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(KESTRANE_BIN_DIR) + "/libPMI.so";
    // RTLD_NOW binds the library's undefined functions at load, so an unresolved one fails here
    // with dlerror's text instead of in the middle of a test.
    module_ = dlopen(path.c_str(), RTLD_NOW);
    ASSERT_NE(module_, nullptr) << dlerror();
    getClassObject_ = reinterpret_cast<PFN_DllGetClassObject>(dlsym(module_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(module_, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject_ && canUnloadNow_);
  }
  // gtest runs TearDown even when an ASSERT stopped SetUp, so the handle may still be null. The
  // pointers local to a test body are gone by now, so their objects are released before this
  // handle is closed.
  void TearDown() override {
    if (module_) dlclose(module_);
  }

  // Uses EXPECT because an ASSERT can't be used in a function that returns a value. On failure the
  // caller may get an empty pointer and has to check it before use, as the aggregation test does.
  ks::ComPtr<IClassFactory> FactoryOf(const CLSID& clsid) {
    ks::ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject_(clsid, ks::IidOf<IClassFactory>(), factory.PutVoid()), S_OK);
    return factory;
  }

  // A member of the fixture, so COM is set up before SetUp runs and stays up until after TearDown.
  ks::ComInit com_;
  void* module_ = nullptr;
  PFN_DllGetClassObject getClassObject_ = nullptr;
  PFN_DllCanUnloadNow canUnloadNow_ = nullptr;
};

TEST_F(PmiModuleTest, EveryBuiltClassIsCreatedByProgIdAndClassId) {
  for (const BuiltClass& c : kBuiltClasses) {
    for (const char16_t* progId : {c.progId, c.versionIndependentProgId}) {
      CLSID clsid{};
      ASSERT_EQ(CLSIDFromProgID(progId, &clsid), S_OK) << ks::ToUtf8(progId);
      EXPECT_TRUE(clsid == c.clsid) << ks::ToUtf8(progId);
    }
    // Asking for IDispatch rather than IUnknown also proves that each class can be driven by
    // scripts.
    ks::ComPtr<IDispatch> object;
    EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid()), S_OK)
        << c.name;
    EXPECT_TRUE(object) << c.name;
  }
  // The annotations collection registers under its short name.
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"PMI.KS_PMIs", &clsid), S_OK);
  EXPECT_TRUE(clsid == CLSID_KS_Annotations);
}

TEST_F(PmiModuleTest, AggregationIsRefusedAndMakesNothing) {
  for (const BuiltClass& c : kBuiltClasses) {
    ks::ComPtr<IClassFactory> factory = FactoryOf(c.clsid);
    ASSERT_TRUE(factory) << c.name;
    ks::testing::FakeOuter outer;
    // Starts out non-null on purpose: if the factory left the output alone on refusal, the null
    // check below would fail.
    IUnknown* made = reinterpret_cast<IUnknown*>(&outer);  // must come back null
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&made)), CLASS_E_NOAGGREGATION)
        << c.name;
    EXPECT_EQ(made, nullptr) << c.name;
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER) << c.name;
    // The factory goes first, so that the unload check speaks only of objects and not of a factory
    // reference still held here.
    factory.Reset();
    EXPECT_EQ(canUnloadNow_(), S_OK) << c.name << ": an object outlived the refused creation";
  }
}

TEST_F(PmiModuleTest, CannotUnloadWhileAnObjectLives) {
  // The baseline: without it, an object left over from elsewhere in the process could explain the
  // S_FALSE below.
  ASSERT_EQ(canUnloadNow_(), S_OK);
  ks::ComPtr<IKS_Leaders> leaders;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_Leaders, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKS_Leaders>(),
                             leaders.PutVoid()),
            S_OK);
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  ks::ComPtr<IUnknown> walker;
  ASSERT_EQ(leaders->get__NewEnum(walker.Put()), S_OK);
  // From here only the enumerator is held, so the S_FALSE that follows must come from it or from
  // what it holds.
  leaders.Reset();
  EXPECT_EQ(canUnloadNow_(), S_FALSE) << "the enumerator keeps its collection";
  walker.Reset();
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

// The counters are process-wide, so other tests of this process may have
// numbered objects already: each counter still counts on by one, on its own.
TEST(PmiModuleIds, PlanesAndAnnotationsAreNumberedApart) {
  const LONG plane = pmi::NextPlaneId();
  const LONG annotation = pmi::NextAnnotationId();
  EXPECT_GE(plane, 1);
  EXPECT_GE(annotation, 1);
  EXPECT_EQ(pmi::NextAnnotationId(), annotation + 1);
  // Shows that the counters are separate. With one shared counter, plane 5 and annotation 6 would
  // be followed by annotation 7, which passes, but then by plane 8 instead of the expected 6.
  EXPECT_EQ(pmi::NextPlaneId(), plane + 1);
}

// A script reaches the text through IDispatch by name.
TEST(PmiModuleLateBinding, TextAnswersScriptsByName) {
  ks::ComInit com;
  ks::ComPtr<IDispatch> text;
  ASSERT_EQ(CoCreateInstance(CLSID_KS_PMIText, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, text.PutVoid()), S_OK);
  auto call = [&](const char16_t* name, WORD flags, std::vector<ks::Variant> args, ks::Variant* result) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    EXPECT_EQ(text->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << ks::ToUtf8(name);
    // IDispatch takes its arguments last first: Append("A", "Symbol", 3.5) is passed as 3.5,
    // "Symbol", "A". The copies are plain structs that free nothing; args keeps the values alive
    // through Invoke.
    std::vector<VARIANTARG> reversed(args.rbegin(), args.rend());
    // A property put has to name its new value with this id. For EndOfLine the arguments (0, true)
    // are reversed to (true, 0), so the one named argument is true and the unnamed one is the
    // index 0.
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(reversed.size()), isPut ? 1u : 0u};
    return text->Invoke(id, IID_NULL, 0, flags, &params, result ? result->Out() : nullptr, nullptr, nullptr);
  };
  ks::Variant index;
  ASSERT_EQ(call(u"Append", DISPATCH_METHOD, {ks::Variant(u"A"), ks::Variant(u"Symbol"), ks::Variant(3.5)}, &index),
            S_OK);
  EXPECT_EQ(index.vt, VT_I4);
  EXPECT_EQ(index.lVal, 0);
  // An indexed property: the first argument picks the entry that Append returned, the second is
  // the value.
  ASSERT_EQ(call(u"EndOfLine", DISPATCH_PROPERTYPUT, {ks::Variant(0), ks::Variant(true)}, nullptr), S_OK);
  ks::Variant eol, count;
  ASSERT_EQ(call(u"EndOfLine", DISPATCH_PROPERTYGET, {ks::Variant(0)}, &eol), S_OK);
  EXPECT_EQ(eol.boolVal, VARIANT_TRUE);
  ASSERT_EQ(call(u"Count", DISPATCH_METHOD, {}, &count), S_OK);
  EXPECT_EQ(count.lVal, 1);
}

}  // namespace

// The document opener as a web page's script meets it: made by its ProgID
// through a copy of the build's registry, its five names, Invoke's
// argument rules, the members that refuse, and EditDocument2 handing the
// location to the application object. The main program's application
// object is not built yet: a stand-in registered in this process under
// "KestranePro.Application" answers IKSApplication's OpenEx and records it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "docserver/onyxui/idocument_opener.h"
#include "docserver/onyxui/onyxui_ids.h"
#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/classfactory.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "platform/registry/registry_root.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"

// The application interface as far as the opener uses it.
struct ITestApplication : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE OpenEx(BSTR fileName, BSTR fileType, LONG nOpenFlags, VARIANT_BOOL* result) = 0;
};
KS_DECLARE_IID(ITestApplication, "{DF889D43-4405-48CC-AEBB-C5820B499B4A}");
KS_DISPATCH_TABLE(ITestApplication, ks::DispMethod<&ITestApplication::OpenEx>(u"OpenEx", 20))

namespace {

struct OpenCall {
  std::u16string fileName, fileType;
  LONG flags;
};
std::vector<OpenCall> g_opened;
VARIANT_BOOL g_answer = VARIANT_TRUE;

class TestApplication : public ks::ComObject<TestApplication, ks::Dual<ITestApplication>> {
 public:
  HRESULT STDMETHODCALLTYPE OpenEx(BSTR fileName, BSTR fileType, LONG nOpenFlags, VARIANT_BOOL* result) override {
    g_opened.push_back({std::u16string(ks::BstrView(fileName)), std::u16string(ks::BstrView(fileType)), nOpenFlags});
    *result = g_answer;
    return S_OK;
  }
};

constexpr CLSID kTestApplicationClsid = ks::GuidLiteral("{CAE87C8E-1646-40AD-B059-8CCC012041A5}");

class DocumentOpenerTest : public ::testing::Test {
 protected:
  DocumentOpenerTest() {
    const std::string build = ks::RegistryRoot();
    if (!build.empty() && std::filesystem::exists(build)) ks::testing::CopyRegistry(build, scratch.File("registry"));
    registry.emplace(scratch.File("registry"));
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kOWSNewDocumentVersionIndependentProgId, &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDocumentOpener, opener.PutVoid()), S_OK);
    g_opened.clear();
    g_answer = VARIANT_TRUE;
  }
  ~DocumentOpenerTest() override {
    if (cookie) CoRevokeClassObject(cookie);
  }
  // The stand-in application, by ProgID and class object.
  void InstallApplication() {
    ks::testing::PutText(HKEY_CLASSES_ROOT, u"KestranePro.Application\\CLSID", nullptr,
                         u"{CAE87C8E-1646-40AD-B059-8CCC012041A5}");
    ks::ComPtr<IUnknown> factory;
    ASSERT_EQ(ks::ClassFactory<TestApplication>::GetClassObject(ks::IidOf<IUnknown>(), factory.PutVoid()), S_OK);
    ASSERT_EQ(CoRegisterClassObject(kTestApplicationClsid, factory.Get(), CLSCTX_LOCAL_SERVER, 0, &cookie), S_OK);
  }
  HRESULT Invoke(DISPID id, std::vector<ks::Variant> scriptOrder, VARIANT* result, UINT* argErr = nullptr,
                 DISPID* named = nullptr, UINT namedCount = 0) {
    std::reverse(scriptOrder.begin(), scriptOrder.end());
    DISPPARAMS params{scriptOrder.data(), named, static_cast<UINT>(scriptOrder.size()), namedCount};
    UINT err = 99;
    const HRESULT hr = opener->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, &err);
    if (argErr) *argErr = err;
    return hr;
  }

  ks::ComInit com;
  ks::testing::ScratchFolder scratch;
  std::optional<ks::testing::ScopedRegistryRoot> registry;
  ks::ComPtr<IDocumentOpener> opener;
  DWORD cookie = 0;
};

TEST_F(DocumentOpenerTest, KnowsFiveNamesWithoutCase) {
  ASSERT_TRUE(opener);
  struct Case {
    const char16_t* name;
    HRESULT hr;
    DISPID id;
  } cases[] = {{u"ViewDocument", S_OK, 0x60030000},       {u"viewdocument2", S_OK, 0x60030001},
               {u"EDITDOCUMENT2", S_OK, 0x60030002},      {u"CreateNewDocument2", S_OK, 0x60030003},
               {u"PromptedOnLastOpen", S_OK, 0x60030004}, {u"EditDocument", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
               {u"CreateNewDocument", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}, {u"", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}};
  for (const Case& c : cases) {
    DISPID id = 7;
    LPOLESTR names[] = {const_cast<LPOLESTR>(c.name)};
    EXPECT_EQ(opener->GetIDsOfNames(IID_NULL, names, 1, 0, &id), c.hr) << ks::ToUtf8(c.name);
    EXPECT_EQ(id, c.id) << ks::ToUtf8(c.name);
  }
  UINT count = 5;
  EXPECT_EQ(opener->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(DocumentOpenerTest, InvokeChecksItsArgumentsAsThePageScriptsPassThem) {
  ks::Variant result;
  DISPID put = DISPID_PROPERTYPUT, other = 3;
  UINT err = 0;
  EXPECT_EQ(opener->Invoke(0x60030002, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, &err),
            DISP_E_BADVARTYPE);
  std::vector<ks::Variant> five(5);
  EXPECT_EQ(Invoke(0x60030002, five, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(0x60030004, {}, &result, nullptr, &other, 1), DISP_E_NONAMEDARGS);
  EXPECT_EQ(Invoke(0x60030004, {}, &result, nullptr, &put, 1), E_NOTIMPL);
  EXPECT_EQ(Invoke(0x60030005, {}, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Invoke(1, {}, &result), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Invoke(0x60030000, {ks::Variant(u"a")}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(0x60030002, {ks::Variant(u"a"), ks::Variant(u"b")}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Invoke(0x60030004, {ks::Variant(u"a")}, &result), DISP_E_BADPARAMCOUNT);
  // A window that is no object, a location that is no text: the argument's index in rgvarg.
  EXPECT_EQ(Invoke(0x60030002, {ks::Variant(u"window"), ks::Variant(u"x"), ks::Variant()}, &result, &err),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(err, 2u);
  EXPECT_EQ(Invoke(0x60030003, {ks::Variant(), ks::Variant(u"t"), ks::Variant(static_cast<IUnknown*>(opener.Get()))},
                   &result, &err),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(err, 0u);
  // The members that refuse do so through Invoke as well.
  EXPECT_EQ(Invoke(0x60030000, {ks::Variant(u"a"), ks::Variant()}, &result), E_NOTIMPL);
  EXPECT_EQ(Invoke(0x60030001, {ks::Variant(), ks::Variant(u"a"), ks::Variant()}, &result), E_NOTIMPL);
  EXPECT_EQ(Invoke(0x60030003, {ks::Variant(), ks::Variant(u"a"), ks::Variant(u"b")}, &result), E_NOTIMPL);
}

TEST_F(DocumentOpenerTest, TheMembersThatRefuse) {
  VARIANT_BOOL r = VARIANT_TRUE;
  const ks::Bstr a(u"a"), b(u"b");
  EXPECT_EQ(opener->CreateNewDocument(a.Get(), b.Get(), &r), E_NOTIMPL);
  EXPECT_EQ(opener->ViewDocument(a.Get(), ks::Variant(), &r), E_NOTIMPL);
  EXPECT_EQ(opener->ViewDocument2(nullptr, a.Get(), ks::Variant(), &r), E_NOTIMPL);
  EXPECT_EQ(opener->CreateNewDocument2(nullptr, a.Get(), b.Get(), &r), E_NOTIMPL);
  EXPECT_EQ(opener->PromptedOnLastOpen(&r), E_NOTIMPL);
  EXPECT_EQ(r, VARIANT_FALSE);
}

TEST_F(DocumentOpenerTest, WithoutTheMainProgramNothingOpens) {
  VARIANT_BOOL r = VARIANT_TRUE;
  EXPECT_EQ(opener->EditDocument2(nullptr, ks::Bstr(u"http://sps/Docs/a.3D").Get(), ks::Variant(), &r), S_OK);
  EXPECT_EQ(r, VARIANT_FALSE);
  ks::Variant result;
  EXPECT_EQ(Invoke(0x60030002, {ks::Variant(), ks::Variant(u"http://sps/Docs/a.3D"), ks::Variant(1)}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_FALSE);
}

TEST_F(DocumentOpenerTest, EditDocumentHandsTheLocationToTheApplication) {
  InstallApplication();
  const char16_t* location = u"http://sps:8080/sites/eng/Shared Documents/a.3D";
  VARIANT_BOOL r = VARIANT_FALSE;
  EXPECT_EQ(opener->EditDocument(ks::Bstr(location).Get(), ks::Variant(u"Kestrane.Document"), &r), S_OK);
  EXPECT_EQ(r, VARIANT_TRUE);
  // A script's null window and a ProgID of any type.
  ks::Variant result;
  VARIANT null{};
  null.vt = VT_NULL;
  EXPECT_EQ(Invoke(0x60030002, {ks::Variant(null), ks::Variant(location), ks::Variant(3.5)}, &result), S_OK);
  EXPECT_EQ(result.vt, VT_BOOL);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  // OpenEx's answer is the result.
  g_answer = VARIANT_FALSE;
  EXPECT_EQ(opener->EditDocument2(opener.Get(), ks::Bstr(location).Get(), ks::Variant(), &r), S_OK);
  EXPECT_EQ(r, VARIANT_FALSE);
  ASSERT_EQ(g_opened.size(), 3u);
  for (const OpenCall& call : g_opened) {
    EXPECT_EQ(call.fileName, location);
    EXPECT_EQ(call.fileType, u"Sharepoint");
    EXPECT_EQ(call.flags, 0);
  }
}

}  // namespace

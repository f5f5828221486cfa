// The verb plug-ins: the order the registry lists them in, which answers
// go on to the next one, one creation for the same class, attachment only
// around each call, and the cases with nothing listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/kestraneproole/src/kso_ole_plugin_holder.h"
#include "office/kestraneproole/tests/test_ole_object.h"
#include "platform/com/activation.h"
#include "platform/com/classfactory.h"
#include "platform/com/comobject.h"
#include "testing/fresh_registry.h"

namespace {

// The plug-ins are created through their class factory, where the test has no pointer to them, so
// they report through these globals. SetUp resets both for each test.
std::string g_pluginCalls;
int g_pluginsMade = 0;

// A plug-in Office's add-ins would list; N tells the classes apart, the
// answer to DoVerb is set per test.
template <int N>
class RecordingPlugin final : public ks::ComObject<RecordingPlugin<N>, ks::Dual<IKSReaderPlugin>> {
 public:
  // N goes into the first field and the last byte, which gives each instantiation a class
  // identifier of its own.
  static constexpr CLSID kClass = {0x5A1E0000u + N, 0x0135, 0x4F00, {0x80, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(N)}};
  // One value per instantiation, not per instance, so it can be set before the plug-in exists and
  // also reaches one created earlier.
  static inline HRESULT answer = S_OK;

  RecordingPlugin() { ++g_pluginsMade; }
  HRESULT STDMETHODCALLTYPE SetEmbeddedObject(IKSReaderOle* object, IOleClientSite*) override {
    // "1+ " records that plug-in 1 was given the object, and "1- " that it was given null again.
    g_pluginCalls += std::to_string(N) + (object ? "+ " : "- ");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LONG_PTR, RECT* position) override {
    // Verb 2 sent to plug-in 1 with a right edge of 40 is recorded as "1v2@40 ".
    g_pluginCalls += std::to_string(N) + "v" + std::to_string(verb) + (position ? "@" + std::to_string(position->right) : "") + " ";
    return answer;
  }
};

constexpr const char16_t* kPlugins = u"Software\\Orvane\\InstallApps\\Kestrane Reader\\Plugins";

class OlePlugins : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    g_pluginCalls.clear();
    g_pluginsMade = 0;
  }
  void TearDown() override {
    // Class registrations last for the whole process, so one left behind would still answer in the
    // next test.
    for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
  }
  template <int N>
  void List(const char16_t* progId, HRESULT answer) {
    RecordingPlugin<N>::answer = answer;
    ks::ComPtr<IClassFactory> factory;
    ASSERT_EQ(ks::ClassFactory<RecordingPlugin<N>>::GetClassObject(IID_IClassFactory, factory.PutVoid()), S_OK);
    DWORD cookie = 0;
    // Registering the factory lets the class be created by its identifier without a module on
    // disk, and REGCLS_MULTIPLEUSE keeps it available for repeated creations.
    ASSERT_EQ(CoRegisterClassObject(RecordingPlugin<N>::kClass, factory.Get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    cookies_.push_back(cookie);
    WCHAR text[64] = {};
    StringFromGUID2(RecordingPlugin<N>::kClass, text, 64);
    // The Plugins key lists only a ProgID. The class is found in a second step, through the CLSID
    // key written here.
    ks::testing::PutText(HKEY_CLASSES_ROOT, (ks::wstring(progId) + u"\\CLSID").c_str(), nullptr, text);
    ListName(progId);
  }
  static void ListName(const char16_t* progId) {
    ks::testing::PutText(HKEY_LOCAL_MACHINE, (ks::wstring(kPlugins) + u"\\" + progId).c_str(), nullptr, u"");
  }
  HRESULT Verb(LONG verb) {
    const RECT position{0, 0, 40, 30};
    // Stands for the object's IKSReaderOle: the recording plug-in only tells null from not.
    return plugins_.DoVerb(verb, reinterpret_cast<IKSReaderOle*>(&object_), nullptr, &position);
  }

  proole_test::TestOleObject object_;
  // Declared after object_ because it is built over it; members are destroyed in reverse order, so
  // the holder goes first.
  proole::KSOlePluginHolder plugins_{object_};
  std::vector<DWORD> cookies_;
};

// Each step adds one more level of the registry path, and the answer has to stay S_FALSE at every
// one.
TEST_F(OlePlugins, NothingListed) {
  EXPECT_EQ(Verb(1), S_FALSE) << "no application key";
  ks::testing::PutText(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\InstallApps\\Kestrane Reader", nullptr, u"");
  EXPECT_EQ(Verb(1), S_FALSE) << "no Plugins key";
  ks::testing::PutText(HKEY_LOCAL_MACHINE, kPlugins, nullptr, u"");
  EXPECT_EQ(Verb(1), S_FALSE) << "an empty Plugins key";
  EXPECT_EQ(g_pluginCalls, "");
}

TEST_F(OlePlugins, EachAnswerButSOkGoesOnInOrder) {
  struct Case {
    HRESULT first, second, result;
    const char* calls;
  };
  // S_OK ends the round at once. Otherwise the last plug-in's answer is the result: S_FALSE
  // followed by E_NOTIMPL gives E_NOTIMPL.
  for (const Case& c : {Case{E_NOTIMPL, S_OK, S_OK, "1+ 1v2@40 1- 2+ 2v2@40 2- "},
                        Case{S_FALSE, S_FALSE, S_FALSE, "1+ 1v2@40 1- 2+ 2v2@40 2- "},
                        Case{S_OK, E_FAIL, S_OK, "1+ 1v2@40 1- "},
                        Case{S_FALSE, E_NOTIMPL, E_NOTIMPL, "1+ 1v2@40 1- 2+ 2v2@40 2- "}}) {
    List<1>(u"A.First", c.first);
    List<2>(u"B.Second", c.second);
    g_pluginCalls.clear();
    EXPECT_EQ(Verb(2), c.result);
    EXPECT_EQ(g_pluginCalls, c.calls);
    // The next case registers the same classes again, so this case's registrations are revoked
    // now. Clearing the cookies keeps the fixture's own TearDown from revoking them a second time.
    TearDown();
    cookies_.clear();
  }
}

TEST_F(OlePlugins, OneCreationForTwoVerbsAndUnresolvedNamesPassed) {
  ListName(u"0.Unregistered");  // listed first, resolves to nothing
  List<1>(u"A.First", S_OK);
  EXPECT_EQ(Verb(1), S_OK);
  EXPECT_EQ(Verb(3), S_OK);
  // The object is attached and detached around each verb, although the plug-in instance itself is
  // kept between them.
  EXPECT_EQ(g_pluginCalls, "1+ 1v1@40 1- 1+ 1v3@40 1- ");
  EXPECT_EQ(g_pluginsMade, 1);
}

}  // namespace

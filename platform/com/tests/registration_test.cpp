// What unregistration leaves to others, the registration tool, and the
// steps a server adds to its keys. What a server writes and removes is
// proven by the registration check (tests/data/registration.txt).
#include <gtest/gtest.h>

#include <string>

#include "platform/com/control_registration.h"
#include "platform/com/registration.h"
#include "platform/com/server.h"
#include "platform/com/src/classes_root.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"
#include "platform/registry/registry.h"

namespace {

using ks::detail::ReadClassesRootText;
using ks::detail::WriteClassesRootText;

using Registration = ks::testing::FreshRegistryWithCom;

// Unregistration removes a name only while it still holds what this server wrote. Two values are
// changed between the two calls and must survive; the versioned ProgID and the class key, left as
// they were, must go.
TEST_F(Registration, LeavesNamesThatAnotherServerTookOver) {
  ASSERT_EQ(ks::testing::CallServerEntry("DllRegisterServer"), S_OK);
  // Another server re-registered the version-independent ProgID and an interface.
  const ks::wstring other = u"{11111111-2222-3333-4444-555555555555}";
  // The arguments are the key, the value's name and the text; an empty name means the key's
  // default value, and 0 means success.
  ASSERT_EQ(WriteClassesRootText(u"KSComTest.Calculator\\CLSID", {}, other), 0);
  const ks::wstring itf = u"Interface\\" + ks::FormatGuid(ks::IidOf<_ICalculatorEvents>()) + u"\\TypeLib";
  ASSERT_EQ(WriteClassesRootText(itf, {}, other), 0);
  ASSERT_EQ(ks::testing::CallServerEntry("DllUnregisterServer"), S_OK);
  EXPECT_EQ(ReadClassesRootText(u"KSComTest.Calculator\\CLSID"), other);
  EXPECT_EQ(ReadClassesRootText(itf), other);
  EXPECT_FALSE(ReadClassesRootText(u"KSComTest.Calculator.1\\CLSID").has_value());
  EXPECT_FALSE(ReadClassesRootText(u"CLSID\\" + ks::FormatGuid(kCalculatorClsid)).has_value());
}

TEST_F(Registration, ToolRegistersAndUnregisters) {
  const std::string tool = std::string(KESTRANE_BIN_DIR) + "/ksregsvr";
  // The tool runs in a process of its own, so it learns the fixture's registry root through the
  // environment. The lookups below then see from this process what the tool wrote.
  const std::string env = "KESTRANE_REGISTRY_ROOT=" + root_ + " ";
  ASSERT_EQ(std::system((env + tool + " -s " + ks::testing::TestServerPath()).c_str()), 0);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"KSComTest.Calculator", &clsid), S_OK);
  ASSERT_EQ(std::system((env + tool + " -s -u " + ks::testing::TestServerPath()).c_str()), 0);
  EXPECT_EQ(CLSIDFromProgID(u"KSComTest.Calculator", &clsid), CO_E_CLASSSTRING);
  // A server that cannot be loaded and a call without arguments must both end with a non-zero exit
  // code, which is what scripts go by.
  EXPECT_NE(std::system((env + tool + " -s /nonexistent.so 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((tool + " 2>/dev/null").c_str()), 0);
}

// A control's own keys, and what unregistration leaves to a program that
// took an extension or a content type over.
TEST_F(Registration, ControlKeysGoOnlyWhileTheyNameTheControl) {
  const CLSID clsid = kCalculatorClsid;
  const ks::wstring key = u"CLSID\\" + ks::FormatGuid(clsid);
  // The flag decides whether the control claims the extension itself. With it, .GAU names the
  // version-independent ProgID as its default value; without it, .GA2 is only recorded under its
  // content type.
  const ks::ControlFileType types[] = {{u".GAU", u"application/x-gauge", true}, {u".GA2", u"application/x-gauge2"}};
  const OLECHAR* const fullPage[] = {u".GAU", u".GA2"};
  const ks::ControlRegistration control{.clsid = clsid,
                                        .progId = u"Gauge.Gauge.1",
                                        .versionIndependentProgId = u"Gauge.Gauge",
                                        .miscStatus = 131473,
                                        .fullPageExtensions = fullPage,
                                        .fileTypes = types};
  // Written by hand in place of the class registration that would normally have set up the ProgID.
  // It must still be there at the end: UnregisterControlKeys takes the Insertable marker below the
  // ProgID, not the ProgID's link to its class.
  ASSERT_EQ(WriteClassesRootText(u"Gauge.Gauge.1\\CLSID", {}, ks::FormatGuid(clsid)), 0);
  ASSERT_EQ(ks::RegisterControlKeys(control, u"/opt/gauge.so"), S_OK);
  EXPECT_EQ(ReadClassesRootText(key + u"\\ToolboxBitmap32"), u"/opt/gauge.so, 101");
  EXPECT_EQ(ReadClassesRootText(key + u"\\MiscStatus"), u"0");
  // The subkey 1 is the drawing aspect DVASPECT_CONTENT; the status given in the registration goes
  // there, while the default for other aspects stays 0.
  EXPECT_EQ(ReadClassesRootText(key + u"\\MiscStatus\\1"), u"131473");
  // Marker keys say what they say by existing, without a value. This check is true for such a key
  // and false once the key is gone, so it serves below as the test for presence.
  EXPECT_TRUE(ks::detail::ClassesRootKeyIsEmpty(key + u"\\EnableFullPane\\.GA2"));
  EXPECT_TRUE(ks::detail::ClassesRootKeyIsEmpty(u"Gauge.Gauge.1\\Insertable"));
  EXPECT_EQ(ReadClassesRootText(u".GAU"), u"Gauge.Gauge");
  EXPECT_EQ(ReadClassesRootText(u".GAU", u"Content Type"), u"application/x-gauge");
  EXPECT_FALSE(ReadClassesRootText(u".GA2").has_value());  // content type only
  EXPECT_EQ(ReadClassesRootText(u"MIME\\Database\\Content Type\\application/x-gauge2", u"Extension"), u".GA2");

  // Another program claims the extension and one content type.
  ASSERT_EQ(WriteClassesRootText(u".GAU", {}, u"Other.Viewer"), 0);
  ASSERT_EQ(WriteClassesRootText(u"MIME\\Database\\Content Type\\application/x-gauge2", u"CLSID",
                                 u"{11111111-2222-3333-4444-555555555555}"),
            0);
  // Finding names taken over is no failure: they are skipped and the call still succeeds.
  ASSERT_EQ(ks::UnregisterControlKeys(control), S_OK);
  EXPECT_EQ(ReadClassesRootText(u".GAU"), u"Other.Viewer");
  EXPECT_TRUE(ReadClassesRootText(u"MIME\\Database\\Content Type\\application/x-gauge2", u"CLSID").has_value());
  // Each name is judged by itself. This content type goes although its extension .GAU now belongs
  // to another program, and the other content type stays although nobody claimed .GA2.
  EXPECT_FALSE(ReadClassesRootText(u"MIME\\Database\\Content Type\\application/x-gauge", u"CLSID").has_value());
  EXPECT_FALSE(ReadClassesRootText(key + u"\\MiscStatus").has_value());
  EXPECT_FALSE(ks::detail::ClassesRootKeyIsEmpty(u"Gauge.Gauge.1\\Insertable"));
  EXPECT_EQ(ReadClassesRootText(u"Gauge.Gauge.1\\CLSID"), ks::FormatGuid(clsid));
  EXPECT_EQ(ks::UnregisterControlKeys(control), S_OK);  // twice: nothing left to remove
}

// The marker keys a class chooses: an insertable object that is no control,
// a control Insert Object dialogs do not offer.
TEST_F(Registration, MarkerKeysAreTheClasssChoice) {
  const ks::wstring key = u"CLSID\\" + ks::FormatGuid(kCalculatorClsid);
  ASSERT_EQ(WriteClassesRootText(u"Gauge.Gauge.1\\CLSID", {}, ks::FormatGuid(kCalculatorClsid)), 0);
  struct Case {
    bool control, insertable;
  };
  // Both passes use the same class and ProgID, so the unregistration that ends a pass also keeps
  // its markers from showing up in the next one.
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    const ks::ControlRegistration registration{.clsid = kCalculatorClsid,
                                               .progId = u"Gauge.Gauge.1",
                                               .controlKey = c.control,
                                               .insertableKey = c.insertable};
    ASSERT_EQ(ks::RegisterControlKeys(registration, u"/opt/gauge.so"), S_OK);
    EXPECT_EQ(ks::detail::ClassesRootKeyIsEmpty(key + u"\\Control"), c.control);
    EXPECT_EQ(ks::detail::ClassesRootKeyIsEmpty(key + u"\\Insertable"), c.insertable);
    // The insertable marker stands in two places, below the class key and below the ProgID, and
    // the two must agree.
    EXPECT_EQ(ks::detail::ClassesRootKeyIsEmpty(u"Gauge.Gauge.1\\Insertable"), c.insertable);
    ASSERT_EQ(ks::UnregisterControlKeys(registration), S_OK);
    EXPECT_FALSE(ks::detail::ClassesRootKeyIsEmpty(key + u"\\Control"));
  }
}

// A server's own keys below its class key (a control's): written after the
// class key, which registration rewrites whole, and gone with the class keys
// when writing them fails.
ks::wstring OwnKey() { return u"CLSID\\" + ks::FormatGuid(kCalculatorClsid) + u"\\Control"; }
// What WriteOwnKeys answers once its key is written. Setting it to an error makes the step fail
// with the key already in place, so the rollback has something to remove. It is a global because
// the hook takes no arguments; each test sets it before use.
HRESULT ownKeysAnswer = S_OK;
HRESULT WriteOwnKeys() {
  if (WriteClassesRootText(OwnKey(), {}, u"") != 0) return REGDB_E_WRITEREGDB;
  return ownKeysAnswer;
}
HRESULT RemoveOwnKeys() { return RegDeleteTreeW(HKEY_CLASSES_ROOT, OwnKey().c_str()) == 0 ? S_OK : E_FAIL; }

TEST_F(Registration, AServersOwnKeysFollowItsClassKeysAndGoWithThem) {
  const ks::ServerClass classes[] = {{.clsid = kCalculatorClsid, .name = u"Gauge"}};
  // The hooks run on the inner side of the class keys: after they are written on the way in,
  // before they are removed on the way out. The class key thus exists whenever the server touches
  // its own keys below it.
  const ks::ServerDescription server{
      .module = u"Gauges", .classes = classes, .afterRegister = WriteOwnKeys, .beforeUnregister = RemoveOwnKeys};
  ownKeysAnswer = S_OK;
  ASSERT_EQ(ks::ServerEntryRegister(server), S_OK);
  EXPECT_TRUE(ReadClassesRootText(OwnKey()).has_value());
  // The ProgID is put together from module, class name and version: Gauges, Gauge and 1 give
  // Gauges.Gauge.1.
  EXPECT_EQ(ReadClassesRootText(u"Gauges.Gauge.1\\CLSID"), ks::FormatGuid(kCalculatorClsid));
  ASSERT_EQ(ks::ServerEntryRegister(server), S_OK) << "registered again over its own keys";
  EXPECT_TRUE(ReadClassesRootText(OwnKey()).has_value());
  ASSERT_EQ(ks::ServerEntryUnregister(server), S_OK);
  EXPECT_FALSE(ReadClassesRootText(u"CLSID\\" + ks::FormatGuid(kCalculatorClsid)).has_value());

  ownKeysAnswer = REGDB_E_WRITEREGDB;
  // The hook's own error reaches the caller, and the keys written before it, class key and ProgID
  // included, are taken back rather than left half registered.
  EXPECT_EQ(ks::ServerEntryRegister(server), REGDB_E_WRITEREGDB);
  EXPECT_FALSE(ReadClassesRootText(OwnKey()).has_value());
  EXPECT_FALSE(ReadClassesRootText(u"CLSID\\" + ks::FormatGuid(kCalculatorClsid)).has_value());
  EXPECT_FALSE(ReadClassesRootText(u"Gauges.Gauge\\CLSID").has_value());
}

// A server's controls: their keys stand below the class key once it is
// written, and go with the class keys when a later step fails.
TEST_F(Registration, AServersControlsFollowItsClassKeysAndGoWithThem) {
  const ks::wstring key = u"CLSID\\" + ks::FormatGuid(kCalculatorClsid);
  const ks::ServerClass classes[] = {{.clsid = kCalculatorClsid, .name = u"Gauge"}};
  // This ProgID has to match the one derived from the module and class names below, so that the
  // Insertable marker lands under the same key that the class registration writes.
  const ks::ControlRegistration controls[] = {
      {.clsid = kCalculatorClsid, .progId = u"Gauges.Gauge.1", .fullPageExtensions = {}, .fileTypes = {}}};
  ks::ServerDescription server{.module = u"Gauges", .classes = classes, .interfaces = {}, .controls = controls};
  ASSERT_EQ(ks::ServerEntryRegister(server), S_OK);
  EXPECT_TRUE(ks::detail::ClassesRootKeyIsEmpty(key + u"\\Control"));
  EXPECT_TRUE(ks::detail::ClassesRootKeyIsEmpty(u"Gauges.Gauge.1\\Insertable"));
  ASSERT_EQ(ks::ServerEntryUnregister(server), S_OK);
  EXPECT_FALSE(ReadClassesRootText(key).has_value());
  // The marker below the ProgID lies outside the class key, so the missing class key alone does
  // not prove that it went too.
  EXPECT_FALSE(ks::detail::ClassesRootKeyIsEmpty(u"Gauges.Gauge.1\\Insertable"));

  server.afterRegister = [] { return static_cast<HRESULT>(REGDB_E_WRITEREGDB); };
  EXPECT_EQ(ks::ServerEntryRegister(server), REGDB_E_WRITEREGDB);
  EXPECT_FALSE(ReadClassesRootText(key).has_value());
  EXPECT_FALSE(ks::detail::ClassesRootKeyIsEmpty(u"Gauges.Gauge.1\\Insertable"));
}

// Derivation only computes names and writes nothing, so this test needs no registry fixture. The
// first class takes the defaults: the module leads its ProgID and it carries the server's AppID.
// The second has a progIdModule of its own and clears namesAppId, which gives GaugeOptions.1 and a
// null appId although the server has one.
TEST(ServerDerivation, AClassMayTakeItsNameAloneAsProgIdAndStayOutOfTheAppId) {
  const GUID appId{0x6f0b2c8e, 0x5a1d, 0x4e37, {0x9c, 0x42, 0x8d, 0x1e, 0x7b, 0x3a, 0x5f, 0x60}};
  const ks::ServerClass classes[] = {{.name = u"Gauge"}, {.name = u"GaugeOptions", .progIdModule = u"", .namesAppId = false}};
  const ks::ServerDescription server{.module = u"Gauges", .classes = classes, .appId = &appId};
  const ks::DerivedClassRegistration gauge = ks::DeriveClassRegistration(server, classes[0]);
  EXPECT_EQ(gauge.progId, u"Gauges.Gauge.1");
  EXPECT_NE(gauge.Registration().appId, nullptr);
  const ks::DerivedClassRegistration options = ks::DeriveClassRegistration(server, classes[1]);
  EXPECT_EQ(options.progId, u"GaugeOptions.1");
  EXPECT_EQ(options.versionIndependentProgId, u"GaugeOptions");
  EXPECT_EQ(options.Registration().appId, nullptr);
}

}  // namespace

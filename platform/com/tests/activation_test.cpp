/*
 * Exercises COM activation end to end: per-thread initialisation, lookup of a class by ProgID or
 * CLSID, creation, aggregation, unloading of idle servers and mapping of constructor exceptions to
 * results. The Activation tests start from a fresh registry in which the test server has
 * registered itself, then create its calculator through the public entry points. Several of them
 * write classes-root keys or call the server's entry points themselves, to see that activation
 * follows the registry. The apartment and class factory tests do without that fixture: one runs on
 * its own threads, the other calls the factories directly.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/com/classfactory.h"
#include "platform/com/com.h"
#include "platform/com/src/classes_root.h"
#include "platform/com/tests/calculator.h"
#include "platform/com/tests/com_fixture.h"
#include "testing/fake_unknown.h"

namespace {

using ks::testing::CallServerEntry;
using ks::testing::FreshRegistryWithCom;
using ks::testing::TestServerPath;

// Runs on a new thread because initialisation is counted per thread, so the count starts at zero
// whatever the main thread has done.
TEST(Apartment, CountsPerThreadAndRefusesAModeChange) {
  std::thread([] {
    EXPECT_FALSE(ks::IsComInitialized());
    // A non-null start value proves that the failed call itself clears the out pointer.
    ICalculator* calc = reinterpret_cast<ICalculator*>(0x1);
    EXPECT_EQ(CoCreateInstance(kCalculatorClsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<ICalculator>(),
                               reinterpret_cast<void**>(&calc)),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(calc, nullptr);

    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    // S_FALSE means already initialised, yet it counts and needs its own CoUninitialize. The
    // refused mode change below does not count: two successes are balanced by exactly two calls, 2
    // to 1 (still initialised) and 1 to 0.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    std::thread([] {  // another thread has its own count and model
      EXPECT_FALSE(ks::IsComInitialized());
      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
      CoUninitialize();
    }).join();
    CoUninitialize();
    EXPECT_TRUE(ks::IsComInitialized());
    CoUninitialize();
    EXPECT_FALSE(ks::IsComInitialized());
  }).join();
}

// Registers the test server before each test. The base SetUp must run first, since it prepares the
// registry that DllRegisterServer writes to.
class Activation : public FreshRegistryWithCom {
 protected:
  void SetUp() override {
    FreshRegistryWithCom::SetUp();
    ASSERT_EQ(CallServerEntry("DllRegisterServer"), S_OK);
  }
};

TEST_F(Activation, CreatesByProgIdAndCallsThroughTheVtable) {
  // The second id differs in case and carries the version, so the lookup must ignore case and
  // accept both forms.
  for (const char16_t* progId : {u"KSComTest.Calculator", u"kscomtest.calculator.1"}) {
    ks::ComPtr<ICalculator> calc;
    ASSERT_EQ(ks::CreateInstance(progId, &calc), S_OK);
    LONG sum = 0;
    EXPECT_EQ(calc->Add(2, 40, &sum), S_OK);
    EXPECT_EQ(sum, 42);
    ks::Bstr name;
    EXPECT_EQ(calc->put_Name(ks::Bstr(u"calc")), S_OK);
    EXPECT_EQ(calc->get_Name(name.Out()), S_OK);
    EXPECT_EQ(name.View(), u"calc");
    // One identity: every interface answers the same IUnknown.
    EXPECT_EQ(calc.As<IUnknown>().Get(), calc.As<IDispatch>().As<IUnknown>().Get());
    EXPECT_FALSE(calc.As<IClassFactory>());
  }
  // The reverse lookup gives the versioned id, in task memory that the caller frees.
  LPOLESTR progId = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(kCalculatorClsid, &progId), S_OK);
  EXPECT_EQ(ks::WView(progId), u"KSComTest.Calculator.1");
  CoTaskMemFree(progId);
}

TEST_F(Activation, VersionIndependentProgIdFollowsCurVer) {
  // The alias has a CurVer key but no CLSID of its own, so it resolves only if the lookup goes on
  // to the id named there.
  ASSERT_EQ(ks::detail::WriteClassesRootText(u"KSComTest.Alias\\CurVer", {}, u"KSComTest.Calculator.1"), 0);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"KSComTest.Alias", &clsid), S_OK);
  EXPECT_EQ(clsid, kCalculatorClsid);
  // An id whose CurVer names itself must end in an error instead of being followed forever.
  ASSERT_EQ(ks::detail::WriteClassesRootText(u"Loop\\CurVer", {}, u"Loop"), 0);
  EXPECT_EQ(CLSIDFromProgID(u"Loop", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"No.Such.Thing", &clsid), CO_E_CLASSSTRING);
  // The backslash makes this a path below the CLSID key, which must not pass for a ProgID.
  EXPECT_EQ(CLSIDFromProgID(u"CLSID\\{6E1C3A52-2F0B-4C55-9B41-8A7D2E9C1F01}", &clsid), CO_E_CLASSSTRING);
  // CLSIDFromString takes a ProgID as well as a braced GUID.
  EXPECT_EQ(CLSIDFromString(u"KSComTest.Calculator", &clsid), S_OK);
  EXPECT_EQ(clsid, kCalculatorClsid);
}

TEST_F(Activation, ReportsWhyAClassCannotBeCreated) {
  // This class gets no key at all; the next two are registered, one with a path that does not
  // exist and one with a library that loads but is no server.
  constexpr CLSID kMissing = ks::GuidLiteral("{00000000-1111-2222-3333-444444444444}");
  constexpr CLSID kNoFile = ks::GuidLiteral("{00000000-1111-2222-3333-444444444445}");
  constexpr CLSID kNotAServer = ks::GuidLiteral("{00000000-1111-2222-3333-444444444446}");
  ks::detail::WriteClassesRootText(u"CLSID\\" + ks::FormatGuid(kNoFile) + u"\\InprocServer32", {},
                                   u"/nonexistent/libNothing.so");
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&SysAllocString), &info), 0);  // libks_com.so: no DllGetClassObject
  ks::detail::WriteClassesRootText(u"CLSID\\" + ks::FormatGuid(kNotAServer) + u"\\InprocServer32", {},
                                   ks::ToUtf16(info.dli_fname));
  const struct {
    CLSID clsid;
    HRESULT hr;
  } cases[] = {{kMissing, REGDB_E_CLASSNOTREG}, {kNoFile, CO_E_DLLNOTFOUND}, {kNotAServer, CO_E_ERRORINDLL}};
  for (const auto& c : cases) {
    ks::ComPtr<IUnknown> obj;
    EXPECT_EQ(ks::CreateInstance(c.clsid, &obj), c.hr);
    EXPECT_FALSE(obj);
  }
}

TEST_F(Activation, AggregatedObjectDelegatesToItsOuter) {
  ks::testing::FakeOuter outer;
  // An aggregated creation has to ask for IUnknown: the pointer returned is the inner object's own
  // unknown, which the outer keeps to control its lifetime.
  ASSERT_EQ(CoCreateInstance(kCalculatorClsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  ICalculator* calc = nullptr;
  ASSERT_EQ(outer.QueryInterface(ks::IidOf<ICalculator>(), reinterpret_cast<void**>(&calc)), S_OK);
  EXPECT_EQ(outer.refs(), 1u);  // the inner object's interfaces count on the outer
  // Asking the inner interface for IUnknown must lead back to the outer. That adds a second
  // reference, so the two releases below take the outer's count from 2 to 0.
  IUnknown* identity = nullptr;
  ASSERT_EQ(calc->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, &outer);
  identity->Release();
  calc->Release();
  EXPECT_EQ(outer.refs(), 0u);
  // The inner unknown keeps a count apart from the outer's, and this drops its last reference.
  EXPECT_EQ(outer.inner->Release(), 0u);

  ks::ComPtr<ICalculator> refused;
  EXPECT_EQ(CoCreateInstance(kCalculatorClsid, &outer, CLSCTX_INPROC_SERVER, ks::IidOf<ICalculator>(),
                             refused.PutVoid()),
            CLASS_E_NOAGGREGATION);
}

// Asks the dynamic loader itself. RTLD_NOLOAD never loads the library but does add a reference
// when it is resident, hence the dlclose.
bool ReallyLoaded(const std::string& path) {
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);
  return h != nullptr;
}

TEST_F(Activation, FreeUnusedLibrariesUnloadsOnlyIdleServers) {
  const std::string path = TestServerPath();
  {
    ks::ComPtr<ICalculator> calc;
    ASSERT_EQ(ks::CreateInstance(kCalculatorClsid, &calc), S_OK);
    ASSERT_TRUE(ks::IsServerLoaded(path.c_str()));
    CoFreeUnusedLibraries();  // an object is alive
    EXPECT_TRUE(ks::IsServerLoaded(path.c_str()));
  }
  {
    ks::ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(kCalculatorClsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               factory.PutVoid()),
              S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // Dropping the factory leaves the lock as the only thing that holds the server.
    factory = nullptr;
    CoFreeUnusedLibraries();  // locked
    EXPECT_TRUE(ks::IsServerLoaded(path.c_str()));
    ASSERT_EQ(CoGetClassObject(kCalculatorClsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               factory.PutVoid()),
              S_OK);
    // The block's end releases the factory too, so neither lock nor reference remains when the
    // libraries are freed next.
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  }
  CoFreeUnusedLibraries();
  EXPECT_FALSE(ks::IsServerLoaded(path.c_str()));
  EXPECT_FALSE(ReallyLoaded(path));

  ks::ComPtr<ICalculator> again;  // loads anew on demand
  EXPECT_EQ(ks::CreateInstance(kCalculatorClsid, &again), S_OK);
}

TEST_F(Activation, ProcessClassObjectsComeFirst) {
  ks::ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(kCalculatorClsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, factory.PutVoid()),
            S_OK);
  // This CLSID has no registry entry, so creation can succeed only through the class object
  // registered in the process, and fails as unregistered once that is revoked.
  constexpr CLSID kProgramClass = ks::GuidLiteral("{00000000-1111-2222-3333-444444444447}");
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(kProgramClass, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  ks::ComPtr<ICalculator> calc;
  EXPECT_EQ(ks::CreateInstance(kProgramClass, &calc, nullptr, CLSCTX_ALL), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  ks::ComPtr<ICalculator> gone;
  EXPECT_EQ(ks::CreateInstance(kProgramClass, &gone), REGDB_E_CLASSNOTREG);
}

// The class's server is kept between activations; a registration or an
// unregistration, by this process or another, shows at the next one.
TEST_F(Activation, KeptServerFollowsRegistrationChanges) {
  const auto inChild = [](const char* entry) {
    const pid_t pid = fork();
    // The child leaves with _exit so that it runs none of the exit handlers and static destructors
    // inherited from the test process; its exit code carries the result.
    if (pid == 0) _exit(CallServerEntry(entry) == S_OK ? 0 : 1);
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  const auto inProcess = [](const char* entry) { return CallServerEntry(entry) == S_OK; };
  const struct {
    const char* who;
    bool (*call)(const char*);
  } changers[] = {{"another process", +inChild}, {"this process", +inProcess}};
  for (const auto& c : changers) {
    SCOPED_TRACE(c.who);
    ks::ComPtr<ICalculator> calc;
    ASSERT_EQ(ks::CreateInstance(kCalculatorClsid, &calc), S_OK);
    calc = nullptr;
    ASSERT_TRUE(c.call("DllUnregisterServer"));
    EXPECT_EQ(ks::CreateInstance(kCalculatorClsid, &calc), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(ks::CreateInstance(kCalculatorClsid, &calc), REGDB_E_CLASSNOTREG);  // kept as unregistered
    ASSERT_TRUE(c.call("DllRegisterServer"));
    EXPECT_EQ(ks::CreateInstance(kCalculatorClsid, &calc), S_OK);
  }
}

// Threads of their own apartments activate at once while another writes the
// registry, so the kept servers are dropped and found again under them
// (built under ThreadSanitizer too).
TEST_F(Activation, ThreadsActivateWhileTheRegistryChanges) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      // Declared outside the loop so that each calculator is released before the thread
      // uninitialises COM.
      ks::ComInit com(t % 2 ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
      for (int i = 0; i < 300; ++i) {
        ks::ComPtr<ICalculator> calc;
        // A failed ASSERT returns from this lambda only, ending one thread's loop while the others
        // go on.
        ASSERT_EQ(ks::CreateInstance(kCalculatorClsid, &calc), S_OK);
        LONG sum = 0;
        EXPECT_EQ(calc->Add(i, t, &sum), S_OK);
        EXPECT_EQ(sum, i + t);
      }
    });
  }
  // The key written has nothing to do with the calculator, so activations must keep succeeding
  // throughout.
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(ks::detail::WriteClassesRootText(u"KSComTest.Other", {}, ks::ToUtf16(std::to_string(i))), 0);
  for (std::thread& thread : threads) thread.join();
}

// A class whose constructor throws, as a component's may when memory runs out.
struct OutOfMemory : std::bad_alloc {};
struct Broken : std::runtime_error {
  Broken() : std::runtime_error("broken") {}
};
template <class Failure>
class ThrowsOnConstruction : public ks::ComObject<ThrowsOnConstruction<Failure>, IUnknown> {
 public:
  ThrowsOnConstruction() { throw Failure(); }
};

// Exceptions must not cross the COM boundary: the factory turns one derived from std::bad_alloc
// into E_OUTOFMEMORY and the runtime_error into E_FAIL.
TEST(ClassFactory, AConstructorThatThrowsFailsTheCreation) {
  struct Case {
    HRESULT (*getClassObject)(REFIID, void**);
    HRESULT expected;
  };
  const Case cases[] = {
      {ks::ClassFactory<ThrowsOnConstruction<OutOfMemory>>::GetClassObject, E_OUTOFMEMORY},
      {ks::ClassFactory<ThrowsOnConstruction<Broken>>::GetClassObject, E_FAIL},
  };
  for (const Case& c : cases) {
    ks::ComPtr<IClassFactory> factory;
    ASSERT_EQ(c.getClassObject(ks::IidOf<IClassFactory>(), factory.PutVoid()), S_OK);
    // A non-null start value again shows that the failing call clears the result.
    void* made = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(nullptr, ks::IidOf<IUnknown>(), &made), c.expected);
    EXPECT_EQ(made, nullptr);
  }
}

}  // namespace

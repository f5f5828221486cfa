// KsTestUiSettings: the UI settings object "Orvane.UI.Settings" as the
// main program's tests meet it, with the five members the program calls
// (Initialize, SetApplicationKey, Level, Style, SetApplicationDetails) and
// one of its own, Calls, the text of every call in order
// ("Initialize(1234);SetApplicationKey(Kestrane Professional);..."), and
// Fail, the name of a member that answers E_FAIL from then on. Registered
// only into a test's fresh registry.
#include <string>

#include "platform/com/classfactory.h"
#include "platform/com/com_guard.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/server.h"

// An in-process COM server with a single automation object that keeps a log of how a program
// configured it. Every setter except the one for Fail goes through Note, which adds the call to
// the object's log and chooses the HRESULT, so recording and simulated failure happen in one
// place. Reading Level or Calls and setting Fail leave no entry in the log. Log, level and failing
// name belong to one instance, so a test has to read Calls from the same object the program
// called.
struct IKsTestUiSettings : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Initialize(LONGLONG window) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetApplicationKey(BSTR key) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Level(LONG* level) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Level(LONG level) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Style(BSTR style) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetApplicationDetails(int applicationId, int buildNumber, int languageId) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Fail(BSTR member) = 0;
};
KS_DECLARE_IID(IKsTestUiSettings, "{BA854FC7-DF17-4F1E-9D5D-2F1AA73DFFD0}");
// The getter and setter of Level share id 4, which makes them one property to a late-bound caller.
KS_DISPATCH_TABLE(IKsTestUiSettings,
  ks::DispMethod<&IKsTestUiSettings::Initialize>(u"Initialize", 1),
  ks::DispMethod<&IKsTestUiSettings::SetApplicationKey>(u"SetApplicationKey", 2),
  ks::DispPropGet<&IKsTestUiSettings::get_Level>(u"Level", 4),
  ks::DispPropPut<&IKsTestUiSettings::put_Level>(u"Level", 4),
  ks::DispPropPut<&IKsTestUiSettings::put_Style>(u"Style", 6),
  ks::DispMethod<&IKsTestUiSettings::SetApplicationDetails>(u"SetApplicationDetails", 8),
  ks::DispPropGet<&IKsTestUiSettings::get_Calls>(u"Calls", 100),
  ks::DispPropPut<&IKsTestUiSettings::put_Fail>(u"Fail", 101))

namespace {

constexpr CLSID kTestUiSettingsClsid = ks::GuidLiteral("{6A86404B-8ADF-478E-9CE9-3C1C49064752}");

class TestUiSettings final : public ks::ComObject<TestUiSettings, ks::Dual<IKsTestUiSettings>> {
 public:
  HRESULT STDMETHODCALLTYPE Initialize(LONGLONG window) override {
    return Note(u"Initialize", ks::ToUtf16(std::to_string(window)));
  }
  HRESULT STDMETHODCALLTYPE SetApplicationKey(BSTR key) override {
    return Note(u"SetApplicationKey", ks::wstring(ks::BstrView(key)));
  }
  HRESULT STDMETHODCALLTYPE get_Level(LONG* level) override {
    if (!level) return E_POINTER;
    *level = level_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Level(LONG level) override {
    // Stored before Note decides the result: with Fail set to "Level", putting 3 answers E_FAIL,
    // yet get_Level then gives 3.
    level_ = level;
    return Note(u"Level", ks::ToUtf16(std::to_string(level)));
  }
  HRESULT STDMETHODCALLTYPE put_Style(BSTR style) override { return Note(u"Style", ks::wstring(ks::BstrView(style))); }
  HRESULT STDMETHODCALLTYPE SetApplicationDetails(int applicationId, int buildNumber, int languageId) override {
    return Note(u"SetApplicationDetails", ks::ToUtf16(std::to_string(applicationId) + "," + std::to_string(buildNumber) +
                                                      "," + std::to_string(languageId)));
  }
  HRESULT STDMETHODCALLTYPE put_Fail(BSTR member) override {
    // Replaces the name given before, so one member at a time fails.
    failing_ = ks::wstring(ks::BstrView(member));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Calls(BSTR* calls) override {
    if (!calls) return E_POINTER;
    // The caller gets a new string to free; reading does not clear the log.
    return ks::Guarded([&] {
      *calls = ks::NewBstr(calls_);
      return S_OK;
    });
  }

 private:
  // The entry is added before the comparison, so a failing call is logged too. The name must match
  // exactly, including case: put_Level(2) adds "Level(2);" and fails only for "Level".
  HRESULT Note(const WCHAR* member, const ks::wstring& argument) {
    calls_ += ks::wstring(ks::WView(member)) + u"(" + argument + u");";
    return ks::WView(member) == failing_ ? E_FAIL : S_OK;
  }

  ks::wstring calls_;
  ks::wstring failing_;
  LONG level_ = 1;
};

const ks::ServerClass kClasses[] = {
    {.getClassObject = ks::ClassFactory<TestUiSettings>::GetClassObject,
     .clsid = kTestUiSettingsClsid,
     .name = u"Settings"},
};
// The ProgID comes from progIdModule and the class name, "Orvane.UI" and "Settings", not from the
// module name.
const ks::ServerDescription kServer{.module = u"KsTestUiSettings",
                                    .classes = kClasses,
                                    .typeLib = nullptr,
                                    .interfaces = {},
                                    .appId = nullptr,
                                    .progIdModule = u"Orvane.UI"};

}  // namespace

KS_COM_SERVER_EXPORTS(kServer)

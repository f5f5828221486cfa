// What the framework's tests stand on: COM, a registry of the test's own
// (a copy of the build's, where the sample component is registered, so a
// test may write the installed application's keys), the sample component
// in a one-component host, and Probe, a component of the tests' own whose
// hooks a test sets and whose calls it reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "examples/sample-component/iks_sample_component.h"
#include "examples/sample-component/sample_component_ids.h"
#include "components/host/component_host.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/apartment.h"
#include "platform/gdiplus/graphics.h"
#include "testing/fake_unknown.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"

struct IProbeComponent : IKS_ComponentAutomation {
 protected:
  ~IProbeComponent() = default;
};
KS_DECLARE_IID(IProbeComponent, "{0E4B7A61-2C95-4D38-A1F7-6B3E9D0C5A28}");
KS_DISPATCH_TABLE(IProbeComponent, KS_COMPONENT_AUTOMATION_MEMBERS)

class Probe final : public KS3_ComponentClass<Probe, IProbeComponent> {
 public:
  static constexpr const WCHAR* kComponentName = u"Probe";

  // The hooks' answers; `fail` makes OnShow and TranslateAccel throw,
  // `failDraw` OnDraw (for a direct WindowDraw: no window procedure lies
  // between).
  std::function<bool(KS3_Task&)> take = [](KS3_Task&) { return true; };
  std::function<bool(KS3_Task&, bool*)> run = [](KS3_Task&, bool*) { return true; };
  std::function<void()> initialize = [] {};
  bool fail = false;
  bool failDraw = false;
  // What the hooks saw: "CanPerform <verb> <parameters...>", "DoPerform <verb>", "OnShow 5" ...
  std::vector<std::string> seen;

  void OnDraw(HDC dc) override {
    if (failDraw) throw std::runtime_error("drawing failed");
    HDC buffer = BeginBufferedPaint(dc);
    {
      Gdiplus::Graphics graphics(buffer);
      graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
      DrawStatusStrip(&graphics);
    }
    EndBufferedPaint(dc);
  }
  bool OnClose() override { return true; }
  void OnInitialize() override { initialize(); }
  void OnShow(int n) override {
    Fail();
    seen.push_back("OnShow " + std::to_string(n));
  }
  void OnShown(int n) override { seen.push_back("OnShown " + std::to_string(n)); }
  bool TranslateAccel(MSG*) override {
    Fail();
    return false;
  }
  bool DoPerform(KS3_Task& task, bool* retry) override {
    seen.push_back("DoPerform " + ks::ToUtf8(task.GetVerb()));
    return run(task, retry);
  }
  bool CanPerform(KS3_Task& task) override {
    std::string line = "CanPerform " + ks::ToUtf8(task.GetVerb());
    for (const ks::wstring& p : task.GetParameters()) line += " [" + ks::ToUtf8(p) + "]";
    seen.push_back(line);
    return take(task);
  }
  bool GetUIState(KS3_Task&) override { return false; }
  void OnActivate(bool active) override { seen.push_back(active ? "OnActivate true" : "OnActivate false"); }

 private:
  void Fail() const {
    if (fail) throw std::runtime_error("a hook failed");
  }
};

class FrameworkTest : public ::testing::Test {
 protected:
  static constexpr const char16_t* kInstalledApplication =
      u"Software\\Orvane\\InstallApps\\Kestrane Professional";

  FrameworkTest() {
    const char* build = std::getenv("KESTRANE_REGISTRY_ROOT");
    if (build) ks::testing::CopyRegistry(build, scratch.File("registry"));
    registry.emplace(scratch.File("registry"));
  }

  // The installed application's subkey of a component, with its values.
  static void Register(const char16_t* component,
                       std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    const ks::wstring key = ks::wstring(kInstalledApplication) + u"\\" + component;
    for (const auto& [name, text] : values) ks::testing::PutText(HKEY_LOCAL_MACHINE, key.c_str(), name, text);
  }

  // The sample component, created by its ProgID and started in `host`.
  void StartSample(component_host::ComponentHost& host) {
    ASSERT_EQ(host.Create(kNotesProgId), S_OK) << "the sample component is registered in the build's registry";
    ASSERT_EQ(host.Start(), S_OK);
  }

  ks::testing::ScratchFolder scratch;
  std::optional<ks::testing::ScopedRegistryRoot> registry;
  ks::ComInit com;
};

// An application object a host may hand over, counting its references.
struct FakeApplication final : ks::testing::FakeUnknown<ks::testing::NoDispatch<IDispatch>> {};

// The IKSSampleComponent face of a hosted component.
inline ks::ComPtr<IKSSampleComponent> NotesOf(component_host::ComponentHost& host) {
  ks::ComPtr<IKSSampleComponent> notes;
  if (host.Component()) host.Component()->QueryInterface(IID_IKSSampleComponent, notes.PutVoid());
  return notes;
}

inline LONG NoteCount(component_host::ComponentHost& host) {
  LONG count = -1;
  if (auto notes = NotesOf(host)) notes->NoteCount(&count);
  return count;
}

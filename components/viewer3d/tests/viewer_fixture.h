// What the 3D viewer component's tests stand on: a copy of the build's
// registry (the control, the renderer, the kernel, the import manager and
// Quillon, KSErr and the UI library registered there), the component made
// in this process and started in a one-component host as the multi-
// document component starts it, the message boxes and dialogs answered
// and recorded, and QVM grids written by qvm-dump.
//
//   class MyTest : public viewer_test::ViewerTest {};
//   TEST_F(MyTest, ...) {
//     Start();                                   // ready once ControlInitialized came
//     EXPECT_TRUE(Perform(u"Open", Quote(Grid("a.qvm"))));
//   }
#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "components/host/component_host.h"
#include "components/viewer3d/src/component/ks3_viewer_component.h"
#include "platform/com/apartment.h"
#include "platform/registry/registry.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/dialog.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_resource_dll.h"

namespace viewer_test {

// What an outside reader printed (its exit status 0), else "failed: " and its output.
inline std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  return pipe && pclose(pipe) == 0 ? output : "failed: " + output;
}

// Answers every message box with its default button and every dialog with
// Cancel, recording the message box texts and the dialogs' messages.
class Answerer final : public ks::ui::ModalAnswerer {
 public:
  Answerer() : previous_(ks::ui::SetModalAnswerer(this)) {}
  ~Answerer() override { ks::ui::SetModalAnswerer(previous_); }
  bool OnModalIdle(HWND dialog) override {
    WCHAR text[1024] = {};
    GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
    texts.push_back(ks::ToUtf8(ks::WView(text)));
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view, UINT type) override {
    texts.push_back(ks::ToUtf8(text));
    return ks::ui::DefaultMessageBoxButton(type);
  }
  std::vector<std::string> texts;

 private:
  ks::ui::ModalAnswerer* previous_;
};

class ViewerTest : public ::testing::Test {
 protected:
  static constexpr const char16_t* kProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";

  ViewerTest() {
    // The servers stay loaded: their window classes outlive a test.
    for (const char* server : {"libOrbis3D.so", "libKSGraphics.so", "libVantre.so"})
      dlopen((std::string(KESTRANE_BIN_DIR) + "/" + server).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (const char* build = std::getenv("KESTRANE_REGISTRY_ROOT"))
      ks::testing::CopyRegistry(build, scratch.File("registry"));
    registry.emplace(scratch.File("registry"));
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
  }
  ~ViewerTest() override {
    if (host_) host_->Release();
    component.Reset();
    component_host::ComponentHost::Pump();
  }

  // The component, started; with `ready`, pumped until the control is ready.
  void Start(bool ready = true) {
    component = ks::MakeComObject<ksviewer::KS3_ViewerComponent>();
    Host().Adopt(component.Get());
    ASSERT_EQ(Host().Start(), S_OK);
    if (!ready) return;
    ASSERT_TRUE(WaitFor([&] { return component->IsReady(); }))
        << "ControlInitialized came; shown: " << (answers.texts.empty() ? "" : answers.texts.front());
  }
  // Runs the loop until the condition holds, at most `limit` ms.
  template <class Condition>
  static bool WaitFor(Condition condition, unsigned limit = 20000) {
    for (unsigned waited = 0; waited < limit && !condition(); waited += 50)
      component_host::ComponentHost::RunFor(50);
    return condition();
  }
  bool Perform(const char16_t* verb, const ks::wstring& parameters = {}) {
    VARIANT_BOOL done = VARIANT_FALSE;
    Host().Component()->Perform(ks::Bstr(verb), ks::Bstr(parameters), VARIANT_FALSE, &done);
    return done == VARIANT_TRUE;
  }
  bool Enabled(const char16_t* verb) {
    VARIANT_BOOL enabled = VARIANT_FALSE;
    Host().Component()->CheckUIState(ks::Bstr(verb), &enabled);
    return enabled == VARIANT_TRUE;
  }
  IKSViewerComponent* Viewer() { return component.Get(); }
  bool Called(const std::string& call) {
    const auto& calls = Host().MainFrame()->Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  std::string Status() const { return ks::ToUtf8(ks::WView(component->GetClientMessage())); }
  static ks::wstring Quote(const std::string& path) { return u"\"" + ks::ToUtf16(path) + u"\""; }

  // A QVM grid of 2 n^2 triangles.
  std::string Grid(const std::string& name, int n = 4) {
    const std::string file = scratch.File(name);
    const std::string command =
        std::string(KESTRANE_BIN_DIR) + "/qvm-dump --write-grid " + std::to_string(n) + " '" + file + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file;
  }

  ks::testing::ScratchFolder scratch;
  std::optional<ks::testing::ScopedRegistryRoot> registry;
  ks::ComInit com;
  Answerer answers;
  // Made on first use, after a test that presents windows started presenting.
  component_host::ComponentHost& Host() {
    if (!host_) host_.emplace(800, 600);
    return *host_;
  }
  std::optional<component_host::ComponentHost> host_;
  ks::ComPtr<ksviewer::KS3_ViewerComponent> component;
};

}  // namespace viewer_test

// What the Library component's tests stand on: a fresh registry with the
// product listed (so the per-user settings are read and written), the
// component made in this process and started in a one-component host,
// the message dialogs and the shell's questions answered and recorded, a
// scratch folder that is also the Trash's home (XDG_DATA_HOME), and the
// test clock the timers run on.
//
//   class MyTest : public library_test::LibraryTest {};
//   TEST_F(MyTest, ...) {
//     Start();
//     EXPECT_TRUE(Perform(u"LCopy", Quote(file) + u"," + Quote(folder)));
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "components/host/component_host.h"
#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/items/ks3_dr_local_file.h"
#include "platform/base/clock.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/vel_resource_dll.h"

namespace library_test {

inline constexpr const char16_t* kProductKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
inline constexpr const char16_t* kLayoutKey =
    u"Software\\Orvane\\InstallApps\\Kestrane Professional\\Workspace\\Library";

// Answers the shell's questions (message boxes) with the queued buttons,
// then with No, and the component's message dialogs with their first
// button; records both.
class Answerer final : public ks::ui::ModalAnswerer {
 public:
  Answerer() : previous_(ks::ui::SetModalAnswerer(this)) {}
  ~Answerer() override { ks::ui::SetModalAnswerer(previous_); }
  bool OnModalIdle(HWND dialog) override {
    WCHAR text[1024] = {};
    GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
    dialogs.push_back(ks::ToUtf8(ks::WView(text)));
    SendMessageW(GetDlgItem(dialog, VelMessageDlg::kButton1), BM_CLICK, 0, 0);
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view, UINT) override {
    questions.push_back(ks::ToUtf8(text));
    if (answers.empty()) return IDNO;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<int> answers;
  std::vector<std::string> questions;
  std::vector<std::string> dialogs;

 private:
  ks::ui::ModalAnswerer* previous_;
};

class LibraryTest : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    ks::testing::FreshRegistryWithCom::SetUp();
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, kProductKey));
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data) savedData_ = data;
    setenv("XDG_DATA_HOME", scratch.File("data").c_str(), 1);
    // The documents folder (for "My.3D") is one that cannot be made: the
    // tests never write into the user's documents.
    setenv("XDG_DOCUMENTS_DIR", "/nonexistent/kestrane-test-documents", 1);
    std::filesystem::create_directories(scratch.File("data"));
  }
  void TearDown() override {
    if (host_) host_->Release();
    component.Reset();
    component_host::ComponentHost::Pump();
    if (savedData_) setenv("XDG_DATA_HOME", savedData_->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }
  // The component, made and started in the host.
  void Start() {
    component = ks::MakeComObject<ksdrep::KS3_DesignRepositoryComponent>();
    Host().Adopt(component.Get());
    ASSERT_EQ(Host().Start(), S_OK);
  }
  bool Perform(const char16_t* verb, const ks::wstring& parameters = {}) {
    VARIANT_BOOL done = VARIANT_FALSE;
    Host().Component()->Perform(ks::Bstr(verb), ks::Bstr(parameters), VARIANT_FALSE, &done);
    return done == VARIANT_TRUE;
  }
  std::string StatusText() const { return ks::ToUtf8(ks::WView(component->GetClientMessage())); }
  static ks::wstring Quote(const std::string& path) { return u"\"" + ks::ToUtf16(path) + u"\""; }
  static void Write(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
  static std::string Read(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
      for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
      std::fclose(file);
    }
    return text;
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  void StoreLayout(const char16_t* name, const char16_t* value) {
    HKEY key = Create(HKEY_CURRENT_USER, kLayoutKey);
    SetText(key, name, value);
    RegCloseKey(key);
  }
  std::u16string StoredLayout(const char16_t* name) {
    HKEY key = Create(HKEY_CURRENT_USER, kLayoutKey);
    std::u16string text = GetText(key, name);
    RegCloseKey(key);
    return text;
  }
  // `count` files of no folder as the selection (the commands' states).
  void SelectFiles(size_t count) {
    selected_.clear();
    std::vector<ksdrep::KS3_DRFile*> files;
    for (size_t i = 0; i < count; ++i) {
      const std::u16string name = u"f" + ks::ToUtf16(std::to_string(i)) + u".3d";
      selected_.push_back(std::make_unique<ksdrep::KS3_DRlocalFile>(name, nullptr, u"/nowhere/" + name, u"3D",
                                                                   nullptr, 0u, 0u));
      files.push_back(selected_.back().get());
    }
    component->SetSelection(std::move(files));
  }
  component_host::ComponentHost& Host() {
    if (!host_) host_.emplace(800, 600);
    return *host_;
  }

  ks::testing::ScratchFolder scratch;
  Answerer answers;
  ks::ComPtr<ksdrep::KS3_DesignRepositoryComponent> component;

 private:
  std::optional<component_host::ComponentHost> host_;
  std::optional<std::string> savedData_;
  std::vector<std::unique_ptr<ksdrep::KS3_DRlocalFile>> selected_;
};

}  // namespace library_test

// What the main program's tests stand on: a copy of the build's registry
// (the sample component registered in it) with the UI settings server and
// the test document component registered into it, the product's
// installed-application key, the language file in a folder of the test's
// own, the product's folders (one set for the test program: they are read
// once per process), and an answerer that records every message box.
//
//   class MyTest : public AppTest {};
//   TEST_F(MyTest, ...) {
//     RegisterComponent(u"Home", 0);            // the sample component under "Home", ID "0"
//     auto app = MakeApp();                      // constructed, not yet initialised
//     app->Initialize();
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/src/components/ks3_component.h"
#include "app/src/shell/automation_model.h"
#include "app/src/shell/ks3_app.h"
#include "app/tests/app_environment.h"
#include "examples/sample-component/sample_component_ids.h"
#include "platform/com/apartment.h"
#include "platform/com/server.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/styles.h"
#include "utility/ui/vel_message_dlg.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "utility/vel_resource_dll.h"

namespace kestrane_test {

// Records the text of each message box and each of the suite's message
// dialogs (its message control), then answers as no one at the screen
// would: a box with its default button, a dialog with Cancel.
class RecordingAnswerer final : public ks::ui::ModalAnswerer {
 public:
  RecordingAnswerer() : previous_(ks::ui::SetModalAnswerer(this)) {}
  ~RecordingAnswerer() override { ks::ui::SetModalAnswerer(previous_); }

  bool OnModalIdle(HWND dialog) override {
    WCHAR text[1024] = {};
    GetDlgItemTextW(dialog, VelMessageDlg::kMessage, text, 1024);
    texts.push_back(text);
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view, UINT type) override {
    texts.emplace_back(text);
    return ks::ui::DefaultMessageBoxButton(type);
  }

  std::vector<ks::wstring> texts;

 private:
  ks::ui::ModalAnswerer* previous_;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    EXPECT_TRUE(world_.Ready()) << "the test servers are registered";
    ks::ui::ResetInputState();
  }
  ~AppTest() override {
    app_.reset();
    // The frame's end asked the loop to stop: a later test's loop must not hear it.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ks::ui::ResetInputState();
  }

  static void Register(const char16_t* subkey,
                       std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    AppEnvironment::Register(subkey, values);
  }
  static void RegisterSample(const char16_t* subkey, const char16_t* id) { AppEnvironment::RegisterSample(subkey, id); }
  static void RegisterDocuments(const char16_t* subkey = u"Docs", const char16_t* id = u"15") {
    AppEnvironment::RegisterDocuments(subkey, id);
  }
  void WriteTexts(const char* file, const std::string& content) { world_.WriteTexts(file, content); }

  // The application, constructed (Initialize not run).
  kestrane::KS3_App& MakeApp(std::vector<ks::wstring> arguments = {u"kestrane"},
                             std::unique_ptr<kestrane::KS3_AutomationModel> model = nullptr) {
    app_.reset();  // one application at a time: the first of a process is its application
    app_ = std::make_unique<kestrane::KS3_App>(nullptr, u"", 1, std::move(model));
    app_->SetArguments(std::move(arguments));
    return *app_;
  }
  // Constructed and initialised.
  kestrane::KS3_App& StartApp(std::vector<ks::wstring> arguments = {u"kestrane"},
                              std::unique_ptr<kestrane::KS3_AutomationModel> model = nullptr) {
    kestrane::KS3_App& app = MakeApp(std::move(arguments), std::move(model));
    app.Initialize();
    return app;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // The messages shown so far.
  const std::vector<ks::wstring>& Messages() const { return answers_.texts; }

  AppEnvironment world_;
  const ks::testing::ScratchFolder& scratch_ = world_.Scratch();
  ks::ComInit com_;
  RecordingAnswerer answers_;
  std::unique_ptr<kestrane::KS3_App> app_;
};

// The "Calls" property of a test server's object (what it was asked, in order).
inline ks::wstring CallsOf(IDispatch* object) {
  if (!object) return u"(no object)";
  LPOLESTR name = const_cast<LPOLESTR>(u"Calls");
  DISPID dispid = DISPID_UNKNOWN;
  object->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid);
  ks::Variant calls;
  DISPPARAMS none{};
  object->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &calls, nullptr, nullptr);
  return calls.vt == VT_BSTR ? ks::wstring(ks::BstrView(calls.bstrVal)) : u"(none)";
}

// The IKSTestDocuments calls recorded so far by the component of `id`.
inline ks::wstring DocumentCalls(kestrane::KS3_App& app, int id = 15) {
  ks::ComPtr<IDispatch> documents;
  documents.Attach(app.GetComponentDispatch(id));
  return documents ? CallsOf(documents.Get()) : u"(no component)";
}

// A model that records which writer ran, and hands the Application
// object's events to sinks of the test's choosing.
class RecordingModel : public kestrane::KS3_AutomationModel {
 public:
  explicit RecordingModel(std::vector<std::string>* log) : log_(log) {}
  std::vector<ks::ComPtr<IDispatch>> sinks;

  const std::vector<ks::ComPtr<IDispatch>>& ApplicationEventSinks() const override { return sinks; }
  void WriteViewerOptionsXml() override { log_->push_back("ViewerOptions"); }
  void WritePlvViewerOptionsXml() override { log_->push_back("PlvViewerOptions"); }
  void WriteImportersXml() override { log_->push_back("Importers"); }
  void WriteExportersXml() override { log_->push_back("Exporters"); }
  void WritePluginsXml() override { log_->push_back("Plugins"); }
  void WriteConfigurationXml() override { log_->push_back("Configuration"); }
  bool WriteConfigXml(const WCHAR* path) override {
    log_->push_back("ConfigXml " + ks::ToUtf8(ks::WView(path)));
    return true;
  }
  void AddRecentDocument(const WCHAR* document, const WCHAR* title) override {
    log_->push_back("Recent " + ks::ToUtf8(ks::WView(document)) + "|" + ks::ToUtf8(ks::WView(title)));
  }
  void CopyStartPageFiles() override { log_->push_back("CopyStartPageFiles"); }
  void LoadRecentDocuments() override { log_->push_back("LoadRecentDocuments"); }
  void WriteStartPageData() override { log_->push_back("WriteStartPageData"); }
  void DeleteUserOptionFiles() override {
    log_->push_back("DeleteUserOptionFiles");
    KS3_AutomationModel::DeleteUserOptionFiles();
  }

 private:
  std::vector<std::string>* log_;
};

}  // namespace kestrane_test

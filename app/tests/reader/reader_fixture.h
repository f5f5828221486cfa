// The reader control as a container meets it: made by ProgID through the
// build's registration (the program's in-process server, loaded into the
// test's own process), in a headless host window with a ks::ControlSite,
// on the real application with the real multi-document component (id 15).
//
//   class MyTest : public kestrane_test::ReaderTest {};
//   ks::ComPtr<IKSReader> reader = MakeReader();
//   Attach(reader.Get());                      // the window: the application starts
//   ASSERT_TRUE(PumpUntil([&] { return DocumentCount(reader.Get()) == 1; }));
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/iks_reader.h"
#include "app/kestrane_ids.h"
#include "app/tests/app_environment.h"
#include "platform/com/apartment.h"
#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/base/wintime.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal_script.h"
#include "testing/parent_window.h"
#include "testing/recording_sink.h"

namespace kestrane_test {

// Cancels every modal dialog and counts them; message boxes take their default.
class CountingAnswerer final : public ks::ui::ModalAnswerer {
 public:
  CountingAnswerer() : previous_(ks::ui::SetModalAnswerer(this)) {}
  ~CountingAnswerer() override { ks::ui::SetModalAnswerer(previous_); }
  bool OnModalIdle(HWND dialog) override {
    WCHAR title[256] = {};
    GetWindowTextW(dialog, title, 256);
    titles.push_back(ks::wstring(ks::WView(title)));
    EndDialog(dialog, IDCANCEL);
    return true;
  }
  int OnMessageBox(HWND, ks::wstring_view text, ks::wstring_view, UINT type) override {
    boxes.push_back(ks::wstring(text));
    return ks::ui::DefaultMessageBoxButton(type);
  }
  std::vector<ks::wstring> titles;
  std::vector<ks::wstring> boxes;

 private:
  ks::ui::ModalAnswerer* previous_;
};

class ReaderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    ASSERT_TRUE(world_.Ready());
    ASSERT_EQ(RegisterTestServer("libKS_MDoc.so"), S_OK);
    host_ = ks::testing::NewParentWindow(kWidth, kHeight);
  }
  void TearDown() override {
    for (auto& sink : sinks_) sink->Disconnect();
    sinks_.clear();
    if (site_) site_->Detach();
    site_ = nullptr;
    if (host_) DestroyWindow(host_);
    Pump(50);
  }

  ks::ComPtr<IKSReader> MakeReader() {
    ks::ComPtr<IKSReader> reader;
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kReaderVersionIndependentProgId, &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IKSReader>(), reader.PutVoid()), S_OK);
    return reader;
  }
  ks::ComPtr<ks::ControlSite> NewSite() {
    return ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, kWidth, kHeight});
  }
  // Activates the control in place in the host window.
  HRESULT Attach(IUnknown* control) {
    if (!site_) site_ = NewSite();
    return site_->Attach(control);
  }
  // A sink on the control's events, let go at the end of the test.
  ks::ComPtr<ks::testing::RecordingSink> Listen(IUnknown* reader) {
    auto sink = ks::MakeComObject<ks::testing::RecordingSink>(DIID__IKSReaderEvents);
    EXPECT_EQ(sink->Connect(reader), S_OK);
    sinks_.push_back(sink);
    return sink;
  }
  HWND ControlWindow() const { return site_ ? site_->ControlWindow() : nullptr; }

  static void Pump(int milliseconds) {
    PumpUntil([] { return false; }, milliseconds);
  }
  static bool PumpUntil(const std::function<bool()>& done, int milliseconds = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (done()) return true;
      Sleep(5);
    } while (std::chrono::steady_clock::now() < end);
    return done();
  }
  // The documents of the control's workspace (-1 without one).
  static LONG DocumentCount(IKSReader* reader) {
    ks::ComPtr<IKSReaderWorkspace> workspace;
    if (FAILED(reader->get_Workspace(workspace.Put())) || !workspace) return -1;
    ks::ComPtr<IKSReaderDocuments> documents;
    if (FAILED(workspace->get_Documents(documents.Put())) || !documents) return -1;
    LONG count = -1;
    documents->get_Count(&count);
    return count;
  }
  // The sample model qvm-dump writes (the build's own).
  static std::string Sample() { return KESTRANE_READER_SAMPLE; }

  ks::ComInit com_;
  AppEnvironment world_;
  HWND host_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
  std::vector<ks::ComPtr<ks::testing::RecordingSink>> sinks_;
};

}  // namespace kestrane_test

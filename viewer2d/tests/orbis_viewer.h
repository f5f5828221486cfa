// The 3D viewer for the tests of what the 2D control asks of one: the 3D
// control made by its ProgID from a copy of the build's registry (so what
// the controls write stays in the test's folder), activated in place at
// 400 x 300 in a headless window of its own with a box model imported.
//
//   class MyTest : public plover_test::DrawableHost {
//     void SetUp() override {
//       if (!viewer_.HasRegistry()) GTEST_SKIP() << "no build registry";
//       DrawableHost::SetUp();
//       ASSERT_TRUE(viewer_.Start(scratch_.File("box.qvm")));
//     }
//     void TearDown() override { viewer_.Stop(); DrawableHost::TearDown(); }
//     plover_test::OrbisViewer viewer_;  // made before the host's set-up
//   };
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/box_model.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace plover_test {

class OrbisViewer {
 public:
  OrbisViewer() {
    const char* root = std::getenv("KESTRANE_REGISTRY_ROOT");
    if (!root) return;
    ks::testing::CopyRegistry(root, registry_.File("registry"));
    useRegistry_ = std::make_unique<ks::testing::ScopedRegistryRoot>(registry_.File("registry"));
  }
  ~OrbisViewer() { Stop(); }
  OrbisViewer(const OrbisViewer&) = delete;
  OrbisViewer& operator=(const OrbisViewer&) = delete;

  bool HasRegistry() const { return useRegistry_ != nullptr; }

  // The viewer made, shown in its window and showing the box, written to
  // `model` (whose folder is made), as a user's import loads it.
  ::testing::AssertionResult Start(const std::string& model) {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"PloverTestOrbisHost";
      return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) return ::testing::AssertionFailure() << "no window class";
    window_ = CreateWindowExW(0, u"PloverTestOrbisHost", u"viewer", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
    viewer_ = Unplaced();
    if (!viewer_ || FAILED(viewer_->QueryInterface(ks::IidOf<IOrbis>(), orbis_.PutVoid())))
      return ::testing::AssertionFailure() << "the 3D viewer is not made by its ProgID";
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 400, 300});
    if (FAILED(site_->Attach(viewer_.Get()))) return ::testing::AssertionFailure() << "the viewer is not activated";
    Pump();
    std::filesystem::create_directories(std::filesystem::path(model).parent_path());
    if (!ks::testing::WriteBoxQvm(model)) return ::testing::AssertionFailure() << "no box written";
    LONG imported = -2;
    ks::Bstr name(ks::ToUtf16(model));
    if (FAILED(orbis_->SceneImportFile(name.Get(), &imported)) || imported < 0)
      return ::testing::AssertionFailure() << "the box is not imported: " << imported;
    Pump();
    return ::testing::AssertionSuccess();
  }
  void Stop() {
    if (site_) site_->Detach();
    site_ = nullptr;
    orbis_ = nullptr;
    viewer_ = nullptr;
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }

  // Another viewer, made by its ProgID and never activated: it has no
  // window to render in, so it pictures nothing and makes no view.
  static ks::ComPtr<IDispatch> Unplaced() {
    CLSID clsid{};
    ks::ComPtr<IDispatch> viewer;
    if (SUCCEEDED(CLSIDFromProgID(kOrbisProgId, &clsid)))
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IDispatch>(), viewer.PutVoid());
    return viewer;
  }

  IDispatch* Dispatch() const { return viewer_.Get(); }
  IOrbis* Orbis() const { return orbis_.Get(); }
  ks::ControlSite* Site() const { return site_.Get(); }

  // The views the viewer lists (hidden ones left out).
  std::vector<LONG> Listed() const {
    std::vector<LONG> ids;
    LONG id = -1;
    for (orbis_->ViewGetFirst(&id); id >= 0; orbis_->ViewGetNext(&id)) ids.push_back(id);
    return ids;
  }
  // A view of the viewer's own, named and hidden as a saved document holds it.
  LONG StoredView(const std::u16string& name, bool hidden) const {
    const std::u16string xml =
        u"<ks:PSTATE xmlns:ks='urn:k' ID='" + name + u"'" + (hidden ? u" HIDE='true'" : u"") + u"/>";
    ks::Bstr text(xml);
    LONG id = -1;
    orbis_->NewViewXMLText(text.Get(), &id);
    return id;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

 private:
  ks::testing::ScratchFolder registry_;
  std::unique_ptr<ks::testing::ScopedRegistryRoot> useRegistry_;
  HWND window_ = nullptr;
  ks::ComPtr<IDispatch> viewer_;
  ks::ComPtr<IOrbis> orbis_;
  ks::ComPtr<ks::ControlSite> site_;
};

}  // namespace plover_test

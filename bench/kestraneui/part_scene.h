// The UI library benchmarks' scene: the settings object, the real 3D
// control in a window and a scene read by the sample importer from a
// .ksdemo of N instances of one box part, a hundred to an assembly.
//
//   ksui_bench::PartScene scene(10000);
//   if (scene.error) state.SkipWithError(scene.error);
//   scene.control->...;  scene.guids   // the instances' GUIDs in scene order
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_folder.h"
#include "bench/common/build_tree_environment.h"
#include "platform/com/apartment.h"
#include "platform/com/bstr.h"
#include "platform/com/control_site.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_resource_dll.h"
#include "viewer3d/iks_node.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace ksui_bench {

inline HWND BenchWindow() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"KsuiBenchHost";
  RegisterClassExW(&wc);
  return CreateWindowExW(0, u"KsuiBenchHost", u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr,
                         nullptr, nullptr);
}

// The scene: N box instances, a hundred to an assembly.
inline std::string WriteAssemblies(const ks::bench::BenchFolder& folder, int parts) {
  const std::string path = folder.File("assemblies.ksdemo");
  std::ofstream out(path);
  out << "ksdemo 1\npart Box\n  box 10 10 10\n";
  for (int first = 0; first < parts; first += 100) {
    out << "assembly A" << first / 100 << "\n";
    for (int i = first; i < std::min(parts, first + 100); ++i)
      out << "  instance Box B" << i << " " << (i % 100) * 12 << " " << (i / 100) * 12 << " 0\n";
    out << "end\n";
  }
  return path;
}

// The instance GUIDs of the leaves below `node`, in order.
inline void CollectLeaves(IKS_Node* node, std::vector<ks::wstring>& guids) {
  ks::ComPtr<IDispatch> child;
  node->GetFirstChild(child.Put());
  while (child) {
    ks::ComPtr<IKS_Node> next;
    child->QueryInterface(ks::IidOf<IKS_Node>(), next.PutVoid());
    if (!next) break;
    VARIANT_BOOL assembly = VARIANT_FALSE;
    next->IsAssembly(&assembly);
    if (assembly == VARIANT_TRUE) {
      CollectLeaves(next.Get(), guids);
    } else {
      ks::Bstr guid;
      LONG element = 0;
      next->GetPermanentID(guid.Out(), &element);
      guids.emplace_back(guid.View());
    }
    child.Reset();
    next->GetNextChild(child.Put());
  }
}

// The settings object, the real control in a window and a scene of `parts`
// box instances read by the sample importer; `error` says what is missing.
struct PartScene {
  explicit PartScene(int parts) {
    ks::bench::UseBuildTreeEnvironment();
    window = BenchWindow();
    VelSetResourceFolder(nullptr);
    ksui::KsuiSettings& settings = ksui::KsuiSettings::Make();
    settings.Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(window)));
    if (FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid()))) {
      error = "the 3D control is not registered (run from the build's bin folder)";
      return;
    }
    site = ks::MakeComObject<ks::ControlSite>(window, RECT{0, 0, 320, 240});
    site->Attach(control.Get());
    static const ks::bench::BenchFolder folder;
    LONG root = -1;
    control->SceneImportFile(ks::Bstr(ks::ToUtf16(WriteAssemblies(folder, parts))).Get(), &root);
    ks::ComPtr<IKS_Node> top;
    control->SceneGetRootNode(top.Put());
    if (root >= 0 && top) CollectLeaves(top.Get(), guids);
    if (static_cast<int>(guids.size()) != parts)
      error = "the sample importer did not give the scene (is its server registered?)";
  }
  ~PartScene() {
    if (site) site->Detach();
    control.Reset();
    DestroyWindow(window);
  }
  PartScene(const PartScene&) = delete;
  PartScene& operator=(const PartScene&) = delete;

  ks::ComInit com;
  HWND window = nullptr;
  ks::ComPtr<IOrbis> control;
  ks::ComPtr<ks::ControlSite> site;
  std::vector<ks::wstring> guids;
  const char* error = nullptr;
};

}  // namespace ksui_bench

// The part's edge chains: the driver of the connectivity build, which the
// scan thread runs, and the shared graph the picks and edge objects read.
#include <new>

#include "kernel/src/edges/vantre_connectivity_builder.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/paging/vantre_cache_files.h"
#include "kernel/src/parts/vantre_part.h"
#include "platform/base/clock.h"

void VantrePart::BuildConnectivity(VantreScanControl& control) {
  {
    std::shared_ptr<VantreEdgeGraph> graph = edgeGraph();
    if ((graph && !graph->seeds().empty()) || meshOpen()) return;
  }
  uint32_t expected = 0;
  if (!connectivityLock_.compare_exchange_strong(expected, 1)) return;
  // The lock word comes back on every way out: a part whose build failed
  // must still be destroyable (its destructor waits for the word).
  struct Unlock {
    std::atomic<uint32_t>& word;
    ~Unlock() { --word; }
  } unlock{connectivityLock_};
  try {
    for (;;) {
      const size_t count = ElementCount();
      const uint64_t changes = geometryChanges_.load();
      VantreConnectivityBuilder builder(&control, &connectivityStop_);
      std::vector<VantreEdgeRecord> edges;
      for (size_t i = 0; i < count && builder.Wait(); ++i) {
        std::lock_guard lock(elementListLock_);
        if (i < elements_.size()) elements_[i]->BuildConnectivity(edges);
      }
      std::shared_ptr<VantreEdgeGraph> graph = builder.Build(edges);
      const bool changed = meshOpen() || ElementCount() > count || geometryChanges_.load() != changes;
      if (changed && !builder.Stopped()) continue;
      // A build cut short holds part of the chains; a part with seeds is
      // never built again, so only a whole build is kept. (A pause stops
      // it too, and the part may live on after one: its tree only moved.)
      if (!changed && !builder.Stopped()) {
        std::lock_guard lock(graphLock_);
        if (graph_) graph_->Retire();
        graph_ = std::move(graph);
      }
      break;
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: the chains published so far stay; the next pass of the
    // scan thread tries again.
  }
}

void VantrePart::GeometryChanged() {
  ++geometryChanges_;
  ClearConnectivity();
}

void VantrePart::ClearConnectivity() {
  std::lock_guard lock(graphLock_);
  if (graph_) graph_->Retire();
  graph_.reset();
}

std::shared_ptr<VantreEdgeGraph> VantrePart::edgeGraph() const {
  std::lock_guard lock(graphLock_);
  return graph_;
}

void VantrePart::StopConnectivity() {
  connectivityStop_ = true;
  // The build looks at the stop flag between steps and at every wake of
  // its waits, so this ends soon.
  uint32_t expected = 0;
  while (!connectivityLock_.compare_exchange_weak(expected, 1)) {
    expected = 0;
    ks::CurrentClock().Sleep(1);
  }
  ClearConnectivity();
}

void VantrePart::PageOutToFile(VantreCacheFile& file) {
  std::unique_lock lock(elementListLock_, std::try_to_lock);
  if (!lock) return;
  for (auto& e : elements_)
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) mesh->PageOutToFile(file);
}

void VantrePart::PageOutToStream(std::FILE* stream, const ks::wstring& name) {
  std::unique_lock lock(elementListLock_, std::try_to_lock);
  if (!lock) return;
  for (auto& e : elements_)
    if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) mesh->PageOutToStream(stream, name);
}

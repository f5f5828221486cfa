// The process-wide id counter of drawings and layers.
#include "viewer2d/src/drawings/plv_object_ids.h"

#include <atomic>

namespace plover {

LONG PlvNextObjectId() {
  static std::atomic<LONG> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace plover

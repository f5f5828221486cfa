/*
 * Counts the batches open in the process and releases both hives only when the last one commits.
 */
#include "platform/registry/write_batch.h"

#include "platform/base/winerror.h"
#include "platform/registry/src/registry_state.h"

namespace ks {

RegistryWriteBatch::RegistryWriteBatch() {
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  ++state.open_batches;
  generation_ = state.batch_generation;
}

RegistryWriteBatch::~RegistryWriteBatch() { Commit(); }

LONG RegistryWriteBatch::Commit() {
  if (!open_) return ERROR_SUCCESS;
  // Cleared before anything else, so the destructor after an explicit Commit does not lower the
  // count twice.
  open_ = false;
  auto& state = registry::State();
  std::lock_guard lock(state.mutex);
  if (generation_ != state.batch_generation) return ERROR_SUCCESS;  // begun in the parent process
  if (--state.open_batches > 0 || !state.machine) return ERROR_SUCCESS;
  LONG status = ERROR_SUCCESS;
  for (registry::HiveFile* hive : {state.machine.get(), state.user.get()}) {
    LONG released = hive->Release();
    // The user hive is released even when the machine hive fails; the first error is returned.
    if (status == ERROR_SUCCESS) status = released;
  }
  return status;
}

}  // namespace ks

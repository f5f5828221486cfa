/*
 * Clears what an earlier import left, collects the tree's GUIDs, and at the end renews the marked
 * ones.
 */
#include "kernel/src/records/qvm_import_state.h"

void QvmImportState::Begin(int version, VantreNode& root) {
  version_ = version;
  preexisting_.Clear();
  normalMap_.clear();
  root.RegisterGuids(preexisting_);
  replaced_.clear();
}

void QvmImportState::End(VantreNode& root) {
  preexisting_.Clear();
  root.RenewMarkedGuids(replaced_);
  normalMap_.clear();
}

// QvmImportState: what the scene keeps between the calls of one native-file
// import (SetQVMImportVer ... EndQVMImport): the file's version, the GUIDs
// present when it began, the file's normal indices that the scene's table
// numbers otherwise, and the GUIDs the import had to renew.
//
//   state.Begin(version, *root);              // SetQVMImportVer
//   node->ReadRecord(in, state.version());
//   if (state.IsPreexisting(node->guid())) node->MarkForGuidRenewal();
//   state.End(*root);                         // EndQVMImport: renews them
#pragma once

#include <map>

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/mesh/vantre_record_context.h"
#include "kernel/src/nodes/vantre_node.h"
#include "kernel/src/records/vantre_guid_set.h"

class QvmImportState {
 public:
  // A new import: nothing of an earlier one that did not end carries over.
  void Begin(int version, VantreNode& root);
  // Gives the marked nodes new GUIDs (remembered in ReplacedGuids) and
  // drops what only the import needed.
  void End(VantreNode& root);

  // The file's version; it stays after the import and applies to any later
  // record read.
  int version() const { return version_; }
  VantreNormalTable::Remap& normalMap() { return normalMap_; }
  // Whether the GUID was in the scene when the import began.
  bool IsPreexisting(const GUID& guid) const { return preexisting_.Contains(guid); }
  // GUID text of the file to the new GUID text of each node whose GUID the
  // import renewed; kept until the next import begins.
  const std::map<ks::wstring, ks::wstring>& ReplacedGuids() const { return replaced_; }
  // Set at construction and by part imports that met levels of detail.
  bool LodsAvailable() const { return lodsAvailable_; }
  void NoteLevelsFound() { lodsAvailable_ = true; }

 private:
  int version_ = VantreRecordContext::kCurrentVersion;
  VantreGuidSet preexisting_;
  VantreNormalTable::Remap normalMap_;
  std::map<ks::wstring, ks::wstring> replaced_;
  bool lodsAvailable_ = true;
};

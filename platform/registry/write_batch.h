// A write batch: the registry changes this process makes while one is open
// are written to each hive file once, when the batch ends, instead of once
// per call. A server's registration writes hundreds of values; without a
// batch each of them rewrites the whole hive.
//
//   {
//     ks::RegistryWriteBatch batch;
//     ... RegCreateKeyExW, RegSetValueExW, RegDeleteTreeW ...
//     if (batch.Commit() != ERROR_SUCCESS) ...;  // or let the destructor write
//   }
//
// While a batch is open, calls in this process see its changes at once.
// From its first change it holds both hives' locks (see registry.h,
// "Persistence"): other processes' writes wait for it, and their reads see
// the hive files as they were before it. The files are replaced atomically
// as always, so the batch's changes land whole or, when the process dies
// before the end, not at all. RegFlushKey writes the changes so far.
// Batches nest (only the outermost writes) and cover every thread. A child
// process made by fork starts outside any batch.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks {

class KS_PLATFORM_API RegistryWriteBatch {
 public:
  RegistryWriteBatch();
  ~RegistryWriteBatch();  // commits when Commit was not called
  RegistryWriteBatch(const RegistryWriteBatch&) = delete;
  RegistryWriteBatch& operator=(const RegistryWriteBatch&) = delete;

  // Ends the batch: ERROR_SUCCESS, or ERROR_REGISTRY_IO_FAILED when a hive
  // could not be written (its changes are then lost, the file is as before).
  // A nested batch's Commit writes nothing. Later calls return ERROR_SUCCESS.
  LONG Commit();

 private:
  bool open_ = true;
  unsigned generation_ = 0;
};

}  // namespace ks

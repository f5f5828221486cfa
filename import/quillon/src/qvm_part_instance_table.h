// QVMPartInstanceTable: which kernel part belongs to which part number of a
// QVM file, per part instance read. A file numbers its parts; the first
// instance of a number makes the kernel part and later instances share it.
// Lookups find the most recently read entry first.
//
//   QVMPartInstanceTable t;
//   t.Add({7, kernelPart, instanceGuid});
//   const QVMPartInstanceEntry* e = t.FindByFileNumber(7);   // null: unknown number
//   for (const QVMPartInstanceEntry* i : t.InstancesOf(kernelPart)) ...  // newest first
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/com/bstr.h"

struct QVMPartInstanceEntry {
  int32_t filePartNumber = 0;
  int32_t kernelPart = -1;
  ks::Bstr partInstanceGuid;
};

class QVMPartInstanceTable {
 public:
  void Add(QVMPartInstanceEntry entry);
  void Clear();

  // The most recent entry with that file part number; null when none.
  const QVMPartInstanceEntry* FindByFileNumber(int32_t filePartNumber) const;
  // The GUID of the most recent instance of the kernel part; "0" when none.
  ks::Bstr LatestInstanceOf(int32_t kernelPart) const;
  // Every entry of the kernel part, most recent first.
  std::vector<const QVMPartInstanceEntry*> InstancesOf(int32_t kernelPart) const;

 private:
  std::vector<QVMPartInstanceEntry> entries_;                      // in reading order
  std::unordered_map<int32_t, size_t> latestByFileNumber_;         // index into entries_
  std::unordered_map<int32_t, std::vector<size_t>> byKernelPart_;  // indices, oldest first
};

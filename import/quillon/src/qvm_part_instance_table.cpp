/*
 * Keeps the entries in one vector and finds them through two maps of indices, which stay valid
 * when the vector grows and moves its elements.
 */
#include "import/quillon/src/qvm_part_instance_table.h"

void QVMPartInstanceTable::Add(QVMPartInstanceEntry entry) {
  // The index is taken before the push, and the keys are read before entry is moved away.
  const size_t at = entries_.size();
  latestByFileNumber_[entry.filePartNumber] = at;
  byKernelPart_[entry.kernelPart].push_back(at);
  entries_.push_back(std::move(entry));
}

void QVMPartInstanceTable::Clear() {
  entries_.clear();
  latestByFileNumber_.clear();
  byKernelPart_.clear();
}

const QVMPartInstanceEntry* QVMPartInstanceTable::FindByFileNumber(int32_t filePartNumber) const {
  const auto it = latestByFileNumber_.find(filePartNumber);
  // The pointer holds only until the next Add or Clear.
  return it == latestByFileNumber_.end() ? nullptr : &entries_[it->second];
}

ks::Bstr QVMPartInstanceTable::LatestInstanceOf(int32_t kernelPart) const {
  const auto it = byKernelPart_.find(kernelPart);
  if (it == byKernelPart_.end() || it->second.empty()) return ks::Bstr(u"0");
  return entries_[it->second.back()].partInstanceGuid;
}

std::vector<const QVMPartInstanceEntry*> QVMPartInstanceTable::InstancesOf(int32_t kernelPart) const {
  std::vector<const QVMPartInstanceEntry*> out;
  const auto it = byKernelPart_.find(kernelPart);
  if (it == byKernelPart_.end()) return out;
  // Stored indices 0, 2, 5 come out as entries 5, 2, 0.
  for (auto i = it->second.rbegin(); i != it->second.rend(); ++i) out.push_back(&entries_[*i]);
  return out;
}

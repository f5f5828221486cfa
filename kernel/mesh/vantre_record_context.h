// VantreRecordContext: what the record readers of one native import share:
// the file version (older versions lay records out differently), the map
// from the file's normal indices to the scene table's (indices not in it
// are used as they stand), and the flag through which readers report that
// they met levels of detail. One import owns one context; nothing of it is
// process-wide.
#pragma once

#include <cstdint>
#include <map>

struct VantreRecordContext {
  static constexpr int kCurrentVersion = 1102;

  int version = kCurrentVersion;
  const std::map<uint32_t, uint32_t>* normalMap = nullptr;
  bool levelsFound = false;

  uint32_t MapNormal(uint32_t fileIndex) const {
    if (normalMap == nullptr) return fileIndex;
    const auto it = normalMap->find(fileIndex);
    return it == normalMap->end() ? fileIndex : it->second;
  }
};

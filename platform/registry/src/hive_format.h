// The text form of a hive file (the format is described in
// platform/registry/registry.h): WriteHive turns a key tree into it,
// ReadHive parses it back and says why a file is rejected.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry/src/key_node.h"

namespace ks::registry {

std::string WriteHive(const KeyNode& root);

// Fills `root` (which should be empty) from `text`; on failure returns false
// and sets `error` to the line number and the reason.
bool ReadHive(std::string_view text, KeyNode& root, std::string& error);

}  // namespace ks::registry

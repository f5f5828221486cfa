/*
 * Looks up tools in the id-ordered map and empties the skin slots. The pointers returned lead into
 * the map and must not be used after Clear.
 */
#include "viewer3d/src/tools/orbis_tool_list.h"

#include <cwctype>

namespace orbis3d {

WCHAR ToolKeyOf(WCHAR character) { return static_cast<WCHAR>(std::towupper(character)); }

const OrbisTool* OrbisToolList::Find(int id) const {
  auto found = tools_.find(id);
  return found == tools_.end() ? nullptr : &found->second;
}

const OrbisTool* OrbisToolList::FindByKey(WCHAR key) const {
  const WCHAR wanted = ToolKeyOf(key);
  for (const auto& [id, tool] : tools_)
    if (tool.accessKey != 0 && tool.accessKey == wanted) return &tool;
  return nullptr;
}

const OrbisTool* OrbisToolList::FindByName(ks::wstring_view name) const {
  for (const auto& [id, tool] : tools_)
    if (tool.name == name) return &tool;
  return nullptr;
}

void OrbisToolList::ReleaseSlots() {
  // Assigning an empty tool resets the id to -1 and drops the slot's skin reference.
  for (OrbisTool& slot : slots_) slot = OrbisTool{};
}

}  // namespace orbis3d

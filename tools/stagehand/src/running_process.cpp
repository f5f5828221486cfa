// IsProcessRunning: a process by its executable's file name.
#include <cstring>

#include "tools/stagehand/src/narrow_text.h"
#include "tools/stagehand/src/process_table.h"
#include "tools/stagehand/src/stagehand_calls.h"

namespace stagehand {

int IsProcessRunning(const char* name) {
  if (!name || !*name) return -1;
  const NameMatcher wanted{std::string_view(name)};
  int seen = 0;
  bool found = false;
  if (!ForEachProcess([&](int pid) {
        ++seen;
        found = wanted.Matches(ExecutableName(pid));
        return !found;
      }))
    return -2;
  if (found) return 1;
  return seen == 0 ? -1 : 0;
}

}  // namespace stagehand

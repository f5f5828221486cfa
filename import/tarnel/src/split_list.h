// Cuts an extension list (".prt;.asm;") into its pieces, as the importer
// association dialog does: empty pieces (runs of separators, separators at
// either end) are skipped, and each piece holds at most 9 characters.
#pragma once

#include <vector>

#include "platform/base/wstr.h"

namespace tarnel {

inline constexpr size_t kMaxListPiece = 9;

// False (and `pieces` untouched) when the separator's code is below 10 or a
// piece is longer than kMaxListPiece: a long piece is refused, not cut, so
// no association is made for an extension the caller did not name.
bool SplitList(char16_t separator, ks::wstring_view text, std::vector<ks::wstring>& pieces);

}  // namespace tarnel

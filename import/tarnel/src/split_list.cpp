#include "import/tarnel/src/split_list.h"

namespace tarnel {

bool SplitList(char16_t separator, ks::wstring_view text, std::vector<ks::wstring>& pieces) {
  if (separator < 10) return false;
  std::vector<ks::wstring> found;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == ks::wstring_view::npos) end = text.size();
    const ks::wstring_view piece = text.substr(start, end - start);
    if (piece.size() > kMaxListPiece) return false;
    if (!piece.empty()) found.emplace_back(piece);
    start = end + 1;
  }
  pieces.insert(pieces.end(), found.begin(), found.end());
  return true;
}

}  // namespace tarnel

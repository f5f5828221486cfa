/*
 * Keeps subkeys sorted by case-insensitive name, so that finding, adding and removing one share a
 * single binary search, while values stay in a plain list scanned from the front. New subkeys go
 * in at the position the search gives, which is what keeps the order valid.
 */
#include "platform/registry/src/key_node.h"

#include <algorithm>

namespace ks::registry {

// Gives the first position whose name is not less than `name`. That may be the end or another key,
// so callers test both: with "Alpha" and "Gamma" stored, "beta" gives 1.
size_t KeyNode::LowerBound(wstring_view name) const {
  auto it = std::lower_bound(subkeys_.begin(), subkeys_.end(), name,
                             [](const std::unique_ptr<KeyNode>& k, wstring_view n) {
                               return WCompareNoCase(k->name(), n) < 0;
                             });
  return static_cast<size_t>(it - subkeys_.begin());
}

KeyNode* KeyNode::FindSubkey(wstring_view name) const {
  size_t i = LowerBound(name);
  if (i < subkeys_.size() && WCompareNoCase(subkeys_[i]->name(), name) == 0) return subkeys_[i].get();
  return nullptr;
}

KeyNode* KeyNode::AddSubkey(wstring_view name, bool* created) {
  size_t i = LowerBound(name);
  bool exists = i < subkeys_.size() && WCompareNoCase(subkeys_[i]->name(), name) == 0;
  if (created) *created = !exists;
  // The list owns nodes through pointers, so an insert moves the pointers and leaves sibling nodes
  // where they are.
  if (!exists) subkeys_.insert(subkeys_.begin() + static_cast<ptrdiff_t>(i), std::make_unique<KeyNode>(wstring(name)));
  return subkeys_[i].get();
}

bool KeyNode::RemoveSubkey(wstring_view name) {
  size_t i = LowerBound(name);
  if (i >= subkeys_.size() || WCompareNoCase(subkeys_[i]->name(), name) != 0) return false;
  subkeys_.erase(subkeys_.begin() + static_cast<ptrdiff_t>(i));
  return true;
}

void KeyNode::Clear() {
  values_.clear();
  subkeys_.clear();
}

const Value* KeyNode::FindValue(wstring_view name) const {
  for (const Value& v : values_)
    if (WCompareNoCase(v.name, name) == 0) return &v;
  return nullptr;
}

// Replacing keeps the value's position and its stored spelling; a new name is appended, which can
// invalidate pointers obtained from FindValue.
void KeyNode::SetValue(wstring_view name, DWORD type, std::vector<BYTE> data) {
  for (Value& v : values_) {
    if (WCompareNoCase(v.name, name) == 0) {
      v.type = type;
      v.data = std::move(data);
      return;
    }
  }
  values_.push_back(Value{wstring(name), type, std::move(data)});
}

bool KeyNode::RemoveValue(wstring_view name) {
  auto it = std::find_if(values_.begin(), values_.end(),
                         [&](const Value& v) { return WCompareNoCase(v.name, name) == 0; });
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

}  // namespace ks::registry

// One registry key in memory: its name as created, its values in the order
// they were first set, and its subkeys in case-insensitive name order.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace ks::registry {

struct Value {
  wstring name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

class KeyNode {
 public:
  explicit KeyNode(wstring name = {}) : name_(std::move(name)) {}

  const wstring& name() const { return name_; }
  const std::vector<Value>& values() const { return values_; }
  const std::vector<std::unique_ptr<KeyNode>>& subkeys() const { return subkeys_; }

  KeyNode* FindSubkey(wstring_view name) const;
  // Returns the existing subkey of that name or a new one.
  KeyNode* AddSubkey(wstring_view name, bool* created = nullptr);
  bool RemoveSubkey(wstring_view name);
  void Clear();

  const Value* FindValue(wstring_view name) const;
  void SetValue(wstring_view name, DWORD type, std::vector<BYTE> data);
  bool RemoveValue(wstring_view name);

 private:
  size_t LowerBound(wstring_view name) const;

  wstring name_;
  std::vector<Value> values_;
  std::vector<std::unique_ptr<KeyNode>> subkeys_;
};

}  // namespace ks::registry

/*
 * Keeps two maps in step under one mutex: byKey_ orders the controls for lookup, and keyOf_
 * remembers each control's present key so that its old entry can be found when the key changes.
 * Enter, Update and Remove change both maps together. Choose and Erase take no lock themselves, so
 * their callers must hold it.
 */
#include "viewer3d/src/live/orbis_live_controls.h"

#include <cstdio>

#include "viewer3d/src/control/orbis.h"

namespace orbis3d {
namespace {

constexpr size_t kMaxKeyLength = 4095;

ks::wstring RightAligned(int value) {
  char digits[16];
  // The padding lets text order follow number order up to 999: " 50" sorts before "400", but
  // "1234" does too.
  std::snprintf(digits, sizeof digits, "%3d", value);
  return ks::ToUtf16(digits);
}

}  // namespace

ks::wstring LiveControlKey(ks::wstring_view modelName, ks::wstring_view background, int width, int height) {
  ks::wstring key;
  key.reserve(modelName.size() + background.size() + 10);
  key.append(modelName).append(u"|").append(background).append(u"|");
  key += RightAligned(width) + u"|" + RightAligned(height);
  if (key.size() > kMaxKeyLength) key.resize(kMaxKeyLength);
  return key;
}

LiveControls& LiveControls::Instance() {
  // Destroyed when the module unloads, which it does only once no control
  // lives: a registry left on the heap would outlive the code that knows it.
  static LiveControls registry;
  return registry;
}

void LiveControls::Erase(Orbis* control, const ks::wstring& key) {
  auto [first, last] = byKey_.equal_range(key);
  // Several controls may share a key, so the entry is matched by pointer; erasing by key would
  // drop the others.
  for (auto entry = first; entry != last; ++entry)
    if (entry->second == control) {
      byKey_.erase(entry);
      return;
    }
}

void LiveControls::Enter(Orbis* control, const ks::wstring& key) {
  std::lock_guard lock(mutex_);
  auto found = keyOf_.find(control);
  if (found != keyOf_.end()) Erase(control, found->second);
  byKey_.emplace(key, control);
  keyOf_[control] = key;
}

bool LiveControls::Update(Orbis* control, const ks::wstring& key) {
  std::lock_guard lock(mutex_);
  auto found = keyOf_.find(control);
  if (found == keyOf_.end()) return false;
  // Needs the old key, so it must run before found->second is overwritten.
  Erase(control, found->second);
  byKey_.emplace(key, control);
  found->second = key;
  return true;
}

bool LiveControls::Remove(Orbis* control) {
  std::lock_guard lock(mutex_);
  auto found = keyOf_.find(control);
  if (found == keyOf_.end()) return false;
  Erase(control, found->second);
  keyOf_.erase(found);
  return true;
}

Orbis* LiveControls::Choose(const ks::wstring& key) const {
  if (keyOf_.size() == 1) return keyOf_.begin()->first;
  auto exact = byKey_.find(key);
  if (exact != byKey_.end()) return exact->second;
  for (const auto& [entryKey, control] : byKey_) {
    const size_t bar = entryKey.rfind(u'|');
    const ks::wstring_view cut = ks::wstring_view(entryKey).substr(0, bar == ks::wstring::npos ? entryKey.size() : bar);
    // For the key "||300|999" an entry "||250|120" is passed over and "||400|300" is chosen.
    if (cut.compare(key) >= 0) return control;
  }
  return nullptr;
}

ks::ComPtr<Orbis> LiveControls::Find(const ks::wstring& key) const {
  std::lock_guard lock(mutex_);
  Orbis* control = Choose(key);
  ks::ComPtr<Orbis> counted;
  // Attach takes over the reference that TryAddRef has just added.
  if (control && control->TryAddRef()) counted.Attach(control);
  return counted;
}

size_t LiveControls::Count() const {
  std::lock_guard lock(mutex_);
  return keyOf_.size();
}

}  // namespace orbis3d

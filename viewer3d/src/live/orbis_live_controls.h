// The registry of live controls: one per process, from a control's key
// (its model name, Background text and pixel size) to the control, so that
// a second, empty control a host makes to print or copy a view finds the
// one that shows it.
//
//   auto& live = orbis3d::LiveControls::Instance();
//   live.Enter(this, orbis3d::LiveControlKey(modelName, background, 400, 300));
//   ks::ComPtr<Orbis> shown = live.Find(orbis3d::LiveControlKey(modelName, background, w, h));
//
// Controls of one process may run on several threads: every call takes the
// registry's lock, and Find hands out a counted reference taken under it,
// never one to a control whose count already reached 0 (a control being
// destroyed, whose destructor removes its entry under the same lock).
#pragma once

#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"

class Orbis;

namespace orbis3d {

// "%s|%s|%3d|%3d": model name, Background text, width and height right-
// aligned in three characters, built in at most 4095 characters (longer
// texts are cut).
ks::wstring LiveControlKey(ks::wstring_view modelName, ks::wstring_view background, int width, int height);

class LiveControls {
 public:
  static LiveControls& Instance();

  // Updates the control's entry, or adds it when it has none.
  void Enter(Orbis* control, const ks::wstring& key);
  // Moves an existing entry to the new key; false when there is none.
  bool Update(Orbis* control, const ks::wstring& key);
  bool Remove(Orbis* control);
  // The control to draw for `key`: the only one when there is one, the
  // entry of exactly this key, else the first (in key order) whose key
  // without its last "|" part sorts at or after `key`; null otherwise.
  ks::ComPtr<Orbis> Find(const ks::wstring& key) const;
  size_t Count() const;

 private:
  Orbis* Choose(const ks::wstring& key) const;
  void Erase(Orbis* control, const ks::wstring& key);

  mutable std::mutex mutex_;
  // Ordinal order of the UTF-16 keys; controls under one key in the order
  // they came.
  std::multimap<ks::wstring, Orbis*> byKey_;
  std::unordered_map<Orbis*, ks::wstring> keyOf_;
};

}  // namespace orbis3d

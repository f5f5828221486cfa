// The control map of a window or dialog: (control window, notification
// code) pairs bound to member handlers of T that take the message's data.
//
//   class MyDialog : public VelDialog<MyDialog> {
//     void OnApply(LPARAM);
//     void OnInitDialog() override { AddControl(GetDlgItem(m_hwnd, 10), BN_CLICKED, &MyDialog::OnApply); }
//   };
//
// Pairs are ordered by the handle (unsigned) and then the code (signed);
// adding a pair that is present keeps the first handler; a pair that is not
// in the map is ignored.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/base/types.h"
#include "platform/ui/window_types.h"

template <class T>
class VelControlContainer {
 public:
  using Handler = void (T::*)(LPARAM);

  virtual ~VelControlContainer() = default;

  // False when the pair was there already (its first handler stays).
  bool AddControl(HWND control, int code, Handler handler) {
    return m_controls.emplace(Key(control, code), handler).second;
  }
  // Runs the handler of the pair; false when there is none.
  bool DispatchControl(T* owner, HWND control, int code, LPARAM data) const {
    auto found = m_controls.find(Key(control, code));
    if (found == m_controls.end()) return false;
    (owner->*(found->second))(data);
    return true;
  }
  void RemoveAllControls() { m_controls.clear(); }

 private:
  static std::pair<uintptr_t, int> Key(HWND control, int code) { return {reinterpret_cast<uintptr_t>(control), code}; }

  std::map<std::pair<uintptr_t, int>, Handler> m_controls;
};

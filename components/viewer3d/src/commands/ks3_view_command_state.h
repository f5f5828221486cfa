// KS3_ViewCommandState: what a view command tells the command bar about
// its control: flags (8 checked; 1 or 2 not available), a number of the
// command's own and an optional caption that renames the control. The
// caption is owned and copied with the state; no caption is not an empty
// one.
//
//   ksviewer::KS3_ViewCommandState state = component->GetCommandState(1096);
//   if (state.IsChecked()) ...
//   if (state.value == 0 && state.caption) Rename(*state.caption);
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/wstr.h"

namespace ksviewer {

struct KS3_ViewCommandState {
  static constexpr uint32_t kChecked = 8;
  static constexpr uint32_t kUnavailableMask = 3;

  uint32_t flags = 0;
  int32_t value = 0;
  std::optional<ks::wstring> caption;

  bool IsChecked() const { return (flags & kChecked) != 0; }
  bool IsAvailable() const { return (flags & kUnavailableMask) == 0; }
};

}  // namespace ksviewer

// The view record: construction, touching and copying.
#include "viewer2d/src/viewing/plv_view_state.h"

#include "platform/base/environment.h"

namespace plover {

std::u16string PlvCurrentUserName() {
  // The signed-in user stays for the process; asking the system each time
  // reads the user database for every view touched.
  static const std::u16string name = [] {
    WCHAR buffer[PlvViewState::kMaxText + 1] = {};
    DWORD size = PlvViewState::kMaxText + 1;
    if (!GetUserNameW(buffer, &size)) return std::u16string();
    return std::u16string(ks::WView(buffer));
  }();
  return name;
}

PlvViewState::PlvViewState() : created(VelTime::Now()), changed(created) {
  creator = PlvCurrentUserName();
  changer = creator;
}

void PlvViewState::Touch() {
  changed = VelTime::Now();
  changer = PlvCurrentUserName();
}

void PlvViewState::CopyFrom(const PlvViewState& other) {
  id = other.id;
  next = other.next;
  start = other.start;
  autoJump = other.autoJump;
  hide = other.hide;
  dpm = other.dpm;
  angle = other.angle;
  posX = other.posX;
  posY = other.posY;
  created = other.created;
  changed = other.changed;
  creator = other.creator;
  changer = other.changer;
}

}  // namespace plover

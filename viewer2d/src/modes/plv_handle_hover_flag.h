// PlvHandleHoverFlag: whether the pointer rests on a handle of the selected
// object, which makes an editor repaint once on entering a handle and once
// on leaving it. Each control runs on its own window thread, so the flag is
// one per thread and per handler class: controls never see each other's
// pointer, and no lock is needed.
//
//   bool& onHandle = PlvHandleHoverFlag<PlvMarkupEditor>();
//   if (!onHandle) HoverRepaint();
//   onHandle = true;
#pragma once

namespace plover {

template <class Handler>
bool& PlvHandleHoverFlag() {
  thread_local bool onHandle = false;
  return onHandle;
}

}  // namespace plover

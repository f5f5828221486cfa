// Where the kernel's child cursor of each assembly stands. The kernel keeps
// one cursor per assembly (GetFirstChild restarts it, GetNextChild steps
// it), shared by everyone who walks that assembly: the scene link notes
// each move it makes, so that a node object asking for its next sibling
// knows whether one step of the cursor reaches it or the walk must start
// again, whatever else (the control's own walks) moved the cursor in
// between. The cursor is known by the child it handed out, not by how far
// it went: a sibling removed or added before it moves every later child's
// place, but not the child a step goes on from.
//
//   ChildCursors cursors;
//   cursors.Moved(parent, found);       // after GetFirstChild or GetNextChild
//   if (cursors.LastHandedOut(parent) == child) ...one step reaches the sibling after child
#pragma once

#include <unordered_map>

class ChildCursors {
 public:
  // The child the cursor of `assembly` handed out last; -1 when it is
  // unknown or at the end.
  int LastHandedOut(int assembly) { return Of(assembly).child; }
  // The cursor was restarted or stepped and handed out `found` (-1: none).
  void Moved(int assembly, int found) { Of(assembly).child = found; }
  // A new scene: no cursor is known.
  void Forget() {
    cursors_.clear();
    last_ = nullptr;
  }

 private:
  struct Cursor {
    int child = -1;
  };
  // A walk asks of one assembly many times in a row: the last one is at
  // hand (an element's address stays valid while the map grows).
  Cursor& Of(int assembly) {
    if (last_ && lastAssembly_ == assembly) return *last_;
    lastAssembly_ = assembly;
    last_ = &cursors_[assembly];
    return *last_;
  }

  std::unordered_map<int, Cursor> cursors_;
  int lastAssembly_ = 0;
  Cursor* last_ = nullptr;
};

// How far the kernel's child cursor of each assembly has moved. The kernel
// keeps one cursor per assembly (GetFirstChild restarts it, GetNextChild
// steps it), shared by everyone who walks that assembly: the scene link
// notes each move it makes, so that a node object asking for its next
// sibling knows whether one step of the cursor reaches it or the walk must
// start again, whatever else (the control's own walks) moved the cursor in
// between.
//
//   ChildCursors cursors;
//   cursors.Restarted(parent, found);   // after GetFirstChild
//   cursors.Stepped(parent, found);     // after GetNextChild
//   if (cursors.HandedOut(parent) == ordinal - 1) ...one step reaches it
#pragma once

#include <unordered_map>

class ChildCursors {
 public:
  // The children the cursor of `assembly` has handed out since it was
  // restarted; 0 when it is unknown or at the end.
  int HandedOut(int assembly) { return Of(assembly); }
  // The cursor was restarted; `found`: it handed out the first child.
  void Restarted(int assembly, bool found) { Of(assembly) = found ? 1 : 0; }
  // The cursor stepped; `found`: it handed out another child.
  void Stepped(int assembly, bool found) {
    int& count = Of(assembly);
    count = found && count > 0 ? count + 1 : 0;
  }
  // A new scene: no cursor is known.
  void Forget() {
    counts_.clear();
    last_ = nullptr;
  }

 private:
  // A walk asks of one assembly many times in a row: the last one is at
  // hand (an element's address stays valid while the map grows).
  int& Of(int assembly) {
    if (last_ && lastAssembly_ == assembly) return *last_;
    lastAssembly_ = assembly;
    last_ = &counts_[assembly];
    return *last_;
  }

  std::unordered_map<int, int> counts_;
  int lastAssembly_ = 0;
  int* last_ = nullptr;
};

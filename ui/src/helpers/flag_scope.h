// FlagScope: sets a flag while it lives and gives back the value it had,
// on every way out (the trees' updating and applying flags).
//
//   { ksui::FlagScope updating(updating_);  Fill(); }   // updating_ as before
#pragma once

namespace ksui {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = previous_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool previous_;
};

}  // namespace ksui

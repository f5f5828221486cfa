// Outputs written where no one sees them until they are whole, and a run
// ended by SIGINT, SIGTERM or SIGHUP that leaves none of them half-written.
//
//   plover_run::RemoveStagedOutputsOnSignals();       // once, early in main
//   plover_run::StagedOutput out("/out/page.emf");
//   control.SaveAsEMF(out.Path(), ...);                // "/out/.plover-run-Ab12Cd/page.emf"
//   if (!out.Commit()) ...                             // renamed over /out/page.emf
//
// Each output gets a private folder beside its target (mode 0700, so the
// rename into place stays on one file system); the control's own
// temporary files for it land there too. The folder goes when the output
// is committed or dropped, and on those signals, which write what happened
// on the standard error and then end the process as they would have. An
// output's other files (the binaries beside a document XML) move out of
// the folder before the output itself.
#pragma once

#include <string>

namespace plover_run {

class StagedOutput {
 public:
  // Makes the private folder beside `target`; Ok() is false when it cannot
  // be made (the target's folder is missing or closed).
  explicit StagedOutput(std::string target);
  ~StagedOutput();
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;

  bool Ok() const { return !folder_.empty(); }
  // Where the output is written: the target's name inside the folder.
  const std::string& Path() const { return path_; }
  // The folder itself, with its separator.
  std::string Folder() const { return folder_ + "/"; }
  // Every other file of the folder into the target's folder, then the
  // output over its target; false when it is missing or cannot be moved.
  bool Commit();

 private:
  void Drop();
  std::string target_, folder_, path_;
  int slot_ = -1;
};

// Installs the handlers of SIGINT, SIGTERM and SIGHUP (a signal the
// program already handles is left to it); the run's temporary folder goes
// too. SIGPIPE is ignored: a closed output fails its write.
void RemoveStagedOutputsOnSignals();

}  // namespace plover_run

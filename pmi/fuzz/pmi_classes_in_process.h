// The PMI server's classes made reachable inside this process while a
// scope lasts, for the programs that link the classes rather than load the
// server (the fuzz target, its seed writer, the replay of its findings):
// the plane's reader makes its annotations, leaders and proxies by class
// id, and those calls find the class objects registered here before the
// registry.
//
//   {
//     const pmi_fuzz::InProcessPmiClasses classes;   // on a COM thread
//     plane->LoadFromMSXML(node);
//   }                                                 // revoked again
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace pmi_fuzz {

class InProcessPmiClasses {
 public:
  // Registers the class object of every PMI class with CoRegisterClassObject;
  // a class that cannot be registered ends the program (a run without it
  // would test nothing).
  InProcessPmiClasses();
  ~InProcessPmiClasses();
  InProcessPmiClasses(const InProcessPmiClasses&) = delete;
  InProcessPmiClasses& operator=(const InProcessPmiClasses&) = delete;

 private:
  std::vector<DWORD> cookies_;
};

}  // namespace pmi_fuzz

/*
 * Collects the call and menu options into one list of steps and runs them against the control. A
 * single pass over argv keeps their order across both kinds, which matters because an
 * --answer-file step has to come before the step that opens the dialog. RunScript sends each step
 * to the call runner or to RunMenuStep by its kind.
 */
#include "examples/view3d-run/script_options.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "examples/view3d-run/menu_options.h"
#include "viewer3d/iorbis.h"

namespace view3d_run {
namespace {

// The menu options: their step, or false (with `error` set) for a bad value.
bool MenuStep(const std::string& option, const std::string& value, ScriptStep& step, std::string& error) {
  if (option == "--menu") {
    step = {ScriptStep::Kind::kMenu, value, {}};
  } else if (option == "--answer-file") {
    step = {ScriptStep::Kind::kAnswerFile, value, {}};
  } else {
    char* end = nullptr;
    const long command = std::strtol(value.c_str(), &end, 10);
    // Limiting the number to 1 through INT32_MAX lets RunMenuStep convert the same text again with
    // atoi without a check.
    if (value.empty() || *end != '\0' || command <= 0 || command > INT32_MAX) {
      error = "--choose " + value + ": expected a command number";
      return false;
    }
    step = {ScriptStep::Kind::kChoose, value, {}};
  }
  return true;
}

// Setting a file answer needs no control, so it is handled before IOrbis is asked for.
bool RunMenuStep(IDispatch& control, const ScriptStep& step) {
  if (step.kind == ScriptStep::Kind::kAnswerFile) return AnswerFileDialog(step.name);
  ks::ComPtr<IOrbis> orbis;
  if (FAILED(control.QueryInterface(IID_IOrbis, orbis.PutVoid())) || !orbis) return false;
  if (step.kind == ScriptStep::Kind::kMenu) return PrintMenu(*orbis, step.name);
  return ChooseMenuCommand(*orbis, std::atoi(step.name.c_str()));
}

}  // namespace

bool TakeScriptOptions(int& argc, char** argv, std::vector<ScriptStep>& steps, std::string& error) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool call = examples::IsCallOption(option);
    const bool menu = option == "--menu" || option == "--choose" || option == "--answer-file";
    if (!call && !menu) {
      argv[kept++] = argv[i];
      continue;
    }
    if (i + 1 >= argc) {
      error = option + " needs a value";
      return false;
    }
    // The next argument is the value whatever it looks like, even one that starts with "--".
    const std::string value = argv[++i];
    ScriptStep step{ScriptStep::Kind::kCall, {}, {}};
    if (call ? !examples::ParseCallStep(option, value, step.call, error) : !MenuStep(option, value, step, error))
      return false;
    steps.push_back(std::move(step));
  }
  argc = kept;
  argv[argc] = nullptr;
  return true;
}

// Each step runs before all is consulted, so a failed step does not stop the later ones; an empty
// list succeeds.
bool RunScript(IDispatch& control, const std::vector<ScriptStep>& steps) {
  bool all = true;
  for (const ScriptStep& step : steps)
    all = (step.kind == ScriptStep::Kind::kCall ? examples::RunCallStep(control, step.call)
                                                : RunMenuStep(control, step)) &&
          all;
  return all;
}

}  // namespace view3d_run

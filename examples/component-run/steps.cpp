/*
 * Turns the command line into a Command: the ProgID, a few settings and the steps in the order
 * they were given. ParseCommand looks each option up in kOptions and hands its value to that row's
 * function, which checks the text and either fills a setting or appends a Step. Small parsers for
 * numbers, points and keys are shared between these functions. The first refusal ends the parse
 * with a message in error, and the Command then holds whatever was taken up to that point, so it
 * is not fit to run.
 */
#include "examples/component-run/steps.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "examples/component-run/control_steps.h"

#include "platform/ui/messages.h"

namespace component_run {

const char kUsage[] =
    "usage: component-run PROGID [--size WxH] [--answers FILE] [--window] STEP...\n"
    "steps: --perform VERB[:PARAMS] | --post VERB[:PARAMS] | --check VERB | --ui-state VERB\n"
    "       --call MEMBER[:ARG] | --wait MS | --paint OUT.png | --click X,Y | --dblclick X,Y\n"
    "       --drag X1,Y1,X2,Y2 | --key [CTRL+][SHIFT+][ALT+]NAME | --status | --list-views\n"
    "       --tree-views | --bar | --command ID[:INDEX] | --dialog-dump\n"
    "       --dialog text ID=TEXT|click ID|check ID=0|1|select ID=INDEX|key NAME\n"
    "       --tree-select PATH | --row-select NAME[;NAME...] | --row-activate NAME | --row-rclick NAME\n"
    "       --column-click N | --panes | --navbar | --rclick X,Y\n";

namespace {

// Digits only, so a sign, a space or an empty text is refused, which strtoul alone would let
// through. Nine digits at most keep the value within 32 bits, the size of unsigned long on
// Windows; a limit such as 0x7FFFFFFF is thus never reached.
bool ParseNumber(const std::string& text, unsigned long limit, unsigned long& value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::strtoul(text.c_str(), nullptr, 10);
  return value <= limit;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  // "800x600" splits at 3 into 800 and 600. Width and height are written only once both have
  // passed, so a refused size leaves the earlier values alone.
  const size_t x = text.find('x');
  unsigned long w = 0, h = 0;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), 16384, w) ||
      !ParseNumber(text.substr(x + 1), 16384, h) || w == 0 || h == 0)
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// "X,Y" or "X1,Y1,X2,Y2": `count` numbers of at most 16384.
bool ParsePoints(const std::string& text, int count, int* points) {
  size_t from = 0;
  for (int i = 0; i < count; ++i) {
    const size_t comma = text.find(',', from);
    // A comma must follow each number but the last, and none may follow that one. With count 2,
    // "10" fails at the first number and "10,20,30" at the second.
    if ((comma == std::string::npos) != (i == count - 1)) return false;
    unsigned long value = 0;
    if (!ParseNumber(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), 16384, value))
      return false;
    points[i] = static_cast<int>(value);
    from = comma + 1;
  }
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The virtual key of a key's name; 0 for none.
WPARAM KeyOfName(const std::string& name) {
  static const std::pair<const char*, WPARAM> kKeys[] = {
      {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},
      {"SPACE", VK_SPACE},   {"BACK", VK_BACK},     {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT},
      {"HOME", VK_HOME},     {"END", VK_END},       {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},
      {"UP", VK_UP},         {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}};
  for (const auto& [key, code] : kKeys)
    if (name == key) return code;
  // The virtual key codes of digits and letters equal their upper-case ASCII codes, so the name
  // must have gone through Upper first, as ParseKeys does.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return static_cast<WPARAM>(name[0]);
  // F alone is the letter, taken above; F5 gives n = 5 and VK_F1 + 4, which is VK_F5.
  if (name.size() >= 2 && name[0] == 'F') {
    unsigned long n = 0;
    if (ParseNumber(name.substr(1), 12, n) && n >= 1) return VK_F1 + n - 1;
  }
  return 0;
}

// "[CTRL+][SHIFT+][ALT+]NAME": the modifiers in the order given, then the key.
bool ParseKeys(const std::string& text, std::vector<WPARAM>& keys) {
  static const std::pair<const char*, WPARAM> kModifiers[] = {
      {"CTRL+", VK_CONTROL}, {"SHIFT+", VK_SHIFT}, {"ALT+", VK_MENU}};
  std::string rest = Upper(text);
  // Passes repeat until one finds no prefix, so the modifiers may come in any order. For
  // "shift+ctrl+a" the first pass takes SHIFT+, the second CTRL+, and the third leaves A as the
  // key.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, code] : kModifiers)
      if (rest.size() > std::strlen(prefix) && rest.rfind(prefix, 0) == 0) {
        keys.push_back(code);
        rest.erase(0, std::strlen(prefix));
        found = true;
      }
  }
  // A prefix with nothing after it is left in rest, so "CTRL+" alone names no key and fails here.
  const WPARAM key = KeyOfName(rest);
  if (key == 0) return false;
  keys.push_back(key);
  return true;
}

// One row of kOptions: an option and the function that takes its value. The functions share one
// signature so that a plain pointer will do, and the templates below fix the step kind at compile
// time.
struct Option {
  const char* name;
  // When false, the next argument is left to be read as an option, and take gets an empty value.
  bool takesValue;
  // Takes the option's value into the command; false with `error` set.
  bool (*take)(const std::string& option, const std::string& value, Command& command, std::string& error);
};

// A step named by the value.
Step& AddStep(Command& command, StepKind kind, const std::string& value) {
  Step& step = command.steps.emplace_back();
  step.kind = kind;
  step.name = value;
  return step;
}

// VERB[:TEXT]
template <StepKind kind>
bool TakeSplit(const std::string& option, const std::string& value, Command& command, std::string& error) {
  Step& step = AddStep(command, kind, value);
  // Only the first colon splits: "Open:a:b" gives the name Open and the argument a:b. "Open:" sets
  // hasArgument with an empty text, which a member call passes on as an argument, unlike a plain
  // "Open".
  if (const size_t colon = value.find(':'); colon != std::string::npos) {
    step.name = value.substr(0, colon);
    step.argument = value.substr(colon + 1);
    step.hasArgument = true;
  }
  if (!step.name.empty()) return true;
  error = option + " needs a name";
  return false;
}

template <StepKind kind>
bool TakeName(const std::string& option, const std::string& value, Command& command, std::string& error) {
  AddStep(command, kind, value);
  if (!value.empty()) return true;
  error = option + " needs a name";
  return false;
}

// count is both what ParsePoints demands and what picks the message. Press reads points[2] and
// points[3] for a Drag, so that kind needs 4.
template <StepKind kind, int count>
bool TakePoints(const std::string& option, const std::string& value, Command& command, std::string& error) {
  if (ParsePoints(value, count, AddStep(command, kind, value).points)) return true;
  error = option + (count == 4 ? " takes X1,Y1,X2,Y2: " : " takes X,Y: ") + value;
  return false;
}

bool TakeWait(const std::string&, const std::string& value, Command& command, std::string& error) {
  unsigned long ms = 0;
  if (!ParseNumber(value, 3600000, ms)) {
    error = "--wait takes milliseconds, at most an hour: " + value;
    return false;
  }
  AddStep(command, StepKind::Wait, value).milliseconds = static_cast<unsigned>(ms);
  return true;
}

bool TakeKey(const std::string&, const std::string& value, Command& command, std::string& error) {
  if (ParseKeys(value, AddStep(command, StepKind::Key, value).keys)) return true;
  error = "--key takes [CTRL+][SHIFT+][ALT+]NAME, NAME a letter, a digit, F1-F12 or a key's name: " + value;
  return false;
}

// A step without a value.
template <StepKind kind>
bool TakeBare(const std::string& option, const std::string&, Command& command, std::string&) {
  AddStep(command, kind, option.substr(2));
  return true;
}

// ID[:INDEX]
bool TakeCommand(const std::string&, const std::string& value, Command& command, std::string& error) {
  Step& step = AddStep(command, StepKind::Command, value);
  const size_t colon = value.find(':');
  unsigned long id = 0, index = 0;
  if (ParseNumber(value.substr(0, colon), 0x7FFFFFFF, id) &&
      (colon == std::string::npos || ParseNumber(value.substr(colon + 1), 0x7FFFFFFF, index))) {
    step.points[0] = static_cast<int>(id);
    // -1 marks a missing index, which a parsed one can never be: "57:3" gives 57 and 3, "57" gives
    // 57 and -1.
    step.points[1] = colon == std::string::npos ? -1 : static_cast<int>(index);
    return true;
  }
  error = "--command takes ID[:INDEX]: " + value;
  return false;
}

// Any text, also an empty one.
template <StepKind kind>
bool TakeText(const std::string&, const std::string& value, Command& command, std::string&) {
  AddStep(command, kind, value);
  return true;
}

bool TakeColumn(const std::string&, const std::string& value, Command& command, std::string& error) {
  unsigned long column = 0;
  if (ParseNumber(value, 255, column)) {
    AddStep(command, StepKind::ColumnClick, value).points[0] = static_cast<int>(column);
    return true;
  }
  error = "--column-click takes a column number from 0: " + value;
  return false;
}

bool TakeDialog(const std::string&, const std::string& value, Command& command, std::string& error) {
  AddStep(command, StepKind::Dialog, value);
  // An empty result is taken to mean that the text fits none of the forms; the step itself keeps
  // the text as typed.
  if (!DialogAnswerOfStep(value).empty()) return true;
  error = "--dialog takes text ID=TEXT, click ID, check ID=0|1, select ID=INDEX or key NAME: " + value;
  return false;
}

bool TakeSize(const std::string&, const std::string& value, Command& command, std::string& error) {
  if (ParseSize(value, command.width, command.height)) return true;
  error = "--size takes WxH, from 1x1 to 16384x16384: " + value;
  return false;
}

bool TakeAnswers(const std::string&, const std::string& value, Command& command, std::string& error) {
  // A non-empty name shows that the option came before; an empty one cannot get past the check
  // below, so it never hides a repeat.
  if (!command.answers.empty()) {
    error = "--answers comes once";
    return false;
  }
  command.answers = value;
  if (!value.empty()) return true;
  error = "--answers needs a file";
  return false;
}

bool TakeWindow(const std::string&, const std::string&, Command& command, std::string&) {
  command.window = true;
  return true;
}

// A new option needs a row here, and a new step kind also needs a case in RunStep. Names must stay
// distinct, since the lookup does not stop at the first match and a later row would win.
constexpr Option kOptions[] = {
    {"--size", true, TakeSize},
    {"--answers", true, TakeAnswers},
    {"--window", false, TakeWindow},
    {"--perform", true, TakeSplit<StepKind::Perform>},
    {"--post", true, TakeSplit<StepKind::Post>},
    {"--check", true, TakeName<StepKind::Check>},
    {"--ui-state", true, TakeName<StepKind::UiState>},
    {"--call", true, TakeSplit<StepKind::Call>},
    {"--wait", true, TakeWait},
    {"--paint", true, TakeName<StepKind::Paint>},
    {"--click", true, TakePoints<StepKind::Click, 2>},
    {"--dblclick", true, TakePoints<StepKind::DoubleClick, 2>},
    {"--drag", true, TakePoints<StepKind::Drag, 4>},
    {"--key", true, TakeKey},
    {"--status", false, TakeBare<StepKind::Status>},
    {"--list-views", false, TakeBare<StepKind::ListViews>},
    {"--tree-views", false, TakeBare<StepKind::TreeViews>},
    {"--bar", false, TakeBare<StepKind::Bar>},
    {"--command", true, TakeCommand},
    {"--dialog", true, TakeDialog},
    {"--dialog-dump", false, TakeBare<StepKind::DialogDump>},
    {"--tree-select", true, TakeName<StepKind::TreeSelect>},
    {"--row-select", true, TakeName<StepKind::RowSelect>},
    {"--row-activate", true, TakeName<StepKind::RowActivate>},
    {"--row-rclick", true, TakeText<StepKind::RowRightClick>},
    {"--column-click", true, TakeColumn},
    {"--control-call", true, TakeSplit<StepKind::ControlCall>},
    {"--control-get", true, TakeName<StepKind::ControlGet>},
    {"--control-set", true, TakeSplit<StepKind::ControlSet>},
    {"--clipboard", false, TakeBare<StepKind::Clipboard>},
    {"--clipboard-put", true, TakeSplit<StepKind::ClipboardPut>},
    {"--panes", false, TakeBare<StepKind::Panes>},
    {"--navbar", false, TakeBare<StepKind::NavBar>},
    {"--rclick", true, TakePoints<StepKind::RightClick, 2>},
};

}  // namespace

bool ParseCommand(int argc, char** argv, Command& command, std::string& error) {
  // The count is tested first, so argv[1] is not read when it is absent. A leading dash means an
  // option stands where the ProgID belongs.
  if (argc < 2 || argv[1][0] == '-' || !argv[1][0]) {
    error = "the ProgID comes first";
    return false;
  }
  command.progId = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const Option* found = nullptr;
    for (const Option& o : kOptions)
      if (option == o.name) found = &o;
    if (!found) {
      error = "unknown option " + option;
      return false;
    }
    std::string value;
    if (found->takesValue) {
      if (i + 1 >= argc) {
        error = option + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, so --perform --status performs a verb
      // named --status. Advancing i keeps it from being read as an option too.
      value = argv[++i];
    }
    if (!found->take(option, value, command, error)) return false;
  }
  return true;
}

}  // namespace component_run

#include "examples/component-run/steps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace component_run {

const char kUsage[] =
    "usage: component-run PROGID [--size WxH] [--perform VERB[:PARAMS]] [--post VERB[:PARAMS]]\n"
    "                     [--check VERB] [--ui-state VERB] [--call MEMBER[:ARG]] [--wait MS]\n"
    "                     [--paint OUT.png] [--click X,Y] [--dblclick X,Y] [--drag X1,Y1,X2,Y2]\n";

namespace {

struct StepOption {
  const char* name;
  StepKind kind;
  bool splits;  // VERB[:TEXT]
};

constexpr StepOption kStepOptions[] = {
    {"--perform", StepKind::Perform, true}, {"--post", StepKind::Post, true},
    {"--check", StepKind::Check, false},    {"--ui-state", StepKind::UiState, false},
    {"--call", StepKind::Call, true},       {"--wait", StepKind::Wait, false},
    {"--paint", StepKind::Paint, false},    {"--click", StepKind::Click, false},
    {"--dblclick", StepKind::DoubleClick, false}, {"--drag", StepKind::Drag, false},
};


bool ParseNumber(const std::string& text, unsigned long limit, unsigned long& value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::strtoul(text.c_str(), nullptr, 10);
  return value <= limit;
}

bool ParseSize(const std::string& text, int& width, int& height) {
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
    if ((comma == std::string::npos) != (i == count - 1)) return false;
    unsigned long value = 0;
    if (!ParseNumber(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), 16384, value))
      return false;
    points[i] = static_cast<int>(value);
    from = comma + 1;
  }
  return true;
}

}  // namespace

bool ParseCommand(int argc, char** argv, Command& command, std::string& error) {
  if (argc < 2 || argv[1][0] == '-' || !argv[1][0]) {
    error = "the ProgID comes first";
    return false;
  }
  command.progId = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      error = option + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    if (option == "--size") {
      if (!ParseSize(value, command.width, command.height)) {
        error = "--size takes WxH, from 1x1 to 16384x16384: " + value;
        return false;
      }
      continue;
    }
    const StepOption* found = nullptr;
    for (const StepOption& o : kStepOptions)
      if (option == o.name) found = &o;
    if (!found) {
      error = "unknown option " + option;
      return false;
    }
    Step step;
    step.kind = found->kind;
    step.name = value;
    if (found->splits) {
      if (const size_t colon = value.find(':'); colon != std::string::npos) {
        step.name = value.substr(0, colon);
        step.argument = value.substr(colon + 1);
        step.hasArgument = true;
      }
    }
    if (step.kind == StepKind::Wait) {
      unsigned long ms = 0;
      if (!ParseNumber(value, 3600000, ms)) {
        error = "--wait takes milliseconds, at most an hour: " + value;
        return false;
      }
      step.milliseconds = static_cast<unsigned>(ms);
    }
    if (step.kind == StepKind::Click || step.kind == StepKind::DoubleClick || step.kind == StepKind::Drag) {
      const int count = step.kind == StepKind::Drag ? 4 : 2;
      if (!ParsePoints(value, count, step.points)) {
        error = option + (count == 4 ? " takes X1,Y1,X2,Y2: " : " takes X,Y: ") + value;
        return false;
      }
    }
    if (step.name.empty()) {
      error = option + " needs a name";
      return false;
    }
    command.steps.push_back(step);
  }
  return true;
}

}  // namespace component_run

#include "tools/enrol32/src/enrol_command_line.h"

namespace enrol32 {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

EnrolCommand ParseEnrolCommandLine(std::string_view text) {
  EnrolCommand command;
  if (text.empty()) return command;
  if (text[0] != '-' && text[0] != '/') {
    command.script = std::string(text);
    return command;
  }
  command.silent = text.size() > 1 && (text[1] == 's' || text[1] == 'S');
  text.remove_prefix(text.size() > 1 ? 2 : 1);
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  command.script = std::string(text);
  return command;
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace enrol32

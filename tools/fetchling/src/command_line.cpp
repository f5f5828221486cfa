#include "tools/fetchling/src/command_line.h"

#include "platform/base/url_cache.h"
#include "tools/fetchling/src/fetchling_texts.h"
#include "utility/vel_error.h"

namespace fetchling {
namespace {

struct Token {
  ks::wstring_view text;  // from its start to the end of the line
  bool quoted;
};

// Where the token starting at `at` ends in `raw`, and where the next one
// starts (past the end when there is none).
size_t NextStart(ks::wstring_view raw, size_t at) {
  if (raw[at] == u'"') {
    const size_t close = raw.find(u'"', at + 1);
    return close == ks::wstring_view::npos ? raw.size() : close + 2;
  }
  const size_t blank = raw.find(u' ', at);
  return blank == ks::wstring_view::npos ? raw.size() : blank + 1;
}

ks::wstring Cut(Token token) {
  ks::wstring_view text = token.text;
  if (token.quoted) {
    text.remove_prefix(1);
    return ks::wstring(text.substr(0, text.find(u'"')));
  }
  return ks::wstring(text.substr(0, text.find(u' ')));
}

void CheckUrl(const ks::wstring& text) {
  if (FAILED(IsValidURL(nullptr, text.c_str(), 0))) throw VelError(kInvalidUrl);
}

}  // namespace

ks::wstring JoinArguments(int argc, const char* const* argv) {
  ks::wstring raw;
  for (int i = 0; i < argc; ++i) {
    const ks::wstring argument = ks::ToUtf16(argv[i]);
    if (i > 0) raw += u' ';
    if (argument.empty() || argument.find(u' ') != ks::wstring::npos)
      raw += u'"' + argument + u'"';
    else
      raw += argument;
  }
  return raw;
}

std::vector<ks::wstring> SplitCommandLine(ks::wstring_view raw) {
  std::vector<ks::wstring> tokens;
  if (raw.empty()) return tokens;
  size_t at = NextStart(raw, 0);  // past the program name
  while (at < raw.size() && tokens.size() < 3) {
    tokens.push_back(Cut({raw.substr(at), raw[at] == u'"'}));
    at = NextStart(raw, at);
  }
  return tokens;
}

bool IsSilentFlag(ks::wstring_view token) {
  return token.size() >= 2 && (token[0] == u'-' || token[0] == u'/') && (token[1] == u's' || token[1] == u'S');
}

bool AsksForSilence(ks::wstring_view raw) {
  const std::vector<ks::wstring> tokens = SplitCommandLine(raw);
  return tokens.size() >= 2 && IsSilentFlag(tokens[0]);
}

Arguments ParseCommandLine(ks::wstring_view raw) {
  const std::vector<ks::wstring> tokens = SplitCommandLine(raw);
  // The count is checked before the option is read: "-s" alone is short of
  // two tokens like any other single token.
  if (tokens.size() < 2) throw VelError(kShortUsage);
  Arguments args;
  args.silent = IsSilentFlag(tokens[0]);
  const char16_t* usage = args.silent ? kSilentUsage : kShortUsage;
  for (const ks::wstring& token : tokens)
    if (token.size() > kMaxArgument) throw VelError(usage);
  if (args.silent) {
    if (tokens.size() < 3) throw VelError(kSilentUsage);
    args.source = tokens[1];
    args.destination = tokens[2];
  } else {
    args.source = tokens[0];
    args.destination = tokens[1];
    if (tokens.size() == 3) args.description = tokens[2];
  }
  CheckUrl(args.source);
  CheckUrl(args.destination);
  return args;
}

}  // namespace fetchling

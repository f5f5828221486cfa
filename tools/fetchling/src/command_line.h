// The download tool's command line, split as the system's command-line
// text holds it:
//
//   fetchling [-s] SourceURL DestinationPath [Description]
//
//   const ks::wstring raw = fetchling::JoinArguments(argc, argv);   // "fetchling -s http://h/a.bin \"/tmp/my a.bin\""
//   fetchling::Arguments args = fetchling::ParseCommandLine(raw);  // throws VelError with the usage or URL text
//
// Splitting works on the raw text, the program name included: a token that
// begins with a double quote runs to the next double quote and the next
// token starts two characters after that quote (the quote and the blank
// after it); any other token runs to the next blank and the next starts
// after that one blank. At most three tokens follow the program name, the
// last of them taking the rest of the line; each is then cut at its end
// (the closing quote, else the first blank) and loses its opening quote.
#pragma once

#include <vector>

#include "platform/base/wstr.h"

namespace fetchling {

// Each text is at most this long; a longer one is refused, never cut.
constexpr size_t kMaxArgument = 259;

struct Arguments {
  ks::wstring source;
  ks::wstring destination;
  ks::wstring description;  // empty when none was given
  bool silent = false;
};

// The arguments (argv[0] the program) joined by blanks, one that holds a
// blank or is empty in double quotes.
ks::wstring JoinArguments(int argc, const char* const* argv);

// The tokens after the program name (at most three), each cut and unquoted.
std::vector<ks::wstring> SplitCommandLine(ks::wstring_view raw);

// Throws VelError with the short usage text (fewer than two tokens, or a
// token too long in window mode), the silent usage text (silent mode with
// fewer than three, or a token too long), or "Invalid URL" (a source or
// destination the URL check reports an error for).
Arguments ParseCommandLine(ks::wstring_view raw);

// Whether a token asks for silent mode: "-s" or "/s", of either case, and
// whatever follows.
bool IsSilentFlag(ks::wstring_view token);
// Whether the command line runs silently: two tokens at least (the count is
// checked before the option is read), the first a silent flag. Known even
// when ParseCommandLine refuses the line, so that its error is shown nowhere.
bool AsksForSilence(ks::wstring_view raw);

}  // namespace fetchling

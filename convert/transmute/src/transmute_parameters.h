// ConversionParameters: the record of one run of the batch converter, read
// from its positional command line.
//
//   transmute R R R <input> <document.3D> <result.xml> [<temp folder> [<importer CLSID> [R [<timeout s>
//             [<memory MB> [<fast display> [- [R [R [<dependency mode> [<exporters>]]]]]]]]]]]
//
// Positions 1, 2, 3, 9, 13, 14 and 15 are accepted and not used; entries
// after 17 are ignored. Paths (positions 4 to 7) lose surrounding quotes
// and must fit in 260 UTF-16 units. Numbers (10, 11) are read from their
// leading digits with an optional sign; text without digits is 0. Position
// 12 "0" (any case) switches fast-display data off; position 16 other than
// "1" (any case) switches the dependency mode on.
//
//   const ParsedCommandLine parsed = ParseCommandLine(entries);
//   if (!parsed.parameters) { fprintf(stderr, "%s\n", parsed.refusal.c_str()); return 1; }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/wstr.h"

namespace transmute {

inline constexpr size_t kTransmuteMaxPath = 260;
inline constexpr size_t kTransmuteFewestEntries = 7;

struct ConversionParameters {
  ks::wstring input;         // 4: the CAD file, or the file to explore
  ks::wstring document;      // 5: the .3D document, or the dependency XML's file
  ks::wstring result;        // 6: the result file
  ks::wstring tempFolder;    // 7: the temporary folder as given (empty: the system's)
  ks::wstring importerClsid; // 8: verbatim
  int32_t timeoutSeconds = 0;     // 10: 0 none
  int32_t memoryLimitMb = 0;      // 11: 0 none
  bool fastDisplay = true;        // 12
  bool dependencyMode = false;    // 16
  ks::wstring exporters;          // 17: names separated by ";"
  bool HasExporters() const { return !exporters.empty(); }
};

struct ParsedCommandLine {
  std::optional<ConversionParameters> parameters;
  std::string refusal;  // why there are none
};

// `entries` from entry 0 (the program) on.
ParsedCommandLine ParseCommandLine(const std::vector<ks::wstring>& entries);

// The leading decimal number of the text (an optional sign first), 0 when
// it has no digits; clamped to 32 bits.
int32_t LeadingNumber(ks::wstring_view text);

}  // namespace transmute

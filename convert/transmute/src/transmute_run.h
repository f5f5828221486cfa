// The batch converter's main thread: reads the command line, makes the
// run's private folder, proves the conversion host can be made, starts the
// memory monitor and the conversion thread and waits for the monitor with
// the timeout; a timeout or a monitor stop writes the main thread's own
// entry (prepared before the threads start, written with plain file
// calls) and ends the process at once. Dependency mode writes the input's
// dependency XML into the document file instead.
//
//   return transmute::RunTransmute(entries);   // exit code: 0, 1 (command line), 2 (COM), 5
#pragma once

#include <vector>

#include "convert/transmute/src/transmute_parameters.h"
#include "platform/base/wstr.h"

namespace transmute {

inline constexpr int kTransmuteBadCommandLine = 1;
inline constexpr int kTransmuteCannotStart = 2;

int RunTransmute(const std::vector<ks::wstring>& entries);

// Dependency mode: the dependency XML of `input` written whole into
// `target` as UTF-16 code units; nothing written for a file without
// dependents or on any failure.
void ExportDependencies(const ConversionParameters& parameters);

}  // namespace transmute

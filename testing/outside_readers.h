// Outside programs that read the files the suite writes (LibreOffice,
// emf2svg, printemf, Chromium), each run within a time limit so that a reader that
// hangs fails the test instead of holding the run.
//
//   if (!ks::testing::HaveTool("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
//   const ks::testing::ReaderRun run = ks::testing::OfficeConvert(dir.File("a.emf"), "png", dir.File());
//   EXPECT_TRUE(run.ok) << run.log;   // run.output: the converted file
//
// LibreOffice runs with a profile of its own in the output folder, so that
// tests running side by side do not meet in one user installation.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/file_bytes.h"
#include "testing/tool_output.h"

namespace ks::testing {

inline constexpr int kOutsideReaderSeconds = 180;

struct ReaderRun {
  bool ok = false;     // exit status 0 and a non-empty output file
  std::string output;  // the file written
  std::string log;     // what the reader printed
};

// Runs `command` (its output to `log`) within the time limit; true on exit
// status 0.
inline bool RunReader(const std::string& command, const std::string& log) {
  const std::string line = "timeout -k 5 " + std::to_string(kOutsideReaderSeconds) + " " + command + " > '" + log +
                           "' 2>&1 < /dev/null";
  return std::system(line.c_str()) == 0;
}

inline ReaderRun Finish(bool ran, const std::string& output, const std::string& log) {
  ReaderRun run;
  run.output = output;
  run.log = FileBytes(log);
  run.ok = ran && std::filesystem::exists(output) && std::filesystem::file_size(output) > 0;
  return run;
}

// LibreOffice headless converting `file` to `format` ("png", "svg", "pdf")
// in `folder`.
inline ReaderRun OfficeConvert(const std::string& file, const std::string& format, const std::string& folder) {
  const std::filesystem::path in(file);
  const std::string log = folder + "/soffice.log";
  const std::string output = folder + "/" + in.stem().string() + "." + format;
  std::filesystem::remove(output);
  const bool ran = RunReader("soffice -env:UserInstallation=file://" + folder + "/lo-profile --headless --convert-to " +
                                 format + " --outdir '" + folder + "' '" + file + "'",
                             log);
  return Finish(ran, output, log);
}

// emf2svg converting `file` to the SVG `output`.
inline ReaderRun Emf2Svg(const std::string& file, const std::string& output) {
  const std::string log = output + ".log";
  std::filesystem::remove(output);
  const bool ran = RunReader("emf2svg-conv -i '" + file + "' -o '" + output + "'", log);
  return Finish(ran, output, log);
}

// Chromium headless reading the HTML `file`: the document it builds
// (--dump-dom) into "<folder>/dom.html", with a profile of its own in the
// folder, no network services, and the sandbox off only for root (which
// Chromium refuses to sandbox).
inline ReaderRun ChromiumDumpDom(const std::string& file, const std::string& folder) {
  const std::string log = folder + "/chromium.log";
  const std::string output = folder + "/dom.html";
  std::filesystem::remove(output);
  const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
  const bool ran = RunReader("sh -c \"chromium --headless --disable-gpu --no-first-run --disable-background-networking"
                             " --disable-component-update --disable-sync" + sandbox + " --user-data-dir='" + folder +
                             "/chromium-profile' --dump-dom 'file://" + file + "' > '" + output + "'\"",
                             log);
  return Finish(ran, output, log);
}

}  // namespace ks::testing

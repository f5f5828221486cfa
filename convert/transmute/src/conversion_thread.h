// The conversion thread: in its own single-threaded apartment it makes its
// own KSResult and QuayHostComp, drives the host through one conversion
// (ConvertDocument), writes the result file when it can still claim it,
// lets its objects go, removes the run's private folder and sets the done
// flag.
//
//   ConversionJob job{parameters, privateFolder, resultFile, done};
//   std::thread(ConversionThread, &job).detach();
#pragma once

#include <atomic>
#include <vector>

#include "convert/quayside/iquay_host_comp.h"
#include "convert/transmute/src/memory_monitor.h"
#include "convert/transmute/src/private_folder.h"
#include "convert/transmute/src/result_file.h"
#include "convert/transmute/src/transmute_parameters.h"
#include "results/iks_result.h"

namespace transmute {

struct ConversionJob {
  ConversionParameters parameters;
  const PrivateFolder* folder = nullptr;
  const ResultFile* resultFile = nullptr;
  DoneFlag* done = nullptr;
  std::atomic<bool> ended{false};
};

void ConversionThread(ConversionJob* job);

// The host's steps in order, each after the one before succeeded; a false
// answer goes through HostFailure, a failure code is thrown as a COM error.
void ConvertDocument(IQuayHostComp& host, IKSResult* result, const ConversionParameters& parameters,
                     const ks::wstring& temporaryFolder);

// The names of an exporter list, in order, without the empty pieces.
std::vector<ks::wstring> SplitExporterNames(ks::wstring_view list);

// One export request per name of the list (empty pieces skipped), to
// "<document>.<name>"; a target that does not fit a path or that is the
// document itself is skipped with a warning entry.
void ExportAll(IQuayHostComp& host, IKSResult* result, const ConversionParameters& parameters);

}  // namespace transmute

// Dependency mode: the files the input needs, as dependency XML, through
// the dependency reader.
#include "convert/transmute/src/result_file.h"
#include "convert/transmute/src/transmute_run.h"
#include "dependencies/idependency_reader.h"
#include "dependencies/palisade_ids.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"

namespace transmute {

void ExportDependencies(const ConversionParameters& parameters) {
  CLSID clsid{};
  ks::ComPtr<IDependencyReader> reader;
  if (FAILED(CLSIDFromProgID(kDependencyReaderVersionIndependentProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDependencyReader, reader.PutVoid())) || !reader)
    return;
  VARIANT_BOOL explored = VARIANT_FALSE;
  if (FAILED(reader->ExploreFile(ks::Bstr(parameters.input), &explored)) || !explored) return;
  LONG dependents = 0;
  if (FAILED(reader->GetNumberOfDependents(&dependents)) || dependents < 1) return;
  ks::Bstr xml;
  if (FAILED(reader->GetDependencyXML(xml.Out()))) return;
  ResultFile(parameters.document).Write(xml.View());
}

}  // namespace transmute

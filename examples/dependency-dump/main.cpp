// dependency-dump: lists the files a file depends on, as the batch
// converter's dependency mode asks for them.
//
//   dependency-dump FILE
//
// Explores FILE through Palisade's DependencyReader (which asks the import
// manager for the file's importer, and that importer for its dependency
// XML) and prints
//   dependents N
//   one line per dependent
//   the dependency XML
// Exit status 0, or 1 with the reason on stderr.
#include <cstdio>
#include <string>

#include "dependencies/idependency_reader.h"
#include "dependencies/palisade_ids.h"
#include "platform/com/com.h"
#include "platform/registry/registry_root.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "dependency-dump: %s\n", why.c_str());
  return 1;
}

int Dump(const std::string& file) {
  ks::ComPtr<IDependencyReader> reader;
  if (FAILED(CoCreateInstance(CLSID_DependencyReader, nullptr, CLSCTX_INPROC_SERVER, IID_IDependencyReader,
                              reader.PutVoid())))
    return Fail(ks::NotRegisteredMessage("the Palisade dependency reader"));
  VARIANT_BOOL read = VARIANT_FALSE;
  const HRESULT hr = reader->ExploreFile(ks::Bstr(ks::ToUtf16(file)), &read);
  if (FAILED(hr))
    return Fail(file + ": the exploration failed (" + std::to_string(static_cast<unsigned long>(hr)) + ")");
  if (!read) return Fail(file + ": the dependency XML could not be read");
  LONG count = 0;
  reader->GetNumberOfDependents(&count);
  std::printf("dependents %d\n", static_cast<int>(count));
  ks::Bstr name;
  for (reader->GetFirstFile(name.Out()); name.Length() > 0; reader->GetNextFile(name.Out()))
    std::printf("%s\n", name.Utf8().c_str());
  ks::Bstr xml;
  reader->GetDependencyXML(xml.Out());
  std::printf("%s\n", xml.Utf8().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: dependency-dump FILE");
  if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK) return Fail("COM could not be initialised");
  const int code = Dump(argv[1]);
  CoUninitialize();
  return code;
}

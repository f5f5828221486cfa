// libFuzzer target of the native-format reader: each input is one QVM/QWD
// stream in a memory storage, imported into a fresh kernel scene through
// the importer's storage entry, then turned into assembly XML so that what
// the reader built is walked as well. Any crash, leak or sanitizer report
// is a finding; a rejected input is the normal outcome.
#include <cstddef>
#include <cstdint>

#include "import/quillon/src/qvm_parser.h"
#include "kernel/src/scene/scene_graph3.h"
#include "platform/com/com.h"
#include "platform/com/storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ks::ComInit com;
  ks::ComPtr<IStorage> storage;
  ks::ComPtr<IStream> stream;
  if (FAILED(ks::CreateMemoryStorage(storage.Put())) ||
      FAILED(storage->CreateStream(u"Geometry", STGM_CREATE | STGM_READWRITE, 0, 0, stream.Put())) ||
      FAILED(stream->Write(data, static_cast<ULONG>(size), nullptr))) {
    __builtin_trap();
  }
  stream.Reset();

  ks::ComPtr<CSceneGraph3> scene = ks::MakeComObject<CSceneGraph3>();
  ks::ComPtr<QVMParser> parser = ks::MakeComObject<QVMParser>();
  int err = 0, root = 0;
  parser->SetPtr2SG(static_cast<ISceneGraph3*>(scene.Get()), &err);
  parser->ImportFromStorage(storage.Get(), ks::Bstr(u"Geometry"), 0, &root, &err);

  ks::Bstr xml;
  scene->GetAssemblyXML(ks::Bstr(u"0"), xml.Out(), &err);
  return 0;
}

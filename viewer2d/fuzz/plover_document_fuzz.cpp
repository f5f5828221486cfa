// libFuzzer target of what the 2D control reads from outside the process:
// the first byte of an input picks the reader, the rest is its bytes.
//   0  the persisted properties a container kept in a stream (Load(IStream*))
//   1  a 2D document file (the page format, the metadata, the pages)
//   2  a saved view element (ks:PLVSTATE) fitted to a window
// Each reader is driven as the control drives it, then what it built is
// used: a control that took a stream saves again, one that read a document
// writes it again, a view that was read is written again. A document
// refused for its root must say why.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/com/apartment.h"
#include "platform/com/storage.h"
#include "platform/xml/dom.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace plover_document_fuzz {

namespace fs = std::filesystem;

struct Setting {
  fs::path folder;
  fs::path output;
};

// A private registry (the control reads its options there) and a file to
// write documents to, both per process.
Setting& Setup() {
  static Setting& s = *[] {
    Setting& made = *new Setting;
    const char* shm = "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    const fs::path base = fs::exists(shm) ? fs::path(shm) : fs::path(tmp && *tmp ? tmp : "/tmp");
    made.folder = base / ("plover_document_fuzz." + std::to_string(getpid()));
    fs::create_directories(made.folder / "registry");
    setenv("KESTRANE_REGISTRY_ROOT", (made.folder / "registry").c_str(), 1);
    made.output = made.folder / "plv_out.xml";
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Setup().folder, ec);
    });
    static ks::ComInit com;
    return &made;
  }();
  return s;
}

ks::ComPtr<IKsXmlDocument> Parse(const uint8_t* data, size_t size) {
  ks::ComPtr<IKsXmlDocument> doc;
  if (FAILED(KsXmlCreateDocument(doc.Put()))) __builtin_trap();
  const std::string text(reinterpret_cast<const char*>(data), size);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(ks::Bstr::FromUtf8(text).Get(), &ok);
  return ok == VARIANT_TRUE ? doc : nullptr;
}

void Stream(const uint8_t* data, size_t size) {
  ks::ComPtr<IStream> stream;
  ks::CreateMemoryStream(stream.Put());
  stream->Write(data, static_cast<ULONG>(size), nullptr);
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  auto control = ks::MakeComObject<plover::CPlover>();
  if (FAILED(control->Load(stream.Get()))) return;
  ks::ComPtr<IStream> again;
  ks::CreateMemoryStream(again.Put());
  if (FAILED(control->Save(again.Get(), TRUE))) __builtin_trap();  // what was taken saves again
}

void Document(const uint8_t* data, size_t size) {
  ks::ComPtr<IKsXmlDocument> doc = Parse(data, size);
  if (!doc) return;
  auto control = ks::MakeComObject<plover::CPlover>();
  const bool read = control->OpenXmlDocument(doc.Get(), nullptr);
  if (!read && !control->PageFormatRead() && control->LastErrorCode() == S_OK) {
    // Refused before the page format: only a page format that is missing or
    // not one may go without a message, and then the root was right.
    ks::ComPtr<IKsXmlElement> root;
    doc->get_documentElement(root.Put());
    ks::Bstr name;
    if (!root || FAILED(root->get_baseName(name.Out())) || ks::WView(name.Get()) != u"PLVDOC") __builtin_trap();
  }
  if (read && !control->WriteDocumentXml(ks::ToUtf16(Setup().output.string()).c_str())) __builtin_trap();
}

void View(const uint8_t* data, size_t size) {
  ks::ComPtr<IKsXmlDocument> doc = Parse(data, size);
  if (!doc) return;
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(root.Put());
  plover::PlvViewState view;
  if (!view.ReadXml(root.As<IKsXmlNode>().Get(), 800, 600)) return;
  if (!view.ToXmlNode()) __builtin_trap();  // a view read writes again
  if (view.id.size() > plover::PlvViewState::kMaxText || view.next.size() > plover::PlvViewState::kMaxText)
    __builtin_trap();
}

}  // namespace plover_document_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  plover_document_fuzz::Setup();
  switch (data[0] % 3) {
    case 0: plover_document_fuzz::Stream(data + 1, size - 1); break;
    case 1: plover_document_fuzz::Document(data + 1, size - 1); break;
    default: plover_document_fuzz::View(data + 1, size - 1); break;
  }
  return 0;
}

// Writes the seed corpus of the 2D control's reader target into the folder
// given, each input its reader's byte and then what the control itself
// writes: a stream of persisted properties, a document file, a saved view.
//
//   plover_document_fuzz_seeds <folder>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/storage.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/viewing/plv_view_state.h"

namespace {

namespace fs = std::filesystem;

// The kind goes out as a raw byte, not a digit: the target takes it modulo 3, so 0, 1 and 2 pick
// Stream, Document and View.
bool WriteSeed(const fs::path& path, char kind, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.put(kind);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Reads in binary so the bytes stay as written; a file that cannot be opened gives an empty
// string.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plover_document_fuzz_seeds <folder>\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  // The process id keeps runs at the same time out of each other's scratch folder.
  const fs::path scratch = fs::temp_directory_path() / ("plover_document_seeds." + std::to_string(getpid()));
  fs::create_directories(scratch / "registry");
  // Must be set before the control is made, which reads its options there.
  setenv("KESTRANE_REGISTRY_ROOT", (scratch / "registry").c_str(), 1);
  // Once this is false, the && chains skip the remaining seeds and the exit code is 1.
  bool ok = true;
  {
    // Declared first so that it is destroyed last, after the control and the stream have been
    // released.
    ks::ComInit com;
    auto control = ks::MakeComObject<plover::CPlover>();
    control->put_BorderWidth(2);
    control->put_GridX(0.25f);
    control->put_src(ks::Bstr(u"drawing.3D").Get());
    ks::ComPtr<IStream> stream;
    ks::CreateMemoryStream(stream.Put());
    ok = ok && SUCCEEDED(control->Save(stream.Get(), TRUE));
    uint64_t end = 0;
    // The end position is the stream's size; without the seek back, Read would start there and get
    // nothing.
    stream->Seek(0, STREAM_SEEK_END, &end);
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    std::string bytes(static_cast<size_t>(end), '\0');
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    ok = ok && WriteSeed(out / "properties.bin", 0, bytes);

    const fs::path document = scratch / "plv_seed.xml";
    control->WriteDocumentXml(ks::ToUtf16(document.string()).c_str());
    ok = ok && WriteSeed(out / "document.xml", 1, FileText(document));

    plover::PlvViewState view;
    view.id = u"Plover Start View";
    view.start = view.autoJump = true;
    view.next = u"Next";
    // Half of the 800 by 600 window the target fits views to, in the same 4:3 shape.
    view.width = 400;
    view.height = 300;
    view.dpm = 2;
    ks::Bstr xml;
    view.ToXmlNode()->get_xml(xml.Out());
    ok = ok && WriteSeed(out / "view.xml", 2, ks::ToUtf8(ks::WView(xml.Get())));
  }
  // With an error code remove_all reports failure without throwing, so a leftover folder does not
  // change the result.
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return ok ? 0 : 1;
}

// pmi-dump: makes PMI notes, lays them out as a document would without a
// 3D view, and writes their label images; or reads a PMI document.
//
//   pmi-dump --images DIR [--frame N] --note TEXT [--note TEXT ...]
//   pmi-dump [--write OUT.xml] [--images DIR] IN.xml    (space_dump.h)
//
// Each --note makes a note of TEXT ("Arial", 3.527 mm; a newline in TEXT
// ends a line); --frame N (a FrameType value, 0 for none) holds for the
// notes after it. For each note it prints "note ID cells CxR", then saves
// every note's cells as PNG files into DIR and prints "images N" (the files
// written). A folder that cannot be written, or arguments it cannot take,
// give a one-line reason on stderr and exit status 1. The notes' leaders
// and geometry proxies come from the registered PMI module
// (KESTRANE_REGISTRY_ROOT=<build>/registry); without it they are left out.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "examples/pmi-dump/space_dump.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/com.h"
#include "pmi/src/annotations/ks_pmi_text.h"
#include "pmi/src/kinds/ks_note.h"

namespace {

struct NoteRequest {
  std::string text;
  int frame = 0;
};

struct Arguments {
  std::string folder;
  std::vector<NoteRequest> notes;
  std::string input;
  std::string output;
};

int Fail(const std::string& reason) {
  std::fprintf(stderr, "pmi-dump: %s\n", reason.c_str());
  return 1;
}

// False with a reason for arguments it cannot take.
bool Parse(int argc, char** argv, Arguments* out, std::string* reason) {
  int frame = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option.rfind("--", 0) != 0) {
      if (!out->input.empty()) {
        *reason = "one input file only, not also " + option;
        return false;
      }
      out->input = option;
      continue;
    }
    if (i + 1 >= argc) {
      *reason = option + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    if (option == "--images") {
      out->folder = value;
    } else if (option == "--write") {
      out->output = value;
    } else if (option == "--note") {
      out->notes.push_back({value, frame});
    } else if (option == "--frame") {
      char* end = nullptr;
      const long n = std::strtol(value, &end, 10);
      if (!*value || *end || n < 0 || n > PMICustomFixedFrame) {
        *reason = std::string("--frame takes a frame type from 0 to 26, not ") + value;
        return false;
      }
      frame = int(n);
    } else {
      *reason = "unknown option " + option;
      return false;
    }
  }
  const bool document = !out->input.empty() && out->notes.empty();
  const bool notes = out->input.empty() && out->output.empty() && !out->folder.empty() && !out->notes.empty();
  if (!document && !notes) {
    *reason = "usage: pmi-dump --images DIR [--frame N] --note TEXT... | pmi-dump [--write OUT.xml] [--images DIR] IN.xml";
    return false;
  }
  return true;
}

ks::ComPtr<IKS_PMIText> MakeText(const std::string& text) {
  auto made = ks::MakeComObject<pmi::KS_PMIText>();
  size_t begin = 0;
  for (;;) {
    const size_t end = text.find('\n', begin);
    int index = 0;
    made->Append(ks::Bstr(ks::ToUtf16(text.substr(begin, end - begin))), ks::Bstr(u"Arial"), 3.527, &index);
    if (end == std::string::npos) break;
    made->put_EndOfLine(index, VARIANT_TRUE);
    begin = end + 1;
  }
  return ks::ComPtr<IKS_PMIText>(made.Get());
}

int Files(const pmi::KS_Note& note) {
  int n = 0;
  for (int i = 0; i < note.CellCount(); ++i) n += note.Cell(i)->HasPixels();
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  std::string reason;
  if (!Parse(argc, argv, &args, &reason)) return Fail(reason);
  if (!args.input.empty()) return DumpSpace({args.input, args.output, args.folder});
  struct stat st{};
  if (stat(args.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return Fail("no folder " + args.folder + " to write the images into");
  ks::ComInit com;
  std::vector<ks::ComPtr<pmi::KS_Note>> notes;
  for (const NoteRequest& request : args.notes) {
    auto note = ks::MakeComObject<pmi::KS_Note>();
    if (!note) return Fail("out of memory");
    note->put_Text(MakeText(request.text).Get());
    note->put_Frame(FrameType(request.frame));
    const HRESULT hr = note->InitializeRendering({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignAuto, PMIAlignAuto);
    if (FAILED(hr)) return Fail("a note could not be laid out");
    LONG id = 0;
    note->get_ID(&id);
    std::printf("note %ld cells %dx%d\n", long(id), note->Columns(), note->Rows());
    notes.push_back(note);
  }
  const ks::wstring folder = ks::ToUtf16(args.folder) + u"/";
  int written = 0;
  for (const auto& note : notes) {
    if (FAILED(note->SaveBinaries(ks::Bstr(folder)))) return Fail("cannot write the images into " + args.folder);
    written += Files(*note);
  }
  std::printf("images %d\n", written);
  return 0;
}

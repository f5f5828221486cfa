// The document arguments of the command line, and the parameter lists of verbs.
#include "app/src/shell/command_line.h"

#include <fstream>
#include <iterator>
#include <string>

#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "platform/base/module.h"
#include "platform/base/path.h"
#include "platform/ui/message_box.h"
#include "utility/ui/vel_message_dlg.h"

namespace kestrane {
namespace {

bool SameIgnoringCase(ks::wstring_view a, ks::wstring_view b) { return ks::WCompareNoCase(a, b) == 0; }

ks::wstring ProgramFolder() {
  WCHAR program[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
  return n > 0 && n < MAX_PATH ? ks::PathFolder(ks::wstring_view(program, n)) : ks::wstring();
}

}  // namespace

ks::wstring GetFileNameFromPath(ks::wstring_view path) {
  const size_t last = path.find_last_of(u"/\\");
  return ks::wstring(last == ks::wstring_view::npos ? path : path.substr(last + 1));
}

std::vector<ks::wstring> ProcessArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<ks::wstring> arguments;
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == '\0') {
      arguments.push_back(ks::ToUtf16(all.substr(start, i - start)));
      start = i + 1;
    }
  return arguments;
}

std::vector<ks::wstring> KS3_App::Arguments() const { return m_arguments.empty() ? ProcessArguments() : m_arguments; }

bool KS3_App::ProcessCommandLine() {
  const std::vector<ks::wstring> args = Arguments();
  if (args.size() < 2) return false;
  if (SameIgnoringCase(args[1], u"-embedding") || SameIgnoringCase(args[1], u"/embedding")) {
    if (HasReaderControl()) {
      OnFileOpen();
    } else {
      SelectTab(kDocumentComponentId);
      SwitchComponent(kDocumentComponentId, false);
    }
    return true;
  }
  const bool printing = SameIgnoringCase(args[1], u"-p") || SameIgnoringCase(args[1], u"/p");
  if (printing && args.size() < 3) return false;
  const ks::wstring& document = printing ? args[2] : args[1];
  if (document.empty()) return false;
  // A bare name lies in the program's folder; any other path is taken as written.
  const bool bare = document.find_first_of(u"/\\") == ks::wstring::npos;
  const ks::wstring path = bare ? ks::PathJoin(ProgramFolder(), document) : document;
  const auto cannotOpen = [&] {
    const ks::wstring message = m_texts.Format(kTextDocumentNotOpened, {document.c_str()});
    VelMessageBox(m_frame.get(), message.c_str(), nullptr, nullptr, MB_ICONERROR | MB_SETFOREGROUND);
  };
  // A path the suite cannot hold whole is refused, never cut into another one.
  if (path.size() > MAX_PATH) {
    cannotOpen();
    return false;
  }
  const ks::wstring title = GetFileNameFromPath(path);
  const ks::Bstr verb(printing ? u"PrintFile" : u"Open");
  const bool done = ExecuteVerb(verb.Get(), nullptr, ks::Variant(ks::wstring_view(u"\"" + path + u"\"")),
                                ks::Variant(ks::wstring_view(title)), ks::Variant::Missing());
  if (!done && !printing) cannotOpen();
  return done;
}

void KS3_App::GetParameter(const WCHAR* list, int index, WCHAR* buffer, int size) {
  if (!buffer || size <= 0) return;
  std::fill_n(buffer, size, u'\0');
  const ks::wstring_view text = ks::WView(list);
  size_t at = 0;
  for (int position = 0; at <= text.size(); ++position) {
    ks::wstring_view item;
    if (at < text.size() && text[at] == u'"') {
      size_t start = at;
      while (start < text.size() && text[start] == u'"') ++start;
      const size_t close = std::min(text.find(u'"', start), text.size());
      item = text.substr(start, close - start);
      at = std::min(close + 2, text.size() + 1);  // past the quote and the separator after it
    } else {
      const size_t comma = std::min(text.find(u',', at), text.size());
      item = text.substr(at, comma - at);
      at = comma + 1;
    }
    if (position == index) {
      const size_t copied = std::min(item.size(), static_cast<size_t>(size - 1));
      std::copy_n(item.data(), copied, buffer);
      return;
    }
    if (at > text.size()) return;
  }
}

}  // namespace kestrane

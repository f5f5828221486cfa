// The Library's verbs: the verb list the host asks about, the dispatcher
// of DoPerform, the automation members that run a verb's handler directly,
// and the handlers of this component ("LMove", "LCopy", "LDelete",
// "MessageBox", "Close", "DisplayHelp").
#include <algorithm>

#include "components/library/src/component/ks3_design_repository_component.h"
#include "components/library/src/library_texts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shell_file_operation.h"
#include "utility/vel_error.h"

namespace ksdrep {
namespace {

// The verbs the host may ask for, compared case-sensitively.
constexpr const WCHAR* kVerbs[] = {u"DisplayHelp", u"AddNewServer", u"Share",   u"StartNewShare", u"Upload",
                                   u"ExternalShare", u"Download",   u"LDelete", u"RDelete",       u"LMove",
                                   u"RMove",         u"LCopy",      u"RCopy",   u"ClpCopy",       u"ClpPaste",
                                   u"RPublish",      u"MessageBox", u"Close",   u"FolderShare"};

// Verbs of the table whose handlers come with the server, sharing,
// clipboard and connection parts: their members answer E_NOTIMPL, and
// through DoPerform they fail as a verb not handled.
constexpr const WCHAR* kVerbsNotBuilt[] = {u"AddNewServer", u"StartNewShare", u"RPublish", u"Share",
                                           u"Upload",       u"Download",      u"RDelete",  u"RMove",
                                           u"RCopy",        u"ClpCopy",       u"ClpPaste", u"FolderShare"};

template <size_t N>
bool IsOneOf(const ks::wstring& verb, const WCHAR* const (&list)[N]) {
  return std::any_of(std::begin(list), std::end(list), [&](const WCHAR* v) { return verb == ks::WView(v); });
}

ks::wstring Trimmed(ks::wstring text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

// A path as the shell's lists take it: the text, a null, a second null.
ks::wstring DoubleNull(const ks::wstring& path) {
  ks::wstring list = path;
  list.push_back(u'\0');
  list.push_back(u'\0');
  return list;
}

int ShellOperation(UINT function, const ks::wstring& from, const ks::wstring* to, FILEOP_FLAGS flags) {
  const ks::wstring source = DoubleNull(from);
  const ks::wstring target = to ? DoubleNull(*to) : ks::wstring();
  SHFILEOPSTRUCTW op{};
  op.wFunc = function;
  op.pFrom = source.c_str();
  op.pTo = to ? target.c_str() : nullptr;
  op.fFlags = flags;
  return SHFileOperationW(&op);
}

[[noreturn]] void Raise(UINT text, std::initializer_list<const WCHAR*> inserts = {}) {
  throw VelError(LibraryFormat(text, inserts).c_str());
}

}  // namespace

bool KS3_DesignRepositoryComponent::CanPerform(KS3_Task& task) {
  if (IsOneOf(task.GetVerb(), kVerbs)) return true;
  // The refusal's reason is the last-error text (an accepted verb leaves
  // the status strip as it is).
  SetClientMessage(LibraryFormat(kTextVerbRefused, {task.GetVerb().c_str()}).c_str());
  return false;
}

bool KS3_DesignRepositoryComponent::GetUIState(KS3_Task& task) {
  if (task.Is(u"ClpCopy")) return HasSelection();
  // Pasting comes with the clipboard data object: nothing can be pasted yet.
  return false;
}

void KS3_DesignRepositoryComponent::RecordError(const VelError& error) {
  const WCHAR* details = error.GetDetails();
  SetClientMessage(details && *details ? details : error.GetMessage());
}

bool KS3_DesignRepositoryComponent::RunVerb(KS3_Task& task) {
  const ks::wstring& verb = task.GetVerb();
  if (verb == u"DisplayHelp") ShowHelp();
  else if (verb == u"Close") CloseLibrary();
  else if (verb == u"MessageBox") ShowMessage(task);
  else if (verb == u"LDelete") LocalDelete(task);
  else if (verb == u"LMove") LocalMove(task);
  else if (verb == u"LCopy") LocalCopy(task);
  else return false;
  return true;
}

bool KS3_DesignRepositoryComponent::DoPerform(KS3_Task& task, bool* retry) {
  FinishStartup();
  SetClientMessage(nullptr);
  m_timersEnabled = false;
  bool done = true;
  try {
    if (!RunVerb(task)) Raise(kTextVerbNotHandled, {task.GetVerb().c_str()});
  } catch (const VelError& error) {
    RecordError(error);
    done = false;
  }
  UpdateCommandStates();
  m_timersEnabled = true;
  if (retry) *retry = false;
  return done;
}

HRESULT KS3_DesignRepositoryComponent::RunMember(const WCHAR* verb, BSTR params) {
  KS3_Task task;
  task.SetVerb(verb);
  task.ParseParameters(params ? params : u"");
  const ks::wstring name = task.GetVerb();
  if (IsOneOf(name, kVerbsNotBuilt)) {
    SetClientMessage(LibraryFormat(kTextVerbNotHandled, {verb}).c_str());
    return E_NOTIMPL;
  }
  try {
    RunVerb(task);
    return S_OK;
  } catch (const VelError& error) {
    RecordError(error);
  } catch (...) {
    // Nothing leaves a member.
  }
  return E_FAIL;
}

// --- IKSLibraryComponent ---

HRESULT KS3_DesignRepositoryComponent::DisplayHelp() { return RunMember(u"DisplayHelp", nullptr); }
HRESULT KS3_DesignRepositoryComponent::Close() { return RunMember(u"Close", nullptr); }
HRESULT KS3_DesignRepositoryComponent::AddNewServer() { return RunMember(u"AddNewServer", nullptr); }

HRESULT KS3_DesignRepositoryComponent::MessageBoxW(BSTR bstrMessage) {
  ShowBox(bstrMessage ? bstrMessage : u"", LibraryText(kTextMessageCaption).c_str(), nullptr, MB_OK);
  return S_OK;
}

HRESULT KS3_DesignRepositoryComponent::StartNewShare(BSTR p) { return RunMember(u"StartNewShare", p); }
HRESULT KS3_DesignRepositoryComponent::RPublish(BSTR p) { return RunMember(u"RPublish", p); }
HRESULT KS3_DesignRepositoryComponent::Share(BSTR p) { return RunMember(u"Share", p); }
HRESULT KS3_DesignRepositoryComponent::Upload(BSTR p) { return RunMember(u"Upload", p); }
HRESULT KS3_DesignRepositoryComponent::Download(BSTR p) { return RunMember(u"Download", p); }
HRESULT KS3_DesignRepositoryComponent::LDelete(BSTR p) { return RunMember(u"LDelete", p); }
HRESULT KS3_DesignRepositoryComponent::RDelete(BSTR p) { return RunMember(u"RDelete", p); }
HRESULT KS3_DesignRepositoryComponent::LMove(BSTR p) { return RunMember(u"LMove", p); }
HRESULT KS3_DesignRepositoryComponent::RMove(BSTR p) { return RunMember(u"RMove", p); }
HRESULT KS3_DesignRepositoryComponent::LCopy(BSTR p) { return RunMember(u"LCopy", p); }
HRESULT KS3_DesignRepositoryComponent::RCopy(BSTR p) { return RunMember(u"RCopy", p); }
HRESULT KS3_DesignRepositoryComponent::ClpCopy(BSTR p) { return RunMember(u"ClpCopy", p); }
HRESULT KS3_DesignRepositoryComponent::ClpPaste(BSTR p) { return RunMember(u"ClpPaste", p); }
HRESULT KS3_DesignRepositoryComponent::FolderShare(BSTR p) { return RunMember(u"FolderShare", p); }

HRESULT KS3_DesignRepositoryComponent::ExternalShare(BSTR) {
  // Sharing with outside parties is not settled: nothing is shared, and
  // nothing reports that it was.
  return E_NOTIMPL;
}

HRESULT KS3_DesignRepositoryComponent::LargeToolbars(VARIANT_BOOL bLarge) {
  SetLargeToolbars(bLarge != 0);
  return S_OK;
}

// --- the handlers ---

void KS3_DesignRepositoryComponent::ShowMessage(KS3_Task& task) {
  ks::wstring text;
  task.FirstParameter(text);
  ShowBox(text.c_str(), LibraryText(kTextMessageCaption).c_str(), nullptr, MB_OK);
}

void KS3_DesignRepositoryComponent::LocalMove(KS3_Task& task) {
  SetProgress(0);
  ks::wstring source, folder;
  if (!task.FirstParameter(source)) Raise(kTextNoFileToMove);
  if (!task.NextParameter(folder) || (folder = Trimmed(folder)).empty()) Raise(kTextNoMoveFolder);
  // The shell asks before an existing target is replaced; No fails the move.
  if (ShellOperation(FO_MOVE, source, &folder, 0) != 0) Raise(kTextMoveFailed, {source.c_str(), folder.c_str()});
  SetProgress(1.0f);
}

void KS3_DesignRepositoryComponent::LocalCopy(KS3_Task& task) {
  SetProgress(0);
  ks::wstring source, folder;
  if (!task.FirstParameter(source)) Raise(kTextNoFileToCopy);
  if (!task.NextParameter(folder) || (folder = Trimmed(folder)).empty()) Raise(kTextNoCopyFolder);
  if (ShellOperation(FO_COPY, source, &folder, 0) != 0) Raise(kTextCopyFailed, {source.c_str(), folder.c_str()});
  SetProgress(1.0f);
  // Refreshing the folder selected in the tree comes with the folder tree.
}

void KS3_DesignRepositoryComponent::LocalDelete(KS3_Task& task) {
  SetProgress(0);
  ks::wstring path, confirmText;
  if (!task.FirstParameter(path)) Raise(kTextNoFileToDelete);
  bool confirm = true;
  if (task.NextParameter(confirmText)) {
    for (char16_t& c : confirmText)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    confirm = confirmText != u"false";
  }
  SetProgress(0.5f);
  // To the Trash, the shell asking first unless told not to; where no
  // trash takes the file the shell asks before deleting it for good.
  const FILEOP_FLAGS flags = FOF_ALLOWUNDO | FOF_NORECURSION | (confirm ? 0 : FOF_NOCONFIRMATION);
  if (ShellOperation(FO_DELETE, path, nullptr, flags) != 0) Raise(kTextDeleteFailed, {path.c_str()});
  SetProgress(1.0f);
}

}  // namespace ksdrep

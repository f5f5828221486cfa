// Mail and share: the verb "SendMail" asks whether the open package is to
// be shared through the library component ("StartNewShare" on the main
// frame) or mailed as a copy through the installed mail provider.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/mdoc/src/md_mail.h"
#include "components/mdoc/src/md_share_or_send_dlg.h"
#include "components/mdoc/src/md_workspace.h"
#include "components/mdoc/src/mdoc_component.h"
#include "framework/src/documents/ks3_share_parameters.h"
#include "platform/base/path.h"
#include "platform/com/bstr.h"
#include "platform/ui/simple_mapi.h"
#include "utility/vel_error.h"
#include "utility/vel_language.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/vel_show_help.h"

namespace mdoc {
namespace {

constexpr size_t kMaxNoteText = 65535;
constexpr ks::wstring_view kSeparators = u";, \n\r";

ks::wstring FileNameOf(ks::wstring_view path) {
  const size_t slash = path.find_last_of(u"/\\");
  return ks::wstring(slash == ks::wstring_view::npos ? path : path.substr(slash + 1));
}

// Overwrites a text that held a password before it is let go.
void Wipe(ks::wstring& text) {
  std::fill(text.begin(), text.end(), u'\0');
  text.clear();
}

}  // namespace

std::vector<ks::wstring> SplitRecipients(ks::wstring_view recipients) {
  const ks::wstring_view text = recipients.substr(0, kMaxRecipientText);
  std::vector<ks::wstring> tokens;
  size_t at = 0;
  while (tokens.size() < kMaxRecipients) {
    at = text.find_first_not_of(kSeparators, at);
    if (at == ks::wstring_view::npos) break;
    const size_t end = std::min(text.find_first_of(kSeparators, at), text.size());
    tokens.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

ks::wstring RecipientAddress(ks::wstring_view recipient) {
  return u"SMTP:" + ks::wstring(recipient.substr(0, kMaxAddressCharacters));
}

bool MailResultMessage(ULONG result, ks::wstring& message, ks::wstring& details) {
  if (result == SUCCESS_SUCCESS || result == MAPI_E_USER_ABORT) return false;
  if (result == 2 || result == 3) {
    message = u"Message Client(Such as Outlook) Error";
    details = u"Please Check MAPI Profiles";
  } else if ((result >= 4 && result <= 6) || (result >= 8 && result <= 26)) {
    message = u"Message Client Error";
    details = u"Please Check Your Message Client(such as Outlook) Settings";
  } else {
    message = u"Message Client Error";
    details = u"No message client(such as Outlook) is not installed in your System";
  }
  return true;
}

bool KS_MDocComponent::ShareOrSend() {
  KS_MDShareOrSendDlg dialog(this);
  dialog.SetHelpFile(VelProductHelpFile(VelGetProductLanguageId(u"Kestrane Professional")).c_str());
  if (dialog.DoModal() != IDOK) return true;
  return dialog.IsShare() ? ShareDocument() : SendDocument();
}

bool KS_MDocComponent::ShareDocument() {
  ks::ComPtr<IKS_AppPrivate> host = AppPrivate();
  if (!host) throw VelError(MDocText(kTextCannotShare).c_str());
  m_saveCancelled = false;
  if (!SaveVerb()) {
    if (m_saveCancelled) return false;
    throw VelError(MDocText(kTextCannotShare).c_str());
  }
  ks::wstring text;
  switch (MakeShareParameters(m_descriptor.get(), &text)) {
    case ShareText::kNotShared: return false;
    case ShareText::kRefused: throw VelError(MDocText(kTextCannotShare).c_str());
    case ShareText::kMade: break;
  }
  ks::Bstr verb(u"StartNewShare"), parameters(text), info(u"");
  Wipe(text);
  VARIANT_BOOL performed = VARIANT_FALSE;
  host->Perform(verb.Get(), parameters.Get(), info.Get(), VARIANT_TRUE, &performed);
  std::fill(parameters.Get(), parameters.Get() + ks::BstrView(parameters.Get()).size(), u'\0');
  return true;
}

bool KS_MDocComponent::SendDocument() {
  VARIANT_BOOL sent = VARIANT_FALSE;
  if (KS_MDWorkspace* workspace = GetAutomationWorkspace()) workspace->MailTo(nullptr, &sent);
  return true;
}

bool KS_MDocComponent::SendFileByMail(ks::wstring_view recipients, ks::wstring_view path) {
  const std::unique_ptr<ks::MailProvider> provider = ks::MailProvider::Load();
  if (!provider) throw VelError(MDocText(kTextNoMailProgram).c_str());
  LPMAPISENDMAIL send = provider->SendMail();
  if (!send) throw VelError(MDocText(kTextNoSendMail).c_str());
  std::string pathText = ks::ToUtf8(path);
  std::string nameText = ks::ToUtf8(FileNameOf(path));
  std::string note = ks::ToUtf8(MDocText(kTextMailNote, kMaxNoteText));
  MapiFileDesc file{0, 0, 0xFFFFFFFF, pathText.data(), nameText.data(), nullptr};
  std::vector<std::string> names, addresses;
  for (const ks::wstring& token : SplitRecipients(recipients)) {
    names.push_back(ks::ToUtf8(token));
    addresses.push_back(ks::ToUtf8(RecipientAddress(token)));
  }
  std::vector<MapiRecipDesc> to;
  for (size_t i = 0; i < names.size(); ++i) to.push_back({0, MAPI_TO, names[i].data(), addresses[i].data(), 0, nullptr});
  MapiMessage message{};
  message.lpszNoteText = note.data();
  message.nRecipCount = static_cast<ULONG>(to.size());
  message.lpRecips = to.empty() ? nullptr : to.data();
  message.nFileCount = 1;
  message.lpFiles = &file;
  const ULONG result = send(0, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  ks::wstring text, details;
  if (MailResultMessage(result, text, details))
    VelMessageDlg(this, text.c_str(), u"Kestrane", details.c_str(), MB_ICONERROR | MB_SETFOREGROUND).DoModal();
  return true;
}

}  // namespace mdoc

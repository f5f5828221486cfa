// Sending the scene by e-mail (IOrbis SceneEMailTo): the scene saved as a
// .3D document, then handed with a note to the installed Simple MAPI
// provider, whose compose dialog lets the user edit and send it.
//
// The copy goes to the control's data folder, else to a folder of the
// user's own (mode 0700) under the temporary folder: the shared top of
// that folder would let another user put a file in its place.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/codepage.h"
#include "platform/base/file.h"
#include "platform/base/tempfile.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/simple_mapi.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/periphery/orbis_mail_name.h"
#include "viewer3d/src/saving/orbis_save_paths.h"

namespace {

constexpr LONG kOrbisNoMapi = static_cast<LONG>(0xC0040208);
constexpr LONG kOrbisNoMapiSend = static_cast<LONG>(0xC0040212);
constexpr LONG kOrbisMailFailed = static_cast<LONG>(0xC004021C);

// Text in the thread's ANSI code page, owned for the MAPI call.
std::string OrbisAnsi(const ks::wstring& text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

ks::wstring OrbisMailNote(const ks::wstring& downloadPage) {
  const ks::wstring rule(67, u'-');
  return u"\r\n\r\n\r\n" + rule + u"\r\n" +
         u"The attached .3D file is a 3D model or 2D drawing viewable with the\r\n"
         u"free Kestrane Reader from Orvane.  To install the Reader on your\r\n"
         u"computer,click on this link to " + downloadPage + u"\r\n" + rule + u"\r\n";
}

// <temp>/kestrane-mail-<uid>/, made for this user alone; empty when it
// cannot be made or is not this user's own folder.
ks::wstring OrbisPrivateMailFolder() {
  WCHAR temporary[MAX_PATH] = {};
  if (GetTempPathW(MAX_PATH, temporary) == 0) return {};
  ks::wstring folder = temporary;
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += u'/';
  folder += u"kestrane-mail-" + ks::ToUtf16(std::to_string(::getuid()));
  const std::string path = ks::ToUtf8(folder);
  ::mkdir(path.c_str(), 0700);
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 077) != 0)
    return {};
  return folder + u'/';
}

}  // namespace

ks::wstring orbis3d::MailedFileName(const ks::wstring& documentPath) {
  const SavePath document = SplitSavePath(documentPath);
  const ks::wstring name = document.title + document.extension;
  return ExtensionIsOneOf(document.extension, {u".3D", u".3d"}) ? name : name + u".3D";
}

ks::wstring Orbis::MailFolder() {
  if (workBase_.empty()) return OrbisPrivateMailFolder();
  ks::wstring folder = workBase_;
  if (folder.back() != u'/' && folder.back() != u'\\') folder += u'/';
  return folder;
}

HRESULT Orbis::SceneEMailTo(BSTR recipient, VARIANT_BOOL* res) {
  if (res) *res = VARIANT_FALSE;
  const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const ks::wstring folder = MailFolder();
  const ks::wstring file = folder + orbis3d::MailedFileName(documentPath_);
  // Without a folder, or when the save leaves no document, there is nothing to send.
  if (!folder.empty()) {
    SceneSaveAs(ks::Bstr(file.c_str()));
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES &&
        SendMail(ks::wstring(ks::BstrView(recipient)), file) && res)
      *res = VARIANT_TRUE;
  }
  SetCursor(cursor);
  return S_OK;
}

bool Orbis::SendMail(const ks::wstring& recipient, const ks::wstring& file) {
  const std::unique_ptr<ks::MailProvider> provider = ks::MailProvider::Load();
  if (!provider) {
    ReportError(kOrbisNoMapi, u"Kestrane cannot send e-mail. MAPI is not available on this system.");
    return false;
  }
  const LPMAPISENDMAIL send = provider->SendMail();
  if (!send) {
    ReportError(kOrbisNoMapiSend, u"Kestrane cannot send e-mail using MAPI. Error locating send function.");
    return false;
  }
  const orbis3d::SavePath parts = orbis3d::SplitSavePath(file);
  std::string name = OrbisAnsi(recipient), address = OrbisAnsi(u"SMTP:" + recipient);
  std::string path = OrbisAnsi(file), attachment = OrbisAnsi(parts.title + parts.extension);
  std::string note = OrbisAnsi(OrbisMailNote(periphery_.downloadPageUrl));
  MapiRecipDesc to{0, MAPI_TO, name.data(), address.data(), 0, nullptr};
  MapiFileDesc attached{0, 0, 0xFFFFFFFFu, path.data(), attachment.data(), nullptr};
  MapiMessage message{};
  message.lpszNoteText = note.data();
  message.nRecipCount = recipient.empty() ? 0 : 1;
  message.lpRecips = recipient.empty() ? nullptr : &to;
  message.nFileCount = 1;
  message.lpFiles = &attached;
  if (send(0, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0) != SUCCESS_SUCCESS) {
    ReportError(kOrbisMailFailed, u"E-mail message failed.");
    return false;
  }
  return true;
}

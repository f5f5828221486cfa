#include "framework/src/documents/ks3_link_analizer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/src/documents/ks3_document_texts.h"
#include "framework/src/ks3_base_component.h"
#include "framework/src/ks3_base_texts.h"
#include "import/tarnel/itarnel.h"
#include "import/tarnel/tarnel_ids.h"
#include "platform/base/file.h"
#include "platform/base/launcher.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/registry/registry.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "results/iks_error.h"
#include "results/iks_errors.h"
#include "results/iks_result.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_special_folders.h"
#include "utility/ui/vel_message_dlg.h"
#include "utility/ui/vel_wait_dialog.h"

namespace {

constexpr UINT kQuestionStyle = 0x10024;  // Yes/No, question, foreground
constexpr WORD kExitRestart = 7;
constexpr WORD kExitOldWindows = 8;
constexpr size_t kRootBytes = 520;

bool EndsWithNoCase(ks::wstring_view text, ks::wstring_view end) {
  return text.size() >= end.size() && ks::WCompareNoCase(text.substr(text.size() - end.size()), end) == 0;
}

// The texts of the manager's first recorded error: its code, title and description.
struct RecordedError {
  bool present = false;
  INT code = 0;
  ks::wstring title, description;
};

RecordedError FirstRecordedError(ITarnel* manager) {
  RecordedError recorded;
  ks::ComPtr<IUnknown> last, first;
  ks::ComPtr<IKSResult> result;
  ks::ComPtr<IKSErrors> errors;
  ks::ComPtr<IKSError> error;
  LONG count = 0;
  if (FAILED(manager->GetLastResult(last.Put())) || !last ||
      FAILED(last->QueryInterface(ks::IidOf<IKSResult>(), result.PutVoid())) ||
      FAILED(result->get_Errors(errors.Put())) || !errors || FAILED(errors->get_Count(&count)) || count < 1 ||
      FAILED(errors->Item(0, first.Put())) || !first ||
      FAILED(first->QueryInterface(ks::IidOf<IKSError>(), error.PutVoid())))
    return recorded;
  ks::Bstr title, description;
  recorded.present = true;
  error->get_Code(&recorded.code);
  error->get_Title(title.Out());
  error->get_Description(description.Out());
  recorded.title = title.Str();
  recorded.description = description.Str();
  return recorded;
}

ks::ComPtr<ITarnel> MakeImportManager(HRESULT& hr) {
  ks::ComPtr<ITarnel> manager;
  hr = CoCreateInstance(CLSID_ImportManager2, nullptr, CLSCTX_ALL, IID_ITarnel, manager.PutVoid());
  return manager;
}

// What the UI thread has queued, handled while a program runs.
void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The installer's parameters: the catalogue's text split at blanks.
std::vector<ks::wstring> SplitParameters(const WCHAR* parameters) {
  std::vector<ks::wstring> words;
  ks::wstring word;
  for (WCHAR c : ks::wstring(parameters ? ks::WView(parameters) : ks::wstring_view()) + u" ") {
    if (c == u' ' || c == u'\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// The wait cursor for a scope, the previous one back at its end.
class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

HWND OwnerWindow(KS3_BaseComponent* owner) { return owner ? owner->GetHwnd() : nullptr; }

}  // namespace

KS3_LinkAnalizer::KS3_LinkAnalizer(KS3_BaseComponent* owner, const WCHAR* path)
    : m_path(path ? ks::wstring(ks::WView(path)) : ks::wstring()),
      m_owner(owner),
      m_resources(KS3_BaseResources::kFileName) {}

void KS3_LinkAnalizer::SetMessage(const ks::wstring& text) {
  const size_t count = std::min(text.size(), kMessageLength);
  std::copy_n(text.data(), count, m_message);
  m_message[count] = 0;
}

bool KS3_LinkAnalizer::IsLocalPath() const {
  return m_path.find(u"file://") != ks::wstring::npos || m_path.rfind(u"\\\\", 0) == 0 ||
         (m_path.size() > 1 && m_path[1] == u':') || (!m_path.empty() && m_path[0] == u'/');
}

bool KS3_LinkAnalizer::HasExtension(ks::wstring_view extension) const { return EndsWithNoCase(m_path, extension); }

bool KS3_LinkAnalizer::IsNative3D() const { return HasExtension(u".3D"); }

bool KS3_LinkAnalizer::IsXmlFile() const { return HasExtension(u".xml"); }

bool KS3_LinkAnalizer::IsPicture() const {
  static constexpr ks::wstring_view kPictures[] = {u".bmp", u".dib",  u".gif", u".jpg", u".jpeg", u".png",
                                                   u".exif", u".emf", u".tif", u".tiff", u".wmf"};
  return std::any_of(std::begin(kPictures), std::end(kPictures), [this](ks::wstring_view e) { return HasExtension(e); });
}

bool KS3_LinkAnalizer::IsImporterAvailable(const WCHAR* path) {
  const ks::wstring_view file = path ? ks::WView(path) : ks::wstring_view();
  if (EndsWithNoCase(file, u".3D") || EndsWithNoCase(file, u".xml")) return true;
  try {
    HRESULT hr = S_OK;
    ks::ComPtr<ITarnel> manager = MakeImportManager(hr);
    if (!manager) {
      const ks::wstring code = KS3_DocumentTexts::HexCode(static_cast<unsigned long>(hr)), shown(file);
      throw VelError(KS3_FormatText(m_resources, kNoImportManager,
                                    u"The import manager cannot be created (error %1): the importer of \"%2\" "
                                    u"cannot be found.",
                                    {code.c_str(), KS3_DocumentTexts::WithoutPasswords(shown).c_str()})
                         .c_str());
    }
    ks::Bstr clsid;
    manager->GetImporterCLSIDFromFileName(ks::Bstr(ks::wstring(file).c_str()), clsid.Out());
    const RecordedError recorded = FirstRecordedError(manager.Get());
    if (!recorded.present) return true;
    const auto code = static_cast<HRESULT>(recorded.code);
    if (code == kImporterFound) return true;
    if (code == kImporterNotInstalled) {
      if (clsid.Str().empty()) {
        SetMessage(u"Download Identification Error - Failed to identify the ID of the importer to be downloaded.");
        return false;
      }
      return OfferDownload(manager.Get(), clsid.Str().c_str());
    }
    const auto unsignedCode = static_cast<DWORD>(code);
    if (unsignedCode >= 0xC0050001 && unsignedCode <= 0xC0050009) {
      SetMessage(recorded.title + u" - " + recorded.description);
      return false;
    }
    SetMessage(u"Importer Identification Error - An unknown error occurred after identifying the required importer.");
    return false;
  } catch (const VelError& error) {
    ks::wstring text = error.GetMessage();
    if (*error.GetDetails()) text += ks::wstring(u"\n") + error.GetDetails();
    SetMessage(text);
    return false;
  }
}

bool KS3_LinkAnalizer::OfferDownload(ITarnel* manager, const WCHAR* clsid) {
  ks::ComPtr<ITarnel> made;
  if (!manager) {
    HRESULT hr = S_OK;
    made = MakeImportManager(hr);
    if (!made) return false;
    manager = made.Get();
  }
  ks::Bstr name, url, description, size, parameters;
  if (manager->ImporterInfoGetFromXMLByCLSID(ks::Bstr(clsid), name.Out(), url.Out(), description.Out(), size.Out(),
                                             parameters.Out()) != S_FALSE)
    return false;  // the catalogue does not know it: nothing to offer
  const ks::wstring importer = name.Str();
  if (!CanInstall())
    throw VelError(KS3_FormatText(m_resources, kAskAdministrator,
                                  u"The %1 Importer is not available on this computer. Please ask your System "
                                  u"Administrator to install it.",
                                  {importer.c_str()})
                       .c_str());
  const ks::wstring title = KS3_LoadText(m_resources, kNotFoundTitle, u"Importer Not Found");
  const ks::wstring question = KS3_FormatText(
      m_resources, kDownloadQuestion,
      u"The %1 Importer is not available on this computer. Would you like to download it from Orvane?",
      {importer.c_str()});
  const ks::wstring details = KS3_FormatText(m_resources, kDownloadDetails, u"%1\nURL: %2 (%3 KB)",
                                             {description.Str().c_str(), url.Str().c_str(), size.Str().c_str()});
  VelMessageDlg ask(m_owner, question.c_str(), title.c_str(), details.c_str(), kQuestionStyle);
  if (ask.DoModal() != IDYES) return false;
  const ks::wstring waitText = KS3_LoadText(m_resources, kInstalling, u"Installing...");
  if (!DownloadAndInstall(importer.c_str(), url.Str().c_str(), waitText.c_str(), parameters.Str().c_str(), true))
    throw NotCompleted({});
  return true;
}

bool KS3_LinkAnalizer::CanInstall() const {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Orvane", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

VelError KS3_LinkAnalizer::NotCompleted(const ks::wstring& details) const {
  return VelError(
      KS3_LoadText(m_resources, kNotCompleted, u"The installation of the requested component was not completed").c_str(),
      details.empty() ? nullptr : details.c_str());
}

VelError KS3_LinkAnalizer::PathStepFailed(const WCHAR* step) const {
  return NotCompleted(KS3_FormatText(m_resources, kCommandLineError,
                                     u"Error occurred while preparing installation command line.\n%1", {step}));
}

ks::wstring KS3_LinkAnalizer::DownloadProgramPath() const {
  WCHAR root[kRootBytes / sizeof(WCHAR)] = {};
  VelRegKey product(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Orvane", KEY_READ);
  if (!product.QueryString(nullptr, root, kRootBytes / sizeof(WCHAR), u"")) throw PathStepFailed(u"Common Folder Path");
  ks::wstring kernel(ks::WView(root));
  while (kernel.size() > 1 && (kernel.back() == u'\\' || kernel.back() == u'/')) kernel.pop_back();
  kernel += u"/Kernel/";
  if (kernel.size() >= MAX_PATH) throw PathStepFailed(u"Kernel Path");
  const ks::wstring program = kernel + kDownloadProgram;
  if (program.size() >= MAX_PATH) throw PathStepFailed(u"Download App Path");
  return program;
}

ks::wstring KS3_LinkAnalizer::InstallerTargetPath() const {
  if (!VelSpecialFoldersReady()) VelInitSpecialFolders(KS3_BaseComponent::kApplicationName, true);
  ks::wstring folder(ks::WView(VelGetCommonAppFolder()));
  const ks::wstring target = folder + u"/" + kInstallerName;
  if (folder.empty() || target.size() >= MAX_PATH) throw PathStepFailed(u"Download Target Path");
  return target;
}

void KS3_LinkAnalizer::Download(const ks::wstring& program, const WCHAR* url, const ks::wstring& target,
                                DWORD limitSeconds) {
  const ks::ProgramRun run =
      ks::RunProgramWithin({program, ks::wstring(ks::WView(url)), target, u"Importer"}, limitSeconds * 1000, PumpMessages);
  if (run.error == ERROR_SUCCESS && !run.timedOut && run.exitCode == 0) return;
  DeleteFileW(target.c_str());
  const ks::wstring failed = KS3_LoadText(
      m_resources, kDownloadFailed,
      u"The component could not be downloaded. You can also get it from the Orvane web site, https://www.orvane.com.");
  throw NotCompleted(failed + u"\n" + KS3_DocumentTexts::WithoutPasswords(ks::WView(url)));
}

int KS3_LinkAnalizer::Install(const ks::wstring& installer, const WCHAR* name, const WCHAR* waitText,
                              const WCHAR* parameters, bool showWaitDialog, DWORD limitSeconds) {
  std::unique_ptr<VelWaitDialog> wait;
  if (showWaitDialog) wait = std::make_unique<VelWaitDialog>(OwnerWindow(m_owner), waitText, name, nullptr, 100);
  std::vector<ks::wstring> argv{installer};
  for (ks::wstring& word : SplitParameters(parameters)) argv.push_back(std::move(word));
  ks::ProgramRun run;
  run.error = ks::MakeRunnableByOwner(installer);
  if (run.error == ERROR_SUCCESS) run = ks::RunProgramWithin(argv, limitSeconds * 1000, PumpMessages);
  DeleteFileW(installer.c_str());
  wait.reset();
  if (run.error != ERROR_SUCCESS) {
    MessageBoxW(OwnerWindow(m_owner), u"Error In Executing File", u"ShellExecuteInfo Error", MB_OK | MB_ICONERROR);
    return -1;
  }
  if (run.timedOut) {
    const ks::wstring seconds = ks::ToUtf16(std::to_string(limitSeconds));
    throw NotCompleted(KS3_FormatText(m_resources, kTimeLimit,
                                      u"The installer of %1 did not finish within %2 seconds (\"InstallTimeLimit\" of "
                                      u"HKLM\\Software\\Orvane\\InstallApps\\Kestrane Professional) and was stopped.",
                                      {name, seconds.c_str()}));
  }
  return run.exitCode;
}

bool KS3_LinkAnalizer::DownloadAndInstall(const WCHAR* name, const WCHAR* url, const WCHAR* waitText,
                                          const WCHAR* parameters, bool showWaitDialog) {
  WaitCursor cursor;
  VelRegKey settings(HKEY_LOCAL_MACHINE, kSettingsKey, KEY_READ);
  DWORD allowed = 0, limit = kDefaultTimeLimitSeconds;
  settings.QueryDWord(kAllowInstallValue, allowed, 0);
  settings.QueryDWord(kTimeLimitValue, limit, kDefaultTimeLimitSeconds);
  if (allowed != 1)
    throw NotCompleted(KS3_LoadText(m_resources, kInstallNotAllowed,
                                    u"Installing downloaded importers is not allowed on this computer. An administrator "
                                    u"allows it with the DWORD value \"AllowImporterInstall\" = 1 of "
                                    u"HKLM\\Software\\Orvane\\InstallApps\\Kestrane Professional."));
  const ks::wstring address(url ? ks::WView(url) : ks::wstring_view());
  if (address.size() <= 8 || ks::WCompareNoCase(ks::wstring_view(address).substr(0, 8), u"https://") != 0) {
    const ks::wstring shown = KS3_DocumentTexts::WithoutPasswords(address);
    throw NotCompleted(KS3_FormatText(m_resources, kNotHttps,
                                      u"Importers are installed only from https addresses; the catalogue names %1.",
                                      {shown.c_str()}));
  }
  const ks::wstring program = DownloadProgramPath();
  const ks::wstring target = InstallerTargetPath();
  Download(program, address.c_str(), target, limit);
  const int exitCode = Install(target, name, waitText, parameters, showWaitDialog, limit);
  if (exitCode < 0) return false;
  switch (exitCode) {
    case 0: return true;
    case kExitRestart:
      MessageBoxW(OwnerWindow(m_owner),
                  KS3_LoadText(m_resources, kRestartNeeded, u"You must restart the computer to complete the installation.")
                      .c_str(),
                  u"Kestrane", MB_OK | MB_ICONERROR);
      return false;
    case kExitOldWindows:
      throw NotCompleted(KS3_LoadText(m_resources, kOldWindows,
                                      u"This component does not work on Windows 95, 98, or ME.\nWindows 2000 or XP is "
                                      u"required."));
    default:
      throw NotCompleted(
          KS3_LoadText(m_resources, kInstallerFailed, u"The component installation did not complete succesfully"));
  }
}

// The link analyser: what kind of document a path or URL names, and
// whether an importer for it is installed. When the import manager knows
// the importer but this computer lacks it, it offers to download and
// install it (asking the user first) with the download tool fetchling and
// the catalogue's installer.
//
//   KS3_LinkAnalizer analyser(component, path);
//   bool available = analyser.IsImporterAvailable(path);
//   if (ks::WView(analyser.GetMessage()).size() > 1) ...why not
//
// A downloaded installer runs only where the machine allows it and only
// from an https address: HKLM Software\Orvane\InstallApps\Kestrane
// Professional "AllowImporterInstall" (DWORD) must be 1; it is off when
// missing. The download tool and the installer run directly with their
// arguments (the catalogue's installer parameters split at blanks, no
// shell), each for at most "InstallTimeLimit" seconds of the same key
// (DWORD, 1800 when missing), the caller's messages pumped meanwhile. The
// tool is "fetchling" in the "Kernel" folder of the product root (HKLM
// SOFTWARE\Orvane's default value), the installer lands as "importerinst"
// in the application's all-users data folder and is removed after its run.
// An analyser lives for one classification, on the UI thread, which it
// blocks while the tool and the installer run.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "utility/vel_res_module.h"

struct ITarnel;
class KS3_BaseComponent;
class VelError;

class KS3_LinkAnalizer {
 public:
  static constexpr size_t kMessageLength = 4095;

  static constexpr UINT kRestartNeeded = 501;
  static constexpr UINT kDownloadQuestion = 502;
  static constexpr UINT kInstalling = 503;
  static constexpr UINT kDownloadDetails = 504;
  static constexpr UINT kNotCompleted = 673;
  static constexpr UINT kCommandLineError = 674;
  static constexpr UINT kDownloadFailed = 675;
  static constexpr UINT kOldWindows = 677;
  static constexpr UINT kInstallerFailed = 678;
  static constexpr UINT kInstallNotAllowed = 695;
  static constexpr UINT kNotHttps = 696;
  static constexpr UINT kTimeLimit = 697;
  static constexpr UINT kNoImportManager = 699;
  static constexpr UINT kNotFoundTitle = 1035;
  static constexpr UINT kAskAdministrator = 1036;

  static constexpr HRESULT kImporterFound = 0x0005000A;
  static constexpr HRESULT kImporterNotInstalled = static_cast<HRESULT>(0xC0050007);
  static constexpr DWORD kDefaultTimeLimitSeconds = 1800;
  static constexpr const WCHAR* kSettingsKey = u"Software\\Orvane\\InstallApps\\Kestrane Professional";
  static constexpr const WCHAR* kAllowInstallValue = u"AllowImporterInstall";
  static constexpr const WCHAR* kTimeLimitValue = u"InstallTimeLimit";
  static constexpr const WCHAR* kDownloadProgram = u"fetchling";
  static constexpr const WCHAR* kInstallerName = u"importerinst";

  KS3_LinkAnalizer(KS3_BaseComponent* owner, const WCHAR* path);

  // The path contains "file://", begins with two backslashes, has ':' as
  // its second character, or is an absolute POSIX path (this platform's
  // local form).
  bool IsLocalPath() const;
  // The extension, compared without case: ".3D"; ".xml"; one of the picture kinds.
  bool IsNative3D() const;
  bool IsXmlFile() const;
  bool IsPicture() const;

  // True when `path` needs no importer or one is installed (or was just
  // installed); false with the reason in the message otherwise, and
  // without one when the user declined the download.
  bool IsImporterAvailable(const WCHAR* path);
  // Offers the importer `clsid` the manager (made when null) knows for
  // download; true once it is installed. Raises VelError.
  bool OfferDownload(ITarnel* manager, const WCHAR* clsid);
  // Downloads the installer from `url` and runs it with `parameters`;
  // true when it installed, false when it did not (the user was told).
  // Raises VelError.
  bool DownloadAndInstall(const WCHAR* name, const WCHAR* url, const WCHAR* waitText, const WCHAR* parameters,
                          bool showWaitDialog);
  // HKLM Software\Orvane opens with full access.
  bool CanInstall() const;

  const WCHAR* GetMessage() const { return m_message; }

 private:
  bool HasExtension(ks::wstring_view extension) const;
  void SetMessage(const ks::wstring& text);
  // Text 673 with `details` (none when empty), and with the path step that failed.
  VelError NotCompleted(const ks::wstring& details) const;
  VelError PathStepFailed(const WCHAR* step) const;
  // The download tool's and the installer's paths; raises VelError naming the step.
  ks::wstring DownloadProgramPath() const;
  ks::wstring InstallerTargetPath() const;
  // Runs the download tool; raises VelError when it fails.
  void Download(const ks::wstring& program, const WCHAR* url, const ks::wstring& target, DWORD limitSeconds);
  // Runs the installer; its exit code, or -1 when it could not be started.
  int Install(const ks::wstring& installer, const WCHAR* name, const WCHAR* waitText, const WCHAR* parameters,
              bool showWaitDialog, DWORD limitSeconds);

  WCHAR m_message[kMessageLength + 1] = {};
  ks::wstring m_path;
  KS3_BaseComponent* m_owner;
  VelResModule m_resources;
};

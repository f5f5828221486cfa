// The texts the download tool shows and the exit codes it gives.
#pragma once

namespace fetchling {

inline constexpr char16_t kShortUsage[] = u"Usage: Fetchling [-s] source dest";
inline constexpr char16_t kSilentUsage[] = u"Usage: Fetchling [-s] SourceURL DestinationURL [Description]";
inline constexpr char16_t kInvalidUrl[] = u"Invalid URL";
inline constexpr char16_t kErrorTitle[] = u"Download Error";
inline constexpr char16_t kNoDialog[] = u"Cannot create download dialog box";
inline constexpr char16_t kNoDialogTitle[] = u"Vel - Download ";
inline constexpr char16_t kQuitQuestion[] = u"Are you sure you wish to Exit";
inline constexpr char16_t kQuitTitle[] = u"Quit";

// Exit codes: the file landed; a usage or URL error, or no window; with
// the window, the download failed or was cancelled; silently, it failed
// (its HRESULT on the standard error: a negative value cannot be an exit
// status here).
inline constexpr int kExitDownloaded = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitWindowFailed = 2;
inline constexpr int kExitSilentFailed = 3;

}  // namespace fetchling

// The update check of the interactive start: when the user's schedule says
// a check is due, two background jobs fetch the importer list and the
// plug-in list from the product's update server and put them in place.
//
//   kestrane::StartUpdateCheck(VelGetCommonAppFolder(), VelGetCommonFolder(), texts);
//   // ... nothing waits for the jobs; a test may:
//   kestrane::WaitForUpdateJobs(10000);
//
// The schedule is HKCU "CheckForUpdates" (default "Weekly": at least 7 days
// after the last check; "Never": only when no check is recorded; any other
// text: at every start) against "DateLastCheckUpdate" ("day-month-year";
// a text that does not hold three numbers counts as no date), read on the
// platform clock. The server is HKLM "UpdateServer" of the product, a base
// address: https, or http to a loopback address only (the lists decide
// which installers are offered); with none or another, nothing is checked
// or recorded. Each job fetches its list whole into "<name>New.xml" of the
// all-users application folder, copies it to a temporary file beside the
// real list with the mode of that folder's files and renames it over the
// list (a reader never sees half a file), deletes the download and records
// the day. A failed download is silent and records nothing; a failed copy
// shows texts 1040 and 1046 and still records the day.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace kestrane {

class AppTexts;

constexpr const WCHAR* kUpdateScheduleValue = u"CheckForUpdates";
constexpr const WCHAR* kUpdateDateValue = u"DateLastCheckUpdate";
constexpr const WCHAR* kUpdateServerValue = u"UpdateServer";
constexpr const WCHAR* kImportersListPath = u"/Importers/ksimporters1329.xml";
constexpr const WCHAR* kPluginsListPath = u"/plugins/ksplugins1003.xml";

// One list's job, owned by its thread and freed by it.
struct UpdateListJob {
  DWORD unused = 0;
  WCHAR target[261] = {};     // the download
  WCHAR finalFile[261] = {};  // the list it replaces
  WCHAR source[521] = {};     // the URL
  HMODULE texts = nullptr;    // the program's language module, for the copy failure's texts
};

// False for the built-in importer kinds "QVM", "ORVVECTOR" and "IMPORTERSDK"
// in any case; true for every other name (looked up in the importer list).
bool IsListedImporterName(const WCHAR* name);

// Whether the schedule wants a check now, given the recorded date text.
bool UpdateCheckDue(ks::wstring_view schedule, ks::wstring_view lastDate);

// Whether `base` may serve the lists: https, or http to 127.0.0.1,
// localhost or [::1].
bool IsAllowedUpdateServer(ks::wstring_view base);

// Decides and starts the jobs (each on a thread of its own, not joined);
// returns how many it started (0 or 2).
int StartUpdateCheck(const ks::wstring& commonAppFolder, const ks::wstring& commonFolder, const AppTexts& texts);

// One job: download, put in place, record the day; frees `job`. Returns 0.
DWORD UpdateListThread(void* job);

// Waits (real time, at most `milliseconds`) until no job runs; false when
// one still does.
bool WaitForUpdateJobs(DWORD milliseconds);

}  // namespace kestrane

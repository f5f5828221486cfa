// OrbisPeripherySettings: the addresses and limits of the control's
// periphery, with their defaults; a host may replace them before the
// control needs them. The banner page's stylesheet and picture are the
// user's options ("OpenXSL", "OpenBanner" in the control's settings).
//
//   orbis3d::OrbisPeripherySettings s = control->PeripherySettings();
//   s.downloadPageUrl = u"https://intranet.example/kestrane/";
//   control->SetPeripherySettings(s);
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

struct OrbisPeripherySettings {
  // The namespace of the banner description and the web folder of the
  // banner pictures (used when the machine is online).
  ks::wstring bannerNamespace = u"urn:kestrane:banner";
  ks::wstring bannerFolderUrl = u"https://www.kestrane.com/banner/";
  // The page the update check sends the user to.
  ks::wstring downloadPageUrl = u"https://www.kestrane.com/download/";
  // The help the context menu's Contents opens, and the maker's site the
  // About box names.
  ks::wstring helpPageUrl = u"https://www.kestrane.com/help/";
  ks::wstring makerSiteUrl = u"https://www.kestrane.com/";
  // Where the file dialogs and the desktop hand-over go when the user has
  // no documents folder (empty: the temporary folder).
  ks::wstring dataFolder;
  // The update check at start-up: with "autoupdate:" in the control's
  // style, when this is on too (off until a host or the settings turn it on).
  bool updateCheck = false;
  // How long an update program may run before it is killed.
  DWORD updateProgramLimitMs = 10 * 60 * 1000;
};

}  // namespace orbis3d

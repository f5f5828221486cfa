// OrbisPeripherySettings: the addresses and limits of the control's
// periphery, with their defaults; a host (or the registry settings) may
// replace them before the control needs them.
//
//   orbis3d::OrbisPeripherySettings s = control->PeripherySettings();
//   s.bannerStylesheet = u"/opt/kestrane/ksd/ksd.xsl";
//   control->SetPeripherySettings(s);
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"

namespace orbis3d {

struct OrbisPeripherySettings {
  // The banner page's stylesheet and picture ("OpenXSL", "OpenBanner");
  // empty: ksd/ksd.xsl and ksd/KS2.gif in the kernel folder.
  ks::wstring bannerStylesheet;
  ks::wstring bannerPicture;
  // The namespace of the banner description and the web folder of the
  // banner pictures (used when the machine is online).
  ks::wstring bannerNamespace = u"urn:kestrane:banner";
  ks::wstring bannerFolderUrl = u"https://www.kestrane.com/banner/";
  // The page the update check sends the user to.
  ks::wstring downloadPageUrl = u"https://www.kestrane.com/download/";
  // The update check at start-up: with "autoupdate:" in the control's
  // style, when this is on too (off until a host or the settings turn it on).
  bool updateCheck = false;
  // How long an update program may run before it is killed.
  DWORD updateProgramLimitMs = 10 * 60 * 1000;
};

}  // namespace orbis3d

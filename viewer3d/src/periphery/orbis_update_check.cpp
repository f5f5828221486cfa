// The automatic update check: once a process, at most once a day and a
// month, the product's update client runs (within a time limit, killed
// there), then the component list it leaves is compared with the installed
// files, and the user is asked whether to look at what is offered.
//
// The programs are started only from an absolute kernel root: a relative
// one would run whatever the current folder holds.
#include "viewer3d/src/periphery/orbis_update_check.h"

#include <cstdlib>

#include "platform/base/date_format.h"
#include "platform/base/file.h"
#include "platform/base/launcher.h"
#include "platform/com/comptr.h"
#include "platform/ui/message_box.h"
#include "platform/ui/styles.h"
#include "platform/xml/dom.h"
#include "utility/vel_file_version.h"
#include "utility/vel_reg_key.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/settings/orbis_settings_key.h"

namespace orbis3d {

namespace {

bool IsTruthText(const ks::wstring& text) {
  return text == u"true" || text == u"True" || text == u"TRUE" || text == u"1";
}

ks::wstring Attribute(IKsXmlElement* element, const char16_t* name) {
  ks::Bstr value;
  if (!element || element->getAttribute(ks::Bstr(name), value.Out()) != S_OK || !value.Get()) return {};
  return ks::wstring(ks::BstrView(value.Get()));
}

// "%d,%d,%d,%d": the numbers up to the first that does not read; the rest 0.
FileVersion ParseVersion(const ks::wstring& text) {
  FileVersion version;
  const std::string bytes = ks::ToUtf8(text);
  const char* at = bytes.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    const long value = std::strtol(at, &end, 10);
    if (end == at) break;
    version.part[i] = static_cast<int>(value);
    at = end;
    if (*at != ',') break;
    ++at;
  }
  return version;
}

bool IsNewer(const FileVersion& listed, const FileVersion& installed) {
  for (int i = 0; i < 4; ++i)
    if (listed.part[i] != installed.part[i]) return listed.part[i] > installed.part[i];
  return false;
}

ks::ComPtr<IKsXmlElement> Child(IKsXmlElement* element, const char16_t* name) {
  ks::ComPtr<IKsXmlNode> node;
  ks::ComPtr<IKsXmlElement> child;
  if (element->selectSingleNode(ks::Bstr(name), node.Put()) == S_OK && node) child = node.As<IKsXmlElement>();
  return child;
}

bool ComponentHasUpdate(IKsXmlNode* node, const ks::wstring& kernelRoot, const VersionReader& readVersion) {
  ks::Bstr name;
  node->get_nodeName(name.Out());
  const ks::ComPtr<IKsXmlElement> component = ks::ComPtr<IKsXmlNode>(node).As<IKsXmlElement>();
  if (!component || ks::wstring(ks::BstrView(name.Get())).substr(0, 255) != u"COMPONENT") return false;
  const FileVersion listed = ParseVersion(Attribute(component.Get(), u"VERSION"));
  const bool recommended = IsTruthText(Attribute(component.Get(), u"RECOMMEND"));
  const ks::ComPtr<IKsXmlElement> features = Child(component.Get(), u"FEATURES");
  if (!features || !IsTruthText(Attribute(features.Get(), u"AUTOUPDATE"))) return false;
  const ks::ComPtr<IKsXmlElement> reference = Child(component.Get(), u"REFFILE");
  if (!reference) return false;
  ks::Bstr relative;
  reference->get_text(relative.Out());
  FileVersion installed;
  if (!readVersion(kernelRoot + u"\\" + ks::wstring(ks::BstrView(relative.Get())), installed)) return recommended;
  return IsNewer(listed, installed);
}

}  // namespace

bool InstalledFileVersion(const ks::wstring& path, FileVersion& version) {
  WORD v[4] = {};
  if (!VelGetFileVersion(path.c_str(), v[0], v[1], v[2], v[3])) return false;
  for (int i = 0; i < 4; ++i) version.part[i] = v[i];
  return true;
}

ComponentListAnswer ReadComponentList(const ks::wstring& kernelRoot, const VersionReader& readVersion) {
  const ks::wstring path = kernelRoot + u"\\Kernel\\OrvComp.xml";
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return ComponentListAnswer::kNoUpdate;
  ks::ComPtr<IKsXmlDocument> doc;
  VARIANT_BOOL ok = VARIANT_FALSE;
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(KsXmlCreateDocument(doc.Put())) || FAILED(doc->load(ks::Bstr(path.c_str()), &ok)) || ok != VARIANT_TRUE ||
      doc->get_documentElement(root.Put()) != S_OK)
    return ComponentListAnswer::kNoUpdate;
  ks::Bstr name;
  root->get_nodeName(name.Out());
  if (ks::wstring(ks::BstrView(name.Get())) != u"ORVANE_COMPONENT_LIST") return ComponentListAnswer::kNotAComponentList;
  ks::ComPtr<IKsXmlNode> child;
  if (root->get_firstChild(child.Put()) != S_OK) return ComponentListAnswer::kUpdate;
  while (child) {
    if (ComponentHasUpdate(child.Get(), kernelRoot, readVersion)) return ComponentListAnswer::kUpdate;
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  return ComponentListAnswer::kNoUpdate;
}

int UpdateMonthNumber(const SYSTEMTIME& date) {
  return date.wYear >= 2000 ? date.wYear * 12 + date.wMonth - 24000 : 0;
}

std::vector<ks::wstring> UpdateClientArguments(const ks::wstring& program, int flags) {
  std::vector<ks::wstring> argv{program};
  const char16_t* switches[] = {u"/s", u"/u", u"/f", u"/t"};
  for (int bit = 0; bit < 4; ++bit)
    if (flags & (1 << bit)) argv.emplace_back(switches[bit]);
  return argv;
}

UpdateCheckFlags& UpdateCheckFlags::Process() {
  static UpdateCheckFlags flags;
  return flags;
}

}  // namespace orbis3d

namespace {

constexpr LONG kOrbisNoUpdateClient = static_cast<LONG>(0xC0040802);
constexpr LONG kOrbisUpdateUnreachable = static_cast<LONG>(0xC004080C);
constexpr LONG kOrbisNoComponentList = static_cast<LONG>(0xC00407F8);
constexpr WCHAR kOrbisUpdateUnreachableText[] =
    u"Kestrane AutoUpdate was not able to reach the Internet.\r\nEither your connection is down or the AutoUpdate\r\n"
    u"address is incorrect. Check your Internet connection or\r\nthe AutoUpdate address (in the Orvane Control "
    u"Panel)\r\nthen try again.";
constexpr WCHAR kOrbisAutoUpdateKey[] = u"SOFTWARE\\Orvane\\AutoUpdate";
constexpr size_t kMaxDayText = 240;

}  // namespace

ks::wstring Orbis::UpdateProgram(const char16_t* name) const {
  // Only an absolute root: a relative one would start what the current folder holds.
  if (kernelFolder_.empty() || (kernelFolder_[0] != u'/' && kernelFolder_[0] != u'\\')) return {};
  return kernelFolder_ + u"\\Kernel\\" + name;
}

void Orbis::CheckForUpdates() {
  orbis3d::UpdateCheckFlags& flags = orbis3d::UpdateCheckFlags::Process();
  if (!connected_ || flags.checkDone.exchange(true)) return;
  VelRegKey key(HKEY_LOCAL_MACHINE, kOrbisAutoUpdateKey, KEY_QUERY_VALUE | KEY_SET_VALUE);
  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  // Today's date with the user's day and month names: a new text means a
  // new day.
  WCHAR today[kMaxDayText + 1] = {};
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &local, u"ddd',' MMM dd yyyy", today, kMaxDayText + 1) == 0) return;
  WCHAR dayCheck[kMaxDayText + 1] = {};
  WCHAR lastCheck[32] = {};
  key.QueryString(u"DayCheck", dayCheck, kMaxDayText + 1, u"0");
  key.QueryString(u"LastCheck", lastCheck, 32, u"0");
  if (ks::wstring(today) == ks::wstring(dayCheck)) return;
  key.SetString(u"DayCheck", today);
  const int last = std::atoi(ks::ToUtf8(lastCheck).c_str());
  if (orbis3d::UpdateMonthNumber(utc) - last <= 0) return;
  RunUpdateClient(7);
  if (IsUpdateAvailable() && !(openMode_ & 2) &&
      MessageBoxW(nullptr,
                  u"An update is available for you \nDo you want to proceed and check what is available over the "
                  u"Internet ? ",
                  u"Upgrade Available", MB_YESNO) == IDYES) {
    flags.updateAccepted = true;
    RunUpdateClient(9);
  }
}

void Orbis::RunUpdateClient(int flags) {
  const ks::wstring client = UpdateProgram(u"OrvUL.exe");
  if (client.empty()) return;
  if (GetFileAttributesW(client.c_str()) == INVALID_FILE_ATTRIBUTES) {
    ReportError(kOrbisNoUpdateClient, u"AutoUpdate utility is not available in this installation.");
    return;
  }
  // The client reads the control's settings from the temporary key.
  SaveBasicSettings(orbis3d::kOrbisTemporaryKeyPath);
  const ks::ProgramRun run =
      ks::RunProgramWithin(orbis3d::UpdateClientArguments(client, flags), periphery_.updateProgramLimitMs);
  if (run.error != ERROR_SUCCESS || run.timedOut || run.exitCode != 0)
    ReportError(kOrbisUpdateUnreachable, kOrbisUpdateUnreachableText);
}

bool Orbis::RunUpdateInstaller(const ks::wstring& first, const ks::wstring& second) {
  const ks::wstring installer = UpdateProgram(u"OrvUpdate.exe");
  if (installer.empty()) return false;
  std::vector<ks::wstring> argv{installer};
  if (!first.empty()) argv.push_back(first);
  if (!second.empty()) argv.push_back(second);
  ks::RunProgramWithin(argv, periphery_.updateProgramLimitMs);  // its exit code says nothing the control uses
  return true;
}

bool Orbis::IsUpdateAvailable() {
  switch (orbis3d::ReadComponentList(kernelFolder_, orbis3d::InstalledFileVersion)) {
    case orbis3d::ComponentListAnswer::kUpdate: return true;
    case orbis3d::ComponentListAnswer::kNotAComponentList:
      ReportError(kOrbisNoComponentList, u"Auto Update Error. Cannot locate orvane component list in XML database.");
      return false;
    default: return false;
  }
}

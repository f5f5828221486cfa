// The application's add-ins: their list from the registry, certified by
// the add-in catalogue, and their enabling and set-up by name.
#include "app/src/addins/ks3_addin.h"
#include "app/src/frame/ks3_frame_window.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/shell/wait_cursor.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_special_folders.h"

namespace kestrane {
namespace {

constexpr const WCHAR* kAddinCatalogue = u"KSPlugins.xml";

bool AddinFileExists(const ks::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A folder of that name does not count as the file.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "Yes", "True", "yes" or "true": nothing else certifies.
bool CertifiedText(ks::wstring_view text) {
  // The comparison is exact, so "YES" or a text with a blank around it does not certify.
  return text == u"Yes" || text == u"True" || text == u"yes" || text == u"true";
}

}  // namespace

void KS3_App::LoadAddins() {
  WaitCursor busy;
  // Dropping the old list disconnects the add-ins in it that are still connected. The new ones are
  // only read here, not connected.
  m_addins.clear();
  { VelRegKey create(HKEY_LOCAL_MACHINE, KS3_Addin::kAddinsKey, KEY_READ | KEY_CREATE_SUB_KEY); }
  // Opened again for reading only, so the list can still be read where the right to create keys is
  // refused.
  VelRegKey addins(HKEY_LOCAL_MACHINE, KS3_Addin::kAddinsKey, KEY_READ);
  // A registry key name has at most 255 characters, so the buffer holds any of them with its null.
  WCHAR name[256];
  for (DWORD index = 0; addins.EnumSubKey(index, name, 256); ++index) {
    VelRegKey key(addins, name, KEY_READ);
    if (key.IsOpen()) m_addins.push_back(std::make_unique<KS3_Addin>(*this, name));
  }
  ks::ComPtr<IKsXmlDocument> catalogue;
  // From here on a failure leaves the list complete, with no add-in certified.
  if (FAILED(KsXmlCreateDocument(catalogue.Put())) || !catalogue) return;
  const ks::wstring installed = VelGetRootPath((ks::wstring(u"Kernel\\") + kAddinCatalogue).c_str());
  const ks::wstring working = ks::PathJoin(VelGetCommonAppFolder(), kAddinCatalogue);
  // The installed catalogue only fills in for a missing working copy; one that exists is not
  // overwritten.
  if (!installed.empty() && AddinFileExists(installed) && !AddinFileExists(working))
    m_model->CopyFileForAllUsers(installed.c_str(), working.c_str());
  VARIANT_BOOL loaded = VARIANT_FALSE;
  // The flag is tested as well, since a call can succeed without a document having been loaded.
  if (FAILED(catalogue->load(ks::Bstr(working), &loaded)) || loaded != VARIANT_TRUE) return;
  for (const auto& addin : m_addins) {
    // The key name is a literal of the query, never its text.
    const ks::wstring query = u"/KSPLUGINS/PLUGIN[@CLSID=" + XPathLiteral(addin->KeyName()) + u"]";
    ks::ComPtr<IKsXmlNode> node;
    // No match leaves the add-in uncertified. XPath compares the name with regard to case, unlike
    // the two searches by name below.
    if (FAILED(catalogue->selectSingleNode(ks::Bstr(query), node.Put())) || !node) continue;
    ks::ComPtr<IKsXmlElement> element;
    if (FAILED(node->QueryInterface(ks::IidOf<IKsXmlElement>(), element.PutVoid()))) continue;
    ks::Bstr certified;
    // A missing attribute leaves the text empty, and that does not certify.
    element->getAttribute(ks::Bstr(u"CERTIFIED"), certified.Out());
    addin->SetCertified(CertifiedText(certified.View()));
  }
}

bool KS3_App::SetAddinEnabled(const WCHAR* name, bool enabled) {
  for (const auto& addin : m_addins) {
    if (ks::WCompareNoCase(addin->KeyName(), ks::WView(name)) != 0) continue;
    if (enabled) addin->SetLoadBit(KS3_Addin::kLoadAtStartup);
    else addin->ClearLoadBit(KS3_Addin::kLoadAtStartup);
    // True says that the name is in the list, not that the registry took the change. An add-in is
    // neither connected nor disconnected by this.
    return true;
  }
  return false;
}

bool KS3_App::ShowAddinDialog(const WCHAR* name) {
  for (const auto& addin : m_addins) {
    if (ks::WCompareNoCase(addin->KeyName(), ks::WView(name)) != 0) continue;
    HWND frame = m_frame ? m_frame->GetHwnd() : nullptr;
    // Setup needs a connected add-in, so false can mean an unknown name, one not connected or a
    // dialog that failed.
    return SUCCEEDED(addin->Setup(frame));
  }
  return false;
}

}  // namespace kestrane

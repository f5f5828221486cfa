/*
 * Reads one add-in's description from the registry and carries it through its COM life. The
 * constructor takes the settings from the add-in's key and the build number from the class
 * registration; neither step creates the object. Connect creates it and keeps it in m_object only
 * once OnConnection has succeeded, and the other calls to the add-in start from that member.
 * StartupComplete and Setup therefore need a successful Connect before them, and Disconnect, which
 * the destructor also runs, ends the connection. SetLoadBit and ClearLoadBit change the kept
 * LoadBehavior and write it back at once.
 */
#include "app/src/addins/ks3_addin.h"

#include <algorithm>

#include "app/idt_extensibility2.h"
#include "app/iks_plugin.h"
#include "app/src/shell/app_texts.h"
#include "app/src/shell/ks3_app.h"
#include "app/src/shell/wait_cursor.h"
#include "platform/base/lasterror.h"
#include "platform/com/activation.h"
#include "platform/com/safearray.h"
#include "platform/ui/message_box.h"
#include "utility/vel_file_version.h"
#include "utility/vel_reg_key.h"
#include "utility/vel_system_error.h"

namespace kestrane {
namespace {

// The empty array every call of the contract is handed.
class EmptyCustom {
 public:
  EmptyCustom() : array_(SafeArrayCreateVector(VT_VARIANT, 0, 0)) {}
  // The contract takes the array by address, so what is destroyed is whatever the member holds
  // after the call. It is null if the creation failed.
  ~EmptyCustom() {
    if (array_) SafeArrayDestroy(array_);
  }
  // A copy would destroy the same array twice.
  EmptyCustom(const EmptyCustom&) = delete;
  EmptyCustom& operator=(const EmptyCustom&) = delete;
  SAFEARRAY** Get() { return &array_; }

 private:
  SAFEARRAY* array_;
};

ks::wstring ReadText(const VelRegKey& key, const WCHAR* name) {
  WCHAR text[4096] = {};
  // The result is not needed: the buffer starts out empty and the default is an empty text.
  key.QueryString(name, text, 4096, u"");
  return text;
}

// The add-in's number as the program has always read it: -1 for an
// empty text; else leading blanks, a sign and the digits that follow
// (0 for none), held within the int's range.
int AddinNumber(ks::wstring_view text) {
  if (text.empty()) return -1;
  size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  const bool negative = at < text.size() && text[at] == u'-';
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) ++at;
  // The cap is one above the largest int, so that the smallest int can still be reached.
  // "-2147483648" gives exactly that, while "2147483648" is brought down to 2147483647 below.
  // Capping at each digit keeps long texts from overflowing.
  long long value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
    value = std::min<long long>(value * 10 + (text[at] - u'0'), 0x80000000LL);
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min<long long>(value, 0x7FFFFFFF));
}

}  // namespace

// "Sample, Version=1.2.3.1347, Culture=neutral" gives 1347. The blank after the comma is part of
// the match, so a text that begins with "Version" does not count.
int AssemblyBuild(ks::wstring_view assembly) {
  size_t start = 0;
  // Equality is allowed for a text that ends in a comma: the last part is then empty and matches
  // nothing.
  while (start <= assembly.size()) {
    const size_t comma = assembly.find(u',', start);
    const ks::wstring_view part = assembly.substr(start, comma == ks::wstring_view::npos ? ks::wstring_view::npos : comma - start);
    if (part.substr(0, 8) == u" Version") {
      const size_t point = part.rfind(u'.');
      if (point == ks::wstring_view::npos) return 0;
      int build = 0;
      for (WCHAR c : part.substr(point + 1)) {
        if (c < u'0' || c > u'9') break;
        build = build * 10 + (c - u'0');
        // Reading stops at the first value above 0xFFFFFF. The largest possible result is
        // 167772159, so the multiplication cannot overflow an int.
        if (build > 0xFFFFFF) break;
      }
      return build;
    }
    if (comma == ks::wstring_view::npos) break;
    start = comma + 1;
  }
  return 0;
}

ks::wstring XPathLiteral(ks::wstring_view text) {
  if (text.find(u'"') == ks::wstring_view::npos) return u"\"" + ks::wstring(text) + u"\"";
  if (text.find(u'\'') == ks::wstring_view::npos) return u"'" + ks::wstring(text) + u"'";
  // Both marks: concat() of pieces without a double quote, joined by '"'.
  ks::wstring literal = u"concat(";
  size_t start = 0;
  for (;;) {
    const size_t quote = text.find(u'"', start);
    // The text a"b'c becomes concat("a", '"', "b'c"). After the last double quote the length is
    // counted from npos and substr cuts it to the rest. A quote at either end gives an empty
    // piece, which is still a valid argument.
    literal += u"\"" + ks::wstring(text.substr(start, quote - start)) + u"\"";
    if (quote == ks::wstring_view::npos) break;
    literal += u", '\"', ";
    start = quote + 1;
  }
  return literal + u")";
}

KS3_Addin::KS3_Addin(KS3_App& app, const WCHAR* keyName) : m_app(app), m_keyName(keyName ? keyName : u"") {
  ReadKey();
  ReadBuild();
}

// An add-in dropped while connected is still told of the shutdown.
KS3_Addin::~KS3_Addin() { Disconnect(); }

void KS3_Addin::ReadKey() {
  VelRegKey addins(HKEY_LOCAL_MACHINE, kAddinsKey, KEY_READ);
  VelRegKey key(addins, m_keyName.c_str(), KEY_READ);
  key.QueryDWord(u"LoadBehavior", m_loadBehavior, 0);
  m_description = ReadText(key, u"Description");
  m_friendlyName = ReadText(key, u"FriendlyName");
  // A missing ID reads as an empty text and so becomes -1.
  m_id = AddinNumber(ReadText(key, u"ID"));
}

void KS3_Addin::ReadBuild() {
  WCHAR clsid[256] = {};
  VelRegKey progId(HKEY_CLASSES_ROOT, (m_keyName + u"\\CLSID").c_str(), KEY_READ);
  // A null name reads the key's default value, here the class id the ProgID stands for. Without it
  // the build stays 0.
  if (!progId.QueryString(nullptr, clsid, 256, u"")) return;
  VelRegKey server(HKEY_CLASSES_ROOT, (u"CLSID\\" + ks::wstring(clsid) + u"\\InprocServer32").c_str(), KEY_READ);
  // 260 bytes, as the program has always read them: a longer value counts as missing.
  WCHAR value[130] = {};
  // Asked first because a .NET class names the runtime's loader as its server, and that file's
  // version says nothing about the add-in.
  if (server.QueryString(u"Assembly", value, 130, u"")) {
    m_build = AssemblyBuild(value);
    return;
  }
  if (server.QueryString(nullptr, value, 130, u"")) {
    WORD major = 0, minor = 0, build = 0, revision = 0;
    if (VelGetFileVersion(value, major, minor, build, revision)) m_build = build;
  }
}

HRESULT KS3_Addin::Connect() {
  // A second call must not send OnConnection again.
  if (m_object) return S_OK;
  WaitCursor busy;
  HRESULT hr = S_OK;
  try {
    CLSID clsid{};
    hr = m_keyName.size() > 0 && m_keyName[0] == u'{' ? CLSIDFromString(m_keyName.c_str(), &clsid)
                                                       : CLSIDFromProgID(m_keyName.c_str(), &clsid);
    ks::ComPtr<IUnknown> object;
    ks::ComPtr<IDTExtensibility2> addin;
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, ks::IidOf<IUnknown>(), object.PutVoid());
    if (SUCCEEDED(hr)) hr = object->QueryInterface(ks::IidOf<IDTExtensibility2>(), addin.PutVoid());
    ks::ComPtr<IDispatch> self;
    // The result is left out of hr because IDispatch is optional here; an add-in without it is
    // handed a null instance.
    if (SUCCEEDED(hr)) object->QueryInterface(ks::IidOf<IDispatch>(), self.PutVoid());
    EmptyCustom custom;
    if (SUCCEEDED(hr)) hr = addin->OnConnection(m_app.GetApplicationDispatch(), ext_cm_Startup, self.Get(), custom.Get());
    if (SUCCEEDED(hr)) {
      // Kept only now, so an add-in that refused the connection does not count as connected and
      // gets no OnDisconnection later.
      m_object = object;
      return S_OK;
    }
  } catch (...) {
    // An exception carries no HRESULT to explain, so a fixed text is shown instead of the
    // system's.
    const ks::wstring text = m_app.Texts().Get(kTextAddinBroken);
    MessageBoxW(nullptr, text.c_str(), KS3_App::kProductTitle, MB_OK | MB_ICONERROR);
    return E_FAIL;
  }
  const ks::wstring reason = VelFormatSystemError(hr, 1024);
  const ks::wstring text = m_app.Texts().Format(kTextAddinFailed, {reason.c_str()});
  MessageBoxW(nullptr, text.c_str(), KS3_App::kProductTitle, MB_OK | MB_ICONERROR);
  return hr;
}

void KS3_Addin::Disconnect() {
  if (!m_object) return;
  // The member is given up before the add-in is called, so a call that comes back into Disconnect
  // finds nothing to do. The local reference keeps the object alive until the end.
  ks::ComPtr<IUnknown> object = std::move(m_object);
  ks::ComPtr<IDTExtensibility2> addin;
  if (SUCCEEDED(object->QueryInterface(ks::IidOf<IDTExtensibility2>(), addin.PutVoid()))) {
    EmptyCustom custom;
    addin->OnDisconnection(ext_dm_HostShutdown, custom.Get());
  }
}

void KS3_Addin::StartupComplete() {
  ks::ComPtr<IDTExtensibility2> addin;
  if (!m_object || FAILED(m_object->QueryInterface(ks::IidOf<IDTExtensibility2>(), addin.PutVoid()))) return;
  EmptyCustom custom;
  addin->OnStartupComplete(custom.Get());
}

HRESULT KS3_Addin::WriteLoadBehavior() {
  VelRegKey addins(HKEY_LOCAL_MACHINE, kAddinsKey, KEY_READ);
  // Setting values only: a key gone since the list was read is not made again.
  VelRegKey key(addins, m_keyName.c_str(), KEY_SET_VALUE);
  // Puts a Win32 error into the HRESULT form: error 5, access denied, becomes 0x80070005.
  if (!key.IsOpen()) return static_cast<HRESULT>(0x80070000u | static_cast<DWORD>(key.LastError()));
  if (!key.SetDWord(u"LoadBehavior", m_loadBehavior)) return static_cast<HRESULT>(0x80070000u | GetLastError());
  return S_OK;
}

HRESULT KS3_Addin::SetLoadBit(DWORD bits) {
  // Setting 0x1 on a kept 0x20 gives 0x21, and LoadsAtStartup still answers false because the 0x20
  // bit outweighs it.
  m_loadBehavior |= bits;
  return WriteLoadBehavior();
}

HRESULT KS3_Addin::ClearLoadBit(DWORD bits) {
  m_loadBehavior &= ~bits;
  return WriteLoadBehavior();
}

HRESULT KS3_Addin::Setup(HWND parent) {
  ks::ComPtr<IKSPlugin> plugin;
  if (!m_object || FAILED(m_object->QueryInterface(ks::IidOf<IKSPlugin>(), plugin.PutVoid()))) return E_FAIL;
  try {
    VARIANT_BOOL changed = VARIANT_FALSE;
    // The contract takes the window as a LONG. Window handles have only 32 significant bits, so
    // nothing is lost in a 64-bit process.
    return plugin->Setup(static_cast<LONG>(reinterpret_cast<intptr_t>(parent)), &changed);
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kestrane

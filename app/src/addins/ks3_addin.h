// KS3_Addin: one add-in of the main program, as its key under HKLM
// "Software\Orvane\Extensions\Kestrane Professional\Addins" and the COM
// registration of its ProgID describe it, and its object while connected.
//
//   KS3_Addin addin(app, u"KestraneSampleAddin.Connect");   // read from the registry
//   if (addin.LoadsAtStartup()) addin.Connect();           // OnConnection(Application, 1, self, [])
//   addin.StartupComplete();
//   addin.Disconnect();                                     // OnDisconnection(0, [])
//
// The object is made from the key name alone, a ProgID (or a class id in
// braces), through the class's registration: no add-in module is ever
// loaded by a path that a catalogue or a script gives. Everything runs on
// the UI thread.
#pragma once

#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"
#include "platform/ui/window_types.h"

namespace kestrane {

class KS3_App;

class KS3_Addin {
 public:
  // The add-ins' key under HKEY_LOCAL_MACHINE.
  static constexpr const WCHAR* kAddinsKey = u"Software\\Orvane\\Extensions\\Kestrane Professional\\Addins";
  // LoadBehavior: connect at start-up, and never connect at start-up.
  static constexpr DWORD kLoadAtStartup = 0x1;
  static constexpr DWORD kNeverAtStartup = 0x20;

  KS3_Addin(KS3_App& app, const WCHAR* keyName);
  ~KS3_Addin();
  KS3_Addin(const KS3_Addin&) = delete;
  KS3_Addin& operator=(const KS3_Addin&) = delete;

  const ks::wstring& KeyName() const { return m_keyName; }
  const ks::wstring& FriendlyName() const { return m_friendlyName; }
  const ks::wstring& Description() const { return m_description; }
  const ks::wstring& Company() const { return m_company; }
  const ks::wstring& Language() const { return m_language; }
  int Build() const { return m_build; }
  DWORD LoadBehavior() const { return m_loadBehavior; }
  int Id() const { return m_id; }
  bool Certified() const { return m_certified; }
  void SetCertified(bool certified) { m_certified = certified; }
  bool Connected() const { return m_object != nullptr; }
  bool LoadsAtStartup() const { return (m_loadBehavior & kLoadAtStartup) && !(m_loadBehavior & kNeverAtStartup); }

  // Creates and connects the add-in; a failure is shown (text 1048 with
  // the system's text of the failure, or 1049) and returned.
  HRESULT Connect();
  void Disconnect();
  void StartupComplete();
  // Changes LoadBehavior and writes it back; a failed write answers
  // 0x80070000 | the registry's error, the kept value changed all the same.
  HRESULT SetLoadBit(DWORD bits);
  HRESULT ClearLoadBit(DWORD bits);
  // The add-in's own set-up dialog (IKSPlugin); E_FAIL when not connected
  // or without one.
  HRESULT Setup(HWND parent);

 private:
  void ReadKey();
  void ReadBuild();
  HRESULT WriteLoadBehavior();

  KS3_App& m_app;
  ks::wstring m_keyName;
  ks::wstring m_friendlyName;
  ks::wstring m_description;
  ks::wstring m_company;
  ks::wstring m_language;
  int m_build = 0;
  DWORD m_loadBehavior = 0;
  ks::ComPtr<IUnknown> m_object;
  int m_id = -1;
  bool m_certified = false;
};

// The build number an add-in's "Assembly" value gives: in its comma-
// separated parts, the first that starts " Version", split at points, the
// number after the last point; 0 without one.
int AssemblyBuild(ks::wstring_view assembly);
// A text as an XPath literal, quoted so that no character of it can end
// the literal (a text holding both quote marks becomes a concat()).
ks::wstring XPathLiteral(ks::wstring_view text);

}  // namespace kestrane

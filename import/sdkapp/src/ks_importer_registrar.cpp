#include "import/sdkapp/src/ks_importer_registrar.h"

#include "import/sdkapp/src/result_report.h"
#include "platform/com/activation.h"
#include "platform/com/com_guard.h"
#include "utility/vel_reg_key.h"

namespace sdkapp {
namespace {

constexpr OLECHAR kFiltersKey[] = u"SOFTWARE\\Orvane\\Import Filters";
// The class every import-filter entry names beside its own.
constexpr OLECHAR kFilterClsid[] = u"{27EAB61F-99C6-4381-994B-98D20882A9CE}";
// 254 characters and the terminator: 510 bytes.
constexpr DWORD kOptionChars = 255;

constexpr OLECHAR kRegistrationError[] = u"Importer Registration error";
constexpr OLECHAR kCreateKeys[] = u"Unable to open and create required registry keys";

// An importer name must name one key below the list: an empty name would
// make the list itself the importer's key (and unregistering it would empty
// the whole list), a backslash would reach another key.
bool IsKeyName(BSTR name) {
  const ks::wstring_view text = ks::BstrView(name);
  return !text.empty() && text.find(u'\\') == ks::wstring_view::npos;
}

// Opens (creating when missing) the list and the importer's key below it.
bool OpenImporter(VelRegKey& filters, VelRegKey& importer, BSTR name) {
  if (!IsKeyName(name)) return false;
  return filters.OpenRoot(HKEY_LOCAL_MACHINE, kFiltersKey, KEY_ALL_ACCESS) &&
         importer.Open(filters, name, KEY_ALL_ACCESS);
}

}  // namespace

HRESULT KS_ImporterRegistrar::FinalConstruct() {
  return CoCreateInstance(CLSID_KS_ImporterResult, nullptr, CLSCTX_ALL, ks::IidOf<IKS_ImporterResult>(),
                          result_.PutVoid());
}

HRESULT KS_ImporterRegistrar::RegisterImporter(BSTR importerName, BSTR clsid) {
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    VelRegKey filters, importer;
    const bool done = OpenImporter(filters, importer, importerName) &&
                      importer.SetString(u"Importer_CLSID", clsid ? clsid : u"") &&
                      importer.SetString(u"CLSID", kFilterClsid);
    if (!done) ReportFailure(result_.Get(), kRegistrationError, kCreateKeys);
    return S_OK;
  });
}

HRESULT KS_ImporterRegistrar::UnregisterImporter(BSTR importerName) {
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    VelRegKey filters, importer;
    bool done = OpenImporter(filters, importer, importerName);
    if (done) {
      // Extension keys hold no subkeys of their own; one that cannot be
      // deleted (another tool's key below it) would be read again at index
      // 0 for ever, so the first failure ends the loop.
      WCHAR sub[256];
      while (importer.EnumSubKey(0, sub, 256)) {
        if (!importer.DeleteSubKey(sub)) {
          done = false;
          break;
        }
      }
      importer.Close();
      if (done) done = filters.DeleteSubKey(importerName);
    }
    if (!done) ReportFailure(result_.Get(), kRegistrationError, u"Unable to open and delete required registry keys");
    return S_OK;
  });
}

HRESULT KS_ImporterRegistrar::AddExtension(BSTR importerName, BSTR ext) {
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    VelRegKey filters, importer, extension;
    const bool done = OpenImporter(filters, importer, importerName) && IsKeyName(ext) &&
                      extension.Create(importer, ext, KEY_ALL_ACCESS);
    if (!done) ReportFailure(result_.Get(), kRegistrationError, kCreateKeys);
    return S_OK;
  });
}

HRESULT KS_ImporterRegistrar::AddOption(BSTR importerName, BSTR optionName, BSTR value) {
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    VelRegKey filters, importer;
    const bool done = OpenImporter(filters, importer, importerName) && !ks::BstrView(optionName).empty() &&
                      importer.SetString(optionName, value ? value : u"");
    if (!done) ReportFailure(result_.Get(), u"Importer Registration Error", u"Unable to open and add registry entries");
    return S_OK;
  });
}

HRESULT KS_ImporterRegistrar::GetOption(BSTR importerName, BSTR optionName, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return ks::Guarded([&] {
    ClearResult(result_.Get());
    HKEY importer = nullptr;
    const ks::wstring path = ks::wstring(kFiltersKey) + u"\\" + ks::wstring(ks::BstrView(importerName));
    if (!IsKeyName(importerName) || RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &importer) != 0) {
      ReportFailure(result_.Get(), u"ImporterRegistrar", u"Registry read error");
      return S_OK;
    }
    WCHAR buffer[kOptionChars] = {};
    DWORD size = sizeof buffer, type = 0;
    const LONG status = RegQueryValueExW(importer, optionName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(importer);
    const bool read = status == 0 && type == REG_SZ;
    if (!read) buffer[0] = 0;
    buffer[kOptionChars - 1] = 0;
    *value = ks::NewBstr(ks::wstring_view(buffer));
    if (!read) ReportFailure(result_.Get(), u"ImporterRegistrar", u"Registry read error");
    return S_OK;
  });
}

HRESULT KS_ImporterRegistrar::get_Result(IKS_ImporterResult** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  return result_ ? result_->QueryInterface(ks::IidOf<IKS_ImporterResult>(), reinterpret_cast<void**>(result)) : S_OK;
}

}  // namespace sdkapp

// The registry entries of ActiveX controls.
#include "platform/com/control_registration.h"

#include <cstdio>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/src/classes_root.h"

namespace ks {

namespace {

// Collects the first failure of a sequence of registry changes.
class ControlKeyWriter {
 public:
  void Value(const wstring& key, wstring_view name, wstring_view value) {
    if (!failed_ && detail::WriteClassesRootText(key, name, value) != 0) Fail("write", key);
  }
  void Key(const wstring& key) {
    if (!failed_ && detail::CreateClassesRootKey(key) != 0) Fail("write", key);
  }
  // Removal goes on past a failure, so that as much as possible goes.
  void Remove(const wstring& key) {
    if (detail::DeleteClassesRootTree(key) != 0) Fail("remove", key);
  }
  HRESULT Result() const { return failed_ ? REGDB_E_WRITEREGDB : S_OK; }

 private:
  void Fail(const char* what, const wstring& key) {
    std::fprintf(stderr, "control registration: cannot %s HKCR\\%s\n", what, ToUtf8(key).c_str());
    failed_ = true;
  }
  bool failed_ = false;
};

constexpr const OLECHAR* kContentTypes = u"MIME\\Database\\Content Type\\";

bool NamesClass(const std::optional<wstring>& text, REFCLSID clsid) {
  if (!text) return false;
  const auto parsed = ParseGuid(*text);
  return parsed && *parsed == clsid;
}

}  // namespace

HRESULT RegisterControlKeys(const ControlRegistration& control, wstring_view modulePath) {
  const wstring clsid = FormatGuid(control.clsid);
  const wstring key = u"CLSID\\" + clsid;
  ControlKeyWriter w;
  if (control.controlKey) w.Key(key + u"\\Control");
  if (control.insertableKey) w.Key(key + u"\\Insertable");
  w.Value(key + u"\\ToolboxBitmap32", {}, wstring(modulePath) + u", " + ToUtf16(std::to_string(control.toolboxBitmap)));
  w.Value(key + u"\\MiscStatus", {}, u"0");
  w.Value(key + u"\\MiscStatus\\1", {}, ToUtf16(std::to_string(control.miscStatus)));
  for (const OLECHAR* ext : control.fullPageExtensions) {
    w.Key(key + u"\\EnableFullPage\\" + ext);
    w.Key(key + u"\\EnableFullPane\\" + ext);
  }
  if (control.progId && control.insertableKey) w.Key(wstring(control.progId) + u"\\Insertable");
  for (const ControlFileType& type : control.fileTypes) {
    if (type.extensionKey && control.versionIndependentProgId) {
      w.Value(type.extension, {}, control.versionIndependentProgId);
      w.Value(type.extension, u"Content Type", type.contentType);
    }
    const wstring mime = wstring(kContentTypes) + type.contentType;
    w.Value(mime, u"Extension", type.extension);
    w.Value(mime, u"CLSID", clsid);
  }
  return w.Result();
}

HRESULT UnregisterControlKeys(const ControlRegistration& control) {
  const wstring key = u"CLSID\\" + FormatGuid(control.clsid);
  ControlKeyWriter w;
  for (const OLECHAR* sub : {u"Control", u"Insertable", u"ToolboxBitmap32", u"MiscStatus", u"EnableFullPage",
                             u"EnableFullPane"})
    w.Remove(key + u"\\" + sub);
  // The ProgID's marker goes only while the ProgID still names the control.
  if (control.progId && NamesClass(detail::ReadClassesRootText(wstring(control.progId) + u"\\CLSID"), control.clsid))
    w.Remove(wstring(control.progId) + u"\\Insertable");
  for (const ControlFileType& type : control.fileTypes) {
    if (type.extensionKey && control.versionIndependentProgId &&
        detail::ReadClassesRootText(type.extension) == wstring(control.versionIndependentProgId))
      w.Remove(type.extension);
    const wstring mime = wstring(kContentTypes) + type.contentType;
    if (NamesClass(detail::ReadClassesRootText(mime, u"CLSID"), control.clsid)) w.Remove(mime);
  }
  // The content-type folders registration may have made go once nothing is left in them.
  for (const OLECHAR* parent : {u"MIME\\Database\\Content Type", u"MIME\\Database", u"MIME"})
    if (detail::ClassesRootKeyIsEmpty(parent)) w.Remove(parent);
  return w.Result();
}

}  // namespace ks

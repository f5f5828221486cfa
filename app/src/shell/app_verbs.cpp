// The application's own verbs: the option and configuration files the
// control centre asks for. "WriteViewerOptions", "WritePlvViewerOptions",
// "SetFileAssociation" and "AssociateImporterExtensions" are the
// application's only with an empty parameter string; "LoadConfigXML" and
// "WriteConfigXML" always. Names compare exactly.
#include "app/src/shell/ks3_app.h"

#include "platform/com/bstr.h"

namespace kestrane {
namespace {

struct AppVerb {
  const WCHAR* name;
  bool onlyWithoutParameters;
};
constexpr AppVerb kAppVerbs[] = {
    {u"WriteViewerOptions", true},  {u"WritePlvViewerOptions", true}, {u"LoadConfigXML", false},
    {u"WriteConfigXML", false},     {u"SetFileAssociation", true},    {u"AssociateImporterExtensions", true},
};

bool Is(BSTR verb, const WCHAR* name) { return ks::BstrView(verb) == ks::WView(name); }

}  // namespace

bool KS3_App::IsAppVerb(BSTR verb, BSTR parameters) const {
  for (const AppVerb& known : kAppVerbs)
    if (Is(verb, known.name)) return !known.onlyWithoutParameters || ks::BstrView(parameters).empty();
  return false;
}

bool KS3_App::PerformAppVerb(BSTR verb, BSTR parameters) {
  if (Is(verb, u"LoadConfigXML")) return false;  // the control centre reads the file itself
  if (Is(verb, u"WriteConfigXML")) {
    // The path is the first parameter; one too long for a path is refused
    // whole, never cut into another path.
    WCHAR path[2 * MAX_PATH];
    GetParameter(parameters, 0, path, 2 * MAX_PATH);
    if (ks::WView(path).size() >= MAX_PATH) return false;
    return m_model->WriteConfigXml(path);
  }
  if (Is(verb, u"WritePlvViewerOptions")) {
    m_model->WritePlvViewerOptionsXml();
    return true;
  }
  if (Is(verb, u"WriteViewerOptions")) {
    m_model->WriteViewerOptionsXml();
    return true;
  }
  if (Is(verb, u"SetFileAssociation")) {
    m_model->WriteConfigurationXml();
    return true;
  }
  if (Is(verb, u"AssociateImporterExtensions")) {
    m_model->WriteConfigurationXml();
    m_model->WriteImportersXml();
    return true;
  }
  return false;
}

}  // namespace kestrane

/*
 * Loads markups from an XML file into the 3D scene and lists the markups the scene holds. Loading
 * walks the root's children one sibling at a time and passes the XML of each MARKUP element to the
 * control, which first makes an object from it and then inserts it. Listing starts at the scene's
 * first markup, asks for the next until none comes, and prints one tab-separated line for each.
 */
#include "examples/ui-run/markup3d_steps.h"

#include <cstdio>

#include "markups/iks_markup.h"
#include "platform/base/wstr.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "platform/com/variant.h"
#include "platform/xml/dom.h"

namespace ui_run {

namespace {

// The kind interface's "text" property, read late-bound: every kind names it alike.
std::string MarkupText(IUnknown* markup) {
  // An object without IDispatch or without a text property gives an empty string, so its line is
  // still printed.
  ks::ComPtr<IDispatch> dispatch;
  if (FAILED(markup->QueryInterface(ks::IidOf<IDispatch>(), dispatch.PutVoid())) || !dispatch) return {};
  const WCHAR* name = u"text";
  DISPID id = 0;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, const_cast<WCHAR**>(&name), 1, 0, &id))) return {};
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ks::Variant value;
  if (FAILED(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)) ||
      value.vt != VT_BSTR)
    return {};
  std::string text = ks::ToUtf8(ks::BstrView(value.bstrVal));
  // A tab or line break left in the text would break up the one-line record that List3DMarkups
  // prints.
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

}  // namespace

bool Add3DMarkupsFromFile(IOrbis& orbis, const std::string& path) {
  ks::ComPtr<IKsXmlDocument> document;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (FAILED(KsXmlCreateDocument(document.Put())) ||
      FAILED(document->load(ks::Bstr(ks::ToUtf16(path)).Get(), &loaded)) || loaded != VARIANT_TRUE) {
    std::printf("markups-in %s: not an XML file\n", path.c_str());
    return false;
  }
  ks::ComPtr<IKsXmlElement> root;
  if (FAILED(document->get_documentElement(root.Put())) || !root) {
    std::printf("markups-in %s: no root element\n", path.c_str());
    return false;
  }
  int added = 0;
  ks::ComPtr<IKsXmlNode> child;
  root->get_firstChild(child.Put());
  while (child) {
    ks::Bstr name;
    child->get_baseName(name.Out());
    // The base name carries no namespace prefix, so ks:MARKUP matches; other children are passed
    // over.
    if (name.View() == u"MARKUP") {
      ks::Bstr xml;
      ks::ComPtr<IUnknown> made;
      ks::ComPtr<IKS_Markup> markup;
      if (FAILED(child->get_xml(xml.Out())) || FAILED(orbis.SceneCreateMarkupXML(xml.Get(), made.Put())) || !made ||
          FAILED(made->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid())) || !markup ||
          FAILED(orbis.SceneInsertMarkup(markup.Get()))) {
        // Only finished markups are counted, so after two good ones the message names markup 3.
        // Those two stay in the scene.
        std::printf("markups-in %s: markup %d was not made\n", path.c_str(), added + 1);
        return false;
      }
      ++added;
    }
    ks::ComPtr<IKsXmlNode> next;
    child->get_nextSibling(next.Put());
    child = next;
  }
  std::printf("markups-in %s: %d\n", path.c_str(), added);
  return true;
}

bool List3DMarkups(IOrbis& orbis) {
  ks::ComPtr<IUnknown> current;
  if (FAILED(orbis.SceneGetFirstMarkup(current.Put()))) {
    std::printf("markups: the scene's markups cannot be read\n");
    return false;
  }
  while (current) {
    ks::ComPtr<IKS_Markup> markup;
    ks::ComPtr<IKS_Markup2> markup2;
    // These defaults are printed when the object lacks the interface that would fill them.
    LONG id = 0;
    SHORT type = 0;
    VARIANT_BOOL visible = VARIANT_FALSE;
    if (SUCCEEDED(current->QueryInterface(ks::IidOf<IKS_Markup>(), markup.PutVoid())) && markup) {
      markup->GetID(&id);
      markup->type(&type);
    }
    if (SUCCEEDED(current->QueryInterface(ks::IidOf<IKS_Markup2>(), markup2.PutVoid())) && markup2)
      markup2->GetVisible(&visible);
    std::printf("markup %ld %d %d\t%s\n", static_cast<long>(id), type, visible == VARIANT_TRUE ? 1 : 0,
                MarkupText(current.Get()).c_str());
    ks::ComPtr<IUnknown> next;
    // The call is given no current markup: the control keeps the position, which
    // SceneGetFirstMarkup has to set first.
    if (FAILED(orbis.SceneGetNextMarkup(next.Put()))) break;
    current = next;
  }
  return true;
}

}  // namespace ui_run

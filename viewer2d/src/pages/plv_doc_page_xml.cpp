// PlvDocPage as ks:PAGE: the paper colour, the drawings' and markups'
// elements in list order and the start view; the saved view applied; the
// drawings' files saved.
#include "platform/com/com_guard.h"
#include "platform/ui/window.h"
#include "platform/xml/fragment_scope.h"
#include "utility/vel_xml_namespace.h"
#include "utility/vel_xml_serializer.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/documents/plv_xml_text.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_markup_elements.h"
#include "viewer2d/src/pages/plv_doc_page.h"

namespace plover {

namespace {

// Writes a page as a ks:PAGE element, applies a view read back from XML, and passes a request to
// save files on to the drawings. The children's order carries meaning, since the first item of a
// list is the backmost one. savedView_ is shared by both directions: writing overwrites it from
// the live camera, and loading fills it from the XML before the camera takes it over. Without a
// live control the page is still written, but without a view.
constexpr int kPageIndent = 1;

template <class List>
void PlvAppendFragments(VelXmlSerializer& out, List& list) {
  for (const auto& item : list.Snapshot()) {
    ks::ComPtr<IUnknown> fragment;
    // An item that gives no fragment, or one that is no XML node, is left out and the others are
    // still written.
    if (FAILED(item->GetMSXMLFragment(fragment.Put()))) continue;
    if (ks::ComPtr<IKsXmlNode> node = PlvQuery<IKsXmlNode>(fragment.Get())) out.AppendNode(node.Get());
  }
}

}  // namespace

HRESULT PlvDocPage::GetMSXMLFragment(IUnknown** xmlFragment) {
  if (!xmlFragment) return E_POINTER;
  *xmlFragment = nullptr;
  return ks::Guarded([&] {
    VelXmlSerializer out(kPageIndent);
    ks::xml::FragmentScope fragments(out.GetDocument().Get());
    if (!out.BeginElement(u"ks:PAGE", kVelXmlNamespaceUri)) return S_OK;
    out.SetAttribute(u"COLOR", PlvFormatColorref(PlvColorrefOfArgb(paper_.GetColor().GetValue())).c_str());
    PlvAppendFragments(out, drawings_);
    PlvAppendFragments(out, markups_);
    if (CPlover* control = LiveControl()) {
      savedView_.CopyFrom(control->Camera().CurrentView());
      savedView_.id = u"Plover Start View";
      savedView_.Touch();
      // LoadXMLViewState moves the camera only for a view with this flag.
      savedView_.start = true;
      savedView_.Touch();
      savedView_.width = control->Camera().ExtentWidth();
      savedView_.height = control->Camera().ExtentHeight();
      if (ks::ComPtr<IKsXmlNode> view = savedView_.ToXmlNode()) out.AppendNode(view.Get());
    }
    *xmlFragment = out.EndElement().Detach();
    return S_OK;
  });
}

HRESULT PlvDocPage::LoadXMLViewState(IUnknown* xmlFragment) {
  ks::ComPtr<IKsXmlNode> element = PlvQuery<IKsXmlNode>(xmlFragment);
  CPlover* control = LiveControl();
  // Neither a missing element nor a missing control is an error: the view simply stays as it is.
  if (!element || !control) return S_OK;
  return ks::Guarded([&] {
    RECT client{};
    GetClientRect(control->ControlWindow(), &client);
    if (savedView_.ReadXml(element.Get(), static_cast<float>(client.right - client.left),
                           static_cast<float>(client.bottom - client.top)) &&
        savedView_.start)
      control->Camera().CopyViewState(savedView_);
    return S_OK;
  });
}

HRESULT PlvDocPage::SaveBinariesTo(BSTR destDir, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  // A page without drawings has nothing to write: that is success.
  *res = VARIANT_TRUE;
  // The first drawing that cannot write its files fails the page.
  for (const ks::ComPtr<IPlvDrawing>& d : drawings_.Snapshot()) {
    VARIANT_BOOL written = VARIANT_FALSE;
    // A call that succeeds but reports nothing written counts as a failure too. The method itself
    // still returns S_OK, so the caller has to look at *res; files that earlier drawings wrote are
    // left in place.
    if (FAILED(d->SaveBinariesTo(destDir, &written)) || written != VARIANT_TRUE) {
      *res = VARIANT_FALSE;
      break;
    }
  }
  return S_OK;
}

}  // namespace plover

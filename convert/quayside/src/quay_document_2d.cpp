// The 2D document's holder: the 2D control in a 100 x 100 container. Its
// commands make the thumbnail from the page drawn at the resolution that
// gives its longer side 120 pixels, the package preview and a text markup.
#include <algorithm>
#include <memory>

#include "convert/quayside/src/quay_document.h"
#include "convert/quayside/src/quay_errors.h"
#include "convert/quayside/src/quay_markup_xml.h"
#include "convert/quayside/src/quay_thumbnail.h"
#include "platform/base/tempfile.h"
#include "platform/com/activation.h"
#include "utility/vel_error.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/iplv_markup.h"
#include "viewer2d/plover_ids.h"

namespace quayside {
namespace quay_document_2d_detail {

// Turns millimetres into inches (1 / 25.4), because SaveAsBMP is given a resolution per inch while
// the page size comes out in millimetres.
constexpr double kQuayInchesPerMillimetre = 0.03937007874015748;

// Keeps no interface pointer of its own: Plover() and Private() ask control_ again on each use,
// and a method that gets an empty pointer back gives up instead of calling through it.
class QuayDocument2D final : public QuayDocument {
 public:
  using QuayDocument::QuayDocument;

  ks::wstring GetControlName() const override { return ks::FormatGuid(CLSID_Plover); }

  // Reports a VelError or QuayError as false with the reason in controlFailure_; other exceptions,
  // such as a failed allocation, pass through to the caller.
  bool CreateControl() override {
    try {
      CLSID clsid{};
      QuayCheck(CLSIDFromString(GetControlName().c_str(), &clsid));
      PlaceControl(clsid, 100, 100, 1);
      ks::ComPtr<IPlover> plover = Plover();
      // A missing interface gets its own text, string 105; a failed call below or above ends as
      // the general string 104, and its code is dropped.
      if (!plover) throw VelError(QuayString(105).c_str());
      QuayCheck(plover->put_WorkingFolder(ks::Bstr(QuaySystemTempFolder())));
      QuayCheck(plover->put_ShowRuler(VARIANT_FALSE));
      return true;
    } catch (const VelError& e) {
      controlFailure_ = ks::WView(e.GetMessage());
    } catch (const QuayError&) {
      controlFailure_ = QuayString(104);
    }
    return false;
  }

  bool DestroyControl() override {
    RemoveControl();
    return true;
  }

  bool OpenFile(const ks::wstring& path) override {
    ks::ComPtr<IPlover> plover = Plover();
    if (!plover) return false;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // Two answers count here: a failure code throws, while a call that succeeds but leaves loaded
    // false makes the method return false.
    QuayCheck(plover->LoadDocument(ks::Bstr(path), VARIANT_FALSE, &loaded));
    if (loaded != VARIANT_TRUE) return false;
    // The result is ignored, so a document that loaded counts as open even if its first page
    // cannot be shown.
    plover->DisplayPageNumber(1);
    return true;
  }

  bool SaveBinaries(const ks::wstring& folder) override {
    ks::ComPtr<IPloverPrivate> inner = Private();
    if (!inner) return false;
    // The markup has to be on the page before the control writes its data. A false answer does not
    // stop the save, but a QuayError thrown on the way does.
    if (!markupText_.empty()) AddTextMarkup(markupText_);
    VARIANT_BOOL saved = VARIANT_FALSE;
    QuayCheck(inner->SaveBinaries(ks::Bstr(folder), &saved));
    return saved == VARIANT_TRUE;
  }

  bool SaveXml(const ks::wstring& path) override {
    ks::ComPtr<IPlover> plover = Plover();
    ks::ComPtr<IPloverPrivate> inner = Private();
    if (!plover || !inner) return false;
    // Brings the control to page 1, fitted, whatever was displayed before; a failure of either
    // step throws before anything is written.
    QuayCheck(plover->DisplayPageNumber(1));
    QuayCheck(plover->ZoomFit());
    VARIANT_BOOL saved = VARIANT_FALSE;
    QuayCheck(inner->SaveXMLas(ks::Bstr(path), &saved));
    return saved == VARIANT_TRUE;
  }

  bool SupportsCommand(ks::wstring_view command) const override {
    return QuayCommandIs(command, kQuaySavePreview) || QuayCommandIs(command, kQuayAddMarkup) ||
           QuayCommandIs(command, kQuaySaveThumbnail);
  }

  // Handles the same three commands that SupportsCommand names, so a new command must be added to
  // both. The parameter matters only to the markup, as its text.
  bool DoCommand(ks::wstring_view command, ks::wstring_view parameter) override {
    if (QuayCommandIs(command, kQuaySavePreview)) return SavePreview();
    if (QuayCommandIs(command, kQuayAddMarkup)) return AddTextMarkup(parameter);
    if (QuayCommandIs(command, kQuaySaveThumbnail)) return SaveThumbnail();
    return false;
  }

 private:
  ks::ComPtr<IPlover> Plover() const {
    ks::ComPtr<IPlover> plover;
    if (!control_ || FAILED(control_->QueryInterface(ks::IidOf<IPlover>(), plover.PutVoid()))) return {};
    return plover;
  }
  ks::ComPtr<IPloverPrivate> Private() const {
    ks::ComPtr<IPloverPrivate> inner;
    if (!control_ || FAILED(control_->QueryInterface(ks::IidOf<IPloverPrivate>(), inner.PutVoid()))) return {};
    return inner;
  }

  bool SaveThumbnail() {
    ks::ComPtr<IPlover> plover = Plover();
    if (!plover) return false;
    float width = 0, height = 0, multiplier = 0;
    QuayCheck(plover->get_PageWidth(&width));
    QuayCheck(plover->get_PageHeight(&height));
    // Unlike a missing IPlover, which returns false, a missing private interface is raised as an
    // error, since the page size cannot be scaled without the multiplier.
    ks::ComPtr<IPloverPrivate> inner = Private();
    if (!inner) throw QuayError(E_NOINTERFACE);
    QuayCheck(inner->GetPageUnitMultiplier(&multiplier));
    // The longer side in inches. A page 210 by 297 with multiplier 1 gives 297 * 0.03937 = 11.69,
    // so 120 pixels need a resolution of about 120 / 11.69 = 10.26. The negated test below also
    // rejects a NaN.
    const double larger = std::max(width * multiplier * kQuayInchesPerMillimetre,
                                   height * multiplier * kQuayInchesPerMillimetre);
    // A page without a size has nothing to show (and would divide by zero).
    if (!(larger > 0)) return false;
    VARIANT_BOOL saved = VARIANT_FALSE;
    QuayCheck(plover->SaveAsBMP(ks::Bstr(PicturePath()), static_cast<float>(kQuayThumbnailWidth / larger), &saved));
    if (saved != VARIANT_TRUE) return false;
    // The control's picture is only an intermediate; the thumbnail made from it goes to the .bmp
    // working file.
    return QuayThumbnailFromPicture(PicturePath(), WorkingFile(u".bmp"));
  }

  bool AddTextMarkup(ks::wstring_view text) {
    ks::ComPtr<IPlover> plover = Plover();
    if (!plover) return false;
    ks::ComPtr<IDispatch> markup;
    QuayCheck(plover->CreateMarkupXMLText(ks::Bstr(QuayTextMarkupXml(text)), markup.Put()));
    if (!markup) return false;
    // The call's result is not checked; if it fails without writing a number, the -1 remains and
    // ends the method before a page is looked up.
    LONG number = -1;
    plover->GetCurrentPageNumber(&number);
    if (number < 0) return false;
    ks::ComPtr<IPlvDocPages> pages;
    ks::ComPtr<IPlvDocPage> page;
    ks::ComPtr<IPlvMarkups> markups;
    if (FAILED(plover->get_Pages(pages.Put())) || !pages || FAILED(pages->get_Item(number, page.Put())) || !page ||
        FAILED(page->get_Markups(markups.Put())) || !markups)
      return false;
    // From the page lookup on, failures return false instead of throwing, so SaveBinaries carries
    // on without the markup.
    return SUCCEEDED(markups->Add(ks::Variant(markup.Get())));
  }
};

}  // namespace quay_document_2d_detail

std::unique_ptr<QuayDocument> MakeQuayDocument2D(QuayDocumentHost& host) {
  return std::make_unique<quay_document_2d_detail::QuayDocument2D>(host);
}

}  // namespace quayside

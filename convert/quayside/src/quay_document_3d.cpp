// The 3D document's holder: the 3D control in an 800 x 800 container. Its
// commands make the thumbnail from a picture of the view, the package
// preview, levels of detail through the mesh decimator and a screen note.
#include <memory>

#include "convert/quayside/src/quay_document.h"
#include "convert/quayside/src/quay_errors.h"
#include "convert/quayside/src/quay_markup_xml.h"
#include "convert/quayside/src/quay_orbis_errors.h"
#include "convert/quayside/src/quay_thumbnail.h"
#include "decimator/polythin_ids.h"
#include "kernel/iks_decimator.h"
#include "kernel/iscenegraph2.h"
#include "platform/base/path.h"
#include "platform/base/tempfile.h"
#include "platform/com/activation.h"
#include "utility/vel_error.h"
#include "viewer3d/iks_orbis_private.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/iorv_saving.h"
#include "viewer3d/orbis3d_ids.h"

namespace quayside {
namespace quay_document_3d_detail {

// inner_ is taken from control_ in CreateControl and given up in Close; the methods that need the
// scene test it first and return false without it.
class QuayDocument3D final : public QuayDocument {
 public:
  using QuayDocument::QuayDocument;
  // A destructor has no way to report the result of the freeing, so it is dropped here;
  // DestroyControl is the path that raises it.
  ~QuayDocument3D() override { Close(); }

  ks::wstring GetControlName() const override { return ks::FormatGuid(CLSID_Orbis); }

  // Follows the same contract as the 2D holder: false, with the reason in controlFailure_, for a
  // VelError or QuayError. An inner_ obtained before a later step failed stays set until Close
  // releases it.
  bool CreateControl() override {
    try {
      CLSID clsid{};
      QuayCheck(CLSIDFromString(GetControlName().c_str(), &clsid));
      PlaceControl(clsid, 800, 800, 0);
      ks::ComPtr<IOrbis> orbis;
      // Both interfaces are required, and lacking either one gives the same text, string 106. Only
      // inner_ is kept; orbis serves this method alone.
      if (!control_ || FAILED(control_->QueryInterface(ks::IidOf<IKS_OrbisPrivate>(), inner_.PutVoid())) ||
          !inner_ || FAILED(control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid())) || !orbis)
        throw VelError(QuayString(106).c_str());
      const ks::wstring folder = controlFolder_.size() >= 3 ? controlFolder_ : QuaySystemTempFolder();
      QuayCheck(orbis->put_WorkingFolder(ks::Bstr(folder)));
      QuayCheck(inner_->SetOpenMode(2));
      loadErrors_ = ks::MakeComObject<QuayOrbisErrors>();
      // Listening for load errors is optional. If the connection fails the holder works without
      // it, and OpenFile then has no reason to add to a refusal.
      if (loadErrors_ && !loadErrors_->Connect(control_.Get())) loadErrors_.Reset();
      return true;
    } catch (const VelError& e) {
      controlFailure_ = ks::WView(e.GetMessage());
    } catch (const QuayError&) {
      controlFailure_ = QuayString(104);
    }
    return false;
  }

  bool DestroyControl() override {
    // Close has already removed the control when a failed release is thrown from here, so the
    // exception does not leave it half closed.
    QuayCheck(Close());
    return true;
  }

  bool SetComputeLod(bool compute) override {
    // Only notes the wish; the levels are computed in SaveBinaries, so this must be called before
    // saving to have an effect.
    computeLod_ = compute;
    return true;
  }

  // A file the control refuses raises the failure with the reader's
  // reason after the text callers know ("Unspecified error."), as the
  // workspace and the converter's result pass it on.
  bool OpenFile(const ks::wstring& path) override {
    ks::ComPtr<IOrbis> orbis = Orbis();
    if (!orbis) return false;
    // Only a description file, with the extension .xml in upper or lower case, sets the root path,
    // and this has to happen before the import begins.
    if (ks::WCompareNoCase(ks::PathExtension(path), u".xml") == 0) QuayCheck(inner_->SetRootPath(ks::Bstr(path)));
    // Drops reasons left from an earlier file, which would otherwise be reported as the cause of
    // this one's failure.
    if (loadErrors_) loadErrors_->Clear();
    // -1 means nothing was loaded. It is also the starting value, so a control that succeeds
    // without writing an answer counts as having refused the file.
    LONG loaded = -1;
    QuayCheck(orbis->SceneImportFile(ks::Bstr(path), &loaded));
    if (loaded != -1) return true;
    const ks::wstring reason = loadErrors_ ? loadErrors_->Reason() : ks::wstring();
    // Without a reason the refusal is a plain false; only a known reason is worth an exception.
    if (reason.empty()) return false;
    // The system's text ends in a line break, which is cut so that the reason follows on the same
    // line: "Unspecified error.\r\n" and "Bad header" become "Unspecified error. Bad header".
    ks::wstring known = QuayCodeText(E_FAIL);
    while (!known.empty() && (known.back() == u'\n' || known.back() == u'\r')) known.pop_back();
    throw QuayError(E_FAIL, known + u" " + reason);
  }

  bool SaveBinaries(const ks::wstring& folder) override {
    if (!inner_) return false;
    // Levels and note go into the scene before it is written. Their false answers are ignored, so
    // a missing decimator does not prevent saving, but an exception from either one does.
    if (computeLod_) ComputeLod();
    if (!markupText_.empty()) AddNote(markupText_);
    VARIANT_BOOL saved = VARIANT_FALSE;
    QuayCheck(inner_->SaveBinaries(ks::Bstr(folder), &saved));
    return true;
  }

  bool SaveXml(const ks::wstring& path) override {
    if (!inner_) return false;
    VARIANT_BOOL saved = VARIANT_FALSE;
    QuayCheck(inner_->SaveXML(ks::Bstr(path), &saved));
    return saved == VARIANT_TRUE;
  }

  bool SupportsCommand(ks::wstring_view command) const override {
    return QuayCommandIs(command, kQuaySavePreview) || QuayCommandIs(command, kQuayComputeLod) ||
           QuayCommandIs(command, kQuayAddMarkup) || QuayCommandIs(command, kQuaySaveThumbnail);
  }

  bool DoCommand(ks::wstring_view command, ks::wstring_view parameter) override {
    if (QuayCommandIs(command, kQuaySavePreview)) return SavePreview();
    if (QuayCommandIs(command, kQuayComputeLod)) return ComputeLod();
    if (QuayCommandIs(command, kQuayAddMarkup)) return AddNote(parameter);
    if (QuayCommandIs(command, kQuaySaveThumbnail)) return SaveThumbnail();
    return false;
  }

 private:
  // The scene's data freed, then the control and its container gone; the
  // answer of the freeing.
  HRESULT Close() noexcept {
    HRESULT released = S_OK;
    // The listener is disconnected first, while the control it listens to still exists.
    if (loadErrors_) loadErrors_->Disconnect();
    loadErrors_.Reset();
    // Moving inner_ out empties the member, so a second Close, such as the destructor's after
    // DestroyControl, releases nothing twice and returns S_OK. The local pointer is let go at the
    // end of this statement, before the control is removed.
    if (ks::ComPtr<IKS_OrbisPrivate> inner = std::move(inner_)) released = inner->ReleaseAllData();
    RemoveControl();
    return released;
  }

  ks::ComPtr<IOrbis> Orbis() const {
    ks::ComPtr<IOrbis> orbis;
    // Also tests inner_, so a control whose setup never got that far, or that has been closed,
    // yields an empty pointer.
    if (!inner_ || !control_ || FAILED(control_->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()))) return {};
    return orbis;
  }

  bool SaveThumbnail() {
    if (!inner_) return false;
    QuayCheck(inner_->ChangeVBOOptimizationStatus(VARIANT_FALSE));
    ks::ComPtr<IOrvSaving> saving;
    // control_ needs no test of its own: inner_ is obtained from it and is emptied before the
    // control is removed.
    if (FAILED(control_->QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid())) || !saving) return false;
    VARIANT_BOOL saved = VARIANT_FALSE;
    QuayCheck(saving->orvSaveAs(ks::Bstr(PicturePath()), &saved));
    if (saved != VARIANT_TRUE) return false;
    return QuayThumbnailFromPicture(PicturePath(), WorkingFile(u".bmp"));
  }

  // Levels of detail for every part of the scene; a decimator that fails
  // leaves the scene as it was.
  bool ComputeLod() {
    if (!inner_) return false;
    ks::ComPtr<IUnknown> inner;
    ks::ComPtr<ISceneGraph2> scene;
    if (FAILED(inner_->get_InnerSG(inner.Put())) || !inner ||
        FAILED(inner->QueryInterface(ks::IidOf<ISceneGraph2>(), scene.PutVoid())) || !scene)
      return false;
    ks::ComPtr<IKSDecimator> decimator;
    // A decimator that is not installed gives false, not an exception, and the scene has not been
    // touched by then.
    if (FAILED(CoCreateInstance(CLSID_KSDecimator, nullptr, CLSCTX_ALL, ks::IidOf<IKSDecimator>(),
                                decimator.PutVoid())) ||
        !decimator)
      return false;
    QuayCheck(scene->SetDecimator(decimator.Get()));
    // Despite its name, 1 is the value for success. Starting at 0 makes a call that returns
    // without setting it count as a failure.
    int error = 0;
    if (FAILED(scene->ComputeLODs(0, 1, 85.0f, 80.0f, 5.0f, 0.6f, 0.85f, &error))) return false;
    return error == 1;
  }

  bool AddNote(ks::wstring_view text) {
    ks::ComPtr<IOrbis> orbis = Orbis();
    if (!orbis) return false;
    ks::ComPtr<IUnknown> markup;
    // A failure code from creating or inserting the note throws; only a missing control or an
    // empty markup returns false.
    QuayCheck(orbis->SceneCreateMarkupXML(ks::Bstr(QuayNoteMarkupXml(text)), markup.Put()));
    if (!markup) return false;
    QuayCheck(orbis->SceneInsertMarkup(markup.Get()));
    return true;
  }

  ks::ComPtr<IKS_OrbisPrivate> inner_;
  ks::ComPtr<QuayOrbisErrors> loadErrors_;
  bool computeLod_ = false;
  ks::wstring controlFolder_;
};

}  // namespace quay_document_3d_detail

std::unique_ptr<QuayDocument> MakeQuayDocument3D(QuayDocumentHost& host) {
  return std::make_unique<quay_document_3d_detail::QuayDocument3D>(host);
}

}  // namespace quayside

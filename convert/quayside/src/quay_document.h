// QuayDocument: the holder of one document of the open `.3D` package. It
// owns the document's viewer (the 3D control, the 2D control, or for any
// other document an inert object of its own), loads the document's file
// into it, saves it back into the working folder and closes it. The 3D and
// 2D controls each sit in a container window, a child of the host's hidden
// window, where they load, draw and save unseen.
//
//   std::unique_ptr<QuayDocument> doc = MakeQuayDocument(WorksheetTypeNative3D, host);
//   if (!doc->Attach(1, u"{...}")) ...             // three attempts at the control
//   doc->OpenFile(u"/work/ksws0/plv_{...}.xml");
//   doc->Save();                                    // binaries, then plv_{...}.xml
//   doc->DoCommand(u"SaveThumbnail", u"");
//   doc->DestroyControl();
//
// After DestroyControl (or a failed Attach) the holder has no control:
// commands and saves then answer false without touching it. Calls on the
// controls whose failure codes matter raise QuayError; control creation
// failures raise VelError with the host's texts 103 to 106.
#pragma once

#include <memory>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/com/guid.h"
#include "platform/ui/window_types.h"
#include "workspace/iworksheet.h"

namespace quayside {

// The system's temporary folder with its separator, where a control works
// when it is given no folder of its own; empty when it cannot be read.
ks::wstring QuaySystemTempFolder();

// What a holder needs of its host.
class QuayDocumentHost {
 public:
  virtual HWND MainWindow() const = 0;
  // The working folder of the open package, ending with a separator.
  virtual const ks::wstring& WorkingFolderPath() const = 0;
  // Whether a generic document may be fetched from the network.
  virtual bool AllowDownloads() const = 0;

 protected:
  ~QuayDocumentHost() = default;
};

class QuayDocument {
 public:
  explicit QuayDocument(QuayDocumentHost& host) : host_(&host) {}
  virtual ~QuayDocument();
  QuayDocument(const QuayDocument&) = delete;
  QuayDocument& operator=(const QuayDocument&) = delete;

  // Binaries into the working folder, then the XML file plv_<UID>.xml.
  virtual bool Save();
  virtual bool SaveBinaries(const ks::wstring& folder) = 0;
  virtual bool SaveXml(const ks::wstring& path) = 0;
  // Command names compare without regard to case.
  virtual bool SupportsCommand(ks::wstring_view) const { return false; }
  virtual bool DoCommand(ks::wstring_view, ks::wstring_view) { return false; }
  virtual bool OpenFile(const ks::wstring& path) = 0;
  virtual bool DestroyControl() { return false; }
  virtual bool SetComputeLod(bool) { return false; }
  virtual bool SetMarkupText(ks::wstring text) {
    markupText_ = std::move(text);
    return true;
  }
  // Makes the control or object; a failure's text is kept in ControlFailure().
  virtual bool CreateControl() = 0;
  virtual ks::wstring GetControlName() const = 0;

  // Takes the number and UID and makes the control, in up to three
  // attempts 200 ms apart; false when none succeeded (the holder then has
  // no control, and ControlFailure() says why).
  bool Attach(int number, ks::wstring_view uid);
  const ks::wstring& ControlFailure() const { return controlFailure_; }

  int Number() const { return number_; }
  const GUID& Guid() const { return guid_; }
  ks::wstring UidText() const;
  const ks::wstring& Name() const { return name_; }
  void SetName(ks::wstring name) { name_ = std::move(name); }
  IDispatch* Control() const { return control_.Get(); }

 protected:
  QuayDocumentHost& Host() const { return *host_; }
  // plv_<UID> in the working folder, with `extension`.
  ks::wstring WorkingFile(ks::wstring_view extension) const;
  // The picture the viewer writes before its thumbnail is made.
  ks::wstring PicturePath() const { return Host().WorkingFolderPath() + u"BirdEyeTemp.bmp"; }
  // "SavePreview": the thumbnail copied to BirdEye.bmp.
  bool SavePreview() const;
  // Creates the control `clsid` in a new container window of that size
  // and identifier and activates it there; raises VelError 103 or 104.
  void PlaceControl(const CLSID& clsid, int width, int height, int id);
  // Closes the placed control and its container.
  void RemoveControl() noexcept;
  // DestroyControl, its failure dropped.
  void CloseQuietly() noexcept;

  ks::ComPtr<IDispatch> control_;
  ks::wstring markupText_;
  ks::wstring controlFailure_;

 private:
  QuayDocumentHost* host_;
  int number_ = 0;
  GUID guid_{};
  ks::wstring name_;
  HWND container_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

// The holder of a document of that type (1, 5, 8: 3D; 2, 3, 4, 6: 2D;
// anything else: generic).
std::unique_ptr<QuayDocument> MakeQuayDocument(WorksheetType type, QuayDocumentHost& host);
// The three kinds (quay_document_3d.cpp, quay_document_2d.cpp, quay_document_gen.cpp).
std::unique_ptr<QuayDocument> MakeQuayDocument3D(QuayDocumentHost& host);
std::unique_ptr<QuayDocument> MakeQuayDocument2D(QuayDocumentHost& host);
std::unique_ptr<QuayDocument> MakeQuayDocumentGen(QuayDocumentHost& host);

// Command names.
inline constexpr char16_t kQuaySavePreview[] = u"SavePreview";
inline constexpr char16_t kQuayComputeLod[] = u"ComputeLOD";
inline constexpr char16_t kQuayAddMarkup[] = u"AddMarkup";
inline constexpr char16_t kQuaySaveThumbnail[] = u"SaveThumbnail";
bool QuayCommandIs(ks::wstring_view command, const char16_t* name);

}  // namespace quayside

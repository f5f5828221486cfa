// KSOOleBase: the embedded-document holder every Office OLE object of this
// server is built on. It knows which .3D file the object shows and whether
// that file is the object's own temporary copy (deleted when it is replaced,
// when the object closes and at the latest when the object goes), holds the
// preview picture drawn while the object is inactive and the hosted viewer.
//
//   holder.SetDocumentFile(path, nullptr, /*owned=*/true);
//   holder.LoadPreviewFile(u"/tmp/shot.bmp", true);
//   ks::ComPtr<IKSReaderWorkspace> w = holder.GetWorkspace(/*create=*/false);
//
// The concrete object implements the five abstract operations; the nine
// notification hooks have empty bodies and nothing calls them.
#pragma once

#include "app/iks_reader.h"
#include "app/iks_reader_workspace.h"
#include "platform/com/comptr.h"
#include "platform/com/ole_object.h"
#include "platform/ole/ole_picture.h"
#include "utility/vel_load_info.h"

namespace proole {

class KSOOleBase {
 public:
  KSOOleBase() = default;
  KSOOleBase(const KSOOleBase&) = delete;
  KSOOleBase& operator=(const KSOOleBase&) = delete;
  // An owned copy still held goes with the object, closed or not.
  virtual ~KSOOleBase();

  // Refreshes the preview from the viewer and, when the user asked, saves
  // the document back.
  virtual HRESULT UpdatePreview() = 0;
  virtual HRESULT QueryClassID(CLSID* clsid) = 0;
  // Writes the viewer's workspace into the embedded document file.
  virtual HRESULT SaveDocument() = 0;
  // Opens the current document in the viewer, now or after the load timer.
  virtual HRESULT LoadDocument(bool deferred) = 0;
  virtual HRESULT QueryClientSite(IOleClientSite** site) = 0;
  // Notifications a derived object may take; by default they change nothing.
  virtual HRESULT OnNotify1() { return S_OK; }
  virtual HRESULT OnNotify2() { return S_OK; }
  virtual HRESULT OnNotify3() { return S_OK; }
  virtual HRESULT OnNotify4() { return S_OK; }
  virtual HRESULT OnNotify5() { return S_OK; }
  virtual HRESULT OnNotify6() { return S_OK; }
  virtual HRESULT OnNotify7() { return S_OK; }
  virtual HRESULT OnNotify8() { return S_OK; }
  virtual HRESULT OnNotify9() { return S_OK; }

  // The previous document released first. A file named "~KSOEM..." is
  // owned whatever `owned` says, but only a regular file of the private
  // temporary folder, where the suite's own such files lie: a caller's
  // file of that name elsewhere is never deleted.
  void SetDocumentFile(const WCHAR* path, IUnknown* clientSite, bool owned);
  // Deletes the file when owned (a failure ignored), then no document.
  void ReleaseDocumentFile();
  const VelLoadInfo& GetDocumentSource() const { return source_; }
  bool HasDocument() const { return source_.GetKind() != -1; }
  bool IsDocumentOwned() const { return owned_; }

  // A picture file as the preview (OleLoadPicturePath); one that does not
  // load leaves no preview.
  void LoadPreviewFile(const WCHAR* path, bool stretch);
  void SetPreviewPicture(IPicture* picture, bool stretch);
  IPicture* GetPreviewPicture() const { return preview_.Get(); }
  bool IsPreviewStretched() const { return stretch_; }
  void SetPreviewModified(bool modified) { previewModified_ = modified; }
  bool IsPreviewModified() const { return previewModified_; }

  // The viewer's workspace; with `create` and none from the viewer, a new
  // "KestranePro.Workspace". Null without a viewer.
  ks::ComPtr<IKSReaderWorkspace> GetWorkspace(bool create);
  IKSReader* Viewer() const { return viewer_.Get(); }
  void SetViewer(IKSReader* viewer) { viewer_ = viewer; }

 private:
  bool owned_ = false;
  VelLoadInfo source_;
  bool previewModified_ = false;
  ks::ComPtr<IPicture> preview_;
  bool stretch_ = false;
  ks::ComPtr<IKSReader> viewer_;
};

}  // namespace proole

// A view-object descriptor: the document an open request names (a local
// file, a URL to download first, or a document of the enterprise server)
// and everything its host needs of it: the local file to open, the title
// to show, whether it may be written back, whether it is a .3D package or
// a picture, whether an importer for it is installed, and how to save it
// back where it came from. Made from an open verb by
// KS3_BaseComponent::CreateDescriptor; the caller owns it and deletes it
// directly.
//
//   std::unique_ptr<KS3_ViewObjDescriptor> document(component->CreateDescriptor(task));
//   if (!document) ...the request named nothing that can be opened
//   if (ks::WView(document->GetMessage()).size() > 1) ...show the message, stop
//   document->SetProgressSink(progress);
//   const WCHAR* local = document->GetLocalFile();        // null when a download failed
//   ...
//   if (!document->IsNative()) document->RetargetTo3D();  // at save time
//   if (document->PrepareSave() && WritePackage(document->GetLocalFile()) && document->CommitSave()) ...
//
// Problems travel as the descriptor's message, never as exceptions. No
// title, message or text a descriptor makes shows a password it holds.
// Texts come from the framework's resource module with English defaults.
// Descriptors live on the component's UI thread.
#pragma once

#include "framework/iks_task_progress.h"
#include "platform/base/types.h"
#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "utility/vel_res_module.h"

class KS3_BaseComponent;

class KS3_ViewObjDescriptor {
 public:
  static constexpr size_t kMessageLength = 4095;
  // Paths and URLs are handed on in buffers of this many characters, the
  // terminator included; a longer one is refused with a message, never cut.
  static constexpr size_t kPathBufferLength = 260;

  static constexpr UINT kReadOnlyTitle = 128;
  static constexpr UINT kTitleOnHost = 129;

  // `name` (may be null) is the display name.
  explicit KS3_ViewObjDescriptor(const WCHAR* name);
  KS3_ViewObjDescriptor(const KS3_ViewObjDescriptor&) = delete;
  KS3_ViewObjDescriptor& operator=(const KS3_ViewObjDescriptor&) = delete;

  // The operations, in slot order.
  virtual ~KS3_ViewObjDescriptor();
  // The document becomes a new .3D package: ".3D" after the name, native
  // and importer available set; the kinds move their local copy too.
  virtual void RetargetTo3D();
  virtual const WCHAR* GetTitle() = 0;
  // The full local path or the canonical URL.
  virtual const WCHAR* GetSource() = 0;
  virtual const WCHAR* GetTempFolder() = 0;
  // Saves the document a component (any IUnknown of a viewer component or
  // control answering IOrvSaving) shows back to its source.
  virtual bool Save(IUnknown* component) = 0;
  // A new local descriptor of `path`, owned by the caller, or null.
  virtual KS3_ViewObjDescriptor* SaveAs(IUnknown* component, const WCHAR* path) = 0;
  virtual bool SaveBinaries(IUnknown* component, const WCHAR* folder) = 0;
  virtual bool SaveXml(IUnknown* component, const WCHAR* file) = 0;
  // The local file to open, downloaded first where it must be; null when that fails.
  virtual const WCHAR* GetLocalFile() = 0;
  virtual bool PrepareSave() { return true; }
  // After the document was written to its local file.
  virtual bool CommitSave() { return true; }

  const WCHAR* GetName() const { return m_name.c_str(); }
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsNative() const { return m_native; }
  bool IsXmlScene() const { return m_xmlScene; }
  bool IsImporterAvailable() const { return m_importerAvailable; }
  bool IsPicture() const { return m_picture; }
  // Empty when there is nothing to report.
  const WCHAR* GetMessage() const { return m_message; }
  KS3_BaseComponent* GetOwner() const { return m_owner; }
  void SetOwner(KS3_BaseComponent* owner) { m_owner = owner; }
  IKS_TaskProgress* GetProgressSink() const { return m_progress.Get(); }
  void SetProgressSink(IKS_TaskProgress* sink) { m_progress = sink; }

 protected:
  // Keeps at most kMessageLength characters of the text (null: empty).
  void SetMessage(const WCHAR* text);
  void SetMessage(const ks::wstring& text) { SetMessage(text.c_str()); }
  // The title: `text`, wrapped in "%1 (Read-Only)" when read-only.
  const WCHAR* MakeTitle(const ks::wstring& text);
  const VelResModule& Resources() const { return m_resources; }
  // Calls one of IOrvSaving's members with `path` copied into
  // kPathBufferLength characters: its answer, or VARIANT_FALSE when the
  // component has none, the call fails or the path does not fit (with a
  // message).
  enum class OrvSave { kSaveAs, kBinaries, kXml };
  VARIANT_BOOL CallOrvSaving(IUnknown* component, OrvSave member, const WCHAR* path);
  // SaveAs of every kind: orvSaveAs, then a local descriptor of the path
  // on any non-zero answer.
  KS3_ViewObjDescriptor* SaveAsLocal(IUnknown* component, const WCHAR* path);

  ks::wstring m_name;
  ks::wstring m_title;
  bool m_readOnly = false;
  bool m_native = false;
  bool m_xmlScene = false;
  bool m_importerAvailable = false;
  bool m_picture = false;
  WCHAR m_message[kMessageLength + 1] = {};
  KS3_BaseComponent* m_owner = nullptr;
  ks::ComPtr<IKS_TaskProgress> m_progress;
  VelResModule m_resources;
};

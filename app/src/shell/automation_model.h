// KS3_AutomationModel: what the application shell asks of the automation
// model, the start page and the option pages (the splash window, the
// command bars, the automation objects and their event point, the recent
// documents and the page writers). The application object holds one and
// calls it at the moments the shell's steps name; the model is given to
// the application's constructor.
//
//   class MyModel : public KS3_AutomationModel {
//     void CreateCommandBars(KS3_App& app) override;   // throws VelError on failure
//     int CommandBarsTopOffset() const override;
//     ...
//   };
//   KS3_App app(instance, commandLine, SW_SHOW, std::make_unique<MyModel>());
//
// This base is the empty model: no splash, no command bars (top offset 0),
// no automation objects (events reach no sink), no recent documents and no
// page files (WriteConfigXml false); OnFileOpen runs the verb "Open" with
// two empty texts. DeleteUserOptionFiles and CopyFileForAllUsers do their
// whole work here. Every operation runs on the UI thread.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/com/comptr.h"
#include "platform/com/dispatch.h"
#include "platform/ui/window_types.h"

namespace kestrane {

class KS3_App;

class KS3_AutomationModel {
 public:
  KS3_AutomationModel() = default;
  KS3_AutomationModel(const KS3_AutomationModel&) = delete;
  KS3_AutomationModel& operator=(const KS3_AutomationModel&) = delete;
  virtual ~KS3_AutomationModel() = default;

  // The splash window over the frame; its text is drawn at once.
  virtual void CreateSplash(KS3_App& app, HWND frame);
  virtual void SetSplashText(const WCHAR* text);
  // Null without a splash window.
  virtual HWND SplashWindow() const;
  virtual void DestroySplash();

  // The command bars in the frame; a VelError with text 1027 when their
  // control cannot be made.
  virtual void CreateCommandBars(KS3_App& app);
  virtual void ReleaseCommandBars();
  // The top of the command bars' free client area: where the tabs begin.
  virtual int CommandBarsTopOffset() const;

  // The automation objects Application and Components, made while the
  // application object is constructed (a VelError when they cannot be);
  // released at termination.
  virtual void CreateAutomationObjects(KS3_App& app);
  virtual void ReleaseAutomationObjects();
  // The Application object's dispatch face, handed to every component; null without one.
  virtual IDispatch* ApplicationDispatch() const;
  virtual IDispatch* ComponentsDispatch() const;
  // The sinks connected to the Application object's events, in connection
  // order: the model's own list, read by position while an event is fired.
  virtual const std::vector<ks::ComPtr<IDispatch>>& ApplicationEventSinks() const;
  // Told as a firing of events to those sinks starts and ends (firings may
  // nest): a sink the model lets go in between, and the list itself, stay
  // alive until the firing ends, so that the firing holds no reference of
  // its own to each sink.
  virtual void EventsFiring(bool started) const;

  // Recent documents and the start page's files.
  virtual void LoadRecentDocuments();
  virtual void AddRecentDocument(const WCHAR* document, const WCHAR* title);
  virtual void WriteStartPageData();
  virtual void CopyStartPageFiles();
  // Deletes the user's page data files (a reset of the user data).
  virtual void DeleteUserOptionFiles();

  // The option-page writers; WriteConfigXml is false when the file cannot
  // be started.
  virtual void WriteViewerOptionsXml();
  virtual void WritePlvViewerOptionsXml();
  virtual void WriteImportersXml();
  virtual void WriteExportersXml();
  virtual void WritePluginsXml();
  virtual void WriteConfigurationXml();
  virtual bool WriteConfigXml(const WCHAR* path);

  // The File Open command.
  virtual bool OnFileOpen(KS3_App& app);

  // Copies with overwrite (clearing the target's read-only mark); on
  // failure the message of text 1040 with the system's reason, text 1046
  // with both paths as details, and false.
  virtual bool CopyFileForAllUsers(const WCHAR* source, const WCHAR* target);
};

}  // namespace kestrane

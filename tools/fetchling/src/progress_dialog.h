// The download's progress window (dialog template 101), bound to the
// application's source, destination and description. Created, it starts
// the worker that downloads the source (DownloadThread), shows each
// percentage it hears in the bar and the status line, asks before it
// cancels, and when the worker is done posts the quit message with its
// result: 0 downloaded, 2 failed or cancelled.
//
//   ProgressDialog dialog(instance, &source, &destination, &description);
//   if (!dialog.Create()) ... "Cannot create download dialog box" ...
//   ... message loop until WM_QUIT ...;   dialog.Result()
#pragma once

#include "platform/base/file.h"
#include "platform/base/wstr.h"
#include "tools/fetchling/src/download_thread.h"
#include "tools/fetchling/src/question_gate.h"
#include "utility/ui/vel_dialog.h"

namespace fetchling {

class ProgressDialog : public VelDialog<ProgressDialog> {
 public:
  ProgressDialog(HINSTANCE instance, const ks::wstring* source, const ks::wstring* destination,
                 const ks::wstring* description);
  // A worker still running (the window went before it ended) is cancelled
  // and awaited.
  ~ProgressDialog() override;

  // Creates the window modeless, without a parent; false when it cannot be.
  bool Create();
  int Result() const { return result_; }

  void OnInitDialog() override;
  // The Cancel button and the close request: asks, and cancels on OK.
  void OnCancel() override;
  // The worker's timer: the download is over.
  void OnTimer(UINT_PTR id) override;
  // The worker's progress notification.
  void OnProgress(LPARAM notification);

 private:
  void Finish();

  const ks::wstring* source_;
  const ks::wstring* destination_;
  const ks::wstring* description_;
  HWND bar_ = nullptr;
  HWND status_ = nullptr;
  HWND sourceLine_ = nullptr;
  HANDLE thread_ = nullptr;
  HANDLE cancel_;
  QuestionGate gate_;
  DownloadJob job_{};
  bool asking_ = false;
  int result_ = 0;
};

}  // namespace fetchling

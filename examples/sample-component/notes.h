// The sample component: a list of notes shown one per line above the
// status strip, built on the component framework as every component of
// the suite is. Its verbs:
//   "AddNote"  adds each parameter as a note (false without parameters);
//              through Perform2 or DoCommand2 it adds its VARIANT argument
//              as text and answers the new count (VT_I4);
//   "Clear"    drops every note;
//   "Retry"    asks for a retry twice, then adds the note "retried";
//   "Close"    releases the notes (OnClose).
// The Insert key, given to TranslateAcceleratorW, adds the note "inserted"
// (as a shortcut would). GetUIState answers true for "AddNote" while notes are held. The client
// message counts the notes ("2 notes"); without notes it is empty. After
// every change the host hears IKS_AppPrivate::UpdateInterface.
#pragma once

#include <vector>

#include "examples/sample-component/iks_sample_component.h"
#include "framework/src/ks3_component_class.h"

namespace sample_component {

class Notes final : public KS3_ComponentClass<Notes, IKSSampleComponent> {
 public:
  static constexpr const WCHAR* kComponentName = u"Notes";
  static constexpr int kRetriesAsked = 2;
  static constexpr int kLineHeight = 20;
  static constexpr int kMargin = 10;

  // IKSSampleComponent's own members.
  HRESULT STDMETHODCALLTYPE NoteCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE Note(LONG index, BSTR* text) override;

  void OnDraw(HDC dc) override;
  bool OnClose() override;
  void OnInitialize() override { ShowCount(); }
  void OnShow(int) override {}
  void OnShown(int) override {}
  bool DoPerform(KS3_Task& task, bool* retry) override;
  bool CanPerform(KS3_Task& task) override;
  bool GetUIState(KS3_Task& task) override { return task.Is(u"AddNote") && !m_notes.empty(); }
  bool CanPerformEx(KS3_Task& task) override { return task.Is(u"AddNote") && task.GetVariantCount() == 1; }
  void DoPerformEx(KS3_Task& task, VARIANT* result) override;
  void OnActivate(bool) override {}
  bool TranslateAccel(MSG* msg) override;

 private:
  // The count as the client message, which repaints the window, and the
  // host told.
  void ShowCount();

  std::vector<ks::wstring> m_notes;
  int m_retriesLeft = kRetriesAsked;
};

}  // namespace sample_component

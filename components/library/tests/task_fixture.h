// What the task-list tests stand on: Verbs, a component on the framework
// base whose DoPerform runs the test's hook and records each verb it ran,
// Recorder, a progress object that writes down every call it hears, and the
// helpers that read and answer the suite's message dialog.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/library/iks_task_list_progress.h"
#include "framework/iks_component_automation.h"
#include "framework/iks_task_progress.h"
#include "framework/src/ks3_component_class.h"
#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/ui/window.h"
#include "utility/ui/vel_message_dlg.h"

struct ITaskVerbs : IKS_ComponentAutomation {
 protected:
  ~ITaskVerbs() = default;
};
KS_DECLARE_IID(ITaskVerbs, "{5B1F3C7A-8E24-4D61-9A0B-2C7E6F413D95}");
KS_DISPATCH_TABLE(ITaskVerbs, KS_COMPONENT_AUTOMATION_MEMBERS)

class Verbs final : public KS3_ComponentClass<Verbs, ITaskVerbs> {
 public:
  static constexpr const WCHAR* kComponentName = u"TaskVerbs";

  // The verb's answer; by default a verb whose name starts with "Fail"
  // fails with the status text "<verb> refused".
  std::function<bool(Verbs&, KS3_Task&)> run = [](Verbs& self, KS3_Task& task) {
    if (task.GetVerb().rfind(u"Fail", 0) != 0) return true;
    self.SetClientMessage((task.GetVerb() + u" refused").c_str());
    return false;
  };
  // "<verb>" per task run, in order.
  std::vector<std::string> ran;
  // Whether the run's task progress was set while each verb ran.
  std::vector<bool> hadProgress;

  bool DoPerform(KS3_Task& task, bool*) override {
    ran.push_back(ks::ToUtf8(task.GetVerb()));
    hadProgress.push_back(GetTaskProgress() != nullptr);
    if (IKS_TaskProgress* progress = GetTaskProgress()) progress->Progress(0.5f);
    return run(*this, task);
  }
  void OnDraw(HDC) override {}
  bool OnClose() override { return true; }
  void OnInitialize() override {}
  void OnShow(int) override {}
  void OnShown(int) override {}
  bool CanPerform(KS3_Task&) override { return true; }
  bool GetUIState(KS3_Task&) override { return false; }
  void OnActivate(bool) override {}
};

class Recorder final : public ks::ComObject<Recorder, IKS_TaskListProgress, IKS_TaskProgress> {
 public:
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE StartTask(BSTR name, BSTR description) override {
    return Note("StartTask " + Text(name) + "|" + Text(description));
  }
  HRESULT STDMETHODCALLTYPE AddTask(BSTR name, BSTR description) override {
    return Note("AddTask " + Text(name) + "|" + Text(description));
  }
  HRESULT STDMETHODCALLTYPE StartTaskID(long id) override { return Note("Start " + std::to_string(id)); }
  HRESULT STDMETHODCALLTYPE EndTaskID(long id) override { return Note("End " + std::to_string(id)); }
  HRESULT STDMETHODCALLTYPE EndTaskList() override { return Note("EndTaskList"); }
  HRESULT STDMETHODCALLTYPE FailTaskID(long id, BSTR msg) override {
    return Note("Fail " + std::to_string(id) + " " + Text(msg));
  }
  HRESULT STDMETHODCALLTYPE Progress(float perc) override { return Note("Progress " + std::to_string(perc)); }

 private:
  static std::string Text(BSTR b) { return ks::ToUtf8(ks::BstrView(b)); }
  HRESULT Note(std::string call) {
    calls.push_back(std::move(call));
    return S_OK;
  }
};

inline std::u16string TextOf(HWND window) {
  WCHAR text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return text;
}

// Presses the message dialog's button that reads `label`.
inline void PressButton(HWND dialog, const std::u16string& label) {
  for (int id = VelMessageDlg::kButton1; id <= VelMessageDlg::kButton4; ++id) {
    HWND button = GetDlgItem(dialog, id);
    if (button && IsWindowVisible(button) && TextOf(button) == label) {
      SendMessageW(button, BM_CLICK, 0, 0);
      return;
    }
  }
  ADD_FAILURE() << "no button " << ks::ToUtf8(label);
}

// The task list's copies, announcements, run and failure rules.
#include "components/library/src/ks3_task_list.h"

#include "framework/src/ks3_base_texts.h"
#include "platform/com/bstr.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/styles.h"
#include "utility/ui/vel_message_dlg.h"

namespace ksdrep {

KS3_TaskList::KS3_TaskList(KS3_BaseComponent* owner) : m_owner(owner) {}

KS3_TaskList::~KS3_TaskList() = default;

void KS3_TaskList::SetProgress(IUnknown* object) {
  m_listProgress = nullptr;
  m_taskProgress = nullptr;
  if (!object) return;
  object->QueryInterface(ks::IidOf<IKS_TaskListProgress>(), m_listProgress.PutVoid());
  object->QueryInterface(ks::IidOf<IKS_TaskProgress>(), m_taskProgress.PutVoid());
}

void KS3_TaskList::Add(const KS3_Task& task) {
  auto copy = std::make_unique<KS3_Task>();
  copy->SetFlag(task.GetFlag());
  copy->SetMode(task.GetMode());
  copy->SetDescription(task.GetDescription().c_str());
  copy->SetVerb(task.GetVerb().c_str());
  copy->SetCaption(task.GetCaption().c_str());
  for (const ks::wstring& parameter : task.GetParameters()) copy->AddParameter(ks::wstring_view(parameter));
  copy->SetText(kNoErrors);
  m_tasks.push_back(std::move(copy));
}

const ks::wstring& KS3_TaskList::ShownName(const KS3_Task& task) {
  return task.GetCaption().empty() ? task.GetVerb() : task.GetCaption();
}

int KS3_TaskList::Run() {
  if (m_listProgress) {
    for (const auto& task : m_tasks) {
      if (task->GetFlag()) break;
      const ks::Bstr name{ks::wstring_view(ShownName(*task))};
      const ks::Bstr description{ks::wstring_view(task->GetDescription())};
      m_listProgress->AddTask(name, description);
    }
  }
  if (m_owner) m_owner->SetTaskProgress(m_taskProgress.Get());
  for (size_t position = 0; position < m_tasks.size(); ++position) {
    KS3_Task& task = *m_tasks[position];
    const bool shown = m_listProgress && !task.GetFlag();
    const long id = static_cast<long>(position);
    if (shown) m_listProgress->StartTaskID(id);
    if (Perform(task)) {
      if (shown) m_listProgress->EndTaskID(id);
    } else if (!OnFailure(task, position)) {
      break;
    }
  }
  if (m_owner) m_owner->SetTaskProgress(nullptr);
  if (m_listProgress) m_listProgress->EndTaskList();
  return 0;
}

bool KS3_TaskList::Perform(KS3_Task& task) {
  if (!m_owner) return false;
  bool retry = false;
  try {
    return m_owner->DoPerform(task, &retry);
  } catch (...) {
    // A verb that raises has failed like one that answers false; its
    // status text says what went wrong.
    return false;
  }
}

bool KS3_TaskList::OnFailure(KS3_Task& task, size_t position) {
  // The details are what the verb left as the component's status text,
  // never the task's parameters: a server task carries a password. The
  // dialog's row keeps them too, to show when the row is activated.
  const WCHAR* status = m_owner ? m_owner->GetClientMessage() : u"";
  if (m_listProgress) m_listProgress->FailTaskID(static_cast<long>(position), ks::Bstr(status));
  const VelResModule texts(KS3_BaseResources::kFileName);
  const auto policy = static_cast<uint32_t>(task.GetMode());
  try {
    const ks::wstring message = KS3_FormatText(
        texts, kFailedText, u"Task \"%1\" failed to complete, Please click details for more information.",
        {ShownName(task).c_str()});
    const ks::wstring title = KS3_LoadText(texts, kFailedTitle, u"Error while perfoming a task");
    VelMessageBox(m_owner, message.c_str(), title.c_str(), status, MB_OK | MB_ICONWARNING);
    if (policy == kAskOnFailure && position + 1 < m_tasks.size()) {
      const ks::wstring question =
          KS3_LoadText(texts, kContinueText, u"Do you want to continue executing the task list?");
      const ks::wstring tasks = KS3_LoadText(texts, kContinueTitle, u"Tasks");
      return VelMessageBox(m_owner, question.c_str(), tasks.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDNO;
    }
  } catch (...) {
    // The message could not be shown: only a policy that never asks goes on.
    return policy != kStopOnFailure && policy != kAskOnFailure;
  }
  return policy != kStopOnFailure;
}

}  // namespace ksdrep

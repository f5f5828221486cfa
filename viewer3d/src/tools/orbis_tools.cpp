// The control's tools: the list read from the registry into the Tools
// popup, activation into a skin slot, the slot-1 skin drawn after the
// viewports, and the members and keys that start and stop tools.
#include <string>

#include "platform/com/activation.h"
#include "platform/com/guid.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "utility/vel_error.h"
#include "utility/vel_reg_key.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/src/control/orbis_timers.h"
#include "viewer3d/src/menus/orbis_menu_ids.h"
#include "viewer3d/src/menus/orbis_menu_items.h"

namespace orbis3d::tools_detail {
namespace {

constexpr WCHAR kSkinsKey[] = u"Software\\Orvane\\Skins";
constexpr size_t kMaxSubkeyName = 4093;
constexpr size_t kMaxAccessKey = 4;
constexpr size_t kMaxOperationName = 4093;
// The renderer attributes a skin's drawing may change and must leave.
constexpr UINT kSkinDrawAttributes = 0xFFFFF;

// A registry text of at most `limit` characters: a longer one is cut
// (shown and compared as cut, never read as a format).
constexpr size_t kLongestToolValue = 4095;
ks::wstring ToolText(const VelRegKey& key, const WCHAR* name, size_t limit) {
  std::u16string text(kLongestToolValue + 1, u'\0');
  if (!key.QueryString(name, text.data(), static_cast<DWORD>(text.size()), nullptr)) return {};
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text.substr(0, limit);
}

// "<name> (<key>)": the message texts and the menu carry a tool's name as
// text, never as a format.
ks::wstring ToolMessage(const char16_t* what, const OrbisTool& tool, const char16_t* after) {
  return ks::wstring(what) + u" " + tool.name + u" (" + ks::ToUtf16(std::to_string(tool.id)) + u") " + after;
}

// Whether two interface pointers reach one object (its IUnknown).
bool SameToolObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  ks::ComPtr<IUnknown> first, second;
  a->QueryInterface(ks::IidOf<IUnknown>(), first.PutVoid());
  b->QueryInterface(ks::IidOf<IUnknown>(), second.PutVoid());
  return first && first.Get() == second.Get();
}

}  // namespace
}  // namespace orbis3d::tools_detail

namespace otd = orbis3d::tools_detail;

void Orbis::LoadToolList() {
  using namespace orbis3d;
  tools_.Clear();
  VelRegKey skins(HKEY_LOCAL_MACHINE, otd::kSkinsKey, KEY_READ);
  const auto dropPopup = [this] {
    if (menus_.tools) DestroyMenu(menus_.tools);
    menus_.tools = nullptr;
  };
  if (!skins.IsOpen()) {
    dropPopup();
    return;
  }
  for (DWORD index = 0;; ++index) {
    std::u16string subkey(otd::kMaxSubkeyName + 1, u'\0');
    if (!skins.EnumSubKey(index, subkey.data(), static_cast<DWORD>(subkey.size()))) {
      if (index == 0) {
        style_.showTools = false;
        dropPopup();
      }
      return;
    }
    VelRegKey key(skins, subkey.c_str(), KEY_READ);
    if (!key.IsOpen()) continue;
    OrbisTool tool;
    tool.id = kMenuFirstTool + static_cast<int>(index);
    tool.name = otd::ToolText(key, nullptr, OrbisTool::kMaxName);
    tool.classId = otd::ToolText(key, u"CLSID", OrbisTool::kMaxClassId);
    tool.fileName = otd::ToolText(key, u"FileName", OrbisTool::kMaxFileName);
    const ks::wstring access = otd::ToolText(key, u"KEY Access", otd::kMaxAccessKey);
    tool.accessKey = access.empty() ? 0 : ToolKeyOf(access[0]);
    // A name of one character or none makes no tool, though it takes an id.
    if (tool.name.size() <= 1 || tool.id > kMenuLastTool) continue;
    const ks::wstring text = tool.accessKey ? tool.name + u" (" + tool.accessKey + u")" : tool.name;
    AppendMenuText(menus_.tools, static_cast<UINT>(tool.id), text.c_str());
    tools_.Add(std::move(tool));
  }
}

void Orbis::ActivateTool(int id) {
  using namespace orbis3d;
  KillOwnTimer(kOrbisSpinTimer);
  input_.navigation.ClearSpin();
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const OrbisTool* listed = tools_.Find(id);
  if (!listed) {
    SetCursor(previous);
    return;
  }
  OrbisTool tool = *listed;
  const auto refuse = [&](const char16_t* what, const char16_t* why) {
    ShowInformation(otd::ToolMessage(what, tool, why).c_str());
    SetCursor(previous);
  };
  CLSID clsid{};
  if (FAILED(CLSIDFromString(tool.classId.c_str(), &clsid))) return refuse(u"Skin", u"is not correctly registered");
  ks::ComPtr<IUnknown> object;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IUnknown>(), object.PutVoid())) ||
      !object)
    return refuse(u"Skin", u"cannot be activated");
  if (FAILED(object->QueryInterface(ks::IidOf<IKS_Skin>(), tool.skin.PutVoid())) || !tool.skin)
    return refuse(u"Tool", u"incorrect Interface");
  LONG type = -1;
  tool.skin->GetType(&type);
  // A type without a slot: the skin goes back at once.
  if (type < 0 || type >= OrbisToolList::kSlots) return refuse(u"Skin", u"cannot be activated");
  LONG x = 0, y = 0, w = 0, h = 0;
  const bool sized = tool.skin->GetDimension(&x, &y, &w, &h) == S_OK;
  ReleaseSkinSlot(static_cast<int>(type));
  if (type == 1) {
    CaptureUserEvents(tool.skin.Get());
    CaptureKSEvents(tool.skin.Get());
    CaptureSpecialEvents(VARIANT_TRUE);
    if (renderer_ && sized) {
      LONG width = 0, height = 0;
      renderer_->GetViewportWidth(&width);
      renderer_->GetViewportHeight(&height);
      SaveBackRegion(width / 2 - w / 2, height / 2 - h / 2, w, h, 3);
    } else {
      SaveBackground(3);
    }
  }
  ks::ComPtr<ISceneGraph2> scene;
  ks::ComPtr<IUnknown> inner;
  if (SUCCEEDED(get_InnerSG(inner.Put())) && inner) inner->QueryInterface(IID_ISceneGraph2, scene.PutVoid());
  VARIANT_BOOL ready = VARIANT_FALSE;
  if (FAILED(tool.skin->Init(Identity(), scene.Get(), &ready)) || ready == VARIANT_FALSE)
    ShowInformation(otd::ToolMessage(u"Skin", tool, u"cannot be initialized").c_str());
  // The skin stays in its slot even when it did not get ready.
  tools_.Slot(static_cast<int>(type)) = std::move(tool);
  SetCursor(previous);
}

void Orbis::ReleaseSkinSlot(int type) {
  if (type < 0 || type >= orbis3d::OrbisToolList::kSlots) return;
  orbis3d::OrbisTool& slot = tools_.Slot(type);
  if (!slot.skin) return;
  // Released before anything of the next skin runs; a type-1 skin takes
  // its hold on the control's input with it.
  ks::ComPtr<IKS_Skin> leaving = std::move(slot.skin);
  slot.id = -1;
  if (type == 1) ReleaseSkinCaptures(leaving.Get());
}

void Orbis::ReleaseSkinCaptures(IKS_Skin* skin) {
  if (otd::SameToolObject(userSink_.Get(), skin)) {
    CaptureUserEvents(nullptr);
    CaptureSpecialEvents(VARIANT_FALSE);
  }
  if (otd::SameToolObject(events_.CapturedSink(), skin)) CaptureKSEvents(nullptr);
}

HRESULT Orbis::DeactivateSkin(LONG type) {
  ReleaseSkinSlot(static_cast<int>(type));
  return S_OK;
}

bool Orbis::ToolActive() const { return tools_.Slot(1).InUse(); }

bool Orbis::ToolTakes(ToolEvent event, int x, int y) {
  if (!userSink_ || !ToolActive()) return false;
  const ks::ComPtr<IOX_UserEventSink> tool = userSink_;  // it may end the capture while it runs
  VARIANT_BOOL taken = VARIANT_FALSE;
  ((*tool).*event)(x, y, &taken);
  return taken == VARIANT_TRUE;
}

void Orbis::DrawActiveSkin() {
  const orbis3d::OrbisTool& slot = tools_.Slot(1);
  if (!slot.InUse() || !renderer_) return;
  const ks::ComPtr<IKS_Skin> skin = slot.skin;  // a skin that deactivates itself while drawing stays alive
  renderer_->PushAttributes(otd::kSkinDrawAttributes);
  skin->Draw();
  renderer_->PopAttributes();
}

HRESULT Orbis::EnableTool(BSTR operationName, VARIANT_BOOL enableFlag, VARIANT_BOOL* res) {
  if (!res) return E_POINTER;
  *res = VARIANT_FALSE;
  if (!IsReady() || loadFlags_.Loading() || EventsFrozen()) return S_OK;
  ks::wstring_view name = ks::BstrView(operationName);
  if (name.size() > otd::kMaxOperationName) name = name.substr(0, otd::kMaxOperationName);
  const orbis3d::OrbisTool* tool = name.size() == 1 ? tools_.FindByKey(name[0]) : tools_.FindByName(name);
  if (tool && tool->id >= 0) {
    if (enableFlag != VARIANT_FALSE) {
      try {
        ActivateTool(tool->id);
      } catch (const VelError& error) {
        ReportError(orbis3d::kOrbisErrorToolActivation,
                    orbis3d::FormatOrbisError(orbis3d::kOrbisErrorToolActivation, error.GetMessage()));
      }
    } else if (tools_.Slot(1).skin) {
      const ks::ComPtr<IKS_Skin> skin = tools_.Slot(1).skin;  // it may leave its slot while it ends
      skin->Deactivate();
    }
    *res = VARIANT_TRUE;
  }
  Redraw(true, 0);
  return S_OK;
}

bool Orbis::ToolKey(WCHAR character) {
  if (!style_.showTools) return false;
  const orbis3d::OrbisTool* tool = tools_.FindByKey(character);
  if (!tool) return false;
  try {
    ActivateTool(tool->id);
  } catch (const VelError& error) {
    ReportError(orbis3d::kOrbisErrorToolActivation,
                orbis3d::FormatOrbisError(orbis3d::kOrbisErrorToolActivation, error.GetMessage()));
  }
  Redraw(true, 0);
  return true;
}

void Orbis::ShowToolsMenu() {
  if (!style_.showTools || !menus_.tools) return;
  POINT at{};
  GetCursorPos(&at);
  const int chosen =
      TrackPopupMenu(menus_.tools, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, ControlWindow(), nullptr);
  ParkMenuCommand(chosen);
}

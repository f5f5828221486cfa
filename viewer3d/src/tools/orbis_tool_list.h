// The 3D control's installed tools and its four skin slots.
//
// A tool is one subkey of HKLM "Software\Orvane\Skins": its command id is
// 6000 plus the subkey's index, its name the subkey's default value (at
// most 20 characters), its class id, file name and access key (the first
// character of "KEY Access", kept in upper case) the values of those
// names. The list never holds a live skin: each activation creates the
// tool afresh and puts it into the slot of the type it reports (0 to 3),
// replacing the skin there.
//
//   orbis3d::OrbisToolList tools;
//   tools.Add(record);
//   const orbis3d::OrbisTool* tool = tools.FindByKey(u't');   // any case
#pragma once

#include <array>
#include <map>

#include "platform/base/wstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iks_skin.h"

namespace orbis3d {

struct OrbisTool {
  static constexpr size_t kMaxName = 20;
  static constexpr size_t kMaxClassId = 4095;
  static constexpr size_t kMaxFileName = 259;

  int id = -1;  // -1: an empty slot
  ks::wstring name;
  ks::wstring classId;
  ks::wstring fileName;
  WCHAR accessKey = 0;
  ks::ComPtr<IKS_Skin> skin;

  bool InUse() const { return id != -1 && skin; }
};

class OrbisToolList {
 public:
  static constexpr int kSlots = 4;

  void Clear() { tools_.clear(); }
  void Add(OrbisTool tool) { tools_[tool.id] = std::move(tool); }
  const std::map<int, OrbisTool>& All() const { return tools_; }
  const OrbisTool* Find(int id) const;
  // The first tool (in id order) whose access key is `key`, case ignored.
  const OrbisTool* FindByKey(WCHAR key) const;
  // The first tool whose name is exactly `name`.
  const OrbisTool* FindByName(ks::wstring_view name) const;

  OrbisTool& Slot(int type) { return slots_[static_cast<size_t>(type)]; }
  const OrbisTool& Slot(int type) const { return slots_[static_cast<size_t>(type)]; }
  // Empties every slot (their skins are released).
  void ReleaseSlots();

 private:
  std::map<int, OrbisTool> tools_;
  std::array<OrbisTool, kSlots> slots_;
};

// The key as the list keeps it: letters in upper case.
WCHAR ToolKeyOf(WCHAR character);

}  // namespace orbis3d

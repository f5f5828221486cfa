// The menus of PMI in the 3D view: an annotation's ("ANNOTATION") and an
// annotation plane's ("ANNOTATIONPLANE"), each with two commands:
//   32788 show or hide (the default item, captioned 87 "&Hide %1" while
//         shown, 86 "&Show %1" while hidden, %1 the kind's noun: 126 for an
//         annotation, 124 for a plane); it sets the context's `modified`;
//   32789 look at it: the annotation's or plane's own view takes its up
//         vector (ViewSetVuvDir), looks along its normal through its
//         position (ViewSetPlaneMode) and is applied to viewport 0.
//
//   std::unique_ptr<AnnotationMenu> menu = ksui::CreateAnnotationMenu(&context, orbis, annotation);
//   if (menu) { int id = menu->TrackPopupMenu(owner); if (id && menu->Execute(id)) orbis->Refresh(); }
//   AnnotationPlaneCommands plane(&context, orbis, annotationPlane);   // a CommandMap
//
// CreateAnnotationMenu makes the handler of the annotation's type (datum,
// geometric tolerance, dimension, note, surface finish; the type name
// compared without case) and none for another type. Each handler keeps a
// copy of the context and references to the viewer and what it acts on.
#pragma once

#include <memory>

#include "platform/com/comptr.h"
#include "pmi/iks_pmi.h"
#include "ui/src/menus/command_map.h"
#include "viewer3d/iorbis.h"

namespace ksui {

inline constexpr LONG kPmiShowHide = 32788, kPmiLookAt = 32789;

class AnnotationMenu {
 public:
  static constexpr UINT kKindName = 126;
  virtual ~AnnotationMenu();
  // The chosen id, 0 for none.
  virtual int TrackPopupMenu(HWND window) = 0;
  // The host first, then the menu's own commands; true when handled.
  virtual bool Execute(LONG id) = 0;

  const MenuContext& Context() const { return context_; }
  IKS_Annotation* Annotation() const { return annotation_.Get(); }

 protected:
  AnnotationMenu(const MenuContext* context, IOrbis* viewer, IKS_Annotation* annotation);

  MenuContext context_;
  ks::ComPtr<IOrbis> viewer_;
  ks::ComPtr<IKS_Annotation> annotation_;
  ks::wstring kindName_;
};

// The annotation menu of one type code (0 datum ... 4 surface finish).
class AnnotationCommands : public AnnotationMenu, public CommandMap {
 public:
  AnnotationCommands(const MenuContext* context, IOrbis* viewer, IKS_Annotation* annotation);
  int TrackPopupMenu(HWND window) override;
  bool Execute(LONG id) override { return CommandMap::Execute(id); }
};

class DatumAnnotationMenu final : public AnnotationCommands {
 public:
  using AnnotationCommands::AnnotationCommands;
};
class ToleranceAnnotationMenu final : public AnnotationCommands {
 public:
  using AnnotationCommands::AnnotationCommands;
};
class DimensionAnnotationMenu final : public AnnotationCommands {
 public:
  using AnnotationCommands::AnnotationCommands;
};
class NoteAnnotationMenu final : public AnnotationCommands {
 public:
  using AnnotationCommands::AnnotationCommands;
};
class SurfaceFinishAnnotationMenu final : public AnnotationCommands {
 public:
  using AnnotationCommands::AnnotationCommands;
};

// Null for an annotation of another type; errors while building pass on.
std::unique_ptr<AnnotationMenu> CreateAnnotationMenu(const MenuContext* context, IOrbis* viewer,
                                                     IKS_Annotation* annotation);

class AnnotationPlaneCommands final : public CommandMap {
 public:
  static constexpr UINT kPlaneLabel = 124;
  AnnotationPlaneCommands(const MenuContext* context, IOrbis* viewer, IKS_AnnotationPlane* plane);

  const MenuContext& Context() const { return context_; }

 private:
  MenuContext context_;
  ks::ComPtr<IOrbis> viewer_;
  ks::ComPtr<IKS_AnnotationPlane> plane_;
  ks::wstring label_;
};

}  // namespace ksui

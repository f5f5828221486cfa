// Snapshots: a picture of a 3D document's view that becomes a 2D document.
// The component keeps only the source (KS_SnapshotInfo); the viewers make
// and take the picture ("CanCopySnapshot", "PasteSnapshotFromInfo",
// "Snapshot", "VectorSnapshot", each handed the source's control and
// unique id). Also the picture files of the Office insertion, written by
// the active viewer's control into unique temporary files.
#include <cmath>
#include <memory>

#include "components/mdoc/src/md_comp_host.h"
#include "components/mdoc/src/md_comp_host_mgr.h"
#include "components/mdoc/src/md_member_call.h"
#include "components/mdoc/src/mdoc_component.h"
#include "platform/base/file.h"
#include "platform/com/bstr.h"
#include "utility/vel_temp_file_name.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace mdoc {
namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr double kPixelDpi = 72;
constexpr WCHAR kRasterTemplate[] = u"~KSOEM.BMP";
constexpr WCHAR kVectorTemplate[] = u"~KSOIM.EMF";
// What the bitmap file answers for a 3D control, whose caller makes the picture itself.
constexpr WCHAR k3DPictureMark[] = u"Zovadidiru";

ks::Variant ControlOf(KS_MDCompHost& host) { return CallByName(host.GetComponent(), u"GetControl"); }

// The viewer's answer to a snapshot member with the source's control and id.
bool SnapshotAnswer(KS_MDCompHost& target, const WCHAR* member, KS_MDCompHost& source) {
  return IsTrue(CallByNameWith(target.GetComponent(), member,
                               {ControlOf(source), ks::Variant(ks::wstring_view(GuidText(source.GetUID())))}));
}

// The active viewer's control as one of the two kinds.
struct ActiveControl {
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IPlover> plover;
};

ActiveControl ControlKind(KS_MDCompHost* host) {
  ActiveControl kind;
  if (!host) return kind;
  const ks::Variant answer = ControlOf(*host);
  if (answer.vt != VT_DISPATCH || !answer.pdispVal) return kind;
  if (FAILED(answer.pdispVal->QueryInterface(ks::IidOf<IOrbis>(), kind.orbis.PutVoid())))
    answer.pdispVal->QueryInterface(ks::IidOf<IPlover>(), kind.plover.PutVoid());
  return kind;
}

// The written file's path, or empty with the file deleted.
ks::wstring KeepIfWritten(const ks::wstring& path, bool written) {
  if (written) return path;
  DeleteFileW(path.c_str());
  return {};
}

}  // namespace

bool KS_MDocComponent::CopySnapshotSource(bool vector) {
  KS_MDCompHost* active = GetActiveHost();
  if (!active || !IsTrue(CallByName(active->GetComponent(), vector ? u"CanCopyVectorSnapshot" : u"CanCopySnapshot")))
    return false;
  auto record = std::make_unique<KS_SnapshotInfo>();
  record->sourceName = active->GetName();
  record->sourceKey = active->GetKey();
  record->sourceId = active->GetUID();
  m_snapshotInfo = std::move(record);
  return true;
}

bool KS_MDocComponent::PasteSnapshotSource() {
  if (!m_snapshotInfo || m_snapshotInfo->sourceKey == -1 || !m_hosts) return false;
  KS_MDCompHost* source = m_hosts->FindByUID(m_snapshotInfo->sourceId);
  if (!source) return false;
  m_snapshotInfo->sourceKey = source->GetKey();
  KS_MDCompHost* active = GetActiveHost();
  if (!active || !IsTrue(CallByName(active->GetComponent(), u"CanPasteSnapshotFromInfo"))) return false;
  const bool pasted = SnapshotAnswer(*active, u"PasteSnapshotFromInfo", *source);
  if (pasted) m_changed = true;
  LayOutChildren();
  return pasted;
}

bool KS_MDocComponent::CopyPasteSnapshotSource(bool vector) {
  bool made = false;
  if (CopySnapshotSource(vector)) {
    KS_MDCompHost* source = m_hosts->FindByUID(m_snapshotInfo->sourceId);
    KS_MDCompHost* picture = source ? NewWorksheetHost(WorksheetTypePloverXML, source->GetName().c_str()) : nullptr;
    if (picture && source) {
      if (SnapshotAnswer(*picture, vector ? u"VectorSnapshot" : u"Snapshot", *source)) {
        m_changed = true;
        ActivateDocument(picture->GetKey());
        made = true;
      } else {
        // No empty document stays behind: the source is active again.
        ActivateDocument(source->GetKey());
        SelectNeighbourAndRemoveTab(picture);
        std::unique_ptr<KS_MDCompHost> gone = m_hosts->CloseDocument(picture);
        // The removal activated the new document's neighbour: the source is the active one.
        ActivateDocument(source->GetKey());
      }
    }
  }
  LayOutChildren();
  return made;
}

LONG KS_MDocComponent::PixelCount(double size, double dpi, int unit) {
  double pixels = 0;
  if (unit == 1) pixels = size * dpi;
  // Divided by 2.54 rather than times its inverse: 2.54 cm at 100 dpi is 100 pixels, not 99.
  else if (unit == 2) pixels = size * dpi / kCentimetresPerInch;
  else if (unit == 3) pixels = size;
  if (!(pixels > 0) || pixels > 0x7FFFFFFF) return 0;
  return static_cast<LONG>(std::trunc(pixels));
}

ks::wstring KS_MDocComponent::MakeOfficeRasterFile(double size, double dpi, int unit) {
  KS_MDCompHost* active = GetActiveHost();
  const LONG pixels = PixelCount(size, dpi, unit);
  if (!active || pixels <= 0) return {};
  const ActiveControl control = ControlKind(active);
  if (!control.orbis && !control.plover) return {};
  ks::wstring path;
  if (!VelMakeTempFileName(path, kRasterTemplate)) return {};
  const ULONG resolution = static_cast<ULONG>(unit == 3 ? kPixelDpi : dpi);
  const ULONG side = static_cast<ULONG>(pixels);
  VARIANT_BOOL written = VARIANT_FALSE;
  // The 3D control answers 1 for a written file: any answer but 0 counts.
  if (control.orbis) control.orbis->RasterSnapshot(ks::Bstr(path).Get(), side, side, resolution, &written);
  else control.plover->RasterSnapshotWithoutPage(ks::Bstr(path).Get(), side, side, resolution, &written);
  return KeepIfWritten(path, written != VARIANT_FALSE);
}

ks::wstring KS_MDocComponent::MakeOfficeVectorFile(double size, ULONG snapshotSize, int unit) {
  KS_MDCompHost* active = GetActiveHost();
  if (!active || PixelCount(size, kPixelDpi, unit) <= 0) return {};
  const ActiveControl control = ControlKind(active);
  if (!control.orbis && !control.plover) return {};
  ks::wstring path;
  if (!VelMakeTempFileName(path, kVectorTemplate)) return {};
  VARIANT_BOOL written = VARIANT_FALSE;
  if (control.orbis) control.orbis->VectorSnapshot(ks::Bstr(path).Get(), snapshotSize, &written);
  else control.plover->VectorSnapshot(ks::Bstr(path).Get(), &written);
  return KeepIfWritten(path, written != VARIANT_FALSE);
}

ks::wstring KS_MDocComponent::MakeOfficeBitmapFile(double size, double dpi, int unit) {
  KS_MDCompHost* active = GetActiveHost();
  if (!active) return {};
  const ActiveControl control = ControlKind(active);
  if (control.orbis) return k3DPictureMark;
  if (!control.plover || PixelCount(size, kPixelDpi, unit) <= 0) return {};
  ks::wstring path;
  if (!VelMakeTempFileName(path, kRasterTemplate)) return {};
  VARIANT_BOOL written = VARIANT_FALSE;
  control.plover->SaveAsBMP(ks::Bstr(path).Get(), static_cast<float>(dpi), &written);
  return KeepIfWritten(path, written != VARIANT_FALSE);
}

}  // namespace mdoc

/*
 * Keeps the registered GDI objects in one map keyed by their own address, and sets up cairo
 * contexts for drawing on a DC. Register, Find and Unregister each take the table's mutex for the
 * map access only; the pointer Find returns is used after the lock is gone, so it is good only
 * until the object is unregistered. BeginDraw combines the DC's surface with the printer scaling,
 * and its caller must destroy the context it gets.
 */
#include "platform/gdi/src/gdi_table.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/base/lasterror.h"
#include "platform/gdi/src/printer_job.h"

namespace ks::gdi {
namespace {

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unordered_map<const void*, std::unique_ptr<GdiObject>>& Table() {
  // The map is allocated once and never destroyed, so it can still be used while other static
  // objects are torn down at exit.
  static auto* table = new std::unordered_map<const void*, std::unique_ptr<GdiObject>>();
  return *table;
}

}  // namespace

const FontFace* FontObject::Face() {
  if (!opened_) {
    // Set before the attempt, so a face that fails to open is not tried again on each call.
    // Changes to `logFont` after the first call have no effect on the face.
    opened_ = true;
    std::string error;
    face_ = FontFace::Open(logFont, &error);
  }
  return face_.get();
}

// Gives back the selection counts, without which DeleteObject would keep refusing these objects.
// They must still be alive here; a pointer to a freed object has to be cleared beforehand.
DcObject::~DcObject() {
  if (external) cairo_surface_destroy(external);
  for (GdiObject* selected : {static_cast<GdiObject*>(bitmap), static_cast<GdiObject*>(pen),
                              static_cast<GdiObject*>(brush), static_cast<GdiObject*>(font)})
    if (selected) --selected->selections;
}

void FlushDibSections() {
  // The lock is held through the whole loop and is not recursive, so nothing called from it may
  // use Find, Register or Unregister.
  std::lock_guard lock(TableMutex());
  for (auto& [handle, object] : Table()) {
    if (object->kind != Kind::kBitmap || object->selections == 0) continue;
    auto& bitmap = static_cast<BitmapObject&>(*object);
    if (bitmap.dib) SurfaceToDib(bitmap);
  }
}

void* Register(std::unique_ptr<GdiObject> object) {
  // Read before the move, which leaves `object` empty.
  void* handle = object.get();
  std::lock_guard lock(TableMutex());
  Table().emplace(handle, std::move(object));
  return handle;
}

GdiObject* Find(const void* handle) {
  if (handle) {
    std::lock_guard lock(TableMutex());
    auto found = Table().find(handle);
    if (found != Table().end()) return found->second.get();
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

bool Unregister(const void* handle) {
  // Declared outside the locked block so that the object's destructor runs after the mutex is
  // released.
  std::unique_ptr<GdiObject> doomed;
  {
    std::lock_guard lock(TableMutex());
    auto found = Table().find(handle);
    if (found == Table().end()) return false;
    doomed = std::move(found->second);
    Table().erase(found);
  }
  return true;
}

cairo_t* BeginDraw(DcObject* dc) {
  cairo_surface_t* surface = dc ? dc->Surface() : nullptr;
  if (!surface) return nullptr;
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  ApplyDeviceTransform(*dc, cr);
  return cr;
}

void ApplyDeviceTransform(const DcObject& dc, cairo_t* cr) {
  if (!dc.printer || dc.printer->recording) return;
  // At 600 dpi one device pixel is 72 / 600 = 0.12 points.
  const double points = 72.0 / dc.printer->dpi;
  cairo_scale(cr, points, points);
  // Follows the scale, so the offsets count in device pixels and not in points.
  if (!dc.printer->sheetOrigin) cairo_translate(cr, dc.printer->offsetX, dc.printer->offsetY);
}

// These surfaces hold drawing operations and no pixel buffer, so code that reads image data, such
// as RecordPixels, must turn them away.
bool IsVectorSurface(cairo_surface_t* surface) {
  if (!surface) return false;
  const cairo_surface_type_t type = cairo_surface_get_type(surface);
  return type == CAIRO_SURFACE_TYPE_PDF || type == CAIRO_SURFACE_TYPE_RECORDING;
}

namespace {
// cairo identifies user data by the address of its key; the content does not matter.
const cairo_user_data_key_t devicePixelKey{};
}  // namespace

void SetDevicePixel(cairo_surface_t* surface, double pixel) {
  // Written as a negated test so that NaN is refused along with zero and negative sizes.
  if (!surface || !(pixel > 0)) return;
  cairo_surface_set_user_data(surface, &devicePixelKey, new double(pixel),
                              [](void* value) { delete static_cast<double*>(value); });
}

double DevicePixelOn(cairo_surface_t* surface) {
  // A surface that was never marked, or a null one, counts as having pixels of size 1.
  const void* pixel = surface ? cairo_surface_get_user_data(surface, &devicePixelKey) : nullptr;
  return pixel ? *static_cast<const double*>(pixel) : 1.0;
}

void SetSourceColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

}  // namespace ks::gdi

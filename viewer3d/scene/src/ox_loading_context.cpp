#include "viewer3d/scene/ox_loading_context.h"

#include <algorithm>
#include <string_view>

namespace {

// Copies text into a field of `size` units when it fits; false (field
// emptied) when it does not.
bool ContextCopyIntoField(const WCHAR* text, WCHAR* field, size_t size) {
  const std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view();
  field[0] = 0;
  if (view.size() >= size) return false;
  std::copy(view.begin(), view.end(), field);
  field[view.size()] = 0;
  return true;
}

bool ContextStartsWith(const WCHAR* text, std::u16string_view prefix) {
  return std::u16string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

OX_LoadingContext::OX_LoadingContext(const WCHAR* path) { Classify(path); }

OX_LoadingContext::OX_LoadingContext(void* object, int value) : m_kind(kObject), m_value(value), m_object(object) {}

OX_LoadingContext::OX_LoadingContext(int number, int value) : m_kind(kNumbered), m_value(value), m_number(number) {}

OX_LoadingContext::OX_LoadingContext(int kind) : m_kind(kind) {}

OX_LoadingContext::OX_LoadingContext(IStorage* storage, const WCHAR* name) : m_kind(kStorage), m_storage(storage) {
  if (m_storage) m_storage->AddRef();
  Classify(name);
}

OX_LoadingContext::OX_LoadingContext(PackageTag, const WCHAR* workFolder, int version)
    : m_kind(kObject), m_value(version) {
  ContextCopyIntoField(workFolder, m_workFolder, kFolderSize);
}

OX_LoadingContext::~OX_LoadingContext() { ReleaseStorage(); }

void OX_LoadingContext::ReleaseStorage() {
  if (m_storage) m_storage->Release();
  m_storage = nullptr;
}

void OX_LoadingContext::SetName(const WCHAR* name) {
  const std::u16string_view view = name ? std::u16string_view(name) : std::u16string_view();
  const size_t length = std::min<size_t>(view.size(), kNameSize - 1);
  std::copy_n(view.begin(), length, m_name);
  m_name[length] = 0;
}

void OX_LoadingContext::SetGeometryName(const WCHAR* name) {
  const std::u16string_view view = name ? std::u16string_view(name) : std::u16string_view();
  const size_t length = std::min<size_t>(view.size(), kMaxGeometryName);
  std::copy_n(view.begin(), length, m_name);
  m_name[length] = 0;
}

void OX_LoadingContext::Classify(const WCHAR* path) {
  m_name[0] = 0;
  m_folder[0] = 0;
  if (m_kind == kStorage) return;
  // The whole path must fit the field: a cut folder would point elsewhere.
  if (!ContextCopyIntoField(path, m_folder, kFolderSize - 1)) {
    m_kind = kUnclassified;
    return;
  }
  size_t end = std::u16string_view(m_folder).size();
  while (end > 1 && m_folder[end - 1] != u'/' && m_folder[end - 1] != u'\\') --end;
  // A separator only at the first character leaves no folder, except the
  // POSIX root of an absolute path.
  if (end <= 1) end = m_folder[0] == u'/' ? 1 : 0;
  m_folder[end] = 0;

  if (ContextStartsWith(m_folder, u"http://") || ContextStartsWith(m_folder, u"ftp://") || ContextStartsWith(m_folder, u"file:///") ||
      ContextStartsWith(m_folder, u"file://"))
    m_kind = kUrl;
  else if (ContextStartsWith(m_folder, u"\\\\"))
    m_kind = kNetwork;
  else if (m_folder[0] && m_folder[1] == u':')
    m_kind = kLocal;
  else if (m_folder[0] == u'/')
    m_kind = kLocal;
  else
    m_kind = kUnclassified;
}

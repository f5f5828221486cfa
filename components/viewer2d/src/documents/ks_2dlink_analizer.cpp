/*
 * Classifies a path by its text alone, without touching the disk, so the file need not exist.
 */
#include "components/viewer2d/src/documents/ks_2dlink_analizer.h"

namespace ks2dviewer {

KS_2DLinkAnalizer::KS_2DLinkAnalizer(const WCHAR* path, const WCHAR* secondText, IUnknown* host)
    : m_path(path ? path : u""), m_host(host), m_secondText(secondText ? secondText : u"") {}

bool KS_2DLinkAnalizer::IsFilePath() const {
  if (m_path.find(u"file://") != ks::wstring::npos) return true;
  if (m_path.size() >= 2 && m_path[0] == u'\\' && m_path[1] == u'\\') return true;
  if (m_path.size() >= 2 && m_path[1] == u':') return true;
  // The size tests come before each index, and an empty path fails every test.
  return !m_path.empty() && m_path[0] == u'/';
}

}  // namespace ks2dviewer

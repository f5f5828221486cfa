// The seam between the browser and what shows its pages on a display: on
// X11, WebKitGTK in a plug inside the browser's window (ks_web_webkit,
// opened at run time so that a headless process never loads GTK).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ks::web {

// What the presenter tells the browser.
class PresenterClient {
 public:
  // The user followed a link or sent a form in the shown page: the browser
  // navigates there as it does for a click (BeforeNavigate2 first).
  virtual void NavigationRequested(const std::u16string& url) = 0;

 protected:
  ~PresenterClient() = default;
};

class PagePresenter {
 public:
  virtual ~PagePresenter() = default;
  // Shows the page's HTML, its links and pictures relative to `baseUrl`.
  virtual void Show(const std::string& html, const std::u16string& baseUrl) = 0;
  virtual void Resize(int width, int height) = 0;
  // The text the user selected; false when nothing is selected.
  virtual bool SelectionText(std::u16string& text) = 0;
  // The whole page as the presenter draws it, 32-bit B, G, R, A rows top
  // first; false when it cannot.
  virtual bool Snapshot(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
};

// ks_web_webkit's entry: a presenter in the X window `parent` (the
// browser's own) of the given size, or null with `why` set when WebKit
// cannot show pages here.
using CreatePresenterFunction = PagePresenter* (*)(unsigned long parent, int width, int height,
                                                   PresenterClient* client, std::string* why);
inline constexpr char kCreatePresenterSymbol[] = "KsWebCreateWebKitPresenter";
inline constexpr char kPresenterLibrary[] = "libks_web_webkit.so";

}  // namespace ks::web

/*
 * Keeps one XImage at the size last asked of Fit and sends it to a window with Put. Fit tries a
 * shared memory segment first and falls back to heap memory; attached_ records which of the two
 * holds the pixels, and Release and Put choose their calls by it.
 */
#include "platform/ui/x11/src/window_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xutil.h>

#include <cstdlib>

namespace ks::ui::x11 {

WindowImage::~WindowImage() { Release(); }

void WindowImage::Release() {
  if (!image_) return;
  if (attached_) {
    XShmDetach(display_, &segment_);
    // Waits until the server has handled the detach before the memory is unmapped on this side.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    attached_ = false;
    // The address is no longer mapped after shmdt, so XDestroyImage must not find it.
    image_->data = nullptr;
  }
  XDestroyImage(image_);  // frees a plain image's data
  image_ = nullptr;
}

bool WindowImage::Fit(int width, int height) {
  if (image_ && image_->width == width && image_->height == height) return true;
  // Pointers got from Data before a change of size are dead from here on.
  Release();
  const int screen = DefaultScreen(display_);
  Visual* visual = DefaultVisual(display_, screen);
  const unsigned depth = static_cast<unsigned>(DefaultDepth(display_, screen));
  if (sharedMemory_) {
    image_ = XShmCreateImage(display_, visual, depth, ZPixmap, nullptr, &segment_, static_cast<unsigned>(width),
                             static_cast<unsigned>(height));
    if (image_) {
      segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
      segment_.shmaddr = segment_.shmid >= 0 ? static_cast<char*>(shmat(segment_.shmid, nullptr, 0)) : nullptr;
      // shmat reports failure as -1, not as null, hence both tests.
      if (segment_.shmaddr && segment_.shmaddr != reinterpret_cast<char*>(-1)) {
        image_->data = segment_.shmaddr;
        segment_.readOnly = False;
        attached_ = XShmAttach(display_, &segment_);
        // Makes the server process the attach before the segment is marked for removal below.
        XSync(display_, False);
      }
      // Marked for removal now: it goes when both sides have detached.
      if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
      if (attached_) return true;
      // Undoes the mapping by hand, since Release detaches only when attached_ is set.
      if (segment_.shmaddr && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
      sharedMemory_ = false;  // the server cannot reach our memory: send the pixels
    }
  }
  // Four bytes a pixel: 640 by 480 takes a stride of 2560 and 1,228,800 bytes, zeroed.
  const int stride = width * 4;
  char* data = static_cast<char*>(std::calloc(static_cast<size_t>(stride) * height, 1));
  if (!data) return false;
  image_ = XCreateImage(display_, visual, depth, ZPixmap, 0, data, static_cast<unsigned>(width),
                        static_cast<unsigned>(height), 32, stride);
  // On success the image owns the buffer and XDestroyImage frees it; on failure it is still ours
  // to free.
  if (!image_) std::free(data);
  return image_ != nullptr;
}

uint8_t* WindowImage::Data() const { return image_ ? reinterpret_cast<uint8_t*>(image_->data) : nullptr; }

int WindowImage::Stride() const { return image_ ? image_->bytes_per_line : 0; }

void WindowImage::Put(::Window window, GC gc) const {
  if (!image_) return;
  const auto width = static_cast<unsigned>(image_->width), height = static_cast<unsigned>(image_->height);
  if (attached_)
    XShmPutImage(display_, window, gc, image_, 0, 0, 0, 0, width, height, False);
  else
    XPutImage(display_, window, gc, image_, 0, 0, 0, 0, width, height);
}

}  // namespace ks::ui::x11

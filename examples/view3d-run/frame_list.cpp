/*
 * Prints one line of text per reference frame, read through the control's COM interfaces, and
 * takes the option that asks for it. PrintFrames goes from the control to IOrbis, from there to
 * the frame collection, and hands each frame to a helper that reads and prints it. The first
 * failed call ends the listing with status 1 and a message on stderr; lines already printed stay.
 */
#include "examples/view3d-run/frame_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "examples/common/arguments.h"
#include "platform/com/bstr.h"
#include "platform/com/comptr.h"
#include "viewer3d/iorbis.h"

namespace {

// A template because points and vectors are separate interfaces with the same three getters; a
// null object counts as a failed read.
template <class Value>
bool FrameListRead(Value* value, double (&xyz)[3]) {
  return value && SUCCEEDED(value->get_x(&xyz[0])) && SUCCEEDED(value->get_y(&xyz[1])) &&
         SUCCEEDED(value->get_z(&xyz[2]));
}

bool FrameListLine(IKS_ReferenceFrame* frame) {
  LONG id = 0;
  ks::Bstr name;
  VARIANT_BOOL active = VARIANT_FALSE, visible = VARIANT_FALSE;
  if (FAILED(frame->get_id(&id)) || FAILED(frame->get_UserID(name.Out())) || FAILED(frame->get_Active(&active)) ||
      FAILED(frame->get_Visible(&visible)))
    return false;
  // Row 0 takes the origin, rows 1 to 3 the axes. Printing waits until all twelve numbers are
  // read, so a failed frame leaves no partial line.
  double values[4][3] = {};
  ks::ComPtr<IKS_Point> origin;
  if (FAILED(frame->GetOrigin(nullptr, origin.Put())) || !FrameListRead(origin.Get(), values[0])) return false;
  HRESULT (STDMETHODCALLTYPE IKS_ReferenceFrame::*getters[3])(IKS_ReferenceFrame*, IKS_Vector**) = {
      &IKS_ReferenceFrame::GetXAxis, &IKS_ReferenceFrame::GetYAxis, &IKS_ReferenceFrame::GetZAxis};
  for (int i = 0; i < 3; ++i) {
    ks::ComPtr<IKS_Vector> axis;
    if (FAILED((frame->*getters[i])(nullptr, axis.Put())) || !FrameListRead(axis.Get(), values[i + 1])) return false;
  }
  std::printf("frame %ld %s %d %d", static_cast<long>(id), ks::ToUtf8(name.View()).c_str(),
              active == VARIANT_TRUE ? 1 : 0, visible == VARIANT_TRUE ? 1 : 0);
  for (const auto& xyz : values) std::printf(" %.6f %.6f %.6f", xyz[0], xyz[1], xyz[2]);
  std::printf("\n");
  return true;
}

}  // namespace

bool TakeFramesOption(int& argc, char** argv) {
  return examples::TakeFlag(argc, argv, "--frames");
}

int PrintFrames(IDispatch& control) {
  ks::ComPtr<IOrbis> orbis;
  ks::ComPtr<IKS_ReferenceFrames> frames;
  LONG count = 0;
  if (FAILED(control.QueryInterface(IID_IOrbis, orbis.PutVoid())) || !orbis ||
      FAILED(orbis->get_ReferenceFrames(frames.Put())) || !frames || FAILED(frames->get_Count(&count))) {
    std::fprintf(stderr, "view3d-run: the control has no reference frames\n");
    return 1;
  }
  // Items count from 1; an empty collection prints nothing and gives status 0.
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IKS_ReferenceFrame> frame;
    if (FAILED(frames->get_Item(i, frame.Put())) || !frame || !FrameListLine(frame.Get())) {
      std::fprintf(stderr, "view3d-run: frame %ld cannot be read\n", static_cast<long>(i));
      return 1;
    }
  }
  return 0;
}

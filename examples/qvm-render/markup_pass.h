// qvm-render's markups: the model drawn with the markups of an XML file
// over it, on the host that stands in for the 3D control (markups/host).
// Every root child named "ks:MARKUP" or "MARKUP" is read by the markup graph
// and inserted; one that is rejected gives a line on stderr and the others
// go on. The markups can be listed (type, user id and label text, one line
// each) and written back in walk order after the comment "Markup List".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/iscenegraph3.h"

struct MarkupPassOptions {
  std::string markupsIn;    // empty: none
  std::string markupsOut;   // empty: not written
  bool printMarkups = false;
  int volumePrecision = -1;  // the graph's volume precision level; -1: its default
};

// Reads the file into the scene: an error code (0 read) and a message.
using SceneImport = int (*)(ISceneGraph3& scene, const std::string& path, std::string& message);

// Draws the file and its markups into rgb (rows from the top); false with a
// one-line reason.
bool RenderWithMarkups(const std::string& in, const MarkupPassOptions& options, int width, int height,
                       SceneImport import, std::vector<uint8_t>& rgb, std::string& error);

// The files a ".ksdemo" description depends on: its "uses FILE" lines
// (FILE is the rest of the line, without the blanks around it), in file
// order. The importer answers IDependencyImporter with them. A "uses" line
// with nothing after it gives an empty name, where a dependency reader's
// list ends.
#pragma once

#include <string>
#include <vector>

namespace demo {

// False when the file cannot be read or is no ksdemo file.
bool ReadDemoDependencies(const std::string& path, std::vector<std::string>& files);

}  // namespace demo

/*
 * Checks the first line, then collects the trimmed rest of each "uses" line; a ksdemo file without
 * such lines succeeds with an empty list.
 */
#include "examples/sample-importer/demo_dependencies.h"

#include <fstream>
#include <sstream>

namespace demo {

bool ReadDemoDependencies(const std::string& path, std::vector<std::string>& files) {
  files.clear();
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line) || line.rfind("ksdemo 1", 0) != 0) return false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != "uses") continue;
    std::string rest;
    std::getline(words, rest);
    const size_t first = rest.find_first_not_of(" \t");
    const size_t last = rest.find_last_not_of(" \t\r");
    // For "uses" and a carriage return, first is 0 and last is npos, so the length wraps to 0.
    files.push_back(first == std::string::npos ? std::string() : rest.substr(first, last - first + 1));
  }
  return true;
}

}  // namespace demo

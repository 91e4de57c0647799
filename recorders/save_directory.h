#pragma once
// The directory chosen (Ctrl + Start of any recorder) for the data files of all three
// recorders. It lives for the run of the program only; until one is chosen, slow
// recordings write no files.
#include <string>

namespace tarvik {

class SaveDirectory {
 public:
  bool IsChosen() const { return !path_.empty(); }
  // The directory with a trailing "/"; empty while none is chosen.
  const std::string& Path() const { return path_; }
  void Choose(const std::string& directory) { path_ = directory + "/"; }

 private:
  std::string path_;
};

}  // namespace tarvik

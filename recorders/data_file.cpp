/*
 * Negates ReplaceFile's problem result, so true means replaced.
 */
#include "recorders/data_file.h"

#include "device/atomic_file.h"

namespace tarvik {

bool WriteFileReplacing(const std::string& path, const std::string& contents) {
  return !ReplaceFile(path, contents);
}

}  // namespace tarvik

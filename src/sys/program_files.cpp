/*
 * Finds a program file by probing with stat, first beside the executable and then in the share
 * directory of an installed layout, and names the beside path when neither exists.
 */
#include "sys/program_files.h"

#include <sys/stat.h>

#include "sys/program_dir.h"

namespace sys {

std::string ProgramFile(const std::string& name, const std::string& dir) {
  const std::string beside = dir + name;
  for (const std::string& candidate : {beside, dir + "../share/qx515/" + name}) {
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0) return candidate;
  }
  return beside;
}

std::string ProgramFile(const std::string& name) { return ProgramFile(name, ProgramDir()); }

}  // namespace sys

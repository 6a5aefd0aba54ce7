// txt2dat: turns a two-column text file (x y per line) into a data file of
// 20-byte extended-precision records. Used to build the bundled examples
// reproducibly; numbers are read with the "C" rules at full 80-bit precision.
//
//   txt2dat INPUT.txt OUTPUT.dat
//
// Blank lines and lines starting with '#' are skipped. Any other line must
// hold exactly two numbers separated by blanks, tabs or a comma. On any
// error nothing is left at OUTPUT.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "base/c_number.h"
#include "data/data_pair.h"

namespace {

bool ParseNumber(const char*& p, long double& out) {
  while (*p == ' ' || *p == '\t' || *p == ',') ++p;
  if (*p == '\0') return false;
  char* end = nullptr;
  errno = 0;
  out = base::CStrtold(p, &end);
  if (end == p) return false;
  p = end;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: txt2dat INPUT.txt OUTPUT.dat\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "txt2dat: cannot open " << argv[1] << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::vector<unsigned char> bytes;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const char* p = line.c_str();
    qx::DataPair pair;
    const bool ok = ParseNumber(p, pair.x) && ParseNumber(p, pair.y);
    while (ok && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
    if (!ok || *p != '\0') {
      std::cerr << "txt2dat: " << argv[1] << ":" << number << ": expected two numbers: " << line << "\n";
      return 1;
    }
    unsigned char record[qx::kPairBytes];
    qx::EncodePair(pair, record);
    bytes.insert(bytes.end(), record, record + qx::kPairBytes);
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  std::FILE* out = std::fopen(tmp.c_str(), "wb");
  if (!out) {
    std::cerr << "txt2dat: cannot create " << tmp << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written || std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << "txt2dat: cannot write " << argv[2] << ": " << std::strerror(errno) << "\n";
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}

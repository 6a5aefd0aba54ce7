#include "shell/work_file.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "data/data_pair.h"
#include "tui/message_box.h"

namespace shell {

namespace {

// Copies `count` bytes (or up to the end when count < 0) from in to out.
bool CopyBytes(std::istream& in, std::ostream& out, std::int64_t count) {
  std::vector<char> buffer(4096);
  while (count != 0) {
    const std::streamsize want =
        count < 0 ? static_cast<std::streamsize>(buffer.size())
                  : static_cast<std::streamsize>(std::min<std::int64_t>(count, static_cast<std::int64_t>(buffer.size())));
    in.read(buffer.data(), want);
    const std::streamsize got = in.gcount();
    if (got > 0) out.write(buffer.data(), got);
    if (!out) return false;
    if (count > 0) count -= got;
    if (got < want) return in.eof();
  }
  return true;
}

}  // namespace

std::string WriteWorkFileWithout(const std::string& data_file, std::int64_t index) {
  std::ifstream in(data_file, std::ios::binary);
  if (!in) return "cannot read " + data_file;
  std::ofstream out(kWorkFileName, std::ios::binary | std::ios::trunc);
  if (!out) return std::string("cannot create the work file ") + kWorkFileName;
  const std::int64_t record = static_cast<std::int64_t>(qx::kPairBytes);
  bool ok = CopyBytes(in, out, index * record);
  if (ok) {
    in.clear();
    in.seekg(static_cast<std::streamoff>((index + 1) * record));
    // Past the end there is nothing more to copy.
    if (in) ok = CopyBytes(in, out, -1);
  }
  out.flush();
  ok = ok && static_cast<bool>(out);
  out.close();
  if (!ok || out.fail()) {
    std::remove(kWorkFileName);
    return std::string("cannot write the work file ") + kWorkFileName;
  }
  return {};
}

bool CommitWorkFile(ShellState& state) {
  const std::string name = state.stream ? state.stream->name() : state.DataFileName;
  state.stream.reset();
  const std::string failure = state.services.replace_file(kWorkFileName, name);
  if (!failure.empty()) std::remove(kWorkFileName);
  std::string error;
  state.stream = DataStream::Open(name, error);
  if (!failure.empty()) {
    tui::MessageBox("Could not replace " + name + ": " + failure + ". The data file was not changed.",
                    tui::mb::kError | tui::mb::kOk);
    return false;
  }
  if (!state.stream) {
    tui::MessageBox("Unable to open file " + name + ": " + error, tui::mb::kError | tui::mb::kOk);
    return false;
  }
  return true;
}

}  // namespace shell

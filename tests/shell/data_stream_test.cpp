#include "shell/data_stream.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

#include "support/temp_files.h"

namespace shell {
namespace {

// A write the system refuses (here: past the file size limit) is reported
// with the system's reason, not with an empty one.
TEST(DataStream, AFailedWriteSaysWhy) {
  qx::testing::TempDir dir;
  const std::string path = dir.File("pairs.dat");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{qx::kPairBytes, qx::kPairBytes};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    base::Result<std::unique_ptr<DataStream>> stream = DataStream::Create(path);
    if (!stream) ::_exit(11);
    if (!(*stream)->append({1.0L, 2.0L})) ::_exit(12);
    const base::Result<> refused = (*stream)->append({3.0L, 4.0L});
    if (refused) ::_exit(13);
    if (refused.error() != std::strerror(EFBIG) || !(*stream)->failed()) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11/12: the first record failed, 13: the second was taken, 14: no reason";
}

}  // namespace
}  // namespace shell

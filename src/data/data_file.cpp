/*
 * Opens a data file by name as a regular file. It records the file's identity (device, inode, size
 * and nanosecond mtime) from the stat data filled at open, and fixes the pair count from the size
 * at that moment. All reads are positioned reads at computed offsets: ReadBlock advances its own
 * position_, while ReadPairAt and ReadRecordAt read one record anywhere without touching it.
 * ReadAllBlocks drives one pass through repeated ReadBlock calls, and every failure surfaces as a
 * DataFileError naming the path.
 */
#include "data/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>

#include "sys/fd_io.h"
#include "sys/safe_files.h"

namespace qx {

// Picks the block size by thresholds on n: 20000 pairs fall under 50000 and give 600 records
// (12000 bytes), and the top value of 3250 records is 65000 bytes. Zero or negative n gives 5.
int BlockPairs(std::int64_t n) {
  if (n < 100) return 5;
  if (n < 500) return 50;
  if (n < 1000) return 100;
  if (n < 10000) return 300;
  if (n < 50000) return 600;
  if (n < 100000) return 1200;
  if (n < 500000) return 2400;
  return 3250;
}

DataFileError::DataFileError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

}  // namespace

DataFileReader::DataFileReader(const std::string& path, const FileIdentity* expected) : path_(path) {
  struct stat st {};
  const base::Result<int> opened = sys::OpenRegularFile(path, O_RDONLY, &st);
  // An EINVAL from the open is reported as a non-regular file, with the reason drawn from st_mode;
  // any other code gives the strerror text.
  if (!opened)
    throw DataFileError(path, opened.error_code() == EINVAL ? sys::NotRegularReason(st.st_mode)
                                                            : ErrnoText(opened.error_code()));
  fd_.Reset(*opened);
  // The mtime folds into one nanosecond count, so tv_sec 2 with tv_nsec 5 gives 2000000005, and a
  // change of less than a second still breaks equality.
  identity_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::int64_t>(st.st_size),
               static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  // Any differing field rejects the file. A different device or inode means the name now reaches
  // another file; otherwise the size or mtime changed.
  if (expected != nullptr && identity_ != *expected) {
    throw DataFileError(path, expected->inode != identity_.inode || expected->device != identity_.device
                                  ? "was replaced by another file while it was being fitted"
                                  : "changed while it was being fitted");
  }
  const std::int64_t pairs = static_cast<std::int64_t>(st.st_size) / std::int64_t{kPairBytes};
  if (pairs > std::numeric_limits<std::int32_t>::max()) {
    throw DataFileError(path, "holds more pairs than Varnoquil can count");
  }
  pair_count_ = static_cast<std::int32_t>(pairs);
}

std::size_t DataFileReader::ReadBytes(unsigned char* dst, std::size_t count, std::int64_t offset) {
  const std::optional<std::size_t> got = sys::PreadFull(fd_.get(), dst, count, static_cast<off_t>(offset));
  if (!got) throw DataFileError(path_, ErrnoText(errno));
  return *got;
}

std::size_t DataFileReader::ReadBlock(std::span<DataPair> out) {
  // Only the pairs counted at open: a file that yields more than its size
  // said (a /proc file) adds nothing, and one that yields less has shrunk.
  const std::int64_t end = std::int64_t{pair_count_} * std::int64_t{kPairBytes};
  // want is the smaller of the room in out and the bytes left before end, and is never negative.
  // With 10 pairs (end 200), position_ 160 and room for 5, it is min(100, 40) = 40, which is two
  // records.
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(out.size() * kPairBytes),
                                                      std::max<std::int64_t>(end - position_, 0)));
  raw_.resize(want);
  const std::size_t bytes = ReadBytes(raw_.data(), raw_.size(), position_);
  if (bytes < want) throw DataFileError(path_, "shrank while it was being read");
  const std::size_t records = bytes / kPairBytes;
  position_ += static_cast<std::int64_t>(records * kPairBytes);
  for (std::size_t i = 0; i < records; ++i) out[i] = DecodePair(raw_.data() + i * kPairBytes);
  return records;
}

bool DataFileReader::ReadPairAt(std::int64_t index, DataPair& out) {
  if (index < 0 || index >= pair_count_) return false;
  const RecordRead read = ReadRecordAt(fd_.get(), index, out);
  if (read == RecordRead::Failed) throw DataFileError(path_, ErrnoText(errno));
  // A short read (End) means the record is no longer there, and is reported as false rather than
  // thrown.
  return read == RecordRead::Read;
}

RecordRead ReadRecordAt(int fd, std::int64_t index, DataPair& out) {
  unsigned char record[kPairBytes];
  const std::optional<std::size_t> got =
      sys::PreadFull(fd, record, sizeof record, static_cast<off_t>(index * std::int64_t{kPairBytes}));
  if (!got) return RecordRead::Failed;
  if (*got != sizeof record) return RecordRead::End;
  out = DecodePair(record);
  return RecordRead::Read;
}

std::int32_t CountPairs(const std::string& path) { return DataFileReader(path).PairCount(); }

bool ReadAllBlocks(DataFileReader& reader, int block_pairs,
                   const std::function<bool(std::span<const DataPair>)>& per_block) {
  std::vector<DataPair> block(static_cast<std::size_t>(block_pairs));
  for (;;) {
    const std::size_t k = reader.ReadBlock(block);
    if (!per_block(std::span<const DataPair>(block.data(), k))) return false;
    // A short block ends the pass only after it has been handed on: 10 pairs in blocks of 5 give
    // blocks of 5, 5 and 0.
    if (k < block.size()) return true;
  }
}

}  // namespace qx

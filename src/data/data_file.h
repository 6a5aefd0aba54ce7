#pragma once
// Reading data files: a headerless sequence of 20-byte DataPair records.
//
// Every pass over the data streams the file through one block buffer whose
// size depends on the pair count (BlockPairs); nothing holds all pairs. A
// trailing fragment shorter than a record is never read.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/unique_fd.h"
#include "data/data_pair.h"

namespace qx {

// Records per block for a file of n pairs (5 up to 3250; a block stays below 64 KB).
int BlockPairs(std::int64_t n);

// A data file that cannot be opened or read. what() is one line naming the
// file and the reason, fit to show to the user.
class DataFileError : public std::runtime_error {
 public:
  DataFileError(const std::string& path, const std::string& reason);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

// Which file a name reached, and how it was: a pass that finds another file,
// or the same one changed, must not be mixed with the passes before it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A read-only view of one data file, opened by name. Throws DataFileError
// when the file cannot be opened, is not a regular file (a FIFO or device is
// refused without blocking), is not the file `expected` (when given), or a
// read fails or ends before the pairs counted at open.
class DataFileReader {
 public:
  explicit DataFileReader(const std::string& path, const FileIdentity* expected = nullptr);
  DataFileReader(const DataFileReader&) = delete;
  DataFileReader& operator=(const DataFileReader&) = delete;

  // Whole records in the file when it was opened (size div 20); no read
  // goes beyond them, however much more the file yields.
  std::int32_t PairCount() const { return pair_count_; }
  // The file as it was at open.
  const FileIdentity& Identity() const { return identity_; }

  // Reads the next up to out.size() records in file order and returns how
  // many whole records were read; fewer than asked means the end was reached.
  std::size_t ReadBlock(std::span<DataPair> out);

  // Reads record `index` (0-based) without disturbing the block position;
  // false when the file holds no such whole record.
  bool ReadPairAt(std::int64_t index, DataPair& out);

 private:
  std::size_t ReadBytes(unsigned char* dst, std::size_t count, std::int64_t offset);

  std::string path_;
  base::UniqueFd fd_;
  std::int32_t pair_count_ = 0;
  FileIdentity identity_;
  std::int64_t position_ = 0;  // byte offset of the next block read
  std::vector<unsigned char> raw_;
};

// Reading record `index` (0-based) of an open data file, wherever the file
// position is. `out` is written only when the whole record was read.
enum class RecordRead { Read, End, Failed };  // Failed: errno says why
RecordRead ReadRecordAt(int fd, std::int64_t index, DataPair& out);

// Number of whole records in the named file; throws DataFileError.
std::int32_t CountPairs(const std::string& path);

// One full pass in the shared block pattern: blocks of `block_pairs` records
// are handed to `per_block` in order until a read returns fewer records than
// asked (a file that is an exact multiple ends with an empty block, which
// the callback must accept). The callback returns false to stop early;
// ReadAllBlocks then returns false too.
bool ReadAllBlocks(DataFileReader& reader, int block_pairs,
                   const std::function<bool(std::span<const DataPair>)>& per_block);

}  // namespace qx

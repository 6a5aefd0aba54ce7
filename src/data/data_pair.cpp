#include "data/data_pair.h"

#include <cstring>

namespace qx {

// On x86-64 a long double occupies 16 bytes in memory, the value in the
// first 10 in exactly the stored layout; the rest is padding.
static_assert(sizeof(long double) >= kExtendedBytes);

long double DecodeExtended(const unsigned char* bytes) {
  long double v = 0;
  std::memcpy(&v, bytes, kExtendedBytes);
  return v;
}

void EncodeExtended(long double v, unsigned char* bytes) {
  std::memcpy(bytes, &v, kExtendedBytes);
}

DataPair DecodePair(const unsigned char* record) {
  return {DecodeExtended(record), DecodeExtended(record + kExtendedBytes)};
}

void EncodePair(const DataPair& pair, unsigned char* record) {
  EncodeExtended(pair.x, record);
  EncodeExtended(pair.y, record + kExtendedBytes);
}

}  // namespace qx

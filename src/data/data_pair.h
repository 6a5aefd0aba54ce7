#pragma once
// One (x, y) data point and its 20-byte on-disk record.
//
// A record is x then y, each an 80-bit x87 extended real stored in 10 bytes,
// little-endian, with no padding. Values pass through byte for byte: all 80
// bits survive a read and a write, NaNs and infinities included.

#include <cfloat>
#include <cstddef>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "Varnoquil needs long double to be the 80-bit extended type");

namespace qx {

struct DataPair {
  long double x = 0;
  long double y = 0;
};

inline constexpr std::size_t kExtendedBytes = 10;
inline constexpr std::size_t kPairBytes = 2 * kExtendedBytes;

// Reads the 10 stored bytes of one extended real.
long double DecodeExtended(const unsigned char* bytes);
// Writes the 10 significant bytes of v.
void EncodeExtended(long double v, unsigned char* bytes);

DataPair DecodePair(const unsigned char* record);
void EncodePair(const DataPair& pair, unsigned char* record);

}  // namespace qx

#pragma once
// The program's one real type is the x87 80-bit extended format: data files
// store it byte for byte and every result is compared digit for digit, so a
// platform whose long double is anything else cannot build this code.

#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");
static_assert(LDBL_MAX_EXP == 16384, "long double must be the 80-bit extended type");

namespace qx {

// The sign-and-exponent field (bits 64..79) of an extended value, read from
// its bytes; classification by this field does not depend on how the C
// library treats the format's unusual encodings (pseudo-denormals, unnormals).
inline std::uint16_t ExtendedSignExponent(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  return static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
}

// The 64-bit significand, explicit integer bit included (bit 63).
inline std::uint64_t ExtendedSignificand(long double v) {
  std::uint64_t m;
  std::memcpy(&m, &v, sizeof m);
  return m;
}

}  // namespace qx

// The exceptions of Sin, Cos, SinCos and ArcTan: those the mathematics
// calls for and no others, in particular none from the inner steps of a huge
// argument (the reduction, 1/x in the arctangent).
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "numerics/test_values.h"
#include "numerics/xmath.h"

namespace qx::xm {
namespace {

using testing::Opaque;

enum class Want { kExactly, kNan, kFinite };

struct FlagCase {
  const char* name;
  long double (*f)(long double);
  long double x;
  Want want;
  long double value;  // for kExactly, compared bit for bit (sign of zero too)
  int flags;
};

long double SinCosSine(long double x) {
  long double s, c;
  SinCos(x, &s, &c);
  return s;
}
long double SinCosCosine(long double x) {
  long double s, c;
  SinCos(x, &s, &c);
  return c;
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kMinSubnormal = 0x1p-16445L;
constexpr long double kMaxSubnormal = 0x1p-16382L - 0x1p-16445L;
constexpr long double kMinNormal = 0x1p-16382L;
constexpr long double kHalfPiRounded = 0xc90fdaa22168c235p-63L;
// The extended numbers nearest to 7 pi/2 and to 2^40 pi/2: results far
// below 1 that stay in the normal range.
constexpr long double kNear7HalfPi = 0xafeddf4ddd3ba9eep-60L;
constexpr long double kNear2p40HalfPi = 0xc90fdaa22168c235p-23L;
constexpr int kNone = 0;
constexpr int kInexact = FE_INEXACT;
constexpr int kUnderflow = FE_UNDERFLOW | FE_INEXACT;

const FlagCase kFlagCases[] = {
    {"Sin(+0)", Sin, 0.0L, Want::kExactly, 0.0L, kNone},
    {"Sin(-0)", Sin, -0.0L, Want::kExactly, -0.0L, kNone},
    {"Cos(+0)", Cos, 0.0L, Want::kExactly, 1.0L, kNone},
    {"Cos(-0)", Cos, -0.0L, Want::kExactly, 1.0L, kNone},
    {"SinCos(-0).sine", SinCosSine, -0.0L, Want::kExactly, -0.0L, kNone},
    {"SinCos(-0).cosine", SinCosCosine, -0.0L, Want::kExactly, 1.0L, kNone},
    {"ArcTan(+0)", ArcTan, 0.0L, Want::kExactly, 0.0L, kNone},
    {"ArcTan(-0)", ArcTan, -0.0L, Want::kExactly, -0.0L, kNone},

    {"Sin(+inf)", Sin, kInf, Want::kNan, 0, FE_INVALID},
    {"Sin(-inf)", Sin, -kInf, Want::kNan, 0, FE_INVALID},
    {"Cos(+inf)", Cos, kInf, Want::kNan, 0, FE_INVALID},
    {"Cos(-inf)", Cos, -kInf, Want::kNan, 0, FE_INVALID},
    {"SinCos(inf).sine", SinCosSine, kInf, Want::kNan, 0, FE_INVALID},
    {"SinCos(-inf).cosine", SinCosCosine, -kInf, Want::kNan, 0, FE_INVALID},
    {"ArcTan(+inf)", ArcTan, kInf, Want::kExactly, kHalfPiRounded, kInexact},
    {"ArcTan(-inf)", ArcTan, -kInf, Want::kExactly, -kHalfPiRounded, kInexact},

    {"Sin(NaN)", Sin, NAN, Want::kNan, 0, kNone},
    {"Cos(-NaN)", Cos, -NAN, Want::kNan, 0, kNone},
    {"SinCos(NaN).sine", SinCosSine, NAN, Want::kNan, 0, kNone},
    {"SinCos(NaN).cosine", SinCosCosine, NAN, Want::kNan, 0, kNone},
    {"ArcTan(NaN)", ArcTan, NAN, Want::kNan, 0, kNone},

    // sin x and arctan x of a tiny x round to x: below the normal range that
    // is an underflow, above it only inexact.
    {"Sin(min subnormal)", Sin, kMinSubnormal, Want::kExactly, kMinSubnormal, kUnderflow},
    {"Sin(-max subnormal)", Sin, -kMaxSubnormal, Want::kExactly, -kMaxSubnormal, kUnderflow},
    {"SinCos(subnormal).sine", SinCosSine, kMaxSubnormal, Want::kExactly, kMaxSubnormal, kUnderflow},
    {"SinCos(subnormal).cosine", SinCosCosine, kMaxSubnormal, Want::kExactly, 1.0L, kUnderflow},
    {"ArcTan(-min subnormal)", ArcTan, -kMinSubnormal, Want::kExactly, -kMinSubnormal, kUnderflow},
    {"Cos(subnormal)", Cos, kMinSubnormal, Want::kExactly, 1.0L, kInexact},
    {"Sin(min normal)", Sin, kMinNormal, Want::kExactly, kMinNormal, kInexact},
    {"ArcTan(min normal)", ArcTan, kMinNormal, Want::kExactly, kMinNormal, kInexact},
    {"Sin(1e-20)", Sin, 1e-20L, Want::kExactly, 1e-20L, kInexact},
    {"Cos(-1e-20)", Cos, -1e-20L, Want::kExactly, 1.0L, kInexact},
    {"ArcTan(1e-20)", ArcTan, 1e-20L, Want::kExactly, 1e-20L, kInexact},

    // Huge arguments: nothing but inexact from the reduction or from 1/x.
    {"Sin(max)", Sin, LDBL_MAX, Want::kFinite, 0, kInexact},
    {"Cos(-max)", Cos, -LDBL_MAX, Want::kFinite, 0, kInexact},
    {"SinCos(max).cosine", SinCosCosine, LDBL_MAX, Want::kFinite, 0, kInexact},
    {"Sin(1e300)", Sin, 1e300L, Want::kFinite, 0, kInexact},
    {"ArcTan(max)", ArcTan, LDBL_MAX, Want::kExactly, kHalfPiRounded, kInexact},
    {"ArcTan(-1e4000)", ArcTan, -1e4000L, Want::kExactly, -kHalfPiRounded, kInexact},
    {"ArcTan(1e19)", ArcTan, 1e19L, Want::kFinite, 0, kInexact},
    {"ArcTan(-3)", ArcTan, -3.0L, Want::kFinite, 0, kInexact},

    // Results near zero, but normal, from arguments next to multiples of pi/2.
    {"Cos(near 7 pi/2)", Cos, kNear7HalfPi, Want::kFinite, 0, kInexact},
    {"Sin(near 2^40 pi/2)", Sin, kNear2p40HalfPi, Want::kFinite, 0, kInexact},
    {"SinCos(near 7 pi/2).cosine", SinCosCosine, kNear7HalfPi, Want::kFinite, 0, kInexact},
};

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(TrigFlagsTest, RaiseExactlyTheExceptionsOfTheMathematics) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.name);
    const long double x = Opaque(c.x);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double result = c.f(x);
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    const long double r = result;
    switch (c.want) {
      case Want::kExactly:
        EXPECT_TRUE(SameBits(r, c.value)) << r << " instead of " << c.value;
        break;
      case Want::kNan:
        EXPECT_TRUE(std::isnan(r)) << r;
        break;
      case Want::kFinite:
        EXPECT_TRUE(std::isfinite(r)) << r;
        EXPECT_NE(r, 0.0L);
        break;
    }
    EXPECT_EQ(flags, c.flags) << "invalid " << FE_INVALID << ", zero-divide " << FE_DIVBYZERO << ", overflow "
                              << FE_OVERFLOW << ", underflow " << FE_UNDERFLOW << ", inexact " << FE_INEXACT;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace qx::xm

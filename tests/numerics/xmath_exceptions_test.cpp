// The floating-point exceptions of the extended math, case by case: the
// fitting run judges fits by them, so a spurious or missing flag changes
// which fits it reports.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numerics/test_values.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

using testing::Consume;
using testing::Opaque;

// Classes of results precise enough to tell a correct boundary result from a neighbouring wrong
// one.
enum class Result { kNaN, kPlusInfinity, kMinusInfinity, kPlusZero, kOne, kNormal, kSubnormal };

struct FlagCase {
  const char* name;
  long double (*function)(long double);
  long double x;
  Result result;
  int flags;  // of FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW, FE_UNDERFLOW, FE_INEXACT
};

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();
// Below the smallest normal extended value (2^-16382), so it is subnormal.
constexpr long double kSubnormalArg = 0x1.8p-16440L;
constexpr int kNone = 0;
constexpr int kInexact = FE_INEXACT;
// Each case expecting overflow or underflow also expects inexact, since a rounded result always
// accompanies them.
constexpr int kOverflow = FE_OVERFLOW | FE_INEXACT;
constexpr int kUnderflow = FE_UNDERFLOW | FE_INEXACT;

// Exp results rounding to zero count as underflow, and so do subnormal results. Exact special
// inputs (NaN, infinities, zeros, Ln of 1) expect no flag at all.
const FlagCase kFlagCases[] = {
    {"ExpOfNaN", xm::Exp, kNaN, Result::kNaN, kNone},
    {"ExpOfPlusInfinity", xm::Exp, kInf, Result::kPlusInfinity, kNone},
    {"ExpOfMinusInfinity", xm::Exp, -kInf, Result::kPlusZero, kNone},
    {"ExpOfZero", xm::Exp, 0.0L, Result::kOne, kNone},
    {"ExpOfMinusZero", xm::Exp, -0.0L, Result::kOne, kNone},
    {"ExpOfSubnormal", xm::Exp, kSubnormalArg, Result::kOne, kInexact},
    {"ExpOfTiny", xm::Exp, -0x1p-70L, Result::kOne, kInexact},
    {"ExpAtUpperSafeBound", xm::Exp, 11000.0L, Result::kNormal, kInexact},
    {"ExpAtLowerSafeBound", xm::Exp, -11000.0L, Result::kNormal, kInexact},
    {"ExpJustBelowOverflow", xm::Exp, 11356.5L, Result::kNormal, kInexact},
    {"ExpJustAboveOverflow", xm::Exp, 11356.6L, Result::kPlusInfinity, kOverflow},
    {"ExpFarBeyondOverflow", xm::Exp, 1e6L, Result::kPlusInfinity, kOverflow},
    {"ExpAtTheBottomOfTheNormalRange", xm::Exp, -11355.13L, Result::kNormal, kInexact},
    {"ExpJustBelowTheNormalRange", xm::Exp, -11355.2L, Result::kSubnormal, kUnderflow},
    {"ExpDeepInTheSubnormals", xm::Exp, -11390.0L, Result::kSubnormal, kUnderflow},
    {"ExpRoundingToZero", xm::Exp, -11399.6L, Result::kPlusZero, kUnderflow},
    {"ExpFarBelowTheRange", xm::Exp, -1e6L, Result::kPlusZero, kUnderflow},

    {"LnOfNaN", xm::Ln, kNaN, Result::kNaN, kNone},
    {"LnOfZero", xm::Ln, 0.0L, Result::kMinusInfinity, FE_DIVBYZERO},
    {"LnOfMinusZero", xm::Ln, -0.0L, Result::kMinusInfinity, FE_DIVBYZERO},
    {"LnOfNegative", xm::Ln, -1.0L, Result::kNaN, FE_INVALID},
    {"LnOfNegativeSubnormal", xm::Ln, -kSubnormalArg, Result::kNaN, FE_INVALID},
    {"LnOfMinusInfinity", xm::Ln, -kInf, Result::kNaN, FE_INVALID},
    {"LnOfPlusInfinity", xm::Ln, kInf, Result::kPlusInfinity, kNone},
    {"LnOfOne", xm::Ln, 1.0L, Result::kPlusZero, kNone},
    {"LnJustAboveOne", xm::Ln, 1.0L + 0x1p-63L, Result::kNormal, kInexact},
    {"LnJustBelowOne", xm::Ln, 1.0L - 0x1p-64L, Result::kNormal, kInexact},
    {"LnOfSubnormal", xm::Ln, kSubnormalArg, Result::kNormal, kInexact},
    {"LnOfSmallestNormal", xm::Ln, LDBL_MIN, Result::kNormal, kInexact},
    {"LnOfLargest", xm::Ln, LDBL_MAX, Result::kNormal, kInexact},
};

Result Classify(long double y) {
  // Zero is tested before one and subnormal. A negative zero matches none of the tests and falls
  // through to kNaN, so it never equals an expected kPlusZero.
  if (std::isnan(y)) return Result::kNaN;
  if (y == kInf) return Result::kPlusInfinity;
  if (y == -kInf) return Result::kMinusInfinity;
  if (y == 0 && !std::signbit(y)) return Result::kPlusZero;
  if (y == 1) return Result::kOne;
  if (std::fpclassify(y) == FP_SUBNORMAL) return Result::kSubnormal;
  return std::isnormal(y) ? Result::kNormal : Result::kNaN;
}

// Flags are compared as names so that a failure shows which exceptions differ, with "none" for an
// empty set.
std::string FlagNames(int flags) {
  std::string names;
  for (auto [flag, name] : {std::pair{FE_INVALID, "invalid "}, {FE_DIVBYZERO, "zero-divide "},
                            {FE_OVERFLOW, "overflow "}, {FE_UNDERFLOW, "underflow "}, {FE_INEXACT, "inexact "}}) {
    if (flags & flag) names += name;
  }
  return names.empty() ? "none" : names;
}

TEST(XmathExceptionsTest, ExpAndLnRaiseExactlyTheExceptionsOfTheMathematics) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.name);
    std::feclearexcept(FE_ALL_EXCEPT);
    // Cleared right before the call so that only this call's exceptions are read.
    const long double y = c.function(Opaque(c.x));
    // Storing the result through a volatile keeps the call from being dropped before the flags are
    // read.
    Consume(y);
    // All exceptions including inexact are read, so a result that should be exact must raise none.
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(FlagNames(raised), FlagNames(c.flags));
    EXPECT_EQ(Classify(y), c.result) << static_cast<double>(y);
  }
  // Cleared on leaving so that the flags of these cases do not reach later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace qx

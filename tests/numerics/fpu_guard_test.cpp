/*
 * Tests the exception record of the floating-point guard. TakeFpuError reports whether a counted
 * exception has occurred since the record was last cleared, and clears it. ResetFpu also clears
 * it. FpuSettle makes the exception raised while computing a pending result visible to the next
 * read. The fixture resets before and after each test so that no record leaks between tests.
 */
#include "numerics/fpu_guard.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "numerics/test_values.h"
#include "numerics/xmath.h"

namespace qx {
namespace {

using testing::Consume;
using testing::Opaque;

class FpuGuardTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFpu(); }
  void TearDown() override { ResetFpu(); }
};

struct RecordCase {
  const char* name;
  void (*compute)();
  bool recorded;
};

// Division by zero, invalid operations, overflow and underflow are counted, also in double
// arithmetic. Inexact results, denormal operands and ordinary sums are not.
const RecordCase kRecordCases[] = {
    {"DivisionByZero", [] { Consume(Opaque(1) / Opaque(0)); }, true},
    {"LogOfNegative", [] { Consume(xm::Ln(Opaque(-1))); }, true},
    {"ZeroOverZero", [] { Consume(Opaque(0) / Opaque(0)); }, true},
    {"Overflow", [] { Consume(Opaque(LDBL_MAX) * Opaque(2)); }, true},
    {"Underflow", [] { Consume(Opaque(LDBL_MIN) * Opaque(LDBL_MIN)); }, true},
    {"DoubleDivisionByZero",
     [] {
       volatile double zero = 0;
       volatile double r = 1.0 / zero;
       (void)r;
     },
     true},
    {"InexactOnly", [] { Consume(Opaque(1) / Opaque(3)); }, false},
    {"DenormalOperand",
     [] { Consume(Opaque(std::numeric_limits<long double>::denorm_min()) * Opaque(1)); }, false},
    {"OrdinaryArithmetic", [] { Consume(Opaque(2) + Opaque(3)); }, false},
};

TEST_F(FpuGuardTest, RecordsExactlyTheCountedExceptions) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.name);
    c.compute();
    EXPECT_EQ(TakeFpuError(), c.recorded);
    // A second take in the same case must return false, which shows the first take cleared the
    // record.
    EXPECT_FALSE(TakeFpuError()) << "taking the record must clear it";
  }
}

TEST_F(FpuGuardTest, RecordStaysSetThroughLaterComputations) {
  // The overflow is followed by operations that succeed, which must not clear the record.
  Consume(Opaque(LDBL_MAX) * Opaque(4));
  Consume(Opaque(1) + Opaque(1));
  Consume(xm::Ln(Opaque(2)));
  EXPECT_TRUE(TakeFpuError());
}

TEST_F(FpuGuardTest, ResetClearsAPendingRecord) {
  Consume(Opaque(1) / Opaque(0));
  ResetFpu();
  EXPECT_FALSE(TakeFpuError());
}

TEST_F(FpuGuardTest, SettledRegisterValueIsSeenByTheNextRead) {
  const long double r = Opaque(5) / Opaque(0);
  FpuSettle(r);
  EXPECT_TRUE(TakeFpuError());
  EXPECT_TRUE(std::isinf(r));
}

}  // namespace
}  // namespace qx

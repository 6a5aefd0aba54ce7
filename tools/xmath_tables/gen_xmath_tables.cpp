// Writes the tables and constants of our exp and ln to standard output, as
// the header src/numerics/xmath_exp_ln_tables.h:
//
//   build/tools/gen_xmath_tables > src/numerics/xmath_exp_ln_tables.h
//
// Every value is computed by MPFR far beyond the 64-bit significand and
// rounded once to nearest, then written as an exact hexadecimal literal, so
// the tables depend neither on the C library nor on the compiler's folding.
// The layout and the argument reduction they serve are described in
// src/numerics/xmath_exp_ln.cpp.

#include <mpfr.h>

#include <cstdio>
#include <string>

namespace {

constexpr mpfr_prec_t kWorking = 320;
constexpr int kExpSteps = 256;      // exp: x = k ln2/256 + r
constexpr int kLnSteps = 256;       // ln: buckets of width 1/256 on [1, 2)
constexpr int kLnHalvedFrom = 107;  // ln: significands from 1 + 106.5/256 on are halved

class Real {
 public:
  explicit Real(mpfr_prec_t precision = kWorking) { mpfr_init2(v_, precision); }
  ~Real() { mpfr_clear(v_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return v_; }
  operator mpfr_ptr() { return v_; }

 private:
  mpfr_t v_;
};

// `value` rounded to nearest with `bits` significant bits, as a C literal.
std::string Literal(mpfr_ptr value, mpfr_prec_t bits, const char* suffix) {
  Real rounded(bits);
  mpfr_set(rounded, value, MPFR_RNDN);
  char text[128];
  mpfr_snprintf(text, sizeof text, "%Ra%s", rounded.get(), suffix);
  return text;
}

// hi = value rounded to `hi_bits`, lo = (value - hi) rounded to `lo_bits`.
void Split(mpfr_ptr value, mpfr_prec_t hi_bits, mpfr_prec_t lo_bits, const char* lo_suffix,
           std::string* hi_text, std::string* lo_text, const char* hi_suffix) {
  Real hi(hi_bits);
  mpfr_set(hi, value, MPFR_RNDN);
  Real rest;
  mpfr_sub(rest, value, hi, MPFR_RNDN);
  *hi_text = Literal(hi, hi_bits, hi_suffix);
  *lo_text = Literal(rest, lo_bits, lo_suffix);
}

void Ln2(mpfr_ptr out) { mpfr_const_log2(out, MPFR_RNDN); }

void WriteExp() {
  Real ln2, v;
  Ln2(ln2);
  std::printf("// exp: x = k ln2/%d + r with |r| <= ln2/%d.\n", kExpSteps, 2 * kExpSteps);
  std::printf("inline constexpr int kExpStepBits = 8;\n");
  mpfr_ui_div(v, kExpSteps, ln2, MPFR_RNDN);
  std::printf("inline constexpr long double kExpInvStep = %s;  // %d/ln2\n",
              Literal(v, 64, "L").c_str(), kExpSteps);
  // |k| < 2^23 over the whole domain, so k * kExpStepHi is exact.
  mpfr_div_ui(v, ln2, kExpSteps, MPFR_RNDN);
  std::string hi, lo;
  Split(v, 41, 64, "L", &hi, &lo, "L");
  std::printf("inline constexpr long double kExpStepHi = %s;  // ln2/%d, 41 bits\n", hi.c_str(),
              kExpSteps);
  std::printf("inline constexpr long double kExpStepLo = %s;\n", lo.c_str());
  std::printf("// Taylor coefficients 1/n! of e^r - 1 - r, n = 2..7.\n");
  std::printf("inline constexpr long double kExpPoly[6] = {\n");
  mpfr_set_ui(v, 1, MPFR_RNDN);
  for (int n = 2; n <= 7; ++n) {
    mpfr_div_ui(v, v, n, MPFR_RNDN);
    std::printf("    %s,\n", Literal(v, 64, "L").c_str());
  }
  std::printf("};\n\n");

  std::printf("// 2^(j/%d) = hi + lo; hi has 32 significant bits, so that hi times a\n"
              "// 32-bit part of r is exact.\n", kExpSteps);
  std::printf("struct ExpEntry {\n  double hi;\n  double lo;\n};\n");
  std::printf("inline constexpr ExpEntry kExpTable[%d] = {\n", kExpSteps);
  for (int j = 0; j < kExpSteps; ++j) {
    mpfr_set_ui(v, j, MPFR_RNDN);
    mpfr_div_ui(v, v, kExpSteps, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
    Split(v, 32, 53, "", &hi, &lo, "");
    std::printf("    {%s, %s},\n", hi.c_str(), lo.c_str());
  }
  std::printf("};\n\n");
}

void WriteLn() {
  Real ln2, v, c, inv, log_inv;
  Ln2(ln2);
  std::string hi, lo;
  std::printf("// ln: x = 2^e m, m in [1 + (j - 1/2)/%d, 1 + (j + 1/2)/%d) for j below\n"
              "// kLnHalvedFrom, else m/2 and e + 1: m near 1 from either side meets an\n"
              "// entry whose inverse is exactly 1 (j = 0 and j = %d).\n",
              kLnSteps, kLnSteps, kLnSteps);
  std::printf("inline constexpr int kLnHalvedFrom = %d;\n", kLnHalvedFrom);
  // |e| < 2^15, so e * kLn2Hi is exact.
  Split(ln2, 49, 64, "L", &hi, &lo, "L");
  std::printf("inline constexpr long double kLn2Hi = %s;  // 49 bits\n", hi.c_str());
  std::printf("inline constexpr long double kLn2Lo = %s;\n", lo.c_str());
  std::printf("// Coefficients (-1)^(n+1)/n of ln(1 + r) - r, n = 2..9.\n");
  std::printf("inline constexpr long double kLnPoly[8] = {\n");
  for (int n = 2; n <= 9; ++n) {
    mpfr_set_si(v, n % 2 == 0 ? -1 : 1, MPFR_RNDN);
    mpfr_div_ui(v, v, n, MPFR_RNDN);
    std::printf("    %s,\n", Literal(v, 64, "L").c_str());
  }
  std::printf("};\n\n");

  std::printf(
      "// inv: 1/c rounded to 32 significant bits, times 2^-31 (2^-32 for halved\n"
      "// significands), to multiply the top 32 bits of the significand taken as an\n"
      "// integer exactly; log_hi + log_lo = -ln(inv unscaled), close to ln c.\n");
  std::printf("struct LnEntry {\n  long double log_hi;\n  double inv;\n  double log_lo;\n};\n");
  std::printf("inline constexpr LnEntry kLnTable[%d] = {\n", kLnSteps + 1);
  for (int j = 0; j <= kLnSteps; ++j) {
    const bool halved = j >= kLnHalvedFrom;
    mpfr_set_ui(c, j, MPFR_RNDN);
    mpfr_div_ui(c, c, kLnSteps, MPFR_RNDN);
    mpfr_add_ui(c, c, 1, MPFR_RNDN);
    if (halved) mpfr_div_2ui(c, c, 1, MPFR_RNDN);
    mpfr_ui_div(v, 1, c, MPFR_RNDN);
    mpfr_set_prec(inv, 32);
    mpfr_set(inv, v, MPFR_RNDN);
    mpfr_log(log_inv, inv, MPFR_RNDN);
    if (!mpfr_zero_p(log_inv)) mpfr_neg(log_inv, log_inv, MPFR_RNDN);  // ln 1 stays +0
    Split(log_inv, 64, 53, "", &hi, &lo, "L");
    mpfr_div_2ui(inv, inv, halved ? 32 : 31, MPFR_RNDN);
    std::printf("    {%s, %s, %s},\n", hi.c_str(), Literal(inv, 32, "").c_str(), lo.c_str());
  }
  std::printf("};\n");
}

}  // namespace

int main() {
  std::printf(
      "#pragma once\n"
      "// Generated by tools/xmath_tables/gen_xmath_tables.cpp; do not edit.\n"
      "// Tables and constants of Exp and Ln (src/numerics/xmath_exp_ln.cpp), each\n"
      "// the value rounded once to nearest from MPFR, as exact hexadecimal literals.\n\n"
      "namespace qx::xm::detail {\n\n");
  WriteExp();
  WriteLn();
  std::printf("\n}  // namespace qx::xm::detail\n");
  return 0;
}

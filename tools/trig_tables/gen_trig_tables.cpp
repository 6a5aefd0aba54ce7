// Prints the C++ source of the tables behind qx::xm::Sin, Cos, SinCos and
// ArcTan. Every number is computed with MPFR far beyond the 64 bits of the
// extended format and written as an exact hexadecimal literal, so the
// compiler has nothing left to round and the tables are the same with every
// compiler and C library.
#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr mpfr_prec_t kWork = 512;

// Layout shared with src/numerics/xmath_trig_tables.h.
constexpr int kZeroWords = 2;      // leading zero bits of the 2/pi table
constexpr int kTwoOverPiWords = 264;
constexpr int kSinCosSteps = 128;  // breakpoints j/128
constexpr int kSinCosEntries = 103;
constexpr int kAtanSteps = 128;
constexpr int kAtanEntries = 129;

struct Num {
  mpfr_t v;
  explicit Num(mpfr_prec_t prec = kWork) { mpfr_init2(v, prec); }
  ~Num() { mpfr_clear(v); }
  Num(const Num&) = delete;
  Num& operator=(const Num&) = delete;
};

// `from` rounded to nearest with `bits` significant bits.
void RoundTo(Num& to, const Num& from, mpfr_prec_t bits) {
  Num r(bits);
  mpfr_set(r.v, from.v, MPFR_RNDN);
  mpfr_set(to.v, r.v, MPFR_RNDN);
}

// The exact value of `x`, which must fit 64 bits, as a long double literal.
std::string Literal(const Num& x) {
  if (mpfr_zero_p(x.v)) return "0.0L";
  Num check(64);
  if (mpfr_set(check.v, x.v, MPFR_RNDN) != 0) {
    std::fprintf(stderr, "value does not fit 64 bits\n");
    std::exit(1);
  }
  mpz_t m;
  mpz_init(m);
  mpfr_exp_t e = mpfr_get_z_2exp(m, check.v);  // x = m * 2^e
  while (mpz_even_p(m)) {
    mpz_fdiv_q_2exp(m, m, 1);
    ++e;
  }
  bool negative = mpz_sgn(m) < 0;
  mpz_abs(m, m);
  char* digits = mpz_get_str(nullptr, 16, m);
  std::string text = std::string(negative ? "-" : "") + "0x" + digits + "p" + std::to_string(e) + "L";
  void (*release)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(digits, std::char_traits<char>::length(digits) + 1);
  mpz_clear(m);
  return text;
}

// hi = x rounded to 64 bits, lo = the rest rounded to 64 bits.
void Split2(const Num& x, Num& hi, Num& lo) {
  RoundTo(hi, x, 64);
  Num rest;
  mpfr_sub(rest.v, x.v, hi.v, MPFR_RNDN);
  RoundTo(lo, rest, 64);
}

void PrintTwoOverPi() {
  constexpr int kBits = (kTwoOverPiWords - kZeroWords) * 64;
  Num two_over_pi(kBits + 128);
  mpfr_const_pi(two_over_pi.v, MPFR_RNDN);
  mpfr_ui_div(two_over_pi.v, 2, two_over_pi.v, MPFR_RNDN);
  mpfr_mul_2ui(two_over_pi.v, two_over_pi.v, kBits, MPFR_RNDN);
  mpz_t bits;
  mpz_init(bits);
  mpfr_get_z(bits, two_over_pi.v, MPFR_RNDZ);
  std::vector<std::uint64_t> words(kTwoOverPiWords - kZeroWords);
  size_t count = 0;
  mpz_export(words.data(), &count, 1, sizeof(std::uint64_t), 0, 0, bits);
  if (count != words.size()) {
    std::fprintf(stderr, "unexpected length of 2/pi\n");
    std::exit(1);
  }
  mpz_clear(bits);
  std::printf("const std::uint64_t kTwoOverPiBits[%d] = {\n", kTwoOverPiWords);
  for (int i = 0; i < kTwoOverPiWords; ++i) {
    std::uint64_t w = i < kZeroWords ? 0 : words[i - kZeroWords];
    std::printf("%s0x%016llxULL,%s", i % 4 == 0 ? "    " : "", static_cast<unsigned long long>(w),
                i % 4 == 3 ? "\n" : " ");
  }
  std::printf("};\n\n");
}

void PrintConstant(const char* name, const Num& value) {
  std::printf("const long double %s = %s;\n", name, Literal(value).c_str());
}

void PrintReductionConstants() {
  Num pi, half_pi, rest, p1, p2, p3, p3a, p3b;
  mpfr_const_pi(pi.v, MPFR_RNDN);
  mpfr_div_2ui(half_pi.v, pi.v, 1, MPFR_RNDN);
  // Three pieces of pi/2 for the reduction of moderate arguments: the first
  // two short enough that k times them is exact for k < 2^28.
  RoundTo(p1, half_pi, 36);
  mpfr_sub(rest.v, half_pi.v, p1.v, MPFR_RNDN);
  RoundTo(p2, rest, 36);
  mpfr_sub(rest.v, rest.v, p2.v, MPFR_RNDN);
  RoundTo(p3, rest, 64);
  RoundTo(p3a, p3, 32);
  mpfr_sub(p3b.v, p3.v, p3a.v, MPFR_RNDN);
  PrintConstant("kHalfPi1", p1);
  PrintConstant("kHalfPi2", p2);
  PrintConstant("kHalfPi3a", p3a);
  PrintConstant("kHalfPi3b", p3b);

  Num hi, hi1, hi2, lo;
  Split2(half_pi, hi, lo);
  RoundTo(hi1, hi, 32);
  mpfr_sub(hi2.v, hi.v, hi1.v, MPFR_RNDN);
  PrintConstant("kHalfPiHi", hi);
  PrintConstant("kHalfPiHi1", hi1);
  PrintConstant("kHalfPiHi2", hi2);
  PrintConstant("kHalfPiLo", lo);

  Num two_over_pi, t;
  mpfr_ui_div(t.v, 2, pi.v, MPFR_RNDN);
  RoundTo(two_over_pi, t, 64);
  PrintConstant("kTwoOverPi", two_over_pi);
  std::printf("\n");
}

// Coefficients of alternating sign, 1/n! or 1/n, rounded to 64 bits.
void PrintCoefficients(const char* name, int first, int count, bool first_negative, bool factorial) {
  std::printf("const long double %s[%d] = {", name, count);
  for (int i = 0; i < count; ++i) {
    int n = first + 2 * i;
    Num denominator, value, rounded;
    if (factorial) {
      mpfr_fac_ui(denominator.v, n, MPFR_RNDN);
    } else {
      mpfr_set_ui(denominator.v, n, MPFR_RNDN);
    }
    mpfr_ui_div(value.v, 1, denominator.v, MPFR_RNDN);
    if ((i % 2 == 0) == first_negative) mpfr_neg(value.v, value.v, MPFR_RNDN);
    RoundTo(rounded, value, 64);
    std::printf("%s%s", i ? ", " : "", Literal(rounded).c_str());
  }
  std::printf("};\n");
}

void PrintSinCosTable() {
  std::printf("\nconst SinCosEntry kSinCosTable[%d] = {\n", kSinCosEntries);
  for (int j = 0; j < kSinCosEntries; ++j) {
    Num c, values[2];
    mpfr_set_ui(c.v, j, MPFR_RNDN);
    mpfr_div_ui(c.v, c.v, kSinCosSteps, MPFR_RNDN);
    mpfr_sin_cos(values[0].v, values[1].v, c.v, MPFR_RNDN);
    std::printf("    {{");
    for (int k = 0; k < 2; ++k) {
      Num hi, lo, head, tail;
      Split2(values[k], hi, lo);
      RoundTo(head, hi, 32);
      mpfr_sub(tail.v, hi.v, head.v, MPFR_RNDN);
      std::printf("%s{%s, %s, %s}", k ? ",\n      " : "", Literal(head).c_str(), Literal(tail).c_str(),
                  Literal(lo).c_str());
    }
    std::printf("}},\n");
  }
  std::printf("};\n");
}

void PrintAtanTable() {
  std::printf("\nconst AtanEntry kAtanTable[%d] = {\n", kAtanEntries);
  Num half_pi;
  mpfr_const_pi(half_pi.v, MPFR_RNDN);
  mpfr_div_2ui(half_pi.v, half_pi.v, 1, MPFR_RNDN);
  for (int j = 0; j < kAtanEntries; ++j) {
    Num c, a, b, ah, al, bh, bl;
    mpfr_set_ui(c.v, j, MPFR_RNDN);
    mpfr_div_ui(c.v, c.v, kAtanSteps, MPFR_RNDN);
    mpfr_atan(a.v, c.v, MPFR_RNDN);
    mpfr_sub(b.v, half_pi.v, a.v, MPFR_RNDN);
    Split2(a, ah, al);
    Split2(b, bh, bl);
    std::printf("    {%s, %s,\n     %s, %s},\n", Literal(ah).c_str(), Literal(al).c_str(), Literal(bh).c_str(),
                Literal(bl).c_str());
  }
  std::printf("};\n");
}

}  // namespace

int main() {
  std::printf(
      "// Generated by tools/trig_tables/gen_trig_tables.cpp with MPFR; do not edit.\n"
      "// Regenerate: build/tools/gen_trig_tables > src/numerics/xmath_trig_tables.cpp\n"
      "#include \"numerics/xmath_trig_tables.h\"\n\n"
      "namespace qx::xm::trig {\n\n");
  PrintTwoOverPi();
  PrintReductionConstants();
  PrintCoefficients("kSinCoefficients", 3, 3, true, true);    // -1/3!, 1/5!, -1/7!
  PrintCoefficients("kCosCoefficients", 4, 3, false, true);   // 1/4!, -1/6!, 1/8!
  PrintCoefficients("kAtanCoefficients", 3, 4, true, false);  // -1/3, 1/5, -1/7, 1/9
  PrintSinCosTable();
  PrintAtanTable();
  std::printf("\n}  // namespace qx::xm::trig\n");
  return 0;
}

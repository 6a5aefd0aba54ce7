// TEMPORARY: forwards to the C library until our own exp and ln land.
#include <cmath>

#include "numerics/xmath.h"

namespace qx::xm {

long double Exp(long double x) { return expl(x); }
long double Ln(long double x) { return logl(x); }

}  // namespace qx::xm

// TEMPORARY: forwards to the C library until our own sin, cos and arctan land.
#include <cmath>

#include "numerics/xmath.h"

namespace qx::xm {

long double Sin(long double x) { return sinl(x); }
long double Cos(long double x) { return cosl(x); }
void SinCos(long double x, long double* sine, long double* cosine) { sincosl(x, sine, cosine); }
long double ArcTan(long double x) { return atanl(x); }

}  // namespace qx::xm

#pragma once
// The transcendental functions of extended precision that every result of
// the program goes through. They are our own code, built from +, -, *, /,
// sqrt and exact operations only, so that a data file gives the same digits
// on every x86-64 processor: the C library's long-double versions run the
// x87 transcendental instructions, whose last bits differ between makers.
//
// Each function raises the floating-point exceptions the mathematics calls
// for and no others: Ln(0) is -inf with zero-divide, Ln of a negative number
// or of -inf is NaN with invalid, Exp beyond the range overflows, a result
// below the normal range underflows (and is inexact), Sin/Cos of an infinity
// is NaN with invalid. A NaN argument gives a NaN and raises nothing.

namespace qx::xm {

long double Exp(long double x);  // e^x
long double Ln(long double x);   // natural logarithm

long double Sin(long double x);
long double Cos(long double x);
// Both at once, for the price of little more than one.
void SinCos(long double x, long double* sine, long double* cosine);

long double ArcTan(long double x);  // in (-pi/2, pi/2)

}  // namespace qx::xm

// SPDX-License-Identifier: MIT
// The goniometric and geometric functions: trigonometry, angle units, hyperbolic
// functions and the circle.

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/math_routines.h"
#include "functions/real_args.h"

namespace quor {
namespace {

using namespace quor::math;

// Gives ArcTan2 the one-argument form the table's wrappers take; the positive second argument
// keeps the angle between -pi/2 and pi/2.
long double ArcTan(long double x) { return ArcTan2(x, 1); }

// The factor is a template argument, so each unit conversion is a plain function of one argument
// that can itself be a template argument below. Being bound by reference, the constant must have
// static storage. Scale<kTwoPi> turns 0.5 cycles into 0.5 * kTwoPi.
template <const long double& Factor>
long double Scale(long double x) {
  return x * Factor;
}

long double CircleO(long double r) { return r * kTwoPi; }
long double CircleP(long double r) { return r * r * kPi; }

// The third member is given for functions of one argument only; ArcTan2 and Hypot leave it at its
// default. Both forms in a row must name the same function and factor, or the two would disagree.
const FunctionEntry kGoniometric[] = {
    {esSin, UnaryDouble<Sin>, Sin},
    {esCos, UnaryDouble<Cos>, Cos},
    {esTan, UnaryReal<Tan>, StoredKernel<Tan>},
    {esCoTan, UnaryReal<CoTan>, StoredKernel<CoTan>},
    {esArcSin, UnaryReal<ArcSin>, StoredKernel<ArcSin>},
    {esArcCos, UnaryReal<ArcCos>, StoredKernel<ArcCos>},
    {esArcTan, UnaryReal<ArcTan>, StoredKernel<ArcTan>},
    {esArcTan2, BinaryReal<ArcTan2>},
    {esHypot, BinaryReal<Hypot>},
    {esDegToRad, UnaryReal<Scale<kDegToRad>>, StoredKernel<Scale<kDegToRad>>},
    {esRadToDeg, UnaryReal<Scale<kRadToDeg>>, StoredKernel<Scale<kRadToDeg>>},
    {esGradToRad, UnaryReal<Scale<kGradToRad>>, StoredKernel<Scale<kGradToRad>>},
    {esRadToGrad, UnaryReal<Scale<kRadToGrad>>, StoredKernel<Scale<kRadToGrad>>},
    {esCycleToRad, UnaryReal<Scale<kTwoPi>>, StoredKernel<Scale<kTwoPi>>},
    {esRadToCycle, UnaryReal<Scale<kRadToCycle>>, StoredKernel<Scale<kRadToCycle>>},
    {esCosh, UnaryReal<CosH>, StoredKernel<CosH>},
    {esSinh, UnaryReal<SinH>, StoredKernel<SinH>},
    {esTanH, UnaryReal<TanH>, StoredKernel<TanH>},
    {esArcCosh, UnaryReal<ArcCosH>, StoredKernel<ArcCosH>},
    {esArcSinh, UnaryReal<ArcSinH>, StoredKernel<ArcSinH>},
    {esArcTanH, UnaryReal<ArcTanH>, StoredKernel<ArcTanH>},
    {esCircleO, UnaryReal<CircleO>, StoredKernel<CircleO>},
    {esCircleP, UnaryReal<CircleP>, StoredKernel<CircleP>},
};

}  // namespace

// A view of the static table, not a copy.
std::span<const FunctionEntry> GoniometricComputations() { return kGoniometric; }

}  // namespace quor

// The goniometric and geometric functions: trigonometry, angle units, hyperbolic
// functions and the circle.

#include "engine/executor.h"
#include "functions/math_routines.h"
#include "functions/real_args.h"

namespace quor {
namespace {

using namespace quor::math;

long double ArcTan(long double x) { return ArcTan2(x, 1); }

template <const long double& Factor>
long double Scale(long double x) {
  return x * Factor;
}

long double CircleO(long double r) { return r * kTwoPi; }
long double CircleP(long double r) { return r * r * kPi; }

const FunctionEntry kGoniometric[] = {
    {esSin, UnaryDouble<Sin>},
    {esCos, UnaryDouble<Cos>},
    {esTan, UnaryReal<Tan>},
    {esCoTan, UnaryReal<CoTan>},
    {esArcSin, UnaryReal<ArcSin>},
    {esArcCos, UnaryReal<ArcCos>},
    {esArcTan, UnaryReal<ArcTan>},
    {esArcTan2, BinaryReal<ArcTan2>},
    {esHypot, BinaryReal<Hypot>},
    {esDegToRad, UnaryReal<Scale<kDegToRad>>},
    {esRadToDeg, UnaryReal<Scale<kRadToDeg>>},
    {esGradToRad, UnaryReal<Scale<kGradToRad>>},
    {esRadToGrad, UnaryReal<Scale<kRadToGrad>>},
    {esCycleToRad, UnaryReal<Scale<kTwoPi>>},
    {esRadToCycle, UnaryReal<Scale<kRadToCycle>>},
    {esCosh, UnaryReal<CosH>},
    {esSinh, UnaryReal<SinH>},
    {esTanH, UnaryReal<TanH>},
    {esArcCosh, UnaryReal<ArcCosH>},
    {esArcSinh, UnaryReal<ArcSinH>},
    {esArcTanH, UnaryReal<ArcTanH>},
    {esCircleO, UnaryReal<CircleO>},
    {esCircleP, UnaryReal<CircleP>},
};
const FunctionRegistrar registrar(kGoniometric);

}  // namespace
}  // namespace quor

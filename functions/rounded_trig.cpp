// SPDX-License-Identifier: MIT
#include "functions/rounded_trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quor::math {
namespace {

// Everything here is inlined into the two entry points: a long double passed through
// memory costs more on the x87 than the arithmetic.

// The constants, the rounding trick and the error bounds are those of the x87's 64-bit
// mantissa; elsewhere the library is called.
constexpr bool kX87Extended = std::numeric_limits<long double>::digits == 64;

// Beyond this the quadrant number outgrows the exact products below; the library reduces.
constexpr double kFastLimit = 0x1p20;

constexpr long double kTwoOverPi = 0x517cc1b727220a95p-63L;
// pi/2 in three pieces. The first two have 40 significant bits, so their products with a
// quadrant number below 2^20 are exact in the 64-bit mantissa of long double; the third
// carries the next 64 bits, leaving a remainder near 2^-145.
constexpr long double kPiOver2Hi = 0xc90fdaa221p-39L;
constexpr long double kPiOver2Mid = 0x34611a6263p-78L;
constexpr long double kPiOver2Lo = 0xc51701b839a25205p-144L;
// Adding and subtracting 1.5 * 2^63 rounds a long double below 2^62 to an integer.
constexpr long double kRoundingShift = 0x1.8p63L;

// Taylor coefficients (-1)^k/(2k+1)! and (-1)^k/(2k)!, k = 1..10. On |r| <= pi/4 the
// first omitted terms are below 2^-77 of the result. From the fourth on a term is below
// 2^-13 of the first, so a double's 53 bits carry it as well as 64 would, and a double
// loads much faster than a long double.
struct Coefficients {
  long double head[3];
  double tail[7];
};
constexpr Coefficients kSin = {
    {-0xaaaaaaaaaaaaaaabp-66L, 0x8888888888888889p-70L, -0xd00d00d00d00d00dp-76L},
    {0x1.71de3a556c734p-19, -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
     -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49, -0x1.2f49b46814157p-57,
     0x1.71b8ef6dcf572p-66}};
constexpr Coefficients kCos = {
    {-0x1p-1L, 0xaaaaaaaaaaaaaaabp-68L, -0xb60b60b60b60b60bp-73L},
    {0x1.a01a01a01a01ap-16, -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29,
     -0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-45, -0x1.6827863b97d97p-53,
     0x1.e542ba4020225p-62}};

// The series c0 + c1 z + ... + c9 z^9 by Estrin's scheme: five independent pairs, so the
// multiplications overlap instead of waiting on each other as in Horner's rule. The terms
// fall fast enough that every rounding stays near 2^-64 of the sum.
[[gnu::always_inline]] inline long double Series(const Coefficients& c, long double z) {
  const long double z2 = z * z;
  const long double z4 = z2 * z2;
  const long double a0 = c.head[0] + z * c.head[1];
  const long double a1 = c.head[2] + z * c.tail[0];
  const long double a2 = c.tail[1] + z * c.tail[2];
  const long double a3 = c.tail[3] + z * c.tail[4];
  const long double a4 = c.tail[5] + z * c.tail[6];
  return (a0 + z2 * a1) + z4 * ((a2 + z2 * a3) + z4 * a4);
}

[[gnu::always_inline]] inline long double SinOfReduced(long double r) {
  const long double z = r * r;
  return r + r * z * Series(kSin, z);
}

[[gnu::always_inline]] inline long double CosOfReduced(long double r) {
  const long double z = r * r;
  return 1 + z * Series(kCos, z);
}

// x = quadrant * pi/2 + r with |r| <= pi/4 (plus rounding), and a bound on |error of r|.
struct Reduction {
  long double r;
  long double error;
  unsigned quadrant;
};

[[gnu::always_inline]] inline Reduction Reduce(double x) {
  const long double xl = x;
  const long double shifted = xl * kTwoOverPi + kRoundingShift;
  const long double n = shifted - kRoundingShift;
  // The low bits of the shifted mantissa are n's, in two's complement: the quadrant
  // without a conversion to an integer, which costs a change of the x87 rounding mode.
  uint64_t mantissa;
  std::memcpy(&mantissa, &shifted, sizeof mantissa);
  // x - n*hi and the next step cancel exactly or round once each; n*lo rounds once and
  // the rest of pi/2 is below 2^-145 per unit of n.
  const long double r1 = xl - n * kPiOver2Hi;
  const long double r2 = r1 - n * kPiOver2Mid;
  const long double r = r2 - n * kPiOver2Lo;
  // Each rounding above is at most 2^-64 of its result; the bound takes four times that.
  const long double error =
      0x1p-62L * (std::fabs(r1) + std::fabs(r2) + std::fabs(r)) + std::fabs(n) * 0x1p-120L;
  return {r, error, static_cast<unsigned>(mantissa) & 3u};
}

// Whether sinl/cosl round to the same double as the series' value `v`, whose argument
// erred by at most `reductionError`. The series and its evaluation err by at most 3*2^-64
// of the result, the library by at most one unit in its 64-bit last place (2^-63); the
// bound takes 2^-60, over twice their sum with the rounding of the bounds themselves. When
// the whole interval rounds to one double, so does the library's result.
[[gnu::always_inline]] inline bool RoundIfCertain(long double v, long double reductionError,
                                                  double& out) {
  const long double bound = 0x1p-60L * std::fabs(v) + reductionError;
  const double low = static_cast<double>(v - bound);
  const double high = static_cast<double>(v + bound);
  if (low != high) return false;
  out = low;
  return true;
}

// The sine of r + quadrant*pi/2.
[[gnu::always_inline]] inline long double SinInQuadrant(const Reduction& q) {
  switch (q.quadrant) {
    case 0: return SinOfReduced(q.r);
    case 1: return CosOfReduced(q.r);
    case 2: return -SinOfReduced(q.r);
    default: return -CosOfReduced(q.r);
  }
}

// The second tier, and the only one without FMA: extended precision, then the library.
// Out of line, as the first tier rarely needs it.
[[gnu::noinline]] double SinInExtended(double x) {
  if (kX87Extended && x != 0 && std::fabs(x) < kFastLimit) {
    const Reduction q = Reduce(x);
    double result;
    if (RoundIfCertain(SinInQuadrant(q), q.error, result)) return result;
  }
  return static_cast<double>(sinl(x));
}

[[gnu::noinline]] double CosInExtended(double x) {
  if (kX87Extended && std::fabs(x) < kFastLimit) {
    // cos x = sin(x + pi/2): one quadrant further on.
    Reduction q = Reduce(x);
    q.quadrant = (q.quadrant + 1) & 3u;
    double result;
    if (RoundIfCertain(SinInQuadrant(q), q.error, result)) return result;
  }
  return static_cast<double>(cosl(x));
}

// The first tier is chosen when the program is loaded, by an ifunc: GCC on x86-64 ELF.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define QUOR_ROUNDED_TRIG_FMA_TIER 1
#endif

#ifdef QUOR_ROUNDED_TRIG_FMA_TIER
// The first tier: the sine as a double-double (a sum of two doubles) from SSE2 arithmetic
// with the fused multiply-add, whose exact products carry the extra precision without the
// x87's slow loads and stores. Its value errs by at most 2^-66 of the sine (the reasoning
// is in SineAsDoubleDouble), so that with sinl's own error the rounding is decided the same
// way as above, only with an interval nearly seven times narrower.
//
// The error terms are exact only as computed from the rounded products and sums written
// here: the build keeps the compiler from fusing a multiplication and an addition on its
// own (ISO C++ mode, where GCC's contraction is off), and every fusion is spelled out.
namespace fma_tier {

// Beyond this the products of the quadrant number with the first piece of pi/2 stop being
// exact in the reduction.
constexpr double kLimit = 0x1p20;

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 = kPiOver2[0] + kPiOver2[1] + kPiOver2[2] + about 5.6e-50, each piece the double
// nearest to what the earlier ones leave.
constexpr double kPiOver2[3] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54,
                                -0x1.f1976b7ed8fbcp-110};
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 to an integer, which is
// then in the low bits of the sum's mantissa.
constexpr double kRoundingShift = 0x1.8p52;

// Reduced arguments below this in magnitude go to the second tier: near a multiple of pi/2
// the reduction cancels, and this keeps its relative error below 2^-104.
constexpr double kSmallestReduced = 0x1p-20;

// sin(k/128) and cos(k/128) for k = -101..101 (up to just past pi/4) as double-doubles,
// the tail being the double nearest to what the head leaves, so each errs by at most 2^-106
// of its value. scripts/rounded_trig_table.py prints them with 400-bit arithmetic. Both
// signs of k are stored, and the sine and cosine side by side, so that the quadrant and
// the sign of k become offsets and sign bits decided before the load.
struct Angle {
  double sinHead, sinTail, cosHead, cosTail;
};
constexpr int kMaxAngle = 101;
alignas(32) constexpr Angle kAngles[2 * kMaxAngle + 1] = {
    {-0x1.6b5ce50b7821ap-1, 0x1.5d5158f702e0fp-57, 0x1.68b5a92eb6253p-1, -0x1.9a91ad985f89cp-55},
    {-0x1.6888a4e134b2fp-1, 0x1.6b7d37644d5e6p-55, 0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56},
    {-0x1.65aec2963e755p-1, -0x1.126f96b71053cp-55, 0x1.6e57c800cf55ep-1, 0x1.60286dedbd0a6p-55},
    {-0x1.62cf49921ac79p-1, 0x1.edd9855b6241ap-55, 0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55},
    {-0x1.5fea4552a9e57p-1, -0x1.0b6cef7ee20b7p-55, 0x1.73e30174efba1p-1, -0x1.5d3ae3d94ad5fp-57},
    {-0x1.5cffc16bf8f0dp-1, -0x1.96cb370eb578ap-55, 0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57},
    {-0x1.5a0fc98813a12p-1, 0x1.d82e2b7d4227bp-55, 0x1.7956fcd7f6543p-1, -0x1.ab276e9d45ae4p-55},
    {-0x1.571a6966d59b3p-1, -0x1.c843b4d0fb197p-58, 0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57},
    {-0x1.541facddbb724p-1, -0x1.232c28520d391p-56, 0x1.7eb362eaa1488p-1, 0x1.a1d65a4a5959fp-58},
    {-0x1.511f9fd7b351cp-1, 0x1.5c0e861c48831p-55, 0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57},
    {-0x1.4e1a4e54ed51bp-1, 0x1.a492f89b7c76ap-55, 0x1.83f7dde701ca0p-1, -0x1.152cf609bc6e8p-59},
    {-0x1.4b0fc46aab761p-1, -0x1.0da05738cc59cp-61, 0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56},
    {-0x1.48000e431159fp-1, 0x1.b194a7463ed10p-55, 0x1.89241985d871fp-1, 0x1.c48d9c413ed84p-55},
    {-0x1.44eb381cf386bp-1, 0x1.3ed6c1e6a5505p-55, 0x1.8bb105a5dc900p-1, 0x1.863e03e9474c1p-55},
    {-0x1.41d14e4ba6790p-1, -0x1.4608fd287ecf5p-55, 0x1.8e37c303d9ad1p-1, -0x1.463a4b53d4bf8p-57},
    {-0x1.3eb25d36cd53ap-1, 0x1.be570e1570fc0p-58, 0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56},
    {-0x1.3b8e715a2840ap-1, 0x1.97653a7d2f07ap-56, 0x1.93328926d9e92p-1, -0x1.bb77003600cdap-55},
    {-0x1.386597456282bp-1, 0x1.10fada93b07a8p-56, 0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55},
    {-0x1.3537db9be0367p-1, -0x1.b327e7af040f0p-57, 0x1.98141c42e1310p-1, 0x1.d1ff80488f08dp-55},
    {-0x1.32054b148bc4fp-1, -0x1.f6b42095a135bp-55, 0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55},
    {-0x1.2ecdf279a3082p-1, -0x1.d3557e0e7e37ep-55, 0x1.9cdc2e3f25e5cp-1, 0x1.3f99112993f62p-55},
    {-0x1.2b91dea88421ep-1, 0x1.fa371db216ab0p-55, 0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55},
    {-0x1.28511c917a067p-1, 0x1.01df1d9a16b70p-55, 0x1.a18a729aee445p-1, 0x1.95e25736c0357p-60},
    {-0x1.250bb93788bbbp-1, -0x1.ea3d02457bccep-56, 0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55},
    {-0x1.21c1c1b0394cfp-1, -0x1.e5b324b23aa31p-58, 0x1.a61e9e72586afp-1, 0x1.58330e2fd453fp-55},
    {-0x1.1e7343236574cp-1, -0x1.22a3fa4f41d5ap-56, 0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57},
    {-0x1.1b204acb02fddp-1, 0x1.f190c70cbb5fep-58, 0x1.aa98688308913p-1, -0x1.b83d607cd5072p-63},
    {-0x1.17c8e5f2eedb0p-1, -0x1.35e57102e2488p-57, 0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55},
    {-0x1.146d21f8b7f82p-1, -0x1.bf9535e2739a8p-56, 0x1.aef78930bd275p-1, -0x1.f836279746f94p-56},
    {-0x1.110d0c4b69c3bp-1, -0x1.d918998809981p-55, 0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56},
    {-0x1.0da8b26b5672ep-1, 0x1.a58def0bee909p-55, 0x1.b33bba89c8948p-1, 0x1.ea6a51d1f6ca9p-55},
    {-0x1.0a4021e9e1001p-1, 0x1.6f643a13914f6p-55, 0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58},
    {-0x1.06d3686946e5bp-1, -0x1.3f5ae4538ff1bp-55, 0x1.b764b84b704c2p-1, -0x1.f5848c21b389bp-55},
    {-0x1.0362939c69955p-1, 0x1.2d8cd78397b01p-55, 0x1.b96eeef58840ep-1, 0x1.45a3cc78fade0p-58},
    {-0x1.ffdb628d2f57ap-2, -0x1.f4a992e905b6ap-57, 0x1.bb723fe630f32p-1, 0x1.72bd2452d0a39p-56},
    {-0x1.f8e99e76abc97p-2, -0x1.9d950af2d00a3p-58, 0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56},
    {-0x1.f1eff6bc4f97bp-2, -0x1.17212f8a7525cp-56, 0x1.bf641081e7536p-1, 0x1.b7bd71628a9a1p-55},
    {-0x1.eaee8744b05f0p-2, 0x1.789b43c9b027dp-58, 0x1.c1528065b7d50p-1, -0x1.892111312e828p-55},
    {-0x1.e3e56c1582a69p-2, 0x1.0a4821099f88fp-58, 0x1.c339eb01ddd81p-1, -0x1.caaf5ee82c5c0p-55},
    {-0x1.dcd4c15329c9ap-2, -0x1.0d4c6e171fd9ap-56, 0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa880p-57},
    {-0x1.d5bca34047661p-2, -0x1.28a44a75fc29cp-56, 0x1.c6f39208be53bp-1, -0x1.741dbfbaadb42p-55},
    {-0x1.ce9d2e3d4a51fp-2, 0x1.2fc8a12dae298p-57, 0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56},
    {-0x1.c7767ec7fd19ep-2, 0x1.eb14d1a3d5826p-58, 0x1.ca90c9fc67d0bp-1, -0x1.46a81485e3462p-57},
    {-0x1.c048b17b140a3p-2, -0x1.19fe6757e9fa7p-57, 0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57},
    {-0x1.b913e30dbac43p-2, 0x1.e38ad2f6c3ff1p-56, 0x1.ce115909a82e5p-1, 0x1.1f139bb31109ap-55},
    {-0x1.b1d8305321617p-2, 0x1.ae242cb99f519p-56, 0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55},
    {-0x1.aa95b63a09277p-2, 0x1.6293eb13c0381p-57, 0x1.d1750727d94f0p-1, 0x1.0d52b1ec1a48ep-55},
    {-0x1.a34c91cc50ccap-2, 0x1.a310e3b50cecdp-58, 0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56},
    {-0x1.9bfce02e80510p-2, -0x1.09e39a320b0a4p-56, 0x1.d4bb9e1c619e0p-1, 0x1.f34bb77858f61p-55},
    {-0x1.94a6be9f546c5p-2, 0x1.69ce13e683f58p-56, 0x1.d653f073e4040p-1, -0x1.76236434bec37p-55},
    {-0x1.8d4a4a774992fp-2, -0x1.44a02ea766326p-56, 0x1.d7e4e97e17b4ap-1, -0x1.3b770352bed94p-57},
    {-0x1.85e7a12826949p-2, -0x1.8a40e9b5face0p-56, 0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55},
    {-0x1.7e7ee03c86d4ep-2, 0x1.b63bcdabf5af2p-56, 0x1.daf0b6b888e83p-1, 0x1.a249e2b5e5ceap-55},
    {-0x1.7710255764214p-2, 0x1.6ead7314bb6cep-57, 0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58},
    {-0x1.6f9b8e33a0255p-2, -0x1.42bc14ee9da0dp-56, 0x1.ddded50f228d6p-1, -0x1.e80c8d42ba2bfp-57},
    {-0x1.682138a38d7f7p-2, 0x1.d889202444aadp-56, 0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55},
    {-0x1.60a1429078775p-2, -0x1.b1fd80ba89133p-58, 0x1.e0af15a03dbcep-1, 0x1.fe8e702771ae6p-58},
    {-0x1.591bc9fa2f597p-2, -0x1.7c74bac3fe0cbp-57, 0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58},
    {-0x1.5190ecf68a77ap-2, -0x1.b357155eef0f3p-56, 0x1.e3614b680d6a5p-1, -0x1.27793aa015237p-56},
    {-0x1.4a00c9b0f3d20p-2, -0x1.823ba6bb08eadp-56, 0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55},
    {-0x1.426b7e69ee697p-2, 0x1.f09c75705c59fp-56, 0x1.e5f54b436e9d0p-1, 0x1.7eb0fd02fc8bcp-55},
    {-0x1.3ad129769d3d8p-2, -0x1.03d550487839ap-63, 0x1.e733ea0193d40p-1, -0x1.6428b3546ce13p-55},
    {-0x1.3331e94049f87p-2, -0x1.e0cb6b40c302cp-56, 0x1.e86aebf29a9edp-1, 0x1.9397afdbb58a7p-55},
    {-0x1.2b8ddc43eb49fp-2, -0x1.1553899f2d807p-57, 0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55},
    {-0x1.23e52111aaf36p-2, 0x1.4f080334eff18p-56, 0x1.eac2061bbaf4fp-1, 0x1.2c1d53e94658dp-57},
    {-0x1.1c37d64c6b876p-2, -0x1.46076fe0dcff4p-56, 0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55},
    {-0x1.14861aa94ddebp-2, 0x1.be881b5b615a4p-57, 0x1.ecfa744d5efa1p-1, -0x1.56d0a4af541d0p-58},
    {-0x1.0cd00cef36436p-2, 0x1.9fb0a0c93e2b4p-56, 0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59},
    {-0x1.0515cbf65155cp-2, 0x1.9b8c29dfd8ec7p-56, 0x1.ef141300d2f26p-1, -0x1.2aa1b08ded372p-55},
    {-0x1.faaeed4f31577p-3, 0x1.15d88508e32b8p-57, 0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55},
    {-0x1.eb2a57f8ae5a3p-3, 0x1.0be06af572cebp-57, 0x1.f10ec09c5873bp-1, 0x1.d9072762c1283p-55},
    {-0x1.db9e15fb5a5d0p-3, 0x1.32e20d6cc6fc2p-57, 0x1.f20073086649fp-1, 0x1.b940416c1984bp-56},
    {-0x1.cc0a6588289a3p-3, 0x1.868d09bc87c6bp-57, 0x1.f2ea5d753ffedp-1, 0x1.cc4215f56d583p-55},
    {-0x1.bc6f84edc6199p-3, -0x1.9c1a56a7b0cabp-57, 0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57},
    {-0x1.accdb297a0765p-3, 0x1.9883b57d6cdeap-58, 0x1.f4a6cbd1e3a79p-1, 0x1.13df0edaebb57p-55},
    {-0x1.9d252d0cec312p-3, -0x1.9c43d80b1137dp-58, 0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57},
    {-0x1.8d7632efaa944p-3, 0x1.20fa262cbb953p-57, 0x1.f643efeb82acdp-1, 0x1.6b00ac1fe28acp-56},
    {-0x1.7dc102fbaf2b5p-3, -0x1.5ab50e23c97c3p-59, 0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55},
    {-0x1.6e05dc05a4d4cp-3, 0x1.32c5c8b81c919p-66, 0x1.f7c1afeffde24p-1, -0x1.8f55bc47540b1p-56},
    {-0x1.5e44fcfa126f3p-3, 0x1.6f443063f89b6p-57, 0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55},
    {-0x1.4e7ea4dc5f27bp-3, -0x1.949db2ac072fcp-58, 0x1.f91ff40374d01p-1, -0x1.7d03f4d3a9e4cp-57},
    {-0x1.3eb312c5d66cbp-3, -0x1.47d666b66cb91p-57, 0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55},
    {-0x1.2ee285e4ab88fp-3, 0x1.e4d0f05dee058p-57, 0x1.fa5ea641c36f2p-1, 0x1.04da6ed17cc7cp-59},
    {-0x1.1f0d3d7afceafp-3, 0x1.6ef95099769a5p-57, 0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58},
    {-0x1.0f3378ddd71d1p-3, -0x1.d8468724f0f9ep-57, 0x1.fb7db2bfe0695p-1, 0x1.21dadf4f65ab1p-55},
    {-0x1.feaaeee86ee36p-4, 0x1.afcb2bcc6f03bp-59, 0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55},
    {-0x1.dee6f16c1cce6p-4, 0x1.50f8e2fb71673p-59, 0x1.fc7d078d1bc88p-1, 0x1.075d2447db685p-55},
    {-0x1.bf1b78568391dp-4, -0x1.e91841dea4cc8p-58, 0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57},
    {-0x1.9f4902d55d1f9p-4, -0x1.2696d7eac1dc1p-58, 0x1.fd5c94b43e000p-1, -0x1.2e768cb4f92f9p-57},
    {-0x1.7f701032550e4p-4, -0x1.afc2d1800501ap-60, 0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55},
    {-0x1.5f911fd10b737p-4, 0x1.0184f02be9102p-58, 0x1.fe1c4c3c873ebp-1, -0x1.5a9c9057c4a02p-60},
    {-0x1.3facb12d1755bp-4, 0x1.921915299468bp-58, 0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57},
    {-0x1.1fc343d808befp-4, 0x1.f3d32e6f3be4fp-58, 0x1.febc222a8ef9fp-1, 0x1.7934934f54c77p-58},
    {-0x1.ffaaaeeed4edbp-5, 0x1.2d16d32684b69p-59, 0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55},
    {-0x1.bfc6d78586dacp-5, -0x1.8e4fd03dbf236p-62, 0x1.ff3c0c8103a31p-1, 0x1.4856dbddc0e66p-56},
    {-0x1.7fdc01032fba9p-5, 0x1.599bdf46e997ap-59, 0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56},
    {-0x1.3feb2b12d45d5p-5, -0x1.4ec54203d1c11p-60, 0x1.ff9c03414a7bap-1, 0x1.991f4be6c59bfp-57},
    {-0x1.ffeaaaeeee86fp-6, 0x1.cd406fb224ae2p-60, 0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55},
    {-0x1.7ff7001033255p-6, -0x1.efe2b51527336p-64, 0x1.ffdc006bff7e6p-1, 0x1.ae6dae86977bdp-55},
    {-0x1.fffaaaaeeeed5p-7, 0x1.2ab639a9f0776p-63, 0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55},
    {-0x1.fffeaaaaeeeefp-8, 0x1.e45e2ec67b77cp-62, 0x1.fffc000155552p-1, 0x1.f4a01a0196daep-55},
    {0.0, 0.0, 0x1.0000000000000p+0, 0.0},
    {0x1.fffeaaaaeeeefp-8, -0x1.e45e2ec67b77cp-62, 0x1.fffc000155552p-1, 0x1.f4a01a0196daep-55},
    {0x1.fffaaaaeeeed5p-7, -0x1.2ab639a9f0776p-63, 0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55},
    {0x1.7ff7001033255p-6, 0x1.efe2b51527336p-64, 0x1.ffdc006bff7e6p-1, 0x1.ae6dae86977bdp-55},
    {0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60, 0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55},
    {0x1.3feb2b12d45d5p-5, 0x1.4ec54203d1c11p-60, 0x1.ff9c03414a7bap-1, 0x1.991f4be6c59bfp-57},
    {0x1.7fdc01032fba9p-5, -0x1.599bdf46e997ap-59, 0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56},
    {0x1.bfc6d78586dacp-5, 0x1.8e4fd03dbf236p-62, 0x1.ff3c0c8103a31p-1, 0x1.4856dbddc0e66p-56},
    {0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59, 0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55},
    {0x1.1fc343d808befp-4, -0x1.f3d32e6f3be4fp-58, 0x1.febc222a8ef9fp-1, 0x1.7934934f54c77p-58},
    {0x1.3facb12d1755bp-4, -0x1.921915299468bp-58, 0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57},
    {0x1.5f911fd10b737p-4, -0x1.0184f02be9102p-58, 0x1.fe1c4c3c873ebp-1, -0x1.5a9c9057c4a02p-60},
    {0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60, 0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55},
    {0x1.9f4902d55d1f9p-4, 0x1.2696d7eac1dc1p-58, 0x1.fd5c94b43e000p-1, -0x1.2e768cb4f92f9p-57},
    {0x1.bf1b78568391dp-4, 0x1.e91841dea4cc8p-58, 0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57},
    {0x1.dee6f16c1cce6p-4, -0x1.50f8e2fb71673p-59, 0x1.fc7d078d1bc88p-1, 0x1.075d2447db685p-55},
    {0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59, 0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55},
    {0x1.0f3378ddd71d1p-3, 0x1.d8468724f0f9ep-57, 0x1.fb7db2bfe0695p-1, 0x1.21dadf4f65ab1p-55},
    {0x1.1f0d3d7afceafp-3, -0x1.6ef95099769a5p-57, 0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58},
    {0x1.2ee285e4ab88fp-3, -0x1.e4d0f05dee058p-57, 0x1.fa5ea641c36f2p-1, 0x1.04da6ed17cc7cp-59},
    {0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57, 0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55},
    {0x1.4e7ea4dc5f27bp-3, 0x1.949db2ac072fcp-58, 0x1.f91ff40374d01p-1, -0x1.7d03f4d3a9e4cp-57},
    {0x1.5e44fcfa126f3p-3, -0x1.6f443063f89b6p-57, 0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55},
    {0x1.6e05dc05a4d4cp-3, -0x1.32c5c8b81c919p-66, 0x1.f7c1afeffde24p-1, -0x1.8f55bc47540b1p-56},
    {0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59, 0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55},
    {0x1.8d7632efaa944p-3, -0x1.20fa262cbb953p-57, 0x1.f643efeb82acdp-1, 0x1.6b00ac1fe28acp-56},
    {0x1.9d252d0cec312p-3, 0x1.9c43d80b1137dp-58, 0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57},
    {0x1.accdb297a0765p-3, -0x1.9883b57d6cdeap-58, 0x1.f4a6cbd1e3a79p-1, 0x1.13df0edaebb57p-55},
    {0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57, 0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57},
    {0x1.cc0a6588289a3p-3, -0x1.868d09bc87c6bp-57, 0x1.f2ea5d753ffedp-1, 0x1.cc4215f56d583p-55},
    {0x1.db9e15fb5a5d0p-3, -0x1.32e20d6cc6fc2p-57, 0x1.f20073086649fp-1, 0x1.b940416c1984bp-56},
    {0x1.eb2a57f8ae5a3p-3, -0x1.0be06af572cebp-57, 0x1.f10ec09c5873bp-1, 0x1.d9072762c1283p-55},
    {0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57, 0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55},
    {0x1.0515cbf65155cp-2, -0x1.9b8c29dfd8ec7p-56, 0x1.ef141300d2f26p-1, -0x1.2aa1b08ded372p-55},
    {0x1.0cd00cef36436p-2, -0x1.9fb0a0c93e2b4p-56, 0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59},
    {0x1.14861aa94ddebp-2, -0x1.be881b5b615a4p-57, 0x1.ecfa744d5efa1p-1, -0x1.56d0a4af541d0p-58},
    {0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56, 0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55},
    {0x1.23e52111aaf36p-2, -0x1.4f080334eff18p-56, 0x1.eac2061bbaf4fp-1, 0x1.2c1d53e94658dp-57},
    {0x1.2b8ddc43eb49fp-2, 0x1.1553899f2d807p-57, 0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55},
    {0x1.3331e94049f87p-2, 0x1.e0cb6b40c302cp-56, 0x1.e86aebf29a9edp-1, 0x1.9397afdbb58a7p-55},
    {0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63, 0x1.e733ea0193d40p-1, -0x1.6428b3546ce13p-55},
    {0x1.426b7e69ee697p-2, -0x1.f09c75705c59fp-56, 0x1.e5f54b436e9d0p-1, 0x1.7eb0fd02fc8bcp-55},
    {0x1.4a00c9b0f3d20p-2, 0x1.823ba6bb08eadp-56, 0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55},
    {0x1.5190ecf68a77ap-2, 0x1.b357155eef0f3p-56, 0x1.e3614b680d6a5p-1, -0x1.27793aa015237p-56},
    {0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57, 0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58},
    {0x1.60a1429078775p-2, 0x1.b1fd80ba89133p-58, 0x1.e0af15a03dbcep-1, 0x1.fe8e702771ae6p-58},
    {0x1.682138a38d7f7p-2, -0x1.d889202444aadp-56, 0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55},
    {0x1.6f9b8e33a0255p-2, 0x1.42bc14ee9da0dp-56, 0x1.ddded50f228d6p-1, -0x1.e80c8d42ba2bfp-57},
    {0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57, 0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58},
    {0x1.7e7ee03c86d4ep-2, -0x1.b63bcdabf5af2p-56, 0x1.daf0b6b888e83p-1, 0x1.a249e2b5e5ceap-55},
    {0x1.85e7a12826949p-2, 0x1.8a40e9b5face0p-56, 0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55},
    {0x1.8d4a4a774992fp-2, 0x1.44a02ea766326p-56, 0x1.d7e4e97e17b4ap-1, -0x1.3b770352bed94p-57},
    {0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56, 0x1.d653f073e4040p-1, -0x1.76236434bec37p-55},
    {0x1.9bfce02e80510p-2, 0x1.09e39a320b0a4p-56, 0x1.d4bb9e1c619e0p-1, 0x1.f34bb77858f61p-55},
    {0x1.a34c91cc50ccap-2, -0x1.a310e3b50cecdp-58, 0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56},
    {0x1.aa95b63a09277p-2, -0x1.6293eb13c0381p-57, 0x1.d1750727d94f0p-1, 0x1.0d52b1ec1a48ep-55},
    {0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56, 0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55},
    {0x1.b913e30dbac43p-2, -0x1.e38ad2f6c3ff1p-56, 0x1.ce115909a82e5p-1, 0x1.1f139bb31109ap-55},
    {0x1.c048b17b140a3p-2, 0x1.19fe6757e9fa7p-57, 0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57},
    {0x1.c7767ec7fd19ep-2, -0x1.eb14d1a3d5826p-58, 0x1.ca90c9fc67d0bp-1, -0x1.46a81485e3462p-57},
    {0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57, 0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56},
    {0x1.d5bca34047661p-2, 0x1.28a44a75fc29cp-56, 0x1.c6f39208be53bp-1, -0x1.741dbfbaadb42p-55},
    {0x1.dcd4c15329c9ap-2, 0x1.0d4c6e171fd9ap-56, 0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa880p-57},
    {0x1.e3e56c1582a69p-2, -0x1.0a4821099f88fp-58, 0x1.c339eb01ddd81p-1, -0x1.caaf5ee82c5c0p-55},
    {0x1.eaee8744b05f0p-2, -0x1.789b43c9b027dp-58, 0x1.c1528065b7d50p-1, -0x1.892111312e828p-55},
    {0x1.f1eff6bc4f97bp-2, 0x1.17212f8a7525cp-56, 0x1.bf641081e7536p-1, 0x1.b7bd71628a9a1p-55},
    {0x1.f8e99e76abc97p-2, 0x1.9d950af2d00a3p-58, 0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56},
    {0x1.ffdb628d2f57ap-2, 0x1.f4a992e905b6ap-57, 0x1.bb723fe630f32p-1, 0x1.72bd2452d0a39p-56},
    {0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55, 0x1.b96eeef58840ep-1, 0x1.45a3cc78fade0p-58},
    {0x1.06d3686946e5bp-1, 0x1.3f5ae4538ff1bp-55, 0x1.b764b84b704c2p-1, -0x1.f5848c21b389bp-55},
    {0x1.0a4021e9e1001p-1, -0x1.6f643a13914f6p-55, 0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58},
    {0x1.0da8b26b5672ep-1, -0x1.a58def0bee909p-55, 0x1.b33bba89c8948p-1, 0x1.ea6a51d1f6ca9p-55},
    {0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55, 0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56},
    {0x1.146d21f8b7f82p-1, 0x1.bf9535e2739a8p-56, 0x1.aef78930bd275p-1, -0x1.f836279746f94p-56},
    {0x1.17c8e5f2eedb0p-1, 0x1.35e57102e2488p-57, 0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55},
    {0x1.1b204acb02fddp-1, -0x1.f190c70cbb5fep-58, 0x1.aa98688308913p-1, -0x1.b83d607cd5072p-63},
    {0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56, 0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57},
    {0x1.21c1c1b0394cfp-1, 0x1.e5b324b23aa31p-58, 0x1.a61e9e72586afp-1, 0x1.58330e2fd453fp-55},
    {0x1.250bb93788bbbp-1, 0x1.ea3d02457bccep-56, 0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55},
    {0x1.28511c917a067p-1, -0x1.01df1d9a16b70p-55, 0x1.a18a729aee445p-1, 0x1.95e25736c0357p-60},
    {0x1.2b91dea88421ep-1, -0x1.fa371db216ab0p-55, 0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55},
    {0x1.2ecdf279a3082p-1, 0x1.d3557e0e7e37ep-55, 0x1.9cdc2e3f25e5cp-1, 0x1.3f99112993f62p-55},
    {0x1.32054b148bc4fp-1, 0x1.f6b42095a135bp-55, 0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55},
    {0x1.3537db9be0367p-1, 0x1.b327e7af040f0p-57, 0x1.98141c42e1310p-1, 0x1.d1ff80488f08dp-55},
    {0x1.386597456282bp-1, -0x1.10fada93b07a8p-56, 0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55},
    {0x1.3b8e715a2840ap-1, -0x1.97653a7d2f07ap-56, 0x1.93328926d9e92p-1, -0x1.bb77003600cdap-55},
    {0x1.3eb25d36cd53ap-1, -0x1.be570e1570fc0p-58, 0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56},
    {0x1.41d14e4ba6790p-1, 0x1.4608fd287ecf5p-55, 0x1.8e37c303d9ad1p-1, -0x1.463a4b53d4bf8p-57},
    {0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55, 0x1.8bb105a5dc900p-1, 0x1.863e03e9474c1p-55},
    {0x1.48000e431159fp-1, -0x1.b194a7463ed10p-55, 0x1.89241985d871fp-1, 0x1.c48d9c413ed84p-55},
    {0x1.4b0fc46aab761p-1, 0x1.0da05738cc59cp-61, 0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56},
    {0x1.4e1a4e54ed51bp-1, -0x1.a492f89b7c76ap-55, 0x1.83f7dde701ca0p-1, -0x1.152cf609bc6e8p-59},
    {0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55, 0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57},
    {0x1.541facddbb724p-1, 0x1.232c28520d391p-56, 0x1.7eb362eaa1488p-1, 0x1.a1d65a4a5959fp-58},
    {0x1.571a6966d59b3p-1, 0x1.c843b4d0fb197p-58, 0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57},
    {0x1.5a0fc98813a12p-1, -0x1.d82e2b7d4227bp-55, 0x1.7956fcd7f6543p-1, -0x1.ab276e9d45ae4p-55},
    {0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55, 0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57},
    {0x1.5fea4552a9e57p-1, 0x1.0b6cef7ee20b7p-55, 0x1.73e30174efba1p-1, -0x1.5d3ae3d94ad5fp-57},
    {0x1.62cf49921ac79p-1, -0x1.edd9855b6241ap-55, 0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55},
    {0x1.65aec2963e755p-1, 0x1.126f96b71053cp-55, 0x1.6e57c800cf55ep-1, 0x1.60286dedbd0a6p-55},
    {0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55, 0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56},
    {0x1.6b5ce50b7821ap-1, -0x1.5d5158f702e0fp-57, 0x1.68b5a92eb6253p-1, -0x1.9a91ad985f89cp-55},
};

[[gnu::always_inline]] inline double FlipSign(double v, uint64_t signBit) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits ^= signBit;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// sinl's error, one unit in its 64-bit last place (2^-63), plus this tier's 2^-66, with
// room for taking it relative to the rounded result instead of the exact value and for the
// roundings of the test itself.
constexpr double kDecisionBound = 0x1.3p-63;

// The sine of x + extraQuadrants * pi/2 rounded to a double, when it is certain that
// rounding sinl's result gives the same double; false otherwise.
//
// x = n pi/2 + r with the integer n nearest x * 2/pi, |n| < 2^20 and |r| <= pi/4 + 2^-30.
// r1 = x - n*P0 is exact: it is a multiple of 2^-53 (n*P0 of 2^-52; x of 2^-53 when
// n != 0, as |x| > 0.78 then) and below 1 in magnitude, so it fits a double. n*P1 is exact
// as p2 + e2 by the FMA, r1 - p2 exact as s + se (Fast2Sum: when |s| >= 2^-20, |r1| > |p2|
// as |p2| < 2^-33). The rest, tl = se - e2 - n*P2 with |se| <= 2^-53 |s|, |e2| <= 2^-87
// and |n*P2| < 2^-88, rounds three times, under 2^-105 |s| + 2^-138; pi/2 beyond the three
// pieces adds |n| 2^-164. So s + tl errs from the true r by under 2^-104 |r| for
// |r| >= 2^-20. The sine or cosine of r then errs by at most that relatively, as
// r/tan r <= 1 and tan |r| <= 1.
//
// With a = k/128 the multiple nearest to s, th = s - a is exact (a is a multiple of s's
// ulp when k != 0, and |th| <= 2^-8 <= |s|), and t = th + tl with |tl| <= 2^-53 |s|. The
// value wanted is
//   A cos t + B sin t, (A, B) = (sin a, cos a), (cos a, -sin a), and their negatives,
// for quadrants 0, 1, 2, 3. With z = th^2,
//   cos th = 1 + z pc(z), pc = -1/2 + z/24 - z^2/720, omitting under 2^-79,
//   sin th = th + th z ps(z), ps = -1/6 + z/120 - z^2/5040, omitting under 2^-82 |th|,
//   A cos t + B sin t = A + B th + A z pc + B th z ps + tl (B (1 - z/2) - A th),
// omitting under 2^-78 of the value. A + B th is exact as u + ue + pe (the product by the
// FMA, the sum by Fast2Sum, as |A| >= |B th| or A = 0). The rest is summed in doubles:
// z pc (below 2^-17) errs by 3 roundings, 3.01 * 2^-70, the fma with A adds 2^-70 of |A|;
// th z ps (below 2^-18.5 |B th|) with the rounding of B th and the two fmas errs by under
// 2^-68.9 |B th|; the small terms and the tables' 2^-106 add under 2^-100. As sin(a + t) is
// at least sin(a/2) >= |A|/2 and |th| when A = sin a, the error is at most
// 2^-68 |A| + 2^-68.9 |B th| <= 2^-66.6 of the value, under 2^-66 with all the rest.
//
// The chain of dependent operations is what a call costs: the table's row comes from s
// alone, and everything else that can be decided early (the quadrant's signs and which
// half of the row is A) is, so that the load overlaps the rest of the reduction.
[[gnu::target("fma"), gnu::always_inline]] inline bool SineAsDoubleDouble(
    double x, unsigned extraQuadrants, double& out) {
  const double shifted = x * kTwoOverPi + kRoundingShift;
  const double n = shifted - kRoundingShift;
  uint64_t shiftedBits;
  std::memcpy(&shiftedBits, &shifted, sizeof shiftedBits);
  const unsigned quadrant = (static_cast<unsigned>(shiftedBits) + extraQuadrants) & 3u;

  const double r1 = __builtin_fma(-n, kPiOver2[0], x);
  const double p2 = n * kPiOver2[1];
  const double s = r1 - p2;
  if (!(std::fabs(s) >= kSmallestReduced)) return false;
  const double e2 = __builtin_fma(n, kPiOver2[1], -p2);
  const double se = (r1 - s) - p2;
  const double tl = (se - e2) - n * kPiOver2[2];

  const double shiftedK = __builtin_fma(s, 128, kRoundingShift);
  const double a = (shiftedK - kRoundingShift) * 0x1p-7;
  uint64_t kBits;
  std::memcpy(&kBits, &shiftedK, sizeof kBits);
  const int k = static_cast<int32_t>(static_cast<uint32_t>(kBits));
  const double th = s - a;

  // (A, B) is (sin, cos) or, in odd quadrants, (cos, -sin), negated in quadrants 2 and 3.
  const double* row = &kAngles[k + kMaxAngle].sinHead;
  const unsigned odd = quadrant & 1u;
  const double* aPart = row + 2 * odd;
  const double* bPart = row + 2 * (odd ^ 1u);
  constexpr uint64_t kSign = uint64_t{1} << 63;
  const uint64_t aSign = quadrant & 2u ? kSign : 0;
  const uint64_t bSign = aSign ^ (odd ? kSign : 0);
  const double aHead = FlipSign(aPart[0], aSign), aTail = FlipSign(aPart[1], aSign);
  const double bHead = FlipSign(bPart[0], bSign), bTail = FlipSign(bPart[1], bSign);

  const double z = th * th;
  const double pc = __builtin_fma(
      z, __builtin_fma(z, -0x1.6c16c16c16c17p-10, 0x1.5555555555555p-5), -0.5);
  const double ps = __builtin_fma(
      z, __builtin_fma(z, -0x1.a01a01a01a01ap-13, 0x1.1111111111111p-7), -0x1.5555555555555p-3);

  const double p = bHead * th;
  const double pe = __builtin_fma(bHead, th, -p);
  const double u = aHead + p;
  const double ue = p - (u - aHead);
  const double tlFactor = __builtin_fma(-aHead, th, __builtin_fma(-0.5 * z, bHead, bHead));
  const double small = __builtin_fma(bTail, th, aTail + (pe + ue)) + tl * tlFactor;
  const double lo = __builtin_fma(aHead, z * pc, __builtin_fma(p, z * ps, small));

  // u + lo = y + e exactly; the nearest midpoint between doubles is half y's ulp away from
  // y, or a quarter when y is a power of two and the double below it is nearer.
  const double y = u + lo;
  const double e = lo - (y - u);
  const double magnitude = std::fabs(y);
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  constexpr uint64_t kExponent = 0x7ff0000000000000u;
  // |y| > 2^-21, so its half ulp is a normal double.
  uint64_t halfUlpBits = (bits & kExponent) - (uint64_t{53} << 52);
  if ((bits & ~kExponent) == 0) halfUlpBits -= uint64_t{1} << 52;
  double halfGap;
  std::memcpy(&halfGap, &halfUlpBits, sizeof halfGap);
  if (!(__builtin_fma(kDecisionBound, magnitude, std::fabs(e)) < halfGap)) return false;
  out = y;
  return true;
}

[[gnu::target("fma")]] double Sin(double x) {
  double result;
  if (std::fabs(x) < kLimit && SineAsDoubleDouble(x, 0, result)) return result;
  return SinInExtended(x);
}

[[gnu::target("fma")]] double Cos(double x) {
  double result;
  if (std::fabs(x) < kLimit && SineAsDoubleDouble(x, 1, result)) return result;
  return CosInExtended(x);
}

}  // namespace fma_tier
#endif  // QUOR_ROUNDED_TRIG_FMA_TIER
}  // namespace

// The tier is chosen once, when the program is loaded: a call of RoundedSin goes straight
// to the chosen function, with no test of the processor on the way.
#ifdef QUOR_ROUNDED_TRIG_FMA_TIER
// The resolvers run while the program is loaded, before any sanitizer's runtime is ready:
// nothing in them may be instrumented.
using RoundedUnary = double (*)(double);
extern "C" [[gnu::no_sanitize("address", "thread", "undefined")]] RoundedUnary
QuorResolveRoundedSin() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") ? fma_tier::Sin : SinInExtended;
}
extern "C" [[gnu::no_sanitize("address", "thread", "undefined")]] RoundedUnary
QuorResolveRoundedCos() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") ? fma_tier::Cos : CosInExtended;
}
[[gnu::ifunc("QuorResolveRoundedSin")]] double RoundedSin(double x);
[[gnu::ifunc("QuorResolveRoundedCos")]] double RoundedCos(double x);
#else
double RoundedSin(double x) { return SinInExtended(x); }
double RoundedCos(double x) { return CosInExtended(x); }
#endif

}  // namespace quor::math

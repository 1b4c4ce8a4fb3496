/*
 * Provides the numeric helpers for rotations, matrix repair, colour conversion and random numbers.
 * Angles are in radians, and a rotation travels between angle triples, matrices and axis-angle
 * form, with the matrix side held as three axis vectors plus an offset. The extraction code
 * normalises the axes first, so scale does not disturb the angles, and goes through the clamped
 * inverse functions so that rounding cannot yield NaN. Apart from the generator, which carries its
 * seed and one spare Gaussian value from call to call, the functions keep no state.
 */
#include "c4d_geommath.h"

#include <cmath>

namespace scenedoc {
namespace {

constexpr Float64 kPi05 = MATH_PI / 2.0;
constexpr Float64 kPi2 = MATH_PI * 2.0;
// The clamped inverse functions answer their bounds in single precision.
constexpr Float64 kPi05Single = 1.5707963705062866;
constexpr Float64 kPiSingle = 3.1415927410125732;

// Wraps v by whole turns to lie within -pi .. pi of r; the absolute distance goes to dist.
Float64 WrapTowards(Float64 v, Float64 r, Float64& dist) {
  // Keeps only the fraction of a turn, which lies in 0 .. 1. For v = 3pi/2 and r = 0 that is 0.75,
  // so 3pi/2, which the test below turns into -pi/2 with a distance of pi/2. A difference of
  // exactly half a turn comes out as -pi.
  Float64 d = (v - r) / kPi2;
  d = d - std::floor(d);
  d = d * kPi2;
  if (d >= MATH_PI) d -= kPi2;
  dist += std::fabs(d);
  return r + d;
}

}  // namespace

Matrix MatrixMove(const Vector& t) {
  Matrix m;
  m.off = t;
  return m;
}

Matrix MatrixScale(const Vector& s) {
  return Matrix(Vector(), Vector(s.x, 0.0, 0.0), Vector(0.0, s.y, 0.0), Vector(0.0, 0.0, s.z));
}

Matrix MatrixRotX(Float64 w) {
  const Float64 c = std::cos(w), s = std::sin(w);
  return Matrix(Vector(), Vector(1.0, 0.0, 0.0), Vector(0.0, c, -s), Vector(0.0, s, c));
}

Matrix MatrixRotY(Float64 w) {
  const Float64 c = std::cos(w), s = std::sin(w);
  return Matrix(Vector(), Vector(c, 0.0, s), Vector(0.0, 1.0, 0.0), Vector(-s, 0.0, c));
}

Matrix MatrixRotZ(Float64 w) {
  const Float64 c = std::cos(w), s = std::sin(w);
  return Matrix(Vector(), Vector(c, -s, 0.0), Vector(s, c, 0.0), Vector(0.0, 0.0, 1.0));
}

Matrix RotationToMatrix(const Vector& r, Int32 order) {
  // Gives an exact identity, free of any rounding from the products.
  if (r.x == 0.0 && r.y == 0.0 && r.z == 0.0) return Matrix();
  switch (order) {
    case ROTATIONORDER_YXZ: return MatrixRotZ(r.z) * MatrixRotX(r.x) * MatrixRotY(r.y);
    case ROTATIONORDER_YZX: return MatrixRotX(r.x) * MatrixRotZ(r.z) * MatrixRotY(r.y);
    case ROTATIONORDER_ZYX: return MatrixRotX(r.x) * MatrixRotY(r.y) * MatrixRotZ(r.z);
    case ROTATIONORDER_XZY: return MatrixRotY(r.y) * MatrixRotZ(r.z) * MatrixRotX(r.x);
    case ROTATIONORDER_XYZ: return MatrixRotZ(r.z) * MatrixRotY(r.y) * MatrixRotX(r.x);
    // Here r.x is heading, r.y pitch and r.z bank, turning about y, x and z. In the other orders
    // each component turns about the axis of its own name.
    case ROTATIONORDER_HPB: {
      const Float64 sH = std::sin(r.x), cH = std::cos(r.x);
      const Float64 sP = std::sin(r.y), cP = std::cos(r.y);
      const Float64 sB = std::sin(r.z), cB = std::cos(r.z);
      return Matrix(Vector(), Vector(cB * cH - sB * sP * sH, -sB * cP, cB * sH + sB * sP * cH),
                    Vector(cB * sP * sH + sB * cH, cB * cP, sB * sH - cB * sP * cH),
                    Vector(-cP * sH, sP, cP * cH));
    }
    case ROTATIONORDER_ZXY:
    default: return MatrixRotY(r.y) * MatrixRotX(r.x) * MatrixRotZ(r.z);
  }
}

Vector MatrixToRotation(const Matrix& m, Int32 order) {
  const Vector ax = NormalizeVector(m.axisX);
  const Vector ay = NormalizeVector(m.axisY);
  const Vector az = NormalizeVector(m.axisZ);
  const Float64 X1 = ax.x, Y1 = ax.y, Z1 = ax.z;
  const Float64 X2 = ay.x, Y2 = ay.y, Z2 = ay.z;
  const Float64 X3 = az.x, Y3 = az.y, Z3 = az.z;
  // Limit on the cosine of the middle angle, reached about 0.29 degrees from a quarter turn. There
  // the first and last rotation act about nearly the same axis and only their combination can be
  // read. Each case then sets one of the two to 0 and gives the whole turn to the other, with a
  // sign or half-turn correction for one of the two poles.
  constexpr Float64 kPole = 0.005;
  Vector r;
  switch (order) {
    case ROTATIONORDER_YXZ:
      r.x = ClampedAsin(-Z2);
      if (std::fabs(std::cos(r.x)) > kPole) {
        r.y = std::atan2(Z1, Z3);
        r.z = std::atan2(X2, Y2);
      } else {
        r.y = std::atan2(Y1, X1);
        if (Z2 > 0.0) r.y = kPi2 - r.y;
        r.z = 0.0;
      }
      return r;
    case ROTATIONORDER_YZX:
      r.z = ClampedAsin(X2);
      if (std::fabs(std::cos(r.z)) > kPole) {
        r.x = std::atan2(-Z2, Y2);
        r.y = std::atan2(-X3, X1);
      } else {
        r.x = 0.0;
        r.y = std::atan2(Z1, -Y1);
        if (X2 < 0.0) r.y = MATH_PI - r.y;
      }
      return r;
    case ROTATIONORDER_ZYX:
      r.y = ClampedAsin(-X3);
      if (std::fabs(std::cos(r.y)) > kPole) {
        r.x = std::atan2(Y3, Z3);
        r.z = std::atan2(X2, X1);
      } else {
        r.x = std::atan2(-Y1, Y2);
        if (X3 < 0.0) r.x = -r.x;
        r.z = 0.0;
      }
      return r;
    case ROTATIONORDER_ZXY:
      r.x = ClampedAsin(Y3);
      if (std::fabs(std::cos(r.x)) > kPole) {
        r.y = std::atan2(-X3, Z3);
        r.z = std::atan2(-Y1, Y2);
      } else {
        r.y = std::atan2(X2, X1);
        if (Y3 < 0.0) r.y = -r.y;
        r.z = 0.0;
      }
      return r;
    case ROTATIONORDER_XZY:
      r.z = ClampedAsin(-Y1);
      if (std::fabs(std::cos(r.z)) > kPole) {
        r.x = std::atan2(Y3, Y2);
        r.y = std::atan2(Z1, X1);
      } else {
        r.x = std::atan2(X3, X2);
        if (Y1 > 0.0) r.x += MATH_PI;
        r.y = 0.0;
      }
      return r;
    case ROTATIONORDER_XYZ:
      r.y = ClampedAsin(Z1);
      if (std::fabs(std::cos(r.y)) > kPole) {
        r.x = std::atan2(-Z2, Z3);
        r.z = std::atan2(-Y1, X1);
      } else {
        r.x = std::atan2(X2, -X3);
        if (Z1 < 0.0) r.x -= MATH_PI;
        r.z = 0.0;
      }
      return r;
    // HPB has no case above and leaves the switch here to be handled below.
    default: break;
  }

  // Heading, pitch and bank.
  Float64 h, p, b;
  // Length of the Z axis seen from above, equal to the absolute cosine of the pitch. Near 0 the
  // axis points straight up or down, so heading is set to 0 and the bank takes the whole turn.
  const Float64 t = std::sqrt(X3 * X3 + Z3 * Z3);
  if (t < 1e-5) {
    h = 0.0;
    b = ClampedAcos(X1);
    if (Y3 > 0.0) {
      p = kPi05;
      if (Z1 < 0.0) b = kPi2 - b;
    } else {
      p = -kPi05;
      if (Z1 > 0.0) b = kPi2 - b;
    }
  } else {
    const Float64 s = X3 / t;
    // The arcsine covers only half a turn; the sign of Z3 picks the half. With the correction
    // below, the heading ends up within 0 .. 2pi.
    h = Z3 > 0.0 ? -ClampedAsin(s) : ClampedAsin(s) + MATH_PI;
    if (h < 0.0) h += kPi2;
    p = std::atan(Y3 / t);
    b = ClampedAcos(std::cos(h) * X1 + std::sin(h) * Z1);
    // The arccosine yields 0 .. pi only. Y1 is -sin(bank) * cos(pitch), so a positive value means
    // the bank lies in the other half turn.
    if (Y1 > 0.0) b = kPi2 - b;
  }
  return Vector(h, p, b);
}

Vector GetOptimalAngle(const Vector& o, const Vector& n, Int32 order) {
  Vector a;
  // Builds the second triple that describes the same rotation: the middle angle becomes pi minus
  // itself and the outer two gain half a turn. The order decides which component is the middle
  // one.
  switch (order) {
    case ROTATIONORDER_YXZ:
    case ROTATIONORDER_ZXY: a = Vector(MATH_PI - n.x, n.y + MATH_PI, n.z + MATH_PI); break;
    case ROTATIONORDER_YZX:
    case ROTATIONORDER_XZY: a = Vector(n.x + MATH_PI, n.y + MATH_PI, MATH_PI - n.z); break;
    default: a = Vector(n.x + MATH_PI, MATH_PI - n.y, n.z + MATH_PI); break;
  }
  Float64 c1 = 0.0, c2 = 0.0;
  const Vector wn(WrapTowards(n.x, o.x, c1), WrapTowards(n.y, o.y, c1), WrapTowards(n.z, o.z, c1));
  const Vector wa(WrapTowards(a.x, o.x, c2), WrapTowards(a.y, o.y, c2), WrapTowards(a.z, o.z, c2));
  // The triple with the smaller summed distance to o wins, and a tie keeps n. For HPB with o = (0,
  // 0, 0) and n = (pi, pi, pi), n is 3pi away, while its twin (2pi, 0, 2pi) wraps to zero and is
  // returned.
  return c1 > c2 ? wa : wn;
}

Vector VectorToHPB(const Vector& d) {
  const Float64 b = std::sqrt(d.x * d.x + d.z * d.z);
  // A vertical direction has no heading, so 0 is used. The limit is absolute, so a very short d
  // also lands here, and a zero vector gives a pitch of -pi/2.
  if (b < 1e-5) return Vector(0.0, d.y > 0.0 ? kPi05 : -kPi05, 0.0);
  const Float64 s = d.x / b;
  // Unlike MatrixToRotation, the heading is not wrapped to 0 .. 2pi and can be as low as -pi/2.
  // For d = (1, 0, 0) it is pi/2 + pi = 3pi/2.
  const Float64 h = d.z > 0.0 ? -ClampedAsin(s) : ClampedAsin(s) + MATH_PI;
  return Vector(h, std::atan(d.y / b), 0.0);
}

void MatrixToRotationAxis(const Matrix& m, Vector& axis, Float64& angle) {
  const Vector ax = NormalizeVector(m.axisX);
  const Vector ay = NormalizeVector(m.axisY);
  const Vector az = NormalizeVector(m.axisZ);
  // The diagonal of a rotation sums to 1 + 2 * cos(angle). For the identity, (3 - 1) * 0.5 = 1
  // gives angle 0.
  angle = ClampedAcos((ax.x + ay.y + az.z - 1.0) * 0.5);
  axis = NormalizeVector(Vector(ay.z - az.y, az.x - ax.z, ax.y - ay.x));
  if (axis.x == 0.0 && axis.y == 0.0 && axis.z == 0.0) {
    axis = Vector(0.0, 1.0, 0.0);
    angle = 0.0;
  }
}

Matrix RotationAxisToMatrix(const Vector& axis, Float64 angle) {
  if ((axis.x == 0.0 && axis.y == 0.0 && axis.z == 0.0) || angle == 0.0) return Matrix();
  const Vector n = NormalizeVector(axis);
  // Forms a unit quaternion from half the angle and expands it into axes. The axis may have any
  // length but zero. For (0, 0, 1) the result equals MatrixRotZ(angle).
  const Float64 s = std::sin(angle * 0.5), w = std::cos(angle * 0.5);
  const Float64 x = s * n.x, y = s * n.y, z = s * n.z;
  return Matrix(Vector(), Vector(1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y - z * w), 2.0 * (x * z + y * w)),
                Vector(2.0 * (x * y + z * w), 1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z - x * w)),
                Vector(2.0 * (x * z - y * w), 2.0 * (y * z + x * w), 1.0 - 2.0 * (x * x + y * y)));
}

Matrix MatrixCrossAxes(const Matrix& m) {
  // Axes of length 1 at right angles, with X cross Y equal to Z, come back unchanged. The offset
  // is dropped, so callers must restore it.
  return Matrix(Vector(), Cross(m.axisY, m.axisZ), Cross(m.axisZ, m.axisX), Cross(m.axisX, m.axisY));
}

Matrix RepairMatrix(const Matrix& m) {
  auto isZero = [](const Vector& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; };
  const Bool zx = isZero(m.axisX), zy = isZero(m.axisY), zz = isZero(m.axisZ);
  // Only exact zeros count; a tiny axis passes as valid.
  const Int32 zeros = Int32(zx) + Int32(zy) + Int32(zz);
  if (zeros == 0) return m;

  // With two zero axes the survivor keeps its length but not its direction: a lone Z axis of (3,
  // 0, 0) becomes (0, 0, 3).
  Matrix r;  // identity axes for two or three zero axes
  if (zeros == 1) {
    Vector x = NormalizeVector(m.axisX), y = NormalizeVector(m.axisY), z = NormalizeVector(m.axisZ);
    auto rebuild = [&](const Vector& a, const Vector& b, const Vector& unit) {
      const Vector c = Cross(a, b);
      // Parallel survivors have no cross product, so the missing axis falls back to its unit
      // direction.
      return isZero(c) ? unit : c;
    };
    if (zx) x = rebuild(y, z, Vector(1.0, 0.0, 0.0));
    if (zy) y = rebuild(z, x, Vector(0.0, 1.0, 0.0));
    if (zz) z = rebuild(x, y, Vector(0.0, 0.0, 1.0));
    r = MatrixCrossAxes(Matrix(Vector(), x, y, z));
  }
  // Axes that survived keep their length; a rebuilt one has length 1.
  if (!zx) r.axisX *= Length(m.axisX);
  if (!zy) r.axisY *= Length(m.axisY);
  if (!zz) r.axisZ *= Length(m.axisZ);
  r.off = m.off;
  return r;
}

Bool IsMatrixOrthogonal(const Matrix& m) {
  return Dot(m.axisX, m.axisY) < 0.01 && Dot(m.axisX, m.axisZ) < 0.01 && Dot(m.axisY, m.axisZ) < 0.01;
}

Bool IsMatrixOrthogonalUniform(const Matrix& m) {
  if (!IsMatrixOrthogonal(m)) return false;
  const Float64 lx = Length(m.axisX), ly = Length(m.axisY), lz = Length(m.axisZ);
  return std::fabs(lx - ly) < 0.01 && std::fabs(ly - lz) < 0.01;
}

Float64 ClampedAsin(Float64 a) {
  // Rounding can push a normalised component slightly past 1, where std::asin would return NaN. A
  // NaN argument fails both tests and stays NaN.
  if (a >= 1.0) return kPi05Single;
  if (a <= -1.0) return -kPi05Single;
  return std::asin(a);
}

Float64 ClampedAcos(Float64 a) {
  if (a >= 1.0) return 0.0;
  if (a <= -1.0) return kPiSingle;
  return std::acos(a);
}

Vector PointLineOffset(const Vector& q, const Vector& dir, const Vector& p) {
  const Float64 dd = Dot(dir, dir);
  if (dd == 0.0) return Vector();
  // Position of the foot of the perpendicular along dir, which need not have length 1. With q at
  // the origin, dir (2, 0, 0) and p (4, 3, 0), t is 8 / 4 = 2 and the offset (0, 3, 0).
  const Float64 t = Dot(dir, p - q) / dd;
  return p - (q + dir * t);
}

// n must have length 1, or the result is scaled wrongly. For v = (1, -1, 0) and n = (0, 1, 0) the
// result is (1, 1, 0).
Vector ReflectVector(const Vector& v, const Vector& n) { return v - n * (2.0 * Dot(n, v)); }

Vector RgbToHsv(const Vector& c) {
  const Float64 r = c.x, g = c.y, b = c.z;
  const Float64 mx = std::fmax(r, std::fmax(g, b));
  // Black leaves early because the saturation below divides by mx.
  if (mx <= 0.0) return Vector();
  const Float64 mn = std::fmin(r, std::fmin(g, b));
  const Float64 s = 1.0 - mn / mx;
  if (s < 0.001) return Vector(0.0, 0.0, mn);
  const Float64 delta = mx - mn;
  Float64 h;
  if (r == mx)
    h = (g - b) / delta;
  else if (g == mx)
    h = (b - r) / delta + 2.0;
  else
    h = (r - g) / delta + 4.0;
  h /= 6.0;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, moved up to about 0.917.
  if (h < 0.0) h += 1.0;
  return Vector(h, s, mx);
}

Vector HsvToRgb(const Vector& c) {
  Float64 h = c.x;
  const Float64 s = c.y, v = c.z;
  if (s < 0.001) return Vector(v, v, v);
  if (h == 1.0) h = 0.0;
  const Float64 f = std::floor(6.0 * h);
  // Out-of-range hues (NaN, huge) fall to the last case instead of an undefined conversion.
  const Int32 i = (f >= -8.0 && f <= 8.0) ? static_cast<Int32>(f) : 0;
  const Float64 frac = 6.0 * h - f;
  // In each sixth of the circle one channel is at v, one at p, and the third falls as q or rises
  // as t. Hue 0.25 with s = v = 1 is sector 1 with frac 0.5, giving (0.5, 1, 0).
  const Float64 p = v * (1.0 - s), q = v * (1.0 - s * frac), t = v * (1.0 - s * (1.0 - frac));
  switch (i) {
    case 1: return Vector(q, v, p);
    case 2: return Vector(p, v, t);
    case 3: return Vector(p, q, v);
    case 4: return Vector(t, p, v);
    case 5: return Vector(v, p, q);
    default: return Vector(v, t, p);
  }
}

Vector RgbToHsl(const Vector& c) {
  const Float64 r = c.x, g = c.y, b = c.z;
  const Float64 mx = std::fmax(r, std::fmax(g, b));
  const Float64 mn = std::fmin(r, std::fmin(g, b));
  const Float64 l = (mx + mn) / 2.0;
  const Float64 delta = mx - mn;
  if (l <= 0.0 || delta <= 0.0) return Vector(0.0, 0.0, l);
  Float64 div = l <= 0.5 ? mx + mn : 2.0 - mx - mn;
  // The divisor can be 0 only for channels beyond 1, such as a maximum of 1.5 with a minimum of
  // 0.5.
  const Float64 s = div != 0.0 ? delta / div : delta;
  const Float64 rc = (mx - r) / delta, gc = (mx - g) / delta, bc = (mx - b) / delta;
  Float64 h;
  // Hue is counted in sixths. Pure red has g == mn and bc = 1, so it gets 6 / 6 = 1 and not 0;
  // HslToRgb turns both into red.
  if (r == mx)
    h = g == mn ? 5.0 + bc : 1.0 - gc;
  else if (g == mx)
    h = b == mn ? 1.0 + rc : 3.0 - bc;
  else
    h = r == mn ? 3.0 + gc : 5.0 - rc;
  return Vector(h / 6.0, s, l);
}

Float64 HslChannel(Float64 m1, Float64 m2, Float64 hue) {
  // One wrap is enough for HslToRgb with a hue of 0 .. 1, whose arguments stay within -120 .. 480
  // degrees. The channel then climbs to m2 by 60, holds until 180 and is back at m1 from 240.
  if (hue > 360.0)
    hue -= 360.0;
  else if (hue < 0.0)
    hue += 360.0;
  if (hue < 60.0) return m1 + (m2 - m1) * hue / 60.0;
  if (hue < 180.0) return m2;
  if (hue < 240.0) return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
  return m1;
}

Vector HslToRgb(const Vector& c) {
  const Float64 h = c.x, s = c.y, l = c.z;
  const Float64 m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
  // Places m1 and m2 evenly around l. Hue 1/3 with s = 1 and l = 0.5 gives m2 = 1 and m1 = 0, and
  // the channels at 240, 120 and 0 degrees make pure green.
  const Float64 m1 = 2.0 * l - m2;
  const Float64 deg = 360.0 * h;
  if (s == 0.0 || deg == -1.0) return Vector(l, l, l);
  return Vector(HslChannel(m1, m2, deg + 120.0), HslChannel(m1, m2, deg), HslChannel(m1, m2, deg - 120.0));
}

namespace {

// One step of the generator: ((seed + 1) * 69069) mod 2^32 with bit 31 cleared.
inline Int32 NextSeed(Int32 seed) {
  // Unsigned arithmetic wraps by definition where Int32 overflow would be undefined. Seed 0
  // becomes 69069.
  const UInt32 s = (static_cast<UInt32>(seed) + 1u) * 69069u;
  return static_cast<Int32>(s & 0x7FFFFFFFu);
}

}  // namespace

Float64 Random::Get01() {
  seed_ = NextSeed(seed_);
  // The divisor exceeds the largest seed, 2147483647, so the result stays below 1.
  return seed_ / 2147483649.0;
}

Float64 Random::Get11() { return Get01() * 2.0 - 1.0; }

Float64 Random::Gauss() {
  // Each accepted pair yields two values. The second is handed out here without advancing the
  // seed, so the spare is part of the generator's state.
  if (spareSet_) {
    spareSet_ = 0;
    return spare_;
  }
  Float64 u1, u2, r;
  do {
    const Int32 s1 = NextSeed(seed_);
    u1 = s1 / 2147483649.0 * 2.0 - 1.0;
    const Int32 s2 = NextSeed(s1);
    u2 = s2 / 2147483649.0 * 2.0 - 1.0;
    seed_ = s2;
    r = u1 * u1 + u2 * u2;
  } while (r >= 1.0 || r == 0.0);
  const Float64 f = std::sqrt(-2.0 * std::log(r) / r);
  spare_ = f * u1;
  spareSet_ = 1;
  return f * u2;
}

Float64 Random::GetGauss05() { return Gauss() * 0.09 + 0.5; }

Float64 Random::GetGauss0() { return Gauss() * 0.18; }

}  // namespace scenedoc

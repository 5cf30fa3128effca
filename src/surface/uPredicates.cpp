/*
 * Finds the sign of a determinant in two stages. The public functions evaluate it in plain doubles
 * and accept the sign when the result is larger than its possible error; otherwise they start
 * again from the coordinates with expansions. The expansion helpers keep components ordered and
 * free of zeros, because SignOf reads the last one alone. All of this relies on doubles rounded to
 * nearest, so compiler options that reorder floating-point arithmetic would break it.
 */
#include "surface/uPredicates.h"

#include <cmath>
#include <vector>

namespace {

// Half the distance from 1 to the next double, and the bounds of the relative error of the
// floating-point determinants below (the forward error analysis of Shewchuk's predicates).
constexpr double Eps = 0x1p-53;
constexpr double OrientBound = (3.0 + 16.0 * Eps) * Eps;
constexpr double InCircleBound = (10.0 + 96.0 * Eps) * Eps;

// An expansion: doubles whose exact sum is the value, nonoverlapping, by increasing magnitude,
// without zeros (the empty expansion is 0).
using TExpansion = std::vector<double>;

// x is the rounded sum and y exactly what rounding lost, whichever operand is larger. For a = 1
// and b = 2^-60, x is 1 and y is 2^-60.
void TwoSum(double a, double b, double& x, double& y) {
    x = a + b;
    const double bv = x - a;
    const double av = x - bv;
    y = (a - av) + (b - bv);
}

void FastTwoSum(double a, double b, double& x, double& y) { // |a| >= |b|
    x = a + b;
    y = b - (x - a);
}

// Gives at most two components, the rounding error before the rounded difference; equal inputs
// give the empty expansion.
TExpansion Difference(double a, double b) {
    const double x = a - b;
    const double bv = a - x;
    const double av = x + bv;
    const double y = (a - av) + (bv - b);
    TExpansion e;
    if (y != 0) e.push_back(y);
    if (x != 0) e.push_back(x);
    return e;
}

// e + b
TExpansion Grow(const TExpansion& e, double b) {
    TExpansion h;
    // q carries the running sum upwards while the error of each addition stays behind as a smaller
    // component.
    double q = b;
    for (const double c : e) {
        double x = 0, y = 0;
        TwoSum(q, c, x, y);
        if (y != 0) h.push_back(y);
        q = x;
    }
    if (q != 0) h.push_back(q);
    return h;
}

TExpansion Add(const TExpansion& e, const TExpansion& f) {
    TExpansion r = e;
    for (const double c : f) r = Grow(r, c);
    return r;
}

TExpansion Negate(TExpansion e) {
    for (double& c : e) c = -c;
    return e;
}

// e × b
TExpansion Scale(const TExpansion& e, double b) {
    TExpansion h;
    if (e.empty() || b == 0) return h;
    double q = e[0] * b;
    // fma rounds only once, so this is the exact error of the product, barring underflow and
    // overflow.
    double low = std::fma(e[0], b, -q);
    if (low != 0) h.push_back(low);
    for (size_t i = 1; i < e.size(); ++i) {
        const double p1 = e[i] * b;
        const double p0 = std::fma(e[i], b, -p1);
        double sum = 0, err = 0;
        TwoSum(q, p0, sum, err);
        if (err != 0) h.push_back(err);
        FastTwoSum(p1, sum, q, err);
        if (err != 0) h.push_back(err);
    }
    if (q != 0) h.push_back(q);
    return h;
}

TExpansion Multiply(const TExpansion& e, const TExpansion& f) {
    TExpansion r;
    for (const double c : f) r = Add(r, Scale(e, c));
    return r;
}

int32_t SignOf(const TExpansion& e) {
    // The components do not overlap, so the last outweighs all the others together and its sign is
    // that of the sum.
    return e.empty() ? 0 : (e.back() > 0 ? 1 : -1);
}

int32_t SignOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

int32_t OrientExact(TPt a, TPt b, TPt c) {
    // Starts from the coordinates because the rounded differences of the estimate may already have
    // lost the deciding bits.
    const TExpansion acx = Difference(a.X, c.X), bcy = Difference(b.Y, c.Y);
    const TExpansion acy = Difference(a.Y, c.Y), bcx = Difference(b.X, c.X);
    return SignOf(Add(Multiply(acx, bcy), Negate(Multiply(acy, bcx))));
}

int32_t InCircleExact(TPt a, TPt b, TPt c, TPt d) {
    const TExpansion adx = Difference(a.X, d.X), ady = Difference(a.Y, d.Y);
    const TExpansion bdx = Difference(b.X, d.X), bdy = Difference(b.Y, d.Y);
    const TExpansion cdx = Difference(c.X, d.X), cdy = Difference(c.Y, d.Y);
    auto lift = [](const TExpansion& x, const TExpansion& y) { return Add(Multiply(x, x), Multiply(y, y)); };
    auto cross = [](const TExpansion& ux, const TExpansion& uy, const TExpansion& vx, const TExpansion& vy) {
        return Add(Multiply(ux, vy), Negate(Multiply(uy, vx)));
    };
    const TExpansion det = Add(Add(Multiply(lift(adx, ady), cross(bdx, bdy, cdx, cdy)),
                                   Multiply(lift(bdx, bdy), cross(cdx, cdy, adx, ady))),
                               Multiply(lift(cdx, cdy), cross(adx, ady, bdx, bdy)));
    return SignOf(det);
}

} // namespace

int32_t OrientSign(TPt a, TPt b, TPt c) {
    const double left = (a.X - c.X) * (b.Y - c.Y);
    const double right = (a.Y - c.Y) * (b.X - c.X);
    const double det = left - right;
    // The comparison is strict so that a zero estimate with a zero bound, as when a equals c, also
    // goes to the exact path.
    if (std::fabs(det) > OrientBound * (std::fabs(left) + std::fabs(right))) return SignOf(det);
    return OrientExact(a, b, c);
}

int32_t InCircleSign(TPt a, TPt b, TPt c, TPt d) {
    const double adx = a.X - d.X, ady = a.Y - d.Y;
    const double bdx = b.X - d.X, bdy = b.Y - d.Y;
    const double cdx = c.X - d.X, cdy = c.Y - d.Y;
    const double bc1 = bdx * cdy, bc2 = cdx * bdy;
    const double ca1 = cdx * ady, ca2 = adx * cdy;
    const double ab1 = adx * bdy, ab2 = bdx * ady;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bc1 - bc2) + blift * (ca1 - ca2) + clift * (ab1 - ab2);
    // The determinant's terms with absolute values: it shows the size of what was cancelled, and
    // the permitted error grows with it.
    const double permanent = (std::fabs(bc1) + std::fabs(bc2)) * alift +
                             (std::fabs(ca1) + std::fabs(ca2)) * blift +
                             (std::fabs(ab1) + std::fabs(ab2)) * clift;
    if (std::fabs(det) > InCircleBound * permanent) return SignOf(det);
    return InCircleExact(a, b, c, d);
}

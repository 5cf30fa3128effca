/*
 * Fits, stores, reports and applies plane transformations between two coordinate systems. Every
 * method is held as one polynomial per axis in normalised source coordinates, so XfTransformPoint
 * and XfLinearPartAt serve fitted, loaded and official sets alike. FitTransformation,
 * ReadOfficialParams and LoadTransformFile each fill a TXfParams and set Valid as they succeed;
 * the report, the map run and the plausibility counts then read it. The coefficient order set by
 * XfMonomials is shared by all of them. Throughout, TPt.X carries the Y coordinate of a pair and
 * TPt.Y its X coordinate.
 */
#include "construct/uPlaneXform.h"

#include "exchange/dxf/uDxfFile.h"
#include "exchange/uShp.h"
#include "model/uAppPaths.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointLookup.h"
#include "model/uText.h"
#include "model/uXml.h"
#include "platform/uAppSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace {
constexpr double RadToDegExact = 57.29577951308232;
const char* const DegenerateText = "A pontpárok elrendezéséből a paraméterek nem határozhatók meg (a pontok "
                                   "egybeesnek vagy egy egyenesre, görbére esnek).";
const char* const BadFileText = "A fájl nem VELM transzformációs paraméterfájl, vagy sérült.";

// x^0 … x^5: no higher degree exists.
void Powers(double x, double (&p)[6]) {
    // The table ends at the fifth power, which is why XfEffectiveDegree keeps the degree at 5 or
    // less.
    p[0] = 1;
    for (int i = 1; i < 6; ++i) p[i] = p[i - 1] * x;
}

// The pair's Y goes into TPt.X and its X into TPt.Y. Mixing in a point built the other way round
// would mirror the result.
TPt Src(const TXfPair& p) {
    return {p.SrcY, p.SrcX};
}
TPt Tgt(const TXfPair& p) {
    return {p.TgtY, p.TgtX};
}

// Scientific notation with the given significant digits and at least expDigits exponent digits,
// "." and an upper-case "E", whatever the locale.
std::string FormatExp(double x, int32_t significant, int32_t expDigits) {
    char buf[64];
    // to_chars counts the digits after the point, hence one less than the significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significant - 1);
    std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    if (e == std::string::npos) return s; // inf, nan
    std::string mantissa = s.substr(0, e);
    char sign = s[e + 1];
    // to_chars writes at least two exponent digits and the loop pads the rest: 1234.5 with 3
    // significant and 3 exponent digits goes from 1.23e+03 to 1.23E+003.
    std::string digits = s.substr(e + 2);
    while (static_cast<int32_t>(digits.size()) < expDigits) digits.insert(0, "0");
    return mantissa + "E" + sign + digits;
}

std::string Fixed(double x, int32_t decimals) {
    return FormatFixedInv(x, decimals);
}

// Every byte up to the blank separates, tabs and control characters included. The unsigned cast
// keeps bytes above 127, such as those of UTF-8 letters, from turning negative and being taken for
// separators.
std::vector<std::string> SplitWhite(const std::string& s) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
        size_t j = i;
        while (j < s.size() && static_cast<unsigned char>(s[j]) > ' ') ++j;
        if (j > i) items.push_back(s.substr(i, j - i));
        i = j;
    }
    return items;
}

// Lines at CR LF, LF or CR; a final line break opens no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Builds the display name from a set's first line: "AB-CD (north)" becomes "AB → CD (north)". Only
// the first hyphen of the first word turns into an arrow, and a remainder that begins with
// "transzform" is dropped.
std::string OfficialName(const std::string& line) {
    const std::string t = Trim(line);
    const size_t sp = t.find(' ');
    std::string shortName = t.substr(0, sp);
    if (const size_t h = shortName.find('-'); h != std::string::npos) shortName.replace(h, 1, " → ");
    std::string rest = sp == std::string::npos ? std::string() : Trim(t.substr(sp + 1));
    if (!rest.empty() && rest[0] == '(')
        rest = rest.size() >= 2 ? rest.substr(1, rest.size() - 2) : std::string();
    if (!rest.empty() && rest.rfind("transzform", 0) != 0) return shortName + " (" + rest + ")";
    return shortName;
}

// Central second moments about centre: sums of dY², dX² and dY·dX.
void SecondMoments(const TPtArray& points, TPt centre, double& syy, double& sxx, double& syx) {
    syy = sxx = syx = 0;
    for (TPt p : points) {
        const TPt d = p - centre;
        // d.X is the difference in Y, so its square belongs to syy.
        syy += d.X * d.X;
        sxx += d.Y * d.Y;
        syx += d.X * d.Y;
    }
}

void EmptyParams(TXfParams& params, const TXfDef& def) {
    params = {};
    params.Def = def;
}
} // namespace

// ---- methods and counts

void InitXfDef(TXfDef& def) {
    def = {};
}

// A name in Official is what marks an official set. Its Method is polynomial as well, so code that
// treats the two differently has to ask this first.
bool XfIsOfficial(const TXfDef& def) {
    return !def.Official.empty();
}

std::string XfMethodName(const TXfDef& def) {
    if (XfIsOfficial(def)) return "Hivatalos polinom (DAT2 M1): " + def.Official;
    std::string s = def.Method == xmHelmert  ? "Helmert"
                    : def.Method == xmAffine ? "Affin"
                                             : fmt::format("Polinom ({}. fok)", def.Degree);
    // A polynomial has no scale of its own to fix, so the flag is not shown for it.
    if (def.Method != xmPolynomial && def.FixedScale) s += ", 1,0 lépték";
    return s;
}

// Degree 2 gives 3 · 4 / 2 = 6 terms (1, u, v, u², uv, v²) and degree 5 gives 21, in each axis.
int32_t XfTermCount(int32_t degree) {
    return (degree + 1) * (degree + 2) / 2;
}

// Helmert and affine are evaluated as first-degree polynomials with three terms per axis. The
// clamp keeps a polynomial's degree within the power tables.
int32_t XfEffectiveDegree(const TXfDef& def) {
    if (XfIsOfficial(def)) return 5;
    return def.Method == xmPolynomial ? std::clamp(def.Degree, 1, 5) : 1;
}

// Each pair gives two equations, so 2 pairs cover the 4 unknowns of Helmert and 3 pairs the 6 of
// affine. Fixing the scale does not lower the minimum. An official set is not fitted and needs
// none.
int32_t XfMinPairs(const TXfDef& def) {
    if (XfIsOfficial(def)) return 0;
    if (def.Method == xmHelmert) return 2;
    if (def.Method == xmAffine) return 3;
    return XfTermCount(XfEffectiveDegree(def));
}

// Counts both axes together; ComputeXfResiduals takes it off the number of equations. A fixed
// scale removes one unknown, leaving Helmert two shifts and a rotation.
int32_t XfUnknowns(const TXfDef& def) {
    if (XfIsOfficial(def)) return 0;
    if (def.Method == xmHelmert) return def.FixedScale ? 3 : 4;
    if (def.Method == xmAffine) return def.FixedScale ? 5 : 6;
    return 2 * XfTermCount(XfEffectiveDegree(def));
}

bool XfKeepsShape(const TXfDef& def) {
    return XfIsOfficial(def) || def.Method == xmHelmert;
}

// Finds the exponents of u and v in term k by stepping over whole degrees. For k = 4 it takes off
// 1 and then 2, which leaves 1 within degree 2: q = 1 and p = 1, the term uv.
void XfTermPowers(int32_t k, int32_t& p, int32_t& q) {
    int32_t j = 0;
    while (k > j) {
        k -= j + 1;
        ++j;
    }
    q = k;
    p = j - k;
}

// Lists the terms by rising degree and, within a degree, by rising power of v. XfTermPowers, the
// derivatives, the evaluation and the saved coefficient lists all rely on this order, so it cannot
// be changed in one place alone.
void XfMonomials(int32_t degree, double u, double v, TDoubleArray& terms) {
    double pu[6], pv[6];
    Powers(u, pu);
    Powers(v, pv);
    terms.clear();
    for (int32_t j = 0; j <= degree; ++j)
        for (int32_t l = 0; l <= j; ++l) terms.push_back(pu[j - l] * pv[l]);
}

void XfMonomialDerivatives(int32_t degree, double u, double v, TDoubleArray& du, TDoubleArray& dv) {
    double pu[6], pv[6];
    Powers(u, pu);
    Powers(v, pv);
    du.clear();
    dv.clear();
    for (int32_t j = 0; j <= degree; ++j)
        for (int32_t l = 0; l <= j; ++l) {
            const int32_t p = j - l, q = l;
            // A constant factor has derivative zero; testing for it also keeps the index p - 1
            // from going below the table.
            du.push_back(p == 0 ? 0 : p * pu[p - 1] * pv[q]);
            dv.push_back(q == 0 ? 0 : q * pu[p] * pv[q - 1]);
        }
}

// ---- evaluation

TPt XfTransformPoint(const TXfParams& params, TPt src) {
    // Offsets from the origin divided by Scale stay around 1 near the fitted pairs, so high powers
    // neither explode nor lose the small terms. Scale must not be zero.
    const double u = (src.X - params.SrcOrigin.X) / params.Scale;
    const double v = (src.Y - params.SrcOrigin.Y) / params.Scale;
    const int32_t n = XfEffectiveDegree(params.Def);
    double pu[6], pv[6];
    Powers(u, pu);
    Powers(v, pv);
    double y = 0, x = 0;
    size_t k = 0;
    for (int32_t j = 0; j <= n; ++j)
        for (int32_t l = 0; l <= j; ++l, ++k) {
            // The break leaves the inner loop only, but k no longer moves, so the later degrees
            // stop at once too. Terms without a coefficient count as zero.
            if (k >= params.CoefY.size() || k >= params.CoefX.size()) break;
            const double t = pu[j - l] * pv[l];
            y += params.CoefY[k] * t;
            x += params.CoefX[k] * t;
        }
    return {params.TgtOrigin.X + y, params.TgtOrigin.Y + x};
}

// Gives the derivative of the transformation at one source point: a and b are the change of target
// Y per metre of source Y and X, d and e that of target X. For Helmert and affine it is the same
// everywhere, for a higher-degree polynomial it depends on src.
TAffine XfLinearPartAt(const TXfParams& params, TPt src) {
    const double u = (src.X - params.SrcOrigin.X) / params.Scale;
    const double v = (src.Y - params.SrcOrigin.Y) / params.Scale;
    TDoubleArray du, dv;
    XfMonomialDerivatives(XfEffectiveDegree(params.Def), u, v, du, dv);
    TAffine j;
    j.a = j.b = j.d = j.e = 0;
    for (size_t k = 0; k < du.size() && k < params.CoefY.size() && k < params.CoefX.size(); ++k) {
        j.a += params.CoefY[k] * du[k];
        j.b += params.CoefY[k] * dv[k];
        j.d += params.CoefX[k] * du[k];
        j.e += params.CoefX[k] * dv[k];
    }
    // The derivatives so far are by u and v. As u is an offset divided by Scale, one more division
    // turns them into metres per metre.
    j.a /= params.Scale;
    j.b /= params.Scale;
    j.d /= params.Scale;
    j.e /= params.Scale;
    return j;
}

double XfRotationDeg(const TXfParams& params) {
    const TAffine j = XfLinearPartAt(params, params.SrcOrigin);
    // For a pure rotation with scale k, d - b is 2k·sin and a + e is 2k·cos, so the scale cancels
    // out. With a = e = 0, b = -1 and d = 1 this is atan2(2, 0), 90 degrees. With an affine it
    // gives a mean rotation.
    return std::atan2(j.d - j.b, j.a + j.e) * RadToDegExact;
}

double XfScaleAtOrigin(const TXfParams& params) {
    return AffineLinearScale(XfLinearPartAt(params, params.SrcOrigin));
}

// ---- fitting

bool SolveLeastSquaresQR(std::vector<double> a, int32_t m, int32_t n, std::vector<double> by,
                         std::vector<double> bx, TDoubleArray& xy, TDoubleArray& xx) {
    // Solves one design matrix for two right-hand sides by Householder reflections. Working on the
    // matrix itself rather than on normal equations avoids squaring its condition number, which
    // matters with fifth powers. The matrix and right sides are taken by value because they are
    // overwritten.
    xy.assign(static_cast<size_t>(n), 0);
    xx.assign(static_cast<size_t>(n), 0);
    // With fewer equations than unknowns there is no unique solution; the results stay filled with
    // zeros.
    if (m < n || n <= 0) return false;
    auto at = [&](int32_t r, int32_t c) -> double& { return a[static_cast<size_t>(r) * n + c]; };
    double largest = 0;
    std::vector<double> w(static_cast<size_t>(m));
    for (int32_t k = 0; k < n; ++k) {
        double sigma = 0;
        for (int32_t r = k; r < m; ++r) sigma += at(r, k) * at(r, k);
        sigma = std::sqrt(sigma);
        largest = std::max(largest, sigma);
        // What is left of column k after the earlier reflections is nearly nothing, so it depends
        // on the columns before it. Measuring against the largest column makes the test
        // independent of the units, and the equality also catches a column of zeros.
        if (sigma <= 1e-10 * largest) return false;
        // Taking the sign opposite to the diagonal makes the subtraction below add magnitudes, so
        // no digits cancel out.
        const double alpha = at(k, k) > 0 ? -sigma : sigma;
        double norm = 0;
        for (int32_t r = k; r < m; ++r) {
            w[r] = at(r, k) - (r == k ? alpha : 0);
            norm += w[r] * w[r];
        }
        norm = std::sqrt(norm);
        if (norm > 0) {
            for (int32_t r = k; r < m; ++r) w[r] /= norm;
            // Mirrors one column in the plane normal to the unit vector w. The dot product has to
            // be complete before the first element is changed.
            auto reflect = [&](auto get) {
                double s = 0;
                for (int32_t r = k; r < m; ++r) s += w[r] * get(r);
                for (int32_t r = k; r < m; ++r) get(r) -= 2 * s * w[r];
            };
            // Column k itself is included: its diagonal becomes alpha and the rest below it
            // practically zero. The right sides must go through the same reflections to stay
            // consistent with the matrix.
            for (int32_t c = k; c < n; ++c) reflect([&](int32_t r) -> double& { return at(r, c); });
            reflect([&](int32_t r) -> double& { return by[r]; });
            reflect([&](int32_t r) -> double& { return bx[r]; });
        }
    }
    // Back substitution runs from the last unknown up, since each row needs the ones after it. The
    // rank test above has ruled out a zero on the diagonal.
    for (int32_t i = n - 1; i >= 0; --i) {
        double sy = by[i], sx = bx[i];
        for (int32_t j = i + 1; j < n; ++j) {
            sy -= at(i, j) * xy[j];
            sx -= at(i, j) * xx[j];
        }
        xy[i] = sy / at(i, i);
        xx[i] = sx / at(i, i);
    }
    return true;
}

bool PairsNearlyCollinear(const TPtArray& points, TPt centre, double& largestDeviation, double& length) {
    double syy = 0, sxx = 0, syx = 0;
    SecondMoments(points, centre, syy, sxx, syx);
    // This is the direction of the largest spread, the line that fits the points best through the
    // centre.
    const double theta = 0.5 * std::atan2(2 * syx, syy - sxx);
    const double c = std::cos(theta), s = std::sin(theta);
    // Starting from zero is right when centre is the mean of the points, since they then lie on
    // both sides of it along the axis.
    double lo = 0, hi = 0;
    largestDeviation = 0;
    for (TPt p : points) {
        const TPt d = p - centre;
        const double along = d.X * c + d.Y * s;
        lo = std::min(lo, along);
        hi = std::max(hi, along);
        largestDeviation = std::max(largestDeviation, std::fabs(d.Y * c - d.X * s));
    }
    length = hi - lo;
    // Points 1000 m long count as collinear when none is 10 m or more off the axis. Coinciding
    // points give 0 > 0 and are not reported here; the scale test in FitTransformation has to
    // catch them first.
    return 0.01 * length > largestDeviation;
}

void ComputeXfResiduals(TXfPairs& pairs, const TXfParams& params, TXfStats& stats) {
    stats = {};
    double vv = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        TXfPair& p = pairs[i];
        const TPt t = XfTransformPoint(params, Src(p));
        // A residual is the given target minus the transformed source. Pairs that are off get
        // theirs too, so they can be compared, but they do not enter the statistics.
        p.VY = p.TgtY - t.X;
        p.VX = p.TgtX - t.Y;
        p.V = std::sqrt(p.VY * p.VY + p.VX * p.VX);
        if (!p.On) continue;
        ++stats.Count;
        vv += p.V * p.V;
        // The test for -1 lets the first active pair in even when its error is zero, so -1 at the
        // end means that no pair was on.
        if (stats.MaxIndex == -1 || p.V > stats.MaxError) {
            stats.MaxError = p.V;
            stats.MaxIndex = static_cast<int32_t>(i);
        }
    }
    // Five pairs with a free Helmert give 2 · 5 - 4 = 6. The value can be zero or negative, and
    // then no mean error is worked out because there is nothing to divide by.
    stats.Redundancy = 2 * stats.Count - XfUnknowns(params.Def);
    if (stats.Redundancy > 0) stats.MeanError = std::sqrt(vv / stats.Redundancy);
}

bool FitTransformation(TXfPairs& pairs, const TXfDef& def, TXfParams& params, TXfStats& stats,
                       std::string& message) {
    EmptyParams(params, def);
    stats = {};
    message.clear();
    TPtArray s, t;
    for (const TXfPair& p : pairs)
        if (p.On) {
            s.push_back(Src(p));
            t.push_back(Tgt(p));
        }
    const int32_t n = static_cast<int32_t>(s.size());
    const int32_t minimum = XfMinPairs(def);
    // The test for zero is needed besides the minimum, which is 0 for an official definition, as n
    // is a divisor below.
    if (n < minimum || n == 0) {
        message = fmt::format("{}: legalább {} pontpár kell, most {} van bekapcsolva.", XfMethodName(def),
                              std::max(minimum, 1), n);
        return false;
    }
    TPt so, to;
    for (int32_t i = 0; i < n; ++i) {
        so = so + s[i];
        to = to + t[i];
    }
    // Both centroids become origins. Large map coordinates then shrink to small offsets, and a
    // linear fit needs no constant term.
    so = so * (1.0 / n);
    to = to * (1.0 / n);
    params.SrcOrigin = so;
    params.TgtOrigin = to;
    double scale = 0;
    // The largest distance from the centroid is the divisor, so u and v of the active pairs stay
    // between -1 and 1.
    for (TPt p : s) scale = std::max(scale, PtDist(p, so));
    params.Scale = scale;
    if (scale < 1e-9) {
        message = DegenerateText;
        return false;
    }
    // This needs its own test, since the solver's rank limit of 1e-10 lets through points that are
    // merely close to a line, and the scale across that line would then come from small errors.
    if (def.Method == xmAffine) {
        double deviation = 0, length = 0;
        if (PairsNearlyCollinear(s, so, deviation, length)) {
            message =
                fmt::format("A pontpárok közel egy egyenesre esnek ({} m hosszon a legnagyobb eltérésük tőle "
                            "{} m), ezért az affin transzformáció az egyenestől távolodva értelmetlen "
                            "eredményt adna. Válasszon Helmert módszert, vagy vegyen fel pontpárt az "
                            "egyenestől távolabb is.",
                            FormatDecimal(length), FormatDecimal(deviation));
            return false;
        }
    }
    const int32_t degree = XfEffectiveDegree(def);
    const int32_t terms = XfTermCount(degree);
    params.CoefY.assign(static_cast<size_t>(terms), 0);
    params.CoefX.assign(static_cast<size_t>(terms), 0);
    if (def.Method == xmHelmert) {
        // Helmert has a closed solution once the centroids are taken off: p and q are the sums a
        // and b over the squared lengths. They hold scale times cosine and sine, multiplied by the
        // normalising divisor because u and v are normalised.
        double q2 = 0, a = 0, b = 0;
        for (int32_t i = 0; i < n; ++i) {
            const double u = (s[i].X - so.X) / scale, v = (s[i].Y - so.Y) / scale;
            const double dy = t[i].X - to.X, dx = t[i].Y - to.Y;
            q2 += u * u + v * v;
            a += u * dy + v * dx;
            b += u * dx - v * dy;
        }
        double p = a / q2, q = b / q2;
        // Rotation and scale cannot be read from targets that all fall in one place, which makes
        // both sums vanish.
        if (std::hypot(p, q) < 1e-12) {
            message = DegenerateText;
            return false;
        }
        if (def.FixedScale) {
            // k is the fitted scale in metres per metre, with the normalising divisor taken out.
            // For scale = 100, p = 100.02 and q = 0 it is 1.0002, and p becomes 100, which is
            // exactly 1:1.
            const double k = std::hypot(p, q) / scale;
            p /= k;
            q /= k;
        }
        // In the order 1, u, v this reads Y = p·u - q·v and X = q·u + p·v. The constants are zero
        // because centroid goes to centroid.
        params.CoefY = {0, p, -q};
        params.CoefX = {0, q, p};
    } else {
        std::vector<double> design(static_cast<size_t>(n) * terms), ry(n), rx(n);
        TDoubleArray row;
        for (int32_t i = 0; i < n; ++i) {
            XfMonomials(degree, (s[i].X - so.X) / scale, (s[i].Y - so.Y) / scale, row);
            // The rows lie one after the other with terms values each, the layout
            // SolveLeastSquaresQR indexes.
            std::copy(row.begin(), row.end(), design.begin() + static_cast<ptrdiff_t>(i) * terms);
            ry[i] = t[i].X - to.X;
            rx[i] = t[i].Y - to.Y;
        }
        if (!SolveLeastSquaresQR(std::move(design), n, terms, std::move(ry), std::move(rx), params.CoefY,
                                 params.CoefX)) {
            message = DegenerateText;
            return false;
        }
        if (def.Method == xmAffine && def.FixedScale) {
            // The determinant is the area scale; the division by scale squared takes the
            // normalising out of it.
            const double det =
                (params.CoefY[1] * params.CoefX[2] - params.CoefY[2] * params.CoefX[1]) / (scale * scale);
            if (std::fabs(det) < 1e-18) {
                message = DegenerateText;
                return false;
            }
            // Dividing four coefficients by the root brings the area scale to 1 while the ratio of
            // the axes stays: an area scale of 1.21 gives f = 1.1. The absolute value lets a
            // mirrored fit through with its sign kept.
            const double f = std::sqrt(std::fabs(det));
            for (int k = 1; k <= 2; ++k) {
                params.CoefY[k] /= f;
                params.CoefX[k] /= f;
            }
            params.CoefY[0] = params.CoefX[0] = 0;
        }
    }
    params.Valid = true;
    // The residuals come last because they must belong to the final coefficients, after any
    // rescaling for the fixed scale.
    ComputeXfResiduals(pairs, params, stats);
    return true;
}

// ---- official sets

std::string OfficialParamsFolder() {
    namespace fs = std::filesystem;
    const fs::path exe = ProgramFolder();
    // The folder beside the program wins over the one a level up. If neither exists the first path
    // is still returned, and ListOfficialParamSets finds nothing in it.
    const fs::path own = exe / "data" / "dat2-m1";
    std::error_code ec;
    if (fs::is_directory(own, ec)) return own.string() + "/";
    const fs::path up = (exe / ".." / "data" / "dat2-m1").lexically_normal();
    if (fs::is_directory(up, ec)) return up.string() + "/";
    return own.string() + "/";
}

TXfOfficialList ListOfficialParamSets(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // The error code variants keep a missing or unreadable folder from throwing; the list just
    // ends there.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test leaves out a file called just ".all", and the ending is compared without
        // regard to case.
        if (name.size() > 4 && LowerAscii(name.substr(name.size() - 4)) == ".all") names.push_back(name);
    }
    // A directory gives its entries in no set order, so the names are sorted to keep the list the
    // same from run to run.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return FoldCaseUnicode(a) < FoldCaseUnicode(b);
    });
    TXfOfficialList list;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : names) {
        TXfParams params;
        std::string message;
        // Each file is read in full here, so the list offers only sets that can be loaded; the
        // others are left out without a message.
        if (ReadOfficialParams(base + name, params, message))
            list.push_back({base + name, params.Def.Official});
    }
    return list;
}

bool ReadOfficialParams(const std::string& fileName, TXfParams& params, std::string& message) {
    // The message is set up front so that each early return carries it, and it is cleared on
    // success.
    message = std::string(BaseNameOf(fileName)) + ": nem hivatalos paraméterfájl, vagy sérült.";
    params = {};
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) return false;
    // The sets come in CP1250; one an office saved again as UTF-8 reads as it is.
    const std::vector<std::string> lines =
        SplitLines(IsValidUtf8(bytes) ? bytes : DecodeDxfText(bytes, 1250));
    // Three heading lines and 21 coefficient lines are the least a complete set can have.
    if (lines.size() < 24) return false;
    std::string origin = lines[2];
    // With the equals signs turned into blanks, "sy=1 sx=2" and "sy = 1 sx = 2" both split into
    // the same four items.
    std::replace(origin.begin(), origin.end(), '=', ' ');
    const std::vector<std::string> o = SplitWhite(origin);
    double sy = 0, sx = 0;
    if (o.size() != 4 || o[0] != "sy" || o[2] != "sx" || !TryStrToFloatInv(o[1], sy) ||
        !TryStrToFloatInv(o[3], sx))
        return false;
    TDoubleArray cy, cx;
    for (size_t i = 3; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty()) continue;
        const std::vector<std::string> items = SplitWhite(lines[i]);
        int32_t no = 0;
        double y = 0, x = 0;
        // The terms must be numbered 1, 2, 3 and so on without a gap, because a coefficient's
        // place in the list decides which term it belongs to.
        if (items.size() != 3 || !TryStrToInt(items[0], no) || no != static_cast<int32_t>(cy.size()) + 1 ||
            cy.size() >= 21 || !TryStrToFloatInv(items[1], y) || !TryStrToFloatInv(items[2], x))
            return false;
        cy.push_back(y);
        cx.push_back(x);
    }
    if (cy.size() != 21) return false;
    params.Def.Method = xmPolynomial;
    params.Def.Degree = 5;
    params.Def.FixedScale = false;
    params.Def.Official = OfficialName(lines[0]);
    if (params.Def.Official.empty()) return false; // a nameless set would read as a fitted one
    params.SrcOrigin = {sy, sx};
    // Official coefficients apply to plain offsets in metres, so Scale is 1, and the constant
    // terms carry the full target position, so the target origin is zero.
    params.TgtOrigin = {0, 0};
    params.Scale = 1;
    params.CoefY = std::move(cy);
    params.CoefX = std::move(cx);
    params.Valid = true;
    message.clear();
    return true;
}

std::string OfficialScaleNote(const TXfDef& def) {
    // The restriction hangs on this word in the set's name; a fitted transformation has no name
    // and gets no note.
    if (def.Official.find("országos") == std::string::npos) return {};
    return "Az országos paraméterek csak 1:10 000 és kisebb méretarányú térképhez használhatók (átlagos "
           "ponthiba "
           "21 cm, legnagyobb 67 cm).";
}

// ---- parameter file

void AddXfLine(TXfLines& lines, const std::string& label, const std::string& value) {
    lines.push_back({label, value});
}

std::string FormatXfFileNumber(double x) {
    // Gives 15 significant digits whatever the size of the number: 650000 becomes
    // 6.50000000000000E+005.
    return FormatExp(x, 15, 3);
}

std::string TransformFileText(const TXfParams& params, const TXfPairs& pairs) {
    pugi::xml_document doc;
    pugi::xml_node root = AddChild(doc, "VELMTransform");
    SetAttr(root, "version", "1");
    pugi::xml_node m = AddChild(root, "Method");
    const TXfDef& d = params.Def;
    // An official set is written as a polynomial; the official attribute is what tells the two
    // apart on loading.
    SetAttr(m, "name",
            XfIsOfficial(d) || d.Method == xmPolynomial ? "polynomial"
            : d.Method == xmAffine                      ? "affine"
                                                        : "helmert");
    SetAttr(m, "fixedScale", d.FixedScale ? "1" : "0");
    SetIntAttr(m, "degree", d.Degree);
    SetAttrIfSet(m, "official", d.Official);
    auto num = [](pugi::xml_node n, const char* name, double v) { SetAttr(n, name, FormatXfFileNumber(v)); };
    auto list = [](const TDoubleArray& values) {
        std::string s;
        for (double v : values) {
            // One blank between the numbers is the separator ParseNumberList splits at.
            if (!s.empty()) s += ' ';
            s += FormatXfFileNumber(v);
        }
        return s;
    };
    pugi::xml_node p = AddChild(root, "Params");
    num(p, "srcY", params.SrcOrigin.X);
    num(p, "srcX", params.SrcOrigin.Y);
    num(p, "tgtY", params.TgtOrigin.X);
    num(p, "tgtX", params.TgtOrigin.Y);
    num(p, "scale", params.Scale);
    SetAttr(p, "coefY", list(params.CoefY));
    SetAttr(p, "coefX", list(params.CoefX));
    pugi::xml_node ps = AddChild(root, "Pairs");
    for (const TXfPair& pair : pairs) {
        pugi::xml_node e = AddChild(ps, "Pair");
        SetAttr(e, "on", pair.On ? "1" : "0");
        SetAttr(e, "srcNo", pair.SrcNo);
        num(e, "srcY", pair.SrcY);
        num(e, "srcX", pair.SrcX);
        SetAttr(e, "tgtNo", pair.TgtNo);
        num(e, "tgtY", pair.TgtY);
        num(e, "tgtX", pair.TgtX);
    }
    return XmlToString(doc);
}

void SaveTransformFile(const std::string& fileName, const TXfParams& params, const TXfPairs& pairs) {
    WriteFileAtomicOrRaise(fileName, TransformFileText(params, pairs));
}

bool ParseNumberList(const std::string& text, TDoubleArray& values) {
    values.clear();
    const std::string t = Trim(text);
    // An empty list is refused rather than read as no coefficients. After a failure further on,
    // values may hold the numbers read up to that point.
    if (t.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t sp = t.find(' ', start);
        double v = 0;
        if (!TryStrToFloatInv(t.substr(start, sp == std::string::npos ? std::string::npos : sp - start), v))
            return false;
        values.push_back(v);
        if (sp == std::string::npos) return true;
        start = sp + 1;
    }
}

bool LoadTransformFile(const std::string& fileName, TXfParams& params, TXfPairs& pairs,
                       std::string& message) {
    // The outputs are emptied before anything is read, so nothing of an earlier transformation
    // survives a failed load. Params can still be partly filled after a failure, so callers have
    // to go by the result.
    params = {};
    pairs.clear();
    message = BadFileText;
    std::string text, error;
    pugi::xml_document doc;
    if (!ReadFileBytes(fileName, text) || !ParseXml(doc, text, error)) return false;
    const pugi::xml_node root = doc.document_element();
    if (!root || std::string_view(root.name()) != "VELMTransform") return false;
    const pugi::xml_node m = root.child("Method");
    if (!m) return false;
    const std::string name = GetAttr(m, "name");
    TXfDef& d = params.Def;
    if (name == "helmert")
        d.Method = xmHelmert;
    else if (name == "affine")
        d.Method = xmAffine;
    else if (name == "polynomial")
        d.Method = xmPolynomial;
    else
        return false;
    d.FixedScale = GetBoolAttr(m, "fixedScale", false);
    d.Degree = GetIntAttr(m, "degree", 2);
    // The range holds for every method: a Helmert or affine file has to state a degree from 2 to 5
    // too, though its evaluation does not use it.
    if (d.Degree < 2 || d.Degree > 5) return false;
    d.Official = GetAttr(m, "official");
    const pugi::xml_node p = root.child("Params");
    if (!p) return false;
    params.SrcOrigin = {GetFloatAttr(p, "srcY", 0), GetFloatAttr(p, "srcX", 0)};
    params.TgtOrigin = {GetFloatAttr(p, "tgtY", 0), GetFloatAttr(p, "tgtX", 0)};
    params.Scale = GetFloatAttr(p, "scale", 0);
    // Written as a negation so that a NaN is refused along with zero and negative divisors.
    if (!(params.Scale > 0)) return false;
    // The lists must fit the method exactly: 3 values per axis for Helmert and affine, 10 for a
    // third-degree polynomial, 21 for an official set.
    const size_t terms = static_cast<size_t>(XfTermCount(XfEffectiveDegree(d)));
    if (!ParseNumberList(GetAttr(p, "coefY"), params.CoefY) || params.CoefY.size() != terms ||
        !ParseNumberList(GetAttr(p, "coefX"), params.CoefX) || params.CoefX.size() != terms)
        return false;
    params.Valid = true;
    // A file without pairs still loads, since an empty pugixml node simply has no children.
    // Residuals are not stored; ComputeXfResiduals works them out again from the pairs.
    for (pugi::xml_node e = root.child("Pairs").child("Pair"); e; e = e.next_sibling("Pair")) {
        TXfPair pair;
        pair.On = GetBoolAttr(e, "on", true);
        pair.SrcNo = GetAttr(e, "srcNo");
        pair.TgtNo = GetAttr(e, "tgtNo");
        pair.SrcY = GetFloatAttr(e, "srcY", 0);
        pair.SrcX = GetFloatAttr(e, "srcX", 0);
        pair.TgtY = GetFloatAttr(e, "tgtY", 0);
        pair.TgtX = GetFloatAttr(e, "tgtX", 0);
        pairs.push_back(std::move(pair));
    }
    message.clear();
    return true;
}

// ---- report lines

std::string FormatDms(double angleDeg) {
    // The sign is set aside first, so that degrees, minutes and seconds are split from a positive
    // number, and put back in front at the end.
    const double a = std::fabs(angleDeg);
    int64_t d = static_cast<int64_t>(a);
    const double minutes = (a - static_cast<double>(d)) * 60;
    int64_t m = static_cast<int64_t>(minutes);
    double s = (minutes - static_cast<double>(m)) * 60;
    // From here on three decimals would print as 60.000, so the seconds are carried over: 11° 59'
    // 59.9997" becomes 12° 00' 0.000".
    if (s >= 59.9995) {
        s = 0;
        if (++m == 60) {
            m = 0;
            ++d;
        }
    }
    const std::string text = fmt::format("{}° {:02d}' {}\"", d, m, Fixed(s, 3));
    return angleDeg < 0 ? "\u2212" + text : text;
}

void TransformationReport(TXfLines& lines, const TXfParams& params, const TXfStats& stats) {
    lines.clear();
    const TXfDef& def = params.Def;
    AddXfLine(lines, "Módszer", XfMethodName(def));
    // Without valid parameters the report is the method line alone.
    if (!params.Valid) return;
    const TAffine j = XfLinearPartAt(params, params.SrcOrigin);
    // The image of the source zero point is the shift a user expects, the c and f of the affine
    // formulas. The stored origins are centroids and would not show it.
    const TPt t = XfTransformPoint(params, {0, 0});
    const bool official = XfIsOfficial(def);
    const bool linear = !official && def.Method != xmPolynomial;
    if (linear) {
        const double rot = XfRotationDeg(params);
        AddXfLine(lines, "Eltolás, Y (m)", FormatDecimal(t.X));
        AddXfLine(lines, "Eltolás, X (m)", FormatDecimal(t.Y));
        AddXfLine(lines, "Elforgatás (az óramutatóval ellentétesen)",
                  FormatDms(rot) + "  (" + Fixed(rot, 6) + "°)");
    }
    if (linear && def.Method == xmHelmert) AddXfLine(lines, "Lépték", Fixed(XfScaleAtOrigin(params), 9));
    if (linear && def.Method == xmAffine) {
        // The pair a, d is the image of a one-metre step along Y, so its length is the scale on
        // that axis; b, e is the same for X.
        AddXfLine(lines, "Lépték az Y tengelyen", Fixed(std::hypot(j.a, j.d), 9));
        AddXfLine(lines, "Lépték az X tengelyen", Fixed(std::hypot(j.b, j.e), 9));
        AddXfLine(lines, "Területi lépték", Fixed(std::fabs(AffineDeterminant(j)), 9));
        AddXfLine(lines, "Y' = a·Y + b·X + c", fmt::format("a = {}; b = {}", Fixed(j.a, 10), Fixed(j.b, 10)));
        AddXfLine(lines, "X' = d·Y + e·X + f", fmt::format("d = {}; e = {}", Fixed(j.d, 10), Fixed(j.e, 10)));
    }
    // A polynomial's scale and rotation change from place to place, so they are given at the
    // source origin, together with the origins and the divisor needed to apply the coefficients by
    // hand.
    if (!linear) {
        AddXfLine(lines, "Forrás súlypontja (Y, X)",
                  FormatDecimal(params.SrcOrigin.X) + "; " + FormatDecimal(params.SrcOrigin.Y));
        if (!official) {
            AddXfLine(lines, "Cél súlypontja (Y, X)",
                      FormatDecimal(params.TgtOrigin.X) + "; " + FormatDecimal(params.TgtOrigin.Y));
            AddXfLine(lines, "Normálás osztója (m)", FormatDecimal(params.Scale));
        }
        if (const std::string note = OfficialScaleNote(def); !note.empty())
            AddXfLine(lines, "Alkalmazhatóság", note);
        AddXfLine(lines, "Lépték a súlypontban", Fixed(XfScaleAtOrigin(params), 9));
        AddXfLine(lines, "Elforgatás a súlypontban", FormatDms(XfRotationDeg(params)));
        for (size_t k = 0; k < params.CoefY.size() && k < params.CoefX.size(); ++k) {
            int32_t p = 0, q = 0;
            XfTermPowers(static_cast<int32_t>(k), p, q);
            AddXfLine(lines,
                      fmt::format(fmt::runtime(official ? "Együttható Y^{} X^{} (Y; X)"
                                                        : "Együttható u^{} v^{} (Y; X)"),
                                  p, q),
                      FormatExp(params.CoefY[k], 10, 2) + "; " + FormatExp(params.CoefX[k], 10, 2));
        }
    }
    AddXfLine(lines, "Pontpárok", IntToStr(stats.Count));
    // Too few active pairs make the number negative, which is shown as 0.
    AddXfLine(lines, "Fölös mérések", IntToStr(std::max(0, stats.Redundancy)));
    if (stats.Redundancy < 1)
        AddXfLine(lines, "Középhiba", "nincs (nincs fölös mérés)");
    else
        AddXfLine(lines, "Középhiba √([vv]/f) (m)", FormatDecimal(stats.MeanError));
    if (stats.MaxIndex != -1) AddXfLine(lines, "Legnagyobb maradék hiba (m)", FormatDecimal(stats.MaxError));
}

// ---- the map

bool TXfMapper::Mirrors() const {
    // A negative determinant means that the turning sense of figures is reversed. It is taken at
    // the source origin and stands for the whole map.
    return AffineDeterminant(XfLinearPartAt(Params, Params.SrcOrigin)) < 0;
}

namespace {
// The pointers are borrowed: the object list goes on owning them and must not change while they
// are in use.
TMapObjArray ObjectPointers(const TObjectList& list) {
    TMapObjArray objs;
    objs.reserve(list.size());
    for (const auto& o : list) objs.push_back(o.get());
    return objs;
}

// Restores the map from the step pushed for the run unless the run got through.
class TRunGuard {
public:
    explicit TRunGuard(TMapDoc& doc) : Doc(doc) {}
    // Runs on an exception as well. The guard has to be created after PushUndo, or a failure would
    // take back the user's previous step instead.
    ~TRunGuard() {
        if (!Done) Doc.RevertToLastUndo();
    }
    TRunGuard(const TRunGuard&) = delete;
    TRunGuard& operator=(const TRunGuard&) = delete;
    bool Done = false;

private:
    TMapDoc& Doc;
};
} // namespace

void RunTransformation(TXfRunResult& result, TMapDoc& doc, const TXfParams& params, bool wholeMap,
                       bool rotateTexts, bool rotateSymbols) {
    result = {};
    TXfMapper mapper(params);
    TMapperOptions options;
    options.RotateTexts = rotateTexts;
    options.RotateSymbols = rotateSymbols;
    options.KeepLabelAnchors = true;
    if (wholeMap) {
        result.WithBaseline = doc.HasBaseline();
        // Leaving before PushUndo keeps an empty run from adding an undo step. A baseline with
        // objects is enough to go on.
        if (doc.Objects.empty() && !(doc.Baseline && !doc.Baseline->Objects.empty())) {
            result.WithBaseline = false;
            return;
        }
        doc.PushUndo("Transzformáció", result.WithBaseline);
        TRunGuard guard(doc);
        ApplyMapperToAll(ObjectPointers(doc.Objects), mapper, options);
        if (result.WithBaseline) {
            // The baseline goes through the same mapper, so that it still matches the moved map
            // when the two are compared.
            ApplyMapperToAll(ObjectPointers(doc.Baseline->Objects), mapper, options);
            doc.NewBaselineSerial();
        }
        // Every position changed in place: the indexes start again from the list.
        doc.ResetParentIndex();
        doc.RebuildIdIndex();
        for (TPointLookup* l : doc.PointLookups) l->Rebuild();
        result.ObjectCount = static_cast<int32_t>(doc.Objects.size());
        doc.SetModified(true);
        // Set after the last step, so that a failure anywhere before it restores the map.
        guard.Done = true;
    } else {
        const TMapObjArray objs = doc.SelectedObjects();
        result.ObjectCount = static_cast<int32_t>(objs.size());
        if (objs.empty()) return;
        doc.PushUndo("Transzformáció", false);
        TRunGuard guard(doc);
        TTransformResult moved;
        ApplyMapperToObjects(moved, doc, objs, mapper, options);
        result.SplitVertexPoints = moved.DetachedCount;
        result.NewPoints = moved.NewPointCount;
        guard.Done = true;
    }
    // Read after the run, because the mapper counts the rasters it passes over while it is being
    // applied.
    result.RastersKept = mapper.SkippedRasters;
}

TPtArray CollectScopePoints(const TMapDoc& doc, bool wholeMap) {
    TPtArray pts;
    // A point shared by several lines, or present both as an object and as a vertex, is taken
    // once. Otherwise the counts built on this list would grow with the number of lines.
    std::unordered_set<int32_t> seen;
    auto addPoint = [&](int32_t id) {
        if (!seen.insert(id).second) return;
        if (const TMapPoint* p = doc.FindPointById(id)) pts.push_back({p->X, p->Y});
    };
    auto visit = [&](const TMapObject* o) {
        if (auto* p = dynamic_cast<const TMapPoint*>(o)) {
            if (seen.insert(p->Id).second) pts.push_back({p->X, p->Y});
        } else if (dynamic_cast<const TPolyEnt*>(o) || dynamic_cast<const TArcEnt*>(o) ||
                   dynamic_cast<const TTinEnt*>(o)) {
            // Lines, arcs and surfaces have no coordinates of their own here; they contribute the
            // points they refer to, selected or not.
            for (int32_t id : doc.ObjectPointIds(o)) addPoint(id);
        } else if (auto* t = dynamic_cast<const TTextEnt*>(o)) {
            pts.push_back({t->X, t->Y});
        } else if (auto* s = dynamic_cast<const TSymbolEnt*>(o)) {
            pts.push_back({s->X, s->Y});
        } else if (auto* r = dynamic_cast<const TRasterEnt*>(o)) {
            for (int32_t i = 0; i < 4; ++i) pts.push_back(r->CornerMapPoint(i));
        }
    };
    if (wholeMap) {
        pts.reserve(doc.Objects.size());
        for (const auto& o : doc.Objects) visit(o.get());
    } else {
        for (const TMapObject* o : doc.SelectedObjects()) visit(o);
    }
    return pts;
}

bool PairExtents(const TXfPairs& pairs, TBBox& source, TBBox& target) {
    // With no active pair both boxes stay empty, so callers have to check the result before
    // measuring against them.
    source = BoxEmpty();
    target = BoxEmpty();
    bool any = false;
    for (const TXfPair& p : pairs)
        if (p.On) {
            BoxExtendPt(source, Src(p));
            BoxExtendPt(target, Tgt(p));
            any = true;
        }
    return any;
}

double DistanceOutsideBox(const TBBox& box, TPt p) {
    // At most one of the two differences is positive on each axis, and inside or on the edge the
    // zero wins. For a box from 0 to 100 the point (103, 104) gives 3 and 4, so the distance is 5.
    const double dy = std::max({0.0, p.X - box.MaxX, box.MinX - p.X});
    const double dx = std::max({0.0, p.Y - box.MaxY, box.MinY - p.Y});
    return std::sqrt(dy * dy + dx * dx);
}

int32_t CountPointsOutsidePairs(const TMapDoc& doc, bool wholeMap, const TXfPairs& pairs) {
    TBBox src, tgt;
    if (!PairExtents(pairs, src, tgt)) return 0;
    int32_t n = 0;
    for (TPt p : CollectScopePoints(doc, wholeMap))
        if (DistanceOutsideBox(src, p) > 0) ++n;
    return n;
}

double PairSpreadRatio(const TXfPairs& pairs) {
    TPtArray s;
    for (const TXfPair& p : pairs)
        if (p.On) s.push_back(Src(p));
    // Two points always lie on a line, so their spread across it is zero.
    if (s.size() < 3) return 0;
    TPt mean;
    for (TPt p : s) mean = mean + p;
    mean = mean * (1.0 / static_cast<double>(s.size()));
    double syy = 0, sxx = 0, syx = 0;
    SecondMoments(s, mean, syy, sxx, syx);
    // The larger and smaller root of the moment matrix are the spreads along and across the best
    // line. The square root of their ratio runs from 0 for points on a line to 1 for points spread
    // evenly in both directions.
    const double half = (syy + sxx) / 2;
    // Rounding can push the difference slightly below zero, which would make the root NaN.
    const double root = std::sqrt(std::max(0.0, half * half - (syy * sxx - syx * syx)));
    const double major = half + root, minor = half - root;
    if (major <= 0) return 0;
    return std::sqrt(std::max(0.0, minor) / major);
}

int32_t CountRunawayAt(const TPtArray& points, const TXfParams& params, const TXfPairs& pairs,
                       double& largestDistance) {
    largestDistance = 0;
    const TXfDef& def = params.Def;
    TBBox src, tgt;
    // Helmert and official sets do not stretch one direction against another, so they are never
    // examined.
    if (!params.Valid || def.Method == xmHelmert || XfIsOfficial(def) || !PairExtents(pairs, src, tgt))
        return 0;
    int32_t n = 0;
    if (def.Method == xmAffine) {
        const TAffine j = XfLinearPartAt(params, params.SrcOrigin);
        // With s1 and s2 as the largest and smallest scale, f is s1² + s2² and det is s1 · s2, so
        // f + h is 2·s1² and f - h is 2·s2².
        const double f = j.a * j.a + j.b * j.b + j.d * j.d + j.e * j.e;
        const double det = AffineDeterminant(j);
        const double h = std::sqrt(std::max(0.0, f * f - 4 * det * det));
        // The factor 2.25 is 1.5 squared: scales of 1.4 and 1.0 give 3.92 against 4.5 and pass as
        // harmless distortion.
        if (f + h <= 2.25 * (f - h)) return 0;
        // Pairs that spread well in both directions support the stretching they show, so it is
        // accepted as real.
        if (PairSpreadRatio(pairs) >= 0.1) return 0;
        // Fitting writes residuals into the pairs, so the comparison works on a copy and the
        // caller's values stay as they are.
        TXfPairs copy = pairs;
        TXfDef helmert;
        InitXfDef(helmert);
        TXfParams hp;
        TXfStats hs;
        std::string message;
        if (!FitTransformation(copy, helmert, hp, hs, message)) return 0;
        for (TPt p : points) {
            const double d = PtDist(XfTransformPoint(params, p), XfTransformPoint(hp, p));
            // A point is counted when the affine places it more than a metre from where the
            // comparison fit does.
            if (d > 1) {
                ++n;
                largestDistance = std::max(largestDistance, d);
            }
        }
        return n;
    }
    const double diagonal = std::hypot(tgt.MaxX - tgt.MinX, tgt.MaxY - tgt.MinY);
    const double k = XfScaleAtOrigin(params);
    for (TPt p : points) {
        const double away = DistanceOutsideBox(tgt, XfTransformPoint(params, p));
        // The limit grows with the distance of the point from the source pairs. With a 1000 m
        // diagonal and scale 1, a point 50 m outside the source box may land 500 + 10 + 150 = 660
        // m outside the target box before it counts.
        if (away > diagonal / 2 + 10 + 3 * k * DistanceOutsideBox(src, p)) {
            ++n;
            largestDistance = std::max(largestDistance, away);
        }
    }
    return n;
}

int32_t CountRunawayPoints(const TMapDoc& doc, bool wholeMap, const TXfParams& params, const TXfPairs& pairs,
                           double& largestDistance) {
    largestDistance = 0;
    TBBox src, tgt;
    // CountRunawayAt makes the same tests; making them here first spares collecting all the points
    // when the answer is 0 anyway.
    if (!params.Valid || params.Def.Method == xmHelmert || XfIsOfficial(params.Def) ||
        !PairExtents(pairs, src, tgt))
        return 0;
    return CountRunawayAt(CollectScopePoints(doc, wholeMap), params, pairs, largestDistance);
}

// ---- pairing by point number

TXfNumberPairing PairPointsByNumber(TXfPairs& pairs, const TMapDoc& active,
                                    const std::vector<TMapDoc*>& others, bool onlySelected) {
    TXfNumberPairing r;
    std::unordered_set<std::string> used;
    // Numbers already paired are left alone, so running the pairing again adds nothing twice and
    // keeps pairs entered by hand.
    for (const TXfPair& p : pairs) used.insert(p.SrcNo);
    std::unordered_map<std::string, const TMapPoint*> index;
    std::unordered_set<std::string> ambiguous;
    for (const TMapDoc* m : others) {
        if (!m || m == &active) continue;
        for (const auto& o : m->Objects) {
            auto* p = dynamic_cast<const TMapPoint*>(o.get());
            if (!p || p->No.empty()) continue;
            auto [it, fresh] = index.emplace(p->No, p);
            if (fresh) continue;
            // Copies of a number within 0.1 mm count as one point, and a selected copy takes the
            // place of the one indexed, so that the selection test below sees it. Farther apart,
            // the number is ambiguous.
            if (PtDist({p->X, p->Y}, {it->second->X, it->second->Y}) > 0.0001)
                ambiguous.insert(p->No);
            else if (p->Selected)
                it->second = p;
        }
    }
    for (const auto& o : active.Objects) {
        auto* p = dynamic_cast<const TMapPoint*>(o.get());
        if (!p || p->No.empty() || used.count(p->No)) continue;
        auto it = index.find(p->No);
        const TMapPoint* target = it == index.end() ? nullptr : it->second;
        // It is enough that the point is selected on either side. Points left out here are not
        // counted as missing or ambiguous.
        if (onlySelected && !p->Selected && !(target && target->Selected)) continue;
        // This has to come before the use of target, because the index still holds a position for
        // an ambiguous number.
        if (ambiguous.count(p->No)) {
            ++r.Ambiguous;
        } else if (!target) {
            ++r.Missing;
        } else {
            TXfPair pair;
            pair.SrcNo = p->No;
            pair.SrcY = p->X;
            pair.SrcX = p->Y;
            pair.TgtNo = target->No;
            pair.TgtY = target->X;
            pair.TgtX = target->Y;
            pairs.push_back(std::move(pair));
            // A second point with this number in the active map is skipped from here on.
            used.insert(p->No);
            ++r.Added;
        }
    }
    return r;
}

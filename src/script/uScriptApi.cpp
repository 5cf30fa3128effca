#include "script/uScriptApi.h"

#include "script/uPasScript.h"
#include "script/uScript.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {
TPoint3 ToPoint(const TPasValue& v) {
    return TPoint3{v.E.at(0).D, v.E.at(1).D, v.E.at(2).D, v.E.at(3).I != 0};
}

void FromPoint(const TPoint3& p, TPasValue& v) {
    v.E.resize(4);
    v.E[0].D = p.y;
    v.E[1].D = p.x;
    v.E[2].D = p.z;
    v.E[3].I = p.hasZ ? 1 : 0;
}

double DistOf(const TPoint3& a, const TPoint3& b) {
    return std::hypot(a.y - b.y, a.x - b.x);
}

constexpr double DegPerRad = 57.29577951308232;
constexpr double RadPerDeg = 0.017453292519943295;

void RegisterTypes(TPasScript& e) {
    e.AddType("TPoint3", "record y, x, z: Double; hasz: Boolean; end");
    static const char* const kinds[] = {"KindPoint",  "KindPolyline", "KindPolygon", "KindText",
                                        "KindSymbol", "KindArc",      "KindCircle",  "KindRaster",
                                        "KindTin",    "KindContour"};
    for (int64_t i = 0; i < 10; ++i) e.AddConstant(kinds[i], "Integer", i);
}

void RegisterMath(TPasScript& e) {
    e.AddFunction("function Sqr(X: Double): Double;",
                  [](TPasCall& c) { c.Result().D = c.Dbl(0) * c.Dbl(0); });
    e.AddFunction("function Tan(X: Double): Double;", [](TPasCall& c) { c.Result().D = std::tan(c.Dbl(0)); });
    e.AddFunction("function ArcTan(X: Double): Double;",
                  [](TPasCall& c) { c.Result().D = std::atan(c.Dbl(0)); });
    e.AddFunction("function ArcTan2(Y, X: Double): Double;",
                  [](TPasCall& c) { c.Result().D = std::atan2(c.Dbl(0), c.Dbl(1)); });
    e.AddFunction("function Hypot(X, Y: Double): Double;",
                  [](TPasCall& c) { c.Result().D = std::hypot(c.Dbl(0), c.Dbl(1)); });
    e.AddFunction("function DegToRad(X: Double): Double;",
                  [](TPasCall& c) { c.Result().D = c.Dbl(0) * RadPerDeg; });
    e.AddFunction("function RadToDeg(X: Double): Double;",
                  [](TPasCall& c) { c.Result().D = c.Dbl(0) * DegPerRad; });
    e.AddFunction("function FmtNum(X: Double; Decimals: Integer): string;", [](TPasCall& c) {
        const int32_t decimals = static_cast<int32_t>(std::clamp<int64_t>(c.Int(1), 0, 12));
        // Trailing zeros are kept, so the invariant formatter (which drops them) does not serve.
        std::string s = fmt::format("{:.{}f}", c.Dbl(0), decimals);
        if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
        c.Result().S = s;
    });
    e.AddFunction("function Point3(Y, X, Z: Double): TPoint3;", [](TPasCall& c) {
        FromPoint({c.Dbl(0), c.Dbl(1), c.Dbl(2), true}, c.Result());
    });
    e.AddFunction("function Point2(Y, X: Double): TPoint3;", [](TPasCall& c) {
        FromPoint({c.Dbl(0), c.Dbl(1), 0, false}, c.Result());
    });
    e.AddFunction("function Dist(const A, B: TPoint3): Double;",
                  [](TPasCall& c) { c.Result().D = DistOf(ToPoint(c.Arg(0)), ToPoint(c.Arg(1))); });
    e.AddFunction("function Bearing(const A, B: TPoint3): Double;", [](TPasCall& c) {
        const TPoint3 a = ToPoint(c.Arg(0)), b = ToPoint(c.Arg(1));
        double deg = std::atan2(b.y - a.y, b.x - a.x) * DegPerRad;
        if (deg < 0) deg += 360;
        c.Result().D = deg >= 360 ? 0 : deg;
    });
    e.AddFunction("function Polar(const P: TPoint3; Bearing, D: Double): TPoint3;", [](TPasCall& c) {
        const TPoint3 p = ToPoint(c.Arg(0));
        const double b = c.Dbl(1) * RadPerDeg, d = c.Dbl(2);
        FromPoint({p.y + d * std::sin(b), p.x + d * std::cos(b), 0, false}, c.Result());
    });
    e.AddFunction("function OnLine(const A, B: TPoint3; Abscissa, Ordinate: Double): TPoint3;",
                  [](TPasCall& c) {
                      const TPoint3 a = ToPoint(c.Arg(0)), b = ToPoint(c.Arg(1));
                      const double l = DistOf(a, b), ab = c.Dbl(2), ord = c.Dbl(3);
                      if (l < 1e-9) {
                          FromPoint({a.y, a.x, 0, false}, c.Result());
                          return;
                      }
                      const double uy = (b.y - a.y) / l, ux = (b.x - a.x) / l;
                      // The ordinate is positive to the right of the line A→B.
                      FromPoint({a.y + uy * ab + ux * ord, a.x + ux * ab - uy * ord, 0, false}, c.Result());
                  });
}

void RegisterUserRoutines(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("procedure Message(const S: string);", [&r](TPasCall& c) {
        if (r.IsActive() && r.OnMessage) r.OnMessage(c.Str(0));
    });
    e.AddFunction("procedure Status(const S: string);", [&r](TPasCall& c) {
        if (r.IsActive() && r.OnStatus) r.OnStatus(c.Str(0));
    });
    e.AddFunction("function Confirm(const Prompt: string): Boolean;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        c.Result().I = r.OnConfirm && r.OnConfirm(r.ScriptName, c.Str(0));
        r.InteractionDone();
    });
    e.AddFunction("function GetNumber(const Prompt: string; Default: Double): Double;", [&r](TPasCall& c) {
        double v = c.Dbl(1);
        c.Result().D = v;
        if (!r.IsActive()) return;
        if (r.OnGetNumber && r.OnGetNumber(r.ScriptName, c.Str(0), v)) {
            c.Result().D = v;
            r.InteractionDone();
        } else
            r.Stop();
    });
    e.AddFunction("function GetText(const Prompt, Default: string): string;", [&r](TPasCall& c) {
        std::string v = c.Str(1);
        c.Result().S = v;
        if (!r.IsActive()) return;
        if (r.OnGetText && r.OnGetText(r.ScriptName, c.Str(0), v)) {
            c.Result().S = v;
            r.InteractionDone();
        } else
            r.Stop();
    });
}

} // namespace

void RegisterScriptApi(TPasScript& e, TScriptRunner& r) {
    RegisterTypes(e);
    RegisterMath(e);
    RegisterUserRoutines(e, r);
}

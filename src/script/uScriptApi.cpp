/*
 * Gives scripts their types, constants and routines and does the map work behind them.
 * RegisterScriptApi hands the interpreter lambdas that hold the runner by reference; apart from
 * arithmetic and formatting they do nothing unless the runner is active, so calls after a stop
 * have no effect. Creating routines check their arguments, then call TargetLayer, which opens the
 * undo step, then EnsurePoint for vertices and AddCreated for the object. Length labels are
 * written at once, while point labels are queued and placed together by PlacePointLabels. A script
 * point's y is the map's X and its x the map's Y.
 */
#include "script/uScriptApi.h"

#include "script/uPasScript.h"
#include "script/uScript.h"
#include "script/uScriptIndex.h"

#include "annotate/uPtLabelPlace.h"
#include "annotate/uSketchIndex.h"
#include "annotate/uSketchTidy.h"
#include "data/uSmartText.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uObjClass.h"
#include "model/uParcelRefs.h"
#include "model/uPointMapper.h"
#include "model/uSymbolize.h"
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fmt/format.h>
#include <unordered_set>

namespace {
// The field order is that of the TPoint3 record declared in RegisterTypes: y, x, z, hasz. at()
// raises on a value with fewer than four fields.
TPoint3 ToPoint(const TPasValue& v) {
    return TPoint3{v.E.at(0).D, v.E.at(1).D, v.E.at(2).D, v.E.at(3).I != 0};
}

// The resize makes room for the four fields whatever the result value held before.
void FromPoint(const TPoint3& p, TPasValue& v) {
    v.E.resize(4);
    v.E[0].D = p.y;
    v.E[1].D = p.x;
    v.E[2].D = p.z;
    v.E[3].I = p.hasZ ? 1 : 0;
}

// Exactly decimals decimals, zeros kept, and no sign on a value that reads as zero.
std::string FixedText(double x, int32_t decimals) {
    std::string s = FormatFixedInv(x, decimals);
    // With 2 decimals -0.004 would come out as "-0.00"; no digit from 1 to 9 is in it, so the sign
    // goes. "-0.01" keeps its sign.
    if (!s.empty() && s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

// A plane distance: heights do not count here, nor in the routines that test for coinciding points
// with it.
double DistOf(const TPoint3& a, const TPoint3& b) {
    return std::hypot(a.y - b.y, a.x - b.x);
}

constexpr double DegPerRad = 57.29577951308232;
constexpr double RadPerDeg = 0.017453292519943295;
// The smart template of a point-number label.
constexpr const char* PointNumberTemplate = "{$name}";

void RegisterTypes(TPasScript& e) {
    // ToPoint and FromPoint go by field position, so a change of order here has to be made there
    // too.
    e.AddType("TPoint3", "record y, x, z: Double; hasz: Boolean; end");
    static const char* const kinds[] = {"KindPoint",  "KindPolyline", "KindPolygon", "KindText",
                                        "KindSymbol", "KindArc",      "KindCircle",  "KindRaster",
                                        "KindTin",    "KindContour"};
    // The value is the name's place in the table, KindPoint 0 to KindContour 9. ObjKind returns
    // GetKind() as a number for scripts to compare with these, so the table's order has to follow
    // that enumeration.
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
        // Clamped while still 64 bits wide, so a huge count cannot wrap in the narrowing.
        const int32_t decimals = static_cast<int32_t>(std::clamp<int64_t>(c.Int(1), 0, 12));
        c.Result().S = FixedText(c.Dbl(0), decimals);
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
        // The angle runs from the +x axis towards +y: from (0, 0) a point at y = 1, x = 0 gives 90
        // and one at y = -1, x = 0 gives -90, turned into 270.
        double deg = std::atan2(b.y - a.y, b.x - a.x) * DegPerRad;
        if (deg < 0) deg += 360;
        // A tiny negative angle plus 360 can round to exactly 360, which is given as 0, so the
        // result stays from 0 up to but not including 360.
        c.Result().D = deg >= 360 ? 0 : deg;
    });
    // The counterpart of Bearing: bearing 90 and distance 5 add 5 to y and leave x as it is, but
    // for rounding. The result has no height even if P has one.
    e.AddFunction("function Polar(const P: TPoint3; Bearing, D: Double): TPoint3;", [](TPasCall& c) {
        const TPoint3 p = ToPoint(c.Arg(0));
        const double b = c.Dbl(1) * RadPerDeg, d = c.Dbl(2);
        FromPoint({p.y + d * std::sin(b), p.x + d * std::cos(b), 0, false}, c.Result());
    });
    e.AddFunction("function OnLine(const A, B: TPoint3; Abscissa, Ordinate: Double): TPoint3;",
                  [](TPasCall& c) {
                      const TPoint3 a = ToPoint(c.Arg(0)), b = ToPoint(c.Arg(1));
                      const double l = DistOf(a, b), ab = c.Dbl(2), ord = c.Dbl(3);
                      // A line this short has no direction to divide by; the answer is A itself,
                      // whatever the abscissa and ordinate.
                      if (l < 1e-9) {
                          FromPoint({a.y, a.x, 0, false}, c.Result());
                          return;
                      }
                      // The unit vector from A to B. For A = (0, 0) and B at y = 0, x = 10 it is
                      // uy = 0, ux = 1, so abscissa 4 and ordinate 2 give y = 2, x = 4.
                      const double uy = (b.y - a.y) / l, ux = (b.x - a.x) / l;
                      // The ordinate is positive to the right of the line A→B.
                      FromPoint({a.y + uy * ab + ux * ord, a.x + ux * ab - uy * ord, 0, false}, c.Result());
                  });
}

constexpr uint32_t Geo(TLayerGeom g) {
    return 1u << g;
}

// The one place where script order turns into map order for plane work: X takes y and Y takes x.
// Swapping them would mirror the geometry without an error.
TPt Pt(const TPoint3& p) {
    return TPt{p.y, p.x};
}

// The height is not looked at.
bool Finite(const TPoint3& p) {
    return std::isfinite(p.y) && std::isfinite(p.x);
}

// A point that is no number would be stored as one: the routine stops instead.
bool PointsFinite(TScriptRunner& r, const char* routine, std::initializer_list<TPoint3> points) {
    for (const TPoint3& p : points)
        if (!Finite(p)) {
            r.StopWithMessage(std::string(routine) + ": érvénytelen koordináta.");
            return false;
        }
    return true;
}

// The object of the id argument at index i, or nullptr after stopping with routine's message.
TMapObject* ObjArg(TScriptRunner& r, const TPasCall& c, int32_t i, const char* routine) {
    const int64_t id = c.Int(i);
    // The range test comes before the narrowing: 4294967297 would otherwise turn into 1 and name
    // another object.
    TMapObject* o = id > 0 && id <= INT32_MAX ? r.Doc->FindById(static_cast<int32_t>(id)) : nullptr;
    if (!o) r.StopWithMessage(fmt::format("{}: nincs {} azonosítójú objektum.", routine, id));
    return o;
}

// Gives nullptr in two cases, both with the run stopped: no such object, where ObjArg has set the
// message, or an object that is not a point. Callers just return.
TMapPoint* PointArg(TScriptRunner& r, const TPasCall& c, int32_t i, const char* routine) {
    TMapObject* o = ObjArg(r, c, i, routine);
    auto* p = dynamic_cast<TMapPoint*>(o);
    if (o && !p) r.StopWithMessage(fmt::format("{}: a(z) {} azonosítójú objektum nem pont.", routine, o->Id));
    return p;
}

bool LayerLocked(TScriptRunner& r, const TMapObject* o, const char* routine) {
    const TLayerDef* l = r.Doc->Template->LayerByNo(o->Layer);
    // A layer number that the template does not know counts as unlocked.
    if (!l || !l->locked) return false;
    r.StopWithMessage(std::string(routine) + ": a réteg (\"" + l->name + "\") zárolt.");
    return true;
}

void SetPoint(TPasValue& v, const TMapPoint& p) {
    FromPoint({p.X, p.Y, p.Z, p.HasZ}, v);
}

// Code, then name, then identifier without regard to case.
const TSymbol* FindSymbol(const TTemplate& t, const std::string& text) {
    // Three separate passes, so a code found anywhere in the list goes before a name, and a name
    // before an identifier.
    if (const TSymbol* s = t.SymbolWithCode(text)) return s;
    for (const auto& s : t.Symbols)
        if (s->name == text) return s.get();
    for (const auto& s : t.Symbols)
        if (SameTextAscii(s->id, text)) return s.get();
    return nullptr;
}

std::vector<std::string> SplitCodes(const std::string& codes) {
    std::vector<std::string> out;
    std::string part;
    // The added comma closes the last part without a step after the loop. "A1; B2,,C" gives A1, B2
    // and C, and an empty or blank list gives no parts, which FindPoint takes as no filter.
    for (const char ch : codes + ",") {
        if (ch == ',' || ch == ';' || ch == ' ' || ch == '\t') {
            if (!part.empty()) out.push_back(part);
            part.clear();
        } else
            part += ch;
    }
    return out;
}

bool InsidePolygon(const TMapDoc& doc, const TPolyEnt& poly, TPt p) {
    // Ring 0 is the outer border; the further rings are holes, and a point in one of them is
    // outside the polygon.
    if (poly.Rings.empty() || !PointInPolygon(p, doc.RingCoords(&poly, 0))) return false;
    for (size_t i = 1; i < poly.Rings.size(); ++i)
        if (PointInPolygon(p, doc.RingCoords(&poly, static_cast<int32_t>(i)))) return false;
    return true;
}

// The polygons of layer in list order, or with an ordinary p only those whose bounds hold it (a hair
// wider, so that no rounding loses one that holds p).
void PolygonsAround(const TMapDoc& doc, TPt p, int32_t layer, TMapObjArray& polys) {
    // Written as a negated "less than" so that NaN and infinity come here too, as well as huge
    // coordinates: they get the whole layer instead of a box search.
    if (!(std::fabs(p.X) < 1e9 && std::fabs(p.Y) < 1e9)) return doc.PolygonsOfLayer(polys, layer);
    // The margin grows with the coordinates as their rounding does: at X = 650000, Y = 240000 it
    // is about 0.0009.
    const double m = 1e-9 * (1 + std::fabs(p.X) + std::fabs(p.Y));
    doc.ObjectsInBox({p.X - m, p.Y - m, p.X + m, p.Y + m}, polys);
    // The box search takes no kind or layer, so other objects are sifted out here.
    std::erase_if(polys, [layer](const TMapObject* o) {
        return o->GetKind() != okPolygon || o->Layer != layer || !As<TPolyEnt>(o);
    });
}

int32_t ObjectAtPoint(const TMapDoc& doc, TPt p, int32_t layer) {
    TMapObjArray polys;
    PolygonsAround(doc, p, layer, polys);
    int32_t best = 0;
    double bestArea = 0;
    for (const TMapObject* o : polys) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o);
        if (!poly || !InsidePolygon(doc, *poly, p)) continue;
        const double area = doc.ObjectArea(poly);
        // Of nested or overlapping polygons that hold the point the smallest wins; on equal areas
        // the earlier one stays. The answer is 0 when none holds it.
        if (best == 0 || area < bestArea) {
            best = poly->Id;
            bestArea = area;
        }
    }
    return best;
}

// Asks for a point; false (the run stopped) when the user cancelled.
bool AskPoint(TScriptRunner& r, const std::string& prompt, bool hasStart, const TPoint3& start, TPoint3& p) {
    // An unset OnGetPoint counts as a cancel. The stop carries no message, so the run ends as a
    // success and not with an error text.
    if (r.OnGetPoint && r.OnGetPoint(r.ScriptName, prompt, hasStart, start, p)) {
        r.InteractionDone();
        return true;
    }
    r.Stop();
    return false;
}

void RegisterInput(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("function GetMapPoint(const Prompt: string): TPoint3;", [&r](TPasCall& c) {
        TPoint3 p;
        // After a cancel the result is left as the interpreter made it; the script gets no further
        // than the next statement check.
        if (r.IsActive() && AskPoint(r, c.Str(0), false, {}, p)) FromPoint(p, c.Result());
    });
    // Two-argument GetMapPoint calls arrive here, renamed by PreprocessScriptSource. The second
    // argument is passed to the host as the start point.
    e.AddFunction("function GetMapPointFrom(const Prompt: string; const From: TPoint3): TPoint3;",
                  [&r](TPasCall& c) {
                      TPoint3 p;
                      if (r.IsActive() && AskPoint(r, c.Str(0), true, ToPoint(c.Arg(1)), p))
                          FromPoint(p, c.Result());
                  });
    e.AddFunction("function GetNumber(const Prompt: string; Default: Double): Double;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        double v = c.Dbl(1);
        // The default goes into the result first, so a cancel returns it even if the host has
        // altered v meanwhile.
        c.Result().D = v;
        if (r.OnGetNumber && r.OnGetNumber(r.ScriptName, c.Str(0), v)) {
            c.Result().D = v;
            r.InteractionDone();
        } else
            r.Stop();
    });
    // Works as GetNumber does: the default is returned on a cancel, and an answer makes the next
    // change open a new undo step.
    e.AddFunction("function GetText(const Prompt, Default: string): string;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        std::string v = c.Str(1);
        c.Result().S = v;
        if (r.OnGetText && r.OnGetText(r.ScriptName, c.Str(0), v)) {
            c.Result().S = v;
            r.InteractionDone();
        } else
            r.Stop();
    });
}

void RegisterLayers(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("procedure SetLayer(No: Integer);", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const int64_t no = c.Int(0);
        // The range is tested before the cast, as LayerByNo takes 32 bits. Locking and geometry
        // are not tested here but by TargetLayer when something is created, so a script may select
        // a locked layer.
        if (no < INT32_MIN || no > INT32_MAX || !r.Doc->Template->LayerByNo(static_cast<int32_t>(no))) {
            r.StopWithMessage(fmt::format("SetLayer: nincs {}. réteg.", no));
            return;
        }
        r.CurrentLayer = static_cast<int32_t>(no);
    });
    // Unlike SetLayer it answers false for an unknown number and lets the run go on.
    e.AddFunction("function LayerExists(No: Integer): Boolean;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const int64_t no = c.Int(0);
        c.Result().I =
            no >= INT32_MIN && no <= INT32_MAX && r.Doc->Template->LayerByNo(static_cast<int32_t>(no));
    });
}

// Places the symbol found for text at p; its id, 0 when refused.
int32_t PlaceSymbol(TScriptRunner& r, const TSymbol& sym, const TPoint3& p, double angle) {
    if (!r.TargetLayer(Geo(lgSymbol), "jelkulcs")) return 0;
    auto s = std::make_unique<TSymbolEnt>();
    s->X = p.y;
    s->Y = p.x;
    s->Z = p.z;
    s->HasZ = p.hasZ;
    s->Angle = angle;
    s->Sym = sym.id;
    return r.AddCreated(std::move(s))->Id;
}

void RegisterCreating(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("function AddPoint(const P: TPoint3; const No, Code: string): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TPoint3 p = ToPoint(c.Arg(0));
        // Argument checks stand before TargetLayer because that call opens the undo step; a
        // refusal after it would leave an empty one.
        if (!PointsFinite(r, "AddPoint", {p})) return;
        if (!r.TargetLayer(Geo(lgPoint), "pont")) return;
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.y;
        pt->Y = p.x;
        pt->Z = p.z;
        pt->HasZ = p.hasZ;
        pt->Layer = r.CurrentLayer;
        // Layer defaults go on before the number and code, which would otherwise be at risk of
        // being overwritten. That is why AddCreated is told the object is prepared and does not
        // apply them again.
        r.Doc->ApplyLayerDefaults(pt.get());
        // An empty number or code leaves what the layer defaults gave.
        if (!c.Str(1).empty()) r.Doc->SetPointNo(pt.get(), c.Str(1));
        if (!c.Str(2).empty()) r.Doc->SetPointCode(pt.get(), c.Str(2));
        c.Result().I = r.AddCreated(std::move(pt), true)->Id;
    });
    e.AddFunction("function AddSymbol(const P: TPoint3; Angle: Double; const Symbol: string): Integer;",
                  [&r](TPasCall& c) {
                      if (!r.IsActive() || !PointsFinite(r, "AddSymbol", {ToPoint(c.Arg(0))})) return;
                      const TSymbol* sym = FindSymbol(*r.Doc->Template, c.Str(2));
                      if (!sym) return r.StopWithMessage("AddSymbol: nincs ilyen jelkulcs: " + c.Str(2));
                      c.Result().I = PlaceSymbol(r, *sym, ToPoint(c.Arg(0)), c.Dbl(1));
                  });
    e.AddFunction("procedure AddCircle(const C: TPoint3; R: Double);", [&r](TPasCall& c) {
        if (!r.IsActive() || !PointsFinite(r, "AddCircle", {ToPoint(c.Arg(0))})) return;
        const double radius = c.Dbl(1);
        // The negated comparison refuses NaN as well as zero and negative radii.
        if (!(radius > 1e-6))
            return r.StopWithMessage("AddCircle: a sugár nem pozitív: " + FormatFloatInv(radius, 4));
        // With an empty mask no particular geometry fits, so a circle needs a layer whose geometry
        // is lgAny.
        if (!r.TargetLayer(0, "kör")) return;
        auto arc = std::make_unique<TArcEnt>(okCircle);
        // The centre is a map point: one already within EnsurePoint's tolerance is shared,
        // otherwise a new one is made on the current layer.
        arc->Pts = {r.EnsurePoint(ToPoint(c.Arg(0)), r.CurrentLayer)->Id};
        arc->Radius = radius;
        r.AddCreated(std::move(arc));
    });
    e.AddFunction("procedure AddLine(const A, B: TPoint3);", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TPoint3 a = ToPoint(c.Arg(0)), b = ToPoint(c.Arg(1));
        if (!PointsFinite(r, "AddLine", {a, b})) return;
        // Compared in the plane, so two points that differ in height alone are refused as well.
        if (DistOf(a, b) < 1e-6) return r.StopWithMessage("AddLine: a két pont egybeesik.");
        if (!r.TargetLayer(Geo(lgLine), "vonal")) return;
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        // Both ends exist as points before the line is added, since its ring stores their ids.
        line->Rings.push_back({r.EnsurePoint(a, r.CurrentLayer)->Id, r.EnsurePoint(b, r.CurrentLayer)->Id});
        r.AddCreated(std::move(line));
    });
    e.AddFunction("procedure AddText(const P: TPoint3; const Text: string; Angle: Double);",
                  [&r](TPasCall& c) {
                      // An empty text is passed over without a message and the script goes on.
                      if (!r.IsActive() || c.Str(1).empty()) return;
                      if (!PointsFinite(r, "AddText", {ToPoint(c.Arg(0))})) return;
                      if (!r.TargetLayer(Geo(lgText), "felirat")) return;
                      const TPoint3 p = ToPoint(c.Arg(0));
                      auto t = std::make_unique<TTextEnt>();
                      t->X = p.y;
                      t->Y = p.x;
                      t->Z = p.z;
                      t->HasZ = p.hasZ;
                      t->Text = c.Str(1);
                      t->Angle = c.Dbl(2);
                      r.AddCreated(std::move(t));
                  });
}

void RegisterUserRoutines(TPasScript& e, TScriptRunner& r) {
    // Message and Status ask nothing, so unlike Confirm they do not start a new undo step.
    e.AddFunction("procedure Message(const S: string);", [&r](TPasCall& c) {
        if (r.IsActive() && r.OnMessage) r.OnMessage(c.Str(0));
    });
    e.AddFunction("procedure Status(const S: string);", [&r](TPasCall& c) {
        if (r.IsActive() && r.OnStatus) r.OnStatus(c.Str(0));
    });
    e.AddFunction("function Confirm(const Prompt: string): Boolean;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        // "No" and an unset callback both give false without stopping the run, unlike the input
        // routines. Either way the next change opens a new undo step.
        c.Result().I = r.OnConfirm && r.OnConfirm(r.ScriptName, c.Str(0));
        r.InteractionDone();
    });
}

// Ring ring of a line, polygon, arc or circle; nullptr when it has none of that number.
const TIdArray* RingOf(const TMapObject* o, int64_t ring) {
    if (const auto* p = dynamic_cast<const TPolyEnt*>(o))
        return ring >= 0 && ring < static_cast<int64_t>(p->Rings.size())
                   ? &p->Rings[static_cast<size_t>(ring)]
                   : nullptr;
    if (const auto* a = dynamic_cast<const TArcEnt*>(o)) return ring == 0 ? &a->Pts : nullptr;
    return nullptr;
}

void RegisterReading(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("function ObjCount: Integer;", [&r](TPasCall& c) {
        if (r.IsActive()) c.Result().I = static_cast<int64_t>(r.Doc->Objects.size());
    });
    // Indexes run from 0 to ObjCount - 1 over the current object list. A script that adds or
    // deletes objects while it counts has to allow for the list changing under it.
    e.AddFunction("function ObjId(Index: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const int64_t i = c.Int(0), n = static_cast<int64_t>(r.Doc->Objects.size());
        if (i < 0 || i >= n)
            return r.StopWithMessage(
                fmt::format("ObjId: az index ({}) a 0..{} tartományon kívül esik.", i, n - 1));
        c.Result().I = r.Doc->Objects[static_cast<size_t>(i)]->Id;
    });
    e.AddFunction("function ObjLayer(Obj: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapObject* o = ObjArg(r, c, 0, "ObjLayer");
        // An unknown id has stopped the run; -1 is what the current statement still sees.
        c.Result().I = o ? o->Layer : -1;
    });
    e.AddFunction("function ObjKind(Obj: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapObject* o = ObjArg(r, c, 0, "ObjKind");
        c.Result().I = o ? static_cast<int64_t>(o->GetKind()) : -1;
    });
    e.AddFunction("function ObjClosed(Obj: Integer): Boolean;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapObject* o = ObjArg(r, c, 0, "ObjClosed");
        const auto* poly = dynamic_cast<const TPolyEnt*>(o);
        const auto* arc = dynamic_cast<const TArcEnt*>(o);
        // A polyline counts as closed by its own test, a polygon and a full circle by their kind;
        // an open arc does not.
        c.Result().I = (poly && (poly->IsPolygon() || poly->IsClosed())) || (arc && arc->IsCircle());
    });
    e.AddFunction("function RingCount(Obj: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapObject* o = ObjArg(r, c, 0, "RingCount");
        if (const auto* poly = dynamic_cast<const TPolyEnt*>(o))
            c.Result().I = static_cast<int64_t>(poly->Rings.size());
        else if (dynamic_cast<const TArcEnt*>(o))
            c.Result().I = 1;
    });
    e.AddFunction("function VertexCount(Obj, Ring: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapObject* o = ObjArg(r, c, 0, "VertexCount");
        // A ring number out of range leaves the result alone and the run goes on, whereas
        // VertexPoint stops with a message. A square made by EndPoly counts 4 as a polygon but 5
        // as a closed polyline, whose first id is repeated at the end.
        if (const TIdArray* ring = o ? RingOf(o, c.Int(1)) : nullptr)
            c.Result().I = static_cast<int64_t>(ring->size());
    });
    e.AddFunction("function VertexPoint(Obj, Ring, Index: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapObject* o = ObjArg(r, c, 0, "VertexPoint");
        if (!o) return;
        const TIdArray* ring = RingOf(o, c.Int(1));
        const int64_t i = c.Int(2);
        if (!ring || i < 0 || i >= static_cast<int64_t>(ring->size()))
            return r.StopWithMessage(fmt::format("VertexPoint: nincs {}. töréspont (objektum {}, gyűrű {}).",
                                                 i, c.Int(0), c.Int(1)));
        c.Result().I = (*ring)[static_cast<size_t>(i)];
    });
    e.AddFunction("function PointPos(Pnt: Integer): TPoint3;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        if (const TMapPoint* p = PointArg(r, c, 0, "PointPos")) SetPoint(c.Result(), *p);
    });
    e.AddFunction("function PointNo(Pnt: Integer): string;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        if (const TMapPoint* p = PointArg(r, c, 0, "PointNo")) c.Result().S = p->No;
    });
    e.AddFunction("function PointCode(Pnt: Integer): string;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        if (const TMapPoint* p = PointArg(r, c, 0, "PointCode")) c.Result().S = p->Code;
    });
    e.AddFunction("function SelCount: Integer;", [&r](TPasCall& c) {
        // Counts the selection copied at the start of the run. DeleteObj does not shorten it, so
        // SelObj can return the id of an object the script has deleted.
        if (r.IsActive()) c.Result().I = static_cast<int64_t>(r.SelectedIds.size());
    });
    e.AddFunction("function GetMapScale: Double;", [&r](TPasCall& c) {
        if (r.IsActive()) c.Result().D = r.MapScaleFactor();
    });
    e.AddFunction("function SelObj(Index: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const int64_t i = c.Int(0), n = static_cast<int64_t>(r.SelectedIds.size());
        if (i < 0 || i >= n)
            return r.StopWithMessage(
                fmt::format("SelObj: az index ({}) a 0..{} tartományon kívül esik.", i, n - 1));
        c.Result().I = r.SelectedIds[static_cast<size_t>(i)];
    });
    e.AddFunction("function FindPoint(const P: TPoint3; Tol: Double; Layer: Integer; const Codes: string): "
                  "Integer;",
                  [&r](TPasCall& c) {
                      if (!r.IsActive()) return;
                      const TPt p = Pt(ToPoint(c.Arg(0)));
                      const double tol = c.Dbl(1);
                      const int64_t layer = c.Int(2);
                      const std::vector<std::string> codes = SplitCodes(c.Str(3));
                      int32_t best = 0;
                      double bestDist = 0;
                      TScriptMapIndex& index = r.MapIndex();
                      // The index proposes candidates; layer, code and exact distance are tested
                      // here. A negative Layer means no layer filter, and an empty code list no
                      // code filter.
                      for (const int32_t e : index.Near(ikPoint, p, tol)) {
                          const auto* q = As<TMapPoint>(index.ObjectOf(e));
                          if (!q || (layer >= 0 && q->Layer != layer)) continue;
                          if (!codes.empty() &&
                              std::none_of(codes.begin(), codes.end(),
                                           [q](const std::string& k) { return SameTextUnicode(k, q->Code); }))
                              continue;
                          const double d = PtDist(p, {q->X, q->Y});
                          // On equal distances the later point wins.
                          if (d <= tol && (best == 0 || d <= bestDist)) {
                              best = q->Id;
                              bestDist = d;
                          }
                      }
                      c.Result().I = best;
                  });
    e.AddFunction("function ObjectAt(const P: TPoint3; Layer: Integer): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        // Looks for polygons alone, on one layer, and gives 0 when none holds the point.
        c.Result().I = ObjectAtPoint(*r.Doc, Pt(ToPoint(c.Arg(0))), static_cast<int32_t>(c.Int(1)));
    });
    e.AddFunction("function PickObject(const Prompt: string; Layer: Integer): Integer;", [&r](TPasCall& c) {
        TPoint3 p;
        if (!r.IsActive() || !AskPoint(r, c.Str(0), false, {}, p)) return;
        // A 0 here means the click hit no polygon and the run continues; a cancelled click has
        // already stopped it.
        c.Result().I = ObjectAtPoint(*r.Doc, Pt(p), static_cast<int32_t>(c.Int(1)));
    });
}

void RegisterFields(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("function GetField(Obj: Integer; const Field: string): string;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        if (const TMapObject* o = ObjArg(r, c, 0, "GetField"))
            c.Result().S = r.Doc->GetFieldValue(o, c.Str(1));
    });
    e.AddFunction("procedure SetField(Obj: Integer; const Field, Value: string);", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        TMapObject* o = ObjArg(r, c, 0, "SetField");
        if (!o || LayerLocked(r, o, "SetField")) return;
        const std::string old = r.Doc->GetFieldValue(o, c.Str(1));
        // Writing the same value again opens no undo step and does not mark the map as modified.
        if (old == c.Str(2)) return;
        // The undo step has to be pushed before the field is written, or it would hold the new
        // value.
        r.BeginChange();
        r.Doc->SetFieldValue(o, c.Str(1), c.Str(2));
        TParentChangeArray changes;
        // The value read before the write is needed here together with the new one; reading it
        // after SetFieldValue would give two equal values.
        AddParentChange(changes, o->Id, c.Str(1), old, c.Str(2));
        ApplyParentChanges(*r.Doc, changes);
        r.Doc->SetModified(true);
        if (r.OnChanged) r.OnChanged();
    });
    e.AddFunction("procedure DeleteObj(Obj: Integer);", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        TMapObject* o = ObjArg(r, c, 0, "DeleteObj");
        if (!o || LayerLocked(r, o, "DeleteObj")) return;
        // A point that serves as a vertex is refused, as lines and polygons refer to their points
        // by id.
        if (o->GetKind() == okPoint && r.Doc->IsPointUsed(o->Id))
            return r.StopWithMessage(fmt::format("DeleteObj: a(z) {} pont töréspont, nem törölhető.", o->Id));
        r.BeginChange();
        r.Doc->RemoveObjectsByIds({o->Id});
        // The index has to learn of the removal before the next position question, which could
        // otherwise come upon the deleted object.
        r.MapIndex().ObjectRemoved();
        r.Doc->SetModified(true);
        if (r.OnChanged) r.OnChanged();
    });
}

void RegisterPolylines(TPasScript& e, TScriptRunner& r) {
    e.AddFunction("procedure BeginPoly;", [&r](TPasCall&) {
        if (!r.IsActive()) return;
        // A second BeginPoly drops the vertices of an unfinished one.
        r.InPolygon = true;
        r.Vertices.clear();
    });
    e.AddFunction("procedure AddVertex(const P: TPoint3);", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TPoint3 p = ToPoint(c.Arg(0));
        if (!r.InPolygon) return r.StopWithMessage("AddVertex: előbb BeginPoly kell.");
        if (!Finite(p)) return r.StopWithMessage("AddVertex: érvénytelen koordináta.");
        // A vertex equal to the one before it is passed over silently, so no zero-length side
        // arises.
        if (!r.Vertices.empty() && DistOf(r.Vertices.back(), p) < 1e-6) return;
        r.Vertices.push_back(p);
    });
    e.AddFunction("function EndPoly(Closed: Boolean): Integer;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        if (!r.InPolygon) return r.StopWithMessage("EndPoly: előbb BeginPoly kell.");
        const bool closed = c.Bool(0);
        // The chain is taken over and the state reset before the checks, so a refused EndPoly does
        // not leave an open chain behind. The clear is there because a moved-from vector's content
        // is unspecified.
        std::vector<TPoint3> v = std::move(r.Vertices);
        r.Vertices.clear();
        r.InPolygon = false;
        // A script may repeat the first point to close the ring; the copy is dropped before
        // counting. Closed A, B, A becomes A, B, which is 2 of the 3 vertices needed, and is
        // refused.
        if (closed && v.size() > 1 && DistOf(v.back(), v.front()) < 1e-6) v.pop_back();
        if (v.size() < (closed ? 3u : 2u))
            return r.StopWithMessage(fmt::format("EndPoly: kevés töréspont ({}).", v.size()));
        const TLayerDef* layer = closed
                                     ? r.TargetLayer(Geo(lgPolygon) | Geo(lgLine), "zárt vonallánc / poligon")
                                     : r.TargetLayer(Geo(lgLine), "vonallánc");
        if (!layer) return;
        // The layer decides what a closed chain becomes: a polygon on an lgPolygon layer, and on a
        // line or lgAny layer a polyline.
        const bool polygon = closed && layer->geometry == lgPolygon;
        auto poly = std::make_unique<TPolyEnt>(polygon ? okPolygon : okPolyline);
        TIdArray ids;
        for (const TPoint3& p : v) ids.push_back(r.EnsurePoint(p, r.CurrentLayer)->Id);
        // A polyline shows that it is closed by ending on its first id; a polygon's ring is stored
        // without the repeat.
        if (closed && !polygon) ids.push_back(ids.front());
        poly->Rings.push_back(std::move(ids));
        c.Result().I = r.AddCreated(std::move(poly))->Id;
    });
    e.AddFunction("function AddSymbolOnce(const P: TPoint3; Angle: Double; const Symbol: string): Boolean;",
                  [&r](TPasCall& c) {
                      if (!r.IsActive() || !PointsFinite(r, "AddSymbolOnce", {ToPoint(c.Arg(0))})) return;
                      const TSymbol* sym = FindSymbol(*r.Doc->Template, c.Str(2));
                      if (!sym) return r.StopWithMessage("AddSymbolOnce: nincs ilyen jelkulcs: " + c.Str(2));
                      const TPoint3 p = ToPoint(c.Arg(0));
                      TSymPlace place;
                      place.X = p.y;
                      place.Y = p.x;
                      const double f = r.MapScaleFactor();
                      TScriptMapIndex& index = r.MapIndex();
                      // Looks around the place within one map millimetre, f in metres. A symbol
                      // that SymbolStandsNear accepts for the current layer ends the routine with
                      // the result still unset and nothing changed.
                      for (const int32_t e : index.Near(ikSymbol, {place.X, place.Y}, f))
                          if (const TMapObject* o = index.ObjectOf(e);
                              o && SymbolStandsNear(*o, sym->id, r.CurrentLayer, place, f))
                              return;
                      // The result tells whether a symbol was made, so a layer refusal gives false
                      // too.
                      c.Result().I = PlaceSymbol(r, *sym, p, c.Dbl(1)) != 0;
                  });
}

// The gap the factory sketch script writes its lengths with: a script that looks for a length is
// not told the gap it was written with, and knows one by it where it stands at its written place.
constexpr double FactoryLengthGap = 0.75;

void RegisterLabels(TPasScript& e, TScriptRunner& r) {
    e.AddFunction(
        "function AddDistLabel(const A, B, Away: TPoint3; Decimals: Integer; Gap: Double): Integer;",
        [&r](TPasCall& c) {
            if (!r.IsActive()) return;
            const TPoint3 a = ToPoint(c.Arg(0)), b = ToPoint(c.Arg(1));
            if (!PointsFinite(r, "AddDistLabel", {a, b, ToPoint(c.Arg(2))})) return;
            if (DistOf(a, b) < 1e-6) return r.StopWithMessage("AddDistLabel: a két pont egybeesik.");
            // Away tells which side the label should avoid. The result is 0 both when the label is
            // already there and when the layer is refused.
            c.Result().I = r.AddDistLabel(
                a, b, ToPoint(c.Arg(2)), static_cast<int32_t>(std::clamp<int64_t>(c.Int(3), 0, 6)), c.Dbl(4));
        });
    e.AddFunction("procedure QueuePointLabel(Pnt: Integer; const Text: string);", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        TMapPoint* p = PointArg(r, c, 0, "QueuePointLabel");
        if (!p) return;
        // The layer is noted at queuing time, so SetLayer between two calls sends their labels to
        // different layers.
        TScriptLabelItem item{p->Id, c.Str(1), {}, r.CurrentLayer};
        if (IsSmartText(item.Text)) {
            int32_t failed = 0;
            std::string first;
            // The template is kept beside its expansion: the expanded text is measured and placed,
            // while the source later goes into the label's Tmpl.
            item.Source = item.Text;
            item.Text = ExpandSmartText(r.Doc, item.Source, {p->X, p->Y}, nullptr, p, failed, first);
        }
        // A label that expands to blanks is not queued and raises no message.
        if (!Trim(item.Text).empty()) r.QueueLabel(std::move(item));
    });
    e.AddFunction("function FindDistLabel(const A, B: TPoint3; Layer, Decimals: Integer): Integer;",
                  [&r](TPasCall& c) {
                      if (!r.IsActive()) return;
                      const TPoint3 a = ToPoint(c.Arg(0)), b = ToPoint(c.Arg(1));
                      // The same clamp and FixedText as in AddDistLabel, since labels are compared
                      // as strings: a length of 12.5 with 2 decimals is sought as "12.50" and
                      // would not match "12.5".
                      const int32_t decimals = static_cast<int32_t>(std::clamp<int64_t>(c.Int(3), 0, 6));
                      c.Result().I = r.FindDistLabel(a, b, static_cast<int32_t>(c.Int(2)),
                                                     FixedText(DistOf(a, b), decimals), FactoryLengthGap);
                  });
    e.AddFunction("function HasPointLabel(Pnt: Integer; const Layers: string): Boolean;", [&r](TPasCall& c) {
        if (!r.IsActive()) return;
        const TMapPoint* p = PointArg(r, c, 0, "HasPointLabel");
        // A point without a number has nothing to look for and gives false.
        if (!p || p->No.empty()) return;
        const std::string layers = Trim(c.Str(1));
        auto onLayer = [&layers](int32_t l) { return layers.empty() || LayerListMatches(l, layers); };
        // A label still in the queue counts as present, whatever its text, so a script that asks
        // before queuing does not queue a second one.
        if (const std::vector<int32_t>* queued = r.QueuedLabelLayers(p->Id))
            if (std::any_of(queued->begin(), queued->end(), onLayer)) {
                c.Result().I = 1;
                return;
            }
        // 8 map millimetres in metres: 4 m at 1:500, 8 m at 1:1000.
        const double near = 8 * r.MapScaleFactor();
        TScriptMapIndex& index = r.MapIndex();
        // The texts are gathered before they are judged, because StandsForPointLabel may put
        // questions of its own to the same index.
        std::vector<const TTextEnt*> texts;
        for (const int32_t e : index.Near(ikText, {p->X, p->Y}, std::max(near, 0.001)))
            if (const auto* t = As<TTextEnt>(index.ObjectOf(e)); t && onLayer(t->Layer)) texts.push_back(t);
        c.Result().I = std::any_of(texts.begin(), texts.end(), [&](const TTextEnt* t) {
            return r.StandsForPointLabel(*t, *p, p->No, PointNumberTemplate, near);
        });
    });
    e.AddFunction("function PlacePointLabels(Rotate: Boolean; DX, DY, MaxFlag: Double): Integer;",
                  [&r](TPasCall& c) {
                      if (r.IsActive())
                          c.Result().I = r.PlacePointLabels(c.Bool(0), c.Dbl(1), c.Dbl(2), c.Dbl(3));
                  });
    e.AddFunction(
        "function TidyLabels(const MeasLayers: string; MapLayer: Integer; Tol, DX, DY, Gap: Double; "
        "Rotate: Boolean; MaxFlag: Double): Integer;",
        [&r](TPasCall& c) {
            if (!r.IsActive()) return;
            TTidyOpts o;
            for (const std::string& item : SplitDelimitedText(c.Str(0), ',')) {
                int32_t no = 0;
                // Entries that are not whole numbers are left out without a message.
                if (TryStrToInt(Trim(item), no)) o.MeasLayers.push_back(no);
            }
            o.MapLayer = static_cast<int32_t>(c.Int(1));
            o.Tol = std::max(0.0, c.Dbl(2));
            o.DX = c.Dbl(3);
            o.DY = c.Dbl(4);
            o.Gap = c.Dbl(5);
            o.Rotate = c.Bool(6);
            o.MaxFlag = std::max(0.0, c.Dbl(7));
            o.Scale = r.MapScaleFactor();
            // Remembers whether this call is the one that opens the undo step. If nothing changed,
            // the step is dropped in that case alone; otherwise the last step belongs to earlier
            // changes of the run and has to stay.
            const bool pending = r.UndoPending;
            r.BeginChange();
            TTidyResult res;
            TidySketch(res, *r.Doc, o);
            // The tidy-up moves texts.
            r.DropMapIndex();
            const int32_t changed = res.DistanceTexts + res.PointTexts;
            if (changed == 0) {
                if (pending) {
                    r.Doc->DropLastUndo();
                    // DropLastUndo took back the step that BeginChange pushed, so the next real
                    // change has to open one again.
                    r.UndoPending = true;
                }
            } else {
                r.Doc->SetModified(true);
                if (r.OnChanged) r.OnChanged();
            }
            c.Result().I = changed;
        });
}

} // namespace

// Called from OnCompile for each compile. The types come first because declarations further down
// use TPoint3.
void RegisterScriptApi(TPasScript& e, TScriptRunner& r) {
    RegisterTypes(e);
    RegisterMath(e);
    RegisterInput(e, r);
    RegisterLayers(e, r);
    RegisterCreating(e, r);
    RegisterUserRoutines(e, r);
    RegisterReading(e, r);
    RegisterFields(e, r);
    RegisterPolylines(e, r);
    RegisterLabels(e, r);
}

TLayerDef* TScriptRunner::TargetLayer(uint32_t acceptMask, const char* kindWord) {
    TLayerDef* l = Doc->Template->LayerByNo(CurrentLayer);
    if (!l) {
        StopWithMessage(fmt::format("Nincs {}. réteg (SetLayer, ill. az aktív réteg).", CurrentLayer));
        return nullptr;
    }
    if (l->locked) {
        StopWithMessage("A réteg (\"" + l->name + "\") zárolt.");
        return nullptr;
    }
    // An lgAny layer takes whatever is offered; otherwise the layer's geometry has to be among the
    // mask's bits.
    if (l->geometry != lgAny && !(acceptMask & Geo(l->geometry))) {
        StopWithMessage(fmt::format("A réteg (\"{}\", {}) nem alkalmas {} rögzítésére.", l->name,
                                    LayerGeomName(l->geometry), kindWord));
        return nullptr;
    }
    // Reached after the refusals, so a refused object leaves no empty undo step. Callers change
    // the map after this call and have their own checks behind them.
    BeginChange();
    return l;
}

TMapPoint* TScriptRunner::EnsurePoint(const TPoint3& p, int32_t layerNo) {
    // The document's view index answers the nearest point by the points near p.
    if (!Doc->ViewIndex) Doc->ReadyViewIndexForChanges();
    // A found point is used as it stands: its height and layer stay, and p.z and layerNo are
    // ignored.
    if (TMapPoint* q = Doc->NearestPoint(Pt(p), 0.0001, 0)) return q;
    TMapPoint* made = CreateVertexPoint(*Doc, Pt(p), layerNo);
    made->Z = p.z;
    made->HasZ = p.hasZ;
    // An index not yet built needs no notice, since it will read the map with this point in it.
    // Marking the document as modified is left to the AddCreated call that follows in the callers.
    if (FMapIndex) FMapIndex->ObjectAdded(made);
    ++CreatedCount;
    return made;
}

TMapObject* TScriptRunner::AddCreated(std::unique_ptr<TMapObject> obj, bool prepared) {
    if (!prepared) {
        // A prepared object keeps the layer and values its caller gave it.
        obj->Layer = CurrentLayer;
        Doc->ApplyLayerDefaults(obj.get());
    }
    // The document takes ownership; from here on o is a borrowed pointer.
    TMapObject* o = Doc->AddObject(std::move(obj));
    Doc->AfterObjectChanged(o, false);
    // Told after AfterObjectChanged, so the index sees the object in its finished state.
    if (FMapIndex) FMapIndex->ObjectAdded(o);
    ++CreatedCount;
    Doc->SetModified(true);
    if (OnChanged) OnChanged();
    return o;
}

double TScriptRunner::MapScaleFactor() const {
    const double s = Doc ? Doc->Template->mapScale : 0;
    // 1:500 gives 0.5 m for a map millimetre. Without a document or a positive scale the factor is
    // 1, as at 1:1000, so callers can multiply and divide by it.
    return s > 0 ? s / 1000 : 1;
}

namespace {
// The height in map mm (2 when unset) and underline of a new text on layer.
double NewTextHeight(const TMapDoc& doc, int32_t layer, bool* underline = nullptr) {
    // A text that is not added to the map stands in for the new one, so the style is worked out as
    // for a real text on that layer.
    TTextEnt probe;
    probe.Layer = layer;
    TTextStyle style;
    doc.EffectiveTextStyle(&probe, style);
    if (underline) *underline = style.underline;
    return style.height > 0 ? style.height : 2;
}
} // namespace

namespace {
// The tolerance the factory sketch script tidies with: the lengths of one boundary on several
// layers (a staked boundary's from its stakes) end within it of each other.
constexpr double StackEndTolerance = 0.2;
// Two places taken for the same end of a segment.
constexpr double SameEnd = 0.001;

// The points the tidy-up binds lengths to (those on visible layers, or without a layer), and the
// ends of the segment asked about, which need not be points of the map, after them.
TSketchPointsNear SketchPoints(TScriptRunner& r, TPt a, TPt b) {
    // The returned function holds the runner by reference and the two ends by value, so it must
    // not outlive the runner. It reads the index at each call.
    return [&r, a, b](TPt p, double radius, std::vector<std::pair<int32_t, TPt>>& found) {
        found.clear();
        TScriptMapIndex& index = r.MapIndex();
        for (const int32_t e : index.Near(ikPointWide, p, radius)) {
            const auto* q = As<TMapPoint>(index.ObjectOf(e));
            if (!q) continue;
            const TLayerDef* def = r.Doc->Template->LayerByNo(q->Layer);
            const TPt at{q->X, q->Y};
            if ((!def || def->visible) && PtDist(at, p) <= radius) found.push_back({e, at});
        }
        // The ends get the two highest numbers, so they sort after the entries of the index and do
        // not clash with them in practice.
        if (PtDist(a, p) <= radius) found.push_back({INT32_MAX - 1, a});
        if (PtDist(b, p) <= radius) found.push_back({INT32_MAX, b});
    };
}

bool Parallel(const TTextEnt& t, double theta) {
    // The sine treats a half turn as no turn: 178 against 0 degrees differs by 2 and passes, 90
    // against 0 does not.
    return std::fabs(std::sin((t.Angle - theta) * RadPerDeg)) <= std::sin(3 * RadPerDeg);
}
} // namespace

int32_t TScriptRunner::FindDistLabel(const TPoint3& a, const TPoint3& b, int32_t layer,
                                     const std::string& text, double writerGap) {
    const double len = DistOf(a, b);
    // Stated as a negation so that a NaN length is turned away too.
    if (!(len >= 1e-6)) return 0;
    const TPt A = Pt(a), B = Pt(b);
    TPt mid;
    double theta = 0;
    SegmentLabelPose(A, B, 0, true, mid, theta);
    const double t = theta * RadPerDeg, f = MapScaleFactor();
    // u runs along the segment and n across it, both of length 1; with the midpoint they make the
    // axes in which the label positions below are measured.
    const TPt u{std::cos(t), std::sin(t)}, n{-u.Y, u.X};
    // A length is the segment's when it is bound to it as the tidy-up binds it: beside it (where a
    // label writer puts it and the tidy-up shifts it) and nearer to it than to any other segment
    // of that length unless it stands where the writer puts the other's, so a parallel or
    // adjoining side that reads the same keeps its own.
    const double alongMax = std::max(5 * f + len / 2, SketchMeasureReach(f, NewTextHeight(*Doc, layer) * f));
    const double acrossMax = 6 * f;
    const TSketchPointsNear points = SketchPoints(*this, A, B);
    auto look = [&](const TTextEnt& x) { return SketchMeasureLook(*Doc, x, f, writerGap); };
    TScriptMapIndex& index = MapIndex();
    // The radius is the half diagonal of the search rectangle, so the circle covers its corners.
    // The cheap tests on layer, text and angle come before the costly binding.
    const std::vector<int32_t> beside = index.Near(ikText, mid, std::hypot(alongMax, acrossMax));
    for (const int32_t e : beside) {
        const auto* x = As<TTextEnt>(index.ObjectOf(e));
        if (!x || x->Layer != layer || x->Text != text || !Parallel(*x, theta)) continue;
        TPt p, q;
        // Being close with the right text is not enough: the text has to bind to a segment with
        // these same ends, otherwise a parallel side of equal length would lend its label.
        if (BindSketchMeasure(*x, f, look(*x), points, p, q) && SameSketchSegment(p, q, A, B, SameEnd))
            return x->Id;
    }
    // Further out: the tidy-up stacks the lengths that several layers give a segment in rows, and a
    // row is the segment's when it stacks on rows of the segment's own lengths down to the line.
    // Only a text that reads the length on the layer can be the answer: without one within any
    // stack's reach (deeper than the layers of a sketch make it) the rows are not read.
    const double stackReach = acrossMax + 40 * f;
    const std::vector<int32_t> further = index.Near(ikText, mid, std::hypot(alongMax, stackReach));
    // An early way out for the usual case of no label: unless a matching text lies in the
    // rectangle widened by 40 map millimetres, the rows need not be worked out.
    if (std::none_of(further.begin(), further.end(), [&](int32_t e) {
            const auto* x = As<TTextEnt>(index.ObjectOf(e));
            if (!x || x->Layer != layer || x->Text != text || !Parallel(*x, theta)) return false;
            const TPt d{x->X - mid.X, x->Y - mid.Y};
            return std::fabs(d.X * u.X + d.Y * u.Y) <= alongMax &&
                   std::fabs(d.X * n.X + d.Y * n.Y) <= stackReach;
        }))
        return 0;
    struct TRow {
        const TTextEnt* Text;
        TPt At; // along and across the segment from its midpoint
        double Height;
        bool Beside; // bound in place, to this segment or another
        bool Own;    // one of this segment's lengths, on any layer
        TPt P, Q;    // the segment it is bound to
    };
    std::vector<TRow> rows;
    // What a text binds to does not depend on reach, so the answer is kept by text id and reused
    // when the loop below reads the same texts with a wider reach.
    std::unordered_map<int32_t, std::pair<bool, std::pair<TPt, TPt>>> boundBeside;
    // Starts with the strip beside the segment and widens it as long as a row of its own might
    // have another one stacked outside the strip. The rows are read afresh in each pass.
    for (double reach = acrossMax;;) {
        rows.clear();
        const std::vector<int32_t> near = index.Near(ikText, mid, std::hypot(alongMax, reach));
        for (const int32_t e : near) {
            const auto* x = As<TTextEnt>(index.ObjectOf(e));
            if (!x || !Parallel(*x, theta)) continue;
            const TPt d{x->X - mid.X, x->Y - mid.Y};
            const TPt at{d.X * u.X + d.Y * u.Y, d.X * n.X + d.Y * n.Y};
            // The allowed difference is 8 * 0.2 plus one unit of the last decimal: for a 25 m
            // segment and two decimals, readings from 23.39 to 26.61 stay in. A text without a
            // decimal point is not taken as a length here.
            double value = 0;
            int32_t decimals = 0;
            // A length of the segment's stack reads it within the ends' tolerance (a stacked one's
            // within that of the row it stacks on): the others are other segments' and left alone.
            if (std::fabs(at.X) > alongMax || std::fabs(at.Y) > reach ||
                !ParseMeasureText(x->Text, value, decimals) || x->Text.find('.') == std::string::npos ||
                std::fabs(value - len) > 8 * StackEndTolerance + std::pow(10.0, -decimals))
                continue;
            auto known = boundBeside.find(x->Id);
            if (known == boundBeside.end()) {
                TPt p, q;
                const bool bound = BindSketchMeasure(*x, f, look(*x), points, p, q);
                known = boundBeside.emplace(x->Id, std::make_pair(bound, std::make_pair(p, q))).first;
            }
            TRow row{x, at, SketchTextHeight(*Doc, *x, f), known->second.first, false, {}, {}};
            if (row.Beside) {
                row.P = known->second.second.first;
                row.Q = known->second.second.second;
                // The ends are compared with the wider tolerance, so lengths that other layers
                // give this boundary count as rows to stack on. The answer at the end has to meet
                // the strict SameEnd.
                row.Own = SameSketchSegment(row.P, row.Q, A, B, StackEndTolerance);
            }
            rows.push_back(row);
        }
        std::vector<size_t> outward(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) outward[i] = i;
        // Sorted by distance from the line on either side, so a row is settled before those that
        // might stack on it. Indexes are sorted and rows stays as it is.
        std::stable_sort(outward.begin(), outward.end(), [&rows](size_t i, size_t j) {
            return std::fabs(rows[i].At.Y) < std::fabs(rows[j].At.Y);
        });
        double farthest = 0;
        for (size_t k = 0; k < outward.size(); ++k) {
            TRow& r = rows[outward[k]];
            // A row bound in place to another segment is not taken over by stacking, and the
            // search ends at the first own row it stacks on. The binding fills in r.P and r.Q,
            // which the final comparison needs.
            for (size_t j = 0; j < k && !r.Beside && !r.Own; ++j) {
                const TRow& below = rows[outward[j]];
                if (below.Own && StacksOnSketchRow(below.At, below.Height, r.At, r.Height) &&
                    BindSketchStackedMeasure(*r.Text, below.P, below.Q, StackEndTolerance, points, r.P, r.Q))
                    r.Own = true;
            }
            // The distance up to which a further row could still stack on this one. At f = 1 a row
            // at 5 with height 2 gives 5 + 3.4 = 8.4, beyond the first reach of 6, so the strip is
            // read again up to 8.4.
            if (r.Own) farthest = std::max(farthest, std::fabs(r.At.Y) + 1.7 * r.Height);
        }
        // No own row asks for more room, so the rows at hand are complete. Without an own row
        // farthest is 0 and the loop ends at once.
        if (farthest <= reach) break;
        reach = farthest;
    }
    // Any own row proves the stack, but the answer has to be on the asked layer, read the text and
    // have the segment's ends to within 0.001.
    for (const TRow& r : rows)
        if (r.Own && r.Text->Layer == layer && r.Text->Text == text &&
            SameSketchSegment(r.P, r.Q, A, B, SameEnd))
            return r.Text->Id;
    return 0;
}

int32_t TScriptRunner::AddDistLabel(const TPoint3& a, const TPoint3& b, const TPoint3& away, int32_t decimals,
                                    double gap) {
    bool underline = false;
    const double h = NewTextHeight(*Doc, CurrentLayer, &underline), f = MapScaleFactor();
    // Without a positive gap half the text height is used: 1 map millimetre for a height of 2.
    const double g = gap > 0 ? gap : h / 2;
    const TPt A = Pt(a), B = Pt(b);
    TPt mid;
    double theta = 0;
    SegmentLabelPose(A, B, 0, true, mid, theta);
    // The next test projects Away, seen from the midpoint, on the normal (-sin t, cos t); a
    // positive value means that Away lies on the normal's side.
    const double t = theta * RadPerDeg;
    // The text's top faces the normal's side: a label away from Away goes under the line there.
    const bool under = (away.y - mid.X) * -std::sin(t) + (away.x - mid.Y) * std::cos(t) > 0;
    auto text = std::make_unique<TTextEnt>();
    text->Text = FixedText(DistOf(a, b), decimals);
    text->HAlign = 1;
    text->Just = 1;
    auto place = [&](bool below) {
        // Offsets in map millimetres from the line. With h = 2 and g = 0.75 the label goes to
        // -0.75 below or 0.75 + 0.5 = 1.25 above, and to 1.95 above when underlined.
        const double o = below ? -g : g + h * (underline ? 0.6 : 0.25);
        TPt pos;
        double angle = 0;
        SegmentLabelPose(A, B, o * f, true, pos, angle);
        text->X = pos.X;
        text->Y = pos.Y;
        text->Angle = angle;
        text->VAlign = below ? 2 : 0;
    };
    place(under);
    // Asked before TargetLayer, so a label that is already there means no change, no undo step and
    // no refusal by the layer.
    if (FindDistLabel(a, b, CurrentLayer, text->Text, gap) != 0) return 0;
    // Where the label would be read as another segment's of the same length, it goes to the other
    // side when it is this one's there; where it is on neither (a strip narrower than the gap),
    // it is this one's by standing where it is written.
    const TSketchPointsNear points = SketchPoints(*this, A, B);
    // Puts the text, not yet in the map, through the same binding as FindDistLabel uses, so that a
    // later search will find the label for this segment.
    auto own = [&] {
        TPt p, q;
        return BindSketchMeasure(*text, f, {h * f, -1, underline}, points, p, q) &&
               SameSketchSegment(p, q, A, B, SameEnd);
    };
    // Tries the other side, and goes back to the wanted one when that does not help.
    if (!own()) {
        place(!under);
        if (!own()) place(under);
    }
    if (!TargetLayer(Geo(lgText), "felirat")) return 0;
    return AddCreated(std::move(text))->Id;
}

bool TScriptRunner::StandsForPointLabel(const TTextEnt& t, const TMapPoint& p, const std::string& label,
                                        const std::string& source, double near) {
    const TPt at{p.X, p.Y};
    const bool bound = t.HasAnchorPoint() && PtDist(t.AnchorPoint(), at) <= 0.001;
    // A bound label counts however far its text was moved; an unbound one has to stand within
    // near. The negated comparison also turns away a NaN position.
    if (!bound && !(PtDist({t.X, t.Y}, at) <= near)) return false;
    if (IsSketchLabelText(t.Text, label)) return true;
    // The text differs from the label. It can still be the point's when it is bound to it and
    // comes from the same template, for instance when the number has changed since.
    if (!bound || source.empty() || !IsSketchLabelText(t.Tmpl, source)) return false;
    const TPt anchor = t.AnchorPoint();
    const double d = PtDist(anchor, at);
    TScriptMapIndex& index = MapIndex();
    // A point nearer to the anchor than p owns the label. Points at equal distance do not, so
    // twins on one spot both count as labelled.
    for (const int32_t e : index.Near(ikPoint, anchor, d))
        if (const auto* q = As<TMapPoint>(index.ObjectOf(e)); q && PtDist({q->X, q->Y}, anchor) < d)
            return false;
    return true;
}

namespace {
// Empties the label queue and puts the current layer back on every way out of a placing.
class TLabelQueueGuard {
public:
    // Remembers the layer on entry, as PlaceLayerLabels overwrites CurrentLayer.
    explicit TLabelQueueGuard(TScriptRunner& r) : R(r), Layer(r.CurrentLayer) {}
    ~TLabelQueueGuard() {
        R.ClearLabelQueue();
        R.CurrentLayer = Layer;
    }
    TLabelQueueGuard(const TLabelQueueGuard&) = delete;
    TLabelQueueGuard& operator=(const TLabelQueueGuard&) = delete;

private:
    TScriptRunner& R;
    int32_t Layer;
};
} // namespace

int32_t TScriptRunner::PlacePointLabels(bool rotate, double dx, double dy, double maxFlag) {
    TLabelQueueGuard guard(*this);
    std::vector<int32_t> layers;
    // The layers in the order in which they were first queued.
    for (const TScriptLabelItem& q : LabelQueue)
        if (std::find(layers.begin(), layers.end(), q.Layer) == layers.end()) layers.push_back(q.Layer);
    int32_t placed = 0;
    for (const int32_t layer : layers) {
        // A layer refusal or a stop by the host during one layer ends the placing; the guard then
        // drops the labels still queued.
        if (!IsActive()) break;
        placed += PlaceLayerLabels(layer, rotate, dx, dy, maxFlag);
    }
    return placed;
}

int32_t TScriptRunner::PlaceLayerLabels(int32_t layer, bool rotate, double dx, double dy, double maxFlag) {
    // TargetLayer and AddCreated work on CurrentLayer, so it is switched for this layer; the guard
    // in PlacePointLabels puts the old one back.
    CurrentLayer = layer;
    const double f = MapScaleFactor(), h = NewTextHeight(*Doc, layer);
    // The default offsets apply when neither is positive; a single positive one is used together
    // with the other as given.
    if (dx <= 0 && dy <= 0) {
        dx = 1;
        dy = 0.5;
    }
    TPtLabelOptions opt;
    // Offsets, height, clearance and leader length come in map millimetres and are turned into
    // metres here.
    opt.DX = dx * f;
    opt.DY = dy * f;
    opt.Height = h * f;
    opt.Clearance = 0.6 * f;
    opt.AutoLeader = true;
    opt.Rotate = rotate;
    opt.MaxLeader = maxFlag > 0 ? maxFlag * f : 0;
    // How far from its point a label may stand and still be taken as present. Height 2, offsets 1
    // and 0.5 at 1:500: (6 + 1.118) * 0.5, about 3.56 m.
    const double present = (3 * h + std::hypot(dx, dy)) * f;

    TPtArray segments;
    CollectLineSegments(segments, *Doc);
    const TLineDirIndex dirs(segments, 0.001);
    TPtLabelItems items;
    // The candidates so far by point, for a label queued twice.
    TCellGrid itemsAt(1);
    std::vector<const TScriptLabelItem*> sources;
    std::unordered_set<int32_t> candidatePoints;
    TScriptMapIndex& index = MapIndex();
    for (const TScriptLabelItem& q : LabelQueue) {
        // Labels of other layers are left for their own pass, and a point deleted since the
        // queuing is passed over.
        const TMapPoint* p = q.Layer == layer ? Doc->FindPointById(q.PointId) : nullptr;
        if (!p) continue;
        const TPt at{p->X, p->Y};
        bool there = false;
        itemsAt.QueryAround(at, 0.001);
        for (const int32_t i : itemsAt.Results()) {
            const TPtLabelItem& it = items[static_cast<size_t>(i)];
            // The same text on the same spot is placed once, whether it was queued twice or two
            // points lie there. Different texts on one spot both stay.
            there = there || (it.Text == q.Text && PtDist(it.Pt, at) <= 0.001);
        }
        if (there) continue;
        // Gathered first, as StandsForPointLabel may query the same index.
        std::vector<const TTextEnt*> texts;
        for (const int32_t e : index.Near(ikText, at, std::max(present, 0.001)))
            if (const auto* t = As<TTextEnt>(index.ObjectOf(e)); t && t->Layer == layer) texts.push_back(t);
        if (std::any_of(texts.begin(), texts.end(), [&](const TTextEnt* t) {
                return StandsForPointLabel(*t, *p, q.Text, q.Source, present);
            }))
            continue;
        // The size before the push is the index the new item will get, so the grid's numbers lead
        // back into items.
        itemsAt.AddPoint(static_cast<int32_t>(items.size()), at);
        TPtLabelItem item{at, q.Text, {}};
        dirs.DirectionsAt(at, item.Dirs);
        items.push_back(std::move(item));
        // Kept in step with items: sources[i] is the queue entry of items[i]. The pointers hold
        // because the queue is not changed until the guard clears it.
        sources.push_back(&q);
        candidatePoints.insert(p->Id);
    }
    // The empty test comes first: with nothing left to place, neither an undo step nor a refusal
    // by the layer arises.
    if (items.empty() || !TargetLayer(Geo(lgText), "felirat")) return 0;

    std::vector<TPtArray> frames;
    TPtArray points, leaders;
    // Collects what the new labels have to avoid, from the layers that can be seen: the frames of
    // texts, the leaders of flagged ones as pairs of points, and the points that are not being
    // labelled. An object whose layer the template does not know counts as visible.
    for (const auto& o : Doc->Objects) {
        const TLayerDef* def = Doc->Template->LayerByNo(o->Layer);
        if (def && !def->visible) continue;
        if (const auto* t = dynamic_cast<const TTextEnt*>(o.get())) {
            TPtArray frame;
            SketchTextCorners(frame, *Doc, *t, f);
            frames.push_back(std::move(frame));
            if (t->Flagged) {
                leaders.push_back(t->AnchorPoint());
                leaders.push_back({t->X, t->Y});
            }
        } else if (const auto* p = dynamic_cast<const TMapPoint*>(o.get());
                   p && !candidatePoints.count(p->Id))
            points.push_back({p->X, p->Y});
    }
    TPtLabelPlaces places;
    PlaceLabels(places, items, opt, frames, points, leaders, {});
    int32_t made = 0;
    // Places are matched to items by index; the double bound keeps both lookups in range.
    for (size_t i = 0; i < places.size() && i < items.size(); ++i) {
        const TPtLabelPlace& pl = places[i];
        auto t = std::make_unique<TTextEnt>();
        t->X = pl.Pos.X;
        t->Y = pl.Pos.Y;
        t->Angle = pl.Angle;
        t->HAlign = pl.HAlign;
        t->VAlign = pl.VAlign;
        t->Just = pl.HAlign;
        t->Text = items[i].Text;
        t->Flagged = pl.Leader;
        t->FlagLeft = pl.LeaderLeft;
        // With a leader the flag position is where the leader meets its target.
        if (pl.Leader) {
            t->FlagX = pl.Anchor.X;
            t->FlagY = pl.Anchor.Y;
        }
        // A plain label without a leader gets no anchor; later searches know it by its text and
        // its distance from the point.
        if (!sources[i]->Source.empty()) {
            // A smart label follows its point: without a leader through a hidden anchor there.
            t->Tmpl = sources[i]->Source;
            if (!pl.Leader) {
                t->FlagHidden = true;
                t->FlagX = items[i].Pt.X;
                t->FlagY = items[i].Pt.Y;
            }
        }
        // AddCreated also reports the text to the index, so the next layer's pass and later
        // questions of the script see it.
        AddCreated(std::move(t));
        ++made;
    }
    return made;
}

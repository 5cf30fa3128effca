/*
 * Expands text templates whose braces hold expressions about the map object at a point, and keeps
 * the stored label texts up to date. Expansion goes line by line, then placeholder by placeholder,
 * to a TSmartLookup, which finds the object and caches compiled expressions. The lookup builds its
 * indexes on first use and keeps raw pointers to the document's objects, so it must not outlive a
 * change to those objects or their positions. A refresh pass shares one lookup among its texts,
 * and handles text objects first, then symbol texts and layer labels.
 */
#include "data/uSmartText.h"

#include "model/uMapDoc.h"
#include "model/uObjClass.h"
#include "model/uText.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <typeinfo>

namespace {

// Used for point distance, line distance and the widening of bounding boxes. It must not exceed
// PointCell, because FindAt looks just one cell to each side.
constexpr double SmartTol = 0.005;

// An empty string is rejected, so a missing source item is not taken for a layer number.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Bytes from 0x80 up count as letters, so UTF-8 names with accents pass without decoding. The cast
// matters where char is signed, since such bytes would compare as negative.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// A layer number that fits 32 bits; longer digit runs are no layer source.
bool ParseLayerNo(std::string_view s, int32_t& n) {
    if (!AllDigits(s)) return false;
    // from_chars reports an out-of-range value instead of wrapping, and then leaves n unchanged.
    auto res = std::from_chars(s.data(), s.data() + s.size(), n);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Keeps empty items and returns at least one: "21||20" gives "21", "" and "20", and an empty
// string gives one empty item.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t k = s.find(sep, start);
        out.push_back(s.substr(start, k == std::string::npos ? std::string::npos : k - start));
        if (k == std::string::npos) break;
        start = k + 1;
    }
    return out;
}

// A source item: a layer number or the name of a template table.
bool SourceOf(TMapDoc* doc, const std::string& item, int32_t& layer, std::string& table) {
    layer = -1;
    table.clear();
    // An item of digits alone is decided here and is not tried as a table name, even when the
    // number is too long.
    if (AllDigits(item)) return ParseLayerNo(item, layer);
    const TTableDef* t = doc ? doc->Template->TableByName(item) : nullptr;
    if (!t) return false;
    table = t->id;
    return true;
}

// Grid cells of a coordinate; false for coordinates the grid cannot hold.
bool CellOf(double v, double cell, int64_t& c) {
    double q = std::floor(v / cell);
    // The negated comparison also rejects NaN, which would make the integer cast undefined.
    if (!(std::fabs(q) < 1e9)) return false;
    c = static_cast<int64_t>(q);
    return true;
}

// Orders cells by column, then row; CellOf keeps both below 2^30 in size.
int64_t CellKey(int64_t cx, int64_t cy) {
    // Adding 2^30 makes both parts non-negative and below 2^31, so the row fits the low 31 bits
    // and cannot spill into the column. Rows of one column get consecutive keys, which lets a run
    // of rows be read as one key range.
    return ((cx + (int64_t(1) << 30)) << 31) | (cy + (int64_t(1) << 30));
}

// Appends the indexes of the cells from key lo to key hi.
void AppendCells(const TSmartLookup::TCellGrid& grid, int64_t lo, int64_t hi, std::vector<int32_t>& out) {
    // Index -1 is below every stored index, so the search cannot start past the first entry of
    // cell lo.
    auto it = std::lower_bound(grid.begin(), grid.end(), TSmartLookup::TCellEntry{lo, -1});
    for (; it != grid.end() && it->Key <= hi; ++it) out.push_back(it->Index);
}

// Twice SmartTol, so a point within tolerance lies in the searched cell or a direct neighbour.
constexpr double PointCell = 0.01;
// A candidate covering more cells than this is left out of the grid and tested on each search, so
// one huge outline cannot flood the index.
constexpr int64_t MaxCellsPerCandidate = 256;

// Counts the walks over all objects made to build an index, summed over all lookups.
std::atomic<int64_t> GMapReads{0};

// Without a lookup each call builds a temporary one and walks the map again, so callers expanding
// many texts should pass one.
TMapObject* Find(TMapDoc* doc, TSmartLookup* lookup, TPt p, int32_t layer, const std::string& table) {
    return lookup ? lookup->FindAt(p, layer, table) : FindSmartObject(doc, p, layer, table);
}

} // namespace

// ---- lookup ----

TSmartLookup::TCandList& TSmartLookup::CandidatesOf(int32_t layer, const std::string& table) {
    // The "T|" prefix keeps a table named "20" apart from layer 20, and upper case lets different
    // spellings of a table name share one list.
    std::string key = layer >= 0 ? IntToStr(layer) : "T|" + UpperAscii(table);
    auto it = Candidates.find(key);
    if (it != Candidates.end()) return *it->second;
    // Held by pointer so that the returned reference stays valid when further lists are added.
    auto list = std::make_unique<TCandList>();
    ++GMapReads;
    for (const auto& o : Doc->Objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(o.get());
        if (!poly) continue;
        if (layer >= 0) {
            if (poly->Layer != layer) continue;
        } else {
            const TTableDef* t = Doc->TableOf(poly);
            if (!t || !SameTextAscii(t->id, table)) continue;
        }
        TCand c;
        c.Obj = poly;
        c.Ring = Doc->RingCoords(poly, 0);
        TBBox b = BoxOfPoints(c.Ring);
        c.MinX = b.MinX;
        c.MinY = b.MinY;
        c.MaxX = b.MaxX;
        c.MaxY = b.MaxY;
        // A negative area marks a line, and FindAt branches on that sign. fabs keeps real areas at
        // zero or above whichever way the ring runs.
        c.Area = poly->IsPolygon() ? std::fabs(PolygonArea(c.Ring)) : -1;
        list->Items.push_back(std::move(c));
    }
    double sum = 0;
    int32_t n = 0;
    for (const TCand& c : list->Items) {
        double extent = std::max(c.MaxX - c.MinX, c.MaxY - c.MinY);
        // Empty or non-finite boxes are left out, as one of them would spoil the mean.
        if (std::isfinite(extent) && extent >= 0) {
            sum += extent;
            ++n;
        }
    }
    // The cell is the mean longer side of the candidates: sides of 20 and 40 give 30. An empty
    // list gets 1, and the floor of 0.1 prevents division by zero when every extent is zero.
    list->Cell = std::max(n > 0 ? sum / n : 1.0, 0.1);
    for (int32_t i = 0; i < static_cast<int32_t>(list->Items.size()); ++i) {
        const TCand& c = list->Items[static_cast<size_t>(i)];
        int64_t x0, y0, x1, y1;
        // Boxes are entered widened by the tolerance, so a search needs just the one cell that
        // holds its point. With cell 30, a box of 10..50 by 0..20 covers columns 0 to 1 and rows
        // -1 to 0, making four entries.
        if (c.Ring.empty() || !CellOf(c.MinX - SmartTol, list->Cell, x0) ||
            !CellOf(c.MinY - SmartTol, list->Cell, y0) || !CellOf(c.MaxX + SmartTol, list->Cell, x1) ||
            !CellOf(c.MaxY + SmartTol, list->Cell, y1) ||
            (x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsPerCandidate) {
            list->Always.push_back(i);
            continue;
        }
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy) list->Grid.push_back({CellKey(cx, cy), i});
    }
    // AppendCells searches by bisection, so the grid must be sorted before use.
    std::sort(list->Grid.begin(), list->Grid.end());
    return *Candidates.emplace(key, std::move(list)).first->second;
}

void TSmartLookup::BuildPoints() {
    ++GMapReads;
    // Takes objects of exactly this class, not derived ones. A NaN easting is skipped because it
    // would break the ordering that the sort and the later binary search rely on.
    for (const auto& o : Doc->Objects)
        if (typeid(*o) == typeid(TMapPoint) && !std::isnan(static_cast<TMapPoint*>(o.get())->X))
            Points.push_back(static_cast<TMapPoint*>(o.get()));
    // Stable, so that points of equal easting keep map order for the tie rule.
    std::stable_sort(Points.begin(), Points.end(),
                     [](const TMapPoint* a, const TMapPoint* b) { return a->X < b->X; });
    // The grid stores positions in the sorted Points array, so this must follow the sort. Points
    // that the grid cannot hold go to a separate list that each grid search also tries.
    for (int32_t i = 0; i < static_cast<int32_t>(Points.size()); ++i) {
        int64_t cx, cy;
        if (CellOf(Points[static_cast<size_t>(i)]->X, PointCell, cx) &&
            CellOf(Points[static_cast<size_t>(i)]->Y, PointCell, cy))
            PointGrid.push_back({CellKey(cx, cy), i});
        else
            OffGridPoints.push_back(i);
    }
    std::sort(PointGrid.begin(), PointGrid.end());
    PointsBuilt = true;
}

// Keeps the nearest matching point in best. Distances within 1e-9 count as equal; then a point
// with a number replaces one without, and otherwise the earlier one stays. This makes the result
// depend on the order of the calls.
void TSmartLookup::Consider(TMapPoint* pt, TPt p, int32_t layer, const std::string& table, TMapPoint*& best,
                            double& bestDist) {
    double d = PtDist(p, TPt{pt->X, pt->Y});
    // Written as a negation so that a NaN distance is rejected too.
    if (!(d <= SmartTol)) return;
    if (layer >= 0 && pt->Layer != layer) return;
    // With neither layer nor table, a point of any table is accepted.
    if (layer < 0 && !table.empty()) {
        const TTableDef* t = Doc->TableOf(pt);
        if (!t || !SameTextAscii(t->id, table)) return;
    }
    if (!best || d < bestDist - 1e-9 ||
        (std::fabs(d - bestDist) <= 1e-9 && best->No.empty() && !pt->No.empty())) {
        best = pt;
        bestDist = d;
    }
}

// Points take precedence over polygons, and polygons over lines. Without a source only points are
// searched, so a bare placeholder does not pick up a surrounding parcel or line.
TMapObject* TSmartLookup::FindAt(TPt p, int32_t layer, const std::string& table) {
    if (!Doc) return nullptr;
    if (!PointsBuilt) BuildPoints();
    bool hasSource = layer >= 0 || !table.empty();
    TMapPoint* best = nullptr;
    double bestDist = 0;
    int64_t cx, cy;
    if (CellOf(p.X, PointCell, cx) && CellOf(p.Y, PointCell, cy)) {
        // The points of the strip of eastings within the tolerance, in the order of the strip.
        std::vector<int32_t> near = OffGridPoints;
        for (int64_t dx = -1; dx <= 1; ++dx)
            AppendCells(PointGrid, CellKey(cx + dx, cy - 1), CellKey(cx + dx, cy + 1), near);
        // Index order is easting order, then map order, which is the order the fallback below
        // uses, so both paths settle ties alike.
        std::sort(near.begin(), near.end());
        for (int32_t i : near) Consider(Points[static_cast<size_t>(i)], p, layer, table, best, bestDist);
    } else {
        // For a position off the grid, walks the strip of eastings within the tolerance. With a
        // NaN easting the loop ends at once and nothing is found.
        auto first = std::lower_bound(Points.begin(), Points.end(), p.X - SmartTol,
                                      [](const TMapPoint* a, double x) { return a->X < x; });
        for (auto it = first; it != Points.end() && (*it)->X <= p.X + SmartTol; ++it)
            Consider(*it, p, layer, table, best, bestDist);
    }
    // A matching point ends the search before any polygon or line list has to be built.
    if (best || !hasSource) return best;

    TCandList& list = CandidatesOf(layer, table);
    std::vector<int32_t> near = list.Always;
    if (CellOf(p.X, list.Cell, cx) && CellOf(p.Y, list.Cell, cy)) {
        AppendCells(list.Grid, CellKey(cx, cy), CellKey(cx, cy), near);
        std::sort(near.begin(), near.end()); // list order decides between equals
    } else {
        // Off the grid, every candidate is tried and the box test below does the filtering.
        near.resize(list.Items.size());
        for (size_t i = 0; i < near.size(); ++i) near[i] = static_cast<int32_t>(i);
    }
    TPolyEnt* polygon = nullptr;
    double polygonArea = 0;
    TPolyEnt* line = nullptr;
    double lineDist = 0;
    for (int32_t i : near) {
        const TCand& c = list.Items[static_cast<size_t>(i)];
        if (p.X < c.MinX - SmartTol || p.X > c.MaxX + SmartTol || p.Y < c.MinY - SmartTol ||
            p.Y > c.MaxY + SmartTol)
            continue;
        if (c.Area >= 0) {
            // The smallest containing polygon wins: of two nested ones with areas 500 and 80, the
            // one of 80. On equal areas the earlier in the map stays.
            if (PointInPolygon(p, c.Ring) && (!polygon || c.Area < polygonArea)) {
                polygon = c.Obj;
                polygonArea = c.Area;
            }
            continue;
        }
        // The condition k + 1 < size also covers an empty ring, where size - 1 would wrap around.
        // A ring of one vertex has no segment and cannot match.
        for (size_t k = 0; k + 1 < c.Ring.size(); ++k) {
            double d = DistPtSegment(p, c.Ring[k], c.Ring[k + 1]);
            if (d <= SmartTol && (!line || d < lineDist)) {
                line = c.Obj;
                lineDist = d;
            }
        }
    }
    if (polygon) return polygon;
    return line;
}

// Each distinct expression text is compiled once per lookup, which pays off when many objects
// share a template or label field.
TExprProgramPtr TSmartLookup::Compile(const std::string& expr) {
    auto it = Programs.find(expr);
    if (it != Programs.end()) return it->second;
    return Programs.emplace(expr, CompileFieldExpr(expr)).first->second;
}

TMapObject* FindSmartObject(TMapDoc* doc, TPt p, int32_t layer, const std::string& table) {
    TSmartLookup lookup(doc);
    return lookup.FindAt(p, layer, table);
}

int64_t SmartLookupMapReads() {
    return GMapReads.load();
}

// ---- placeholders ----

size_t FindPlaceholderEnd(std::string_view line, size_t open) {
    // Quoted strings are skipped, so a brace inside quotes does not close the placeholder:
    // {map('a}b')} ends at the last brace. A nested brace, a line break or an unclosed quote gives
    // npos, and the opening brace is then plain text.
    for (size_t i = open + 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '}') return i;
        if (c == '{' || c == '\n') return std::string_view::npos;
        if (c == '\'' || c == '"') {
            size_t close = line.find(c, i + 1);
            if (close == std::string_view::npos) return std::string_view::npos;
            i = close;
        }
    }
    return std::string_view::npos;
}

// Splits a body with at most one source into source, expression and decimals: "20.$area:0" gives
// layer 20, "$area" and 0. Without a source, layer is -1 and table is empty; without a format,
// decimals is -1. Lists with '|' must be resolved by the caller first.
void ParsePlaceholder(TMapDoc* doc, const std::string& body, int32_t& layer, std::string& table,
                      std::string& expr, int32_t& decimals) {
    layer = -1;
    table.clear();
    decimals = -1;
    std::string b = Trim(body);
    if (!b.empty() && b[0] == '?') b = Trim(b.substr(1));
    expr = b;
    size_t i = 0;
    if (i < b.size() && b[i] >= '0' && b[i] <= '9') {
        while (i < b.size() && b[i] >= '0' && b[i] <= '9') ++i;
        int32_t n = -1;
        // A digit after the dot means a decimal number, so "20.5+1" stays an expression while
        // "20.$area" names layer 20. A number too large for a layer also stays in the expression.
        if (i < b.size() && b[i] == '.' && (i + 1 >= b.size() || b[i + 1] < '0' || b[i + 1] > '9') &&
            ParseLayerNo(std::string_view(b).substr(0, i), n)) {
            layer = n;
            expr = b.substr(i + 1);
        }
    } else if (i < b.size() && IsNameStart(b[i])) {
        while (i < b.size() && IsNameChar(b[i])) ++i;
        if (i < b.size() && b[i] == '.' && doc) {
            // The name before the dot counts as a source only if the template has such a table;
            // otherwise the whole text remains the expression.
            const TTableDef* t = doc->Template->TableByName(b.substr(0, i));
            if (t) {
                table = t->id;
                expr = b.substr(i + 1);
            }
        }
    }
    size_t colon = expr.rfind(':');
    if (colon != std::string::npos) {
        std::string tail = expr.substr(colon + 1);
        std::string d = Trim(tail);
        int32_t n = 0;
        // The tail may have one or two characters, so decimals stays within 0 to 99. Any other
        // text after the last colon is left in the expression.
        if ((tail.size() == 1 || tail.size() == 2) && AllDigits(d) && ParseLayerNo(d, n)) {
            decimals = n;
            expr = TrimRight(expr.substr(0, colon));
        }
    }
    expr = Trim(expr);
}

// Returns false with error set when the placeholder cannot be evaluated. True with drop set means
// the whole line should vanish, and true with empty text means there is no value.
bool ExpandPlaceholder(TMapDoc* doc, const std::string& body, TPt p, TSmartLookup* lookup, TMapObject* given,
                       std::string& text, std::string& error, bool& drop) {
    text.clear();
    error.clear();
    drop = false;
    std::string b = Trim(body);
    bool optional = !b.empty() && b[0] == '?';
    if (optional) b = Trim(b.substr(1));
    size_t dot = b.find('.');
    std::string rest = dot == std::string::npos ? std::string() : b.substr(dot + 1);
    std::vector<std::string> items = SplitAt(dot == std::string::npos ? b : b.substr(0, dot), '|');
    // A single source followed by a dot needs no choice and goes straight to the parsing below.
    // "?21" without a dot comes in here, as it is a pure condition.
    if (items.size() > 1 || (optional && dot == std::string::npos)) {
        bool allSources = true;
        for (std::string& it : items) {
            it = Trim(it);
            int32_t l;
            std::string t;
            if (!SourceOf(doc, it, l, t)) allSources = false;
        }
        // If any item is not a source, '|' is taken as part of the expression and b is evaluated
        // whole.
        if (allSources) {
            bool found = false;
            for (const std::string& it : items) {
                int32_t l;
                std::string t;
                SourceOf(doc, it, l, t);
                if (Find(doc, lookup, p, l, t)) {
                    found = true;
                    if (dot == std::string::npos) return true; // a condition that holds
                    // Rebuilds the body with the first source that has an object: "21|20.$area:2"
                    // becomes "20.$area:2" when only layer 20 has one here.
                    b = it + "." + rest;
                    break;
                }
            }
            if (!found) {
                if (optional) {
                    drop = true;
                    return true;
                }
                if (dot == std::string::npos) {
                    error = "nincs objektum a hivatkozási ponton";
                } else {
                    std::string list;
                    for (const std::string& it : items) list += (list.empty() ? "" : " / ") + it;
                    error = "nincs " + list + " objektum a hivatkozási ponton";
                }
                return false;
            }
        }
    }
    int32_t layer, decimals;
    std::string table, expr;
    ParsePlaceholder(doc, b, layer, table, expr, decimals);
    if (expr.empty()) {
        error = "üres helykitöltő";
        return false;
    }
    bool hasSource = layer >= 0 || !table.empty();
    // The given object serves placeholders without a source; a named source is looked up at p even
    // when an object was given. With no source, a null object still goes on to evaluation.
    TMapObject* obj = hasSource || !given ? Find(doc, lookup, p, layer, table) : given;
    if (!obj && hasSource) {
        if (optional) {
            drop = true;
            return true;
        }
        error = layer >= 0 ? "nincs " + IntToStr(layer) + ". rétegbeli objektum a hivatkozási ponton"
                           : "nincs " + table + " objektum a hivatkozási ponton";
        return false;
    }
    TExprValue v;
    bool ok = lookup ? EvalExprAtPoint(doc, obj, p, *lookup->Compile(expr), v, error)
                     : EvalExprAtPoint(doc, obj, p, expr, v, error);
    if (!ok) return false;
    double x = 0;
    if (v.IsNull()) {
        text.clear();
    } else if (decimals >= 0 && v.AsNumber(x)) {
        text = FormatFixedInv(x, decimals);
        double back = 0;
        // Removes the sign from a rounded zero: -0.004 with two decimals would otherwise read
        // "-0.00".
        if (!text.empty() && text[0] == '-' && TryStrToFloatInv(text, back) && back == 0) text.erase(0, 1);
    } else {
        text = v.Text;
    }
    if (optional && text.empty()) drop = true;
    return true;
}

// Works line by line, since a placeholder without a value can remove its line. failed counts the
// placeholders that could not be evaluated, and firstFailure describes the first of them.
std::string ExpandSmartText(TMapDoc* doc, const std::string& tmpl, TPt p, TSmartLookup* lookup,
                            TMapObject* given, int32_t& failed, std::string& firstFailure) {
    failed = 0;
    firstFailure.clear();
    std::string result;
    for (const std::string& line : SplitAt(tmpl, '\n')) {
        std::string out;
        bool dropLine = false;
        int32_t placeholders = 0, filled = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            size_t close = line[i] == '{' ? FindPlaceholderEnd(line, i) : std::string::npos;
            if (close == std::string::npos) {
                out += line[i];
                continue;
            }
            std::string body = line.substr(i + 1, close - i - 1);
            std::string text, error;
            bool drop = false;
            ++placeholders;
            if (ExpandPlaceholder(doc, body, p, lookup, given, text, error, drop)) {
                out += text;
                if (drop) dropLine = true;
                // A '?' placeholder counts as filled even when empty, so a condition that holds,
                // which yields no text, does not remove its own line.
                if (!text.empty() || body.starts_with('?')) ++filled;
            } else {
                // A failed placeholder stays visible as written and counts as filled, so the line
                // is not dropped for lack of values.
                out += "{" + body + "}";
                ++filled;
                if (failed++ == 0) firstFailure = "{" + body + "}: " + error;
            }
            i = close;
        }
        // Drops the line on request, or when all its placeholders came out empty. Lines without
        // placeholders pass, blank ones included.
        if (dropLine || (placeholders > 0 && filled == 0)) continue;
        // Trims the gap an empty value leaves at either end: "{$name} {$code}" with no code gives
        // "P1", not "P1 ".
        if (filled < placeholders) out = Trim(out);
        if (!result.empty()) result += '\n';
        result += out;
    }
    return result;
}

// For a single text: without a shared lookup, each placeholder that needs a search walks the map
// anew. Failures are not reported and show only as unexpanded braces.
std::string ExpandLabelSmartText(TMapDoc* doc, const TTextEnt* text) {
    int32_t failed = 0;
    std::string first;
    return ExpandSmartText(doc, text->Tmpl, text->AnchorPoint(), nullptr, nullptr, failed, first);
}

namespace {
// The results go into locals first because joining the two calls directly with || would skip the
// second once the first returned true.
bool RefreshSmartAndDerivedTexts(TMapDoc* doc) {
    // Both always run, in this order.
    const bool labels = RefreshSmartLabels(doc);
    const bool objectTexts = RefreshDerivedTexts(doc);
    return labels || objectTexts;
}

// The map document asks for its text refresh through this; set once the unit is linked in.
const bool SmartTextRefreshInstalled = (SetSmartTextRefresh(&RefreshSmartAndDerivedTexts), true);
} // namespace

// Returns true only if some text really changed. The lookup is created at the first text with a
// template, so a map without any builds no index, and it stays valid through the loop because only
// Text is written.
bool RefreshSmartLabels(TMapDoc* doc) {
    std::unique_ptr<TSmartLookup> lookup;
    bool changed = false;
    for (const auto& o : doc->Objects) {
        if (typeid(*o) != typeid(TTextEnt)) continue; // an exact type test is cheap over a large map
        auto* t = static_cast<TTextEnt*>(o.get());
        if (t->Tmpl.empty()) continue;
        if (!lookup) lookup = std::make_unique<TSmartLookup>(doc);
        int32_t failed = 0;
        std::string first;
        std::string s = ExpandSmartText(doc, t->Tmpl, t->AnchorPoint(), lookup.get(), nullptr, failed, first);
        if (s != t->Text) {
            t->Text = std::move(s);
            changed = true;
        }
    }
    return changed;
}

// Describes to the user the syntax that ParsePlaceholder and ExpandPlaceholder accept, so a change
// there needs a matching change here.
std::string SmartTextHelpText() {
    static const char* const lines[] = {
        "Okos felirat: {kifejezés} vagy {forrás.kifejezés:tizedes} – a felirat hivatkozási pontján (a zászló",
        "K pontja, zászló nélkül a beszúrási pont) lévő objektum adata; minden módosítás után frissül.",
        "Forrás nélkül: a ponton lévő pont; forrás: rétegszám (20.) vagy táblanév – a réteg / tábla pontja,",
        "a pontot tartalmazó poligon, vagy a ponton átmenő vonal.",
        "Változók: $name pontszám, $code pontkód, $desc leírás, $y, $x (EOV) $z koordináták, $area terület, "
        "$perimeter kerület /",
        "hossz, $layer rétegszám; mezőnév és a mezőkalkulátor kifejezései. Példa: {$name}, Y={$y:2}, "
        "T={20.$area:0} m²",
        "Több forrás: {21|20.$area:2} – az első, amelyiknek van objektuma a ponton; a térkép adata: "
        "{map('MEZŐ')}.",
        "Elhagyható: ({?21.$area:2} m²) – ha nincs objektum / érték, a sor elmarad; feltétel: {?21}(…) – a "
        "sor csak",
        "akkor jelenik meg, ha a ponton van 21. rétegbeli objektum.",
        "A nem értékelhető helykitöltő változatlanul marad.",
    };
    std::string out;
    for (const char* l : lines) {
        if (!out.empty()) out += "\r\n";
        out += l;
    }
    return out;
}

// ---- symbol texts and layer labels ----

namespace {

// Continues behind the inserted text, so a replacement that contains the search text is not
// replaced again. The search text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t k = 0; (k = s.find(from, k)) != std::string::npos; k += to.size())
        s.replace(k, from.size(), to);
    return s;
}

// The UTF-8 form of the paragraph sign, which stands for a line break in symbol texts and label
// fields.
const std::string Pilcrow = "\xC2\xB6";

// Asked once per refresh, so that templates without symbol texts skip the symbol work for every
// object.
bool TemplateHasSymbolTexts(const TTemplate& tpl) {
    for (const auto& s : tpl.Symbols)
        for (const TSymElem& e : s->Elems)
            if (e.kind == seText) return true;
    return false;
}

} // namespace

bool SameStringArrays(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return a == b;
}

// Recomputes two results per object: RuleLabelTexts from the text elements of its symbol, and
// LabelText from the label field of its layer. Returns true if either changed on any object.
bool RefreshDerivedTexts(TMapDoc* doc) {
    bool symbolTexts = TemplateHasSymbolTexts(*doc->Template);
    std::unique_ptr<TSmartLookup> lookup;
    auto sharedLookup = [&] {
        if (!lookup) lookup = std::make_unique<TSmartLookup>(doc);
        return lookup.get();
    };
    bool changed = false;
    for (const auto& o : doc->Objects) {
        TMapObject* obj = o.get();
        const TObjClass cls = ClassOf(obj);
        if (cls == TObjClass::Text) continue;
        // The anchor only when a text needs it: most objects of a large map have none.
        TPt anchor;
        // -1 means not asked yet, 0 no anchor, 1 anchor found. Read anchor only after hasAnchor()
        // has returned true.
        int anchorState = -1;
        auto hasAnchor = [&] {
            if (anchorState < 0) anchorState = doc->ObjectAnchor(obj, anchor) ? 1 : 0;
            return anchorState == 1;
        };
        std::vector<std::string> texts;
        if (symbolTexts && (cls == TObjClass::Point || cls == TObjClass::Symbol) && hasAnchor()) {
            if (const TSymbol* sym = doc->SymbolOf(obj)) {
                for (const TSymElem& e : sym->Elems) {
                    if (e.kind != seText) continue;
                    int32_t failed = 0;
                    std::string first;
                    // The object itself is passed as the given one, so a placeholder without a
                    // source reads this object and not another point at the same place.
                    std::string s = ExpandSmartText(doc, ReplaceAll(e.text, Pilcrow, "\n"), anchor,
                                                    sharedLookup(), obj, failed, first);
                    // A failed text is stored as an empty string rather than left out, so each
                    // entry keeps its position among the symbol's text elements.
                    texts.push_back(failed > 0 ? std::string() : s);
                }
            }
        }
        // Compared even when texts is empty, so old texts are cleared once the symbol no longer
        // has any.
        if (!SameStringArrays(texts, obj->RuleLabelTexts)) {
            obj->RuleLabelTexts = std::move(texts);
            changed = true;
        }
        const TLayerDef* layer = doc->LayerOf(obj);
        if (layer && IsFieldExpression(layer->labelField)) {
            if (!hasAnchor()) continue;
            std::string lf = ReplaceAll(ReplaceAll(layer->labelField, Pilcrow, "\n"), "\\n", "\n");
            std::string label;
            const TTableDef* table = doc->TableOf(obj);
            // Three forms are tried in turn: a text with placeholders, the plain name of a table
            // field, and a bare expression. If the bare expression fails, the label shows the
            // label field's own text.
            if (IsSmartText(lf)) {
                int32_t failed = 0;
                std::string first;
                label = ExpandSmartText(doc, lf, anchor, sharedLookup(), obj, failed, first);
            } else if (table && table->FieldByName(lf)) {
                label = doc->GetFieldValue(obj, lf);
            } else {
                std::string error;
                bool drop = false;
                if (!ExpandPlaceholder(doc, lf, anchor, sharedLookup(), obj, label, error, drop)) label = lf;
            }
            if (label != obj->LabelText) {
                obj->LabelText = std::move(label);
                changed = true;
            }
        } else if (!obj->LabelText.empty()) {
            obj->LabelText.clear();
            changed = true;
        }
    }
    return changed;
}

// Lists the plain names used in the symbol's texts that the object's table has no field for, in
// order of first use and without case duplicates. "{KOD} {20.$area} {kod}" gives just KOD if the
// table lacks it.
std::vector<std::string> CollectSmartAttrNames(TMapDoc* doc, const TMapObject* obj) {
    std::vector<std::string> names;
    if (!dynamic_cast<const TMapPoint*>(obj) && !dynamic_cast<const TSymbolEnt*>(obj)) return names;
    const TSymbol* sym = doc->SymbolOf(obj);
    if (!sym) return names;
    const TTableDef* table = doc->TableOf(obj);
    for (const TSymElem& e : sym->Elems) {
        if (e.kind != seText) continue;
        const std::string& s = e.text;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '{') continue;
            size_t close = FindPlaceholderEnd(s, i);
            if (close == std::string::npos) continue;
            std::string body = Trim(s.substr(i + 1, close - i - 1));
            i = close;
            if (!body.empty() && body[0] == '?') body = Trim(body.substr(1));
            if (body.find('|') != std::string::npos) continue;
            int32_t layer, decimals;
            std::string src, expr;
            ParsePlaceholder(doc, body, layer, src, expr, decimals);
            // Names with a source belong to another object, and variables such as $name fail the
            // name test because of the '$'.
            if (layer >= 0 || !src.empty() || expr.empty() || !IsNameStart(expr[0])) continue;
            // Accepts a single bare name only; an expression such as A+B contributes nothing.
            if (!std::all_of(expr.begin(), expr.end(), IsNameChar)) continue;
            std::string u = UpperAscii(expr);
            // These words are not reported as attribute names, whatever their case.
            if (u == "NULL" || u == "TRUE" || u == "FALSE" || u == "TERULET" || u == "HOSSZ" || u == "RETEG")
                continue;
            if (table && table->FieldByName(expr)) continue;
            bool known = std::any_of(names.begin(), names.end(),
                                     [&](const std::string& n) { return SameTextAscii(n, expr); });
            if (!known) names.push_back(expr);
        }
    }
    return names;
}

std::vector<std::string> SmartLabelFieldNames(TMapDoc* doc, const TMapObject* obj) {
    return CollectSmartAttrNames(doc, obj);
}

// Compares without regard to case. A field that the object's table already has gives false,
// because the collected list leaves those out.
bool SmartLabelUsesField(TMapDoc* doc, const TMapObject* obj, const std::string& name) {
    for (const std::string& n : SmartLabelFieldNames(doc, obj))
        if (SameTextAscii(n, name)) return true;
    return false;
}

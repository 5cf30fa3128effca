/*
 * Picks map objects in three ways and merges the result with what is selected already.
 * SelectByExpression judges objects against a compiled condition, in blocks of the object list
 * that may run on several threads. SelectByLocation compares shapes with reference objects through
 * the TLocGeom that BuildLocGeom makes, and SelectByRelation links points with the objects built
 * on them or placed at them. Each of the three gives its ids in map order, and ApplySelection
 * combines such a list with the current selection. BuildValueCondition and JoinConditions write
 * condition text from a field, an operator and a value.
 */
#include "data/uSelectExpr.h"

#include "data/uExprText.h"
#include "data/uFieldExpr.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "model/uThreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

const std::array<const char*, 4> SelectModeText = {"Új kijelölés", "Hozzáadás a kijelöléshez",
                                                   "Eltávolítás a kijelölésből", "Szűkítés a kijelöltekre"};
const std::array<const char*, 11> ValueOpText = {"",  "=",           "≠",       "<",    "≤",       ">",
                                                 "≥", "tartalmazza", "kezdete", "üres", "nem üres"};
const std::array<const char*, 9> ValueVariables = {"$layer", "$name", "$code", "$desc",  "$z",
                                                   "$x",     "$y",    "$area", "$length"};

namespace {
using TIdSet = std::unordered_set<int32_t>;

// A point nearer than this to a ring counts as lying on it, in the map's own length unit.
// PointVsArea and SegmentsMeet share it, so that both agree on what touching is.
constexpr double OnEdge = 0.001;
// Slack for rounding: on the 0 to 1 position along a segment in SegmentsMeet, and on the length
// compared in SelectByLocation.
constexpr double Margin = 1e-9;
constexpr double MinTolerance = 1e-6;
constexpr double ArcStep = 0.01;

// Cuts blanks and control characters, all bytes up to 32, from both ends. The unsigned casts
// matter: where char is signed, the bytes of accented UTF-8 letters would be negative and be cut
// too.
std::string Trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return std::string(s.substr(b, e - b));
}

// Compares byte by byte, which is enough for the ASCII variable names it is used with. The casts
// are needed because std::tolower is undefined for negative values other than EOF.
bool LowerEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A name of ASCII letters, digits, "_" and "$" stays bare, so variables such as $area are not
// quoted. Any other name, an empty one or one with a blank or an accented letter, goes between
// double quotes.
std::string QuoteFieldName(const std::string& name) {
    bool bare = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$';
    });
    return bare ? name : "\"" + name + "\"";
}

// Doubles each single quote so that it does not end the literal: 5' becomes 5''. The caller adds
// the outer quotes.
std::string DoubleQuotes(const std::string& v) {
    std::string out;
    for (char c : v) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string QuoteTextLiteral(const std::string& v) {
    return "'" + DoubleQuotes(v) + "'";
}

// BuildValueCondition puts its own "%" round this text as wildcards. A "%" typed in the value
// would act as one more, matching any run, so it is turned into "_", which keeps it to one
// character.
std::string EscapeLikeText(std::string v) {
    std::replace(v.begin(), v.end(), '%', '_');
    return DoubleQuotes(v);
}

// Objects come in runs of a few tables and layers: the answers for each layer number and table name
// are kept, so that a walk over the map does not search the template's lists for each object. The
// template must not change meanwhile.
class TOwnerMemo {
public:
    explicit TOwnerMemo(const TMapDoc& doc) : Doc(doc) {}

    // As ObjectSelectable.
    bool Selectable(const TMapObject* o) { return LayerOf(o).Selectable; }

    // As TMapDoc::TableOf: by the table the object names, else by its layer number.
    const TTableDef* Table(const TMapObject* o) {
        // An object naming no table gets its table through its layer, so the answer is kept with
        // the layer's state and looked up only when first asked for.
        if (o->Table.empty()) {
            TLayerState& layer = LayerOf(o);
            if (!layer.TableFound) {
                layer.Table = Doc.TableOf(o);
                layer.TableFound = true;
            }
            return layer.Table;
        }
        if (!HasName || !SameBytes(o->Table, LastName)) {
            auto it = Named.find(o->Table);
            // A name without a table is kept as nullptr too, so it is not looked up again for the
            // next object.
            if (it == Named.end()) it = Named.emplace(o->Table, Doc.TableOf(o)).first;
            LastName = o->Table;
            LastNamed = it->second;
            HasName = true;
        }
        return LastNamed;
    }

private:
    struct TLayerState {
        bool Selectable = true;
        // Tells "looked up, no table" from "not looked up yet", as Table is nullptr in both cases.
        bool TableFound = false;
        const TTableDef* Table = nullptr; // of an object naming no table
    };

    TLayerState& LayerOf(const TMapObject* o) {
        // A run of objects on one layer is answered by this comparison without hashing. LastLayer
        // must be tested as well, because LastLayerNo starts as 0, which an object's layer number
        // may equal.
        if (!LastLayer || o->Layer != LastLayerNo) {
            auto it = Layers.find(o->Layer);
            if (it == Layers.end()) {
                // A layer number without a definition counts as selectable; a defined layer must
                // be visible and not locked.
                const TLayerDef* layer = Doc.LayerOf(o);
                it =
                    Layers.emplace(o->Layer, TLayerState{!layer || (layer->visible && !layer->locked)}).first;
            }
            LastLayerNo = o->Layer;
            LastLayer = &it->second;
        }
        return *LastLayer;
    }

    const TMapDoc& Doc;
    // Node-based: a state keeps its address while others are added.
    std::unordered_map<int32_t, TLayerState> Layers;
    std::unordered_map<std::string, const TTableDef*> Named;
    int32_t LastLayerNo = 0;
    TLayerState* LastLayer = nullptr;
    bool HasName = false;
    std::string LastName;
    const TTableDef* LastNamed = nullptr;
};

// What the condition gives every object of a table without a run: whether it stops at a field the
// table lacks (nullptr: of no table).
struct TTableAnswer {
    const TTableDef* Table = nullptr;
    bool Stops = false;
    std::string Message;
};

// An object the condition is to judge: its place in the map's list and its own table's answer.
struct TCandidate {
    size_t At;
    const TTableAnswer* Own;
};

// Small enough that the blocks of a map's busy middle share out evenly among the cores.
constexpr size_t Block = 4096;

// Rounds up, so a last part-filled block counts: 10000 objects give 14095 / 4096 = 3 blocks, the
// third with 1808 objects. An empty map gives 0.
size_t BlockCount(const TMapDoc& doc) {
    return (doc.Objects.size() + Block - 1) / Block;
}

// The objects of block b of the map's list that are of table (nullptr: of any table) and can be
// found, in list order. Only each object's table and layer are read, and the template's lookups are
// frozen by the caller, so blocks may be walked on several threads: the walk waits for memory,
// object after object.
void FindBlockCandidates(const TMapDoc& doc, const TTableDef* table,
                         const std::unordered_map<const TTableDef*, const TTableAnswer*>& answers, size_t b,
                         std::vector<TCandidate>& out) {
    // Made anew for each block, so threads walking different blocks share no memo and need no
    // lock.
    TOwnerMemo owners(doc);
    const TTableDef* lastTable = nullptr;
    const TTableAnswer* lastAnswer = nullptr;
    out.clear();
    for (size_t i = b * Block, end = std::min(doc.Objects.size(), i + Block); i < end; ++i) {
        const TMapObject* o = doc.Objects[i].get();
        if (i + 16 < end) __builtin_prefetch(doc.Objects[i + 16].get());
        const TTableDef* own = owners.Table(o);
        if ((table && own != table) || !owners.Selectable(o)) continue;
        // Objects of one table mostly follow each other, so the map is asked only on a change. The
        // test of lastAnswer forces the first lookup: an object of no table has own equal to the
        // starting lastTable, both nullptr.
        if (!lastAnswer || own != lastTable) {
            lastTable = own;
            // at() throws for a table without an entry, so the caller must enter every table of
            // the template and nullptr before the walk.
            lastAnswer = answers.at(own);
        }
        out.push_back({i, lastAnswer});
    }
}

// Every block's candidates, the blocks walked on all cores.
std::vector<std::vector<TCandidate>>
FindCandidates(const TMapDoc& doc, const TTableDef* table,
               const std::unordered_map<const TTableDef*, const TTableAnswer*>& answers) {
    const size_t blocks = BlockCount(doc);
    std::vector<std::vector<TCandidate>> found(blocks);
    // Each chunk writes only its own element of found, whose size is fixed beforehand. Up to two
    // blocks are walked on one core.
    RunChunks(blocks, blocks > 2 ? UsableCores() : 1,
              [&](size_t b) { FindBlockCandidates(doc, table, answers, b, found[b]); });
    return found;
}

// Judging the candidates waits mostly for memory: each object, its list of lines and a long line's
// text lie apart. They are asked for some candidates ahead, one step of the chain at a time, so that
// they arrive while the ones before them are judged.
[[gnu::always_inline]] inline void AskAhead(const TMapDoc& doc, const std::vector<TCandidate>& c, size_t k) {
    constexpr size_t Far = 12, Near = 8, Next = 4;
    const size_t n = c.size();
    // A candidate whose table stops the condition is answered without reading the object, so there
    // is nothing to ask for.
    if (k + Far < n && !c[k + Far].Own->Stops) {
        const TMapObject* o = doc.Objects[c[k + Far].At].get();
        __builtin_prefetch(o);
        __builtin_prefetch(&o->Attrs);
    }
    if (k + Near < n && !c[k + Near].Own->Stops) {
        const TAttrList& attrs = doc.Objects[c[k + Near].At]->Attrs;
        // An empty list has no first or last element to take the address of.
        if (!attrs.Empty()) {
            __builtin_prefetch(&*attrs.begin());
            __builtin_prefetch(&*(attrs.end() - 1));
        }
    }
    if (k + Next < n && !c[k + Next].Own->Stops)
        for (const std::string& line : doc.Objects[c[k + Next].At]->Attrs) __builtin_prefetch(line.data());
}

// What the condition gave the candidates of one block, judged in list order up to the first
// whose answer ends the whole selection.
struct TBlockVerdict {
    TIdArray Ids;
    bool Evaluated = false; // an object was judged
    std::string Missing;    // the first answer that the object's table lacks a field
    bool Ends = false;      // the selection fails with Message
    std::string Message;
};

// Appends to v what each candidate gives: 0 takes the object, 1 leaves it out, 2 means its table
// lacks a field, and any other answer is a failure that ends the selection. The block may be
// judged on a worker thread, so program, cache and v must not be in use by another one.
void JudgeBlock(TMapDoc& doc, const TTableDef* table, const std::vector<TCandidate>& block,
                const TExprProgram& program, TExprCache& cache, TBlockVerdict& v) {
    std::string error;
    for (size_t k = 0; k < block.size(); ++k) {
        AskAhead(doc, block, k);
        const TCandidate& c = block[k];
        const TTableAnswer& own = *c.Own;
        TMapObject* o = doc.Objects[c.At].get();
        // A table known to stop gives answer 2 at once, with the message found beforehand, and
        // error is then not set.
        switch (own.Stops ? 2 : EvalOwnCheckCondition(&doc, own.Table, o, program, cache, error)) {
        case 0:
            v.Evaluated = true;
            v.Ids.push_back(o->Id);
            break;
        case 1:
            v.Evaluated = true;
            break;
        case 2:
            // With one table chosen a missing field fails the whole selection, as every candidate
            // is of that table. Without one, other tables may have the field, so the first message
            // is only remembered and the walk goes on.
            if (table) {
                v.Ends = true;
                v.Message = own.Stops ? own.Message : error;
                return;
            }
            if (v.Missing.empty()) v.Missing = own.Stops ? own.Message : error;
            break;
        default:
            v.Ends = true;
            v.Message = error;
            return;
        }
    }
}

// A value cell read as every typed number is ("1 000", "1 234,5", "+800"); the literal is written
// in the expression language's plain form, so an exponent form stays a text.
bool TryNumberLiteral(const std::string& value, std::string& literal) {
    std::string s;
    if (!TypedNumberToInv(value, s)) return false;
    // The sign is dropped, so "+800" is written as 800.
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    if (s.empty()) return false;
    // Only digits, points and a leading minus may remain. Anything else makes the function return
    // false with literal untouched, and the caller keeps its quoted text.
    for (size_t i = 0; i < s.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || (i == 0 && s[i] == '-')))
            return false;
    literal = s;
    return true;
}
} // namespace

// Returns false with a message and no ids when the condition is empty or invalid, when judging
// fails, or when no object could be judged because fields were missing. A condition that matches
// nothing is a success with empty ids.
bool SelectByExpression(TMapDoc& doc, const TTableDef* table, const std::string& expression, TIdArray& ids,
                        std::string& message) {
    ids.clear();
    message.clear();
    if (Trimmed(expression).empty()) {
        message = "nincs megadva feltétel";
        return false;
    }
    if (!ValidateFieldExpr(expression, message)) return false;
    TExprCache cache(&doc);
    doc.BeginParentIndex();
    // Closes the parent index on each way out, the early returns and an exception included. Being
    // declared after cache, it runs before the cache is destroyed.
    struct TEnd {
        TMapDoc& D;
        ~TEnd() { D.EndParentIndex(); }
    } end{doc};
    // Compiled once, each object's table found once per table name or layer, and the objects of a
    // table that lacks a field the condition stops at answered without a run.
    const TExprProgram& program = cache.CompiledProgram(expression);
    // Must stand before the first table and layer lookup of the walk and last until the threads
    // are done.
    const TTemplate::TLookupScope lookups(*doc.Template);
    // Each table's answer found beforehand, for the walk on all cores.
    std::vector<TTableAnswer> answers(doc.Template->Tables.size() + 1);
    std::unordered_map<const TTableDef*, const TTableAnswer*> answerOf;
    for (size_t t = 0; t < answers.size(); ++t) {
        TTableAnswer& a = answers[t];
        a.Table = t == 0 ? nullptr : doc.Template->Tables[t - 1].get();
        a.Stops = OwnCheckStopsAtUnknownField(&doc, a.Table, program, cache, a.Message);
        answerOf.emplace(a.Table, &a);
    }
    const size_t blocks = BlockCount(doc);
    std::vector<TBlockVerdict> verdicts(blocks);
    // Threads pay only from three blocks up, that is from 8193 objects. The condition must also
    // read nothing but its own object.
    if (blocks > 2 && ExprReadsOnlyItsObject(*doc.Template, program)) {
        // Each object's run reads that object alone: the blocks are found and judged on all cores,
        // each thread with a cache of its own (made here: a cache marks the map's parent index in
        // use), and their verdicts read in list order below.
        const size_t threads = std::min(blocks, UsableCores());
        std::vector<std::unique_ptr<TExprCache>> caches;
        std::vector<const TExprProgram*> programs{&program};
        // Starts at 1 because thread 0 uses the cache and program made above; thread t therefore
        // finds its cache at caches[t - 1].
        for (size_t t = 1; t < threads; ++t) {
            caches.push_back(std::make_unique<TExprCache>(&doc));
            programs.push_back(&caches.back()->CompiledProgram(expression));
        }
        std::vector<std::vector<TCandidate>> candidates(threads);
        // The lowest block known to end the selection; the value blocks means none so far.
        std::atomic<size_t> firstStop{blocks};
        RunChunksOnThreads(blocks, threads, [&](size_t t, size_t b) {
            // Blocks after one that ends the selection are never read.
            if (b > firstStop.load()) return;
            // The list belongs to the thread and is cleared and filled again for each block, which
            // saves an allocation per block.
            FindBlockCandidates(doc, table, answerOf, b, candidates[t]);
            JudgeBlock(doc, table, candidates[t], *programs[t], t == 0 ? cache : *caches[t - 1], verdicts[b]);
            if (!verdicts[b].Ends) return;
            size_t seen = firstStop.load();
            // Lowers firstStop to b unless a lower block is there already. If blocks 7 and 3 both
            // end the selection, 3 stays whichever thread is first. Blocks before it are still
            // judged, as one of them may hold an earlier failure, so the message is the one a
            // single thread would give.
            while (b < seen && !firstStop.compare_exchange_weak(seen, b)) {
            }
        });
    } else {
        // A run may read other objects or fill the cache's map-wide answers: one thread judges.
        std::vector<std::vector<TCandidate>> candidates = FindCandidates(doc, table, answerOf);
        for (size_t b = 0; b < blocks; ++b) {
            JudgeBlock(doc, table, candidates[b], program, cache, verdicts[b]);
            // The verdicts of later blocks stay empty; the merge below returns at this block
            // before reaching them.
            if (verdicts[b].Ends) break;
        }
    }
    bool evaluated = false;
    std::string missing;
    size_t count = 0;
    for (const TBlockVerdict& v : verdicts) count += v.Ids.size();
    ids.reserve(count);
    // Read in block order, which is the map's order, so the ids do not depend on which thread was
    // faster. Ids of blocks before a failing one are thrown away.
    for (TBlockVerdict& v : verdicts) {
        if (v.Ends) {
            ids.clear();
            message = std::move(v.Message);
            return false;
        }
        ids.insert(ids.end(), v.Ids.begin(), v.Ids.end());
        evaluated = evaluated || v.Evaluated;
        if (missing.empty()) missing = std::move(v.Missing);
    }
    // Missing fields are an error only if not one object could be judged. If some table has the
    // field, objects of the others are just left out.
    if (!evaluated && !missing.empty()) {
        ids.clear();
        message = missing;
        return false;
    }
    return true;
}

// Rebuilds selection from the objects' own Selected flags, not from what the array held before.
// The result is in map order, and a found id no longer in the map drops out.
void ApplySelection(TIdArray& selection, const TMapDoc& doc, const TIdArray& found, TSelectMode mode) {
    // Copied before selection is cleared, so found may be the very same array.
    TIdSet set(found.begin(), found.end());
    selection.clear();
    selection.reserve(doc.Objects.size());
    for (const auto& o : doc.Objects) {
        bool f = set.contains(o->Id), s = o->Selected;
        // The last branch is the narrowing mode: selected before and found now.
        bool keep = mode == smNew ? f : mode == smAdd ? (f || s) : mode == smRemove ? (s && !f) : (s && f);
        if (keep) selection.push_back(o->Id);
    }
}

// Writes one condition, or an empty text when there is nothing to ask: no operator and no value,
// or an ordering operator without a value. JoinConditions skips such empty texts.
void BuildValueCondition(std::string& text, const std::string& fieldName, TValueOp op,
                         const std::string& value, bool numeric) {
    text.clear();
    if (op == voNone) {
        // A value without an operator is meant as equality.
        if (value.empty()) return;
        op = voEq;
    }
    const std::string f = QuoteFieldName(fieldName);
    std::string number;
    const bool isNumber = TryNumberLiteral(value, number);
    std::string literal = QuoteTextLiteral(value);
    // Equality uses the bare number only for a numeric field or variable. For a text field "007"
    // stays '007', so that the zeros count.
    if ((op == voEq || op == voNe) && (numeric || IsNumericVariable(fieldName)) && isNumber) literal = number;
    // The ordering operators take a number whenever the value reads as one, whatever the field's
    // type is: "+800" with voLt gives f < 800. The test relies on voLt, voLe, voGt and voGe
    // following each other, as does the index into compare.
    if (op >= voLt && op <= voGe && isNumber) literal = number;
    static const char* const compare[] = {" < ", " <= ", " > ", " >= "};
    switch (op) {
    case voEq:
        // Without a value, equality asks for an empty field instead of comparing with ''.
        text = value.empty() ? f + " IS NULL" : f + " = " + literal;
        break;
    case voNe:
        // A comparison with NULL is not true in SQL terms, so objects with an empty field are
        // added explicitly. The parentheses keep the OR together when JoinConditions puts an AND
        // beside it.
        text = value.empty() ? f + " IS NOT NULL" : "(" + f + " <> " + literal + " OR " + f + " IS NULL)";
        break;
    case voLt:
    case voLe:
    case voGt:
    case voGe:
        if (!value.empty()) text = f + compare[op - voLt] + literal;
        break;
    case voContains:
        text = f + " ILIKE '%" + EscapeLikeText(value) + "%'";
        break;
    case voStarts:
        text = f + " ILIKE '" + EscapeLikeText(value) + "%'";
        break;
    case voEmpty:
        text = f + " IS NULL";
        break;
    case voNotEmpty:
        text = f + " IS NOT NULL";
        break;
    default:
        break;
    }
}

// Adds no parentheses of its own, so a condition with an OR inside must bring them. Empty
// conditions leave no stray AND or OR behind.
void JoinConditions(std::string& text, const std::vector<std::string>& conditions, bool any) {
    text.clear();
    for (const auto& c : conditions) {
        if (c.empty()) continue;
        if (!text.empty()) text += any ? " OR " : " AND ";
        text += c;
    }
}

TValueOp ValueOpFromText(std::string_view text) {
    // Starts at 1 because entry 0 is the empty text of voNone. The index becomes the operator, so
    // ValueOpText must stay in the order of TValueOp.
    for (size_t i = 1; i < ValueOpText.size(); ++i)
        if (text == ValueOpText[i]) return static_cast<TValueOp>(i);
    return voNone;
}

// Everything but a text field counts as numeric; without a field the answer is false.
bool IsNumericField(const TFieldDef* field) {
    return field && field->type != ftString;
}

// Works by exclusion: a name with "$" is numeric unless it is one of the three text variables, so
// a new text variable must be added here.
bool IsNumericVariable(std::string_view name) {
    return name.starts_with('$') && !LowerEquals(name, "$name") && !LowerEquals(name, "$code") &&
           !LowerEquals(name, "$desc");
}

// ---- location geometry
namespace {
// Rings of an area are closed by wrapping from the last point to the first. A repeated first point
// at the end would add a segment of no length, so it is removed when within 1e-9.
TPtArray DropClosingPoint(TPtArray pts) {
    if (pts.size() >= 2 && std::hypot(pts.back().X - pts.front().X, pts.back().Y - pts.front().Y) <= 1e-9)
        pts.pop_back();
    return pts;
}

// Four points give 4 segments in an area, with the closing one, and 3 in an open line. A single
// point gives none, so point-like objects are judged by their vertex alone.
size_t LocSegmentCount(const TLocGeom& g, size_t ring) {
    size_t n = g.Rings[ring].size();
    if (n < 2) return 0;
    return g.IsArea ? n : n - 1;
}

// Calls f for each segment until it returns true, and tells whether it did. ForEachVertex works
// the same way; a callback that has to see everything returns false.
template <class F> bool ForEachSegment(const TLocGeom& g, F&& f) {
    for (size_t r = 0; r < g.Rings.size(); ++r) {
        const TPtArray& ring = g.Rings[r];
        const size_t n = ring.size(), count = LocSegmentCount(g, r);
        for (size_t k = 0; k < count; ++k)
            if (f(ring[k], ring[(k + 1) % n])) return true;
    }
    return false;
}

template <class F> bool ForEachVertex(const TLocGeom& g, F&& f) {
    for (const auto& ring : g.Rings)
        for (TPt p : ring)
            if (f(p)) return true;
    return false;
}

TPt Mid(TPt a, TPt b) {
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}
} // namespace

// Brings an object to rings of points, with IsArea telling whether they enclose a surface. Points,
// texts and symbols become one ring of one point. On false the geometry is incomplete and must not
// be used; on true the first ring has at least one point, which PointVsArea and GeomTouchesArea
// count on.
bool BuildLocGeom(const TMapDoc& doc, const TMapObject* obj, TLocGeom& geom) {
    geom = TLocGeom();
    if (auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        geom.Rings.push_back({{p->X, p->Y}});
    } else if (auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        geom.Rings.push_back({{t->X, t->Y}});
    } else if (auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        geom.Rings.push_back({{s->X, s->Y}});
    } else if (auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        if (poly->Kind != okPolyline && poly->Kind != okPolygon) return false;
        if (poly->Rings.empty()) return false;
        // A closed polyline counts as an area like a polygon, but only its first ring is taken.
        geom.IsArea = poly->IsPolygon() || poly->IsClosed();
        if (poly->IsPolygon()) {
            for (int32_t r = 0; r < static_cast<int32_t>(poly->Rings.size()); ++r)
                geom.Rings.push_back(DropClosingPoint(doc.RingCoords(poly, r)));
        } else {
            TPtArray ring = doc.RingCoords(poly, 0);
            geom.Rings.push_back(poly->IsClosed() ? DropClosingPoint(std::move(ring)) : std::move(ring));
        }
        // Fewer than three points enclose nothing: a closed line A, B, A is left with A and B and
        // is treated as a plain line.
        if (geom.IsArea && geom.Rings[0].size() < 3) geom.IsArea = false;
    } else if (auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        TPtArray ring = doc.ArcPoints(arc, ArcStep);
        geom.IsArea = arc->IsCircle();
        geom.Rings.push_back(arc->IsCircle() ? DropClosingPoint(std::move(ring)) : std::move(ring));
    } else {
        return false;
    }
    if (geom.Rings.empty() || geom.Rings[0].empty()) return false;
    geom.Box = BoxEmpty();
    for (const auto& ring : geom.Rings)
        if (!ring.empty()) BoxExtendBox(geom.Box, BoxOfPoints(ring));
    return true;
}

// Gives 1 inside, 0 on an edge and -1 outside; the area needs at least one ring. Ring 0 is the
// outline, the later ones are holes.
int32_t PointVsArea(TPt p, const TLocGeom& area) {
    // The edges are tested first, over all rings, so that a point within OnEdge of the outline or
    // of a hole is 0 whichever side it falls on.
    for (const auto& ring : area.Rings)
        if (!ring.empty() && DistPtPolyline(p, ring, true) < OnEdge) return 0;
    if (!PointInPolygon(p, area.Rings[0])) return -1;
    // A point in a hole is outside. For an outline from 0 to 10 with a hole from 4 to 6, (5, 5)
    // gives -1 and (2, 2) gives 1.
    for (size_t r = 1; r < area.Rings.size(); ++r)
        if (area.Rings[r].size() >= 3 && PointInPolygon(p, area.Rings[r])) return -1;
    return 1;
}

// Not strict, touching is enough; strict, the segments must truly cross, away from their ends.
bool SegmentsMeet(TPt a1, TPt a2, TPt b1, TPt b2, bool strict) {
    TPt x;
    double t = 0, u = 0;
    // The sign turns the margin round: strict shrinks the allowed range at both ends, otherwise it
    // grows a little beyond 0 and 1.
    const double m = strict ? Margin : -Margin;
    if (LineIntersection(a1, a2, b1, b2, x, t, u) && m < t && t < 1 - m && m < u && u < 1 - m) {
        if (!strict) return true;
        // A crossing this near to an end is only a touch, such as a corner lying on the other
        // segment, so it does not count as strict.
        for (TPt e : {a1, a2, b1, b2})
            if (std::hypot(x.X - e.X, x.Y - e.Y) <= OnEdge) return false;
        return true;
    }
    if (strict) return false;
    // Catches what the intersection misses: an end that stops just short of the other segment, or
    // segments lying along each other.
    return DistPtSegment(a1, b1, b2) < OnEdge || DistPtSegment(a2, b1, b2) < OnEdge ||
           DistPtSegment(b1, a1, a2) < OnEdge || DistPtSegment(b2, a1, a2) < OnEdge;
}

// Compares each segment with each other one, so the cost is the product of both counts.
// SelectByLocation compares boxes first for this reason.
bool AnySegmentsMeet(const TLocGeom& g, const TLocGeom& h, bool strict) {
    return ForEachSegment(g, [&](TPt a1, TPt a2) {
        return ForEachSegment(h, [&](TPt b1, TPt b2) { return SegmentsMeet(a1, a2, b1, b2, strict); });
    });
}

// Three cases in turn: a vertex of g in or on the area, edges that meet, and an area lying wholly
// inside g. Only the first two can apply to a point or an open line.
bool GeomTouchesArea(const TLocGeom& g, const TLocGeom& area) {
    if (ForEachVertex(g, [&](TPt v) { return PointVsArea(v, area) >= 0; })) return true;
    if (AnySegmentsMeet(g, area, false)) return true;
    // No edges meet by now, so the outline lies entirely on one side of g and one of its vertices
    // answers for all.
    return g.IsArea && PointVsArea(area.Rings[0][0], g) >= 0;
}

// True when no tested point is outside and at least one is strictly inside, so an object running
// only along the edge is not within.
bool GeomWithinArea(const TLocGeom& g, const TLocGeom& area) {
    bool inside = false, outside = false;
    auto judge = [&](TPt p) {
        int32_t r = PointVsArea(p, area);
        if (r < 0) outside = true;
        if (r > 0) inside = true;
        return outside;
    };
    for (size_t r = 0; r < g.Rings.size() && !outside; ++r) {
        const TPtArray& ring = g.Rings[r];
        for (TPt p : ring)
            if (judge(p)) break;
        const size_t n = ring.size(), count = LocSegmentCount(g, r);
        // Midpoints find what vertices alone miss: a line with both ends on the edge may pass
        // inside, or outside across a notch.
        for (size_t k = 0; k < count && !outside; ++k) judge(Mid(ring[k], ring[(k + 1) % n]));
    }
    if (outside || !inside) return false;
    // An edge may leave the area and return between the tested points; a true crossing shows it.
    if (AnySegmentsMeet(g, area, true)) return false;
    if (!g.IsArea) return true;
    // An area drawn round a hole has all its vertices inside and crosses nothing, yet it covers
    // the hole. One point of the hole strictly inside g gives it away.
    for (size_t r = 1; r < area.Rings.size(); ++r)
        if (!area.Rings[r].empty() && PointVsArea(area.Rings[r][0], g) == 1) return false;
    return true;
}

// For a square from 0 to 10 the line from (0, 5) to (5, 0) has both ends on the edge, but its
// midpoint (2.5, 2.5) is inside, so the answer is false.
bool GeomOnBoundary(const TLocGeom& g, const TLocGeom& area) {
    if (ForEachVertex(g, [&](TPt v) { return PointVsArea(v, area) != 0; })) return false;
    return !ForEachSegment(g, [&](TPt a, TPt b) { return PointVsArea(Mid(a, b), area) != 0; });
}

// Measures to the lines only, so a point inside an area gets its distance to the edge, not 0;
// GeomDistance rules that case out first. Without any points the answer is MaxDouble.
double DistToGeom(const TLocGeom& g, TPt p) {
    double best = MaxDouble;
    for (const auto& ring : g.Rings)
        if (!ring.empty()) best = std::min(best, DistPtPolyline(p, ring, g.IsArea));
    return best;
}

double GeomDistance(const TLocGeom& g, const TLocGeom& h) {
    if ((h.IsArea && GeomTouchesArea(g, h)) || (g.IsArea && GeomTouchesArea(h, g)) ||
        AnySegmentsMeet(g, h, false))
        return 0;
    // For shapes that neither meet nor contain each other the shortest distance always starts at a
    // vertex of one of them, so measuring the vertices of both against the other is enough.
    double best = MaxDouble;
    ForEachVertex(g, [&](TPt v) {
        best = std::min(best, DistToGeom(h, v));
        return false;
    });
    ForEachVertex(h, [&](TPt w) {
        best = std::min(best, DistToGeom(g, w));
        return false;
    });
    return best;
}

void SortPlacesByX(TPlaceArray& places) {
    std::sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) { return a.X < b.X; });
}

size_t LowerBoundX(const TPlaceArray& places, double x) {
    return std::lower_bound(places.begin(), places.end(), x,
                            [](const TPlace& p, double v) { return p.X < v; }) -
           places.begin();
}

// Needs places sorted by X: the search starts at p.X - tolerance and ends past p.X + tolerance, so
// only that strip is measured. Returns nullptr when nothing is within the tolerance, and the later
// one of two equally near places.
TMapObject* NearestPlace(const TPlaceArray& places, TPt p, double tolerance) {
    TMapObject* best = nullptr;
    double bestDist = MaxDouble;
    for (size_t i = LowerBoundX(places, p.X - tolerance); i < places.size() && places[i].X <= p.X + tolerance;
         ++i) {
        double d = std::hypot(places[i].X - p.X, places[i].Y - p.Y);
        if (d <= tolerance && d <= bestDist) {
            bestDist = d;
            best = places[i].Obj;
        }
    }
    return best;
}

// Relation 0 takes objects within a reference, 1 those touching one, 2 those touching none, 3
// those on an edge, and 4 those within the distance. The references themselves are never in the
// result.
bool SelectByLocation(const TMapDoc& doc, const TTableDef* table, const TIdArray& references,
                      int32_t relation, double distance, TIdArray& ids, std::string& message) {
    ids.clear();
    message.clear();
    if (relation == 4 && distance < 0) {
        message = "a távolság nem lehet negatív";
        return false;
    }
    TIdSet refSet;
    TLocGeomArray refs;
    for (int32_t id : references) {
        const TMapObject* o = doc.FindById(id);
        if (!o) continue;
        refSet.insert(id);
        TLocGeom g;
        // Only the distance relation can use points and open lines; the others need a surface, and
        // references without one are passed over.
        if (BuildLocGeom(doc, o, g) && (relation == 4 || g.IsArea)) refs.push_back(std::move(g));
    }
    if (refs.empty()) {
        message = relation == 4 ? "nincs kijelölt objektum a viszonyításhoz"
                                : "nincs kijelölt poligon (zárt vonallánc, kör) a viszonyításhoz";
        return false;
    }
    // The box test must not drop what the exact test would accept, so it is widened by at least
    // the tolerance of touching.
    const double widen = relation == 4 ? distance + OnEdge : OnEdge;
    TLocGeom g;
    for (const auto& o : doc.Objects) {
        // The cheap tests stand first and the geometry is built last. An object without usable
        // geometry is skipped here, so relation 2 does not pick it either.
        if (refSet.contains(o->Id) || (table && doc.TableOf(o.get()) != table) ||
            !ObjectSelectable(doc, o.get()) || !BuildLocGeom(doc, o.get(), g))
            continue;
        bool hit = false;
        for (const TLocGeom& r : refs) {
            if (!BoxesIntersect(g.Box, BoxInflate(r.Box, widen))) continue;
            switch (relation) {
            case 0:
                hit = GeomWithinArea(g, r);
                break;
            // Both relations ask the same question; relation 2 is turned round after the loop,
            // once all references have been tried.
            case 1:
            case 2:
                hit = GeomTouchesArea(g, r);
                break;
            case 3:
                hit = GeomOnBoundary(g, r);
                break;
            default:
                hit = GeomDistance(g, r) <= distance + Margin;
                break;
            }
            if (hit) break;
        }
        // An object whose box is far from each reference has hit still false and so is picked, as
        // it should be for "touches none".
        if (relation == 2) hit = !hit;
        if (hit) {
            if (ids.size() == ids.capacity()) ids.reserve(2 * ids.size() + 16);
            ids.push_back(o->Id);
        }
    }
    ids.shrink_to_fit();
    return true;
}

namespace {
bool PlaceOf(const TMapObject* o, TPt& p) {
    if (auto* t = dynamic_cast<const TTextEnt*>(o)) {
        p = t->AnchorPoint();
        return true;
    }
    if (auto* s = dynamic_cast<const TSymbolEnt*>(o)) {
        p = {s->X, s->Y};
        return true;
    }
    return false;
}

// Relations 1, 2 and 3 ask for polylines, polygons and arcs, and SelectByRelation calls this for
// no relation above 3.
bool RelationKindMatches(const TMapObject* o, int32_t relation) {
    switch (relation) {
    case 1:
        return o->GetKind() == okPolyline && dynamic_cast<const TPolyEnt*>(o);
    case 2:
        return o->GetKind() == okPolygon && dynamic_cast<const TPolyEnt*>(o);
    default:
        return dynamic_cast<const TArcEnt*>(o) != nullptr;
    }
}
} // namespace

// Relation 0 goes from the references to their points; the others go from the referenced points to
// polylines, polygons, arcs, texts or symbols. Found ids are gathered in a set first, so an object
// reached through several references appears once.
void SelectByRelation(TIdArray& ids, const TMapDoc& doc, const TTableDef* table, const TIdArray& references,
                      int32_t relation, double tolerance) {
    ids.clear();
    // A zero or negative tolerance would miss places that differ by rounding alone.
    tolerance = std::max(tolerance, MinTolerance);
    TIdSet found;
    TPlaceArray places;
    if (relation == 0) {
        for (const auto& o : doc.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get())) places.push_back({p->X, p->Y, p});
        SortPlacesByX(places);
        for (int32_t id : references) {
            const TMapObject* o = doc.FindById(id);
            if (!o || o->GetKind() == okPoint) continue;
            TPt at;
            // Texts and symbols are tied to a point by position only, so the nearest point within
            // the tolerance is taken. Other objects name their points by id.
            if (PlaceOf(o, at)) {
                if (TMapObject* near = NearestPlace(places, at, tolerance)) found.insert(near->Id);
            } else {
                for (int32_t pid : doc.ObjectPointIds(o)) found.insert(pid);
            }
        }
    } else {
        for (int32_t id : references)
            if (auto* p = dynamic_cast<TMapPoint*>(doc.FindById(id))) places.push_back({p->X, p->Y, p});
        if (relation <= 3) {
            // One pass over the objects instead of a document scan per selected point: the same
            // objects, without the cost growing with the number of selected points.
            TIdSet selectedPoints;
            for (const TPlace& pl : places) selectedPoints.insert(pl.Obj->Id);
            auto anySelected = [&](const TIdArray& pts) {
                return std::any_of(pts.begin(), pts.end(),
                                   [&](int32_t id) { return selectedPoints.contains(id); });
            };
            for (const auto& o : doc.Objects) {
                if (!RelationKindMatches(o.get(), relation)) continue;
                bool uses = false;
                if (auto* poly = dynamic_cast<const TPolyEnt*>(o.get())) {
                    uses = std::any_of(poly->Rings.begin(), poly->Rings.end(), anySelected);
                } else if (auto* arc = dynamic_cast<const TArcEnt*>(o.get())) {
                    uses = anySelected(arc->Pts);
                }
                if (uses) found.insert(o->Id);
            }
        } else {
            SortPlacesByX(places);
            const TObjKind kind = relation == 4 ? okText : okSymbol;
            for (const auto& o : doc.Objects) {
                TPt at;
                if (o->GetKind() == kind && PlaceOf(o.get(), at) && NearestPlace(places, at, tolerance))
                    found.insert(o->Id);
            }
        }
    }
    ids.reserve(found.size());
    // The table and layer filters are applied here, once for all relations, and this walk gives
    // the ids their map order.
    for (const auto& o : doc.Objects)
        if (found.contains(o->Id) && (!table || doc.TableOf(o.get()) == table) &&
            ObjectSelectable(doc, o.get()))
            ids.push_back(o->Id);
}

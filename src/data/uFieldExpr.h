#pragma once
// The field-expression language: values, the scanner and compiler, evaluation over a map object,
// the functions and $ variables, the per-run cache of the map-wide functions and the entry points
// through which checks, selection, the table view and smart labels use it.
//
// A text is compiled once into a flat postfix program and then run; a text with an error compiles
// to the instructions before the error followed by the error itself, so running it fails exactly
// where a one-pass evaluator would. Programs are immutable and may be shared.
#include "model/uErrors.h"
#include "model/uModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TTableDef;
class TTemplate;
class TFieldDef;
class TChangeStates;

enum TExprValueKind : int32_t { vkNull = 0, vkNumber = 1, vkText = 2 };

// NULL, an empty text and a missing value are one thing: a text value is never empty.
struct TExprValue {
    int32_t Kind = vkNull;
    double Num = 0;
    std::string Text; // a number's text form; a literal keeps the form it was written in

    void SetNull();
    void SetText(std::string s);
    void SetNumber(double x);
    void SetNumberAs(double x, std::string textForm);
    void SetBool(bool b);
    bool AsNumber(double& x) const;
    bool IsTrue() const;
    bool IsNull() const { return Kind == vkNull; }

    // Inside a running program a number's text is made only when something reads it: TextLater
    // marks a number whose Text is not made yet, and FillText makes it (the same text SetNumber
    // gives). No value leaves the interpreter with TextLater set.
    bool TextLater = false;
    void FillText();
};

int32_t CompareExprValues(const TExprValue& a, const TExprValue& b, bool& nullInvolved);
std::string FormatExprNumber(double x);
bool ExprValueAsNumber(const TExprValue& v, double& x);

class EFieldExpr : public EVelmError {
public:
    explicit EFieldExpr(const std::string& message) : EVelmError(message) {}
};

class EUnknownField : public EFieldExpr {
public:
    explicit EUnknownField(const std::string& message) : EFieldExpr(message) {}
};

enum TTokenKind : int32_t {
    ttEnd = 0,
    ttNumber = 1,
    ttString = 2,
    ttQuotedName = 3,
    ttName = 4,
    ttSymbol = 5
};

struct TExprProgram;
using TExprProgramPtr = std::shared_ptr<const TExprProgram>;

// Never throws: errors become part of the program and are raised when it runs.
TExprProgramPtr CompileFieldExpr(std::string_view source);

class TExprCache;
struct TDirectStack;

class TExprParser {
public:
    // scanner
    std::string Source;
    int32_t Pos = 1; // 1-based byte position of the next unread character
    int32_t TokenKind = ttEnd;
    std::string TokenText;

    // evaluation context; the parser owns none of these
    TMapDoc* Doc = nullptr;
    const TTableDef* Table = nullptr;
    TMapObject* Obj = nullptr;
    TExprCache* Cache = nullptr;
    bool syntaxOnly = false;
    bool nonNumeric = false;
    TAttrList* fieldsRead = nullptr;
    // Table is Obj's own table (TMapDoc::TableOf), found by the caller: not looked up again.
    bool TableIsOwn = false;
    bool atPoint = false;
    double RefY = 0;
    double RefX = 0;

    void NextToken();
    bool IsSymbol(std::string_view s) const;
    bool IsKeyword(std::string_view s) const;
    char PeekChar() const;
    void ExpectName(std::string& s);

    // Compilation: each level appends its postfix code.
    void ParseOr();
    void ParseAnd();
    void ParseNot();
    void ParseComparison();
    void ParseConcat();
    void ParseSum();
    void ParseProduct();
    void ParseSigned();
    void ParsePrimary();
    void ParseExprFunction(const std::string& upperName);

    // Evaluation steps.
    void FieldRef(const std::string& name, TExprValue& value);
    // The same with the field's definition in Table already found (nullptr: none). line is the
    // object's attribute line of that name when it is known (-1: none), and listed says the field
    // is on fieldsRead already.
    static constexpr int32_t LineUnknown = -2;
    void FieldRefByDef(const std::string& name, const TFieldDef* def, TExprValue& value,
                       int32_t line = LineUnknown, bool listed = false);
    void EvalVariable(const std::string& upperName, TExprValue& value);

private:
    TExprProgram* Code = nullptr; // the program under construction
    int32_t TokenStart = 1;
    int32_t Depth = 0;
    const TMapObject* OwnTableOf = nullptr; // the object whose table OwnTable is
    const TTableDef* OwnTable = nullptr;
    friend TExprProgramPtr CompileFieldExpr(std::string_view source);
    void EnterLevel();
    void Emit(int32_t op, int32_t arg = 0);
};

// Compiles Source and runs it on the parser's context.
void ParseFieldExpr(TExprParser& p, TExprValue& result);
// Runs a compiled program on the parser's context (Source is not needed).
void RunExprProgram(TExprParser& p, const TExprProgram& program, TExprValue& result);

// The per-run cache of one map: map-wide function results, the change states and the compiled
// texts. It assumes the map does not change while it lives.
class TExprCache {
public:
    explicit TExprCache(TMapDoc* doc);
    ~TExprCache();
    TExprCache(const TExprCache&) = delete;
    TExprCache& operator=(const TExprCache&) = delete;

    TMapDoc* Doc;

    TChangeStates* ChangeStates();
    std::string TableNameOf(const TMapObject* obj) const;
    TMapObject* ParentOf(TMapObject* obj, const std::string& tableName);
    int32_t CountChildren(TMapObject* obj, const std::string& tableName);
    int32_t CountSameValue(TMapObject* obj, const std::string& field, const std::string& parentTable,
                           const std::string& tableList);
    std::string Lookup(const std::string& table, const std::string& keyField, const std::string& resultField,
                       const std::string& key);
    // Each text is compiled once per cache.
    TExprProgramPtr Compile(const std::string& text);
    // The same, held by the cache while it lives.
    const TExprProgram& CompiledProgram(const std::string& text);
    // What the field references of a program name in a table, resolved once per program and table.
    struct TFieldSlots {
        const TTableDef* Table = nullptr;
        // By instruction position: the definition (nullptr where none; for a name that is a field
        // or a variable, the field where the table has it) and whether an earlier reference names
        // the same one.
        std::vector<const TFieldDef*> Defs;
        std::vector<char> Repeats;
        // The attribute layout last met: the names of the lines, each with the '=' after it, and,
        // by instruction position, the line each reference found (-1: none). A line found has its
        // value right after its name's '='.
        std::vector<std::string> LineNames;
        std::vector<int32_t> Lines;
        bool HasLayout = false;
        // Whether the program runs on the direct road in this table: 0 not judged yet, 1 it does,
        // 2 it does not (a field the table lacks, a bound field).
        int8_t Direct = 0;
        // By instruction position: the AND or OR whose right operand begins there, when nothing in
        // that operand can fail, so that a left side that decides lets it be skipped; else -1.
        std::vector<int32_t> SkipTo;
    };
    // The slots of the program last compiled here in table, kept for each table; nullptr for any
    // other program.
    TFieldSlots* FieldSlots(const TExprProgram& program, const TTableDef* table);
    // The line of obj each reference of the slots names, by instruction position. Found by name
    // only when obj's lines are not named as those of the object before, so the answers are the
    // by-name search's.
    static const std::vector<int32_t>& FieldLines(TFieldSlots& slots, const TMapObject& obj);
    // The value stack the runs on this cache share, so that a run allocates none; nullptr while a
    // run holds it.
    std::vector<TExprValue>* TakeStack();
    void ReturnStack() { StackTaken = false; }
    // The same for the direct road's values.
    TDirectStack* TakeDirectStack();
    void ReturnDirectStack() { DirectTaken = false; }
    // The list of values read that the runs on this cache share, so that a run with the values
    // asked for allocates none; nullptr while a run holds it.
    TAttrList* TakeReadList();
    void ReturnReadList() { ReadTaken = false; }
    // Runs finished on the direct road, for the tests that compare it with the general one.
    int64_t DirectRuns = 0;
    // The template's table of that name, the last answer kept: runs ask it object after object.
    const TTableDef* TableNamed(const TTemplate& t, const std::string& name);

private:
    const TTemplate* NamedIn = nullptr;
    std::string NamedName;
    const TTableDef* Named = nullptr;
    std::vector<TExprValue> Stack;
    bool StackTaken = false;
    std::unique_ptr<TDirectStack> Direct;
    bool DirectTaken = false;
    TAttrList ReadList;
    bool ReadTaken = false;
    std::unordered_map<std::string, std::unordered_map<std::string, int32_t>> SameValueCounts;
    std::unordered_map<std::string, std::unordered_map<int32_t, int32_t>> ChildrenCounts;
    std::unique_ptr<TChangeStates> States;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> Lookups;
    std::unordered_map<std::string, TExprProgramPtr> Programs;
    std::string LastText;
    TExprProgramPtr LastProgram;
    // Objects of several tables meet in one run: each table keeps its slots (the map's entries stay
    // where they are, so the last one is kept for the next run).
    std::unordered_map<const TExprProgram*, std::unordered_map<const TTableDef*, TFieldSlots>> Slots;
    const TExprProgram* LastSlotsFor = nullptr;
    const TTableDef* LastSlotsTable = nullptr;
    TFieldSlots* LastSlots = nullptr;
    const TExprProgram* PrevSlotsFor = nullptr;
    const TTableDef* PrevSlotsTable = nullptr;
    TFieldSlots* PrevSlots = nullptr;
};

void BuildLookupIndex(TMapDoc* doc, const std::string& table, const std::string& keyField,
                      const std::string& resultField, std::unordered_map<std::string, std::string>& index);
bool BaseValueUsed(TMapDoc* doc, TExprCache* cache, const TTableDef* table, TMapObject* obj,
                   const std::string& field, const std::string& parentTable, const std::string& tableList);

// Entry points: language errors never escape them.
// 0 the condition holds, 1 it does not, 2 an unknown field, 3 another error (in error). valuesRead
// lists the fields read with their values ("A='x', B='y'"); without it the list is not made.
int32_t EvalCheckCondition(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                           TExprCache* cache, std::string& error, std::string& valuesRead);
int32_t EvalCheckCondition(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                           TExprCache* cache, std::string& error);
// The same for a program the cache compiled (TExprCache::CompiledProgram) on an object of its own
// table ownTable (TMapDoc::TableOf): a run over the whole map finds both once, not per object.
int32_t EvalOwnCheckCondition(TMapDoc* doc, const TTableDef* ownTable, TMapObject* obj,
                              const TExprProgram& program, TExprCache& cache, std::string& error);
// Whether EvalOwnCheckCondition of that program answers 2 for every object of ownTable, stopping at a
// field the table lacks before anything could fail; the message in error. Asked once per table.
bool OwnCheckStopsAtUnknownField(TMapDoc* doc, const TTableDef* ownTable, const TExprProgram& program,
                                 TExprCache& cache, std::string& error);
// Whether runs of the program read nothing but the object they run on (its lines, its geometry
// through the map's points, the template's lookups) on objects of the template's tables: such runs,
// each with a cache of its own, may go on several threads at once while the map and the template
// stay as they are.
bool ExprReadsOnlyItsObject(const TTemplate& t, const TExprProgram& program);
bool EvalObjectExpr(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                    TExprCache* cache, TExprValue& value, std::string& error);
bool EvalExprAtPoint(TMapDoc* doc, TMapObject* obj, TPt point, const std::string& text, TExprValue& value,
                     std::string& error);
// The same for a text compiled beforehand (CompileFieldExpr).
bool EvalExprAtPoint(TMapDoc* doc, TMapObject* obj, TPt point, const TExprProgram& program, TExprValue& value,
                     std::string& error);
bool EvalInputExpr(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                   TExprValue& value, std::string& error);
bool EvalInputValue(TMapDoc* doc, const TTableDef* table, TMapObject* obj, const std::string& text,
                    TExprValue& value);
bool CheckInputExpr(const TTableDef* table, const std::string& text, std::string& error);
bool ValidateFieldExpr(const std::string& text, std::string& error);
bool NormalizeFieldValue(const TFieldDef& field, const TExprValue& value, std::string& normalized,
                         std::string& error);
std::string FieldExprHelpText();

#pragma once
// The template: the symbology and data model of a map. It owns text styles, line types, hatches,
// symbols, code lists, tables with fields and auto-fill rules, layers with style rules, point-code
// groups, check rules, views and change types, plus template-wide settings. Items are keyed by
// their text id (layers by number, views by name); lookups are exact except change-type ids and
// field names, which ignore ASCII case, and the first match in list order wins.
#include "model/uPointCodes.h"
#include "model/uTemplateSymbology.h"
#include "model/uTemplateText.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

template <class T> using TOwnedList = std::vector<std::unique_ptr<T>>;

enum TFieldType : int { ftString, ftInteger, ftDecimal, ftDouble, ftNonNegInt, ftPosInt };
enum TAutoWhen : int { awCreate, awNew, awAlways, awChange, awFill, awRef };
enum TLayerGeom : int { lgAny, lgPoint, lgLine, lgPolygon, lgText, lgSymbol };
enum TFillMode : int { fmNone, fmColor, fmHatch };
enum TPointLabelKind : int { plNo, plCode, plZ, plDesc, plCircle };

// A set of TPointLabelKind: bit k for kind k.
using TPointLabelKinds = uint8_t;
constexpr int PointLabelKindCount = 5;
constexpr TPointLabelKinds PointLabelBit(TPointLabelKind k) {
    return static_cast<TPointLabelKinds>(1u << k);
}

class TTextStyle {
public:
    std::string id;
    std::string font = "Arial";
    double height = 2; // >0 map millimetres, <0 screen pixels
    bool italic = false;
    bool bold = false;
    bool underline = false;
    bool strikeout = false;
};

class TFieldDef {
public:
    std::string name;
    TFieldType type = ftString;
    bool required = false;
    std::string codeList; // code-list id; empty = free
    std::string bind;     // pseudo field the field mirrors, such as "point.code"
    bool system = false;
    std::string description;
    std::string editor; // special value editor, such as "pointcode"
    bool shared = false;
    // The element name of the field in E-ING GML when the exchange names it otherwise; empty = name.
    std::string gmlName;
};

class TAutoRule {
public:
    std::string field;
    std::string value; // field template with {…} placeholders
    TAutoWhen when = awCreate;
};

class TTableDef {
public:
    std::string id;
    std::string name;
    TOwnedList<TFieldDef> Fields;
    TOwnedList<TAutoRule> Autos;

    int32_t IndexOfField(std::string_view fieldName) const;
    TFieldDef* FieldByName(std::string_view fieldName) const;
    // The field whose gmlName is elementName, else the field of that name (ASCII case ignored);
    // nullptr when neither.
    TFieldDef* FieldByGmlName(std::string_view elementName) const;
};

// Overrides of a layer's look for objects whose field value matches; empty or -1 = left alone.
class TStyleRule {
public:
    std::string field;
    std::string value; // pattern, see StyleRuleValueMatches
    std::string color; // "#RRGGBB"
    std::string lineType;
    double lineWidth = -1;
    std::string fill;      // fill keyword
    std::string fillColor; // "#RRGGBB"
    std::string hatch;
    std::string symbol;
    std::string textStyle;
    int32_t fillTransparency = -1;
};

class TLayerDef {
public:
    int32_t no = 0;
    std::string name;
    TLayerGeom geometry = lgAny;
    std::string table;
    int32_t color = 0;
    std::string lineType = "folytonos";
    double lineWidth = 0.18;
    std::string textStyle;
    TFillMode fill = fmNone;
    int32_t fillColor = 0;
    std::string hatch;
    int32_t fillTransparency = 0;
    int32_t fillLevel = 0;
    int32_t drawLevel = 0;
    bool print = true;
    int32_t printColor = 0; // 0 = not set
    bool fillPrint = true;
    int32_t fillPrintColor = -1; // -1 = the fill colour
    std::string export_;         // "eing", "none"; named export in files
    std::string labelField;
    bool labelShow = true;
    int32_t labelJustify = 0; // 0 left, 1 centre, 2 right
    std::string labelFrame;
    std::string pointSymbolField;
    std::string dxfField;
    std::string openingMark;
    double labelDx = 0; // kept for point layers only
    double labelDy = 0;
    std::string defaultObjFels;
    std::string defaultSymbol; // symbol code, else id
    double coordStep = 0;      // metres; 0 = no rounding
    std::string defaultPointCode;
    std::string pointNo;     // TPointNoRule text
    std::string pointLabels; // kinds shown here; empty = the template defaults
    int32_t vertexLayer = -1;
    std::string labelBelow;
    std::string hideEdgesOn;
    std::string labelAvoid;
    bool labelInView = false;
    bool change = false;
    std::string changeLineType;
    double changeLineWidth = 0;
    std::string changeHideOn;
    bool visible = true;
    bool locked = false;
    TOwnedList<TStyleRule> Rules;

    // "21 – Épület".
    std::string DisplayName() const;

private:
    friend class TTemplate;
    // Parsed pointLabels, refreshed when the text changes; 255 = follow the template.
    mutable std::string pointLabelsCacheText;
    mutable TPointLabelKinds pointLabelsCacheSet = 255;
    mutable bool pointLabelsCacheValid = false;
};

class TCheckRule {
public:
    std::string id;
    std::string name;
    int32_t no = 0;    // unique and positive after AssignCheckRuleIds
    std::string check; // check kind key, such as "overlap"
    std::string layers = "*";
    std::string layers2;
    bool negate = false;
    std::string expr;
    bool severity = true; // true = error, false = warning
    bool enabled = true;
    double tolerance = 0;
    std::string changeTypes;
    std::string fix;

    void Assign(const TCheckRule& source);
};

class TViewDef {
public:
    std::string name;
    std::string layers = "*";
    bool changes = false;
    bool baseline = false;
};

class TChangeTypeDef {
public:
    std::string id;
    std::string name;
    std::string group;
};

// Not stored: parsed from and written back to a layer's pointNo text.
// kind 0 default numbering, 1 "-" (empty numbers), 2 fixed text, 3 "min + N", 4 "max + N".
struct TPointNoRule {
    int32_t kind = 0;
    std::string text;
    int64_t start = 1;
    bool operator==(const TPointNoRule&) const = default;
};

struct TPointLabelDef {
    bool show = false;
    int32_t color = 0;    // -1 = the colour of the object's resolved style
    int32_t size = 8;     // screen pixels; the circle's diameter for plCircle
    double maxScale = 0;  // drawn only up to this scale denominator; 0 = always
    int32_t decimals = 0; // plZ only
    bool operator==(const TPointLabelDef&) const = default;
};

struct TOrthoDimDef {
    std::string arrowRight; // symbol codes
    std::string arrowLeft;
    std::string perpSymbol;
    std::string extSymbol;
    int32_t arrowLayer = -1; // layer numbers; -1 = not set
    int32_t perpLayer = -1;
    int32_t extLayer = -1;
    int32_t baseLayer = -1;
    int32_t lineLayer = -1;
    int32_t absLayer = -1;
    int32_t ordLayer = -1;
    int32_t pointLayer = -1;
    int32_t footLayer = -1;
    int32_t prec = 2;
    double offset = 1.5; // map millimetres
    double overrun = 3.0;
    bool operator==(const TOrthoDimDef&) const = default;
};

struct TChangeViewDef {
    double newLineWidth = 0.5;
    bool newTextBold = true;
    std::string ceasedSymbol; // symbol code
    bool drawCeasedLines = true;
    int32_t ceasedTextLayer = -1;
    bool ceasedTextStrike = true;
    int32_t newPointColor = -1;
    std::string pointLayers;
    bool operator==(const TChangeViewDef&) const = default;
};

class TTemplate {
public:
    std::string name;
    std::string description;
    std::string crs;
    std::string exportFormat;
    std::string angleUnit;   // "rad", "gon", else degrees
    std::string angleOrigin; // "north", else east
    std::string angleDir;    // "cw", else counter-clockwise
    double refScale = 1000;
    double mapScale = 1000;
    std::string mapTable;
    std::string newMapLayers;
    std::string profile;
    std::string openingRooms;
    std::string openingOutline;

    TOwnedList<TTextStyle> TextStyles;
    TOwnedList<TLineType> LineTypes;
    TOwnedList<THatch> Hatches;
    TOwnedList<TSymbol> Symbols;
    TOwnedList<TCodeList> CodeLists;
    TOwnedList<TTableDef> Tables;
    TOwnedList<TLayerDef> Layers;
    TOwnedList<TPointCodeGroup> PointCodes;
    TOwnedList<TCheckRule> CheckRules;
    TOwnedList<TViewDef> Views;
    TOwnedList<TChangeTypeDef> ChangeTypes;

    std::array<TPointLabelDef, PointLabelKindCount> PointLabels;
    TOrthoDimDef OrthoDim;
    TChangeViewDef ChangeView;

    TTemplate();
    TTemplate(const TTemplate&) = delete;
    TTemplate& operator=(const TTemplate&) = delete;
    TTemplate(TTemplate&&) = default;
    TTemplate& operator=(TTemplate&&) = default;

    // Empties every list and resets every setting to its default.
    void SetDefaults();
    // A deep copy through the XML form, so the copy passes every normalisation of the reader.
    void Assign(const TTemplate& source);
    // A template file, or the template embedded in a map file. Throws ETemplateFile; on failure
    // the template is untouched.
    void LoadFromFile(const std::string& fileName);
    // Throws ETemplateFile; the target keeps its old content on failure.
    void SaveToFile(const std::string& fileName) const;

    // While one is held, the layers and tables stay as they are, numbers and names included: a run
    // over many objects asks for the layer and table of each several times, which then reads an
    // index instead of walking the lists (a cadastral template has about 150 layers). Made and
    // ended on the thread that runs the command, never while another thread reads the template;
    // scopes nest.
    class TLookupScope {
    public:
        explicit TLookupScope(const TTemplate& t);
        ~TLookupScope();
        TLookupScope(const TLookupScope&) = delete;
        TLookupScope& operator=(const TLookupScope&) = delete;

    private:
        const TTemplate& T;
    };

    TTextStyle* TextStyleById(std::string_view id) const;
    TTableDef* TableByName(std::string_view id) const;
    int32_t LayerIndexByNo(int32_t no) const;
    TLayerDef* LayerByNo(int32_t no) const;
    TChangeTypeDef* ChangeTypeByName(std::string_view id) const;
    TLineType* LineTypeByName(std::string_view id) const;
    THatch* HatchByName(std::string_view id) const;
    TSymbol* SymbolById(std::string_view id) const;
    // nil for an empty code even when a symbol has an empty code.
    TSymbol* SymbolWithCode(std::string_view code) const;
    TSymbolArray SortedSymbols() const;

    bool PointLabelEnabled(const TLayerDef* layer, TPointLabelKind kind) const;
    // The layer's pointLabels text that shows exactly these kinds ("" = follow the template).
    std::string PointLabelsText(TPointLabelKinds kinds) const;

    TCodeList* CodeListByName(std::string_view id) const;
    bool HasPointCodeGroup(std::string_view table) const;
    bool MatchPointCode(std::string_view table, std::string_view code, TPointCodeInfo& info) const;
    std::string PointCodeText(std::string_view table, std::string_view code) const;
    std::string PointCodeObjFels(std::string_view table, std::string_view code, std::string_view current,
                                 bool force) const;
    std::string SymbolOfPointCode(std::string_view table, std::string_view code) const;

private:
    // The first layer of each number and table of each id, while a TLookupScope is held.
    struct TFrozenLookup {
        int32_t MinNo = 0;
        std::vector<int32_t> LayerAt;                   // by number - MinNo; -1 none
        std::unordered_map<int32_t, int32_t> FarLayers; // numbers too spread for LayerAt
        std::unordered_map<std::string_view, TTableDef*> TablesById;
    };
    mutable std::unique_ptr<TFrozenLookup> Frozen;
    mutable int32_t FrozenDepth = 0;
};

const char* FieldTypeName(TFieldType v);
const char* LayerGeomName(TLayerGeom v);
const char* AutoWhenName(TAutoWhen v);
const char* FillModeName(TFillMode v);
// Keyword ignoring ASCII case; any other text gives the first value.
TFieldType ParseFieldType(std::string_view text);
TLayerGeom ParseLayerGeom(std::string_view text);
TAutoWhen ParseAutoWhen(std::string_view text);
TFillMode ParseFillMode(std::string_view text);

// "Pontszám", "Pontkód", "Magasság", "Leírás", "Nullkör".
const char* PointLabelKindName(TPointLabelKind kind);
// "no", "code", "z", "desc", "circle".
const char* PointLabelKindKey(TPointLabelKind kind);

// Pattern: equal text, or comma pieces each equal or a prefix ending in "*"; case matters.
bool StyleRuleValueMatches(std::string_view value, std::string_view pattern);
TPointNoRule ParsePointNoRule(std::string_view text);
std::string FormatPointNoRule(const TPointNoRule& rule);

void InitOrthoDimDef(TOrthoDimDef& def);
void InitChangeViewDef(TChangeViewDef& def);
// The first holder of a number keeps it; others get numbers above the largest kept one.
void AssignCheckRuleIds(TOwnedList<TCheckRule>& rules);
// "tolw" for "overlap" and "gap", else "tol".
const char* CheckRuleTolKey(std::string_view check);

// Template angle convention to degrees counter-clockwise from east, in [0, 360), and back.
double TemplateAngleToMath(const TTemplate& t, double angle);
double MathAngleToTemplate(const TTemplate& t, double angle);

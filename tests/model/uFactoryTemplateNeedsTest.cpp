// What the commands read from the factory template of their kind of map: each template's list
// names the layers, tables, fields, code lists, codes and rules a command takes by name or number,
// and the check fails naming every one that is missing. Every template also has to hold what its
// own items refer to (layer tables, label and rule fields, code lists, vertex layers, styles).
#include "model/uTemplate.h"
#include "model/uTemplateText.h"
#include "model/uText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Two steps up from the fixtures folder and down again: /x/tests/fixtures gives
// /x/resources/sablonok. A trailing separator in the macro would use up one of the two steps.
const fs::path Templates =
    fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" / "sablonok";

// One need of a command, as words:
//   layer NO GEOMETRY [TABLE]      the layer by number, its geometry and its table
//   layerOf TABLE GEOMETRY         some layer of that geometry has the table (found by name)
//   fields TABLE F F:LIST ...      the table has the fields; F:LIST takes its codes from LIST
//   codes LIST [CODE ...]          the code list holds the codes
//   auto TABLE FIELD VALUE         the table fills the field by that rule
//   dxf NO FIELD                   the layer splits its DXF layers by the field
//   symbol CODE | changeType ID | profile P | exportFormat F
struct TNeed {
    const char* Command;
    const char* Words;
};

// Blanks separate the words and runs of them count as one, so no word is empty, and no name, code
// or rule value in a need can contain a blank.
std::vector<std::string> Split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Looks the needs up in one template and gathers what is absent as text, so one run reports the
// whole list, not just the first gap. It keeps a reference, so the template has to outlive it.
class TNeedCheck {
public:
    explicit TNeedCheck(const TTemplate& t) : T(t) {}

    // The first word picks the check and the rest are its arguments: layer 8 polygon EPULETEK
    // calls Layer with 8, polygon and EPULETEK, and without a fourth word the table is left
    // unchecked. A missing word read through at() throws, and an unknown first word fails the
    // test.
    void Need(const TNeed& need) {
        const std::vector<std::string> w = Split(need.Words);
        Command = need.Command;
        const std::string& kind = w.at(0);
        if (kind == "layer")
            Layer(std::stoi(w.at(1)), w.at(2), w.size() > 3 ? w[3] : "");
        else if (kind == "layerOf")
            LayerOf(w.at(1), w.at(2));
        else if (kind == "fields")
            for (size_t i = 2; i < w.size(); ++i) Field(w.at(1), w[i]);
        else if (kind == "codes")
            Codes(w.at(1), {w.begin() + 2, w.end()});
        else if (kind == "auto")
            Auto(w.at(1), w.at(2), w.at(3));
        else if (kind == "dxf")
            Dxf(std::stoi(w.at(1)), w.at(2));
        else if (kind == "symbol")
            Expect(T.SymbolWithCode(w.at(1)) != nullptr, "symbol " + w[1]);
        else if (kind == "changeType")
            Expect(T.ChangeTypeByName(w.at(1)) != nullptr, "change type " + w[1]);
        else if (kind == "profile")
            Expect(T.profile == w.at(1), "profile " + w[1]);
        else if (kind == "exportFormat")
            Expect(T.exportFormat == w.at(1), "export format " + w[1]);
        else
            ADD_FAILURE() << "unknown need: " << need.Words;
    }

    // What the template's own items refer to.
    void References() {
        Command = "template";
        for (const auto& l : T.Layers) {
            const std::string at = "layer " + std::to_string(l->no) + " ";
            // Null both when the layer names no table and when the named one is absent. The next
            // check tells the two apart; the field checks below do not, so a layer that names a
            // field needs a table.
            const TTableDef* table = l->table.empty() ? nullptr : T.TableByName(l->table);
            Expect(l->table.empty() || table, at + "table " + l->table);
            // An expression is not the name of one field, so it is passed over here.
            for (const std::string* f : {&l->labelField, &l->dxfField, &l->pointSymbolField})
                if (!f->empty() && !IsFieldExpression(*f))
                    Expect(table && table->FieldByName(*f), at + "field " + *f);
            for (const auto& r : l->Rules)
                Expect(table && table->FieldByName(r->field), at + "rule field " + r->field);
            Expect(l->vertexLayer < 0 || T.LayerByNo(l->vertexLayer), at + "vertex layer");
            for (const std::string* list : {&l->labelBelow, &l->hideEdgesOn}) LayerList(at, *list);
            Expect(l->lineType.empty() || T.LineTypeByName(l->lineType), at + "line type " + l->lineType);
            Expect(l->textStyle.empty() || T.TextStyleById(l->textStyle), at + "text style " + l->textStyle);
            Expect(l->hatch.empty() || T.HatchByName(l->hatch), at + "hatch " + l->hatch);
            // The symbol may be given by its code or by its id; a match in either is enough.
            Expect(l->defaultSymbol.empty() || T.SymbolWithCode(l->defaultSymbol) ||
                       T.SymbolById(l->defaultSymbol),
                   at + "symbol " + l->defaultSymbol);
        }
        for (const auto& table : T.Tables) {
            for (const auto& f : table->Fields)
                Expect(f->codeList.empty() || T.CodeListByName(f->codeList),
                       table->id + "." + f->name + " code list " + f->codeList);
            for (const auto& a : table->Autos)
                Expect(table->FieldByName(a->field) != nullptr, table->id + " rule field " + a->field);
        }
        Expect(T.mapTable.empty() || T.TableByName(T.mapTable), "map table " + T.mapTable);
        const TOrthoDimDef& o = T.OrthoDim;
        // The dimension layers are optional one by one: a negative number is passed over, any
        // other has to exist.
        for (int32_t no : {o.arrowLayer, o.perpLayer, o.extLayer, o.baseLayer, o.lineLayer, o.absLayer,
                           o.ordLayer, o.pointLayer, o.footLayer})
            Expect(no < 0 || T.LayerByNo(no), "dimension layer " + std::to_string(no));
    }

    // One line per gap, command first, as in parcel operations: layer 20. Empty means nothing is
    // lacking.
    std::string Missing;

private:
    // Records instead of asserting, so checking goes on after a gap. It does not stop its caller,
    // which has to guard its own null pointers.
    void Expect(bool ok, const std::string& what) {
        if (!ok) Missing += Command + ": " + what + "\n";
    }
    // Without the layer there is nothing more to compare, so its absence gives one line. If it
    // exists, its geometry, the table it names and the existence of that table are checked
    // separately, and each can add a line.
    void Layer(int32_t no, const std::string& geometry, const std::string& table) {
        const TLayerDef* l = T.LayerByNo(no);
        const std::string name = "layer " + std::to_string(no);
        Expect(l != nullptr, name);
        if (!l) return;
        // An exact comparison: the word any in a need is itself a geometry name, not a wildcard.
        Expect(LayerGeomName(l->geometry) == geometry, name + " " + geometry);
        Expect(table.empty() || l->table == table, name + " table " + table);
        Expect(table.empty() || T.TableByName(table), "table " + table);
    }
    // The layer number does not matter here: one layer with both the table and the geometry is
    // enough, and further ones change nothing.
    void LayerOf(const std::string& table, const std::string& geometry) {
        bool found = false;
        for (const auto& l : T.Layers) found |= l->table == table && LayerGeomName(l->geometry) == geometry;
        Expect(found, geometry + " layer of " + table);
    }
    void Field(const std::string& table, const std::string& word) {
        const size_t colon = word.find(':');
        // For OBJ_FELS:KERITES_FAJTA the name is OBJ_FELS and the list KERITES_FAJTA. Without a
        // colon find gives npos, substr takes the whole word and the code list is left unchecked.
        const std::string name = word.substr(0, colon);
        const TTableDef* t = T.TableByName(table);
        const TFieldDef* f = t ? t->FieldByName(name) : nullptr;
        Expect(f != nullptr, table + "." + name);
        if (f && colon != std::string::npos)
            Expect(f->codeList == word.substr(colon + 1),
                   table + "." + name + " codes of " + word.substr(colon + 1));
    }
    // With no codes given the list just has to exist, as for TELEPULES_ID. A missing list gives
    // one line, not one for every code.
    void Codes(const std::string& list, const std::vector<std::string>& codes) {
        const TCodeList* l = T.CodeListByName(list);
        Expect(l != nullptr, "code list " + list);
        if (l)
            for (const std::string& c : codes) Expect(l->IndexOfCode(c) >= 0, "code " + list + " " + c);
    }
    // The field is compared through SameTextAscii, the value exactly, so a rule written
    // differently but meaning the same counts as missing. A missing table ends in the same message
    // as a missing rule.
    void Auto(const std::string& table, const std::string& field, const std::string& value) {
        const TTableDef* t = T.TableByName(table);
        bool found = false;
        if (t)
            for (const auto& a : t->Autos) found |= SameTextAscii(a->field, field) && a->value == value;
        Expect(found, table + " rule " + field + " = " + value);
    }
    void Dxf(int32_t no, const std::string& field) {
        const TLayerDef* l = T.LayerByNo(no);
        Expect(l && l->dxfField == field, "layer " + std::to_string(no) + " DXF field " + field);
    }
    // Takes layer numbers parted by commas. In 3, 5,,x the blank part is skipped, the 5 is
    // trimmed, and x turns into -1 and is looked up like any number, so it is reported unless a
    // layer has that number.
    void LayerList(const std::string& at, const std::string& list) {
        std::istringstream in(list);
        for (std::string part; std::getline(in, part, ',');)
            if (!Trim(part).empty())
                Expect(T.LayerByNo(StrToIntDef(Trim(part), -1)) != nullptr, at + "layer " + part);
    }

    const TTemplate& T;
    std::string Command;
};

// The template's own references are checked first, then the needs in order, and a single
// expectation at the end prints everything gathered. The template is declared before the check
// that refers to it, so it also outlives it.
void ExpectNothingMissing(const char* file, std::initializer_list<TNeed> needs) {
    TTemplate t;
    t.LoadFromFile((Templates / file).string());
    TNeedCheck check(t);
    check.References();
    for (const TNeed& n : needs) check.Need(n);
    EXPECT_TRUE(check.Missing.empty()) << file << " lacks:\n" << check.Missing;
}

constexpr const char* Parcels = "parcel operations";
constexpr const char* Settling = "sub-standard settling";
constexpr const char* Patches = "subparcels from patches";
constexpr const char* Eoi = "EÖI from buildings";
constexpr const char* Areas = "area computation, area report, gold crown";
constexpr const char* DatTakeOver = "DAT change take-over";
} // namespace

// Where a need runs over two string literals the compiler joins them with nothing between, so the
// blank before the closing quote is needed: without it TELEPULES_ID and FEKVES:FEKVES would run
// into one word. A table may appear under several commands with different fields, as EPULETEK
// does.
TEST(FactoryTemplateNeeds, Eing28) {
    ExpectNothingMissing(
        "eing_28.velms",
        {
            {"E-ING GML exchange", "exportFormat eing28"},
            {"E-ING menus", "profile eing"},
            {Parcels, "layer 20 polygon FOLDRESZLETEK"},
            {Parcels, "layer 21 polygon ALRESZLETEK"},
            {Parcels, "layer 23 polygon TERMOFOLD_MINOSEGI_OSZTALYOK"},
            {Parcels, "layer 2 text FELIRATOK"},
            {Parcels, "fields FOLDRESZLETEK GEOBJ_ID OBJ_FELS:OBJ_FELS HRSZ TELEPULES_ID:TELEPULES_ID "
                      "FEKVES:FEKVES JOGI_TERULET"},
            {Parcels, "fields ALRESZLETEK GEOBJ_ID OBJ_FELS:OBJ_FELS HRSZ ALATORES MUVEL_AG:MUVEL_AG "
                      "JOGI_TERULET"},
            {Parcels, "fields TERMOFOLD_MINOSEGI_OSZTALYOK GEOBJ_ID OBJ_FELS:OBJ_FELS HRSZ "
                      "MUVEL_AG:MUVEL_AG MIN_OSZT:MIN_OSZT JOGI_TERULET"},
            {Parcels, "fields FELIRATOK OBJ_FELS:OBJ_FELS FELIRAT"},
            {"administrative boundary", "codes TELEPULES_ID"},
            {"administrative boundary", "codes FEKVES 3719 3720"},
            {Patches, "codes MUVEL_AG 4552 4555 4557 1000001970"},
            {Patches, "codes MIN_OSZT 7545"},
            {Patches, "codes OBJ_FELS BE01 BF01"},
            {Settling, "codes OBJ_FELS BE03 BE04 BETM BETA BF02 BFTM BFTA TX14 TX15 TX16 TX17"},
            {Areas, "codes MUVEL_AG_ROVID 4552 4553 4554 4555 4556 4557 4558 4559 4560 4561 4562"},
            {Areas, "codes MIN_OSZT_ROVID 1000001501 1000001502 1000001503 1000001504 1000001505 "
                    "1000001506 1000001507 1000001508"},
            {Eoi, "layer 8 polygon EPULETEK"},
            {Eoi, "layer 19 polygon EGYEB_ONALLO_INGATLANOK_FELULETSZERU"},
            {Eoi, "fields EPULETEK HRSZ SORSZAM JOGI_TERULET"},
            {Eoi, "fields EGYEB_ONALLO_INGATLANOK_FELULETSZERU OBJ_FELS:OBJ_FELS HRSZ ALATORES "
                  "FELIRAT JOGI_TERULET FRSZ_ID"},
            {Eoi, "codes OBJ_FELS BG01"},
            {Eoi, "auto EGYEB_ONALLO_INGATLANOK_FELULETSZERU HRSZ {parent:FOLDRESZLETEK:HRSZ}"},
            {Eoi, "auto EGYEB_ONALLO_INGATLANOK_FELULETSZERU FRSZ_ID {parent:FOLDRESZLETEK:GEOBJ_ID}"},
            {Eoi, "changeType epitmeny-eoi"},
            {"E-ING check", "layer 6 point RESZLETPONTOK"},
            {DatTakeOver, "layerOf CIMKOORDINATA point"},
            {DatTakeOver, "fields CIMKOORDINATA HRSZ FELIRAT"},
            {DatTakeOver, "fields EPULETEK OBJ_FELS SORSZAM"},
        });
}

// Layers are asked for by table and geometry, not by number, so renumbering them does not upset
// these needs. The fields are given without a code list, so which list they use is not checked.
// Tables T_OBJ_ATTRCB to T_OBJ_ATTRCD are needed for a field alone, with no layer demanded.
TEST(FactoryTemplateNeeds, Dat) {
    ExpectNothingMissing(
        "dat.velms",
        {
            {"DAT import", "exportFormat dat"},
            {DatTakeOver, "profile dat"},
            {DatTakeOver, "layerOf T_OBJ_ATTRBC polygon"},
            {DatTakeOver, "layerOf T_OBJ_ATTRBD polygon"},
            {DatTakeOver, "layerOf T_OBJ_ATTRBE polygon"},
            {DatTakeOver, "layerOf T_OBJ_ATTRBF polygon"},
            {DatTakeOver, "layerOf T_OBJ_ATTRBG polygon"},
            {DatTakeOver, "layerOf T_OBJ_ATTRCA polygon"},
            {DatTakeOver, "layerOf T_OBJ_ATTRAD point"},
            {DatTakeOver, "layerOf T_OBJ_ATTRAC point"},
            {DatTakeOver, "layerOf T_FELIRAT text"},
            {DatTakeOver, "fields T_OBJ_ATTRBC OBJ_FELS HELYR_SZAM FEKVES TERULET"},
            {DatTakeOver, "fields T_OBJ_ATTRBD OBJ_FELS HELYR_SZAM FEKVES TERULET"},
            {DatTakeOver, "fields T_OBJ_ATTRBE OBJ_FELS HELYR_SZAM ALATOR MUVEL_AG TERULET"},
            {DatTakeOver, "fields T_OBJ_ATTRBF OBJ_FELS HELYR_SZAM ALATOR MUVEL_AG MINOSEG_OSZT TERULET"},
            {DatTakeOver, "fields T_OBJ_ATTRBG OBJ_FELS HELYR_SZAM ALATOR_EOI TERULET"},
            {DatTakeOver, "fields T_OBJ_ATTRCA OBJ_FELS EP_SORSZ"},
            {DatTakeOver, "fields T_OBJ_ATTRCB OBJ_FELS"},
            {DatTakeOver, "fields T_OBJ_ATTRCC OBJ_FELS"},
            {DatTakeOver, "fields T_OBJ_ATTRCD OBJ_FELS"},
            {DatTakeOver, "fields T_OBJ_ATTRAD PONTSZAM"},
            {DatTakeOver, "fields T_OBJ_ATTRAC PONTSZAM OBJ_FELS"},
            {DatTakeOver, "fields T_FELIRAT FELIRAT TABLA_NEV JELLEG_KOD"},
        });
}

// The rows about one layer belong together: layer 4 has to split its DXF layers by OBJ_FELS, its
// table has to have that field with the codes of KERITES_FAJTA, and that list has to hold drót. A
// break anywhere in that chain fails the test.
TEST(FactoryTemplateNeeds, Design) {
    constexpr const char* Export = "design DXF export";
    ExpectNothingMissing("tervezesi.velms",
                         {
                             {"design menus and saving", "profile tervezesi"},
                             {Export, "layer 2 point PONTOK"},
                             {Export, "fields PONTOK PONTSZAM MAGASSAG"},
                             {Export, "layer 3 point ALAPPONTOK"},
                             {Export, "dxf 3 JELLEG"},
                             {Export, "fields ALAPPONTOK JELLEG:ALAPPONT_JELLEG"},
                             {Export, "codes ALAPPONT_JELLEG vízszintes"},
                             {Export, "layer 4 any KERITESEK"},
                             {Export, "dxf 4 OBJ_FELS"},
                             {Export, "fields KERITESEK OBJ_FELS:KERITES_FAJTA"},
                             {Export, "codes KERITES_FAJTA drót"},
                             {"new fence lines", "auto KERITESEK OBJ_FELS {prev:OBJ_FELS}"},
                             {Export, "layer 5 line BURKOLATOK"},
                             {Export, "dxf 5 FAJTA"},
                             {Export, "fields BURKOLATOK FAJTA:BURKOLAT_FAJTA"},
                             {Export, "codes BURKOLAT_FAJTA"},
                             {"manhole symbols", "layer 30 symbol JELEK"},
                             {"manhole symbols", "symbol AknaKerek"},
                         });
}

// The general survey map: no command takes anything of it by name; what its items name must be there.
TEST(FactoryTemplateNeeds, General) {
    // The empty list skips the loop over needs, so this fails when the file does not load or when
    // References finds a gap.
    ExpectNothingMissing("altalanos.velms", {});
}

// The shipped factory templates and sample files: the facts other parts of the program and the
// self-test take from them, so that an edit of the data that breaks one of them fails here.
#include "exchange/dxf/fDesignDxf.h"
#include "exchange/uPointList.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uTemplateStore.h"
#include "model/uTemplateText.h"
#include "support/RenderTestUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {
const fs::path Resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";

std::unique_ptr<TTemplate> Shipped(const char* name) {
    auto t = std::make_unique<TTemplate>();
    t->LoadFromFile((Resources / "sablonok" / name).string());
    return t;
}

std::vector<std::string> Codes(const TCodeList* list) {
    std::vector<std::string> codes;
    if (list)
        for (const TCodeItem& i : list->Items) codes.push_back(i.code);
    return codes;
}
} // namespace

// Each shipped file is the writer's own output, so loading and saving reproduces it byte for
// byte: a load-save-load gives the same template and two saves give the same bytes.
TEST(FactoryTemplates, ShippedFilesAreTheWritersOwnBytes) {
    for (const char* name : {"eing_28.velms", "dat.velms", "tervezesi.velms", "tarsashaz.velms"}) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes((Resources / "sablonok" / name).string(), bytes)) << name;
        EXPECT_EQ(TemplateToXmlText(*Shipped(name)), bytes) << name;
    }
}

// The shipped files are what scripts/factory/templates.py writes, passed through the writer
// (scripts/factory/make_templates.sh), so an edit of either shows here.
TEST(FactoryTemplates, GeneratorWritesTheShippedFiles) {
    if (!HaveTool("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const fs::path script = Resources.parent_path() / "scripts" / "factory" / "templates.py";
    ASSERT_TRUE(RunTool({"python3", script.string(), dir.Path.string()}));
    for (const char* name : {"eing_28.velms", "dat.velms", "tervezesi.velms", "tarsashaz.velms"}) {
        TTemplate generated;
        generated.LoadFromFile((dir.Path / name).string());
        std::string shipped;
        ASSERT_TRUE(ReadFileBytes((Resources / "sablonok" / name).string(), shipped)) << name;
        EXPECT_EQ(TemplateToXmlText(generated), shipped) << name << ": run scripts/factory/make_templates.sh";
    }
}

struct TLayerFact {
    int32_t no;
    TLayerGeom geometry;
    const char* table;
    int32_t vertexLayer;
    const char* defaultPointCode;
    double coordStep;
    int32_t fillLevel;
    const char* defaultObjFels;
};

TEST(FactoryTemplates, EingLayersHaveTheirRoles) {
    auto t = Shipped("eing_28.velms");
    EXPECT_EQ(EingProfileVersion(t->exportFormat), "2.8");
    const TLayerFact facts[] = {
        {2, lgText, "FELIRATOK", -1, "", 0, 0, ""},
        {4, lgPoint, "TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU", -1, "", 0, 0, ""},
        {6, lgPoint, "RESZLETPONTOK", -1, "3135", 0, 0, ""},
        {8, lgPolygon, "EPULETEK", 6, "", 0, 0, ""},
        {9, lgPolygon, "EPULET_TARTOZEKAI_FELULETSZERU", 6, "", 0, 0, ""},
        {13, lgLine, "KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", 6, "", 0, 0, ""},
        {16, lgLine, "", 6, "", 0, 0, ""},
        {19, lgPolygon, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU", 6, "", 0, 0, ""},
        {20, lgPolygon, "FOLDRESZLETEK", 6, "3215", 0, -1, ""},
        {21, lgPolygon, "ALRESZLETEK", 6, "", 0, 0, ""},
        {22, lgPolygon, "SZOLGALMI_JOG_TERULET", 6, "", 0, 0, ""},
        {23, lgPolygon, "TERMOFOLD_MINOSEGI_OSZTALYOK", 6, "", 0, 0, ""},
        {24, lgSymbol, "SZIMBOLUMOK", -1, "", 0, 0, "BA04"},
        {52, lgPoint, "CIMKOORDINATA", -1, "", 1, 0, ""},
        {100, lgPoint, "", -1, "", 0, 0, ""},
        {102, lgAny, "", 100, "", 0, 0, ""},
        {106, lgAny, "", 100, "", 0, 0, ""},
    };
    for (const TLayerFact& f : facts) {
        SCOPED_TRACE(f.no);
        const TLayerDef* l = t->LayerByNo(f.no);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry, f.geometry);
        EXPECT_EQ(l->table, f.table);
        EXPECT_EQ(l->vertexLayer, f.vertexLayer);
        EXPECT_EQ(l->defaultPointCode, f.defaultPointCode);
        EXPECT_EQ(l->coordStep, f.coordStep);
        EXPECT_EQ(l->fillLevel, f.fillLevel);
        EXPECT_EQ(l->defaultObjFels, f.defaultObjFels);
        // E-ING features export; the sketch and technical layers stay in the map.
        EXPECT_EQ(l->export_, *f.table ? "eing" : "none");
        if (*f.table) {
            EXPECT_NE(t->TableByName(f.table), nullptr);
        }
    }
    for (int32_t no : {101, 103, 104, 105, 107, 109, 110, 111}) EXPECT_NE(t->LayerByNo(no), nullptr) << no;
    EXPECT_FALSE(t->LayerByNo(8)->Rules.empty());
    // The quality-class label goes under the subparcel letter; shared boundaries are drawn once.
    EXPECT_EQ(t->LayerByNo(23)->labelBelow, "21");
    EXPECT_FALSE(t->LayerByNo(21)->hideEdgesOn.empty());
    EXPECT_TRUE(t->PointLabelEnabled(t->LayerByNo(6), plNo));
    // Address coordinates are placement points, not surveyed ones: no point numbers.
    EXPECT_FALSE(t->PointLabelEnabled(t->LayerByNo(52), plNo));
    EXPECT_FALSE(t->PointLabelEnabled(t->LayerByNo(6), plCode));

    bool colorFill = false, hatchFill = false;
    const TLayerDef* firstPolygon = nullptr;
    for (const auto& l : t->Layers) {
        colorFill |= l->fill == fmColor;
        hatchFill |= l->fill == fmHatch;
        if (!firstPolygon && l->geometry == lgPolygon) firstPolygon = l.get();
    }
    EXPECT_TRUE(colorFill && hatchFill);
    ASSERT_NE(firstPolygon, nullptr);
    EXPECT_TRUE(firstPolygon->print && firstPolygon->fillPrint);
}

// The overlay and zone commands need a polygon layer outside the exchange to write helper areas on.
TEST(FactoryTemplates, EingHasAWorkAreaPolygonLayer) {
    auto t = Shipped("eing_28.velms");
    const TLayerDef* l = t->LayerByNo(35);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->geometry, lgPolygon);
    EXPECT_EQ(l->export_, "none");
    EXPECT_FALSE(l->locked);
    EXPECT_EQ(t->LayerByNo(l->vertexLayer) ? t->LayerByNo(l->vertexLayer)->geometry : lgAny, lgPoint);
}

// Layers are painted by rising drawing level, equal levels in the reverse of the layer list.
TEST(FactoryTemplates, EingSketchLayersDrawInTheirOrder) {
    auto t = Shipped("eing_28.velms");
    std::vector<const TLayerDef*> order;
    for (auto it = t->Layers.rbegin(); it != t->Layers.rend(); ++it) order.push_back(it->get());
    std::stable_sort(order.begin(), order.end(),
                     [](const TLayerDef* a, const TLayerDef* b) { return a->drawLevel < b->drawLevel; });
    std::string text;
    for (const TLayerDef* l : order)
        if (l->no >= 101 && l->no <= 107) text += std::to_string(l->no) + " ";
    EXPECT_EQ(text, "101 105 106 107 104 102 103 ");
}

TEST(FactoryTemplates, EingTablesCarryTheFeatureFields) {
    auto t = Shipped("eing_28.velms");
    for (const auto& l : t->Layers) {
        if (l->export_ != "eing") continue;
        const TTableDef* table = t->TableByName(l->table);
        ASSERT_NE(table, nullptr) << l->no;
        ASSERT_GE(table->Fields.size(), 3u);
        EXPECT_EQ(table->Fields[0]->name, "GEOBJ_ID") << table->id;
        EXPECT_EQ(table->Fields[1]->name, "RETEG_ID") << table->id;
        EXPECT_EQ(table->Fields[2]->name, "RETEG_NEV") << table->id;
        if (l->geometry == lgSymbol) {
            ASSERT_NE(table->FieldByName("IRANY"), nullptr) << table->id;
            EXPECT_EQ(table->FieldByName("IRANY")->bind, "symbol.angle");
        }
    }
    const TTableDef* parcels = t->TableByName("FOLDRESZLETEK");
    for (const char* f : {"HRSZ", "TELEPULES_ID", "FEKVES", "JOGI_TERULET"})
        EXPECT_NE(parcels->FieldByName(f), nullptr) << f;
    const TTableDef* points = t->TableByName("RESZLETPONTOK");
    EXPECT_NE(points->FieldByName("FELIRAT"), nullptr);
    ASSERT_NE(points->FieldByName("PONTSZAM"), nullptr);
    EXPECT_TRUE(points->FieldByName("PONTSZAM")->required);
    EXPECT_EQ(points->FieldByName("PONTKOD")->editor, "pointcode");
    const TTableDef* accessory = t->TableByName("EPULET_TARTOZEKAI_FELULETSZERU");
    ASSERT_FALSE(accessory->Autos.empty());
    EXPECT_TRUE(IsGeobjIdPlaceholderFor(accessory->Autos[0]->value, "EPULETEK"));
}

TEST(FactoryTemplates, EingSymbolsStylesListsAndRules) {
    auto t = Shipped("eing_28.velms");
    for (const char* id : {"MV_Nyil_jobbra", "MV_Nyil_balra", "MV_Ko", "MV_Szeg"})
        EXPECT_NE(t->SymbolById(id), nullptr) << id;
    for (const char* code : {"1", "2", "12", "13", "25", "29", "195", "1002", "1005", "1006", "1014",
                             "MV_Nullkor", "MV_Kereszt", "MV_Karo", "MV_Festes", "MV_Meret_Nyil"})
        EXPECT_NE(t->SymbolWithCode(code), nullptr) << code;
    // Line types reach the zero circle by its id.
    ASSERT_NE(t->SymbolById("Nullkor"), nullptr);
    EXPECT_NE(t->SymbolById("Nullkor")->name.find("Nullkör"), std::string::npos);
    // The left dimension arrow reaches right from its insertion point, so it is never drawn turned.
    EXPECT_FALSE(t->SymbolById("MV_Nyil_balra")->LiesLeftOfOrigin());
    const TLineType* wire = t->LineTypeByName("DRÓTKERÍTÉS");
    ASSERT_NE(wire, nullptr);
    ASSERT_TRUE(wire->HasSymbols());
    EXPECT_EQ(t->SymbolById(wire->Elems.back().id)->code, "1014");
    ASSERT_NE(t->TextStyleById("3.00 dolt"), nullptr);
    EXPECT_TRUE(t->TextStyleById("3.00 dolt")->italic);
    EXPECT_NE(t->TextStyleById("1.5 dolt"), nullptr);

    const std::vector<std::string> objFels = Codes(t->CodeListByName("OBJ_FELS"));
    ASSERT_FALSE(objFels.empty());
    EXPECT_EQ(objFels.front(), "BG01");
    for (const char* c : {"CA02", "CA03", "CA04"})
        EXPECT_NE(std::find(objFels.begin(), objFels.end(), c), objFels.end()) << c;
    EXPECT_EQ(Codes(t->CodeListByName("OBJ_FELS_KOZIGAZGATASI_EGYSEG")).size(), 1u);
    EXPECT_EQ(Codes(t->CodeListByName("OBJ_FELS_KOZIGAZGATASI_ALEGYSEG")).size(), 1u);
    EXPECT_EQ(Codes(t->CodeListByName("FEKVES")), (std::vector<std::string>{"3719", "3720", "3721"}));
    const TCodeList* settlements = t->CodeListByName("TELEPULES_ID");
    ASSERT_NE(settlements, nullptr);
    EXPECT_EQ(settlements->TextOfCode("1590"), "Tatabánya");
    EXPECT_EQ(settlements->TextOfCode("1039"), "Aba");

    // Point codes: rank prefix, one stabilisation and one kind character.
    TPointCodeInfo info;
    ASSERT_TRUE(t->MatchPointCode("RESZLETPONTOK", "3276", info));
    EXPECT_EQ(info.rank->code, "32");
    EXPECT_EQ(info.stab, "7");
    EXPECT_EQ(info.kind, "6");
    ASSERT_TRUE(t->MatchPointCode("RESZLETPONTOK", "5113", info));
    EXPECT_EQ(info.rank->code, "51");
    EXPECT_EQ(info.stab + info.kind, "13");
    for (const char* code : {"3215", "3376", "3416"})
        EXPECT_TRUE(t->MatchPointCode("RESZLETPONTOK", code, info));
    // The template update brings back the defaults of these two lists (self-test section 16).
    for (const auto& [code, list] : {std::pair{"3376", "AC03,AC05"}, std::pair{"3416", "AC04,AC06"}}) {
        ASSERT_TRUE(t->MatchPointCode("RESZLETPONTOK", code, info));
        EXPECT_EQ(info.rank->objFels, list) << code;
    }
    EXPECT_EQ(t->PointCodeObjFels("RESZLETPONTOK", "3376", "", false), "AC03");
    const struct {
        const char* code;
        const char* objFels;
        const char* current;
    } ranks[] = {{"3135", "AC01", ""}, {"3145", "AC01", ""},     {"3276", "AC02", ""},
                 {"3336", "AC03", ""}, {"3876", "AC05", "AC05"}, {"3416", "AC04", ""}};
    for (const auto& r : ranks)
        EXPECT_EQ(t->PointCodeObjFels("RESZLETPONTOK", r.code, r.current, false), r.objFels) << r.code;
    // Theoretical points are a group of their own.
    ASSERT_TRUE(t->MatchPointCode("RESZLETPONTOK", "3246", info));
    const TPointCodeGroup* detail = info.group;
    ASSERT_TRUE(t->MatchPointCode("RESZLETPONTOK", "5113", info));
    EXPECT_NE(info.group, detail);
    EXPECT_FALSE(t->MatchPointCode("RESZLETPONTOK", "3999", info));
    ASSERT_TRUE(t->MatchPointCode("RESZLETPONTOK", "3135", info));
    EXPECT_EQ(info.rank->name, "I. rendű");
    EXPECT_EQ(t->SymbolOfPointCode("RESZLETPONTOK", "3145"), "29");

    auto rule = [&](const char* id) -> const TCheckRule* {
        for (const auto& r : t->CheckRules)
            if (r->id == id) return r.get();
        return nullptr;
    };
    ASSERT_TRUE(rule("eing-attachment") && rule("eing-ep-id") && rule("felirat-betutipus"));
    EXPECT_EQ(rule("eing-attachment")->check + " " + rule("eing-attachment")->layers + " " +
                  rule("eing-attachment")->layers2,
              "attached 9 8");
    EXPECT_EQ(rule("eing-ep-id")->layers, "9");
    for (const char* id : {"telekhatar-rendezes", "belso-hibajavitas", "muvelesi-ag", "epitmeny-eoi",
                           "telekegyesites", "telekfelosztas", "telekcsoport-ujraosztas", "kisajatitas",
                           "kozos-tulajdon", "kozigazgatasi-hatar"})
        EXPECT_NE(t->ChangeTypeByName(id), nullptr) << id;

    const TOrthoDimDef& o = t->OrthoDim;
    EXPECT_EQ(o.arrowRight, "1002");
    EXPECT_EQ(o.arrowLeft, "1005");
    EXPECT_EQ(o.extSymbol, "1006");
    // Every foot of a dimensioned projection gets its right-angle mark.
    EXPECT_EQ(o.perpSymbol, "1004");
    for (const std::string& code : {o.arrowRight, o.arrowLeft, o.perpSymbol, o.extSymbol})
        EXPECT_NE(t->SymbolWithCode(code), nullptr) << code;
    EXPECT_EQ(o.offset, 1.5);
    EXPECT_EQ(o.arrowLayer, 101);
    EXPECT_EQ(o.lineLayer, 101);
    EXPECT_EQ(o.absLayer, 101);
    EXPECT_EQ(o.pointLayer, 100);
    EXPECT_EQ(o.footLayer, 100);
    EXPECT_EQ(o.prec, 2);
}

TEST(FactoryTemplates, EingDrawingTypesAdmitTheirLayers) {
    auto t = Shipped("eing_28.velms");
    auto view = [&](const std::string& name) -> const TViewDef* {
        for (const auto& v : t->Views)
            if (v->name == name) return v.get();
        return nullptr;
    };
    ASSERT_GE(t->Views.size(), 5u);
    ASSERT_NE(view("E-ING térkép"), nullptr);
    const TViewDef* survey = view("Mérési vázlat");
    ASSERT_NE(survey, nullptr);
    EXPECT_TRUE(survey->changes);
    for (int32_t no : {20, 101, 111}) EXPECT_TRUE(LayerListMatches(no, survey->layers)) << no;
    EXPECT_FALSE(LayerListMatches(100, survey->layers));
    const TViewDef* rights = view("Jog, tény vázlat");
    ASSERT_NE(rights, nullptr);
    EXPECT_TRUE(LayerListMatches(109, rights->layers) && LayerListMatches(110, rights->layers));
    EXPECT_FALSE(LayerListMatches(101, rights->layers));
    const TViewDef* setOut = view("Kitűzési vázlat");
    const TViewDef* setOutPlan = view("Kitűzési vázrajz");
    ASSERT_TRUE(setOut && setOutPlan);
    for (const TViewDef* v : {setOut, setOutPlan})
        EXPECT_TRUE(v->changes && LayerListMatches(103, v->layers) && LayerListMatches(20, v->layers));
    EXPECT_TRUE(LayerListMatches(111, setOut->layers));
    for (int32_t no : {111, 101, 102, 104, 106}) EXPECT_FALSE(LayerListMatches(no, setOutPlan->layers)) << no;
}

// OBJ_FELS gives the symbol code of labels and point features; an unlisted value leaves it alone,
// and the label rules give the matching text styles.
TEST(FactoryTemplates, EingObjFelsSetsTheSymbolCode) {
    auto t = Shipped("eing_28.velms");
    TMapDoc doc;
    doc.NewFromTemplate(t.get());
    auto p = std::make_unique<TMapPoint>();
    p->Layer = 4;
    TMapObject* point = doc.AddObject(std::move(p));
    const struct {
        const char* objFels;
        const char* jelkulcs;
    } steps[] = {{"AA01", "1"}, {"AB02", "25"}, {"AA02", "25"}};
    for (const auto& s : steps) {
        doc.SetFieldValue(point, "OBJ_FELS", s.objFels);
        EXPECT_EQ(doc.GetFieldValue(point, "JELKULCS"), s.jelkulcs) << s.objFels;
    }
    auto text = std::make_unique<TTextEnt>();
    text->Layer = 2;
    TMapObject* label = doc.AddObject(std::move(text));
    for (const auto& [objFels, jelkulcs] : {std::pair{"TX43", "13"}, std::pair{"TX15", "2"}}) {
        doc.SetFieldValue(label, "OBJ_FELS", objFels);
        EXPECT_EQ(doc.GetFieldValue(label, "JELKULCS"), jelkulcs) << objFels;
    }
    const auto& rules = t->LayerByNo(2)->Rules;
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0]->value + " " + rules[0]->textStyle, "TX43 3.00 dolt");
    EXPECT_EQ(rules[1]->value + " " + rules[1]->textStyle, "TX15 1.5 dolt");
}

// The label font rule compares a label's symbol code with its feature's and says so in its text.
TEST(FactoryTemplates, EingFontRuleComparesTheLabelWithItsFeature) {
    auto t = Shipped("eing_28.velms");
    const TCheckRule* font = nullptr;
    for (const auto& r : t->CheckRules)
        if (r->id == "felirat-betutipus") font = r.get();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->check + " " + font->layers, "expr 2");
    EXPECT_TRUE(font->enabled);
    EXPECT_NE(font->expr.find("codelist('OBJ_FELS_JELKULCS', OBJ_FELS)"), std::string::npos);
    EXPECT_NE(font->expr.find("jellegéhez tartozó betűtípus"), std::string::npos);
    const TCodeList* fonts = t->CodeListByName("OBJ_FELS_JELKULCS");
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->TextOfCode("TX15"), "2");
}

TEST(FactoryTemplates, DatTemplateListsTheDatTables) {
    auto t = Shipped("dat.velms");
    EXPECT_EQ(t->exportFormat, "dat");
    EXPECT_EQ(t->profile, "dat");
    const struct {
        const char* table;
        TLayerGeom geometry;
    } layers[] = {{"T_OBJ_ATTRHA", lgLine},  {"T_OBJ_ATTRBC", lgPolygon}, {"T_OBJ_ATTRBD", lgPolygon},
                  {"T_OBJ_ATTRAD", lgPoint}, {"T_FELIRAT", lgText},       {"T_SZIMBOLUM", lgSymbol}};
    for (const auto& l : layers) {
        EXPECT_TRUE(std::any_of(t->Layers.begin(), t->Layers.end(), [&](const auto& d) {
            return d->table == l.table && d->geometry == l.geometry;
        })) << l.table;
        EXPECT_NE(t->TableByName(l.table), nullptr) << l.table;
    }
    for (const char* table : {"T_OBJ_ATTRBC", "T_OBJ_ATTRBD"}) {
        const TTableDef* d = t->TableByName(table);
        for (const char* f : {"FEKVES", "MEGSZ_DATUM"}) EXPECT_NE(d->FieldByName(f), nullptr) << table << f;
        // The two parcel ids are adjacent, so rows without them read shifted.
        EXPECT_EQ(d->IndexOfField("PARCEL_ID2"), d->IndexOfField("PARCEL_ID1") + 1) << table;
    }
    EXPECT_NE(t->TableByName("T_FELIRAT")->FieldByName("PONT_ID_TEXT"), nullptr);
    EXPECT_EQ(t->TableByName("T_FELIRAT")->FieldByName("FELIRAT")->bind, "text.text");
    for (const char* f : {"PONT_ID_SZIMB", "JELKULCS"})
        EXPECT_NE(t->TableByName("T_SZIMBOLUM")->FieldByName(f), nullptr) << f;
    EXPECT_TRUE(t->HasPointCodeGroup("T_OBJ_ATTRAD"));
    for (const char* id : {"JKDATB04", "JKDATB12"}) EXPECT_NE(t->SymbolById(id), nullptr) << id;
}

// The design export names DXF layers after the layer and its dxfField value ("Kerítés" and "drót"
// give KERITES_DROT), so the code lists carry the values the export is expected to list.
TEST(FactoryTemplates, DesignTemplateHasItsProfileAndLayers) {
    auto t = Shipped("tervezesi.velms");
    EXPECT_EQ(t->profile, "tervezesi");
    {
        // The design DXF export tells design maps from the others by this profile.
        TMapDoc design, eing;
        design.NewFromTemplate(t.get());
        eing.NewFromTemplate(Shipped("eing_28.velms").get());
        EXPECT_TRUE(IsDesignProfile(&design));
        EXPECT_FALSE(IsDesignProfile(&eing));
    }
    ASSERT_NE(t->LayerByNo(2), nullptr);
    EXPECT_EQ(t->LayerByNo(2)->geometry, lgPoint);
    EXPECT_FALSE(t->LayerByNo(2)->defaultSymbol.empty());
    const struct {
        int32_t no;
        const char* name;
        const char* value;
    } split[] = {{3, "Alappont", "vízszintes"}, {4, "Kerítés", "drót"}, {5, "Burkolat", "szilárd aszfalt"}};
    for (const auto& l : split) {
        const TLayerDef* layer = t->LayerByNo(l.no);
        ASSERT_NE(layer, nullptr) << l.no;
        EXPECT_EQ(layer->name, l.name);
        const TFieldDef* f = t->TableByName(layer->table)->FieldByName(layer->dxfField);
        ASSERT_NE(f, nullptr) << l.no;
        EXPECT_GE(t->CodeListByName(f->codeList)->IndexOfCode(l.value), 0) << l.value;
    }
    EXPECT_EQ(t->LayerByNo(4)->geometry, lgAny);
    EXPECT_EQ(t->LayerByNo(30)->geometry, lgSymbol);
    EXPECT_NE(t->SymbolWithCode("AknaKerek"), nullptr);

    // A new object on the fence layer continues the kind of the previous one.
    TMapDoc doc;
    doc.NewFromTemplate(t.get());
    auto first = std::make_unique<TPolyEnt>(okPolyline);
    first->Layer = 4;
    TMapObject* fence = doc.AddObject(std::move(first));
    doc.SetFieldValue(fence, "OBJ_FELS", "drót");
    auto second = std::make_unique<TPolyEnt>(okPolyline);
    second->Layer = 4;
    doc.ApplyLayerDefaults(second.get());
    EXPECT_EQ(doc.GetFieldValue(second.get(), "OBJ_FELS"), "drót");
}

// The build puts the templates and the samples beside the executable, where the program looks.
TEST(FactoryTemplates, BuildCopiesTemplatesAndSamplesBesideTheProgram) {
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    SetProgramFolder(exeFolder.string());
    const std::string folder = FactoryTemplateFolder();
    SetProgramFolder("");
    for (const char* name : {"eing_28.velms", "dat.velms", "tervezesi.velms", "tarsashaz.velms"}) {
        TTemplate t;
        EXPECT_NO_THROW(t.LoadFromFile((fs::path(folder) / name).string())) << name;
    }
    for (const char* sample : {"terkepi_kivagat_Tatabanya_bt_3100.gml",
                               "terkepi_kivagat_Tatabanya_bt_3100.velm",
                               "terkepi_kivagat_Tatabanya_bt_3101.gml",
                               "terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml",
                               "sitke_1335_valtozas.gml",
                               "terkepi_kivagat_attekinto_Kornye_kt_182-17.gml",
                               "pecs_60711-2.pnt.txt",
                               "ltr7.dxf",
                               "terkepi_kivagat_attekinto_Mecseknadasd_zk_1752_1754.gml",
                               "FADATSZOLG-2026-17791-2.zip",
                               "FADATSZOLG-2026-17791-3.zip",
                               "dat/2_2213_2026.dat",
                               "dat/szomszed_(2213-1)_2_2213_2026.dat",
                               "dat_valtozas/Pecs_bt_19342-6.gml",
                               "2_2120_2026_mervaz.velm",
                               "terkepi_kivagat_attekinto_Tatabanya_bt_2119-222_2119-223.gml",
                               "terkepi_kivagat_attekinto_Tatabanya_kt_958-4_958-5.gml",
                               "dat_valtozas/terkepi_kivagat_attekinto_Oroszlany_bt_502-38_502-41.gml",
                               "dat_valtozas/oroszlany_502.dat",
                               "dat_valtozas/terkepi_kivagat_attekinto_Tatabanya_kt_113-1_118-9.gml",
                               "dat_valtozas/tatabanya_113.dat"})
        EXPECT_TRUE(fs::is_regular_file(exeFolder / "tests" / "adatok" / sample)) << sample;
}

TEST(FactorySamples, PointListReadsWithItsRoles) {
    TPtEncoding used = peAuto;
    const std::vector<std::string> lines =
        LoadPointListLines((Resources / "tests" / "adatok" / "pecs_60711-2.pnt.txt").string(), peAuto, used);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(PointListColumnCount(lines, 0, psAuto, 100), 10);
    EXPECT_EQ(PointRolesToText(GuessPointRoles(lines, 0, psAuto)), "no,y,x,z,code,desc,-,-,-,-");
    EXPECT_EQ(SplitPointFields(lines[0], psAuto)[5], "kerites");
    const std::vector<std::string> p18 = SplitPointFields(lines[17], psAuto);
    EXPECT_EQ(p18[0] + " " + p18[4] + " " + p18[5], "18 43 karo");
}

// The point-list import puts descriptions on the survey sketch, where they show, and not on the
// detail points, whose layer shows numbers only.
TEST(FactoryTemplates, EingShowsPointDescriptionsBesideTheDetailLayer) {
    const auto t = Shipped("eing_28.velms");
    EXPECT_TRUE(t->PointLabelEnabled(nullptr, plDesc));
    ASSERT_NE(t->LayerByNo(6), nullptr);
    ASSERT_NE(t->LayerByNo(102), nullptr);
    EXPECT_FALSE(t->PointLabelEnabled(t->LayerByNo(6), plDesc));
    EXPECT_TRUE(t->PointLabelEnabled(t->LayerByNo(102), plDesc));
}

// Not a check: scripts/factory/make_templates.sh runs it to save freshly generated templates
// through the writer.
TEST(FactoryTemplates, DISABLED_Normalize) {
    const char* dir = std::getenv("VELM_NORMALIZE_TEMPLATES");
    if (!dir) GTEST_SKIP();
    for (const char* name : {"eing_28.velms", "dat.velms", "tervezesi.velms", "tarsashaz.velms"}) {
        TTemplate t;
        t.LoadFromFile((fs::path(dir) / name).string());
        t.SaveToFile((fs::path(dir) / name).string());
    }
}

// The symbol picker's self-test lists at least twenty coded symbols of the E-ING template.
TEST(FactoryTemplates, EingHasTwentyCodedSymbols) {
    auto t = Shipped("eing_28.velms");
    size_t coded = 0;
    for (const TSymbol* s : t->SortedSymbols()) coded += s->code.empty() ? 0 : 1;
    EXPECT_GE(coded, 20u);
}

// The condominium template: the facts the condominium sections, the opening and stairs tools and
// the condominium lists take from it.
TEST(FactoryTemplates, CondominiumTemplateHoldsWhatItsCommandsRead) {
    auto t = Shipped("tarsashaz.velms");
    // Its own menu shows for this profile; the opening tool finds walls between these layers.
    EXPECT_EQ(t->profile, "tarsashaz");
    EXPECT_EQ(t->openingOutline, "3");
    EXPECT_EQ(t->openingRooms, "20");
    // Not an E-ING template: the E-ING template search must still find eing_28.velms alone.
    EXPECT_FALSE(IsEingProfile(t->exportFormat));

    const struct {
        int32_t no;
        TLayerGeom geometry;
        const char* table;
    } layers[] = {{2, lgPoint, "PONTOK"},
                  {3, lgPolygon, ""},
                  {11, lgPolygon, "NYILASZARO"},
                  {12, lgPolygon, "NYILASZARO"},
                  {20, lgPolygon, "HELYISEG"},
                  {21, lgPolygon, "ALAPTERULET"},
                  {25, lgPolygon, "TARTOZEK"},
                  {30, lgPolygon, "EOI"},
                  {40, lgAny, ""},
                  {41, lgLine, ""},
                  {42, lgLine, ""},
                  {50, lgSymbol, "BEJARAT"},
                  {53, lgPoint, "SZINTMAGASSAG"}};
    for (const auto& l : layers) {
        const TLayerDef* layer = t->LayerByNo(l.no);
        ASSERT_NE(layer, nullptr) << l.no;
        EXPECT_EQ(layer->geometry, l.geometry) << l.no;
        EXPECT_EQ(layer->table, l.table) << l.no;
        if (*l.table) {
            EXPECT_NE(t->TableByName(l.table), nullptr) << l.table;
        }
    }

    // The openings window lists exactly the wall layer 11 and the roof layer 12; its type list
    // shows bare codes.
    std::vector<int32_t> openingLayers;
    for (const auto& l : t->Layers)
        if (!l->openingMark.empty()) openingLayers.push_back(l->no);
    EXPECT_EQ(openingLayers, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(t->LayerByNo(11)->openingMark, "wall");
    EXPECT_EQ(t->LayerByNo(12)->openingMark, "roof");
    const TFieldDef* kind = t->TableByName("NYILASZARO")->FieldByName("TIPUS");
    ASSERT_NE(kind, nullptr);
    const TCodeList* kinds = t->CodeListByName(kind->codeList);
    ASSERT_NE(kinds, nullptr);
    for (const char* c : {"ajtó", "oldalt nyíló (balra)", "középen billenő"}) {
        const int32_t i = kinds->IndexOfCode(c);
        ASSERT_GE(i, 0) << c;
        EXPECT_EQ(kinds->Items[size_t(i)].name, "") << c;
    }

    // The EÖI label: its number over its parcel number, cut to the circled number where it does
    // not fit, placed inside the room.
    const TLayerDef* eoi = t->LayerByNo(30);
    EXPECT_NE(eoi->labelFrame.find("short"), std::string::npos);
    EXPECT_EQ(eoi->labelField, "{SORSZAM}\\n{HRSZ}");
    EXPECT_EQ(eoi->labelAvoid, "20");
    EXPECT_EQ(t->LayerByNo(20)->labelBelow, "30");
    EXPECT_FALSE(t->LayerByNo(20)->labelField.empty());
    for (const char* f : {"SORSZAM", "HRSZ", "TERULET"})
        EXPECT_NE(t->TableByName("EOI")->FieldByName(f), nullptr);
    for (const char* f : {"SORSZAM", "NEV"}) EXPECT_NE(t->TableByName("HELYISEG")->FieldByName(f), nullptr);
    EXPECT_NE(t->TableByName("TARTOZEK")->FieldByName("NEV"), nullptr);

    // The condominium lists: the area rule on the EÖI table, the level names, the address points.
    const auto& autos = t->TableByName("EOI")->Autos;
    ASSERT_EQ(autos.size(), 1u);
    EXPECT_EQ(autos[0]->field, "TERULET");
    EXPECT_EQ(autos[0]->value, "{eoiarea:HRSZ:HELYISEG:21}");
    EXPECT_NE(t->CodeListByName("SZINT_NEV"), nullptr);
    EXPECT_NE(t->TableByName("CIMKOORDINATA"), nullptr);

    // Smart symbols: the entrance shows its door number, the level point its signed height,
    // which a new point takes from the map's floor level (section 78 runs it).
    auto symbolText = [&](const char* code) {
        const TSymbol* s = t->SymbolWithCode(code);
        if (s)
            for (const TSymElem& e : s->Elems)
                if (e.kind == seText) return e.text;
        return std::string("-");
    };
    EXPECT_EQ(t->LayerByNo(50)->defaultSymbol, "Bejarat");
    EXPECT_EQ(symbolText("Bejarat"), "{AJTOSZAM}");
    EXPECT_EQ(symbolText(t->LayerByNo(53)->defaultSymbol.c_str()), "{signed(MAGASSAG, 2)}");
    const auto& levelAutos = t->TableByName("SZINTMAGASSAG")->Autos;
    ASSERT_EQ(levelAutos.size(), 1u);
    EXPECT_EQ(levelAutos[0]->value, "{mapdata:PADLOSZINT}");
}

// The gold crown of a quality-class polygon reads its land use and class through the short lists.
TEST(FactoryTemplates, EingQualityClassesReadTheirGoldCrownKeys) {
    auto t = Shipped("eing_28.velms");
    const TLayerDef* classes = t->LayerByNo(23);
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->table, "TERMOFOLD_MINOSEGI_OSZTALYOK");
    const TTableDef* table = t->TableByName(classes->table);
    ASSERT_NE(table, nullptr);
    for (const char* f : {"MUVEL_AG", "MIN_OSZT"}) EXPECT_NE(table->FieldByName(f), nullptr) << f;
    const auto nameOf = [&t](const char* list, const std::string& code) {
        const TCodeList* l = t->CodeListByName(list);
        if (l)
            for (const TCodeItem& i : l->Items)
                if (i.code == code) return i.name;
        return std::string("?");
    };
    EXPECT_EQ(nameOf("MUVEL_AG_ROVID", "4561"), "Sz");
    EXPECT_EQ(nameOf("MIN_OSZT_ROVID", "1000001501"), "1");
    EXPECT_EQ(nameOf("MIN_OSZT_ROVID", "1000001508"), "8");
}

// A layer labelled with a coded field by its plain name would print the raw code on the map; such
// labels go through the field's code list instead.
TEST(FactoryTemplates, LayerLabelsShowNoRawCodes) {
    const std::vector<std::string> files = TemplateFilesIn((Resources / "sablonok").string());
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        auto t = Shipped(name.c_str());
        for (const auto& l : t->Layers) {
            if (l->labelField.empty() || IsFieldExpression(l->labelField)) continue;
            const TTableDef* table = t->TableByName(l->table);
            const TFieldDef* f = table ? table->FieldByName(l->labelField) : nullptr;
            EXPECT_TRUE(!f || f->codeList.empty()) << name << ", layer " << l->no << ": " << l->labelField;
        }
    }
}

// Merging parcels joins subparcels of one land use and keeps the boundary to another.
TEST(FactoryTemplates, EingSubparcelLandUseIsRequiredData) {
    auto t = Shipped("eing_28.velms");
    const TTableDef* subparcels = t->TableByName("ALRESZLETEK");
    ASSERT_NE(subparcels, nullptr);
    ASSERT_NE(subparcels->FieldByName("MUVEL_AG"), nullptr);
    EXPECT_TRUE(subparcels->FieldByName("MUVEL_AG")->required);
}

// The EÖI from buildings takes its parcel's number and reference; the check window converts a
// building's vertices that stand on no detail point.
TEST(FactoryTemplates, EingEoiReferencesItsParcelAndBuildingVerticesAreChecked) {
    auto t = Shipped("eing_28.velms");
    const TLayerDef* eoiLayer = t->LayerByNo(19);
    ASSERT_NE(eoiLayer, nullptr);
    const TTableDef* eoi = t->TableByName(eoiLayer->table);
    ASSERT_NE(eoi, nullptr);
    EXPECT_EQ(eoi->id, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU");
    ASSERT_NE(eoi->FieldByName("FRSZ_ID"), nullptr);
    std::vector<std::string> autos;
    for (const auto& a : eoi->Autos)
        if (a->when == awCreate) autos.push_back(a->field + "=" + a->value);
    EXPECT_NE(std::find(autos.begin(), autos.end(), "HRSZ={parent:FOLDRESZLETEK:HRSZ}"), autos.end());
    EXPECT_NE(std::find(autos.begin(), autos.end(), "FRSZ_ID={parent:FOLDRESZLETEK:GEOBJ_ID}"), autos.end());
    EXPECT_EQ(Codes(t->CodeListByName(eoi->FieldByName("OBJ_FELS")->codeList)).front(), "BG01");

    const TCheckRule* vertices = nullptr;
    for (const auto& r : t->CheckRules)
        if (r->check == "vertexnopoint" && r->layers == "8" && r->layers2 == "6") vertices = r.get();
    EXPECT_NE(vertices, nullptr);
}

// The tree script draws on the design template: its points on layer 1, the tree with its kind and
// size fields on layer 9, with the two tree symbols.
TEST(FactoryTemplates, DesignTemplateHoldsWhatTheTreeScriptDraws) {
    auto t = Shipped("tervezesi.velms");
    ASSERT_NE(t->LayerByNo(1), nullptr);
    EXPECT_EQ(t->LayerByNo(1)->geometry, lgPoint);
    const TLayerDef* trees = t->LayerByNo(9);
    ASSERT_NE(trees, nullptr);
    EXPECT_EQ(trees->geometry, lgAny);
    ASSERT_NE(t->TableByName(trees->table), nullptr);
    for (const char* f : {"OBJ_FELS", "MERET"})
        EXPECT_NE(t->TableByName(trees->table)->FieldByName(f), nullptr) << f;
    for (const char* code : {"FaLombos", "FaTulevelu"}) EXPECT_NE(t->SymbolById(code), nullptr) << code;
}

// The sketch script's width: the arrows on layer 107 keep the width in MERET, and the arrow writes it.
TEST(FactoryTemplates, EingWidthArrowWritesItsMeret) {
    auto t = Shipped("eing_28.velms");
    const TLayerDef* widths = t->LayerByNo(107);
    ASSERT_NE(widths, nullptr);
    ASSERT_NE(t->TableByName(widths->table), nullptr);
    EXPECT_NE(t->TableByName(widths->table)->FieldByName("MERET"), nullptr);
    const TSymbol* arrow = t->SymbolById("MV_Meret_Nyil");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(std::any_of(arrow->Elems.begin(), arrow->Elems.end(),
                            [](const TSymElem& e) { return e.kind == seText && e.text == "{MERET}"; }));
}

// Address points carry their text as a label, placed by the point-label search.
TEST(FactoryTemplates, EingAddressPointsAreLabelledWithTheirText) {
    auto t = Shipped("eing_28.velms");
    const TLayerDef* address = t->LayerByNo(52);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->labelField, "FELIRAT");
    // Placed clear of the building outlines, inside the building the point stands in.
    EXPECT_EQ(address->labelAvoid, "8");
    EXPECT_EQ(address->table, "CIMKOORDINATA");
}

// The administrative boundary dialog names the locations as its list and the parcels' kinds.
TEST(FactoryTemplates, EingNamesLocationsAndParcelKinds) {
    auto t = Shipped("eing_28.velms");
    const auto names = [&t](const char* list) {
        std::vector<std::string> out;
        if (const TCodeList* l = t->CodeListByName(list))
            for (const TCodeItem& i : l->Items) out.push_back(i.code + "=" + i.name);
        return out;
    };
    EXPECT_EQ(names("FEKVES"),
              (std::vector<std::string>{"3719=Belterület", "3720=Külterület", "3721=Zártkert"}));
    EXPECT_EQ(names("OBJ_FELS_FOLDRESZLETEK"),
              (std::vector<std::string>{"BC01=belterületi földrészlet", "BC02=külterületi földrészlet"}));
}

// A number typed into a number field of the E-ING sample, as Hungarian documents write it ("1 234",
// "12,5"), is stored in the program's own form by every place that takes field values, so the
// exports write a number; any other text is stored as typed.
#include "app/SidePanelFixture.h"

#include "data/fTableGrid.h"
#include "exchange/gml/uGmlExport.h"
#include "exchange/uGpkg.h"
#include "exchange/uShapeExport.h"
#include "model/uFiles.h"
#include "support/CellEditor.h"
#include "support/KeyTyping.h"
#include "support/TestLocale.h"
#include "ui/uStringGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace {

const char* const Field = "JOGI_TERULET"; // a non-negative integer of the parcels

class TypedFieldValuesTest : public SidePanelTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        if (Map) CloseTableGridFor(Map);
        SidePanelTest::TearDown();
    }
    void OpenSample() {
        const std::filesystem::path path = Settings.Dir.Path / "eing_minta.velm";
        std::filesystem::copy_file(std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/eing_minta.velm",
                                   path);
        auto map = Form->LoadMapFile(path.string());
        ASSERT_NE(map, nullptr);
        Map = map.get();
        Form->RegisterOpenedMap(std::move(map));
        for (const auto& o : Map->Objects) {
            const TTableDef* t = Map->TableOf(o.get());
            if (t && t->id == "FOLDRESZLETEK" && !Map->GetFieldValue(o.get(), Field).empty()) {
                Parcel = o.get();
                break;
            }
        }
        ASSERT_NE(Parcel, nullptr);
    }
    std::string Stored() const { return Map->GetFieldValue(Parcel, Field); }

    // The table grid on the parcels, its row and column of the parcel's field.
    TTableGridForm* Grid(int& row, int& col) {
        ShowTableGrid(Map, nullptr, nullptr, nullptr, nullptr, "FOLDRESZLETEK", false);
        TTableGridForm* f = TableGridFormInstance();
        row = static_cast<int>(std::find(f->RowIds.begin(), f->RowIds.end(), Parcel->Id) - f->RowIds.begin());
        col = Map->TableOf(Parcel)->IndexOfField(Field) + 1;
        return f;
    }
    void TypeInGrid(const char* text) {
        int row = 0, col = 0;
        TTableGridForm* f = Grid(row, col);
        TypeInCell(f->Grid, row, col, text);
        EXPECT_EQ(f->CellText(col, row + 1), Stored()); // the cell shows what was stored
    }
    void TypeInPanel(const char* text) {
        // The panel's rebuild after the last edit, and that edit's cell editor, go first.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShowPanelOf({Parcel});
        int row = 0;
        while (row < Form->vleAttr->rowCount() && Form->vleAttr->item(row, 0)->text() != Field) ++row;
        ASSERT_LT(row, Form->vleAttr->rowCount());
        TypeInCell(Form->vleAttr, row, 1, text);
    }
    // The field calculation of the grid over the parcel's row alone, the value typed in.
    void TypeInCalculation(const char* text) {
        int row = 0, col = 0;
        TTableGridForm* f = Grid(row, col);
        f->Grid->selectRow(row);
        f->CbField->setEditText(Field);
        f->edExpr->clear();
        TypeKeys(f->edExpr, QString::fromUtf8(text));
        f->btnUpdateSel->click();
    }

    TMapDoc* Map = nullptr;
    TMapObject* Parcel = nullptr;
};

TEST_P(TypedFieldValuesTest, ANumberTypedAsWrittenIsStoredAsANumberEverywhere) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    OpenSample();
    const struct {
        const char* Typed;
        const char* Stored;     // through the grid's cell and the property panel
        const char* Calculated; // through the field calculation, which fits the value to the field
    } cases[] = {
        {"1 234", "1234", "1234"},
        {"12,5", "12.5", "13"}, // a fraction stays: a typed value is not tested against its field
        {"1\xC2\xA0"
         "234",
         "1234", "1234"},
        {"1.234,5", "1.234,5", nullptr}, // no number: as typed, and the calculation skips it
        {" 987 ", "987", "987"},
        {"kb. 1000", "kb. 1000", nullptr},
        {"2 000 000", "2000000", "2000000"},
    };
    const struct {
        const char* Way;
        std::function<void(const char*)> Type;
        bool Calculation;
    } ways[] = {
        {"table grid", [this](const char* t) { TypeInGrid(t); }, false},
        {"property panel", [this](const char* t) { TypeInPanel(t); }, false},
        {"field calculation", [this](const char* t) { TypeInCalculation(t); }, true},
    };
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            const std::string before = Stored();
            way.Type(c.Typed);
            const char* expected = way.Calculation ? c.Calculated : c.Stored;
            EXPECT_EQ(Stored(), expected ? expected : before) << way.Way << ", typed " << c.Typed;
        }
        way.Type("1 234");
        ASSERT_EQ(Stored(), "1234") << way.Way;

        // The exports write a number.
        const std::filesystem::path gml = Settings.Dir.Path / "ki.gml";
        ExportEingGml(*Map, gml.string(), false, "");
        std::string written;
        ASSERT_TRUE(ReadFileBytes(gml.string(), written));
        EXPECT_NE(written.find(">1234</eing:JOGI_TERULET>"), std::string::npos) << way.Way;
        EXPECT_EQ(written.find("1 234"), std::string::npos) << way.Way;
        for (int32_t format : {0, 1}) {
            const std::filesystem::path out = Settings.Dir.Path / (format ? "ki.gpkg" : "ki.shp");
            TShapeExportOptions options;
            InitShapeExportOptions(options);
            options.Format = format;
            options.Layer = Parcel->Layer;
            TShapeExportResult result;
            ExportShapefiles(result, *Map, out.string(), options);
            TShpFileArray back;
            if (format == 1) {
                ReadGeoPackage(back, out.string());
            } else {
                for (size_t at = 0, end; (end = result.OutputList.find("\r\n", at)) != std::string::npos;
                     at = end + 2) {
                    back.push_back(std::make_unique<TShpFile>());
                    ReadShapefile(*back.back(), result.OutputList.substr(at, end - at));
                }
            }
            int found = 0;
            for (const auto& file : back)
                for (const TDbfField& f : file->Fields) {
                    if (f.Name.rfind("JOGI_TER", 0) != 0) continue;
                    ++found;
                    EXPECT_EQ(f.Type, 'N') << way.Way << (format ? ", GeoPackage" : ", Shape");
                    EXPECT_EQ(f.Decimals, 0) << way.Way << (format ? ", GeoPackage" : ", Shape");
                }
            EXPECT_EQ(found, 1) << way.Way << (format ? ", GeoPackage" : ", Shape");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedFieldValuesTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace

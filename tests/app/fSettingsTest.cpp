// The settings dialog through the main window's commands: the dialog's own OK and Cancel buttons
// are pressed, so its checks run; nothing is stored before OK.
#include "app/MainFormFixture.h"

#include "app/fLayers.h"
#include "app/fPrintArea.h"
#include "app/fSettings.h"
#include "model/uTemplateSymbology.h"
#include "support/CellEditor.h"
#include "support/TestLocale.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

#include <functional>

namespace {
using TFill = std::function<void(TSettingsForm&)>;

// Answers are queued first and the command is triggered last, because the dialog is modal. An
// input that is refused takes three answers in this order: the dialog with OK, the message box,
// and the dialog once more, which is then cancelled.
class SettingsDialogTest : public MainFilesTest {
protected:
    // The next settings dialog: fill runs on it, then its OK (or Cancel) button is pressed.
    void AnswerSettings(TFill fill, bool ok = true) {
        // fill and ok are captured by value, as the answer runs after this method has returned.
        // What fill itself captures by reference must live until the command has been triggered.
        QueueModalAnswer([fill, ok](QDialog& d) {
            // A checked cast: if another dialog comes up, the test fails and that dialog is
            // cancelled instead of being used as the wrong type.
            auto* f = dynamic_cast<TSettingsForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f) return int(mrCancel);
            if (fill) fill(*f);
            (ok ? f->btnOK : f->btnCancel)->click();
            // The answer follows what the button did. OK on faulty input does not accept the
            // dialog, so the result is then mrCancel.
            return f->result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
    }
    // Layer 5 is the single row of the layer grid on the map page, and the points added later go
    // on it. The returned pointer is to the map that was handed over to Open.
    TMapDoc* OpenMapWithPointLayer() {
        auto m = EmptyMap("a");
        auto l = std::make_unique<TLayerDef>();
        l->no = 5;
        l->name = "Pontok";
        l->geometry = lgPoint;
        m->Template->Layers.push_back(std::move(l));
        return Open(std::move(m));
    }
    static void SetCell(QTableWidget* g, int row, int col, const std::string& text) {
        ASSERT_NE(g->item(row, col), nullptr);
        g->item(row, col)->setText(QString::fromStdString(text));
    }
};

TEST_F(SettingsDialogTest, ProgramPageLoadsAndStoresEverySettingWithinItsRange) {
    // Stored is put straight into the settings, Loaded is what the box then shows, Typed is
    // entered and Kept is what OK stores. A stored vertex mark of 40 shows as 25; a snap tolerance
    // typed as 31 is kept as 30, and 0 minutes as 1.
    struct TSpinCase {
        const char* Name;
        int32_t* Field;
        int32_t Stored, Loaded, Typed, Kept;
    };
    TAppSettings& a = AppSettings;
    const TSpinCase spins[] = {
        {"seVertexMark", &a.Colors.vertexMark, 40, 25, 7, 7},
        {"seCrossSize", &a.Cursor.size, 200, 150, 20, 20},
        {"seCrossWidth", &a.Cursor.width, 0, 1, 3, 3},
        {"seSnapTol", &a.Snap.tol, 1, 2, 31, 30},
        {"seDecimals", &a.Format.decimals, 9, 6, 0, 0},
        {"seAutoSaveMin", &a.AutoSave.minutes, 500, 120, 0, 1},
    };
    for (const TSpinCase& c : spins) *c.Field = c.Stored;
    struct TCheckCase {
        const char* Name;
        bool* Field;
    };
    const TCheckCase checks[] = {{"chkCrossAuto", &a.Cursor.auto_},
                                 {"chkSnapCircle", &a.Cursor.snapCircle},
                                 {"chkAutoSave", &a.AutoSave.on},
                                 {"chkToolbarCaptions", &a.Toolbar.captions},
                                 {"chkUpdateCheck", &a.Update.check}};
    // The old states have to be remembered, since after OK the fields hold the flipped ones.
    std::vector<bool> before;
    for (const TCheckCase& c : checks) before.push_back(*c.Field);
    // Each value is the corner of one label: 0 is "jobbra fent" and 3 is "balra lent". Swapping
    // the first two rows turns 0, 3, 2, 1 into 3, 0, 2, 1.
    a.PointLabelCorners = {0, 3, 2, 1};
    OpenMapWithPointLayer();
    AnswerSettings([&](TSettingsForm& f) {
        for (const TSpinCase& c : spins) {
            auto* s = f.findChild<QSpinBox*>(c.Name);
            ASSERT_NE(s, nullptr) << c.Name;
            EXPECT_EQ(s->value(), c.Loaded) << c.Name;
            s->setValue(c.Typed);
        }
        for (const TCheckCase& c : checks) {
            auto* b = f.findChild<QCheckBox*>(c.Name);
            ASSERT_NE(b, nullptr) << c.Name;
            EXPECT_EQ(b->isChecked(), *c.Field) << c.Name;
            b->setChecked(!b->isChecked());
        }
        for (const char* name : {"cbtnSel", "cbtnPreview", "cbtnBack", "cbtnCross"})
            f.findChild<TColorButton*>(name)->SetColor(0x123456);
        EXPECT_EQ(f.GLabels->item(0, 6)->text().toStdString(), "jobbra fent");
        // Until the next line both rows name the same corner. That passes because corners are
        // compared on OK and not at each cell change.
        SetCell(f.GLabels, 0, 6, "balra lent");
        SetCell(f.GLabels, 1, 6, "jobbra fent");
        // The first run of the theme box shows the restart notice.
        f.cbTheme->setCurrentIndex(2);
    });
    std::string notice;
    AnswerBox(notice);
    Trigger("acSettings");
    EXPECT_EQ(notice, "A program megjelenése a program újraindítása után változik meg.");
    for (const TSpinCase& c : spins) EXPECT_EQ(*c.Field, c.Kept) << c.Name;
    for (size_t i = 0; i < std::size(checks); ++i) EXPECT_NE(*checks[i].Field, before[i]) << checks[i].Name;
    for (TColor c : {a.Colors.selection, a.Colors.preview, a.Colors.background, a.Cursor.color})
        EXPECT_EQ(c, 0x123456u);
    EXPECT_EQ(a.Colors.uiTheme, 2);
    EXPECT_EQ(a.PointLabelCorners, (TPointLabelCorners{3, 0, 2, 1}));
    EXPECT_TRUE(fs::exists(Folder.SettingsFile()));
}

TEST_F(SettingsDialogTest, NamelessOrTwinFirmsAndStaffAreRefusedAndNothingIsStored) {
    struct TCase {
        TFill Fill;
        std::string Message;
    };
    // A name of blanks counts as none. Names are trimmed and compared without regard to case, so
    // "kiss péter " is the twin of "Kiss Péter". Two firms added without renaming clash through
    // the default name they both get.
    const TCase cases[] = {
        {[](TSettingsForm& f) {
             f.btnFirmAdd->click();
             f.edFirmName->setText("   ");
         },
         "A(z) 1. vállalkozásnak nincs neve."},
        {[](TSettingsForm& f) {
             f.btnStaffAdd->click();
             f.edStaffName->setText("Kiss Péter");
             f.btnStaffAdd->click();
             f.edStaffName->setText("kiss péter ");
         },
         "Két munkatárs neve azonos: kiss péter"},
        {[](TSettingsForm& f) {
             f.btnFirmAdd->click();
             f.btnFirmAdd->click();
         },
         "Két vállalkozás neve azonos: Új vállalkozás"},
    };
    for (const TCase& c : cases) {
        AppSettings.Sheet.Firms.clear();
        AppSettings.Sheet.Staff.clear();
        // A known value to compare with. The fill changes it to 13, which is valid in itself, to
        // show that one refused page holds back the others too.
        AppSettings.Colors.vertexMark = 9;
        AnswerSettings([&](TSettingsForm& f) {
            c.Fill(f);
            f.seVertexMark->setValue(13);
        });
        std::string text;
        AnswerBox(text);
        bool firmPageShown = false;
        // The refused dialog comes back on the page with the fault; this second answer notes which
        // page is in front and then cancels.
        AnswerSettings([&](TSettingsForm& f) { firmPageShown = f.Pages->currentWidget() == f.tsFirm; },
                       false);
        Trigger("acSettings");
        EXPECT_EQ(text, c.Message);
        EXPECT_TRUE(firmPageShown) << c.Message;
        EXPECT_TRUE(AppSettings.Sheet.Firms.empty() && AppSettings.Sheet.Staff.empty());
        EXPECT_EQ(AppSettings.Colors.vertexMark, 9);
    }
    // A well-named firm is stored.
    AnswerSettings([](TSettingsForm& f) {
        f.btnFirmAdd->click();
        // The blanks around the name are cut off before it is stored; the field left untouched is
        // stored empty.
        f.edFirmName->setText(" Mérő Kft. ");
        f.edFirmPlace->setText("Pécs");
    });
    Trigger("acSettings");
    ASSERT_EQ(AppSettings.Sheet.Firms.size(), 1u);
    EXPECT_EQ(AppSettings.Sheet.Firms[0], (TFirm{"Mérő Kft.", "", "Pécs"}));
}

TEST_F(SettingsDialogTest, PointLabelRowsAreChecked) {
    const std::string rowFault = " (méret 4–72 képpont, méretarány ≥ 0, tizedes 0–4).";
    const std::string corners =
        "A pontcímkék helye (pontszám, pontkód, magasság, leírás) négy különböző sarok legyen.";
    // The rows are point number, code, height and description; columns 2 to 6 are colour, size,
    // scale limit, decimals and corner. The values lie just outside the limits, such as 73 and 3
    // for the range 4 to 72. The last two cases give a corner already taken and a word that is no
    // corner.
    struct TCase {
        int Row, Col;
        std::string Text, Message;
    } cases[] = {
        {0, 3, "73", "Hibás pontcímke-beállítás: Pontszám" + rowFault},
        {1, 3, "3", "Hibás pontcímke-beállítás: Pontkód" + rowFault},
        {0, 4, "-1", "Hibás pontcímke-beállítás: Pontszám" + rowFault},
        {3, 2, "#12345", "Hibás pontcímke-beállítás: Leírás" + rowFault},
        {2, 5, "5", "Hibás pontcímke-beállítás: Magasság" + rowFault},
        {1, 6, "jobbra fent", corners},
        {3, 6, "középen", corners},
    };
    TMapDoc* map = OpenMapWithPointLayer();
    // The state before the first case; after each refusal the template has to equal it still.
    const auto labels = map->Template->PointLabels;
    for (const TCase& c : cases) {
        AnswerSettings([&](TSettingsForm& f) { SetCell(f.GLabels, c.Row, c.Col, c.Text); });
        std::string text;
        AnswerBox(text);
        bool mapPage = false;
        AnswerSettings([&](TSettingsForm& f) { mapPage = f.Pages->currentWidget() == f.tsMap; }, false);
        Trigger("acSettings");
        EXPECT_EQ(text, c.Message) << c.Text;
        EXPECT_TRUE(mapPage) << c.Text;
        EXPECT_EQ(map->Template->PointLabels, labels) << c.Text;
    }
    // An empty colour is the layer's colour; "," is a decimal separator; the layer grid's boxes
    // become the layer's own list.
    AnswerSettings([&](TSettingsForm& f) {
        // An empty colour cell is stored as -1.
        SetCell(f.GLabels, 0, 2, "");
        // The stored number has blue in its highest byte and red in its lowest, so #00FF80 becomes
        // 0x80FF00.
        SetCell(f.GLabels, 1, 2, "#00FF80");
        SetCell(f.GLabels, 1, 4, "2500,5");
        ASSERT_EQ(f.GLayerLabels->rowCount(), 1);
        // Column 0 is not a check box, so label k sits in column 1 + k. With just the second one
        // ticked the layer's list becomes "code".
        for (int k = 0; k < 5; ++k)
            f.GLayerLabels->item(0, 1 + k)->setCheckState(k == 1 ? Qt::Checked : Qt::Unchecked);
    });
    Trigger("acSettings");
    EXPECT_EQ(map->Template->PointLabels[plNo].color, -1);
    EXPECT_EQ(map->Template->PointLabels[plCode].color, 0x80FF00);
    EXPECT_DOUBLE_EQ(map->Template->PointLabels[plCode].maxScale, 2500.5);
    EXPECT_EQ(map->Template->LayerByNo(5)->pointLabels, "code");
    EXPECT_TRUE(map->Modified);
}

TEST_F(SettingsDialogTest, MapScaleCommandAndAutomaticScale) {
    TMapDoc* map = OpenMapWithPointLayer();
    map->Template->mapScale = 1000;
    // Each flag starts as the opposite of what is expected, so a dialog that did not appear fails
    // the test.
    bool focused = false, autoEnabled = true, scaleAll = false;
    AnswerSettings([&](TSettingsForm& f) {
        focused = f.Pages->currentWidget() == f.tsMap && f.focusWidget() == f.seMapScale;
        autoEnabled = f.btnAutoScale->isEnabled();
        scaleAll = f.chkScaleAll->isChecked();
        // The scale box does not go below 1, so the 0 is stored as 1.
        f.seMapScale->setValue(0);
    });
    Trigger("acMapScale");
    EXPECT_TRUE(focused);
    EXPECT_TRUE(scaleAll) << "a new scale is meant for every open map unless the box is cleared";
    EXPECT_FALSE(autoEnabled) << "an empty map has no extent";
    EXPECT_EQ(map->Template->mapScale, 1);
    // 380 m across gives 1:2000 exactly; with "Minden térkép" every open map gets it.
    for (TPt p : {TPt{0, 0}, TPt{380, 100}}) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Layer = 5;
        map->AddObject(std::move(pt));
    }
    TMapDoc* other = Open(EmptyMap("b"));
    // Makes the map with the points the active one again, since the commands below work on the
    // active map and the empty one was opened last.
    Form->SetActiveMap(map);
    // The print window has to be open before the scale changes, so that its frame can be seen to
    // follow.
    Trigger("acPrint");
    ASSERT_NE(Form->PrintAreaForm(), nullptr);
    AnswerSettings([&](TSettingsForm& f) {
        ASSERT_TRUE(f.btnAutoScale->isEnabled());
        f.btnAutoScale->click();
        f.chkScaleAll->setChecked(true);
    });
    Trigger("acMapScale");
    EXPECT_EQ(map->Template->mapScale, 2000);
    EXPECT_EQ(other->Template->mapScale, 2000);
    // The print window's frame takes the new scale.
    EXPECT_EQ(Form->PrintAreaForm()->EditedFrame().Scale, 2000);
}

TEST_F(SettingsDialogTest, WithoutMapOnlyProgramPagesShowAndDefaultsThenCancelChangeNothing) {
    // All three values differ from the defaults checked below (9, 7 and automatic), so pressing
    // the defaults button has a visible effect and cancelling it can be told apart.
    AppSettings.Colors.vertexMark = 15;
    AppSettings.Snap.tol = 20;
    AppSettings.Cursor.auto_ = false;
    bool mapTab = true, defaultsShown = false, folderAsked = false;
    std::string opened;
    // The opener stays in place until it is replaced and writes to local variables of this test,
    // so it is reset once the command has returned.
    SetUrlOpener([&](const QUrl& url) {
        opened = url.toLocalFile().toStdString();
        return true;
    });
    AnswerSettings(
        [&](TSettingsForm& f) {
            // The ITR button asks for the symbol sets' folder (cancelled here); the file line opens
            // the settings folder.
            QueueFileAnswer("", &folderAsked);
            f.btnItrFonts->click();
            f.lblFileClick();
            mapTab = f.Pages->isTabVisible(f.Pages->indexOf(f.tsMap)) ||
                     f.Pages->isTabVisible(f.Pages->indexOf(f.tsSketch));
            f.btnDefaults->click();
            // With the automatic cross colour on, its colour button is disabled.
            defaultsShown = f.seVertexMark->value() == 9 && f.seSnapTol->value() == 7 &&
                            f.chkCrossAuto->isChecked() && !f.cbtnCross->isEnabled();
        },
        false);
    Trigger("acSettings");
    SetUrlOpener({});
    EXPECT_FALSE(mapTab);
    EXPECT_TRUE(defaultsShown);
    EXPECT_TRUE(folderAsked);
    EXPECT_EQ(opened, Folder.SettingsFile().parent_path().string());
    EXPECT_EQ(AppSettings.Colors.vertexMark, 15);
    EXPECT_EQ(AppSettings.Snap.tol, 20);
    EXPECT_FALSE(AppSettings.Cursor.auto_);
    // Cancel does not write a settings file either.
    EXPECT_FALSE(fs::exists(Folder.SettingsFile()));
}

TEST_F(SettingsDialogTest, UnwritableSettingsFileIsReportedAndTheValuesStayInForce) {
    // A file where the settings folder should be: the settings cannot be written.
    fs::create_directories(Folder.SettingsFile().parent_path().parent_path());
    WriteAll(Folder.SettingsFile().parent_path(), "x");
    AnswerSettings([](TSettingsForm& f) { f.seDecimals->setValue(5); });
    std::string text;
    AnswerBox(text);
    Trigger("acSettings");
    // Just the beginning is compared, because the text continues after the colon. The typed 5 is
    // in force although nothing reached the disk.
    EXPECT_EQ(text.rfind("A program beállításai nem menthetők: ", 0), 0u) << text;
    EXPECT_EQ(AppSettings.Format.decimals, 5);
}

TEST_F(SettingsDialogTest, HookGetsTheFilledDialogAndNothingIsStored) {
    TMapDoc* map = OpenMapWithPointLayer();
    map->Template->mapScale = 4000;
    int seen = 0;
    // No modal answer is queued here: the hook receives the filled dialog and the call returns
    // false by itself. The values the hook types must therefore reach neither the template nor the
    // settings.
    SettingsDialogHook = [&](TSettingsForm& f) {
        ++seen;
        EXPECT_EQ(f.seMapScale->value(), 4000);
        f.seMapScale->setValue(10);
        f.seDecimals->setValue(0);
    };
    // Starts as true to show that the call sets it, here to false.
    bool all = true;
    const bool shown = ShowSettingsDialog(Form.get(), map->Template.get(), map->DocumentBounds(), 1, &all);
    // Cleared at once, because the hook refers to local variables and would also take over the
    // settings dialogs of later tests.
    SettingsDialogHook = nullptr;
    EXPECT_FALSE(shown);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(all);
    EXPECT_EQ(map->Template->mapScale, 4000);
    EXPECT_EQ(AppSettings.Format.decimals, 3);
}

TEST_F(SettingsDialogTest, CeasingMarkFieldSelfCheckPasses) {
    TMapDoc* map = OpenMapWithPointLayer();
    for (auto [id, code, name] :
         {std::tuple{"s1", "1005", "Megszüntető jel"}, std::tuple{"s2", "1006", "Határkő"}}) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->code = code;
        s->name = name;
        map->Template->Symbols.push_back(std::move(s));
    }
    map->Template->ChangeView.ceasedSymbol = "1006";
    // An empty message means that the check passed; the starting "x" shows that the check really
    // wrote it. The template's symbol must come out of the check unchanged.
    std::string message = "x";
    CheckSettingsSymbolField(message, map->Template.get());
    EXPECT_EQ(message, "");
    EXPECT_EQ(map->Template->ChangeView.ceasedSymbol, "1006");
    // The sketch page stores the field's code and the layer pick.
    AnswerSettings([](TSettingsForm& f) {
        EXPECT_EQ(SymbolFieldCode(f.edCeasedSym), "1006");
        ASSERT_TRUE(ResolveSymbolFieldText(f.edCeasedSym, "1005"));
        f.chkNewPointColor->setChecked(true);
        f.cbtnNewPoint->SetColor(0x0000FF);
        // The outer blanks are trimmed and the one after the comma stays: "5, 6".
        f.edPointLayers->setText(" 5, 6 ");
    });
    Trigger("acSettings");
    EXPECT_EQ(map->Template->ChangeView.ceasedSymbol, "1005");
    EXPECT_EQ(map->Template->ChangeView.newPointColor, 0x0000FF);
    EXPECT_EQ(map->Template->ChangeView.pointLayers, "5, 6");
    // No layer was picked for the text, and that is stored as -1.
    EXPECT_EQ(map->Template->ChangeView.ceasedTextLayer, -1);
}

TEST_F(SettingsDialogTest, CeasingMarkFieldSelfCheckPassesBesideASiblingOfTheSameWord) {
    // The E-ING template's pair: every piece of one word of the target's name finds the sibling
    // first, which sorts before it.
    TMapDoc* map = OpenMapWithPointLayer();
    // Both names begin with "Méretnyíl" and differ in the second word, where "balra" sorts before
    // "jobbra".
    for (auto [id, code, name] : {std::tuple{"MV_Nyil_jobbra", "1002", "Méretnyíl jobbra"},
                                  std::tuple{"MV_Nyil_balra", "1005", "Méretnyíl balra"}}) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->code = code;
        s->name = name;
        map->Template->Symbols.push_back(std::move(s));
    }
    std::string message = "x";
    CheckSettingsSymbolField(message, map->Template.get());
    EXPECT_EQ(message, "");
}

// A point label's scale limit typed into its cell as surveyors write scales, read alike on a
// Hungarian desktop and in the C locale; a text that does not read is refused and stores nothing.
class SettingsLabelScaleTest : public SettingsDialogTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsLabelScaleTest, TypedScaleReadsAsWrittenOrIsRefused) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    const std::string refusal =
        "Hibás pontcímke-beállítás: Pontkód (méret 4–72 képpont, méretarány ≥ 0, tizedes 0–4).";
    // A blank or no-break space may group thousands, and a comma or a point may mark the decimals.
    // "1 2 3" is no valid grouping, "12,5.1" has two decimal marks and "1.234,5" uses the point
    // for grouping, so they are refused. "-1 000" is refused as a negative scale.
    const struct {
        const char* Typed;
        double Stored; // < 0: refused
    } cases[] = {{"10 000", 10000},
                 {"10\xC2\xA0"
                  "000",
                  10000},
                 {"2 500,5", 2500.5},
                 {" 500 ", 500},
                 {"1500.25", 1500.25},
                 {"1 2 3", -1},
                 {"12,5.1", -1},
                 {"1.234,5", -1},
                 {"abc", -1},
                 {"-1 000", -1}};
    TMapDoc* map = OpenMapWithPointLayer();
    for (const auto& c : cases) {
        // No accepted case gives 7, so finding it afterwards proves that nothing was stored, and
        // any other value that something was.
        map->Template->PointLabels[plCode].maxScale = 7;
        std::string text;
        // Goes through the cell's editor as a user would, not by setting the item's text.
        AnswerSettings([&](TSettingsForm& f) { TypeInCell(f.GLabels, plCode, 4, c.Typed); });
        // Only a refused text brings up the message box and the dialog a second time, so these two
        // answers are queued for that case alone. The null fill makes the second answer a plain
        // Cancel.
        if (c.Stored < 0) {
            AnswerBox(text);
            AnswerSettings(nullptr, false);
        }
        Trigger("acSettings");
        if (c.Stored < 0) {
            EXPECT_EQ(text, refusal) << c.Typed;
            EXPECT_EQ(map->Template->PointLabels[plCode].maxScale, 7) << c.Typed;
        } else {
            EXPECT_DOUBLE_EQ(map->Template->PointLabels[plCode].maxScale, c.Stored) << c.Typed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, SettingsLabelScaleTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace

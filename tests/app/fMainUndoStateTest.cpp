// What "Visszavonás" and "Újra" give back beside the objects, on the sample map through the main
// window: no selection on layers hidden or locked since, the template's dimension settings the
// projection stored (and none stored by one that made nothing), the map's name and map-data table
// of "Térkép adatai".
#include "app/MainActions.h"
#include "app/SidePanelFixture.h"
#include "construct/fProject.h"
#include "data/fMapData.h"
#include "edit/fOrthoDim.h"
#include "model/uMapFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

class MainUndoStateTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        LastDimsEnabled = false; // remembered for the run
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
        Opened = FileText();
    }
    // The map file the map would be saved as now.
    std::string FileText() const { return MapToXmlText(*Map, (Settings.Dir.Path / "minta.velm").string()); }
    // The first line where the map file now differs from text; empty when it does not.
    std::string DifferenceFrom(const std::string& text) const {
        const std::string now = FileText();
        size_t at = 0;
        while (at < now.size() && at < text.size() && now[at] == text[at]) ++at;
        if (at == now.size() && at == text.size()) return std::string();
        const size_t newline = at == 0 ? std::string::npos : now.rfind('\n', at - 1);
        const size_t line = newline == std::string::npos ? 0 : newline + 1;
        return now.substr(line, now.find('\n', at) - line) + "  |  " +
               text.substr(line, text.find('\n', at) - line);
    }
    void Click(TPt p) {
        const QPoint s = Screen(p);
        Form->MapMouseMove(nullptr, 0, s.x(), s.y());
        Form->MapMouseDown(nullptr, 0, 0, s.x(), s.y());
        Form->MapMouseUp(nullptr, 0, 0, s.x(), s.y());
    }
    void Trigger(const char* action) { TriggerAction(*Form, action); }
    TPt At(int32_t id) const {
        const TMapPoint* p = Map->FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    // Points 103 and 104 projected onto the side 10–4 of parcel 125; the dialog answered by work,
    // then its own OK button.
    void ProjectOntoParcelSide(std::function<void(TOrthoDimFrame&)> work) {
        Map->ClearSelection();
        Map->FindById(17)->SetSelected(true);
        Map->FindById(18)->SetSelected(true);
        QueueModalAnswer([work](QDialog& d) {
            auto* form = dynamic_cast<TProjectForm*>(&d);
            auto* frame = form ? dynamic_cast<TOrthoDimFrame*>(form->DimPage) : nullptr;
            EXPECT_NE(frame, nullptr);
            if (!frame) return int(mrCancel);
            work(*frame);
            return int(mrOK);
        });
        Trigger("acProject");
        const TPt a = At(10), b = At(4);
        Click(a + (b - a) * 0.25);
        EXPECT_EQ(PendingModalAnswers(), 0);
    }

    // Building 19 and the text "lakóház" selected and moved, the move undone; close locks or
    // hides layer 20, the buildings'; then redo and undo bring the move back and take it back
    // again, and Del deletes what they leave selected.
    void SelectionAfterClosing(const std::function<void()>& close) {
        Map->FindById(19)->SetSelected(true);
        Map->FindById(37)->SetSelected(true);
        Trigger("acToolMove");
        const TPt base = At(15);
        Click(base);
        Click(base + TPt{2, 0});
        ASSERT_EQ(Map->UndoCaption(), "Mozgatás");
        const TPt moved = At(15);
        ASSERT_NE(moved.X, base.X);
        Trigger("acUndo");
        ASSERT_TRUE(Map->FindById(19)->Selected); // an open layer's objects are selected again
        close();
        Trigger("acRedo");
        EXPECT_EQ(At(15).X, moved.X);
        EXPECT_FALSE(Map->FindById(19)->Selected);
        EXPECT_TRUE(Map->FindById(37)->Selected);
        Trigger("acUndo");
        EXPECT_EQ(At(15).X, base.X);
        ASSERT_FALSE(Map->FindById(19)->Selected); // else Del would ask about its corners
        EXPECT_TRUE(Map->FindById(37)->Selected);
        EXPECT_EQ(Map->SelectedCount(), 1);
        Trigger("acDelete");
        EXPECT_NE(Map->FindById(19), nullptr);
        EXPECT_EQ(Map->FindById(37), nullptr);
    }

    TMapDoc* Map = nullptr;
    std::string Opened;
};

TEST_F(MainUndoStateTest, UndoAndRedoSelectNothingOnALayerLockedSince) {
    SelectionAfterClosing([this] {
        Map->ActiveLayer = 20;
        Trigger("acLayerLock");
        EXPECT_FALSE(Map->FindById(19)->Selected); // as the window keeps it
    });
}

TEST_F(MainUndoStateTest, UndoAndRedoSelectNothingOnALayerHiddenSince) {
    SelectionAfterClosing([this] { LayerRow(20)->setCheckState(0, Qt::Unchecked); });
}

TEST_F(MainUndoStateTest, AnUntouchedProjectionKeepsTheDimensionLayers) {
    const TOrthoDimDef stored = Map->Template->OrthoDim;
    ASSERT_EQ(stored.arrowLayer, 60); // a line layer where the lists offer symbol layers
    std::vector<int32_t> shown;
    ProjectOntoParcelSide([&shown](TOrthoDimFrame& f) {
        for (QComboBox* box : {f.cbArrowLayer, f.cbPerpLayer, f.cbExtLayer})
            shown.push_back(box->currentData().toInt());
    });
    EXPECT_EQ(shown, (std::vector<int32_t>{60, 60, 60}));
    EXPECT_EQ(Form->StatusPanelText(3), "Vetítés: 2 új talppont.");
    EXPECT_EQ(Map->Template->OrthoDim, stored);
    Trigger("acUndo");
    EXPECT_EQ(DifferenceFrom(Opened), "");
}

TEST_F(MainUndoStateTest, UndoOfAProjectionGivesBackTheDimensionSettingsItStored) {
    ProjectOntoParcelSide([](TOrthoDimFrame& f) {
        f.chkEnabled->setChecked(true);
        f.edOffset->setText("2,5");
        f.cbArrowLayer->setCurrentIndex(0); // "(nincs)"
    });
    EXPECT_EQ(Map->UndoCaption(), "Vetítés");
    const TOrthoDimDef changed = Map->Template->OrthoDim;
    EXPECT_EQ(changed.offset, 2.5);
    EXPECT_EQ(changed.arrowLayer, -1);
    Trigger("acUndo");
    EXPECT_EQ(DifferenceFrom(Opened), "");
    Trigger("acRedo");
    EXPECT_EQ(Map->Template->OrthoDim, changed);
}

TEST_F(MainUndoStateTest, AProjectionCancelledAtTheLayerQuestionChangesNothing) {
    Map->ActiveLayer = 31; // a text layer without a vertex layer: the new points' layer is asked
    Opened = FileText();
    std::string question;
    ProjectOntoParcelSide([&question](TOrthoDimFrame& f) {
        f.edOffset->setText("4");
        QueueModalAnswer([&question](QDialog& d) {
            question = d.windowTitle().toStdString();
            return int(mrCancel);
        });
    });
    EXPECT_EQ(question, "Új pontok rétege");
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_FALSE(Map->Modified);
    EXPECT_EQ(DifferenceFrom(Opened), ""); // the dimension settings are saved with the map

    // Answered, the feet come with the offset, in the step that Undo takes back.
    ProjectOntoParcelSide([](TOrthoDimFrame& f) {
        f.edOffset->setText("4");
        QueueModalAnswer([](QDialog& d) {
            auto* box = dynamic_cast<QInputDialog*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) box->setTextValue(box->comboBoxItems().value(0));
            return int(mrOK);
        });
    });
    EXPECT_EQ(Map->UndoCaption(), "Vetítés");
    EXPECT_EQ(Map->Template->OrthoDim.offset, 4);
    Trigger("acUndo");
    EXPECT_EQ(DifferenceFrom(Opened), "");
}

TEST_F(MainUndoStateTest, UndoOfTheMapDataGivesBackTheNameAndTheTable) {
    const struct {
        const char* Name;
        std::function<void(TMapDataForm&)> Edit;
        std::string NewName, NewTable;
    } cases[] = {
        {"name and value",
         [](TMapDataForm& f) {
             f.edName->setText("Minta térkép 2");
             ASSERT_EQ(f.vleData->item(1, 0)->text().toStdString(), "MUNKASZAM");
             f.vleData->item(1, 1)->setText("2026/099");
         },
         "Minta térkép 2", "TERKEP"},
        {"no table", [](TMapDataForm& f) { f.cbTable->setCurrentIndex(0); }, "Minta térkép", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QueueModalAnswer([&c](QDialog& d) {
            auto* form = dynamic_cast<TMapDataForm*>(&d);
            EXPECT_NE(form, nullptr);
            if (!form) return int(mrCancel);
            c.Edit(*form);
            return int(mrOK);
        });
        Trigger("acMapData");
        ASSERT_EQ(Map->UndoCaption(), "Térkép adatai");
        EXPECT_EQ(Map->Name, c.NewName);
        EXPECT_EQ(Map->Template->mapTable, c.NewTable);
        const std::string edited = FileText();
        Trigger("acUndo");
        EXPECT_EQ(Map->Name, "Minta térkép");
        EXPECT_EQ(DifferenceFrom(Opened), "");
        Trigger("acRedo");
        EXPECT_EQ(DifferenceFrom(edited), "");
        Trigger("acUndo");
    }
}

} // namespace

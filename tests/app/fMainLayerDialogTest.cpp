/*
 * Drives the layer dialog through the main window's actions, with the answers queued beforehand. A
 * modal dialog blocks the Trigger that opens it, so AnswerLayers queues a callback that edits the
 * form from inside, presses OK and hands back the outcome. The tests then read the map's template,
 * the selection and the form's layer history to see what the dialog carried over.
 */
#include "app/MainEditFixture.h"

#include "app/fLayers.h"
#include "model/uTemplate.h"
#include "ui/uEditGrid.h"

#include <QCheckBox>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Runs the layer dialog from the action: edit works on the form, then its OK button.
void AnswerLayers(std::function<void(TLayersForm&)> edit, bool* accepted = nullptr) {
    // The callback runs after AnswerLayers has returned, so edit is captured by copy. The accepted
    // pointer is captured as it is, and its target must live until the action has been triggered.
    QueueModalAnswer([edit, accepted](QDialog& d) {
        auto* dialog = dynamic_cast<TLayersForm*>(&d);
        EXPECT_NE(dialog, nullptr) << d.windowTitle().toStdString();
        if (!dialog) return static_cast<int>(mrCancel);
        auto& form = *dialog;
        edit(form);
        form.OkClick();
        // OkClick can refuse the input and leave the dialog unaccepted, so the outcome is read
        // from the form's result instead of being taken for granted.
        if (accepted) *accepted = form.result() == QDialog::Accepted;
        return form.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
}

TEST_F(MainEditTest, LayerDialogKeepsHistoryUnlessLayersChangeAndUnselectsLocked) {
    // One entry is put in by hand, so that there is something to keep or to drop in the steps
    // below.
    Form->PushLayerHistory({7});
    ASSERT_GE(Form->LastLayerHistoryIndex(), 0);
    TMapPoint* p = AddPoint(1, 1);
    p->SetSelected(true);
    // Only a colour: the history stays.
    AnswerLayers([](TLayersForm& f) {
        f.SelectRow(1);
        f.cbtnFillColor->SetColor(0x0000FF);
        f.FieldChange(f.cbtnFillColor);
    });
    Trigger("acLayers");
    EXPECT_GE(Form->LastLayerHistoryIndex(), 0);
    EXPECT_TRUE(Map->Modified);
    // Locking the points' layer unselects them.
    AnswerLayers([](TLayersForm& f) {
        // The row is looked up by its tag, which holds the layer number; the row's place in the
        // grid says nothing about it. Row 0 is passed over.
        for (int r = 1; r < f.GLayersFix->RowCount(); ++r)
            if (f.GLayersFix->RowTag(r) == 8) f.SelectRow(r);
        f.chkLocked->setChecked(true);
        f.FieldChange(f.chkLocked);
    });
    Trigger("acLayers");
    EXPECT_TRUE(Map->Template->LayerByNo(8)->locked);
    EXPECT_EQ(Map->SelectedCount(), 0);
    // A new layer drops the history.
    AnswerLayers([](TLayersForm& f) { f.BtnAddLayer(); });
    Trigger("acLayers");
    EXPECT_EQ(Map->Template->Layers.size(), 5u);
    // An index below zero means that no history entry is left.
    EXPECT_LT(Form->LastLayerHistoryIndex(), 0);
}

TEST_F(MainEditTest, LayerPropertiesOpenAtTheActiveLayer) {
    Map->ActiveLayer = 10;
    // Starts at a value no expected layer has, so a dialog that never opened fails the comparison
    // with 10.
    int64_t shown = -1;
    QueueModalAnswer([&shown](QDialog& d) {
        auto* form = dynamic_cast<TLayersForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (form) shown = form->GLayersFix->RowTag(form->GLayersFix->Row());
        return static_cast<int>(mrCancel);
    });
    Trigger("acLayerProps");
    EXPECT_EQ(shown, 10);
}

TEST_F(MainEditTest, LayerDialogConfirmsOnAnEingMap) {
    const fs::path resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    TTemplate eing;
    eing.LoadFromFile((resources / "sablonok" / "eing_28.velms").string());
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(&eing);
    // The plain pointer is taken before the move, since m is null once the form owns the map.
    TMapDoc* map = m.get();
    Form->RegisterOpenedMap(std::move(m));
    Form->SetActiveMap(map);
    bool accepted = false;
    // The empty edit presses OK on an untouched dialog: the template's own data must pass the
    // dialog's checks.
    AnswerLayers([](TLayersForm&) {}, &accepted);
    Trigger("acLayers");
    EXPECT_TRUE(accepted);
    // A code typed in the dialog still has to be a number.
    std::string box;
    AnswerLayers([](TLayersForm& f) { f.GSymbols->SetCell(1, 1, "kör"); });
    // Queued second because the message box comes up while OkClick runs, when the layer dialog's
    // answer is already in use.
    AnswerBox(box);
    Trigger("acLayers");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(box.rfind("A jelkulcs kódjának számnak kell lennie: ", 0), 0u) << box;
}

} // namespace

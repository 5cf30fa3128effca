/*
 * Runs text and field commands on a fixture map by their action names, as the main window would. A
 * test builds entities, selects them, queues the reply to any dialog or box, and then triggers the
 * action; the reply has to be queued first, because the command waits for its dialog inside the
 * trigger. Results are read from the status line, the undo caption and the entities themselves. An
 * unchanged undo stack size shows that a command without effect left no step.
 */
#include "app/MainEditFixture.h"

#include "edit/fTextEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

TEST_F(MainEditTest, HiddenFlagHidesVisibleLeadersAndShowsHiddenOnes) {
    TTextEnt* visible = AddText("látható");
    visible->Flagged = true;
    // Alignments other than 0, so that the reset checked below is visible.
    visible->HAlign = 1;
    visible->VAlign = 2;
    TTextEnt* hidden = AddText("rejtett");
    hidden->FlagHidden = true;
    visible->SetSelected(true);
    // With both selected, the visible leader decides the direction: it is hidden, the other stays
    // hidden, and the count is 1.
    hidden->SetSelected(true);
    Trigger("acHiddenFlag");
    EXPECT_EQ(Status(), "Láthatatlan zászló: 1 felirat (kijelölve szaggatott, nyomtatásban nem látszik).");
    EXPECT_EQ(Map->UndoCaption(), "Láthatatlan zászló");
    EXPECT_TRUE(visible->FlagHidden);
    EXPECT_FALSE(visible->Flagged);
    EXPECT_EQ(visible->HAlign, 0);
    EXPECT_EQ(visible->VAlign, 0);
    EXPECT_EQ(visible->Just, 0);

    // Show mode: a right-aligned text gets its leader on the left.
    Map->ClearSelection();
    // Both texts are hidden by now, so only this one is selected to keep the expected count at 1.
    hidden->HAlign = 2;
    hidden->SetSelected(true);
    Trigger("acHiddenFlag");
    EXPECT_EQ(Status(), "Látható zászló: 1 felirat.");
    EXPECT_EQ(Map->UndoCaption(), "Látható zászló");
    EXPECT_TRUE(hidden->Flagged);
    EXPECT_FALSE(hidden->FlagHidden);
    EXPECT_TRUE(hidden->FlagLeft);

    // Nothing flagged: a box and no step.
    Map->ClearSelection();
    AddText("sima")->SetSelected(true);
    const size_t steps = Map->UndoStack.size();
    std::string box;
    AnswerBox(box);
    Trigger("acHiddenFlag");
    EXPECT_EQ(box, "Jelöljön ki zászlózott (vagy láthatatlan zászlós) feliratokat.");
    EXPECT_EQ(Map->UndoStack.size(), steps);
}

TEST_F(MainEditTest, SmartFixKeepsTheWordsAndDropsTheTemplate) {
    TTextEnt* smart = AddText("12.5 m²");
    smart->Tmpl = "{TERULET} m²";
    // Selected too, to show that texts without a template are not counted: two selected, one
    // reported.
    TTextEnt* plain = AddText("sima");
    smart->SetSelected(true);
    plain->SetSelected(true);
    Trigger("acSmartFix");
    EXPECT_EQ(Status(), "1 okos felirat rögzítve: a szövegük a továbbiakban nem frissül.");
    EXPECT_EQ(Map->UndoCaption(), "Okos felirat rögzítése");
    EXPECT_EQ(smart->Text, "12.5 m²");
    EXPECT_TRUE(smart->Tmpl.empty());
    EXPECT_EQ(plain->Text, "sima");
}

// Answers the text dialog: its own height and, when given, a new text and angle; then OK.
void AnswerTextDialog(const std::string& text, const std::string& angle) {
    // The strings are captured by value because the lambda runs after this function has returned.
    QueueModalAnswer([text, angle](QDialog& d) {
        auto* form = dynamic_cast<TTextForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return static_cast<int>(mrCancel);
        form->ChkCustom->setChecked(true);
        form->EdH->setText("7");
        if (!text.empty()) form->EdText->setPlainText(QString::fromStdString(text));
        if (!angle.empty()) form->EdAngle->setText(QString::fromStdString(angle));
        form->btnOK->click();
        // The result is read back from the form, so a press of OK that the form does not accept
        // counts as a cancel.
        return form->result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
}

TEST_F(MainEditTest, FormatCopiesTheFormatAndForOneTextItsFields) {
    TPolyEnt* lines[3] = {AddLine({0, 0}, {1, 0}), AddLine({0, 1}, {1, 1}), AddLine({0, 2}, {1, 2})};
    TTextEnt* text = AddText("régi");
    text->Angle = 10;
    for (TPolyEnt* l : lines) l->SetSelected(true);
    text->SetSelected(true);
    // Four objects are selected: the height reaches each of them, while the text and the angle
    // stay.
    AnswerTextDialog("", "");
    Trigger("acFormatText");
    EXPECT_EQ(Map->UndoCaption(), "Formázás");
    for (TPolyEnt* l : lines) EXPECT_EQ(l->TextFormat.Height, 7);
    EXPECT_EQ(text->TextFormat.Height, 7);
    EXPECT_EQ(text->Text, "régi");
    EXPECT_EQ(text->Angle, 10);

    // A single text takes its text and angle as well.
    Map->ClearSelection();
    text->SetSelected(true);
    AnswerTextDialog("új", "30");
    Trigger("acFormatText");
    EXPECT_EQ(text->Text, "új");
    EXPECT_EQ(text->Angle, 30);
}

TEST_F(MainEditTest, AutoFieldsThatChangeNothingLeaveNoStep) {
    AddPoint(1, 1)->SetSelected(true);
    const size_t steps = Map->UndoStack.size();
    std::string question;
    // The question counts the selected objects (1), the status the changed ones (0).
    AnswerBox(question, mrYes);
    Trigger("acAutoFields");
    EXPECT_EQ(question,
              "Automatikus mezők: 1 objektum. Biztos, hogy módosítani akarja a kijelölt objektumok mezőit?");
    EXPECT_EQ(Status(), "Automatikus mezők: 0 objektum módosult.");
    EXPECT_EQ(Map->UndoStack.size(), steps);
}

} // namespace

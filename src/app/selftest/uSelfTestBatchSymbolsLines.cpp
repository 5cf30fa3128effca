/*
 * Runs the batch edit command, the symbol picker and the line type editor with prepared input and
 * checks the map, the controls and the drawn pixels. The batch part works through a hook that the
 * command calls with its dialog, and undoes each change before the next, so objects are kept by id
 * and looked up again. The picker and editor parts fill their forms directly, without the user.
 * The line type part passes one line type through editor, preview and map, reparsing it where a
 * step needs another definition.
 */
#include "app/selftest/uSelfTestBatchSymbolsLines.h"
#include "model/uErrors.h"

#include "app/fLineTypeEdit.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "data/uSelectExpr.h"
#include "edit/fBatchEdit.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uSymbolSearch.h"
#include "model/uTemplate.h"
#include "render/fSymbolPick.h"
#include "render/uLineDeco.h"
#include "ui/uEditGrid.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>

namespace {

TMapDoc& ActiveDoc(TMainForm& form) {
    if (!form.FActiveMap) Fail("nincs aktív térkép");
    return *form.FActiveMap;
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

// ---- section 92: batch edit

constexpr int32_t BatchTool = 60;
// Compared with the caption of the map's last undo step, so it must match the command's own text
// letter for letter.
const char* const BatchUndoCaption = "Csoportos módosítás";

// Runs the batch command with a hook of the area; a failed check inside the hook cancels the
// dialog, and its message is raised once the command has returned and the hook is cleared.
class TBatchRun {
public:
    explicit TBatchRun(TMainForm& form) : Form(form) {}
    // Sets the hook and the result that the command is to take in place of the user's, then starts
    // the command. With viaAction it goes through the menu action; otherwise it finishes the
    // current step, so the batch tool must already be running with something selected.
    void Run(const std::function<void(TBatchEditForm&)>& hook, int32_t result, bool viaAction = false) {
        std::string failure;
        if (hook)
            Form.FSelfTestBatchHook = [&](TBatchEditForm& dialog) {
                // Exceptions are caught here so that none passes through the command that called
                // the hook; the text is kept and raised again at the end of Run.
                try {
                    hook(dialog);
                } catch (const std::exception& e) {
                    failure = ExceptionText(e);
                    // Replaces the result set below, so a dialog whose checks failed is not
                    // applied to the map.
                    Form.FSelfTestBatchResult = BatchResultCancel;
                }
            };
        Form.FSelfTestBatchResult = result;
        // The hook refers to local variables of Run, so it has to be removed before they are gone,
        // whether Run ends normally or by an exception.
        const TPutBack clear([this] {
            Form.FSelfTestBatchHook = nullptr;
            Form.FSelfTestBatchResult = 0;
        });
        if (viaAction)
            ExecuteAction(Form, "acToolBatchEdit");
        else
            Form.FTools->FinishStep();
        if (!failure.empty()) throw Exception(failure);
    }

private:
    TMainForm& Form;
};

// Compares the whole caption, so the number in brackets is tested too: "Pont [3]" means three
// selected points.
bool TabShows(const TBatchEditForm& dialog, int32_t page, const std::string& caption) {
    return dialog.PageControl->isTabVisible(page) &&
           dialog.PageControl->tabText(page).toStdString() == caption;
}

std::string TabCaption(const TBatchEditForm& dialog, int32_t page) {
    return dialog.PageControl->tabText(page).toStdString();
}

void BatchSnapshot(TMainForm& form, TBatchEditForm& dialog, const std::string& name) {
    dialog.show();
    // Lets the layout and painting happen before the picture is taken; a window just shown has not
    // been drawn yet.
    QApplication::processEvents();
    form.SnapshotWindow(&dialog, name);
    dialog.hide();
}

// The values before renumbering. After the undo they are compared exactly, without a tolerance,
// since an undo restores values and does not compute them.
struct TKeptPoint {
    int32_t Id;
    std::string No;
    double Z;
    bool HasZ;
};

template <class T> T* Find(const TMapDoc& doc, int32_t id) {
    // Gives null both for a missing id and for an object of another type, so a deleted or
    // converted object can be tested with one comparison.
    return dynamic_cast<T*>(doc.FindById(id));
}

// Each case follows the same course: select, run the command with a hook, check the map, undo. A
// case therefore relies on the previous undo, and the undo itself is part of what is tested.
void BatchEdit(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    const TAreaCheck check("csoportos módosítás");
    check(MenuOfItem(form, "mnuToolBatchEdit") == "mnuModify" &&
              ItemActionName(form, "mnuToolBatchEdit") == "acToolBatchEdit" &&
              ToolActionName(form, BatchTool) == "acToolBatchEdit",
          "menüpont");
    const TMarkedUndoStep step(form, "csoportos módosítás");
    TBatchRun batch(form);

    // With nothing selected, the action must start the tool and ask for objects instead of opening
    // the dialog. The tool then stays active, which the later runs through FinishStep depend on.
    doc.ClearSelection();
    form.SelectionChanged(nullptr);
    ExecuteAction(form, "acToolBatchEdit");
    check(form.FTools->Tool == BatchTool && Contains(PromptText(form), "Enter / jobb gomb"),
          "eszköz kijelölés nélkül");

    std::vector<TKeptPoint> kept;
    std::vector<TMapObject*> three;
    // Takes the first three selectable points in map order; this is also the order in which the
    // new numbers are expected.
    for (const auto& o : doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get()); p && ObjectSelectable(doc, p)) {
            kept.push_back({p->Id, p->No, p->Z, p->HasZ});
            three.push_back(p);
            if (three.size() == 3) break;
        }
    check(three.size() == 3, "kevés pont");
    SelectSample(form, {three[0], three[1], three[2]});
    batch.Run(
        [&](TBatchEditForm& d) {
            check(TabShows(d, bkPoint, "Pont [3]") && !d.PageControl->isTabVisible(bkText) &&
                      !d.PageControl->isTabVisible(bkArea),
                  "csak a Pont [3] lap látszik: " + TabCaption(d, bkPoint));
            d.ChkRenum->setChecked(true);
            // Starts at 98 so that three points pass a digit boundary: T0098, T0099, T0100 must
            // keep the four-digit width.
            d.edStart->setText("T0098");
            d.edStep->setText("1");
            d.CbOrder->setCurrentIndex(3);
            d.CbZ->setCurrentIndex(1);
            // Typed with a decimal comma, as a user would; it must arrive as 123.45.
            d.edZ->setText("123,45");
            d.UpdateSummary();
            const std::string preview = d.lblPtPreview->text().toStdString();
            check(d.HasChanges() && Contains(preview, "T0098"), "előnézet " + preview);
            BatchSnapshot(form, d, "batchedit");
        },
        BatchResultApply, true);
    check(form.FTools->Tool == BatchTool, "az eszköz fut");
    for (size_t i = 0; i < kept.size(); ++i) {
        const TMapPoint* p = Find<TMapPoint>(doc, kept[i].Id);
        // A missing point gives an empty number, which fails the comparison below before the
        // pointer is used for the height.
        const std::string no = p ? p->No : "";
        check(no == fmt::format("T{:04d}", 98 + i), "átszámozás: " + no);
        check(p->HasZ && std::fabs(p->Z - 123.45) <= 1e-9, "magasság");
    }
    const TMapObject* first = doc.FindById(kept[0].Id);
    check(doc.SelectedCount() == 3 && first && first->Selected && doc.UndoCaption() == BatchUndoCaption,
          "a kijelölés megmarad / visszavonás");
    form.MiUndo(nullptr);
    for (const TKeptPoint& k : kept) {
        const TMapPoint* p = Find<TMapPoint>(doc, k.Id);
        if (!p || p->No != k.No || p->HasZ != k.HasZ || p->Z != k.Z)
            check.Fail(fmt::format("visszavonás: {}/{} {}/{} {}/{} ({})", p ? p->No : "?", k.No,
                                   p && p->HasZ ? "True" : "False", k.HasZ ? "True" : "False", p ? p->Z : 0.0,
                                   k.Z, doc.UndoCaption()));
    }

    int32_t textId = 0;
    std::string t0;
    // Texts built from a template are passed over; the case needs a text whose content is stored
    // directly and can be replaced.
    for (const auto& o : doc.Objects)
        if (auto* t = dynamic_cast<TTextEnt*>(o.get());
            t && t->Tmpl.empty() && !t->Text.empty() && ObjectSelectable(doc, t)) {
            textId = t->Id;
            t0 = t->Text;
            break;
        }
    check(textId != 0, "nincs felirat");
    // A lookup and not a pointer, because deletions and undos replace the object. It gives null
    // while the text is deleted, and the deletion case relies on that.
    auto text = [&] { return Find<TTextEnt>(doc, textId); };
    SelectSample(form, {text()});
    batch.Run(
        [&](TBatchEditForm& d) {
            d.btnTAngle->click();
            // The button ends the dialog with its own result so that an angle can be measured in
            // the map. The result is then set back to 0 so that this run goes on with the
            // replacement.
            check(d.btnTAngle->text().toStdString() == "Mér" && d.result() == BatchResultTextAngle,
                  "Mér gomb");
            d.setResult(0);
            check(!d.PageControl->isTabVisible(bkPoint) && d.PageControl->isTabVisible(bkText),
                  "csak a Feliratok lap látszik");
            d.edFind->setText("");
            d.edRepl->setText("Csoportos_csere");
            d.UpdateSummary();
            check(d.HasChanges() && d.GridText->RowCount() >= 2 &&
                      d.GridText->Cell(1, 1) == "Csoportos_csere",
                  "szöveg előnézet");
        },
        BatchResultApply);
    check(text() && text()->Text == "Csoportos_csere", "szövegcsere: " + (text() ? text()->Text : ""));
    form.MiUndo(nullptr);
    check(text() && text()->Text == t0, "szövegcsere visszavonása");

    // Remembered so that the undo can be shown to remove exactly the deletion: afterwards the
    // previous step must be on top again.
    std::string u0 = doc.UndoCaption();
    size_t n = doc.Objects.size();
    SelectSample(form, {text()});
    batch.Run(
        [&](TBatchEditForm& d) {
            d.ChkDel[bkText]->setChecked(true);
            d.UpdateSummary();
            // With deletion ticked the other changes to the text are pointless, so the search box
            // must be disabled.
            check(d.HasChanges() && !d.edFind->isEnabled(), "törlés");
        },
        BatchResultApply);
    check(!text() && doc.Objects.size() == n - 1 && doc.UndoCaption() == BatchUndoCaption, "törlés");
    form.MiUndo(nullptr);
    check(text() && doc.UndoCaption() == u0, "törlés visszavonása");

    int32_t polyId = 0;
    for (const auto& o : doc.Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get()); p && p->IsPolygon() && ObjectSelectable(doc, p)) {
            polyId = p->Id;
            break;
        }
    check(polyId != 0, "nincs poligon");
    auto poly = [&] { return Find<TPolyEnt>(doc, polyId); };
    n = doc.Objects.size();
    // Taken before the run, as the expected label text is worked out from it.
    const double area = doc.ObjectArea(poly());
    const int32_t polyLayer = poly()->Layer;
    SelectSample(form, {poly()});
    batch.Run(
        [&](TBatchEditForm& d) {
            check(TabShows(d, bkArea, "Poligon [1]"), "Poligon lap " + TabCaption(d, bkArea));
            d.ChkALabel->setChecked(true);
            d.edATmpl->setText("{$area:0} m²");
            d.UpdateSummary();
            check(d.HasChanges() && d.CbALabelLayer->currentIndex() >= 0, "poligonfelirat");
            d.PageControl->setCurrentIndex(bkArea);
            BatchSnapshot(form, d, "batchedit_poligon");
        },
        BatchResultApply);
    check(doc.Objects.size() == n + 1, "poligonfelirat: új objektum");
    // The new label is appended at the end of the list, so the last object is the one to check.
    const auto* label = dynamic_cast<const TTextEnt*>(doc.Objects.back().get());
    const std::string labelText = label ? label->Text : "";
    // The command writes the polygon's layer into the template, so the label refers to the polygon
    // on that layer. For layer 6 and an area of 812.6 the template becomes {6.$area:0} m² and the
    // text 813 m².
    check(label && label->Tmpl == fmt::format("{{{}.$area:0}} m²", polyLayer) &&
              labelText == fmt::format("{} m²", std::llround(area)),
          "poligonfelirat: " + labelText);
    form.MiUndo(nullptr);
    check(doc.Objects.size() == n, "poligonfelirat visszavonása");

    SelectSample(form, {text()});
    batch.Run(
        [&](TBatchEditForm& d) {
            d.ChkTHeight->setChecked(true);
            d.edTHeight->setText("3");
            d.CbTBold->setCurrentIndex(1);
            d.CbTFlag->setCurrentIndex(5);
            d.edTFlagDist->setText("1");
            d.CbTFlagDir->setCurrentIndex(6);
            d.UpdateSummary();
            check(d.HasChanges() && d.edTFlagDist->isEnabled(), "formázás, zászló");
        },
        BatchResultApply);
    {
        const TTextEnt* t = text();
        // Converts the flag distance of 1 mm on paper to map units: at a scale of 1:2000 the
        // anchor lies 2 units from the text. The scale is taken as 1 when there is no template or
        // the value is smaller.
        const double scale = std::max(1.0, doc.Template ? doc.Template->mapScale : 1.0);
        check(t && t->TextFormat.Own && t->TextFormat.Height == 3 && t->TextFormat.Bold && t->Flagged &&
                  t->FlagLeft && std::fabs(t->AnchorPoint().X - t->X - scale / 1000) <= 1e-6 && t->Selected,
              "formázás, zászló");
    }
    form.MiUndo(nullptr);

    n = doc.Objects.size();
    SelectSample(form, {poly()});
    batch.Run(
        [&](TBatchEditForm& d) {
            // Found by its object name, as the dialog creates this button itself; renaming it
            // there breaks the search.
            QPushButton* plus = d.findChild<QPushButton*>("btnRelA0Add");
            check(plus && plus->text().toStdString() == "+", "+ gomb");
            d.ChkALabel->setChecked(true);
            plus->click();
            // The button does not change the selection itself. It notes the page, the kind and the
            // direction, and ends the dialog with the result that makes the command extend the
            // selection.
            check(d.result() == BatchResultRelation && d.RelationPage == bkArea && d.RelationKind == 0 &&
                      d.RelationAdd,
                  "+ gomb beállítása");
        },
        BatchResultRelation);
    {
        const int32_t selected = doc.SelectedCount();
        const int32_t added = static_cast<int32_t>(doc.Objects.size()) - static_cast<int32_t>(n);
        // The pending label change must be applied as well, hence one new object. More than 3
        // selected means the polygon together with at least three of its vertices.
        check(poly() && poly()->Selected && selected > 3 && added == 1,
              fmt::format("bővítés töréspontokkal: {} kijelölt, {} új", selected, added));
        for (int32_t id : poly()->Rings[0]) {
            const TMapObject* p = doc.FindById(id);
            // Points on layers that cannot be selected may stay unselected, so they are left out
            // of the check.
            if (p && ObjectSelectable(doc, p)) check(p->Selected, "bővítés: töréspont");
        }
    }
    form.MiUndo(nullptr);

    SelectSample(form, {poly()});
    batch.Run(
        [&](TBatchEditForm& d) {
            d.CbAOrient->setCurrentIndex(1);
            d.ChkAToLine->setChecked(true);
            d.UpdateSummary();
            check(d.HasChanges() && d.CbALineLayer->currentIndex() >= 0, "átalakítás");
        },
        BatchResultApply);
    // The polygon is replaced by new lines with other ids, so the old id must find nothing until
    // the undo; the lines are reached through the selection.
    check(!poly() && doc.SelectedCount() >= 1, "átalakítás");
    for (const TMapObject* o : doc.SelectedObjects()) {
        const auto* line = dynamic_cast<const TPolyEnt*>(o);
        check(line && !line->IsPolygon() && line->IsClosed(), "átalakítás: zárt vonallánc kijelölve");
    }
    form.MiUndo(nullptr);
    check(poly() != nullptr, "átalakítás visszavonása");

    const std::string zeroMarker = "önteszt: csoportos 0 hosszú oldal";
    doc.PushUndo(zeroMarker, false);
    const TMapObject* v0 = doc.FindById(poly()->Rings[0].at(0));
    TPt at{0, 0};
    if (const auto* p = dynamic_cast<const TMapPoint*>(v0)) at = {p->X, p->Y};
    // The point needs a layer in any map: the default one for points, else that of the ring's
    // first vertex, else 0.
    const int32_t zLayer = doc.DefPointLayer >= 0 ? doc.DefPointLayer : (v0 ? v0->Layer : 0);
    // Placed 0.0002 from the first vertex, close enough for the command to treat the side between
    // them as having zero length.
    TMapPoint* z = AddSamplePoint(doc, {at.X + 0.0002, at.Y}, zLayer);
    const int32_t zId = z->Id;
    TIdArray& ring = poly()->Rings[0];
    // Inserted between the first and the second vertex, so the nearly zero side is the first one
    // of the ring.
    ring.insert(ring.begin() + 1, zId);
    doc.AfterObjectChanged(poly(), true);
    const size_t ringLength = ring.size();
    form.DocChangedByTools();
    SelectSample(form, {poly(), z});
    batch.Run(
        [&](TBatchEditForm& d) {
            d.ChkAZero->setChecked(true);
            // Both options concern the same point: it leaves the ring with the zero side and is
            // deleted as a selected point. The ring must still lose one vertex and not two.
            d.ChkDel[bkPoint]->setChecked(true);
            d.UpdateSummary();
            check(d.HasChanges(), "0 hosszú oldal + pont törlése");
        },
        BatchResultApply);
    check(!doc.FindById(zId) && poly() && poly()->Rings[0].size() == ringLength - 1,
          "0 hosszú oldal + pont törlése");
    while (doc.CanUndo() && doc.UndoCaption() != zeroMarker) doc.Undo();
    // The loop stops with the marker step on top, so one more undo takes out the added point and
    // the inserted vertex.
    if (doc.CanUndo()) doc.Undo();
    form.DocChangedByTools();
    check(!doc.FindById(zId) && poly(), "0 hosszú oldal visszavonása");

    if (TTextEnt* t = text()) t->SetSelected(true);
    // Run without a hook: the cancelled dialog must leave the text alone and end the tool.
    batch.Run(nullptr, BatchResultCancel);
    check(form.FTools->Tool == 0 && text() && text()->Text == t0, "mégse");

    doc.ClearSelection();
    form.SelectionChanged(nullptr);
}

// ---- section 117: the symbol picker

int64_t CodeOrder(const TSymbol* s) {
    // Orders codes by value, so 9 comes before 10. A code with other characters, such as 12a, does
    // not end where the number ends and goes last.
    char* end = nullptr;
    const long long v = std::strtoll(s->code.c_str(), &end, 10);
    // The empty code needs its own test, because strtoll stops at the terminating zero there too
    // and would give 0, which sorts first.
    return s->code.empty() || *end != '\0' ? LLONG_MAX : v;
}

// Raises just the letters a to z and leaves the bytes of accented letters as they are, so the
// accents must be folded beforehand.
std::string Capitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Pixels whose red, green and blue add up to less than 300.
int32_t DarkPixels(const QImage& image, const QRect& area) {
    int32_t dark = 0;
    // Cut to the image, so pixel is not called outside it; an area wholly outside gives an empty
    // rectangle and the result 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) + qGreen(c) + qBlue(c) < 300) ++dark;
        }
    return dark;
}

void PickerChecks(TSymbolPickForm& picker, const TTemplate& t, const TSymbol* s12) {
    picker.Setup(&t, s12->id, "(nincs)", true, "");
    Check(picker.RowCount() >= 20 && picker.RowSymbol(0) == nullptr, "üres keresés: a „nincs” sor hiányzik");
    // Starts at 2 because each row is compared with the one before it and row 0 carries no symbol.
    for (int32_t row = 2; row < picker.RowCount(); ++row)
        Check(CodeOrder(picker.RowSymbol(row)) >= CodeOrder(picker.RowSymbol(row - 1)),
              "a lista nem kódsorrendű: " + picker.RowSymbol(row)->code);
    Check(picker.SelectedSymbol() == s12, "üres keresés: nem a jelenlegi jelen áll");

    picker.edSearch->setText("1");
    const TSymbol* hit = picker.RowSymbol(0);
    // The exact code has to come first, then codes that begin with the typed digits; the best hit
    // is also the selected one, so Enter would take it.
    Check(picker.RowCount() >= 2 && hit && hit->code == "1" && picker.RowSymbol(1) &&
              picker.RowSymbol(1)->code.starts_with("1"),
          "kódkeresés: " + (hit ? hit->code : std::string()));
    Check(picker.SelectedSymbol() == hit, "kereséskor nem a legjobb találaton áll");
    picker.edSearch->setText("12");
    Check(picker.RowSymbol(0) == s12, "kódkeresés: 12");

    // The first word of the name without accents and in capitals, so the search has to ignore
    // both. For a name without a space, find gives npos and the whole name is used.
    const std::string word = Capitals(FoldAccents(s12->name.substr(0, s12->name.find(' '))));
    picker.edSearch->setText(QString::fromStdString(word));
    bool found = false;
    // Any row will do here, since other names may contain the same word and stand before it.
    for (int32_t row = 0; row < picker.RowCount(); ++row) found = found || picker.RowSymbol(row) == s12;
    Check(found, "névkeresés: nincs találat a 12-es jelre (" + word + ")");

    picker.edSearch->setText(QString::fromStdString(SymbolDisplayText(s12)));
    Check(picker.RowCount() > 0 && picker.RowSymbol(0) == s12, "„kód – név” keresés");

    picker.edSearch->setText("nincs ilyen jelkulcs xyz");
    // OK must be disabled when the list is empty, as there is no symbol to return.
    Check(picker.RowCount() == 0 && !picker.btnOK->isEnabled(), "nem illő keresés: van találat");

    // The grid's data rows count from 0: its first row (the "none" row) is row 0.
    picker.edSearch->setText("");
    picker.SetCurrentRow(0);
    // The search box passes the arrow keys on to the list, so the user can move through the hits
    // without leaving the box; the result tells that the key was used up.
    bool consumed = picker.edSearchKeyDown(Qt::Key_Down);
    Check(consumed && picker.CurrentRow() == 1, fmt::format("le nyíl: sor {}", picker.CurrentRow() + 1));
    picker.edSearchKeyDown(Qt::Key_Up);
    Check(picker.CurrentRow() == 0, "fel nyíl");

    picker.edSearch->setText("1");
    // A character typed in the grid goes to the end of the search text, so 1 followed by 2 makes
    // 12.
    consumed = picker.GridUTF8KeyPress("2");
    Check(consumed && Text(picker.edSearch) == "12", "gépelés a táblázatban: " + Text(picker.edSearch));

    picker.edSearch->setText("");
    picker.show();
    QApplication::processEvents();
    // Hides the window again also when one of the checks below fails.
    const TPutBack hide([&] { picker.hide(); });
    Check(picker.Grid->verticalHeader()->defaultSectionSize() >= 34, "a sorok a jelképhez alacsonyak");
    picker.Grid->scrollToTop();
    QApplication::processEvents();
    QImage image(picker.Grid->size(), QImage::Format_RGB32);
    // Filled with white, so the dark pixels counted later come from the grid's own drawing.
    image.fill(Qt::white);
    picker.Grid->render(&image, QPoint(0, 0));
    const QPoint viewport = picker.Grid->viewport()->pos();
    int32_t dark = 0;
    for (int32_t row = 1; row <= std::min(picker.RowCount() - 1, 5); ++row) {
        const QRect cell = picker.Grid->visualRect(picker.Grid->model()->index(row, 0));
        // Cell rectangles are relative to the viewport, while the image shows the whole grid with
        // its header; without the shift, pixels of the header would be counted.
        dark += DarkPixels(image, cell.translated(viewport));
    }
    // Summed over up to five rows, skipping the one without a symbol, so a single pale symbol does
    // not fail the check.
    Check(dark >= 10, fmt::format("a Jel oszlopban nincs jelkép ({} sötét képpont)", dark));
}

// Takes a box of the settings form that is already set up as a symbol field, and sets it in turn
// by code, by symbol, by typed text and by key. Code, text and symbol are read back, as they must
// change together.
void SymbolFieldChecks(const TTemplate& t, const TSymbol* s12) {
    TSettingsForm settings(nullptr);
    settings.LoadFromSettings(&t);
    QLineEdit* box = settings.edCeasedSym;
    // The field's box is read-only by design (only the field writes it); it takes the user's keys
    // as long as it is enabled.
    Check(box && HasSymbolField(box) && box->isEnabled(), "mező: nincs beállítva / szerkeszthető");
    SetSymbolFieldByCode(box, "12");
    Check(SymbolFieldCode(box) == "12" && Text(box) == SymbolDisplayText(s12), "mező: kód választása");
    SetSymbolFieldSymbol(box, nullptr);
    Check(SymbolFieldCode(box).empty() && Text(box) == "(nincs)", "mező: „nincs”");
    const bool resolved = ResolveSymbolFieldText(box, "12");
    const TSymbol* chosen = SymbolFieldSymbol(box);
    // Compared by id, the field being free to hold the symbol in its own way.
    Check(resolved && chosen && chosen->id == s12->id, "mező: begépelés");
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the key at once, so the local event object is valid and its accepted
    // state can be read right afterwards.
    QApplication::sendEvent(box, &del);
    Check(SymbolFieldCode(box).empty() && del.isAccepted(), "mező: Delete");
}

void SymbolPicker(TMainForm& form) {
    const TMapDoc& doc = ActiveDoc(form);
    const TTemplate* t = doc.Template.get();
    const TSymbol* s12 = t ? t->SymbolWithCode("12") : nullptr;
    // The row count and the code 12 used in the checks rest on this, so a template with too few
    // symbols is reported here and not as a picker error.
    Check(t && t->SortedSymbols().size() >= 20 && s12, "a sablonban nincs elég jelkulcs");
    {
        TSymbolPickForm picker(nullptr);
        PickerChecks(picker, *t, s12);
    }
    SymbolFieldChecks(*t, s12);
}

// ---- section 72: line types

std::filesystem::path TempFolder() {
    return SelfTestTempFolder();
}

void SavePicture(const QImage& image, const std::string& name) {
    const std::string path = (TempFolder() / name).string();
    if (!image.save(QString::fromStdString(path), "PNG")) Fail("a kép nem menthető: " + path);
}

// Pixels that are not white.
int32_t PaintedPixels(const QImage& image) {
    // Reads the lines as 32-bit pixels, so the image must have such a format, as the RGB32 images
    // here do. The mask drops the top byte, which holds no colour.
    int32_t n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) ++n;
    }
    return n;
}

void Reparse(TLineType& lt, const std::string& definition) {
    // The same line type is reused for several definitions, so its lists are emptied first and the
    // earlier elements, decorations and parallels do not mix with the new ones.
    lt.Elems.clear();
    lt.Decos.clear();
    lt.Parallels.clear();
    ParseLineTypeDef(lt, definition);
}

int32_t Preview(QImage& image, TTemplate* t, TLineType& lt, const std::string& definition) {
    Reparse(lt, definition);
    QPainter painter(&image);
    DrawLineTypePreview(painter, image.width(), image.height(), t, &lt);
    // Drawing is ended before the pixels are counted. The image is not filled here, so the count
    // relies on the preview painting its own background.
    painter.end();
    return PaintedPixels(image);
}

bool SelectItem(QComboBox* combo, const std::string& text) {
    const int i = combo->findText(QString::fromStdString(text));
    // A missing entry leaves the combo box unchanged; the callers find out from the text form they
    // check next.
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    return true;
}

// Saves a line type with one text at each placement and loads it into another template. Position i
// in the list carries placement i, so a placement that is lost or confused in the file shows up by
// its index.
void TemplateRoundTrip() {
    TTemplate first, second;
    auto lt2 = std::make_unique<TLineType>();
    lt2->id = "teszt_helyek";
    ParseLineTypeDef(*lt2, "6");
    for (int i = 0; i <= ldaSegEnds; ++i) {
        TLtDeco d;
        d.at = static_cast<TLtDecoAt>(i);
        d.isText = true;
        d.t = LtDecoAtName(d.at);
        d.size = 1;
        lt2->Decos.push_back(d);
    }
    first.LineTypes.push_back(std::move(lt2));
    const std::string file = (TempFolder() / "zqt_decoat.xml").string();
    first.SaveToFile(file);
    second.LoadFromFile(file);
    const TLineType* back = second.LineTypeByName("teszt_helyek");
    // The 8 is the number of placements up to ldaSegEnds, so a placement added before it needs
    // this number raised.
    Check(back && back->Decos.size() == 8, "sablon körút: az elhelyezett elemek");
    for (int i = 0; i <= ldaSegEnds; ++i)
        Check(back->Decos[static_cast<size_t>(i)].at == i,
              std::string("sablon körút: a hely ") + LtDecoAtName(static_cast<TLtDecoAt>(i)));
}

// Follows one editing session in which each step builds on the state left by the one before. Most
// checks read the text form in edText, because it has to follow the lists and boxes at once; lt3
// receives what the editor would store.
void EditorChecks(TLineTypeEditForm& editor, TTemplate* t, const TLineType& lt, TLineType& lt3) {
    std::string message;
    editor.SetTemplate(t);
    editor.LoadLineType(lt);
    editor.show();
    QApplication::processEvents();
    Check(Text(editor.edText) == FormatLineTypeDef(lt), "szerkesztő: a szöveges forma");
    Check(editor.gPat->count() == 1 && editor.gDeco->count() == 3, "szerkesztő: a listák sorai");
    const std::string decoCell = editor.gDeco->item(0)->text().toStdString();
    // The list shows the display name with its accent, while the definition holds the name without
    // it.
    Check(Contains(decoCell, "Nullkör"), "szerkesztő: a lista a jel nevét mutatja: " + decoCell);

    editor.gPat->setCurrentRow(0);
    Check(editor.edPatLen->isEnabled() && !editor.edPatSym->isEnabled(),
          "szerkesztő: vonal elemnél a hossz szerkeszthető");
    // Changes the dash from 6 to 8. This length stays until the end, where the pattern list is
    // compared with it.
    editor.edPatLen->setText("8");
    Check(Text(editor.edText).starts_with("8 D("),
          "szerkesztő: módosítás után a szöveges forma: " + Text(editor.edText));

    // Stored into a variable first, so the message is filled in before the check puts it into its
    // own text.
    const bool stored = editor.StoreLineType(lt3, message);
    Check(stored && lt3.id == "teszt_tavvezetek" && lt3.Decos.size() == 3,
          "szerkesztő: visszaolvasás " + message);

    editor.gDeco->setCurrentRow(0);
    SelectItem(editor.cbDecoAt, "minden szakasz mindkét vége (a szakasz felé)");
    // Called with the changed control as argument, which tells the editor what was edited.
    editor.DecoChanged(editor.cbDecoAt);
    Check(Contains(Text(editor.edText), "D(segends;fwd;"),
          "szerkesztő: szakaszvégek: " + Text(editor.edText));
    // The meaning of the directions depends on the placement, so the direction list must be
    // refilled when segment ends are chosen.
    Check(editor.cbDecoDir->count() > 0 &&
              Contains(editor.cbDecoDir->itemText(0).toStdString(), "szakasz felé"),
          "szerkesztő: a szakaszvégek iránya");
    SelectItem(editor.cbDecoAt, "belső töréspontok (a két végpont nélkül)");
    editor.DecoChanged(editor.cbDecoAt);
    Check(Contains(Text(editor.edText), "D(inner;fwd;"),
          "szerkesztő: belső töréspontok: " + Text(editor.edText));

    editor.gDeco->setCurrentRow(1);
    Check(editor.edDecoText->isEnabled() && !editor.edDecoSym->isEnabled(),
          "szerkesztő: feliratnál a szöveg szerkeszthető");

    // Turns the text element into a symbol element with no symbol chosen. Such an element must be
    // refused on storing, with a message, until the next step picks a symbol.
    editor.rgDecoKind->SetItemIndex(0);
    editor.DecoChanged(editor.rgDecoKind);
    message.clear();
    Check(editor.edDecoSym->isEnabled() && !editor.StoreLineType(lt3, message) &&
              Contains(message, "válasszon jelkulcsot"),
          "szerkesztő: jel nélküli elem: " + message);

    const TSymbolArray sorted = t->SortedSymbols();
    Check(!sorted.empty() && ResolveSymbolFieldText(editor.edDecoSym, sorted.front()->code),
          "szerkesztő: jel választása");
    editor.DecoChanged(editor.edDecoSym);
    message.clear();
    Check(editor.StoreLineType(lt3, message), "szerkesztő: a választott jellel " + message);

    Check(editor.gPar->count() == 0, "szerkesztő: nincs párhuzamos vonal");
    editor.ParAdd();
    Check(editor.gPar->count() == 1 && Text(editor.edParDist) == "1" && Contains(Text(editor.edText), "P(1)"),
          "szerkesztő: új párhuzamos vonal: " + Text(editor.edText));
    // A negative distance means the right side. The comma typed by the user becomes a point in the
    // text form, so -1,5 is written as P(-1.5).
    editor.edParDist->setText("-1,5");
    Check(Contains(Text(editor.edText), "P(-1.5)"),
          "szerkesztő: a párhuzamos távolsága: " + Text(editor.edText));
    const std::string parCell = editor.gPar->item(0)->text().toStdString();
    Check(Contains(parCell, "jobbra"), "szerkesztő: a párhuzamos a listában: " + parCell);
    editor.ParAdd();
    message.clear();
    const bool two = editor.StoreLineType(lt3, message);
    // The second parallel is expected at 1.5, the mirror image of the first one at -1.5, and not
    // at the 1 that the first one started with.
    Check(two && lt3.Parallels.size() == 2 && lt3.Parallels[1] == 1.5,
          "szerkesztő: két párhuzamos vonal " + message);
    editor.edParDist->setText("0");
    message.clear();
    // A parallel at distance 0 would coincide with the main line, so storing must refuse it.
    Check(!editor.StoreLineType(lt3, message) && Contains(message, "nem lehet 0"),
          "szerkesztő: nulla távolság: " + message);
    editor.ParDel();
    editor.ParDel();
    Check(editor.gPar->count() == 0 && !Contains(Text(editor.edText), "P("),
          "szerkesztő: párhuzamosak törölve");

    const std::string patCell = editor.gPat->count() > 0 ? editor.gPat->item(0)->text().toStdString() : "";
    Check(editor.gPat->count() == 1 && patCell == "Vonal  8 mm" && editor.gPat->viewport()->width() > 200,
          "szerkesztő: a minta listája: " + patCell);

    QImage window(editor.width() + 16, editor.height() + 48, QImage::Format_RGB32);
    window.fill(Qt::white);
    editor.render(&window, QPoint(0, 0));
    SavePicture(window, "zqt_vonaltipus_ablak.png");
    editor.hide();
}

// A dash of 6 with three placed elements: a symbol at the vertices, a text on the segments, and a
// symbol at the end facing back. The editor checks depend on this order, with a symbol in row 0
// and a text in row 1.
const char* const TestLineDef = "6 D(vertices;fwd;S:Nullkor;1;0;0;0;1) D(segmid;fwd;T:20 kV;2;0;0;0;1) "
                                "D(end;back;S:MV_Drot_kerites;1;1;0;0;0)";

void PreviewChecks(TTemplate* t, TLineType& lt) {
    QImage image(600, 200, QImage::Format_RGB32);
    const int32_t n = Preview(image, t, lt, TestLineDef);
    Check(n > 500, fmt::format("előnézet: festett képpontok: {}", n));
    SavePicture(image, "zqt_vonaltipus.png");
    Preview(image, t, lt, "5 S(MV_Drot_kerites;1;0;0;0)");
    SavePicture(image, "zqt_drotkerites.png");
    const int32_t n1 = Preview(image, t, lt, "3 -1");
    const int32_t n2 = Preview(image, t, lt, "3 -1 P(2) P(-2)");
    SavePicture(image, "zqt_parhuzamos.png");
    const float f1 = static_cast<float>(n1), f2 = static_cast<float>(n2);
    // Two parallels draw the same dashes three times in all, so about three times the pixels are
    // expected. With 400 for the single line, a count between 1000 and 1400 passes, which leaves
    // room for smoothing and line ends.
    Check(n1 > 300 && f2 > 2.5f * f1 && f2 < 3.5f * f1,
          fmt::format("előnézet: párhuzamos vonalak: {} / {} képpont", n1, n2));
    const int32_t n3 = Preview(image, t, lt, "3 -1 T(XXX;2;0;0) P(2) P(-2)");
    const int32_t n4 = Preview(image, t, lt, "3 -1 T(XXX;2;0;0)");
    // The text must add the same number of pixels with and without parallels. With counts of 400
    // and 600 alone, and 1200 and 1400 with parallels, the difference is 0. Drawn on all three
    // lines it would be 600 against 200, and 400 exceeds the limit of 100.
    Check(std::abs((n3 - n2) - (n4 - n1)) < (n4 - n1) * 0.25 + 50,
          fmt::format("előnézet: a felirat csak a fővonalon ({}, {}, {})", n1, n2, n3));
}

void DrawOnMap(TMainForm& form, TTemplate* t, TLineType& lt) {
    TMapDoc& doc = ActiveDoc(form);
    Reparse(lt, std::string(TestLineDef) + " P(1.5) P(-1.5)");
    const TMarkedUndoStep step(form, "vonaltípus minta");
    const TPt o = step.Origin(600);
    auto added = std::make_unique<TLineType>();
    // The template gets a copy of its own, as it owns its line types while lt belongs to the
    // caller.
    added->Assign(lt);
    // Kept before the pointer is moved into the template, so the clean-up can remove exactly this
    // entry and not another one of the same name.
    const TLineType* inTemplate = added.get();
    t->LineTypes.push_back(std::move(added));
    TLayerDef* layer = t->LayerByNo(107);
    const std::string keptLineType = layer ? layer->lineType : "";
    // Set up before the layer is checked, so the added line type is removed even when layer 107 is
    // missing. The layer is looked up again and left alone if it is not there.
    const TPutBack putBack([&] {
        if (TLayerDef* l = t->LayerByNo(107)) l->lineType = keptLineType;
        std::erase_if(t->LineTypes, [&](const auto& p) { return p.get() == inTemplate; });
    });
    Check(layer != nullptr, "a 107-es réteg");
    // The layer refers to the line type by name, so this must equal the id that LineTypes gives to
    // lt.
    layer->lineType = "teszt_tavvezetek";
    auto at = [&](double e, double n) { return TPt{o.X + e, o.Y + n}; };
    AddSampleLineAt(doc, okPolyline, 106, {at(0, 0), at(20, 5), at(40, 0)}, 100);
    // The id is kept and not the pointer, because the undo below removes the object.
    const int32_t id107 = AddSampleLineAt(doc, okPolyline, 107, {at(0, 20), at(20, 25), at(40, 20)}, 100)->Id;
    form.DocChangedByTools();
    ZoomSampleView(form, at(-5, -5), at(45, 30));
    form.RefreshView(false);
    form.MiUndo(nullptr);
    // Looks at the second line, so the undo must have reached at least the last addition.
    Check(doc.FindById(id107) == nullptr, "a minta visszavonva");
    form.ZoomAll();
}

void LineTypes(TMainForm& form) {
    TMapDoc& doc = ActiveDoc(form);
    TTemplate* t = doc.Template.get();
    const TLineType* wire = t ? t->LineTypeByName("DRÓTKERÍTÉS") : nullptr;
    // The fence type has to end with an element whose symbol the template can find, which an
    // outdated template in the map does not fulfil.
    Check(wire && wire->HasSymbols() && !wire->Elems.empty() && FindSymbol(t, wire->Elems.back().id),
          "E-ING drótkerítés: az 1014-es jel a mintában (a térkép sablonja frissítve?)");
    TLineType lt, lt3;
    lt.id = "teszt_tavvezetek";
    lt.description = "Teszt távvezeték";
    ParseLineTypeDef(lt, TestLineDef);
    // Confirms the definition first, since the editor checks expect three rows and would otherwise
    // blame the editor for a parsing error.
    Check(lt.Decos.size() == 3, "minta: három elhelyezett elem");
    TemplateRoundTrip();
    {
        TLineTypeEditForm editor(nullptr);
        EditorChecks(editor, t, lt, lt3);
    }
    // Runs after the editor, because it reparses lt and leaves it without the three elements that
    // the editor checks need; DrawOnMap parses its own definition again.
    PreviewChecks(t, lt);
    DrawOnMap(form, t, lt);
}

} // namespace

void InstallBatchSymbolsLineSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 92, BatchEdit);
    SetSectionBody(rows, 117, SymbolPicker);
    SetSectionBody(rows, 72, LineTypes);
}

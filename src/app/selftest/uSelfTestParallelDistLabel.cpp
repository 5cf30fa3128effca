/*
 * Bodies for self-test sections 31 and 32, which drive the parallel tools and the distance label
 * tool with simulated clicks and keys. What a tool did is read back from the lines it adds to the
 * form's self-test log, from the prompt text, from the preview texts and from the dialog's
 * widgets. The steps build on each other: a tool stays selected from one block to the next, and
 * one label dialog passes through several checks with the values the previous check left in it.
 * Its last values are saved on purpose, and a second dialog then has to come up with them.
 */
#include "app/selftest/uSelfTestParallelDistLabel.h"

#include "app/fMain.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestSample.h"
#include "construct/fDistLabel.h"
#include "construct/uBaseline.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "ui/uRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

namespace {
constexpr int32_t KeyEnter = 13;
constexpr int32_t KeyEsc = 27;
constexpr double ViewScale = 300;

// The first layer-20 polygon of the map with at least four ring-0 vertices (and, when asked,
// no inner ring), with its ring-0 coordinates, one per side.
struct TTestParcel {
    TPolyEnt* Poly = nullptr;
    TPtArray C;
};

// The 4 is the smallest vertex count asked for, which is why the sections index c[0] to c[3]
// without a check. The polygon is dereferenced at once, so it has to exist.
TTestParcel FindParcel(TMapDoc& doc, bool oneRing) {
    TPolyEnt* poly = FirstTestParcel(doc, 4, oneRing);
    return {poly, OpenRingCoords(doc, *poly)};
}

// On a side 50 long, f = 0.3 gives 15 along the side and 0 across it, so the click hits the side
// well away from its end points and picks the side, not a vertex.
TPt AtFraction(TPt a, TPt b, double f) {
    return OrthoToPoint(a, b, f * PtDist(a, b), 0, 1.0);
}

void ClickAt(TMainForm& form, TPt p) {
    SimulatedClick(form, p, crToolsNoMove);
}

// The log lines written since a mark.
class TLogSince {
public:
    // The mark is the log size at construction, so earlier lines do not count. The log is held by
    // reference, so the object sees lines added later and must not outlive the form.
    explicit TLogSince(const TMainForm& form) : FLog(form.FSelfTestLog), FMark(FLog.size()) {}
    size_t Added() const { return FLog.size() - FMark; }
    // With also left out, find gets an empty string, which it finds in any line, so part alone
    // decides.
    int32_t Count(const std::string& part, const std::string& also = {}) const {
        int32_t n = 0;
        for (size_t i = FMark; i < FLog.size(); ++i)
            if (FLog[i].find(part) != std::string::npos && FLog[i].find(also) != std::string::npos) ++n;
        return n;
    }

private:
    // Must stay declared before FMark: members are initialised in declaration order and FMark
    // reads FLog.size().
    const std::vector<std::string>& FLog;
    size_t FMark;
};

// Exactly one baseline line of the tool since the mark, holding also.
bool OneBaseline(const TLogSince& since, const std::string& tool, const std::string& also) {
    // Two counts are needed: the first refuses a second baseline line of the tool, the second
    // makes sure that the single one holds the expected detail.
    const std::string head = "alapvonal (" + tool + ")";
    return since.Count(head) == 1 && since.Count(head, also) == 1;
}

// Ring 0, segment 0 is the side from c[0] to c[1], the same one the clicks aim at, so the dialog
// route and the mouse route can be held to the same result.
TBaseline FirstSide(TMainForm& form, const TTestParcel& parcel) {
    TBaseline b;
    RingSegmentAt(*form.FActiveMap, b, parcel.Poly, 0, 0, false);
    return b;
}

// ---- 31

void ParallelThroughPoint(TMainForm& form) {
    TMarkedUndoStep step(form, "párhuzamos ponton át");
    TMapDoc& doc = step.Doc();
    const TTestParcel parcel = FindParcel(doc, false);
    const TPtArray& c = parcel.C;
    TEditTools& tools = *form.FTools;
    SetSelfTestView(form, c[0], ViewScale);
    form.FSelfTestChoice = 0;
    // The later clicks go to c[2], which is this ring vertex, so the log has to name its number. A
    // point that is not found gives "?" instead of a null access.
    const TMapPoint* third = doc.FindPointById(parcel.Poly->Rings[0][2]);
    const std::string throughThird = "át: " + (third ? third->No : std::string("?"));

    {
        // A new mark per block keeps the demand for exactly one baseline line to the clicks of
        // that block.
        const TLogSince since(form);
        form.SelectTool(17);
        ClickAt(form, AtFraction(c[0], c[1], 0.3));
        // Picking the side may write one line at most; the tool still has to wait for the point.
        Check(since.Added() <= 1, "párhuzamos: a pontválasztás előtt továbblépett");
        Check(PromptText(form).find("amelyen át") != std::string::npos, "párhuzamos: nem kéri a pontot");
        ClickAt(form, c[2]);
        Check(OneBaseline(since, "Párhuzamos", throughThird), "párhuzamos: a képernyőn választott pont");
    }
    {
        const TLogSince since(form);
        // The tool is not selected again: after a finished baseline tool 17 must be ready for the
        // next one. Enter in place of a point logs "át: -", no through point.
        ClickAt(form, AtFraction(c[0], c[1], 0.3));
        SimulatedKey(form, KeyEnter);
        Check(OneBaseline(since, "Párhuzamos", "át: -"), "párhuzamos: Enter (távolság)");
    }
    {
        const TLogSince since(form);
        // Hands over the baseline without a click, leaving just the point to be picked. Esc must
        // then end with "át: -", as Enter does above, and leave tool 17 active.
        tools.SetParallelBaseline(FirstSide(form, parcel));
        Check(PromptText(form).find("vissza az ablakba") != std::string::npos,
              "párhuzamos: pontválasztás az ablakból - állapotsor");
        SimulatedKey(form, KeyEsc);
        Check(OneBaseline(since, "Párhuzamos", "át: -") && tools.Tool == 17,
              "párhuzamos: pontválasztás - Esc");
    }
    {
        const TLogSince since(form);
        tools.SetParallelBaseline(FirstSide(form, parcel));
        ClickAt(form, c[2]);
        Check(OneBaseline(since, "Párhuzamos", throughThird), "párhuzamos: pontválasztás - kattintás");
    }

    form.SelectTool(18);
    {
        const TLogSince since(form);
        // The first click sets the reference side, the next two each make one operation against
        // it, so three clicks give a count of 2.
        ClickAt(form, AtFraction(c[0], c[1], 0.3));
        ClickAt(form, AtFraction(c[1], c[2], 0.4));
        ClickAt(form, AtFraction(c[2], c[3], 0.4));
        const int32_t count = since.Count("párhuzamosítás: két alapvonal");
        Check(count == 2, fmt::format("párhuzamosítás folyamatosan: {} művelet (várt: 2)", count));
    }
    SimulatedKey(form, KeyEsc);
    {
        const TLogSince since(form);
        // Esc has dropped the reference, so this click can only choose a new one and must not log
        // an operation.
        ClickAt(form, AtFraction(c[1], c[2], 0.4));
        Check(since.Count("párhuzamosítás: két alapvonal") == 0,
              "párhuzamosítás: Esc után nem új referencia");
    }
    form.SelectTool(0);
}

// ---- 32

void CheckDistLabelPlaces(TMainForm& form) {
    // The null test comes first because two missing actions would also compare equal.
    Check(MenuOfItem(form, "mnuDistLabel") == "mnuTextMenu" && form.FToolActions[20] &&
              form.FToolActions[20] == form.Action("acDistLabel"),
          "távolság megírás: menüpont / action");
}

// The tool's two ways of picking a baseline: a side of an object, or two points without asking
// which object is meant.
void DistLabelPicking(TMainForm& form, const TPtArray& c) {
    form.SelectTool(20);
    Check(PromptText(form).find("Távolság megírás") != std::string::npos, "távolság megírás: súgó");
    {
        const TLogSince since(form);
        ClickAt(form, AtFraction(c[0], c[1], 0.3));
        Check(OneBaseline(since, "Távolság megírás", "objektum: van"),
              "távolság megírás: szakasz választása");
    }
    // This mark covers both point clicks: the question about the object may appear after neither,
    // and the two together must give one baseline without an object.
    const TLogSince since(form);
    ClickAt(form, c[0]);
    Check(since.Count("elem, választás") == 0, "távolság megírás: pontnál objektum-kérdés");
    ClickAt(form, c[1]);
    Check(since.Count("elem, választás") == 0, "távolság megírás: pontnál objektum-kérdés");
    Check(OneBaseline(since, "Távolság megírás", "objektum: nincs"), "távolság megírás: két pont között");
    form.SelectTool(0);
}

// An empty preview gives an empty string, so a comparison fails cleanly instead of calling front()
// on an empty vector.
std::string FirstPreviewText(const TMainForm& form) {
    return form.PreviewTexts.empty() ? std::string() : form.PreviewTexts.front()->Text;
}

void SaveDistLabelPicture(TMainForm& form, const TPtArray& c) {
    const TPt mid{(c[0].X + c[2].X) / 2, (c[0].Y + c[2].Y) / 2};
    // Six times the diagonal, at most 100: a diagonal of 10 gives 60, one of 30 would give 180 and
    // is cut to 100.
    const float scale = 6.0f * static_cast<float>(PtDist(c[0], c[2]));
    SetSelfTestView(form, mid, std::min<double>(scale, 100));
    form.RefreshView(false);
    QImage& screen = form.FViewBuffer;
    {
        // The painter lives in its own block so that it has finished with the image before the
        // picture is saved.
        QPainter canvas(&screen);
        form.FTools->PaintOverlay(canvas);
        form.PaintCommandPreview(canvas);
    }
    SaveSelfTestPicture(form, screen, "tavolsag.png");
}

// The preview of the whole ring: one label per side, its length, readable and at the offset.
void CheckAllSidesPreview(TMainForm& form, TDistLabelForm& dlg, const TPtArray& c) {
    Check(dlg.OkFlag && dlg.btnOK->isEnabled() && dlg.LayerNo() >= 0, "távolság megírás: ablak");
    // A layer number without a definition is accepted; a defined layer must not be a point, line
    // or polygon layer.
    const TLayerDef* layer = form.FActiveMap->Template->LayerByNo(dlg.LayerNo());
    Check(!layer || (layer->geometry != lgPoint && layer->geometry != lgLine && layer->geometry != lgPolygon),
          "távolság megírás: nem felirat réteg");
    const auto k = static_cast<int32_t>(c.size());
    const auto count = static_cast<int32_t>(form.PreviewTexts.size());
    Check(count == k, fmt::format("távolság megírás: {} felirat (várt: {})", count, k));
    // Read after the count check, which has shown that there is a first label.
    const TTextEnt& first = *form.PreviewTexts.front();
    Check(first.Text == FormatFixedInv(PtDist(c[0], c[1]), 2), "távolság megírás: szöveg " + first.Text);
    // The range is open at -90 and closed at 90, so vertical text has one permitted direction: 90
    // passes, -90 does not.
    Check(first.Angle > -90 && first.Angle <= 90, "távolság megírás: fejjel lefelé");
    // The 0.5 is the offset typed into the dialog by DistanceLabels.
    Check(std::fabs(DistPtSegment(TPt{first.X, first.Y}, c[0], c[1]) - 0.5) <= 1e-6,
          "távolság megírás: eltolás");
}

// The one-side preview at precision 0 and the affix choices; returns its bare length text.
std::string CheckAffixes(TMainForm& form, TDistLabelForm& dlg) {
    // Scope 0 is the single base side and 1 the whole ring; the precision index equals the number
    // of decimals. Validate then refreshes the preview through OnChange.
    dlg.rgScope->SetItemIndex(0);
    dlg.cbPrec->setCurrentIndex(0);
    dlg.Validate();
    const std::string d0 = FormatFixedInv(dlg.BaseLength, 0);
    Check(form.PreviewTexts.size() == 1 && FirstPreviewText(form) == d0,
          "távolság megírás: egy szakasz / élesség");

    dlg.edOffset->setText("x");
    dlg.Validate();
    Check(!dlg.btnOK->isEnabled(), "távolság megírás: hibás eltolás elfogadva");
    // Puts back a valid offset before the affix checks, which need a working preview again.
    dlg.edOffset->setText("0.5");

    // The quick choices show the current length as their sample, so this can be read only after
    // Validate has run at precision 0.
    const std::string sample = dlg.cbAffix->itemText(3).toStdString();
    Check(sample == "(" + d0 + ")", "távolság megírás: gyors választás mintája " + sample);
    const auto quickChoice = [&dlg](int index) {
        dlg.cbAffix->setCurrentIndex(index);
        dlg.AffixChange();
    };
    quickChoice(3);
    Check(form.PreviewTexts.size() == 1 && FirstPreviewText(form) == "(" + d0 + ")",
          "távolság megírás: zárójel");
    quickChoice(1);
    Check(FirstPreviewText(form) == d0 + "-", "távolság megírás: kötőjel utána");

    // Typed affixes go through the edit handler, as the user's keys would.
    dlg.edPrefix->setText("kb. ");
    dlg.AffixEdit();
    // The "-" suffix of quick choice 1 is still in force. A prefix of "kb. " with it matches no
    // listed pair, so the last entry, the custom one, must become current.
    Check(dlg.cbAffix->currentIndex() == dlg.cbAffix->count() - 1 &&
              FirstPreviewText(form) == "kb. " + d0 + "-",
          "távolság megírás: egyéni előtag");
    // After this edit the pair is "[" with "-", which is still custom; the suffix edit completes
    // the brackets and the list must recognise them as entry 4.
    dlg.edPrefix->setText("[");
    dlg.AffixEdit();
    dlg.edSuffix->setText("]");
    dlg.AffixEdit();
    Check(dlg.cbAffix->currentIndex() == 4, "távolság megírás: szögletes zárójel felismerése");
    quickChoice(0);
    Check(dlg.edPrefix->text().isEmpty() && dlg.edSuffix->text().isEmpty() && FirstPreviewText(form) == d0,
          "távolság megírás: előtag, utótag törlése");
    return d0;
}

// Created labels: one undo step, below the line for a negative offset, duplicates skipped.
void CheckCreatedLabels(TMainForm& form, TDistLabelForm& dlg, int32_t k) {
    // These values matter beyond this check: the caller saves them, and CheckRememberedDefaults
    // expects the offset -1 and affix entry 6, the braces.
    dlg.edOffset->setText("-1");
    dlg.rgScope->SetItemIndex(1);
    dlg.cbPrec->setCurrentIndex(2);
    dlg.cbAffix->setCurrentIndex(6);
    dlg.AffixChange();
    TMapDoc& doc = *form.FActiveMap;
    // New objects are appended, so m is both the count before and the index of the first label
    // created.
    const auto m = static_cast<int32_t>(doc.Objects.size());
    const auto build = [&form, &dlg] {
        auto texts = form.BuildDistLabels(dlg, form.DistBase);
        int32_t existing = 0;
        return form.AddDistLabels(texts, existing);
    };
    Check(build() == k, "távolság megírás: létrehozás");
    const auto* label = m < static_cast<int32_t>(doc.Objects.size())
                            ? dynamic_cast<const TTextEnt*>(doc.Objects[static_cast<size_t>(m)].get())
                            : nullptr;
    Check(label && label->VAlign == 2 && doc.GetFieldValue(label, "FELIRAT") == label->Text &&
              label->Layer == dlg.LayerNo() && label->Text.starts_with("{") && label->Text.ends_with("}"),
          "távolság megírás: a létrehozott felirat");
    // The second build makes the same labels in the same places, so none may be added.
    Check(build() == 0, "távolság megírás: duplikált feliratok");
    Check(static_cast<int32_t>(doc.Objects.size()) == m + k,
          "távolság megírás: duplikált feliratok (darabszám)");
    // A single Undo has to go from m + k back to m. The k labels must therefore form one step, and
    // the skipped repeat may not leave a step of its own.
    doc.Undo();
    Check(static_cast<int32_t>(doc.Objects.size()) == m, "távolság megírás: visszavonás");
}

void CheckRememberedDefaults(TMapDoc& doc) {
    auto dlg = std::make_unique<TDistLabelForm>();
    // A new dialog has no widget state to lean on, so the values must come from the saved
    // settings. With false the scope choice is disabled, and the saved whole-ring scope must not
    // take effect.
    dlg->Setup(doc, false);
    Check(dlg->edOffset->text() == "-1" && !dlg->rgScope->isEnabled() && !dlg->WholeObject(),
          "távolság megírás: előző beállítás");
    Check(dlg->cbAffix->currentIndex() == 6 && dlg->edPrefix->text() == "{" && dlg->edSuffix->text() == "}",
          "távolság megírás: előző előtag, utótag");
    // Replaces the saved -1 and braces with 0.5 and no affixes, so the test values do not stay
    // behind as defaults.
    dlg->edOffset->setText("0.5");
    dlg->edPrefix->clear();
    dlg->edSuffix->clear();
    dlg->SaveSettings();
}

void DistanceLabels(TMainForm& form) {
    CheckDistLabelPlaces(form);
    TMarkedUndoStep step(form, "távolság megírás");
    TMapDoc& doc = step.Doc();
    const TTestParcel parcel = FindParcel(doc, true);
    const TPtArray& c = parcel.C;
    SetSelfTestView(form, c[0], ViewScale);
    form.FSelfTestChoice = 0;
    step.Restore([&form] {
        form.ClearPreviewTexts();
        form.FTools->ClearInput();
    });
    DistLabelPicking(form, c);

    // BuildDistLabels gets this baseline later, so it must be the side whose length goes into
    // BaseLength below.
    form.DistBase = FirstSide(form, parcel);
    {
        auto dlg = std::make_unique<TDistLabelForm>();
        dlg->BaseLength = PtDist(c[0], c[1]);
        dlg->Setup(doc, true);
        // Has to be set before Validate: the preview texts that the checks read are made in this
        // callback.
        dlg->OnChange = [&form](TDistLabelForm& f) { form.PreviewDistLabels(f); };
        dlg->edOffset->setText("0.5");
        dlg->cbPrec->setCurrentIndex(2);
        dlg->rgScope->SetItemIndex(1);
        dlg->chkReadable->setChecked(true);
        dlg->Validate();
        CheckAllSidesPreview(form, *dlg, c);
        SaveDistLabelPicture(form, c);
        CheckAffixes(form, *dlg);
        CheckCreatedLabels(form, *dlg, static_cast<int32_t>(c.size()));
        // Comes after CheckCreatedLabels, whose values are the ones to be remembered, and before
        // CheckRememberedDefaults reads them.
        dlg->SaveSettings();
    }
    form.ClearPreviewTexts();
    form.FTools->ClearInput();
    CheckRememberedDefaults(doc);
}

} // namespace

void InstallParallelDistLabelSections(std::vector<TSelfTestSection>& rows) {
    SetSectionBody(rows, 31, ParallelThroughPoint);
    SetSectionBody(rows, 32, DistanceLabels);
}

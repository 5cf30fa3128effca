// TMainForm: the opening command of tool 46. The modeless opening window computes the corners; the
// main window passes the tool's events to it, draws its preview and writes each opening as a
// four-point polygon in one undo step.
#include "app/fMainOpening.h"

#include "app/fMain.h"
#include "construct/fOpening.h"
#include "edit/uOpeningMark.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uTemplate.h"
#include "ui/uDialogs.h"

#include <fmt/printf.h>

#include <QCheckBox>

namespace {

// Serves both as the name of the undo step and as the prefix of the error shown in the status bar.
constexpr const char* OpeningCaption = "Nyílászáró";
// A corner this close to an existing point takes that point.
constexpr double CornerSnap = 1e-4;

// Gives nullptr when there is no window or the object is of another class, so callers must test
// the result.
TOpeningForm* OpeningFormOf(const TMainForm& m) {
    return qobject_cast<TOpeningForm*>(m.FOpeningForm.data());
}

// The guide segments and the opening mark are kept apart and must go together. Nothing is redrawn
// here; callers follow with Repaint.
void ClearOpeningPreview(TMainForm& m) {
    m.FTools->ClearInput();
    OpeningMarkOf(*m.FTools).On = false;
}

void Repaint(TMainForm& m) {
    if (m.FMapControl) m.FMapControl->update();
}

// The polygon of one opening in one undo step; nullptr when nothing was written.
TPolyEnt* ApplyOpening(TMainForm& m, int32_t layer, const TPtArray& corners, const std::string& typeText,
                       int32_t& newPoints) {
    // Set before the first return, so the caller can read the count even when nothing is written.
    newPoints = 0;
    if (!m.FActiveMap || corners.size() != 4 || !m.FActiveMap->Template->LayerByNo(layer)) return nullptr;
    const int32_t pointLayer = m.ChooseNewPointLayer(layer);
    // The point layer is settled before PushUndo, so a negative answer leaves neither an undo step
    // nor a changed selection.
    if (pointLayer < 0) return nullptr;
    TMapDoc& map = *m.FActiveMap;
    // The snapshot must come before the first new point: undo then takes back the points, the
    // polygon and its type together.
    map.PushUndo(OpeningCaption, false);
    map.ClearSelection();
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ring;
    for (TPt c : corners) {
        // A corner within 1e-4 of an existing point reuses that point's Id, so neighbouring
        // openings share points. If two of the four corners fall on the previous opening's points,
        // newPoints ends at 2.
        if (const TMapPoint* near = map.NearestPoint(c, CornerSnap, 0)) {
            ring.push_back(near->Id);
            continue;
        }
        ring.push_back(CreateVertexPointOn(map, c, pointLayer, layer)->Id);
        ++newPoints;
    }
    // The ring holds four Ids; the first is not repeated at the end.
    poly->Rings.push_back(std::move(ring));
    map.ApplyLayerDefaults(poly.get());
    // The map takes over the object here and poly is empty afterwards, so the code goes on with
    // the returned pointer.
    auto* added = static_cast<TPolyEnt*>(map.AddObject(std::move(poly)));
    // Written after the layer defaults, so the type chosen in the window wins over a default one.
    if (!typeText.empty()) map.SetFieldValue(added, "TIPUS", typeText);
    map.AfterObjectChanged(added, false);
    // Defaults and rules may have filled the type in; an opening without one stays without.
    if (typeText.empty() && !map.GetFieldValue(added, "TIPUS").empty()) map.SetFieldValue(added, "TIPUS", "");
    m.DocChangedByTools();
    return added;
}

// Both ways of placing end here: the window's own OnPlace and the tool's OnOpeningDistance.
// Corners, layer and type come from the window's present state.
void PlaceOpening(TMainForm& m, TOpeningForm& form) {
    TPtArray corners;
    std::string error;
    // On an error just the message appears; the wall face and the preview stay, so the user can
    // correct the input.
    if (!form.ComputeCorners(corners, error)) {
        m.SetStatusPanel(3, std::string(OpeningCaption) + ": " + error);
        return;
    }
    form.SaveState();
    const int32_t layer = form.SelectedLayerNo();
    const bool keep = form.chkNext->isChecked();
    // The corners are already computed, so the wall face can be let go here. With the box ticked,
    // the tool and the window both keep it for the next opening.
    if (!keep) {
        m.FTools->ResetOpening();
        form.ReleaseWallFace();
    }
    ClearOpeningPreview(m);
    int32_t fresh = 0;
    // When nothing was written the status text stays as it was, but the steps below still run.
    if (ApplyOpening(m, layer, corners, form.SelectedTypeLabel(), fresh)) {
        const TLayerDef* l = m.FActiveMap->Template->LayerByNo(layer);
        const std::string name = l ? l->name : std::to_string(layer);
        m.SetStatusPanel(3,
                         keep ? fmt::sprintf("Nyílászáró: %s elhelyezve (%d új pont). Következő ugyanezen a "
                                             "falsíkon, az előző végétől; Esc: másik falsík.",
                                             name, fresh)
                              : fmt::sprintf("Nyílászáró: %s elhelyezve (%d új pont). Következő: kattintás "
                                             "a falsíkra; Esc: a parancs vége.",
                                             name, fresh));
    }
    // Comes after the write, so the window moves on from the opening just placed.
    if (keep) form.ContinueOnFace();
    Repaint(m);
}

void OpeningPreview(TMainForm& m, TOpeningForm& form) {
    // Cleared before the corners are computed, so input that gives no corners leaves an empty
    // preview and not the last good one.
    ClearOpeningPreview(m);
    TPtArray c;
    std::string error;
    if (form.ComputeCorners(c, error)) {
        auto segment = [&m](TPt a, TPt b) {
            TGuideSegment s;
            s.A = a;
            s.B = b;
            m.FTools->GuideSegments.push_back(s);
        };
        // The modulo closes the outline: four corners give the segments 0-1, 1-2, 2-3 and 3-0.
        for (size_t i = 0; i < c.size(); ++i) segment(c[i], c[(i + 1) % c.size()]);
        TPtArray lines;
        // The last argument grows with the view scale: at a scale of 500 it is 500 * 2 / 1000 = 1,
        // at 1000 it is 2.
        BuildOpeningLines(lines, c, form.SelectedTypeCode(), m.FViewport->GetScale() * 2 / 1000);
        // The points are read in pairs, two for a segment, so four points give two separate lines
        // and not a connected chain.
        for (size_t i = 0; i + 1 < lines.size(); i += 2) segment(lines[i], lines[i + 1]);
        TOpeningMark& mark = OpeningMarkOf(*m.FTools);
        mark.On = true;
        mark.From = c[0];
        mark.To = c[1];
        mark.Normal = form.Face.Normal;
    }
    Repaint(m);
}

void OpeningWallPicked(TMainForm& m, const TWallFace& wall) {
    m.EnsureOpeningDialog();
    TOpeningForm* form = OpeningFormOf(m);
    // EnsureOpeningDialog creates no window without an active map, so the form can still be null
    // here.
    if (!form) return;
    form->SetWallFace(wall);
    m.SetStatusPanel(
        3, form->IsSlideMode()
               ? "Nyílászáró: mozgassa az egeret a falsíkon, kattintás: elhelyezés; Esc: másik falsík."
               : "Nyílászáró: adja meg a távolságot, Enter: elhelyezés; Esc: másik falsík.");
}

void OpeningMouseMoved(TMainForm& m, double distance) {
    if (TOpeningForm* form = OpeningFormOf(m)) form->SlideTo(distance);
}

void OpeningPlaceRequested(TMainForm& m) {
    if (TOpeningForm* form = OpeningFormOf(m)) PlaceOpening(m, *form);
}

void OpeningWallReleased(TMainForm& m) {
    if (TOpeningForm* form = OpeningFormOf(m)) form->ReleaseWallFace();
    ClearOpeningPreview(m);
    Repaint(m);
    m.SetStatusPanel(3, "Nyílászáró: kattintson a falsíkra; Esc: a parancs vége.");
}

void OpeningToolEnded(TMainForm& m) {
    m.SelectTool(0);
}

void OpeningModeChanged(TMainForm& m, const TOpeningForm& form) {
    m.FTools->OpeningMousePlacement = form.IsSlideMode();
}

void OpeningDialogClosed(TMainForm& m, TOpeningForm& form) {
    // Forgotten before the tool changes, so that tool events raised by the change no longer find
    // the closing window. A different window held in the field is left alone.
    if (m.FOpeningForm.data() == &form) m.FOpeningForm = nullptr;
    ClearOpeningPreview(m);
    // If the user has already switched to another tool, closing the window must not take that tool
    // away.
    if (m.FTools->Tool == 46) m.SelectTool(0);
    Repaint(m);
}

} // namespace

void TMainForm::EnsureOpeningDialog() {
    if (!FActiveMap) return;
    TOpeningForm* form = OpeningFormOf(*this);
    if (!form) {
        form = new TOpeningForm(this);
        // The callbacks are set before Setup, so one raised during Setup already has its handler.
        form->OnPreview = [this](TOpeningForm& f) { OpeningPreview(*this, f); };
        form->OnPlace = [this](TOpeningForm& f) { PlaceOpening(*this, f); };
        form->OnClosed = [this](TOpeningForm& f) { OpeningDialogClosed(*this, f); };
        form->OnModeChanged = [this](TOpeningForm& f) { OpeningModeChanged(*this, f); };
        FOpeningForm = form;
        form->Setup(FActiveMap);
    }
    // Runs for a window that already exists too, so the tool's mouse flag agrees with the window's
    // mode whenever the window is asked for.
    OpeningModeChanged(*this, *form);
    if (!form->isVisible()) form->show();
}

void OpeningFollowsMap(TMainForm& m, TMapDoc* map) {
    TOpeningForm* form = OpeningFormOf(m);
    if (!form) return;
    if (!map) {
        form->close();
        return;
    }
    // The tool lets go of its opening state before the window is set up for the other map, so a
    // wall picked on the old map is not carried over.
    m.FTools->ResetOpening();
    form->Setup(map);
}

// The callbacks keep a reference to the main window, so it must outlive them. FTools must exist
// before this is called.
void WireOpeningTool(TMainForm& m) {
    TEditTools& t = *m.FTools;
    t.OnOpeningPlace = [&m](const TWallFace& wall) { OpeningWallPicked(m, wall); };
    t.OnOpeningMove = [&m](double distance) { OpeningMouseMoved(m, distance); };
    t.OnOpeningDistance = [&m] { OpeningPlaceRequested(m); };
    t.OnOpeningRestart = [&m] { OpeningWallReleased(m); };
    t.OnOpeningEnd = [&m] { OpeningToolEnded(m); };
}

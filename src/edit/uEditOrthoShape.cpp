// TEditTools: the orthogonal shape tool. After the base line every side runs forward, back, left or
// right of the last one (the cursor point holds it there); sides come from clicks or typed lengths.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace {
TPt VertexPt(const TVertex& v) {
    return {v.X, v.Y};
}

// Sine of the angle below which the last side counts as parallel to the first.
constexpr double ParallelSine = 1e-4;
} // namespace

std::string TEditTools::OrthoDirectionWord(TPt d) const {
    if (Vertices.size() < 2) return {};
    const TPt u = VertexPt(Vertices.back()) - VertexPt(Vertices[Vertices.size() - 2]);
    const double len = PtLen(u) * PtLen(d);
    if (len < 1e-12) return {};
    const double s = Cross(u, d) / len, c = Dot(u, d) / len;
    if (std::fabs(s) > std::fabs(c)) return s > 0 ? "balra" : "jobbra";
    return c > 0 ? "előre" : "hátra";
}

std::string TEditTools::OrthoShapeStatus() const {
    const size_t n = Vertices.size();
    if (n == 0) return "Kattintson az alapvonal kezdőpontjára (A).";
    if (n == 1) return "Kattintson az alapvonal végpontjára (B).";
    const TPt last = VertexPt(Vertices.back());
    std::string s = fmt::format("{} töréspont; az utolsó oldal {} m.", n,
                                FormatDecimal(PtDist(VertexPt(Vertices[n - 2]), last)));
    const TPt m = CursorPoint() - last;
    if (PtLen(m) > 1e-9)
        s += fmt::format(" Irány: {} (egérrel {} m).", OrthoDirectionWord(m), FormatDecimal(PtLen(m)));
    else if (OrthoDirHintSet)
        s += fmt::format(" Irány: {}.", OrthoDirectionWord(OrthoDirHint));
    else
        s += " Mutassa az irányt az egérrel.";
    return s;
}

void TEditTools::OrthoShapePrompt() {
    const std::string tail =
        Vertices.size() > 1
            ? " Távolság: az ablakban (Enter), vagy kattintás; Enter / jobb gomb a térképen: kész."
            : " Utána az irány egérrel, a távolság az ablakban (Enter) vagy kattintással; Enter "
              "/ jobb gomb: kész.";
    Prompt("Ortogonális alakzat: " + OrthoShapeStatus() + tail);
}

bool TEditTools::AddOrthoSide(double distance) {
    if (Tool != 59 || Vertices.size() < 2) {
        Prompt("Ortogonális alakzat: előbb adja meg az alapvonalat (A, B).");
        return false;
    }
    if (!(distance > 0)) {
        Prompt("A távolságnak pozitívnak kell lennie.");
        return false;
    }
    const TPt last = VertexPt(Vertices.back());
    const TPt toCursor = CursorPoint() - last;
    TPt dir;
    if (PtLen(toCursor) > 1e-9) {
        dir = toCursor * (1 / PtLen(toCursor));
    } else if (OrthoDirHintSet) {
        dir = OrthoDirHint;
    } else {
        Prompt("Mutassa az irányt az egérrel (előre, hátra, balra, jobbra), majd adja meg a távolságot.");
        return false;
    }
    const TPt p = last + dir * distance;
    Vertices.push_back(TVertex{p.X, p.Y, 0, 0, false});
    OrthoDirHint = dir;
    OrthoDirHintSet = true;
    OrthoShapePrompt();
    NotifyStateChanged();
    return true;
}

void TEditTools::DropOrthoVertex() {
    if (Vertices.empty()) return;
    Vertices.pop_back();
    OrthoDirHintSet = false;
    OrthoShapePrompt();
    NotifyStateChanged();
}

bool TEditTools::CloseOrthoShape(bool perpendicular) {
    if (Tool != 59 || Vertices.size() < 3) {
        Prompt("A lezáráshoz legalább 3 töréspont kell.");
        return false;
    }
    double deviation = 0;
    bool cornerAdded = false;
    if (perpendicular) {
        const size_t n = Vertices.size();
        const TPt s = VertexPt(Vertices[0]);
        const TPt d1 = VertexPt(Vertices[1]) - s;
        const TPt l = VertexPt(Vertices[n - 1]);
        const TPt u = l - VertexPt(Vertices[n - 2]);
        const TPt normal{-u.Y, u.X};
        // The sides are held at right angles, so the last one runs parallel or perpendicular to the
        // first up to the rounding of the stored coordinates and of the mouse direction (up to about
        // 1e-5 rad at the closest zoom); a corner taken from such a side would land anywhere.
        if (std::fabs(Cross(u, d1)) < ParallelSine * PtLen(u) * PtLen(d1)) {
            deviation = std::fabs(Dot(s - l, u)) / PtLen(u);
            if (deviation > 0.1) {
                Prompt(fmt::format("Derékszögben nem zárható: az utolsó oldal párhuzamos az első oldallal, a "
                                   "kezdőpont {} m-re van a merőlegestől (adjon meg még egy oldalt).",
                                   FormatDecimal(deviation)));
                return false;
            }
        } else {
            const TPt c = l + normal * (Dot(s - l, d1) / Dot(normal, d1));
            if (PtDist(c, l) > 1e-6 && PtDist(c, s) > 1e-6) {
                Vertices.push_back(TVertex{c.X, c.Y, 0, 0, false});
                cornerAdded = true;
            }
        }
    }
    if (!OrthoShapeIsArea) CloseRequested = true;
    const size_t before = Vertices.size();
    FinishPolyTool();
    const bool created = Vertices.empty();
    if (created) {
        OrthoDirHintSet = false;
        if (perpendicular && deviation > 1e-6)
            Prompt(fmt::format("Ortogonális alakzat lezárva; a záró oldal eltérése a merőlegestől: {} m.",
                               FormatDecimal(deviation)));
    } else {
        CloseRequested = false;
        // The finish may already have dropped a corner that fell on the start.
        if (cornerAdded && Vertices.size() == before) Vertices.pop_back();
    }
    NotifyStateChanged();
    return created;
}

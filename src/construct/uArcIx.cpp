/*
 * Reads distances and the wanted side from text, and turns two distance circles around A and B
 * into one or two result rows, or none on failure.
 */
#include "construct/uArcIx.h"

#include "model/uText.h"

bool ParseArcDistance(const std::string& text, double& value) {
    return TryStrToFloatInv(text, value); // it trims and reads the first decimal comma
}

TArcIxSide ArcIxSideOf(const std::string& text) {
    const std::string s = LowerAscii(Trim(text));
    if (s == "jobb") return asRight;
    if (s == "mindkettő" || s == "mindketto") return asBoth;
    return asLeft;
}

bool AddArcIxRows(TArcIxRows& rows, TPt a, TPt b, const std::string& no, double distA, double distB,
                  TArcIxSide side) {
    TPt left, right;
    if (distA <= 0 || distB <= 0 || !CircleIntersection(a, b, distA, distB, left, right)) return false;
    const auto add = [&](TPt p, const std::string& number) {
        rows.push_back({number, p.X, p.Y, distA, distB});
    };
    if (side == asRight) {
        add(right, no);
    } else {
        add(left, no);
        // Where the circles just touch, both solutions coincide, so asBoth gives one row instead
        // of a duplicate.
        if (side == asBoth && PtDist(left, right) > 1e-4) add(right, std::string());
    }
    return true;
}

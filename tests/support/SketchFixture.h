#pragma once
// A synthetic survey sketch for the label engine: points to label scattered among existing text
// frames, loose points and line segments, seeded so every run sees the same sketch.
#include "annotate/uPtLabelPlace.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

struct TSyntheticSketch {
    TPtLabelItems Items;
    std::vector<TPtArray> Frames;
    TPtArray Points;
    TPtArray Leaders;
    TPtArray Lines;
    TPtLabelOptions Options;
};

// n points on a square whose side keeps about the density of a busy 1:1000 sketch.
inline TSyntheticSketch MakeSyntheticSketch(int n, unsigned seed = 11) {
    TSyntheticSketch s;
    std::mt19937 rng(seed);
    const double side = 6.0 * std::sqrt(static_cast<double>(n));
    std::uniform_real_distribution<double> pos(0, side), len(1, 8), ang(0, 6.283185307179586), unit(0, 1);
    const TPt origin{650000, 240000};
    for (int i = 0; i < n; ++i) {
        TPtLabelItem it;
        it.Pt = {origin.X + pos(rng), origin.Y + pos(rng)};
        it.Text = std::to_string(1000 + i);
        if (i % 7 == 0) it.Text += "\nK" + std::to_string(i % 13);
        if (i % 3 == 0) it.Dirs = {ang(rng) * 57.29577951308232};
        s.Items.push_back(it);
    }
    for (int i = 0; i < n / 4; ++i) {
        const TPt c{origin.X + pos(rng), origin.Y + pos(rng)};
        const double w = len(rng) * 0.6, h = 1.2, a = ang(rng);
        const TPt u{std::cos(a), std::sin(a)}, v{-u.Y, u.X};
        s.Frames.push_back({c, c + u * w, c + u * w + v * h, c + v * h});
    }
    for (int i = 0; i < n / 2; ++i) {
        const TPt a{origin.X + pos(rng), origin.Y + pos(rng)};
        const double t = ang(rng), l = len(rng);
        s.Lines.push_back(a);
        s.Lines.push_back(a + TPt{std::cos(t) * l, std::sin(t) * l});
    }
    for (int i = 0; i < n / 5; ++i) s.Points.push_back({origin.X + pos(rng), origin.Y + pos(rng)});
    for (int i = 0; i < n / 50; ++i) {
        const TPt a{origin.X + pos(rng), origin.Y + pos(rng)};
        s.Leaders.push_back(a);
        s.Leaders.push_back(a + TPt{3 * unit(rng), 3 * unit(rng)});
    }
    s.Options.DX = 1;
    s.Options.DY = 0.5;
    s.Options.Height = 1;
    s.Options.Clearance = 0.6;
    s.Options.Mirror = true;
    s.Options.AutoLeader = true;
    s.Options.Rotate = true;
    return s;
}

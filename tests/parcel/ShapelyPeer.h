#pragma once
// An independent peer for cutting polygons along lines: shapely (the Debian python3-shapely, hence
// the system python) polygonizes the union of each polygon's boundary and the lines and keeps the
// faces inside the polygon.
//
// Fixture files: "tol" and the tolerance; "parcel" and a parcel number start a polygon (a file
// without one holds a single polygon); "ring" starts a ring of the current polygon (the first one
// its outline, the others holes); "line" starts a cutting line; other lines are "easting northing";
// "#" starts a comment.
#include "model/uGeometry.h"
#include "support/LeadingNumber.h"
#include "support/RunCommand.h"
#include "support/TestTempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TPeerPolygon {
    std::string Hrsz;
    TRingArray Rings;
};

struct TPeerFixture {
    std::string Name;
    double Tol = 0.001;
    std::vector<TPeerPolygon> Polygons;
    TRingArray Lines;
};

inline TPeerFixture ReadPeerFixture(const std::filesystem::path& path) {
    TPeerFixture f;
    f.Name = path.filename().string();
    std::ifstream in(path);
    TPtArray* cur = nullptr;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string w;
        if (!(words >> w) || w[0] == '#') continue;
        if (w == "tol") {
            words >> f.Tol;
        } else if (w == "parcel") {
            f.Polygons.emplace_back();
            words >> f.Polygons.back().Hrsz;
            cur = nullptr;
        } else if (w == "ring") {
            if (f.Polygons.empty()) f.Polygons.emplace_back();
            f.Polygons.back().Rings.emplace_back();
            cur = &f.Polygons.back().Rings.back();
        } else if (w == "line") {
            f.Lines.emplace_back();
            cur = &f.Lines.back();
        } else if (cur) {
            TPt p{LeadingNumber(w), 0};
            words >> p.Y;
            cur->push_back(p);
        }
    }
    return f;
}

// The fixtures of one folder under the parcel fixtures, by name.
inline std::vector<std::filesystem::path> PeerFixtureFiles(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(VELM_TEST_FIXTURES_DIR) /
                                                             "parcel" / folder))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Per file, per polygon in file order: the areas of shapely's faces, ascending. Empty when the
// peer did not run.
using TPeerFaces = std::vector<std::vector<std::vector<double>>>;

inline TPeerFaces ShapelyFaces(const std::vector<std::filesystem::path>& files) {
    static constexpr const char* Script = R"PY(
import sys
from shapely.geometry import Polygon, LineString
from shapely.ops import polygonize, unary_union
for index, name in enumerate(sys.argv[1:]):
    polygons, lines, cur = [], [], None
    for raw in open(name):
        w = raw.split()
        if not w or w[0].startswith('#') or w[0] == 'tol':
            continue
        if w[0] == 'parcel':
            polygons.append([])
            cur = None
        elif w[0] == 'ring':
            if not polygons:
                polygons.append([])
            cur = []
            polygons[-1].append(cur)
        elif w[0] == 'line':
            cur = []
            lines.append(cur)
        else:
            cur.append((float(w[0]), float(w[1])))
    cutters = [LineString(l) for l in lines]
    for rings in polygons:
        poly = Polygon(rings[0], rings[1:])
        faces = [f for f in polygonize(unary_union([poly.boundary] + cutters))
                 if poly.contains(f.representative_point())]
        print(index, ' '.join('%.9f' % a for a in sorted(f.area for f in faces)))
)PY";
    TempDir dir;
    WriteAll(dir.Path / "peer.py", Script);
    std::string cmd = "/usr/bin/python3 '" + (dir.Path / "peer.py").string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    std::string answer;
    TPeerFaces faces;
    if (RunCommand(cmd, answer) != 0) return faces;
    faces.resize(files.size());
    std::istringstream rows(answer);
    for (std::string line; std::getline(rows, line);) {
        std::istringstream s(line);
        size_t index = 0;
        if (!(s >> index) || index >= faces.size()) return {};
        std::vector<double>& areas = faces[index].emplace_back();
        for (double a; s >> a;) areas.push_back(a);
    }
    return faces;
}

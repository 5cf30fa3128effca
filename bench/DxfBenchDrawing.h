/*
 * Builds an ASCII DXF text in memory, with header, layer table, blocks and entities in that order,
 * and returns it as one string. Everything is appended through the small pair writers, so the
 * order of the calls is the order in the file. The same entity count gives the same text, as
 * nothing random goes in. Blocks and layers are written before the entities that name them.
 */
#pragma once
// The synthetic drawings of the DXF benchmarks; the peak-memory probe is in BenchTiming.h.
#include "bench/BenchTiming.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

namespace dxfbench {

// A DXF group is two lines, the code and then its value. Only the code passes through the buffer,
// so the value may be any length.
inline void Pair(std::string& s, int code, const char* value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d\n", code);
    s += buf;
    s += value;
    s += '\n';
}

// Four fixed decimals, so 2.5 is written as 2.5000.
inline void PairF(std::string& s, int code, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    Pair(s, code, buf);
}

// Codes may repeat and keep their order, which polylines need: each further 10/20 pair is another
// vertex.
inline void Numbers(std::string& s, std::initializer_list<std::pair<int, double>> pairs) {
    for (const auto& [code, v] : pairs) PairF(s, code, v);
}

// The type, handle, layer and subclass pairs that begin an entity.
inline void Head(std::string& s, const char* type, const char* handle, const char* layer,
                 const char* subclass) {
    Pair(s, 0, type);
    // Entities inside the blocks pass null and get no handle.
    if (handle) Pair(s, 5, handle);
    Pair(s, 100, "AcDbEntity");
    Pair(s, 8, layer);
    Pair(s, 100, subclass);
}

inline std::string MakeDrawing(int entities) {
    std::string s;
    // Widened before multiplying, so that a large count does not overflow int. The 110 bytes per
    // entity only save regrowth; the string can still grow.
    s.reserve(static_cast<size_t>(entities) * 110);
    Pair(s, 0, "SECTION");
    Pair(s, 2, "HEADER");
    Pair(s, 9, "$ACADVER");
    Pair(s, 1, "AC1015");
    Pair(s, 9, "$DWGCODEPAGE");
    Pair(s, 3, "ANSI_1250");
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "TABLES");
    Pair(s, 0, "TABLE");
    Pair(s, 2, "LAYER");
    for (const char* name : {"0", "FALAK", "KERITES", "SZOVEG", "JELEK"}) {
        Pair(s, 0, "LAYER");
        Pair(s, 2, name);
        Pair(s, 70, "0");
        Pair(s, 62, "7");
        Pair(s, 6, "Continuous");
    }
    Pair(s, 0, "ENDTAB");
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "BLOCKS");
    // Appends straight to s, so a body must be complete before the call.
    const auto block = [&](const char* name, const std::string& body) {
        Pair(s, 0, "BLOCK");
        Pair(s, 8, "0");
        Pair(s, 2, name);
        Pair(s, 70, "0");
        PairF(s, 10, 0);
        PairF(s, 20, 0);
        PairF(s, 30, 0);
        Pair(s, 3, name);
        s += body;
        Pair(s, 0, "ENDBLK");
        Pair(s, 8, "0");
    };
    std::string fa, kut, haz;
    Head(fa, "CIRCLE", nullptr, "0", "AcDbCircle");
    Numbers(fa, {{10, 0}, {20, 0}, {40, 0.5}});
    Head(fa, "LINE", nullptr, "0", "AcDbLine");
    Numbers(fa, {{10, -0.5}, {20, 0}, {11, 0.5}, {21, 0}});
    Head(kut, "LWPOLYLINE", nullptr, "0", "AcDbPolyline");
    Pair(kut, 90, "4");
    Pair(kut, 70, "1");
    Numbers(kut, {{10, -1}, {20, -1}, {10, 1}, {20, -1}, {10, 1}, {20, 1}, {10, -1}, {20, 1}});
    // HAZ itself inserts FA, so a reader has to resolve blocks two levels deep.
    Head(haz, "INSERT", nullptr, "0", "AcDbBlockReference");
    Pair(haz, 2, "FA");
    Numbers(haz, {{10, 2}, {20, 2}});
    Head(haz, "LINE", nullptr, "0", "AcDbLine");
    Numbers(haz, {{10, 0}, {20, 0}, {11, 4}, {21, 0}});
    block("FA", fa);
    block("KUT", kut);
    block("HAZ", haz);
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "SECTION");
    Pair(s, 2, "ENTITIES");
    char handle[16];
    for (int i = 0; i < entities; ++i) {
        // Rows of 1000 entities: i = 2500 is column 500 of row 2, at x = 651550, y = 240005.4.
        const double x = 650000 + (i % 1000) * 3.1, y = 240000 + (i / 1000) * 2.7;
        // Handles are hexadecimal and unique per entity, from 100 for i = 0.
        std::snprintf(handle, sizeof handle, "%X", 0x100 + i);
        switch (i % 4) {
        case 0:
            Head(s, "LINE", handle, "FALAK", "AcDbLine");
            Numbers(s, {{10, x}, {20, y}, {30, 0}, {11, x + 2.5}, {21, y + 1.25}, {31, 0}});
            break;
        case 1:
            Head(s, "LWPOLYLINE", handle, "KERITES", "AcDbPolyline");
            Pair(s, 90, "3");
            Pair(s, 70, "0");
            // The bulge (42) belongs to the vertex before it, so the first segment is an arc and
            // the second is straight.
            Numbers(s, {{10, x}, {20, y}, {42, 0.4}, {10, x + 1}, {20, y}, {10, x + 1}, {20, y + 1}});
            break;
        case 2:
            Head(s, "TEXT", handle, "SZOVEG", "AcDbText");
            Numbers(s, {{10, x}, {20, y}, {30, 0}, {40, 1.5}});
            Pair(s, 1, "Hrsz. 1234/5");
            PairF(s, 50, 15);
            Pair(s, 100, "AcDbText");
            break;
        default:
            Head(s, "INSERT", handle, "JELEK", "AcDbBlockReference");
            // Here i is 3, 7, 11, 15..., so i / 4 counts 0, 1, 2, 3 and the blocks take turns: FA,
            // KUT, HAZ, FA.
            Pair(s, 2, (i / 4) % 3 == 0 ? "FA" : (i / 4) % 3 == 1 ? "KUT" : "HAZ");
            Numbers(s, {{10, x}, {20, y}, {30, 0}, {41, 1.5}, {42, 1.5}, {50, i % 360}});
            break;
        }
    }
    Pair(s, 0, "ENDSEC");
    Pair(s, 0, "EOF");
    return s;
}

} // namespace dxfbench

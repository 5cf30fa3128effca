#pragma once
// COLLADA 1.4.1 export of a TIN: one triangle mesh with the material "terrain" in one visual
// scene, Z up, metres, coordinates relative to a whole-metre origin given in a comment. There is
// no reader.
#include <cstdint>
#include <string>

class TMapDoc;
class TTinEnt;

struct TTinDaeResult {
    int32_t NodeCount = 0;
    int32_t TriangleCount = 0;
    int32_t SkippedCount = 0; // switched-on triangles with a missing corner or one without height
    double OriginEasting = 0;
    double OriginNorthing = 0;
    std::string ErrorText;
};

// version: the program's version text (the authoring tool reads "VELM " and it). The time stamp
// comes from the model's clock.
bool WriteDaeTin(const TMapDoc& doc, const TTinEnt& tin, const std::string& version, std::string& text,
                 TTinDaeResult& result);
bool WriteDaeTinFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path,
                     const std::string& version, TTinDaeResult& result);
// Fixed point with exactly four decimals.
std::string DaeReal(double v);

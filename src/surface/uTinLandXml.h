#pragma once
// LandXML 1.2 surfaces. The writer puts one TIN into a LandXML document with one surface (point
// text northing first); the reader, a forward scanner that looks only at the elements it needs,
// makes one new TIN per triangulated surface of decoded text, all in one undo step.
#include "surface/uTinImport.h"

#include <cstdint>
#include <string>
#include <string_view>

class TMapDoc;
class TTinEnt;

struct TTinLandXmlResult {
    int32_t NodeCount = 0;
    int32_t TriangleCount = 0;
    int32_t SkippedCount = 0; // switched-on triangles with a missing corner or one without height
    std::string ErrorText;
};

// version: the program's version text, written as the Application's version. Date and time come
// from the model's clock.
bool WriteLandXml(const TMapDoc& doc, const TTinEnt& tin, const std::string& version, std::string& text,
                  TTinLandXmlResult& result);
bool WriteLandXmlFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path,
                      const std::string& version, TTinLandXmlResult& result);
// text: UTF-8 (DecodeImportText). Never throws; on failure the document is as it was.
bool ReadLandXml(TMapDoc& doc, std::string_view text, int32_t tinLayer, int32_t pointLayer,
                 const std::string& name, T2dmImportResult& result);
// Metres per unit of a LandXML length unit name (trimmed, any letter case); false and 1 when unknown.
bool LinearUnitFactor(std::string_view unit, double& factor);

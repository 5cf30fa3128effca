#pragma once
// A named print frame of a map: paper size in millimetres placed at a centre, scale and rotation,
// optionally bound to a drawing type; its geometry, neighbour frames and map-file section.
#include "model/uGeometry.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

enum TPrintSide : int32_t { psRight = 0, psLeft = 1, psTop = 2, psBottom = 3 };

struct TPrintArea {
    std::string Name;
    TPt Center{0, 0};
    double Width = 180.0;
    double Height = 260.0;
    double Scale = 1000.0;
    double Rotation = 0; // degrees, counter-clockwise
    std::string View;

    void Assign(const TPrintArea& source) { *this = source; }
    double GroundWidth() const { return Width * Scale / 1000; }
    double GroundHeight() const { return Height * Scale / 1000; }
    // Bottom left, bottom right, top right, top left: counter-clockwise on the map.
    TPtArray GetCorners() const;
    TBBox Bounds() const;
    // Millimetres from the frame's top-left corner, paper y downwards.
    TPt MapToPaper(TPt p) const;
};

using TPrintAreaList = std::vector<std::unique_ptr<TPrintArea>>;

std::unique_ptr<TPrintArea> CreateAdjacentArea(const TPrintArea& area, TPrintSide side, double overlap,
                                               bool inPercent);
bool CheckAdjacentOverlap(const TPrintArea& area, TPrintSide side, double overlap, bool inPercent,
                          double& maxOverlap);
int32_t MmToPixelsAtDpi(double mm, double dpi);
double UprightFrameAngle(double angle);

void WritePrintAreas(const TPrintAreaList& list, pugi::xml_node parent);
void ReadPrintAreas(TPrintAreaList& list, pugi::xml_node parent);

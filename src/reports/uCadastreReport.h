#pragma once
// The four report tables of a map's land register: properties, land data (subparcels and quality
// classes), owners and title-sheet entries. Change-area properties come first, then neighbours.
#include "reports/uReportTable.h"

#include <cstdint>
#include <memory>

class TCadastre;

enum TCadTableKind : int32_t { ftIngatlanok = 0, ftTerulet = 1, ftTulajdonosok = 2, ftBejegyzesek = 3 };

std::unique_ptr<TReportTable> CadastreReport(const TCadastre& cadastre, TCadTableKind kind,
                                             bool changeAreaOnly);

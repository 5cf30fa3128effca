#include "rightsofway/uVezjogReport.h"

void ComputeRightOfWay(TVezjogReport& report, const TMapDoc&) {
    report.Parcels.clear();
    report.Warnings.clear();
}

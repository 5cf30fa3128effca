#include "surface/uContour.h"

#include "model/uMapDoc.h"

TContourGeom* GetContourGeom(TMapDoc&, TContourEnt& contour) {
    return contour.Geom.get();
}

TContourGeom* CachedContourGeom(TMapDoc& doc, TContourEnt& contour) {
    return contour.Geom ? contour.Geom.get() : GetContourGeom(doc, contour);
}

TContourGap MakeContourGap(const TTextEnt& text, double width, double height, double margin) {
    return {TPt{text.X, text.Y}, text.Angle, width / 2 + margin, height / 2 + margin};
}

bool SplitLineByGaps(const TPtArray&, bool, const TContourGapArray&, std::vector<TPtArray>& pieces) {
    pieces.clear();
    return false;
}

TSymbol* FindSymbolOrBuiltin(const TMapDoc& doc, const std::string& id) {
    return doc.Template ? doc.Template->SymbolById(id) : nullptr;
}

int32_t FindNearestContourLine(const TContourGeom*, TPt, double, bool) {
    return -1;
}

bool ContourLabelLayerShown(const TMapDoc&, const TContourEnt&) {
    return false;
}

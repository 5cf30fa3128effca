#pragma once
// User coordinate systems of a map. The set is kept with the document; the systems themselves,
// their file section and dialog come with the coordinate-system work.
#include <string>

class TUcsSet {
public:
    void Clear() {}
};

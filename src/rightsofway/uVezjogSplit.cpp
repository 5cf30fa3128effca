#include "rightsofway/uVezjogSplit.h"

bool SplitSafetyZone(TMapDoc&, const TVjSplitOptions&, TVjSplitResult& result, std::string& message) {
    result = {};
    message = "Az övezetek felosztása még nem készült el.";
    return false;
}

#include "rightsofway/uVezjogOutput.h"

#include "model/uErrors.h"

std::string VezjogTkcsFileName(const TMapDoc&, const TVezjogReport&) {
    return "TKCS_xxxxxxx.csv";
}

void WriteTkcsCsv(const TVezjogReport&, const std::string&) {
    throw EVelmError("A TKCS lista írása még nem készült el.");
}

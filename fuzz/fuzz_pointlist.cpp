// A point-list file: encodings, separators, the column guess and the import into a map.
#include "FuzzInput.h"
#include "exchange/uPointList.h"
#include "model/uMapDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = WriteFuzzFile(".txt", data, size);
    try {
        TPtEncoding used;
        const std::vector<std::string> lines = LoadPointListLines(file, peAuto, used);
        // Each separator gets its own guess of the column roles. A guess that fails validation
        // skips just that pass, while an EVelmError ends both.
        for (const TPtSep sep : {psAuto, psSpace}) {
            const TPtColRoles roles = GuessPointRoles(lines, 0, sep);
            std::string message;
            if (!ValidatePointRoles(roles, message)) continue;
            (void)PointRolesFromText(PointRolesToText(roles));
            // The map is new in each pass, so the second import does not meet the points the first
            // one added.
            TMapDoc doc;
            int32_t added, updated, skipped;
            ImportPointList(doc, lines, {sep, 0, roles, -1, 2}, added, updated, skipped);
        }
    } catch (const EVelmError&) {
    }
    return 0;
}

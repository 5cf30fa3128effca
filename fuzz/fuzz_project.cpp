// The project reader and writer.
#include "fuzz/FuzzInput.h"
#include "model/uMapProject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = WriteFuzzFile(".velmproj", data, size);
    TMapProjectFile project;
    try {
        project.LoadFromFile(file);
        // The copy takes its name from the input's, so the input file is not overwritten. An
        // EVelmError at any of the three steps ends the run without a report.
        WriteProjectFile(project, file + "_2.velmproj");
        TMapProjectFile again;
        again.LoadFromFile(file + "_2.velmproj");
    } catch (const EVelmError&) {
    }
    return 0;
}

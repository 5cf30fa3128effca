#pragma once
// The project file (.velmproj, root "VELMProj"): the map files worked on together, with their
// visibility and which one is active. Map paths are stored relative to the project's folder with
// "\" separators; both separators are read.
#include "model/uDiskCall.h"
#include "model/uErrors.h"
#include "model/uFileStamp.h"

#include <string>
#include <vector>

class EProjectFile : public EVelmError {
public:
    using EVelmError::EVelmError;
};

struct TProjectMapEntry {
    std::string File; // full path
    bool Visible = true;
    bool Active = false;
};

class TMapProjectFile {
public:
    void AddMap(const std::string& file, bool visible, bool active);
    // Throws EProjectFile (or what read throws); on failure the project is unchanged. read gets the
    // file's bytes (uDiskCall); an empty one reads here.
    void LoadFromFile(const std::string& fileName, const TFileBytesReader& read = {});

    std::string Name;
    std::string FileName;
    std::vector<TProjectMapEntry> Maps;
    TFileStamp DiskStamp; // of the file as last read or written
};

// Written through the atomic writer; an empty name becomes the file's bare name. Throws EProjectFile.
void WriteProjectFile(TMapProjectFile& project, const std::string& fileName);

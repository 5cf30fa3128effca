#pragma once
// The map file (.velm, root "VELM"): the embedded template, map data, objects, print areas,
// land-register data, user coordinate systems and the baseline. TMapDoc::SaveMapXml and
// TMapDoc::LoadMapXml (declared with the document) live in this unit too.
//
// Positions are stored with the easting under "y" and the northing under "x". Raster paths are
// stored relative to the map file's folder with "/" separators; both separators are read.
#include "model/uErrors.h"
#include "model/uMapDoc.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// A map file that cannot be read or written; the message names the file.
class EMapFile : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// One element per object, in order; baseFolder is the folder raster paths are made relative to.
void WriteObjectXml(pugi::xml_node parent, const TObjectList& objects, const std::string& baseFolder);
void WriteObjectXml(pugi::xml_node parent, const TMapObject& obj, const std::string& baseFolder);
// A new object not yet in any document, or nullptr when the element names no object kind.
std::unique_ptr<TMapObject> ReadObjectXml(pugi::xml_node element, const std::string& baseFolder);
// How many slices the reading cuts the object sections of this map file text into by its tags
// (each parsed and read on its own; a text not in UTF-8 is still parsed whole); 0 when the tags
// make it parse the file whole.
size_t MapTextSlices(std::string_view text);

// Decimal ids separated by single blanks.
std::string IdListToText(const TIdArray& ids);
// Split at runs of whitespace; a malformed piece reads as 0.
TIdArray ParseIdList(std::string_view text);
// Split at every single blank, taken in pairs; a trailing odd piece is ignored, a bad one reads 0.
TPtArray ParsePointPairs(std::string_view text);

// The stored form of a path: relative to baseFolder, or the full path when the two share no
// top-level folder (or drive). sep is the separator written.
std::string MakeRelativePath(const std::string& path, const std::string& baseFolder, char sep = '/');
// The full path a stored path stands for; "/" and "\" are both read as separators.
std::string ResolveRelativePath(const std::string& path, const std::string& baseFolder);
// The absolute folder of a file, with its trailing separator.
std::string FolderOfFile(const std::string& fileName);
// The file name without folder and extension.
std::string BareFileName(const std::string& fileName);

// The whole map file as text.
std::string MapToXmlText(const TMapDoc& doc, const std::string& fileName);
// Writes a map file's text as SaveMapXml writes it; written gets the new file's stamp. Throws
// EMapFile with the reason; the old file then stays as it was.
void WriteMapText(const std::string& fileName, std::string_view text, TFileStamp& written);
// What the map file keeps beside what undo steps hold (the objects, map data and next id): the
// map's name, its template, print areas and coordinate systems, as file text. Two texts differ
// exactly when the file would. The land register, which may be large, is left to its stamp.
std::string MapTextOutsideSteps(const TMapDoc& doc);

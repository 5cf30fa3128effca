/*
 * Picks the format and name of an export file, and sends an import file to one of two readers. The
 * export helpers are plain string functions, while ImportTinFile reads the bytes, decodes them and
 * passes the caller's document and result on to the chosen reader.
 */
#include "surface/uTinExchange.h"

#include "model/uFiles.h"
#include "model/uText.h"
#include "surface/uTin2dm.h"
#include "surface/uTinLandXml.h"

#include <cstring>

std::string TinExportExtension(const std::string& fileName, int32_t filterIndex) {
    const std::string_view base = BaseNameOf(fileName);
    const size_t dot = base.rfind('.');
    if (dot != std::string_view::npos) {
        // With filter 2, "Hill.IFC" gives ".ifc", since a known extension beats the filter, while
        // "plan.v2" falls through to the switch and gives ".xml".
        std::string ext(base.substr(dot));
        for (char& c : ext)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        for (const char* known : {".2dm", ".xml", ".ifc", ".dae", ".txt"})
            if (ext == known) return ext;
    }
    switch (filterIndex) {
    case 2:
        return ".xml";
    case 3:
        return ".ifc";
    case 4:
        return ".dae";
    case 5:
        return ".txt";
    default:
        return ".2dm";
    }
}

std::string TinExportFileName(const std::string& tinName) {
    std::string name = Trim(tinName);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("\"*/:<>?\\|", c)) c = '_';
    return name.empty() ? "tin" : name;
}

bool ImportTinFile(TMapDoc& doc, const std::string& path, int32_t tinLayer, int32_t pointLayer,
                   const std::string& name, T2dmImportResult& result) {
    result = {};
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        result.ErrorText = "a fájl nem olvasható: " + path;
        return false;
    }
    // Decoding comes before the test for "<", because a byte order mark or UTF-16 text would put
    // other bytes in front of or around that character.
    const std::string text = DecodeImportText(bytes);
    const size_t first = text.find_first_not_of("\t\n\r ");
    if (first != std::string::npos && text[first] == '<')
        return ReadLandXml(doc, text, tinLayer, pointLayer, name, result);
    return Read2dm(doc, text, tinLayer, pointLayer, name, result);
}

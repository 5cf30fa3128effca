/*
 * Turns a project, a named list of map files with two flags each, into XML and back. Saving makes
 * each map path relative to the project's folder and loading resolves it to a full path again, so
 * a project folder moved together with its maps still finds them. Both directions leave the file's
 * name and stamp in the project object.
 */
#include "model/uMapProject.h"

#include "model/uFiles.h"
#include "model/uMapFile.h"
#include "model/uText.h"
#include "model/uXml.h"

// The path is kept as given: no check for a duplicate, and the Active flags of the other entries
// stay as they are.
void TMapProjectFile::AddMap(const std::string& file, bool visible, bool active) {
    Maps.push_back({file, visible, active});
}

namespace {
// Why the project cannot name the file exactly, as its reader would find it again; empty when it can.
std::string UnstorableReason(const std::string& file, const std::string& written,
                             const std::string& baseFolder) {
    if (XmlCleanLength(written) != written.size())
        return "a név nem UTF-8 szöveg, vagy az XML-ben nem tárolható vezérlőkaraktert tartalmaz";
    // Reads the stored form back as loading would. Where "\" may be part of a file name,
    // /p/a\b.velm in folder /p/ is stored as a\b.velm but resolves to /p/a/b.velm, so it is
    // refused.
    if (ResolveRelativePath(written, baseFolder) != AbsoluteFilePath(file))
        return "a projekt a „\\” jelet a mappák elválasztójaként olvassa";
    return {};
}
} // namespace

void WriteProjectFile(TMapProjectFile& project, const std::string& fileName) {
    const std::string baseFolder = FolderOfFile(fileName);
    pugi::xml_document xml;
    pugi::xml_node root = AddChild(xml, "VELMProj");
    SetAttr(root, "version", "1");
    if (project.Name.empty()) project.Name = BareFileName(fileName);
    SetAttr(root, "name", project.Name);
    std::string unstorable;
    // Reasons are gathered over the whole list, so one exception names every map that cannot be
    // stored.
    for (const TProjectMapEntry& m : project.Maps) {
        pugi::xml_node e = AddChild(root, "Map");
        const std::string written = MakeRelativePath(m.File, baseFolder, '\\');
        // A name written otherwise than it is names another file, or none, at the next opening.
        if (const std::string why = UnstorableReason(m.File, written, baseFolder); !why.empty())
            unstorable += (unstorable.empty() ? "" : "; ") + std::string("a(z) „") +
                          PrintableBytes(m.File, 4096) +
                          "” térkép fájljának neve nem tárolható a projektben (" + why + ")";
        SetAttr(e, "file", written);
        SetBoolAttr(e, "visible", m.Visible);
        SetBoolAttr(e, "active", m.Active);
    }
    // Must come before the write, so that a refused project leaves the file on disk untouched.
    if (!unstorable.empty())
        throw EProjectFile("A projekt nem menthető: " + unstorable +
                           ". A térképet más néven mentve a projekt menthető.");
    std::string error;
    const std::string text = XmlToString(xml);
    TFileStamp written;
    if (!WriteFileStamped(fileName, text, written, error))
        throw EProjectFile("A projekt nem menthető: " + error);
    // Set only once the write has succeeded; after a failure the project keeps its earlier file
    // name and stamp.
    project.FileName = fileName;
    project.DiskStamp = std::move(written);
}

void TMapProjectFile::LoadFromFile(const std::string& fileName, const TFileBytesReader& read) {
    std::string content, why;
    TFileStamp stamp;
    if (!ReadFileBytesWith(read, fileName, content, stamp, why))
        throw EProjectFile("A projektfájl nem olvasható: " + fileName + why);
    pugi::xml_document xml;
    std::string error;
    if (!ParseXml(xml, content, error))
        throw EProjectFile("A projektfájl nem olvasható: " + fileName + " (" + error + ")");
    pugi::xml_node root = xml.document_element();
    if (NodeLocalName(root) != "VELMProj") throw EProjectFile("Nem projektfájl: " + fileName);

    const std::string baseFolder = FolderOfFile(fileName);
    // Filled aside and moved into the project after the last check, so a throw on the way leaves
    // the old list intact.
    std::vector<TProjectMapEntry> maps;
    for (pugi::xml_node e = FirstChild(root, "Map"); e; e = NextSibling(e, "Map")) {
        const std::string file = GetAttr(e, "file");
        // An entry with no path is dropped silently; whether a named map exists is not checked
        // here.
        if (file.empty()) continue;
        maps.push_back({ResolveRelativePath(file, baseFolder), GetBoolAttr(e, "visible", true),
                        GetBoolAttr(e, "active", false)});
    }
    Name = GetAttr(root, "name", BareFileName(fileName));
    Maps = std::move(maps);
    FileName = fileName;
    // This stamp came with the bytes just parsed, so it belongs to the content loaded.
    DiskStamp = std::move(stamp);
}

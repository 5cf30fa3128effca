#include "model/uMapProject.h"

#include "model/uFiles.h"
#include "model/uMapFile.h"
#include "model/uXml.h"

void TMapProjectFile::AddMap(const std::string& file, bool visible, bool active) {
    Maps.push_back({file, visible, active});
}

void WriteProjectFile(TMapProjectFile& project, const std::string& fileName) {
    const std::string baseFolder = FolderOfFile(fileName);
    pugi::xml_document xml;
    pugi::xml_node root = AddChild(xml, "VELMProj");
    SetAttr(root, "version", "1");
    if (project.Name.empty()) project.Name = BareFileName(fileName);
    SetAttr(root, "name", project.Name);
    for (const TProjectMapEntry& m : project.Maps) {
        pugi::xml_node e = AddChild(root, "Map");
        SetAttr(e, "file", MakeRelativePath(m.File, baseFolder, '\\'));
        SetBoolAttr(e, "visible", m.Visible);
        SetBoolAttr(e, "active", m.Active);
    }
    std::string error;
    const std::string text = XmlToString(xml);
    if (!WriteFileAtomic(fileName, text, error)) throw EProjectFile("A projekt nem menthető: " + error);
    project.FileName = fileName;
    project.DiskStamp = StampFileContent(fileName, text);
}

void TMapProjectFile::LoadFromFile(const std::string& fileName) {
    std::string content;
    TFileStamp stamp;
    if (!ReadFileStamped(fileName, content, stamp))
        throw EProjectFile("A projektfájl nem olvasható: " + fileName);
    pugi::xml_document xml;
    std::string error;
    if (!ParseXml(xml, content, error))
        throw EProjectFile("A projektfájl nem olvasható: " + fileName + " (" + error + ")");
    pugi::xml_node root = xml.document_element();
    if (NodeLocalName(root) != "VELMProj") throw EProjectFile("Nem projektfájl: " + fileName);

    const std::string baseFolder = FolderOfFile(fileName);
    std::vector<TProjectMapEntry> maps;
    for (pugi::xml_node e = FirstChild(root, "Map"); e; e = NextSibling(e, "Map")) {
        const std::string file = GetAttr(e, "file");
        if (file.empty()) continue;
        maps.push_back({ResolveRelativePath(file, baseFolder), GetBoolAttr(e, "visible", true),
                        GetBoolAttr(e, "active", false)});
    }
    Name = GetAttr(root, "name", BareFileName(fileName));
    Maps = std::move(maps);
    FileName = fileName;
    DiskStamp = std::move(stamp);
}

/*
 * Collects the TIN into an indexed mesh, turns it into XML text in memory and writes that text to
 * a file in one go. WriteDaeTin fills the counts and the origin of the result and builds the two
 * long lists, coordinates and corner indices, before it lays the fixed XML frame around them. The
 * ids inside the frame refer to each other, so an id and its "#" reference must change together.
 * WriteDaeTinFile adds the file step, and both report failure through the same ErrorText.
 */
#include "surface/uTinDae.h"

#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "surface/uTinImport.h"

#include <algorithm>
#include <cmath>

// A tiny negative value such as -0.00003 rounds to "-0.0000"; the sign is dropped so that equal
// zeros give equal text.
std::string DaeReal(double v) {
    std::string s = FormatFixedInv(v, 4);
    if (s == "-0.0000") s = "0.0000";
    return s;
}

bool WriteDaeTin(const TMapDoc& doc, const TTinEnt& tin, const std::string& version, std::string& text,
                 TTinDaeResult& result) {
    result = {};
    text.clear();
    const TTinExchangeMesh mesh = CollectTinExchangeMesh(doc, tin);
    // Stored before the empty check, so a caller can still tell from SkippedCount why nothing was
    // written.
    result.SkippedCount = mesh.Skipped;
    result.TriangleCount = mesh.TriangleCount();
    if (result.TriangleCount == 0) {
        result.ErrorText = TinNothingToWrite;
        return false;
    }
    // Taken off X and Y of every node below, while Z stays absolute; large map coordinates thus
    // become short numbers.
    double oe, on;
    ExchangeOrigin(mesh, oe, on);
    result.OriginEasting = oe;
    result.OriginNorthing = on;
    result.NodeCount = static_cast<int32_t>(mesh.Points.size());

    // Escaped once here because the name goes into two attributes, on the geometry and on the
    // node.
    std::string name = Trim(tin.Name);
    if (name.empty()) name = "TIN";
    name = XmlEscape(name);
    const std::string stamp = ExchangeTimeStamp(NowLocal());

    std::string positions;
    positions.reserve(mesh.Points.size() * 36);
    for (const TMapPoint* p : mesh.Points) {
        if (!positions.empty()) positions += ' ';
        positions += DaeReal(p->X - oe);
        positions += ' ';
        positions += DaeReal(p->Y - on);
        positions += ' ';
        positions += DaeReal(p->Z);
    }
    std::string indices;
    indices.reserve(mesh.Corners.size() * 8);
    // The corners are positions in mesh.Points, so the coordinate loop above must keep the order
    // of that list.
    AppendIntList(indices, mesh.Corners);
    const std::string nodes = std::to_string(mesh.Points.size());

    text.reserve(positions.size() + indices.size() + 2600);
    const auto line = [&](int indent, const std::string& s) {
        text.append(static_cast<size_t>(indent), ' ');
        text += s;
        text += '\n';
    };
    line(0, R"(<?xml version="1.0" encoding="utf-8"?>)");
    line(0, R"(<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">)");
    // The removed origin stands in the text only here; without it the map position could not be
    // restored from the file.
    line(2, "<!-- origin: " + DaeReal(oe) + " " + DaeReal(on) + " 0 -->");
    line(2, "<asset>");
    line(4,
         "<contributor><authoring_tool>VELM " + XmlEscape(Trim(version)) + "</authoring_tool></contributor>");
    line(4, "<created>" + stamp + "</created>");
    line(4, "<modified>" + stamp + "</modified>");
    line(4, R"(<unit name="meter" meter="1"/>)");
    line(4, "<up_axis>Z_UP</up_axis>");
    line(2, "</asset>");
    line(2, "<library_effects>");
    line(4, R"(<effect id="terrain-fx"><profile_COMMON><technique sid="common"><lambert>)");
    line(6, "<diffuse><color>0.62 0.72 0.5 1</color></diffuse>");
    line(4, "</lambert></technique></profile_COMMON></effect>");
    line(2, "</library_effects>");
    line(2, "<library_materials>");
    line(4, R"(<material id="terrain-mat" name="terrain"><instance_effect url="#terrain-fx"/></material>)");
    line(2, "</library_materials>");
    line(2, "<library_geometries>");
    line(4, "<geometry id=\"tin\" name=\"" + name + "\"><mesh>");
    line(6, R"(<source id="tin-pos">)");
    // This count is of single numbers, the accessor's is of nodes: 4 nodes give 12 here and 4
    // there, read with stride 3.
    line(8, "<float_array id=\"tin-pos-array\" count=\"" + std::to_string(mesh.Points.size() * 3) + "\">" +
                positions + "</float_array>");
    line(8, "<technique_common><accessor source=\"#tin-pos-array\" count=\"" + nodes +
                R"(" stride="3"><param name="X" type="float"/><param name="Y" type="float"/>)"
                R"(<param name="Z" type="float"/></accessor></technique_common>)");
    line(6, "</source>");
    line(6, R"(<vertices id="tin-vtx"><input semantic="POSITION" source="#tin-pos"/></vertices>)");
    // The material is a symbol that instance_material below binds to terrain-mat; both must spell
    // it alike.
    line(6, "<triangles count=\"" + std::to_string(result.TriangleCount) + "\" material=\"terrain\">");
    line(8, R"(<input semantic="VERTEX" source="#tin-vtx" offset="0"/>)");
    line(8, "<p>" + indices + "</p>");
    line(6, "</triangles>");
    line(4, "</mesh></geometry>");
    line(2, "</library_geometries>");
    line(2, "<library_visual_scenes>");
    line(4, R"(<visual_scene id="scene">)");
    line(6, "<node id=\"tin-node\" name=\"" + name + "\">");
    line(8, R"(<instance_geometry url="#tin"><bind_material><technique_common>)");
    line(10, R"(<instance_material symbol="terrain" target="#terrain-mat"/>)");
    line(8, "</technique_common></bind_material></instance_geometry>");
    line(6, "</node>");
    line(4, "</visual_scene>");
    line(2, "</library_visual_scenes>");
    line(2, R"(<scene><instance_visual_scene url="#scene"/></scene>)");
    line(0, "</COLLADA>");
    return true;
}

bool WriteDaeTinFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path,
                     const std::string& version, TTinDaeResult& result) {
    std::string text;
    // Returns before the file is touched, with ErrorText already set.
    if (!WriteDaeTin(doc, tin, version, text, result)) return false;
    return WriteFileAtomic(path, text, result.ErrorText);
}

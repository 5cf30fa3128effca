/*
 * Builds the whole STEP text of one TIN in memory, then hands it to an atomic file write.
 * WriteIfcTin collects the usable triangles and their origin and feeds entity lines to a
 * TIfcEntities, whose running numbers are how one entity refers to another. An entity therefore
 * goes in after those it names: units and project, placement, points and faces, the surface model,
 * the site, and last the relation that ties site to project. The header is put in front once the
 * data is complete.
 */
#include "surface/uTinIfc.h"

#include "model/uClock.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "surface/uTinImport.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <unicode/unistr.h>
#include <vector>

namespace {

constexpr const char* GuidAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 16 bytes of a GUID's text in the order written; bytes beyond a malformed text stay zero.
std::array<uint8_t, 16> GuidBytes(std::string_view text) {
    std::array<uint8_t, 16> bytes{};
    size_t n = 0;
    // high holds the first digit of a pair until the second arrives, and is -1 when no digit
    // waits: "3f" gives 3 * 16 + 15 = 63. Hyphens and other non-hex characters are passed over
    // without breaking a pair.
    int high = -1;
    for (char c : text) {
        const int v = HexValue(c);
        if (v < 0) continue;
        if (high < 0) {
            high = v;
            continue;
        }
        if (n < bytes.size()) bytes[n++] = static_cast<uint8_t>(high * 16 + v);
        high = -1;
    }
    return bytes;
}

} // namespace

int32_t TIfcEntities::AddIfcEntity(std::string_view text) {
    // Counting up before writing makes the first entity #1, which leaves 0 free to mean "not
    // written yet" in entityOf.
    ++FCount;
    FText += '#';
    FText += std::to_string(FCount);
    FText += '=';
    FText += text;
    FText += ";\n";
    return FCount;
}

std::string IfcString(std::string_view text) {
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    out.reserve(text.size() + 8);
    bool run = false;
    for (int32_t i = 0; i < u.length(); ++i) {
        const char16_t c = u.charAt(i);
        // The test is per UTF-16 unit, so a character beyond U+FFFF is written as its two
        // surrogates. Neighbouring units share one run: "aáé" becomes a\X2\00E100E9\X0\.
        if (c < 32 || c > 126) {
            if (!run) out += "\\X2\\";
            run = true;
            out += fmt::format("{:04X}", static_cast<unsigned>(c));
            continue;
        }
        if (run) out += "\\X0\\";
        run = false;
        if (c == '\'')
            out += "''";
        else if (c == '\\')
            out += "\\\\";
        else
            out += static_cast<char>(c);
    }
    if (run) out += "\\X0\\";
    return out;
}

std::string CompressGuid(const std::array<uint8_t, 16>& guid) {
    // 128 bits, most significant first: 2 bits, then 21 groups of 6.
    std::string out;
    out.reserve(22);
    // Bit 0 is the top bit of the first byte, bit 127 the lowest of the last. The last group, g =
    // 20, covers bits 122 to 127, so the 22 characters use up the GUID exactly.
    auto bit = [&](int i) { return (guid[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1; };
    out += GuidAlphabet[(bit(0) << 1) | bit(1)];
    for (int g = 0; g < 21; ++g) {
        int v = 0;
        for (int k = 0; k < 6; ++k) v = (v << 1) | bit(2 + 6 * g + k);
        out += GuidAlphabet[v];
    }
    return out;
}

std::string NewIfcGuid() {
    return CompressGuid(GuidBytes(NewGuidText()));
}

std::string IfcReal(double v) {
    std::string s = FormatFixedInv(v, 4);
    // A tiny negative value can round to minus zero; dropping the sign gives every zero the same
    // text.
    if (s == "-0.0000") s = "0.0000";
    return s;
}

bool WriteIfcTin(const TMapDoc& doc, const TTinEnt& tin, const std::string& path, const std::string& version,
                 std::string& text, TTinIfcResult& result) {
    result = {};
    text.clear();
    const TTinExchangeMesh mesh = CollectTinExchangeMesh(doc, tin);
    // Set ahead of the early return, so an export that fails for want of triangles still reports
    // how many were skipped.
    result.SkippedCount = mesh.Skipped;
    result.TriangleCount = mesh.TriangleCount();
    if (result.TriangleCount == 0) {
        result.ErrorText = TinNothingToWrite;
        return false;
    }
    double oe, on;
    ExchangeOrigin(mesh, oe, on);
    result.OriginEasting = oe;
    result.OriginNorthing = on;

    std::string name = Trim(tin.Name);
    if (name.empty()) name = "TIN";
    std::string ver = Trim(version);
    if (ver.empty()) ver = "1";
    const std::string step = IfcString(name);
    const TDateTimeParts now = NowLocal();
    // The owner history's moment itself: a local time turned back misses it by an hour once a year.
    const int64_t nowMs = NowUnixMs();

    // The literal references below, #1 to #18, rely on the exact order of these calls. An entity
    // added, removed or moved before the placement, which is #19, shifts the numbers after it, and
    // the literals must be changed to match.
    TIfcEntities e;
    e.AddIfcEntity("IFCPERSON($,'VELM',$,$,$,$,$,$)");
    e.AddIfcEntity("IFCORGANIZATION($,'VELM',$,$,$)");
    e.AddIfcEntity("IFCPERSONANDORGANIZATION(#1,#2,$)");
    e.AddIfcEntity("IFCAPPLICATION(#2,'" + IfcString(ver) + "','VELM','VELM')");
    // Adding 500 before the division rounds to the nearest second: 1499 ms gives 1 and 1500 ms
    // gives 2.
    e.AddIfcEntity("IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$," + std::to_string((nowMs + 500) / 1000) + ")");
    e.AddIfcEntity("IFCDIRECTION((0.,0.,1.))");
    e.AddIfcEntity("IFCDIRECTION((1.,0.,0.))");
    e.AddIfcEntity("IFCCARTESIANPOINT((0.,0.,0.))");
    e.AddIfcEntity("IFCAXIS2PLACEMENT3D(#8,#6,#7)");
    e.AddIfcEntity("IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-5,#9,$)");
    e.AddIfcEntity("IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.)");
    e.AddIfcEntity("IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)");
    e.AddIfcEntity("IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)");
    e.AddIfcEntity("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    e.AddIfcEntity("IFCUNITASSIGNMENT((#11,#12,#13,#14))");
    const int32_t project =
        e.AddIfcEntity("IFCPROJECT('" + NewIfcGuid() + "',#5,'" + step + "',$,$,$,$,(#10),#15)");
    e.AddIfcEntity("IFCCARTESIANPOINT((" + IfcReal(oe) + "," + IfcReal(on) + ",0.))");
    e.AddIfcEntity("IFCAXIS2PLACEMENT3D(#17,#6,#7)");
    const int32_t placement = e.AddIfcEntity("IFCLOCALPLACEMENT($,#18)");

    std::vector<int32_t> entityOf(mesh.Points.size(), 0);
    std::string faces;
    for (size_t t = 0; t < mesh.Corners.size(); t += 3) {
        int32_t corner[3];
        for (size_t k = 0; k < 3; ++k) {
            const auto i = static_cast<size_t>(mesh.Corners[t + k]);
            if (!entityOf[i]) {
                const TMapPoint* p = mesh.Points[i];
                // A point is written when a triangle first uses it and reused by number
                // afterwards, so NodeCount counts distinct points. Easting and northing are
                // relative to the placement at #17; the height stays absolute because that
                // placement has height 0.
                entityOf[i] = e.AddIfcEntity("IFCCARTESIANPOINT((" + IfcReal(p->X - oe) + "," +
                                             IfcReal(p->Y - on) + "," + IfcReal(p->Z) + "))");
                ++result.NodeCount;
            }
            corner[k] = entityOf[i];
        }
        const int32_t loop =
            e.AddIfcEntity(fmt::format("IFCPOLYLOOP((#{},#{},#{}))", corner[0], corner[1], corner[2]));
        const int32_t bound = e.AddIfcEntity(fmt::format("IFCFACEOUTERBOUND(#{},.T.)", loop));
        const int32_t face = e.AddIfcEntity(fmt::format("IFCFACE((#{}))", bound));
        if (!faces.empty()) faces += ',';
        // The first triangle takes points #20 to #22, loop #23, bound #24 and face #25. A second
        // one sharing two corners adds point #26 and ends in face #29, so the list reads
        // "#25,#29".
        faces += '#';
        faces += std::to_string(face);
    }
    const int32_t faceSet = e.AddIfcEntity("IFCCONNECTEDFACESET((" + faces + "))");
    const int32_t model = e.AddIfcEntity(fmt::format("IFCFACEBASEDSURFACEMODEL((#{}))", faceSet));
    const int32_t shape =
        e.AddIfcEntity(fmt::format("IFCSHAPEREPRESENTATION(#10,'Body','SurfaceModel',(#{}))", model));
    const int32_t product = e.AddIfcEntity(fmt::format("IFCPRODUCTDEFINITIONSHAPE($,$,(#{}))", shape));
    const int32_t site =
        e.AddIfcEntity("IFCSITE('" + NewIfcGuid() + "',#5,'" + step + "',$,$,#" + std::to_string(placement) +
                       ",#" + std::to_string(product) + ",$,.ELEMENT.,$,$,0.,$,$)");
    e.AddIfcEntity("IFCRELAGGREGATES('" + NewIfcGuid() + "',#5,$,$,#" + std::to_string(project) + ",(#" +
                   std::to_string(site) + "))");

    text.reserve(e.Text().size() + 512);
    text += "ISO-10303-21;\nHEADER;\n";
    text += "FILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');\n";
    text += "FILE_NAME('" + IfcString(BaseNameOf(path)) + "','" + ExchangeTimeStamp(now) +
            "',(''),(''),'VELM','VELM','');\n";
    text += "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n";
    text += e.Text();
    text += "ENDSEC;\nEND-ISO-10303-21;\n";
    return true;
}

bool WriteIfcTinFile(const TMapDoc& doc, const TTinEnt& tin, const std::string& path,
                     const std::string& version, TTinIfcResult& result) {
    std::string text;
    // The text is complete before the path is touched, so a TIN with nothing to write leaves an
    // existing file as it was. If the write itself fails, the counts in result stay filled in.
    if (!WriteIfcTin(doc, tin, path, version, text, result)) return false;
    return WriteFileAtomic(path, text, result.ErrorText);
}

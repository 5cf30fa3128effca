/*
 * Turns a WMTS capabilities document into plain lists of layers and tile matrix sets, then copies
 * one chosen layer and set into a source definition. The usual path is download, parse, then
 * apply, with TWmtsCaps carrying the result between the steps. Layers and sets refer to one
 * another by identifier, and those names are resolved after parsing, so their order in the
 * document does not matter. Tile limits belong to a layer's link to a set; they stay with the
 * layer until the apply step merges them into its own copy of the levels.
 */
#include "raster/uWmtsCaps.h"

#include "model/uText.h"
#include "model/uXml.h"
#include "raster/uWebMapRequest.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace {
// A scale denominator times this gives metres per pixel: 1:10000 becomes 2.8. WmtsLevelsSummary
// divides by the same value to get the scale back.
constexpr double PixelSize = 0.00028; // metres per pixel of the OGC standard rendering
constexpr int32_t MaxCapsBytes = 67108864;
// The part of the country's grid where an EOV matrix is expected to lie.
constexpr double EovMinE = 420000, EovMaxE = 940000, EovMinN = 40000, EovMaxN = 370000;

// The view points into the node's own name, so it must not outlive the document. "ows:Title" gives
// "Title".
std::string_view LocalName(const pugi::xml_node& n) {
    std::string_view name = n.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks at direct children and returns the first match. A miss gives a null node, which pugixml
// treats as having no children, so lookups can be nested without a check between them.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view local) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c) == local) return c;
    return {};
}

// Gathers plain text and CDATA from the whole subtree in document order, so a text broken up by
// comments or nested elements comes out joined.
void AppendTextContent(const pugi::xml_node& n, std::string& out) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (c.type() == pugi::node_element)
            AppendTextContent(c, out);
    }
}

std::string TextOf(const pugi::xml_node& n) {
    std::string s;
    AppendTextContent(n, s);
    return Trim(s);
}

// A missing element and an empty one both give an empty string; callers treat them alike.
std::string ChildText(const pugi::xml_node& parent, std::string_view local) {
    const pugi::xml_node c = Child(parent, local);
    return c ? TextOf(c) : std::string();
}

std::string Attr(const pugi::xml_node& n, std::string_view local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        const size_t colon = name.find(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == local) return a.value();
    }
    return {};
}

// Keeps the order of first appearance, which matters because the first style and the first format
// serve as fallbacks. Empty strings are dropped here, so callers need not test for them.
void AddUnique(std::vector<std::string>& list, const std::string& v) {
    if (!v.empty() && std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

bool Contains(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// A missing or malformed size becomes 0 and does not drop the level. CornerLooksSwapped has a
// separate rule for an extent of 0.
int32_t IntOrZero(const std::string& s) {
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : 0;
}

// Each limit is stored with the name of its set, because one layer may link several sets whose
// matrices share identifiers.
void ReadLayerLink(const pugi::xml_node& link, TWmtsCapLayer& layer) {
    const std::string set = ChildText(link, "TileMatrixSet");
    AddUnique(layer.SetLinks, set);
    const pugi::xml_node limits = Child(link, "TileMatrixSetLimits");
    for (pugi::xml_node l = limits.first_child(); l; l = l.next_sibling()) {
        if (l.type() != pugi::node_element || LocalName(l) != "TileMatrixLimits") continue;
        TWmtsCapLimit lim;
        lim.MatrixSet = set;
        lim.Matrix = ChildText(l, "TileMatrix");
        // A limit lacking one of its four numbers is dropped whole. The level then counts as
        // unlimited instead of being cut to a range with a default 0 in it.
        if (lim.Matrix.empty() || !TryStrToInt(ChildText(l, "MinTileCol"), lim.MinCol) ||
            !TryStrToInt(ChildText(l, "MaxTileCol"), lim.MaxCol) ||
            !TryStrToInt(ChildText(l, "MinTileRow"), lim.MinRow) ||
            !TryStrToInt(ChildText(l, "MaxTileRow"), lim.MaxRow))
            continue;
        layer.Limits.push_back(lim);
    }
}

// A layer without an identifier is skipped, since nothing could select it. The empty id is
// therefore free to mean "the first layer" in ApplyWmtsCapabilities.
void ReadLayer(const pugi::xml_node& node, TWmtsCaps& caps) {
    TWmtsCapLayer layer;
    layer.Id = ChildText(node, "Identifier");
    if (layer.Id.empty()) return;
    layer.Title = ChildText(node, "Title");
    if (layer.Title.empty()) layer.Title = layer.Id;
    bool markedDefault = false;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(c);
        if (name == "Style") {
            const std::string id = ChildText(c, "Identifier");
            AddUnique(layer.Styles, id);
            // When several styles are marked as default, the last one wins.
            if (SameTextAscii(Attr(c, "isDefault"), "true") && !id.empty()) {
                layer.DefaultStyle = id;
                markedDefault = true;
            }
        } else if (name == "Format") {
            AddUnique(layer.Formats, TextOf(c));
        } else if (name == "TileMatrixSetLink") {
            ReadLayerLink(c, layer);
        } else if (name == "ResourceURL") {
            TWmtsCapTemplate t{Attr(c, "format"), Attr(c, "template")};
            if (SameTextAscii(Attr(c, "resourceType"), "tile") && !t.Template.empty())
                layer.Templates.push_back(t);
        }
    }
    // Without a marked default the first listed style is taken; a layer with no styles keeps an
    // empty one.
    if (!markedDefault) layer.DefaultStyle = layer.Styles.empty() ? std::string() : layer.Styles.front();
    caps.Layers.push_back(std::move(layer));
}

// Reads "a b" (a comma reads like a blank); false when it is not two numbers.
bool ReadCorner(std::string text, double& a, double& b) {
    // "420000, 300000" becomes two numbers with two blanks between them. The split is at the first
    // blank and the second part is trimmed again, so extra blanks do no harm.
    std::replace(text.begin(), text.end(), ',', ' ');
    text = Trim(text);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) return false;
    return TryStrToFloatInv(text.substr(0, blank), a) && TryStrToFloatInv(Trim(text.substr(blank + 1)), b);
}

// Sets in an unusable system or without levels are stored too; WmtsLayerMatrixSets filters them
// out later.
void ReadSet(const pugi::xml_node& node, TWmtsCaps& caps) {
    TWmtsCapSet set;
    set.Id = ChildText(node, "Identifier");
    if (set.Id.empty()) return;
    set.CrsText = ChildText(node, "SupportedCRS");
    set.Crs = EpsgFromCrsText(set.CrsText);
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || LocalName(c) != "TileMatrix") continue;
        TWmtsLevel lv;
        lv.Id = ChildText(c, "Identifier");
        lv.Res = StrToFloatInvDef(ChildText(c, "ScaleDenominator"), 0) * PixelSize;
        lv.TileWidth = IntOrZero(ChildText(c, "TileWidth"));
        lv.TileHeight = IntOrZero(ChildText(c, "TileHeight"));
        lv.Cols = IntOrZero(ChildText(c, "MatrixWidth"));
        lv.Rows = IntOrZero(ChildText(c, "MatrixHeight"));
        // The negated comparison also rejects a NaN. A missing scale denominator reads as 0, so
        // such a level is dropped here.
        if (lv.Id.empty() || !(lv.Res > 0)) continue;
        double a = 0, b = 0;
        if (!ReadCorner(ChildText(c, "TopLeftCorner"), a, b)) continue;
        // Some services give the EOV corner as northing, easting. The full extent of the matrix
        // decides which reading fits; the casts to double keep the product of columns and tile
        // width from overflowing an integer.
        const bool swapped =
            set.Crs == 23700 && CornerLooksSwapped(a, b, double(lv.Cols) * lv.TileWidth * lv.Res,
                                                   double(lv.Rows) * lv.TileHeight * lv.Res);
        lv.Left = swapped ? b : a;
        lv.Top = swapped ? a : b;
        lv.HasLimits = false;
        set.Levels.push_back(std::move(lv));
    }
    SortWmtsLevels(set.Levels);
    caps.Sets.push_back(std::move(set));
}

// The area in square metres that an extent shares with the expected EOV range, where (e, n) is its
// top left corner: it runs right by w and down by h. Corner (500000, 300000) with 100000 by 100000
// lies inside and gives 1e10. Both differences are tested, because two negative ones would
// multiply to a positive area.
double EovOverlap(double e, double n, double w, double h) {
    const double dx = std::min(e + w, EovMaxE) - std::max(e, EovMinE);
    const double dy = std::min(n, EovMaxN) - std::max(n - h, EovMinN);
    return dx > 0 && dy > 0 ? dx * dy : 0;
}
} // namespace

// The result is cleared first, so nothing of an earlier service survives a failure. Having no
// layer is an error here, while a lack of usable sets is reported by ApplyWmtsCapabilities for the
// layer in question.
bool ParseWmtsCapabilities(const std::string& text, TWmtsCaps& caps, std::string& error) {
    caps = TWmtsCaps();
    error.clear();
    pugi::xml_document doc;
    std::string reason;
    if (!ParseXml(doc, text, reason)) {
        error = "A szolgáltatás leírása nem olvasható (nem XML): " + reason;
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root || LocalName(root) != "Capabilities") {
        error = "A válasz nem WMTS-szolgáltatás leírása.";
        // The name of the root element hints at what came instead, such as an error report.
        if (root) error += " (" + std::string(LocalName(root)) + ")";
        return false;
    }
    caps.Title = ChildText(Child(root, "ServiceIdentification"), "Title");
    const pugi::xml_node contents = Child(root, "Contents");
    for (pugi::xml_node c = contents.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (LocalName(c) == "Layer")
            ReadLayer(c, caps);
        else if (LocalName(c) == "TileMatrixSet")
            ReadSet(c, caps);
    }
    if (caps.Layers.empty()) {
        error = "A szolgáltatás leírásában nincs réteg.";
        return false;
    }
    return true;
}

bool FetchWmtsCapabilities(const TWebMapDef& def, const std::string& userAgent, int32_t timeoutSeconds,
                           TWmtsCaps& caps, std::string& error) {
    caps = TWmtsCaps();
    const std::string url = Trim(def.Url);
    if (url.empty()) {
        error = "Adja meg az URL-t.";
        return false;
    }
    if (!StartsTextAscii("http://", url) && !StartsTextAscii("https://", url) &&
        !StartsTextAscii("file:///", url)) {
        error = "Az URL http://, https:// vagy file:/// kezdetű legyen.";
        return false;
    }
    std::string body;
    int32_t status = 0;
    if (!FetchWebMapUrl(def, WmtsCapabilitiesUrl(def), userAgent, timeoutSeconds, body, status, MaxCapsBytes))
        status = 0;
    if (status != 200 || body.empty()) {
        error = HttpStatusText(status);
        return false;
    }
    return ParseWmtsCapabilities(body, caps, error);
}

int32_t WmtsLayerIndex(const TWmtsCaps& caps, const std::string& layerId) {
    for (size_t i = 0; i < caps.Layers.size(); ++i)
        if (caps.Layers[i].Id == layerId) return int32_t(i);
    return -1;
}

int32_t WmtsSetIndex(const TWmtsCaps& caps, const std::string& setId) {
    for (size_t i = 0; i < caps.Sets.size(); ++i)
        if (caps.Sets[i].Id == setId) return int32_t(i);
    return -1;
}

// Walks the links twice, first for EOV and then for the rest, keeping the document's order within
// each pass. Links to a Web Mercator set "g" and then an EOV set "e" give "e", "g". An index out
// of range gives an empty list.
std::vector<std::string> WmtsLayerMatrixSets(const TWmtsCaps& caps, int32_t layerIndex) {
    std::vector<std::string> out;
    if (layerIndex < 0 || layerIndex >= int32_t(caps.Layers.size())) return out;
    for (const bool eovPass : {true, false}) {
        for (const std::string& link : caps.Layers[size_t(layerIndex)].SetLinks) {
            const int32_t s = WmtsSetIndex(caps, link);
            if (s < 0) continue;
            const TWmtsCapSet& set = caps.Sets[size_t(s)];
            if (set.Crs == 0 || set.Levels.empty() || (set.Crs == 23700) != eovPass) continue;
            AddUnique(out, link);
        }
    }
    return out;
}

// An unknown layer is an error, but an unknown set, style or format is quietly replaced by a
// fallback. Callers that need to know what was chosen must read it back from def.
bool ApplyWmtsCapabilities(TWebMapDef& def, const TWmtsCaps& caps, const std::string& layerId,
                           const std::string& matrixSetId, const std::string& style,
                           const std::string& format, std::string& error) {
    error.clear();
    int32_t li = WmtsLayerIndex(caps, layerId);
    if (li < 0 && layerId.empty() && !caps.Layers.empty()) li = 0;
    if (li < 0) {
        error = fmt::format("A szolgáltatásnak nincs „{}” rétege.", layerId);
        return false;
    }
    const TWmtsCapLayer& layer = caps.Layers[size_t(li)];
    const std::vector<std::string> sets = WmtsLayerMatrixSets(caps, li);
    if (sets.empty()) {
        error = fmt::format("A „{}” rétegnek nincs EPSG:23700 (EOV) vagy EPSG:3857 (Web Mercator) "
                            "vetületű csempemátrixa.",
                            layer.Id);
        return false;
    }
    // The set index below cannot be -1, because the list holds just names that WmtsSetIndex has
    // already found.
    const std::string setId = Contains(sets, matrixSetId) ? matrixSetId : sets.front();
    const TWmtsCapSet& set = caps.Sets[size_t(WmtsSetIndex(caps, setId))];
    def.Kind = wmkWmts;
    def.Layers = layer.Id;
    def.MatrixSet = setId;
    def.Crs = set.Crs;
    // The levels are copied, so the layer's limits go into def alone and the same caps can be
    // applied again for another layer.
    def.Levels = set.Levels;
    for (TWmtsLevel& lv : def.Levels) {
        for (const TWmtsCapLimit& lim : layer.Limits) {
            if (lim.MatrixSet != setId || lim.Matrix != lv.Id) continue;
            lv.HasLimits = true;
            lv.ColMin = lim.MinCol;
            lv.ColMax = lim.MaxCol;
            lv.RowMin = lim.MinRow;
            lv.RowMax = lim.MaxRow;
        }
    }
    def.Styles = Contains(layer.Styles, style) ? style : layer.DefaultStyle;
    // With no formats listed there is nothing to check against, so the requested one is kept, or
    // PNG when none was requested.
    if (Contains(layer.Formats, format))
        def.Format = format;
    else if (!layer.Formats.empty())
        def.Format = layer.Formats.front();
    else
        def.Format = format.empty() ? std::string("image/png") : format;
    // Cleared first so that a template from an earlier service cannot remain. The first template
    // is the fallback when none has the chosen format.
    def.Template.clear();
    if (IsXmlUrl(def.Url) && !layer.Templates.empty()) {
        def.Template = layer.Templates.front().Template;
        for (const TWmtsCapTemplate& t : layer.Templates) {
            if (SameTextAscii(t.Format, def.Format)) {
                def.Template = t.Template;
                break;
            }
        }
    }
    // The copy borrows the layer's identifier as a name for the check; def itself keeps its empty
    // name.
    TWebMapDef check = def;
    if (check.Name.empty()) check.Name = layer.Id;
    error = ValidateWebMapDef(check);
    return error.empty();
}

// Reads the digits at the end of the text, so "EPSG:3857" and "urn:ogc:def:crs:EPSG::23700" both
// work and a version number in the middle is ignored. No trailing digits, or a number too large
// for 64 bits, gives 0.
int32_t EpsgFromCrsText(const std::string& text) {
    const std::string t = UpperAscii(Trim(text));
    if (t.find("EPSG") == std::string::npos) return 0;
    size_t start = t.size();
    while (start > 0 && t[start - 1] >= '0' && t[start - 1] <= '9') --start;
    int64_t code = 0;
    if (start == t.size() || !TryStrToInt64(t.substr(start), code)) return 0;
    switch (code) {
    case 3785:
    case 3857:
    case 102100:
    case 102113:
    case 900913:
        return 3857;
    case 23700:
        return 23700;
    default:
        return 0;
    }
}

bool CornerLooksSwapped(double a, double b, double w, double h) {
    // With no usable size the corner alone decides: EOV eastings lie above 400000 and northings
    // below it, so a small first number with a large second one means northing first.
    if (!(w > 0) || !(h > 0)) return a < 400000 && b > 400000;
    // The swapped reading must win by more than 5 percent, so a tie, or no overlap either way,
    // keeps the document's order. Corner (300000, 500000) with 100000 by 100000 overlaps by 0 as
    // given and by 1e10 when swapped, so it counts as swapped.
    return EovOverlap(b, a, w, h) > 1.05 * EovOverlap(a, b, w, h);
}

std::string WmtsLevelsSummary(const TWebMapDef& def) {
    if (def.Levels.empty()) return "Nincs csempemátrix.";
    const auto scale = [](const TWmtsLevel& lv) {
        // Rounding removes the noise of the earlier multiplication: 2.8 metres per pixel shows as
        // 1:10000.
        return "1:" + IntToStr(RoundHalfEven(lv.Res / PixelSize));
    };
    // The tile size shown is that of the last level; other levels may differ.
    const TWmtsLevel& last = def.Levels.back();
    return fmt::format("{} szint ({} – {}), EPSG:{}, {} × {} képpontos csempe", def.Levels.size(),
                       scale(def.Levels.front()), scale(last), def.Crs, last.TileWidth, last.TileHeight);
}

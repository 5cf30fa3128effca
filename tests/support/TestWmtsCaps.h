#pragma once
// Small WMTS capabilities documents for the web-map tests.
#include <string>

// One layer "orto" (styles "alap", "szurke" default; PNG and JPEG) linked to "WM", a Web Mercator
// set whose only matrix "0" shows the whole world on one 256-pixel tile, with a tile template
// when templateUrl is not empty. prefix goes before every element name ("ows:", "wmts:"...).
inline std::string WorldWmtsCaps(const std::string& templateUrl = "", const std::string& prefix = "",
                                 const std::string& title = "Teszt WMTS") {
    const auto el = [&](const std::string& name, const std::string& inner, const std::string& attrs = "") {
        return "<" + prefix + name + attrs + ">" + inner + "</" + prefix + name + ">";
    };
    std::string layer =
        el("Identifier", "orto") + el("Title", "Ortofotó") + el("Style", el("Identifier", "alap")) +
        el("Style", el("Identifier", "szurke"), " isDefault=\"TRUE\"") + el("Format", "image/jpeg") +
        el("Format", "image/png") + el("TileMatrixSetLink", el("TileMatrixSet", "WM"));
    if (!templateUrl.empty())
        layer += "<" + prefix + "ResourceURL format=\"image/png\" resourceType=\"tile\" template=\"" +
                 templateUrl + "\"/>";
    const std::string matrix = el("Identifier", "0") + el("ScaleDenominator", "559082264.0287178") +
                               el("TopLeftCorner", "-20037508.3427892 20037508.3427892") +
                               el("TileWidth", "256") + el("TileHeight", "256") + el("MatrixWidth", "1") +
                               el("MatrixHeight", "1");
    const std::string set =
        el("Identifier", "WM") + el("SupportedCRS", "urn:ogc:def:crs:EPSG::3857") + el("TileMatrix", matrix);
    return "<?xml version=\"1.0\"?>" +
           el("Capabilities",
              el("ServiceIdentification", el("Title", title)) +
                  el("Contents", el("Layer", layer) + el("TileMatrixSet", set)),
              prefix.empty()
                  ? std::string(" xmlns=\"http://www.opengis.net/wmts/1.0\"")
                  : " xmlns:" + prefix.substr(0, prefix.size() - 1) + "=\"http://www.opengis.net/wmts/1.0\"");
}

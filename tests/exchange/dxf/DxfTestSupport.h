#pragma once
// Small drawings written inline, shared by the DXF test files.
#include "exchange/dxf/uDxfFile.h"

#include <memory>
#include <string>
#include <vector>

inline std::string DxfFixture(const std::string& name) {
    return std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/dxf/" + name;
}

// A drawing from (code, value) lines: the TABLES section (when given), blocks, then the
// model-space entities.
inline std::string DxfDrawing(const std::vector<std::string>& blocks,
                              const std::vector<std::string>& entities,
                              const std::string& tables = std::string()) {
    std::string s;
    if (!tables.empty()) s += "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n";
    s += "0\nSECTION\n2\nBLOCKS\n";
    for (const std::string& b : blocks) s += b;
    s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const std::string& e : entities) s += e;
    return s + "0\nENDSEC\n0\nEOF\n";
}

inline std::string DxfBlock(const std::string& name, const std::string& body,
                            const std::string& base = "10\n0\n20\n0\n") {
    return "0\nBLOCK\n2\n" + name + "\n" + base + body + "0\nENDBLK\n";
}

inline std::unique_ptr<TDxfEntity> CopyDxfEntity(const TDxfEntity& e) {
    auto c = std::make_unique<TDxfEntity>();
    c->Name = e.Name;
    c->Codes = e.Codes;
    c->Values = e.Values;
    for (const auto& child : e.Children) c->Children.push_back(CopyDxfEntity(*child));
    return c;
}

// Copies of the model-space entities a walk of the file meets, which outlive the walk.
inline TDxfEntityList WalkedDxfEntities(TDxfFile& f) {
    TDxfEntityList out;
    f.ForEachEntity([&](const TDxfEntity& e) {
        out.push_back(CopyDxfEntity(e));
        return true;
    });
    return out;
}

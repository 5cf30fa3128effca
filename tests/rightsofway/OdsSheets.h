/*
 * Lets a test compare a saved spreadsheet as plain text and find the shipped templates.
 * ReadOdsSheets parses content.xml and walks down from table to row to cell; FactoryTemplate only
 * puts a path together.
 */
#pragma once
// Reads a written spreadsheet back through the office package reader: per sheet its rows, each as
// the cell texts joined by "|" (paragraphs of a cell joined by "/"), trailing empty cells dropped.
#include "reports/office/uOdtPackage.h"

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

using TOdsRows = std::vector<std::string>;

// Rows without text are left out, so an index in the result is not the row number in the sheet.
// Repeat counts on cells and rows are not expanded: a cell stored once with a count gives one
// text.
inline std::map<std::string, TOdsRows> ReadOdsSheets(const std::string& path,
                                                     std::string* content = nullptr) {
    TOdtPackage pkg;
    pkg.Load(path, "application/vnd.oasis.opendocument.spreadsheet", "ods");
    const TOdtPart* part = pkg.FindPart("content.xml");
    if (content) *content = part->Data;
    auto doc = pkg.ParsePart(*part);
    std::map<std::string, TOdsRows> out;
    std::vector<pugi::xml_node> tables;
    CollectElementsByName(doc->document_element(), "table:table", tables);
    for (pugi::xml_node t : tables) {
        // The entry is made even when the sheet turns out to have no text, so at() finds it.
        TOdsRows& rows = out[t.attribute("table:name").value()];
        std::vector<pugi::xml_node> rowNodes;
        CollectElementsByName(t, "table:table-row", rowNodes);
        for (pugi::xml_node r : rowNodes) {
            std::vector<std::string> cells;
            for (pugi::xml_node c : r.children()) {
                std::string text;
                for (pugi::xml_node p : c.children("text:p"))
                    text += (text.empty() ? "" : "/") + ToU8(ParagraphText(p));
                cells.push_back(text);
            }
            while (!cells.empty() && cells.back().empty()) cells.pop_back();
            std::string line;
            // Empty cells inside a row keep their bar: "1", "" and "x" give "1||x".
            for (size_t i = 0; i < cells.size(); ++i) line += (i ? "|" : "") + cells[i];
            if (!line.empty()) rows.push_back(line);
        }
    }
    return out;
}

inline std::string FactoryTemplate(const char* name) {
    return (std::filesystem::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" /
            "sablonok" / name)
        .string();
}

#pragma once
// The schema check ("xsd" kind): the map's E-ING GML export, written to a private temporary file,
// checked against the exchange schema model (XML header, root and metadata, feature types,
// element order, required elements, simple types and geometry types), and every finding turned
// into a check finding on the object its feature came from ("fid-uj-<id>" by object id,
// "fid-<GEOBJ_ID>" by table and GEOBJ_ID). Findings on objects unchanged against the baseline are
// warnings: the data service's file has the same defect.
#include "checks/uCheckKinds.h"
#include "checks/uXsdSchema.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

struct TXsdIssue {
    int32_t FeatureIndex = -1; // among the children of featureMembers; -1 for the whole file
    std::string FeatureType;   // "MetaDataList" for metadata findings
    std::string GmlId;
    std::string Message;
};
using TXsdIssueList = std::vector<TXsdIssue>;

// The runner of ckXsd (registered at start-up); never raises.
void RunXsdCheck(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected);
// Appends the findings of one GML file in file order; unreadable, malformed or wrongly rooted
// files give one finding and end the validation.
void ValidateGmlFile(const TXsdSchema& schema, const std::string& fileName, TXsdIssueList& issues);

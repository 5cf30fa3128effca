#pragma once
// E-ING data validation: the objects on E-ING layers carry what the exchange needs (a data table,
// required fields, typed values, code-list values, point codes fitting OBJ_FELS, clockwise outer
// rings, numbered detail points at the vertices, coordinates on the layer's step, unique numbers
// of new detail points). The "eingdata" check kind runs it; the ring repair serves the check
// window's fix button.
#include "checks/uCheckKinds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMapDoc;
class TMapObject;
class TFieldDef;
class TPolyEnt;

struct TValidationIssue {
    int32_t ObjId = 0;
    int32_t IsWarning = 0;  // 1: a warning at most
    int32_t CanReverse = 0; // 1: the ring orientation can be repaired
    std::string Message;
};
using TValidationIssueList = std::vector<std::unique_ptr<TValidationIssue>>;

// Kind name, " #", id, " [layer name]", then the point number or the label in double quotes.
std::string DescribeEingObject(const TMapDoc& doc, const TMapObject* obj);
// The objects on the listed layers (and selected, when asked); never raises.
void ValidateEingObjects(const TMapDoc& doc, TValidationIssueList& findings, const std::string& layers,
                         bool onlySelected);
// An empty value is valid; otherwise by the field's type.
bool ValidateFieldText(const TFieldDef& field, const std::string& value, std::string& error);
// The runner of ckEingData: an error rule keeps each finding's severity, a warning rule makes
// every finding a warning.
void RunEingDataRule(TMapDoc& doc, const TCheckRule& rule, TCheckIssueList& issues, bool onlySelected);
// Outer ring clockwise, holes counter-clockwise; true when a ring was reversed.
bool FixRingOrientation(TMapDoc& doc, TPolyEnt* polygon);

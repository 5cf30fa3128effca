#pragma once
// The free helpers of the document's auto-fill rules (the rules themselves are TMapDoc methods of
// this unit, declared in uMapDoc.h).
#include <string>

class TTableDef;

// The table has a rule for field (ASCII case ignored) whose template continues a previous value ("{prev:").
bool TableHasPrevRule(const TTableDef* table, const std::string& field);

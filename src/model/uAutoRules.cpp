// Auto-fill rules of the template tables.
//
// PLACEHOLDER until the field-template evaluator and the rule runner are built: both entry points
// change nothing, so every field keeps the value it has. Callers (AfterObjectChanged, SetFieldValue)
// already run them at the right moments.
#include "uMapDoc.h"

void TMapDoc::RunAutoRules(TMapObject*, int32_t) {}

void TMapDoc::RunDependentRules(TMapObject*, const std::string&) {}

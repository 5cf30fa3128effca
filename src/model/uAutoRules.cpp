// Auto-fill rules of the template tables.
//
// PLACEHOLDER until the field-template evaluator and the rule runner are built: both entry points
// change nothing, so every field keeps the value it has. Callers (AfterObjectChanged, SetFieldValue)
// already run them at the right moments. The evaluator answers what the target field holds now,
// so that callers which store its result (the renewal of objects, the parcel references) keep
// every value as it is.
#include "uMapDoc.h"

void TMapDoc::RunAutoRules(TMapObject*, int32_t) {}

void TMapDoc::RunDependentRules(TMapObject*, const std::string&) {}

void TMapDoc::EvalFieldTemplate(std::string& result, const TMapObject* obj, const std::string&,
                                const std::string& targetField, bool& ok) {
    result = GetFieldValue(obj, targetField);
    ok = true;
}

void TMapDoc::EvalFieldExpr(std::string& result, const TMapObject* obj, const std::string& templ,
                            const std::string& targetField) {
    bool ok = false;
    EvalFieldTemplate(result, obj, templ, targetField, ok);
}

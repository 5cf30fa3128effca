// The field expression compiler and evaluator on a small map.
#include "data/uFieldExpr.h"
#include "fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    TExprValue v;
    // The first evaluation has no document, table or object, so the text is also evaluated where
    // nothing can be looked up. The loop below repeats it with each object of the sample map.
    EvalObjectExpr(nullptr, nullptr, nullptr, text, nullptr, v, error);
    TMapDoc& doc = SampleDoc();
    for (const auto& obj : doc.Objects) {
        TExprValue value;
        EvalObjectExpr(&doc, doc.TableOf(obj.get()), obj.get(), text, nullptr, value, error);
    }
    ValidateFieldExpr(text, error);
    return 0;
}

/*
 * Carries old field names over to new ones in two passes that walk the same table of name pairs.
 * The template pass has to come first: the value pass touches an object only when its table has
 * lost the old field and already has the new one, so on a template not yet renamed it moves
 * nothing.
 */
#include "model/uOldFields.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uText.h"

namespace {
struct TOldField {
    const char* Table;
    const char* OldName;
    const char* NewName;
};

constexpr TOldField OldFields[] = {
    {"ALRESZLETEK", "ALRESZLET_JEL", "ALATORES"},
};

bool RenameIn(std::string& name, const TOldField& f) {
    if (!SameTextAscii(name, f.OldName)) return false;
    name = f.NewName;
    return true;
}

bool RenameField(TTemplate& t, TTableDef& table, const TOldField& f) {
    TFieldDef* old = table.FieldByName(f.OldName);
    if (!old || table.FieldByName(f.NewName)) return false;
    // Must precede the rename below, which overwrites the only copy of the old name; a GML name
    // already set is kept.
    if (old->gmlName.empty()) old->gmlName = old->name;
    old->name = f.NewName;
    for (const auto& a : table.Autos) RenameIn(a->field, f);
    for (const auto& l : t.Layers) {
        if (!SameTextAscii(l->table, table.id)) continue;
        RenameIn(l->labelField, f);
        RenameIn(l->pointSymbolField, f);
        RenameIn(l->dxfField, f);
        for (const auto& r : l->Rules) RenameIn(r->field, f);
    }
    return true;
}

int32_t MoveValues(const TMapDoc& doc, const TObjectList& objects) {
    int32_t moved = 0;
    for (const auto& o : objects) {
        if (o->Attrs.Empty()) continue;
        const TTableDef* table = doc.TableOf(o.get());
        if (!table) continue;
        bool changed = false;
        for (const TOldField& f : OldFields) {
            if (!SameTextAscii(table->id, f.Table) || table->FieldByName(f.OldName) ||
                !table->FieldByName(f.NewName))
                continue;
            const int32_t at = o->Attrs.IndexOfName(f.OldName);
            if (at < 0) continue;
            const std::string value = o->Attrs.ValueFromIndex(at);
            o->Attrs.Delete(at);
            // The value was copied out before the delete, which makes the index stale. A new field
            // holding only blanks counts as empty and takes the old value.
            if (Trim(o->Attrs.Value(f.NewName)).empty()) o->Attrs.SetValue(f.NewName, value);
            changed = true;
        }
        // Adds at most 1, however many fields of the object moved.
        moved += changed;
    }
    return moved;
}
} // namespace

bool RenameOldTemplateFields(TTemplate& t) {
    bool changed = false;
    for (const auto& table : t.Tables)
        for (const TOldField& f : OldFields)
            if (SameTextAscii(table->id, f.Table)) changed |= RenameField(t, *table, f);
    return changed;
}

int32_t MoveOldFieldValues(TMapDoc& doc) {
    int32_t moved = MoveValues(doc, doc.Objects);
    if (doc.Baseline) moved += MoveValues(doc, doc.Baseline->Objects);
    return moved;
}

#pragma once
// Fields that earlier factory templates named otherwise. The E-ING template called the subparcel
// letter of ALRESZLETEK "ALRESZLET_JEL", a field the parcel commands, reports and checks never
// read: they read and write ALATORES. Templates and maps of that time are brought to the new name
// as they are read; the field keeps the old name as its GML element, which the exchange files use.
#include <cstdint>

class TMapDoc;
class TTemplate;

// Renames the old fields of the template's tables, and the layer label fields, style rules and
// auto rules of those tables that name them; a table that already has the new field is left
// alone. True when anything changed. Every template reader runs it.
bool RenameOldTemplateFields(TTemplate& t);

// Objects of the map and of its baseline that still hold a value under an old field name whose
// table now has the new field: the value moves to the new name unless the object has one there
// already (a letter the commands wrote, hidden under the old template, is the newer), and the old
// line is dropped. Attributes are changed directly: no rule runs and the map is not marked
// modified. Returns the number of objects changed.
int32_t MoveOldFieldValues(TMapDoc& doc);

// TMapDoc: field values of objects (attributes and fields bound to object properties), the display
// properties derived from them, the selection and the follow-up of every edit.
#include "model/uObjectFields.h"

#include "model/uDocQueries.h"

#include "model/uMapDoc.h"
#include "model/uObjClass.h"

#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The 64-bit FNV-1a constants, used by SelectionHash.
constexpr uint64_t FnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t FnvPrime = 0x100000001b3ULL;

// Reads the property a bound field mirrors; false when the binding does not apply to this object,
// so the field falls back to the attribute of its name.
bool ReadBound(const TTemplate& t, const TMapObject* obj, const std::string& bind, std::string& value) {
    // The object's class decides which bindings apply: "text.text" on a point gives false. An
    // applicable but empty property gives true with an empty value, so an attribute of the same
    // name does not show through.
    if (auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        if (bind == "point.no")
            value = p->No;
        else if (bind == "point.code")
            value = p->Code;
        else if (bind == "point.desc")
            value = p->Desc;
        else if (bind == "point.z")
            value = p->HasZ ? FormatFloatInv(p->Z, 3) : std::string();
        else if (bind == "point.symbol") {
            // Fields show the symbol's code, while the object stores its id; WriteBound converts
            // the other way.
            const TSymbol* s = t.SymbolById(p->Sym);
            value = s ? s->code : std::string();
        } else
            return false;
        return true;
    }
    if (auto* x = dynamic_cast<const TTextEnt*>(obj)) {
        // Angles are stored in the mathematical sense and converted to the template's convention
        // for display.
        if (bind == "text.text")
            value = x->Text;
        else if (bind == "text.angle")
            value = FormatFloatInv(MathAngleToTemplate(t, x->Angle), 4);
        else
            return false;
        return true;
    }
    if (auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        if (bind == "symbol.code") {
            const TSymbol* sym = t.SymbolById(s->Sym);
            value = sym ? sym->code : std::string();
        } else if (bind == "symbol.angle")
            value = FormatFloatInv(MathAngleToTemplate(t, s->Angle), 4);
        else
            return false;
        return true;
    }
    return false;
}

// Has to know the same bindings as ReadBound; otherwise a value would be stored in one place and
// read from another. False makes StoreFieldValue write an attribute instead.
bool WriteBound(const TTemplate& t, TMapObject* obj, const std::string& bind, const std::string& value) {
    if (auto* p = dynamic_cast<TMapPoint*>(obj)) {
        if (bind == "point.no")
            p->No = value;
        else if (bind == "point.code")
            p->Code = value;
        else if (bind == "point.desc")
            p->Desc = value;
        else if (bind == "point.z") {
            // Text that is not a number, including an empty one, removes the height, and the field
            // then reads as empty.
            double z = 0;
            p->HasZ = TryStrToFloatInv(value, z);
            p->Z = p->HasZ ? z : 0;
        } else if (bind == "point.symbol") {
            // For a point an unknown code clears the symbol, unlike for a placed symbol below.
            const TSymbol* s = t.SymbolWithCode(Trim(value));
            p->Sym = s ? s->id : std::string();
        } else
            return false;
        return true;
    }
    if (auto* x = dynamic_cast<TTextEnt*>(obj)) {
        if (bind == "text.text")
            x->Text = value;
        else if (bind == "text.angle")
            x->Angle = TemplateAngleToMath(t, StrToFloatInvDef(value, 0));
        else
            return false;
        return true;
    }
    if (auto* s = dynamic_cast<TSymbolEnt*>(obj)) {
        if (bind == "symbol.code") {
            // An unknown code keeps the placed symbol rather than leaving it without one.
            if (const TSymbol* sym = t.SymbolWithCode(Trim(value))) s->Sym = sym->id;
        } else if (bind == "symbol.angle")
            s->Angle = TemplateAngleToMath(t, StrToFloatInvDef(value, 0));
        else
            return false;
        return true;
    }
    return false;
}

using TRuleValue = std::function<std::string(const TStyleRule&)>;

void ResolveStyle(TResolvedStyle& style, const TLayerDef* layer, const TRuleValue& valueOf) {
    // Starts from the layer's settings and lets the matching rules override them in order,
    // property by property, so the last matching rule that sets a property wins. valueOf supplies
    // the field value a rule tests. Without a layer the default style remains.
    style = TResolvedStyle();
    if (!layer) return;
    style.Color = static_cast<TColor>(layer->color);
    style.LineType = layer->lineType;
    style.LineWidth = layer->lineWidth;
    style.FillKind = layer->fill;
    style.FillColor = static_cast<TColor>(layer->fillColor);
    style.Hatch = layer->hatch;
    style.FillTransparency = layer->fillTransparency;
    style.Symbol.clear();
    for (const auto& rule : layer->Rules) {
        if (!StyleRuleValueMatches(valueOf(*rule), rule->value)) continue;
        // An empty text or a negative number means that the rule leaves this property alone.
        if (!rule->color.empty()) style.Color = HexToColor(rule->color, style.Color);
        if (!rule->lineType.empty()) style.LineType = rule->lineType;
        if (rule->lineWidth >= 0) style.LineWidth = rule->lineWidth;
        if (!rule->fill.empty()) style.FillKind = ParseFillMode(rule->fill);
        if (!rule->fillColor.empty()) {
            style.FillColor = HexToColor(rule->fillColor, style.FillColor);
            // A rule giving just a fill colour would have no effect on an unfilled layer, so it
            // also switches to colour fill. A rule that names a fill mode keeps that mode.
            if (rule->fill.empty() && style.FillKind == fmNone) style.FillKind = fmColor;
        }
        if (!rule->hatch.empty()) style.Hatch = rule->hatch;
        if (rule->fillTransparency >= 0) style.FillTransparency = rule->fillTransparency;
        if (!rule->symbol.empty()) style.Symbol = rule->symbol;
    }
}

// Rounds one coordinate pair; true when either moved.
bool RoundPair(double& x, double& y, double step) {
    const double rx = RoundToStep(x, step), ry = RoundToStep(y, step);
    // Differences up to 1e-9 are floating-point noise. Treating them as no move keeps already
    // rounded objects from being reported as changed again.
    if (std::fabs(rx - x) <= 1e-9 && std::fabs(ry - y) <= 1e-9) return false;
    x = rx;
    y = ry;
    return true;
}

} // namespace

// Rounds to the nearest multiple of step, halves upwards: 12.37 with step 0.25 gives 49.48, then
// floor(49.98) = 49, so 12.25. A zero, negative or NaN step returns v unchanged.
double RoundToStep(double v, double step) {
    if (!(step > 0)) return v;
    return std::floor(v / step + 0.5) * step;
}

// ---- selection

TMapObjArray TMapDoc::SelectedObjects() const {
    // The result is in document order, not in the order of picking, which SelOrder holds. The
    // document keeps ownership of the objects.
    TMapObjArray result;
    for (const auto& o : Objects)
        if (o->Selected) result.push_back(o.get());
    return result;
}

void TMapDoc::ClearSelection() {
    for (auto& o : Objects) o->SetSelected(false);
}

bool ObjectSelectable(const TMapDoc& doc, const TMapObject* obj) {
    // An object whose layer does not exist can be selected; otherwise the layer must be visible
    // and unlocked.
    const TLayerDef* layer = doc.LayerOf(obj);
    return !layer || (layer->visible && !layer->locked);
}

bool TMapDoc::DeselectUnselectable() {
    // When no layer is hidden or locked, every object is selectable, so the walk over the map can
    // be skipped.
    if (std::all_of(Template->Layers.begin(), Template->Layers.end(),
                    [](const auto& l) { return l->visible && !l->locked; }))
        return false;
    const TTemplate::TLookupScope lookup(*Template);
    bool any = false;
    for (auto& o : Objects)
        if (o->Selected && !ObjectSelectable(*this, o.get())) {
            o->SetSelected(false);
            any = true;
        }
    return any;
}

int32_t TMapDoc::SelectedCount() const {
    int32_t n = 0;
    for (const auto& o : Objects)
        if (o->Selected) ++n;
    return n;
}

uint64_t TMapDoc::SelectionHash() const {
    // Combines the ids of the selected objects in document order, so the order of picking has no
    // influence. An empty selection gives the start value. It works on whole ids rather than
    // bytes, and different selections may in principle share a hash.
    uint64_t h = FnvOffsetBasis;
    for (const auto& o : Objects)
        if (o->Selected) h = (h ^ static_cast<uint64_t>(static_cast<int64_t>(o->Id))) * FnvPrime;
    return h;
}

// ---- layer and table

TLayerDef* TMapDoc::LayerOf(const TMapObject* obj) const {
    return obj ? Template->LayerByNo(obj->Layer) : nullptr;
}

TTableDef* TMapDoc::TableOf(const TMapObject* obj) const {
    if (!obj) return nullptr;
    // A table named on the object itself takes precedence. If that name is unknown the result is
    // nullptr, without falling back to the layer's table.
    if (!obj->Table.empty()) return Template->TableByName(obj->Table);
    const TLayerDef* layer = LayerOf(obj);
    if (!layer || layer->table.empty()) return nullptr;
    return Template->TableByName(layer->table);
}

// ---- field values

void TMapDoc::GetFieldValue(std::string& value, const TMapObject* obj, const std::string& name) const {
    // Without a table or a matching field there is no definition, and the attribute of that name
    // is read.
    const TTableDef* table = TableOf(obj);
    FieldValueByDef(value, obj, table ? table->FieldByName(name) : nullptr, name);
}

std::string TMapDoc::GetFieldValue(const TMapObject* obj, const std::string& name) const {
    std::string value;
    GetFieldValue(value, obj, name);
    return value;
}

void TMapDoc::FieldValueByDef(std::string& value, const TMapObject* obj, const TFieldDef* def,
                              const std::string& name) const {
    // For callers that already hold the field definition. The value is cleared first, so a null
    // object gives an empty text rather than what the caller's string held before.
    value.clear();
    if (!obj) return;
    if (def && !def->bind.empty() && ReadBound(*Template, obj, def->bind, value)) return;
    value = obj->GetAttrValue(name);
}

void TMapDoc::SetFieldValue(TMapObject* obj, const std::string& name, const std::string& value) {
    if (!obj) return;
    // With automatic filling off, the value is stored and no dependent rule runs.
    if (!AutoFill) {
        StoreFieldValue(obj, name, value);
        return;
    }
    // Compares what the field reads before and after, not the text passed in. Writing "abc" to a
    // height field of a point without height reads empty both times, so no rules run.
    const std::string before = GetFieldValue(obj, name);
    StoreFieldValue(obj, name, value);
    if (GetFieldValue(obj, name) != before) RunDependentRules(obj, name);
}

void TMapDoc::StoreFieldValue(TMapObject* obj, const std::string& name, const std::string& value) {
    SetModified(true);
    if (!obj) return;
    const TTableDef* table = TableOf(obj);
    const TFieldDef* def = table ? table->FieldByName(name) : nullptr;
    // A bound property takes the value when the binding fits the object; otherwise it becomes an
    // attribute.
    if (def && !def->bind.empty() && WriteBound(*Template, obj, def->bind, value)) return;
    obj->SetAttrValue(name, value);
}

// ---- point properties through their fields

namespace {
std::string FirstFieldBoundTo(const TTableDef* table, const char* bind) {
    // The first field in table order is used when several are bound to the same property; empty
    // when there is none.
    if (!table) return {};
    for (const auto& f : table->Fields)
        if (f->bind == bind) return f->name;
    return {};
}
} // namespace

std::string TMapDoc::PointCodeFieldName(const TMapObject* obj) const {
    return FirstFieldBoundTo(TableOf(obj), "point.code");
}

namespace {
// Through the first field bound to the property, so that dependent rules run; else directly.
void SetPointProperty(TMapDoc& doc, TMapPoint* point, const char* bind, std::string TMapPoint::*member,
                      const std::string& value) {
    if (!point) return;
    // The field is looked up in the point's own table, so the same property may go through
    // differently named fields on different layers.
    const std::string field = FirstFieldBoundTo(doc.TableOf(point), bind);
    if (!field.empty()) {
        doc.SetFieldValue(point, field, value);
        return;
    }
    point->*member = value;
    // This path bypasses SetFieldValue, so the document has to be marked as modified here.
    doc.SetModified(true);
}
} // namespace

void TMapDoc::SetPointCode(TMapPoint* point, const std::string& code) {
    SetPointProperty(*this, point, "point.code", &TMapPoint::Code, code);
}

void TMapDoc::SetPointNo(TMapPoint* point, const std::string& no) {
    SetPointProperty(*this, point, "point.no", &TMapPoint::No, no);
}

void TMapDoc::SetPointDesc(TMapPoint* point, const std::string& desc) {
    SetPointProperty(*this, point, "point.desc", &TMapPoint::Desc, desc);
}

void TMapDoc::MovePointCodeAttrs(TMapObject* obj) {
    // Moves values kept as attributes under the names of fields bound to code or description into
    // the point's properties. ReadBound reads those fields from the properties, so a value left in
    // an attribute would not be seen. Does nothing for other classes or without a table.
    auto* p = As<TMapPoint>(obj);
    const TTableDef* table = p ? TableOf(p) : nullptr;
    if (!table) return;
    bool changed = false;
    for (const auto& f : table->Fields) {
        std::string* target = f->bind == "point.code"   ? &p->Code
                              : f->bind == "point.desc" ? &p->Desc
                                                        : nullptr;
        if (!target) continue;
        // Every line of that name goes, so a repaired map keeps no stale copy of the value.
        for (int32_t i = p->Attrs.IndexOfName(f->name); i >= 0; i = p->Attrs.IndexOfName(f->name)) {
            // A property that already has a value wins. Otherwise the first non-empty line fills
            // it: with an empty Code, the lines "K=" and "K=12" give 12, and both are deleted.
            if (target->empty()) *target = p->Attrs.ValueFromIndex(i);
            p->Attrs.Delete(i);
            changed = true;
        }
    }
    if (changed) SetModified(true);
}

void TMapDoc::MigratePointCodeAttrs() {
    for (auto& o : Objects) MovePointCodeAttrs(o.get());
}

// ---- display properties

TSymbol* TMapDoc::SymbolOf(const TMapObject* obj) const {
    if (auto* s = dynamic_cast<const TSymbolEnt*>(obj)) return Template->SymbolById(s->Sym);
    if (auto* p = dynamic_cast<const TMapPoint*>(obj)) {
        // For a point, a symbol set by a style rule comes before its own. If the rule's symbol id
        // is unknown, the point's own is used.
        TResolvedStyle style;
        ResolvedStyleOf(style, p);
        if (!style.Symbol.empty())
            if (TSymbol* s = Template->SymbolById(style.Symbol)) return s;
        return Template->SymbolById(p->Sym);
    }
    return nullptr;
}

void TMapDoc::LabelTextOf(std::string& text, const TMapObject* obj) const {
    text.clear();
    if (!obj) return;
    // A text is its own label, whatever its layer says.
    if (auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        text = t->Text;
        return;
    }
    const TLayerDef* layer = LayerOf(obj);
    if (!layer || layer->labelField.empty()) return;
    // An expression is not evaluated here: its result is read from LabelText, which must have been
    // computed beforehand. A plain field name is read directly.
    if (IsFieldExpression(layer->labelField))
        text = obj->LabelText;
    else
        GetFieldValue(text, obj, layer->labelField);
}

void TMapDoc::ShownLabelTextOf(std::string& text, const TMapObject* obj) const {
    text.clear();
    if (!obj) return;
    // The layer's label switch applies to other objects but not to texts, whose content is always
    // returned.
    if (!dynamic_cast<const TTextEnt*>(obj)) {
        const TLayerDef* layer = LayerOf(obj);
        if (!layer || !layer->labelShow) return;
    }
    LabelTextOf(text, obj);
}

void TMapDoc::ResolvedStyleOf(TResolvedStyle& style, const TMapObject* obj) const {
    // Each rule of the layer may test a different field, so the value is read from the object rule
    // by rule.
    ResolveStyle(style, LayerOf(obj), [&](const TStyleRule& r) { return GetFieldValue(obj, r.field); });
}

void TMapDoc::ResolvedStyleForValue(TResolvedStyle& style, const TLayerDef* layer,
                                    const std::string& fieldName, const std::string& value) const {
    // Resolves the style as for an object in which just this one field is filled; rules on other
    // fields see an empty value and may still match it.
    ResolveStyle(style, layer, [&](const TStyleRule& r) {
        return SameTextAscii(r.field, fieldName) ? value : std::string();
    });
}

TTextStyle& TMapDoc::EffectiveTextStyle(const TMapObject* obj, TTextStyle& style) const {
    // Looks for a style in this order: the object's own, the last matching rule of the layer, the
    // layer's, then fixed defaults. The object's own text format is laid over the result.
    const TTextStyle* candidate = nullptr;
    // An unknown style id leaves candidate null, so the layer gets its turn.
    if (obj && !obj->Style.empty()) candidate = Template->TextStyleById(obj->Style);
    const TLayerDef* layer = LayerOf(obj);
    if (!candidate && layer) {
        // The last matching rule decides, even one naming no style.
        for (const auto& rule : layer->Rules)
            if (!rule->textStyle.empty() &&
                StyleRuleValueMatches(GetFieldValue(obj, rule->field), rule->value))
                candidate = Template->TextStyleById(rule->textStyle);
        if (!candidate) candidate = Template->TextStyleById(layer->textStyle);
    }
    if (candidate) {
        style.id = candidate->id;
        style.font = candidate->font;
        style.height = candidate->height;
        style.italic = candidate->italic;
        style.bold = candidate->bold;
        style.underline = candidate->underline;
        style.strikeout = candidate->strikeout;
    } else {
        style.id.clear();
        style.font = "Arial";
        style.height = 2.0;
        style.italic = style.bold = style.underline = style.strikeout = false;
    }
    // Font and height replace the style's when they are set. The four switches are always taken
    // over, so an object's own format can also turn off the bold of its style.
    if (obj && obj->TextFormat.Own) {
        const TTextFormat& f = obj->TextFormat;
        if (!f.Font.empty()) style.font = f.Font;
        if (f.Height > 0) style.height = f.Height;
        style.italic = f.Italic;
        style.bold = f.Bold;
        style.underline = f.Underline;
        style.strikeout = f.StrikeOut;
    }
    return style;
}

// ---- follow-up after a change

void TMapDoc::AfterObjectChanged(TMapObject* obj, bool noNumber) {
    // The order matters: code and description must be in their properties before the rules read
    // them, and coordinates are rounded before the rules run. The geometry notice comes last, when
    // the object has its final state.
    if (!obj) return;
    MovePointCodeAttrs(obj);
    RoundObjectCoordinates(obj);
    RunAutoRules(obj, arEdited);
    if (auto* tin = As<TTinEnt>(obj)) {
        tin->Name = UniqueTinName(tin->Name, tin);
        // Noted after renaming, so the register receives the final name.
        if (TinNames) TinNames->Note(tin);
    }
    auto* p = As<TMapPoint>(obj);
    // A point that already has a number keeps it; noNumber lets the caller leave a point
    // unnumbered.
    if (p && p->No.empty() && !noNumber) {
        p->No = NewPointNumber(p->Layer);
        // Rules may depend on the number.
        if (!p->No.empty()) RunAutoRules(obj, arEdited);
    }
    ObjectGeometryChanged(obj);
}

bool TMapDoc::RoundObjectCoordinates(TMapObject* obj) {
    // Points, texts and symbols round their own position. Lines, arcs and TINs round the points
    // they refer to, using the step of their own layer, so other objects sharing those points move
    // with them.
    const TLayerDef* layer = LayerOf(obj);
    if (!layer || !(layer->coordStep > 0)) return false;
    const double step = layer->coordStep;
    bool changed = false;
    // An id that occurs again, as TIN corners do, finds its point already rounded and causes no
    // second notice.
    auto roundIds = [&](const TIdArray& ids) {
        for (int32_t id : ids)
            if (TMapPoint* p = FindPointById(id); p && RoundPair(p->X, p->Y, step)) {
                changed = true;
                ObjectGeometryChanged(p);
            }
    };
    if (auto* p = As<TMapPoint>(obj))
        changed = RoundPair(p->X, p->Y, step);
    else if (auto* t = As<TTextEnt>(obj))
        changed = RoundPair(t->X, t->Y, step);
    else if (auto* s = As<TSymbolEnt>(obj))
        changed = RoundPair(s->X, s->Y, step);
    else if (auto* poly = As<TPolyEnt>(obj)) {
        for (const TIdArray& ring : poly->Rings) roundIds(ring);
    } else if (auto* arc = As<TArcEnt>(obj))
        roundIds(arc->Pts);
    else if (auto* tin = As<TTinEnt>(obj))
        roundIds(tin->Tris);
    // Besides the moved points, the object itself is reported, since its shape follows from them.
    if (changed) {
        SetModified(true);
        ObjectGeometryChanged(obj);
    }
    return changed;
}

bool TMapDoc::RoundAllCoordinates() {
    // Only a layer with a step rounds: without one the walk over a large map is skipped.
    if (std::none_of(Template->Layers.begin(), Template->Layers.end(),
                     [](const auto& layer) { return layer->coordStep > 0; }))
        return false;
    bool any = false;
    // The |= evaluates its right side for each object; a short-circuiting || would stop rounding
    // after the first change.
    for (auto& o : Objects) any |= RoundObjectCoordinates(o.get());
    return any;
}

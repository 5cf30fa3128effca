/*
 * Converts a template to and from one XML element, and builds copying, text output and file access
 * on that conversion. Many writers leave out a value that the matching reader assumes when the
 * attribute is missing, so such a pair has to keep the same default. SaveTemplateXml walks the
 * template's lists and hands their items to the writers; LoadTemplateXml resets the template,
 * appends items section by section and ends with a pass over the loaded data. Assign copies by
 * writing to a scratch document and reading it back, so a field handled on one side only is lost
 * in copies as well as in files.
 */
#include "model/uTemplateFile.h"

#include "model/uFiles.h"
#include "model/uOldFields.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>

namespace {
// ---- writing -------------------------------------------------------------------------------

void Str(pugi::xml_node e, const char* name, const std::string& v) {
    SetAttr(e, name, v);
}
// Four decimals apply unless the caller asks for another number, as WriteCheckRule does. The
// choice affects Assign as well as files, since both go through this text form.
void Num(pugi::xml_node e, const char* name, double v, int32_t decimals = 4) {
    SetFloatAttr(e, name, v, decimals);
}
void Int(pugi::xml_node e, const char* name, int32_t v) {
    SetIntAttr(e, name, v);
}
void Bool(pugi::xml_node e, const char* name, bool v) {
    SetBoolAttr(e, name, v);
}
// For flags that are on by default: true writes nothing and false writes "0". The reader therefore
// has to supply true for a missing attribute, as ReadLayer does for print, fillPrint, labelShow
// and visible, and ReadCheckRule for enabled. With a reader default of false, a stored true could
// not be recovered.
void OffIf(pugi::xml_node e, const char* name, bool v) {
    if (!v) SetAttr(e, name, "0");
}
void Color(pugi::xml_node e, const char* name, int32_t c) {
    SetAttr(e, name, ColorToHex(static_cast<TColor>(c)));
}
// A negative number means that no colour is set. Zero is a real colour and has to be written, so
// the test is >= 0 and not a test for nonzero. For fillPrintColor, for example, the missing
// attribute then reads back as -1.
void ColorIfSet(pugi::xml_node e, const char* name, int32_t c) {
    if (c >= 0) Color(e, name, c);
}

// Pattern elements go out in list order, and ReadLineType appends them in document order, so the
// sequence of the pattern survives. Decos and parallels follow under the same parent without
// wrapper elements, because the reader sorts the children by element name.
void WriteLineType(pugi::xml_node parent, const TLineType& lt) {
    pugi::xml_node e = AddChild(parent, "LineType");
    Str(e, "id", lt.id);
    Str(e, "description", lt.description);
    for (const TLtElem& el : lt.Elems) {
        switch (el.kind) {
        case ltDash:
            Num(AddChild(e, "Dash"), "l", el.l);
            break;
        case ltGap:
            Num(AddChild(e, "Gap"), "l", el.l);
            break;
        case ltDot:
            AddChild(e, "Dot");
            break;
        case ltText: {
            pugi::xml_node t = AddChild(e, "Text");
            Str(t, "t", el.t);
            Num(t, "h", el.h);
            Num(t, "dx", el.dx);
            Num(t, "dy", el.dy);
            break;
        }
        case ltSym: {
            pugi::xml_node s = AddChild(e, "Sym");
            Str(s, "id", el.id);
            // The omitted values are the ones the reader fills in: 1 for scale and 0 for the
            // others. With scale 0.5, dx 0, dy 0 and width 2, only id, scale and width are
            // written, and both offsets read back as 0.
            if (el.scale != 1) Num(s, "scale", el.scale);
            if (el.dx != 0) Num(s, "dx", el.dx);
            if (el.dy != 0) Num(s, "dy", el.dy);
            if (el.width != 0) Num(s, "width", el.width);
            break;
        }
        default:
            break; // an unknown kind has no XML form
        }
    }
    for (const TLtDeco& d : lt.Decos) {
        pugi::xml_node x = AddChild(e, "Deco");
        Str(x, "at", LtDecoAtName(d.at));
        if (d.back) Str(x, "dir", "back");
        // The size field has two meanings: the height of a text deco, written as h, and the scale
        // of a symbol deco, written as scale. The kind attribute is written for text alone, so a
        // deco without it is read as a symbol.
        if (d.isText) {
            Str(x, "kind", "text");
            Str(x, "t", d.t);
            Num(x, "h", d.size);
        } else {
            Str(x, "id", d.id);
            if (d.size != 1) Num(x, "scale", d.size);
        }
        if (d.dx != 0) Num(x, "dx", d.dx);
        if (d.dy != 0) Num(x, "dy", d.dy);
        if (d.width != 0) Num(x, "width", d.width);
        SetFlagIfSet(x, "gap", d.gap);
    }
    for (double off : lt.Parallels) Num(AddChild(e, "Parallel"), "d", off);
}

// The mask colour is written only along with the mask itself; a colour held by an element whose
// mask is off is not stored.
void WriteMask(pugi::xml_node x, const TSymElem& el) {
    if (!el.mask) return;
    Str(x, "mask", "1");
    ColorIfSet(x, "maskColor", el.maskColor);
}

// The fields x1 and y1 serve several shapes: the first point of a line, the centre of a circle or
// arc, and the position of a text. Only the line writes them under those names; the others use x
// and y, which ReadSymbol maps back to the same fields.
void WriteSymbol(pugi::xml_node parent, const TSymbol& sym) {
    pugi::xml_node e = AddChild(parent, "Symbol");
    Str(e, "id", sym.id);
    SetAttrIfSet(e, "code", sym.code);
    Str(e, "name", sym.name);
    if (sym.size != 0) Num(e, "size", sym.size);
    if (sym.lineWidth > 0) Num(e, "lineWidth", sym.lineWidth);
    for (const TSymElem& el : sym.Elems) {
        // Null until a case creates its element, so a kind that falls to the default branch adds
        // nothing to the symbol.
        pugi::xml_node x;
        switch (el.kind) {
        case seLine:
            x = AddChild(e, "Line");
            Num(x, "x1", el.x1);
            Num(x, "y1", el.y1);
            Num(x, "x2", el.x2);
            Num(x, "y2", el.y2);
            break;
        case seCircle:
        case seArc:
            x = AddChild(e, el.kind == seCircle ? "Circle" : "Arc");
            Num(x, "x", el.x1);
            Num(x, "y", el.y1);
            Num(x, "r", el.r);
            if (el.kind == seArc) {
                Num(x, "a1", el.a1);
                Num(x, "a2", el.a2);
            }
            Bool(x, "fill", el.fill);
            WriteMask(x, el);
            break;
        case sePolygon:
            x = AddChild(e, "Polygon");
            Str(x, "pts", FormatPtsText(el.pts));
            Bool(x, "fill", el.fill);
            WriteMask(x, el);
            break;
        case sePolyline:
            Str(AddChild(e, "Polyline"), "pts", FormatPtsText(el.pts));
            break;
        case seText:
            x = AddChild(e, "Text");
            Num(x, "x", el.x1);
            Num(x, "y", el.y1);
            if (el.angle != 0) Num(x, "angle", el.angle);
            if (el.h > 0) Num(x, "h", el.h);
            Int(x, "halign", el.halign);
            Int(x, "valign", el.valign);
            Str(x, "text", el.text);
            SetFlagIfSet(x, "keepAngle", el.keepAngle);
            break;
        default:
            break;
        }
    }
}

void WriteTable(pugi::xml_node parent, const TTableDef& t) {
    pugi::xml_node e = AddChild(parent, "Table");
    Str(e, "id", t.id);
    Str(e, "name", t.name);
    for (const auto& f : t.Fields) {
        pugi::xml_node x = AddChild(e, "Field");
        // The field type here and the auto rule's time below are stored as names. FieldTypeName
        // and AutoWhenName are the counterparts of ParseFieldType and ParseAutoWhen in ReadTable,
        // so a new enum value needs support in both directions.
        Str(x, "name", f->name);
        Str(x, "type", FieldTypeName(f->type));
        Bool(x, "required", f->required);
        SetAttrIfSet(x, "codeList", f->codeList);
        SetAttrIfSet(x, "bind", f->bind);
        SetFlagIfSet(x, "system", f->system);
        SetAttrIfSet(x, "description", f->description);
        SetAttrIfSet(x, "editor", f->editor);
        SetFlagIfSet(x, "shared", f->shared);
        SetAttrIfSet(x, "gmlName", f->gmlName);
    }
    for (const auto& a : t.Autos) {
        pugi::xml_node x = AddChild(e, "Auto");
        Str(x, "field", a->field);
        Str(x, "value", a->value);
        Str(x, "when", AutoWhenName(a->when));
    }
}

// Conditions such as fillLevel != 0 or coordStep > 0 pair with a default in ReadLayer. Changing
// only the default there would give a new meaning to templates already stored without the
// attribute, so the two belong together.
void WriteLayer(pugi::xml_node parent, const TLayerDef& l) {
    pugi::xml_node e = AddChild(parent, "Layer");
    Int(e, "no", l.no);
    Str(e, "name", l.name);
    Str(e, "geometry", LayerGeomName(l.geometry));
    SetAttrIfSet(e, "table", l.table);
    Color(e, "color", l.color);
    Str(e, "lineType", l.lineType);
    Num(e, "lineWidth", l.lineWidth);
    Str(e, "textStyle", l.textStyle);
    if (l.fill != fmNone) Str(e, "fill", FillModeName(l.fill));
    Color(e, "fillColor", l.fillColor);
    SetAttrIfSet(e, "hatch", l.hatch);
    if (l.fillTransparency > 0) Int(e, "fillTransparency", l.fillTransparency);
    if (l.fillLevel != 0) Int(e, "fillLevel", l.fillLevel);
    if (l.drawLevel != 0) Int(e, "drawLevel", l.drawLevel);
    OffIf(e, "print", l.print);
    if (l.printColor != 0) Color(e, "printColor", l.printColor);
    OffIf(e, "fillPrint", l.fillPrint);
    ColorIfSet(e, "fillPrintColor", l.fillPrintColor);
    Str(e, "export", l.export_);
    SetAttrIfSet(e, "labelField", l.labelField);
    OffIf(e, "labelShow", l.labelShow);
    // Only 1 and 2 have a text form. Zero, like any other number, writes nothing and reads back as
    // 0.
    if (l.labelJustify == 1)
        Str(e, "labelJustify", "center");
    else if (l.labelJustify == 2)
        Str(e, "labelJustify", "right");
    SetAttrIfSet(e, "labelFrame", l.labelFrame);
    SetAttrIfSet(e, "openingMark", l.openingMark);
    SetAttrIfSet(e, "pointSymbolField", l.pointSymbolField);
    SetAttrIfSet(e, "dxfField", l.dxfField);
    // The offsets are stored for point layers alone. For other geometries the attributes are
    // absent, and reading gives 0.8 and 0.
    if (l.geometry == lgPoint) {
        Num(e, "labelDx", l.labelDx);
        Num(e, "labelDy", l.labelDy);
    }
    SetAttrIfSet(e, "defaultObjFels", l.defaultObjFels);
    SetAttrIfSet(e, "defaultSymbol", l.defaultSymbol);
    if (l.coordStep > 0) Num(e, "coordStep", l.coordStep);
    SetAttrIfSet(e, "defaultPointCode", l.defaultPointCode);
    SetAttrIfSet(e, "pointNo", l.pointNo);
    SetAttrIfSet(e, "pointLabels", l.pointLabels);
    // Here the unset value is -1 and layer number 0 is written, while numbers such as fillLevel
    // and coordStep use 0 as the value to leave out.
    if (l.vertexLayer >= 0) Int(e, "vertexLayer", l.vertexLayer);
    SetAttrIfSet(e, "labelBelow", l.labelBelow);
    SetFlagIfSet(e, "labelInView", l.labelInView);
    SetFlagIfSet(e, "change", l.change);
    SetAttrIfSet(e, "changeLineType", l.changeLineType);
    if (l.changeLineWidth > 0) Num(e, "changeLineWidth", l.changeLineWidth);
    SetAttrIfSet(e, "changeHideOn", l.changeHideOn);
    SetAttrIfSet(e, "hideEdgesOn", l.hideEdgesOn);
    SetAttrIfSet(e, "labelAvoid", l.labelAvoid);
    OffIf(e, "visible", l.visible);
    SetFlagIfSet(e, "locked", l.locked);
    for (const auto& r : l.Rules) {
        pugi::xml_node x = AddChild(e, "Rule");
        Str(x, "field", r->field);
        Str(x, "value", r->value);
        SetAttrIfSet(x, "color", r->color);
        SetAttrIfSet(x, "lineType", r->lineType);
        // A style rule marks an unset number with -1, so it can state a width of 0 or a
        // transparency of 0 explicitly: 0 is written, -1 is not. The layer's own fillTransparency
        // differs, as 0 is left out there.
        if (r->lineWidth >= 0) Num(x, "lineWidth", r->lineWidth);
        SetAttrIfSet(x, "fill", r->fill);
        SetAttrIfSet(x, "fillColor", r->fillColor);
        SetAttrIfSet(x, "hatch", r->hatch);
        SetAttrIfSet(x, "symbol", r->symbol);
        SetAttrIfSet(x, "textStyle", r->textStyle);
        if (r->fillTransparency >= 0) Int(x, "fillTransparency", r->fillTransparency);
    }
}

// The array is indexed by TPointLabelKind, and the loop writes one Label per index with the key
// text of its kind. ReadPointLabel finds the slot again by that key, so the order of the Label
// elements does not matter on loading.
void WritePointLabels(pugi::xml_node parent, const TTemplate& t) {
    pugi::xml_node e = AddChild(parent, "PointLabels");
    for (int k = 0; k < PointLabelKindCount; ++k) {
        const TPointLabelDef& d = t.PointLabels[k];
        pugi::xml_node x = AddChild(e, "Label");
        Str(x, "kind", PointLabelKindKey(static_cast<TPointLabelKind>(k)));
        Bool(x, "show", d.show);
        ColorIfSet(x, "color", d.color);
        Int(x, "size", d.size);
        if (d.maxScale > 0) Num(x, "maxScale", d.maxScale);
        // Only the plZ label stores its decimals. On loading, the other kinds keep the number that
        // SetDefaults gave them.
        if (k == plZ) Int(x, "decimals", d.decimals);
    }
}

// Each attribute is written without comparing it to a default. A stored template therefore keeps
// its settings even if InitOrthoDimDef is changed later.
void WriteOrthoDim(pugi::xml_node parent, const TOrthoDimDef& o) {
    pugi::xml_node e = AddChild(parent, "OrthoDim");
    Str(e, "arrowRight", o.arrowRight);
    Str(e, "arrowLeft", o.arrowLeft);
    Str(e, "perpSymbol", o.perpSymbol);
    Str(e, "extSymbol", o.extSymbol);
    Int(e, "arrowLayer", o.arrowLayer);
    Int(e, "perpLayer", o.perpLayer);
    Int(e, "extLayer", o.extLayer);
    Int(e, "baseLayer", o.baseLayer);
    Int(e, "pointLayer", o.pointLayer);
    Int(e, "footLayer", o.footLayer);
    Int(e, "lineLayer", o.lineLayer);
    Int(e, "absLayer", o.absLayer);
    Int(e, "ordLayer", o.ordLayer);
    Int(e, "prec", o.prec);
    Num(e, "offset", o.offset);
    Num(e, "overrun", o.overrun);
}

void WriteChangeView(pugi::xml_node parent, const TChangeViewDef& c) {
    pugi::xml_node e = AddChild(parent, "ChangeView");
    Num(e, "newLineWidth", c.newLineWidth);
    Bool(e, "newTextBold", c.newTextBold);
    Str(e, "ceasedSymbol", c.ceasedSymbol);
    Bool(e, "drawCeasedLines", c.drawCeasedLines);
    Int(e, "ceasedTextLayer", c.ceasedTextLayer);
    Bool(e, "ceasedTextStrike", c.ceasedTextStrike);
    // This colour and pointLayers do not take their fallback from InitChangeViewDef when read: a
    // missing colour gives -1 and a missing list gives an empty one. An unset value thus stays
    // unset after a round trip, whatever the defaults hold.
    ColorIfSet(e, "newPointColor", c.newPointColor);
    SetAttrIfSet(e, "pointLayers", c.pointLayers);
}

// Stab and Kind entries both consist of a code and a name, so one writer serves them. The element
// name passed in has to be one that ReadPointCodeGroup tests for, or the entries are ignored on
// loading.
void WriteCodeItems(pugi::xml_node e, const char* element, const std::vector<TPointCodeItem>& items) {
    for (const TPointCodeItem& i : items) {
        pugi::xml_node x = AddChild(e, element);
        Str(x, "code", i.code);
        Str(x, "name", i.name);
    }
}

// Ranks, stabs, kinds and symbols are all direct children of the group and are told apart by
// element name. The Symbol element here ties a rank, stab and kind to a code and has nothing in
// common with the drawing elements under Symbols; the different parents keep the two apart.
void WritePointCodeGroup(pugi::xml_node parent, const TPointCodeGroup& g) {
    pugi::xml_node e = AddChild(parent, "Group");
    Str(e, "id", g.id);
    Str(e, "name", g.name);
    Str(e, "tables", g.tables);
    Str(e, "rankName", g.rankName);
    Str(e, "stabName", g.stabName);
    Str(e, "kindName", g.kindName);
    for (const auto& r : g.Ranks) {
        pugi::xml_node x = AddChild(e, "Rank");
        Str(x, "code", r->code);
        Str(x, "name", r->name);
        SetAttrIfSet(x, "objFels", r->objFels);
        SetAttrIfSet(x, "objFelsDefault", r->objFelsDefault);
        SetAttrIfSet(x, "stab", r->stab);
        SetAttrIfSet(x, "kind", r->kind);
    }
    WriteCodeItems(e, "Stab", g.Stabs);
    WriteCodeItems(e, "Kind", g.Kinds);
    for (const TPointCodeSymbol& s : g.SymbolItems) {
        pugi::xml_node x = AddChild(e, "Symbol");
        SetAttrIfSet(x, "rank", s.rank);
        SetAttrIfSet(x, "stab", s.stab);
        SetAttrIfSet(x, "kind", s.kind);
        Str(x, "code", s.code);
    }
}

void WriteCheckRule(pugi::xml_node parent, const TCheckRule& r) {
    pugi::xml_node e = AddChild(parent, "Rule");
    Str(e, "id", r.id);
    Str(e, "name", r.name);
    if (r.no > 0) Int(e, "no", r.no);
    Str(e, "check", r.check);
    Str(e, "layers", r.layers);
    SetAttrIfSet(e, "layers2", r.layers2);
    SetFlagIfSet(e, "negate", r.negate);
    SetAttrIfSet(e, "expr", r.expr);
    Str(e, "severity", r.severity ? "error" : "warning");
    OffIf(e, "enabled", r.enabled);
    // The attribute's name depends on the kind of check, so writer and reader both have to derive
    // it with CheckRuleTolKey from the same check text. Six decimals are requested because a small
    // tolerance such as 0.00002 would round to zero at four. Zero and negative values are left out
    // and read back as 0.
    if (r.tolerance > 0) Num(e, CheckRuleTolKey(r.check), r.tolerance, 6);
    SetAttrIfSet(e, "changeTypes", r.changeTypes);
    SetAttrIfSet(e, "fix", r.fix);
}

// ---- reading -------------------------------------------------------------------------------

bool HasAttr(pugi::xml_node e, const char* name) {
    return static_cast<bool>(e.attribute(name));
}

// missingDef when the attribute is absent, badDef when it is present but not "#RRGGBB".
int32_t ReadColor(pugi::xml_node e, const char* name, int32_t missingDef, int32_t badDef) {
    // ReadLayer passes 0xC0C0C0 and 0 for fillColor: no attribute gives 0xC0C0C0, while
    // fillColor="red" is present but not in hex form and gives 0. The casts carry -1 through
    // TColor and back, so fillPrintColor can use it as its unset value.
    if (!HasAttr(e, name)) return missingDef;
    return static_cast<int32_t>(HexToColor(GetAttr(e, name), static_cast<TColor>(badDef)));
}

// The comparison is exact and case-sensitive. A flag read this way, such as labelInView or gap, is
// on for "1" alone; "true" or "yes" leaves it off.
bool IsExactly(pugi::xml_node e, const char* name, const char* value) {
    return GetAttr(e, name) == value;
}

// Visits the items of one section in document order; a second section of the same name is not
// looked at. If the section is missing, s is a null node, and the loop depends on FirstChild
// giving a null node for it, so that it ends without calling fn.
template <class Fn> void ForEachItem(pugi::xml_node root, const char* section, const char* item, Fn fn) {
    pugi::xml_node s = FirstChild(root, section);
    for (pugi::xml_node x = FirstChild(s, item); x; x = NextSibling(x, item)) fn(x);
}

// Hands over each child with its local name, so one callback can sort children of different kinds.
// The callback must leave x in the tree, because the next sibling is looked up from it after the
// call.
template <class Fn> void ForEachElement(pugi::xml_node parent, Fn fn) {
    for (pugi::xml_node x = FirstChild(parent); x; x = NextSibling(x)) fn(x, NodeLocalName(x));
}

// As in the other item readers, the object is filled completely before push_back passes ownership
// to the template, so an exception halfway leaves no partly filled entry in the list.
void ReadTextStyle(TTemplate& t, pugi::xml_node x) {
    auto s = std::make_unique<TTextStyle>();
    s->id = GetAttr(x, "id");
    s->font = GetAttr(x, "font", "Arial");
    s->height = GetFloatAttr(x, "height", 2);
    s->italic = GetBoolAttr(x, "italic", false);
    s->bold = GetBoolAttr(x, "bold", false);
    s->underline = GetBoolAttr(x, "underline", false);
    s->strikeout = GetBoolAttr(x, "strikeout", false);
    t.TextStyles.push_back(std::move(s));
}

void ReadLineType(TTemplate& t, pugi::xml_node x) {
    auto lt = std::make_unique<TLineType>();
    lt->id = GetAttr(x, "id");
    lt->description = GetAttr(x, "description");
    // One pass fills three lists. Parallel and Deco have lists of their own, and the remaining
    // known names become pattern elements, so mixing the three groups in the file does no harm as
    // long as each group keeps its own order.
    ForEachElement(x, [&](pugi::xml_node c, std::string_view n) {
        if (n == "Parallel") {
            lt->Parallels.push_back(GetFloatAttr(c, "d", 0));
        } else if (n == "Deco") {
            TLtDeco d;
            TryParseLtDecoAt(GetAttr(c, "at"), d.at);
            d.back = IsExactly(c, "dir", "back");
            d.isText = IsExactly(c, "kind", "text");
            d.t = GetAttr(c, "t");
            d.id = GetAttr(c, "id");
            // The kind has to be known first, because it selects the attribute: h for text, scale
            // for a symbol, and 1 if that one is missing. With kind="text" and h="2.5" the size is
            // 2.5, and a scale attribute on the same element is ignored.
            d.size = GetFloatAttr(c, d.isText ? "h" : "scale", 1);
            d.dx = GetFloatAttr(c, "dx", 0);
            d.dy = GetFloatAttr(c, "dy", 0);
            d.width = GetFloatAttr(c, "width", 0);
            d.gap = IsExactly(c, "gap", "1");
            lt->Decos.push_back(std::move(d));
        } else {
            TLtElem e;
            if (n == "Dash" || n == "Gap") {
                e.kind = n == "Dash" ? ltDash : ltGap;
                e.l = GetFloatAttr(c, "l", 0);
            } else if (n == "Dot") {
                e.kind = ltDot;
            } else if (n == "Text") {
                e.kind = ltText;
                e.t = GetAttr(c, "t");
                e.h = GetFloatAttr(c, "h", 1);
                e.dx = GetFloatAttr(c, "dx", 0);
                e.dy = GetFloatAttr(c, "dy", 0);
            } else if (n == "Sym") {
                e.kind = ltSym;
                e.id = GetAttr(c, "id");
                e.scale = GetFloatAttr(c, "scale", 1);
                e.dx = GetFloatAttr(c, "dx", 0);
                e.dy = GetFloatAttr(c, "dy", 0);
                e.width = GetFloatAttr(c, "width", 0);
            } else {
                // Leaves only the callback, so the following children are still read. It also
                // skips the push_back below, which would otherwise add an element for a name that
                // has no meaning here.
                return;
            }
            lt->Elems.push_back(std::move(e));
        }
    });
    t.LineTypes.push_back(std::move(lt));
}

void ReadHatch(TTemplate& t, pugi::xml_node x) {
    auto h = std::make_unique<THatch>();
    h->id = GetAttr(x, "id");
    // The braces fill each hatch line by position, so angle, spacing and offset have to stay in
    // the order in which the line type declares them. A missing spacing becomes 1, not 0, which
    // leaves a distance between the lines.
    for (pugi::xml_node c = FirstChild(x, "HLine"); c; c = NextSibling(c, "HLine"))
        h->Lines.push_back(
            {GetFloatAttr(c, "angle", 0), GetFloatAttr(c, "spacing", 1), GetFloatAttr(c, "offset", 0)});
    t.Hatches.push_back(std::move(h));
}

void ReadSymbol(TTemplate& t, pugi::xml_node x) {
    auto s = std::make_unique<TSymbol>();
    s->id = GetAttr(x, "id");
    s->code = GetAttr(x, "code");
    s->name = GetAttr(x, "name");
    s->size = GetFloatAttr(x, "size", 0);
    // A negative width is raised to 0, the value that WriteSymbol leaves out.
    s->lineWidth = std::max(0.0, GetFloatAttr(x, "lineWidth", 0));
    ForEachElement(x, [&](pugi::xml_node c, std::string_view n) {
        TSymElem e;
        if (n == "Line") {
            e.kind = seLine;
            e.x1 = GetFloatAttr(c, "x1", 0);
            e.y1 = GetFloatAttr(c, "y1", 0);
            e.x2 = GetFloatAttr(c, "x2", 0);
            e.y2 = GetFloatAttr(c, "y2", 0);
        } else if (n == "Circle" || n == "Arc") {
            e.kind = n == "Circle" ? seCircle : seArc;
            e.x1 = GetFloatAttr(c, "x", 0);
            e.y1 = GetFloatAttr(c, "y", 0);
            e.r = GetFloatAttr(c, "r", 0);
            if (e.kind == seArc) {
                e.a1 = GetFloatAttr(c, "a1", 0);
                e.a2 = GetFloatAttr(c, "a2", 0);
            }
            e.fill = GetBoolAttr(c, "fill", false);
        } else if (n == "Polygon" || n == "Polyline") {
            e.kind = n == "Polygon" ? sePolygon : sePolyline;
            e.pts = ParsePtsText(GetAttr(c, "pts"));
            e.fill = GetBoolAttr(c, "fill", false);
        } else if (n == "Text") {
            e.kind = seText;
            e.x1 = GetFloatAttr(c, "x", 0);
            e.y1 = GetFloatAttr(c, "y", 0);
            e.angle = GetFloatAttr(c, "angle", 0);
            e.h = std::max(0.0, GetFloatAttr(c, "h", 0));
            // Alignments are limited to 0 to 2, with 1 for a missing attribute: halign="5" becomes
            // 2 and halign="-3" becomes 0. After loading, both values are within that range
            // whatever the file says.
            e.halign = std::clamp(GetIntAttr(c, "halign", 1), 0, 2);
            e.valign = std::clamp(GetIntAttr(c, "valign", 1), 0, 2);
            e.text = GetAttr(c, "text");
            e.keepAngle = GetIntAttr(c, "keepAngle", 0) != 0;
        } else {
            return;
        }
        e.mask = GetBoolAttr(c, "mask", false);
        std::string mc = GetAttr(c, "maskColor");
        // Missing, empty and malformed colours all end as -1 here, so a mistyped mask colour
        // counts as unset. In ReadLayer, by contrast, a malformed color or fillColor becomes 0.
        e.maskColor = mc.empty() ? -1 : static_cast<int32_t>(HexToColor(mc, static_cast<TColor>(-1)));
        s->Elems.push_back(std::move(e));
    });
    t.Symbols.push_back(std::move(s));
}

void ReadCodeList(TTemplate& t, pugi::xml_node x) {
    auto c = std::make_unique<TCodeList>();
    c->id = GetAttr(x, "id");
    // The id has to be read first, since it stands in for a missing name. ReadTable and
    // ReadPointCodeGroup depend on the same order.
    c->name = GetAttr(x, "name", c->id);
    for (pugi::xml_node i = FirstChild(x, "Item"); i; i = NextSibling(i, "Item"))
        c->AddCode(GetAttr(i, "code"), GetAttr(i, "name"));
    t.CodeLists.push_back(std::move(c));
}

void ReadTable(TTemplate& t, pugi::xml_node x) {
    auto tb = std::make_unique<TTableDef>();
    tb->id = GetAttr(x, "id");
    tb->name = GetAttr(x, "name", tb->id);
    for (pugi::xml_node c = FirstChild(x, "Field"); c; c = NextSibling(c, "Field")) {
        auto f = std::make_unique<TFieldDef>();
        f->name = GetAttr(c, "name");
        f->type = ParseFieldType(GetAttr(c, "type", "string"));
        f->required = GetBoolAttr(c, "required", false);
        f->codeList = GetAttr(c, "codeList");
        f->bind = GetAttr(c, "bind");
        f->system = GetBoolAttr(c, "system", false);
        f->description = GetAttr(c, "description");
        f->editor = GetAttr(c, "editor");
        f->shared = GetBoolAttr(c, "shared", false);
        f->gmlName = GetAttr(c, "gmlName");
        // A field with the point code editor is bound to point.code even if the template does not
        // say so; the editor's name is compared without regard to case. An explicit bind takes
        // precedence. From here on, the derived binding cannot be told from one given in the file.
        if (f->bind.empty() && SameTextAscii(f->editor, "pointcode")) f->bind = "point.code";
        tb->Fields.push_back(std::move(f));
    }
    // Fields and auto rules are gathered in two separate passes over the children, so their
    // elements may be mixed within a table.
    for (pugi::xml_node c = FirstChild(x, "Auto"); c; c = NextSibling(c, "Auto")) {
        auto a = std::make_unique<TAutoRule>();
        a->field = GetAttr(c, "field");
        a->value = GetAttr(c, "value");
        a->when = ParseAutoWhen(GetAttr(c, "when", "create"));
        tb->Autos.push_back(std::move(a));
    }
    t.Tables.push_back(std::move(tb));
}

// Gives defaults not only for what WriteLayer may leave out but also for attributes it writes
// every time, such as a lineWidth of 0.18. Those come into play when the XML was not produced by
// the writer here.
void ReadLayer(TTemplate& t, pugi::xml_node x) {
    auto l = std::make_unique<TLayerDef>();
    l->no = GetIntAttr(x, "no", 0);
    l->name = GetAttr(x, "name");
    l->geometry = ParseLayerGeom(GetAttr(x, "geometry", "any"));
    l->table = GetAttr(x, "table");
    l->color = ReadColor(x, "color", 0, 0);
    l->lineType = GetAttr(x, "lineType", "folytonos");
    l->lineWidth = GetFloatAttr(x, "lineWidth", 0.18);
    l->textStyle = GetAttr(x, "textStyle");
    l->fill = ParseFillMode(GetAttr(x, "fill", "none"));
    l->fillColor = ReadColor(x, "fillColor", 0xC0C0C0, 0);
    l->hatch = GetAttr(x, "hatch");
    l->fillTransparency = GetIntAttr(x, "fillTransparency", 0);
    l->fillLevel = GetIntAttr(x, "fillLevel", 0);
    l->drawLevel = GetIntAttr(x, "drawLevel", 0);
    l->print = GetBoolAttr(x, "print", true);
    l->printColor = ReadColor(x, "printColor", 0, 0);
    l->fillPrint = GetBoolAttr(x, "fillPrint", true);
    l->fillPrintColor = ReadColor(x, "fillPrintColor", -1, -1);
    l->export_ = GetAttr(x, "export", "none");
    l->labelField = GetAttr(x, "labelField");
    l->labelShow = GetBoolAttr(x, "labelShow", true);
    std::string justify = GetAttr(x, "labelJustify");
    // Both words are matched without regard to case. Any other text, "left" included, gives 0.
    l->labelJustify = SameTextAscii(justify, "center") ? 1 : SameTextAscii(justify, "right") ? 2 : 0;
    l->labelFrame = GetAttr(x, "labelFrame");
    l->openingMark = GetAttr(x, "openingMark");
    l->pointSymbolField = GetAttr(x, "pointSymbolField");
    l->dxfField = GetAttr(x, "dxfField");
    l->labelDx = GetFloatAttr(x, "labelDx", 0.8);
    l->labelDy = GetFloatAttr(x, "labelDy", 0);
    l->defaultObjFels = GetAttr(x, "defaultObjFels");
    l->defaultSymbol = GetAttr(x, "defaultSymbol");
    l->coordStep = GetFloatAttr(x, "coordStep", 0);
    l->defaultPointCode = GetAttr(x, "defaultPointCode");
    // The rule is parsed and formatted again, so the layer holds the text that FormatPointNoRule
    // produces and not the attribute as typed. Spellings that parse to the same rule therefore end
    // up as the same text.
    l->pointNo = FormatPointNoRule(ParsePointNoRule(GetAttr(x, "pointNo")));
    l->pointLabels = GetAttr(x, "pointLabels");
    l->vertexLayer = GetIntAttr(x, "vertexLayer", -1);
    l->labelBelow = GetAttr(x, "labelBelow");
    l->labelInView = IsExactly(x, "labelInView", "1");
    l->change = IsExactly(x, "change", "1");
    l->changeLineType = GetAttr(x, "changeLineType");
    l->changeLineWidth = GetFloatAttr(x, "changeLineWidth", 0);
    l->changeHideOn = GetAttr(x, "changeHideOn");
    l->hideEdgesOn = GetAttr(x, "hideEdgesOn");
    l->labelAvoid = GetAttr(x, "labelAvoid");
    l->visible = GetBoolAttr(x, "visible", true);
    l->locked = GetBoolAttr(x, "locked", false);
    for (pugi::xml_node c = FirstChild(x, "Rule"); c; c = NextSibling(c, "Rule")) {
        auto r = std::make_unique<TStyleRule>();
        r->field = GetAttr(c, "field");
        r->value = GetAttr(c, "value");
        r->color = GetAttr(c, "color");
        r->lineType = GetAttr(c, "lineType");
        r->lineWidth = GetFloatAttr(c, "lineWidth", -1);
        r->fill = GetAttr(c, "fill");
        r->fillColor = GetAttr(c, "fillColor");
        r->hatch = GetAttr(c, "hatch");
        r->symbol = GetAttr(c, "symbol");
        r->textStyle = GetAttr(c, "textStyle");
        r->fillTransparency = GetIntAttr(c, "fillTransparency", -1);
        l->Rules.push_back(std::move(r));
    }
    t.Layers.push_back(std::move(l));
}

// Updates a slot that already exists instead of appending. Missing attributes keep the slot's
// current values, so a Label with only kind and show changes nothing else. If a kind occurs twice,
// the later element overrides the attributes it carries, and an unknown kind matches no key and is
// ignored.
void ReadPointLabel(TTemplate& t, pugi::xml_node x) {
    std::string kind = GetAttr(x, "kind");
    for (int k = 0; k < PointLabelKindCount; ++k) {
        if (!SameTextAscii(kind, PointLabelKindKey(static_cast<TPointLabelKind>(k)))) continue;
        TPointLabelDef& d = t.PointLabels[k];
        d.show = GetBoolAttr(x, "show", d.show);
        // The present colour is the fallback, so a malformed value leaves it as it is.
        d.color = static_cast<int32_t>(HexToColor(GetAttr(x, "color"), static_cast<TColor>(d.color)));
        d.size = GetIntAttr(x, "size", d.size);
        d.maxScale = GetFloatAttr(x, "maxScale", d.maxScale);
        d.decimals = GetIntAttr(x, "decimals", d.decimals);
        return;
    }
}

// The fallbacks come from a fresh default object and not from o, so the result does not depend on
// what o held before. That differs from ReadPointLabel, which builds on the current values. If the
// element is missing altogether, this is not called and SetDefaults decides.
void ReadOrthoDim(TOrthoDimDef& o, pugi::xml_node x) {
    TOrthoDimDef d;
    InitOrthoDimDef(d);
    o.arrowRight = GetAttr(x, "arrowRight", d.arrowRight);
    o.arrowLeft = GetAttr(x, "arrowLeft", d.arrowLeft);
    o.perpSymbol = GetAttr(x, "perpSymbol", d.perpSymbol);
    o.extSymbol = GetAttr(x, "extSymbol", d.extSymbol);
    o.arrowLayer = GetIntAttr(x, "arrowLayer", d.arrowLayer);
    o.perpLayer = GetIntAttr(x, "perpLayer", d.perpLayer);
    o.extLayer = GetIntAttr(x, "extLayer", d.extLayer);
    o.baseLayer = GetIntAttr(x, "baseLayer", d.baseLayer);
    o.pointLayer = GetIntAttr(x, "pointLayer", d.pointLayer);
    o.footLayer = GetIntAttr(x, "footLayer", d.footLayer);
    o.lineLayer = GetIntAttr(x, "lineLayer", d.lineLayer);
    o.absLayer = GetIntAttr(x, "absLayer", d.absLayer);
    o.ordLayer = GetIntAttr(x, "ordLayer", d.ordLayer);
    o.prec = GetIntAttr(x, "prec", d.prec);
    o.offset = GetFloatAttr(x, "offset", d.offset);
    o.overrun = GetFloatAttr(x, "overrun", d.overrun);
}

void ReadChangeView(TChangeViewDef& c, pugi::xml_node x) {
    TChangeViewDef d;
    InitChangeViewDef(d);
    c.newLineWidth = GetFloatAttr(x, "newLineWidth", d.newLineWidth);
    c.newTextBold = GetBoolAttr(x, "newTextBold", d.newTextBold);
    c.ceasedSymbol = GetAttr(x, "ceasedSymbol", d.ceasedSymbol);
    c.drawCeasedLines = GetBoolAttr(x, "drawCeasedLines", d.drawCeasedLines);
    c.ceasedTextLayer = GetIntAttr(x, "ceasedTextLayer", d.ceasedTextLayer);
    c.ceasedTextStrike = GetBoolAttr(x, "ceasedTextStrike", d.ceasedTextStrike);
    std::string pc = GetAttr(x, "newPointColor");
    // Missing or empty text means unset and gives -1, but text that is present and malformed gives
    // 0, which is a real colour.
    c.newPointColor = pc.empty() ? -1 : static_cast<int32_t>(HexToColor(pc, 0));
    c.pointLayers = GetAttr(x, "pointLayers");
}

TPointCodeItem ReadCodeItem(pugi::xml_node x) {
    return {GetAttr(x, "code"), GetAttr(x, "name")};
}

void ReadPointCodeGroup(TTemplate& t, pugi::xml_node x) {
    auto g = std::make_unique<TPointCodeGroup>();
    g->id = GetAttr(x, "id");
    g->name = GetAttr(x, "name", g->id);
    g->tables = GetAttr(x, "tables");
    // The fallback is the text that the new group already carries from its construction, so a
    // missing attribute leaves it unchanged. The same holds for stabName and kindName.
    g->rankName = GetAttr(x, "rankName", g->rankName);
    g->stabName = GetAttr(x, "stabName", g->stabName);
    g->kindName = GetAttr(x, "kindName", g->kindName);
    ForEachElement(x, [&](pugi::xml_node c, std::string_view n) {
        if (n == "Rank") {
            auto r = std::make_unique<TPointCodeRank>();
            r->code = GetAttr(c, "code");
            r->name = GetAttr(c, "name");
            r->objFels = GetAttr(c, "objFels");
            r->objFelsDefault = GetAttr(c, "objFelsDefault");
            r->stab = GetAttr(c, "stab");
            r->kind = GetAttr(c, "kind");
            g->Ranks.push_back(std::move(r));
        } else if (n == "Stab") {
            g->Stabs.push_back(ReadCodeItem(c));
        } else if (n == "Kind") {
            g->Kinds.push_back(ReadCodeItem(c));
        } else if (n == "Symbol") {
            // Filled by position, so rank, stab, kind and code must follow the order in which the
            // item type declares them. All four come from GetAttr as text, so a swapped pair would
            // still compile and would load wrong data.
            g->SymbolItems.push_back(
                {GetAttr(c, "rank"), GetAttr(c, "stab"), GetAttr(c, "kind"), GetAttr(c, "code")});
        }
    });
    t.PointCodes.push_back(std::move(g));
}

void ReadCheckRule(TTemplate& t, pugi::xml_node x) {
    auto r = std::make_unique<TCheckRule>();
    r->id = GetAttr(x, "id");
    // A rule without an id gets its position counted from 1: with two rules already loaded, it
    // becomes "3". The count is right only because each call appends its rule at the end.
    // AssignCheckRuleIds then runs once the list is complete.
    if (r->id.empty()) r->id = IntToStr(static_cast<int64_t>(t.CheckRules.size()) + 1);
    r->name = GetAttr(x, "name");
    r->no = GetIntAttr(x, "no", 0);
    r->check = GetAttr(x, "check");
    r->layers = GetAttr(x, "layers", "*");
    r->layers2 = GetAttr(x, "layers2");
    r->negate = GetBoolAttr(x, "negate", false);
    r->expr = GetAttr(x, "expr");
    // Only the exact text "warning" gives the lower severity. A missing or misspelt value counts
    // as an error, so a typing mistake does not weaken a rule.
    r->severity = !IsExactly(x, "severity", "warning");
    r->enabled = GetBoolAttr(x, "enabled", true);
    // The check must be filled in before this line, as the name of the tolerance attribute is
    // derived from it.
    r->tolerance = GetFloatAttr(x, CheckRuleTolKey(r->check), 0);
    r->changeTypes = GetAttr(x, "changeTypes");
    r->fix = GetAttr(x, "fix");
    t.CheckRules.push_back(std::move(r));
}

void ReadView(TTemplate& t, pugi::xml_node x) {
    auto v = std::make_unique<TViewDef>();
    v->name = GetAttr(x, "name");
    // A missing list becomes "*", the same fallback as for the layers of a check rule.
    v->layers = GetAttr(x, "layers", "*");
    v->changes = GetBoolAttr(x, "changes", false);
    v->baseline = GetBoolAttr(x, "baseline", false);
    t.Views.push_back(std::move(v));
}

void ReadChangeType(TTemplate& t, pugi::xml_node x) {
    auto c = std::make_unique<TChangeTypeDef>();
    c->id = GetAttr(x, "id");
    c->name = GetAttr(x, "name");
    // Testing the result covers a name that is present but empty as well as one that is missing.
    if (c->name.empty()) c->name = c->id;
    c->group = GetAttr(x, "group");
    t.ChangeTypes.push_back(std::move(c));
}

// The section element is created even for an empty list, so a caller that wants none has to test
// the list first. Items are dereferenced without a check, so the list must not hold null pointers.
// The write argument can be a plain function or a lambda, as long as it takes the section node and
// one item.
template <class T, class Fn>
void WriteSection(pugi::xml_node root, const char* section, const TOwnedList<T>& list, Fn write) {
    pugi::xml_node s = AddChild(root, section);
    for (const auto& item : list) write(s, *item);
}
} // namespace

// The parent can be a document or an element, since only one child is added to it. The returned
// node is a handle into the parent's document and is valid only while that document exists.
pugi::xml_node SaveTemplateXml(const TTemplate& t, pugi::xml_node parent) {
    pugi::xml_node e = AddChild(parent, "VELMS");
    Str(e, "name", t.name);
    Str(e, "description", t.description);
    Num(e, "refScale", t.refScale);
    Num(e, "mapScale", t.mapScale);
    Str(e, "angleUnit", t.angleUnit);
    Str(e, "angleOrigin", t.angleOrigin);
    Str(e, "angleDir", t.angleDir);
    Str(e, "crs", t.crs);
    Str(e, "exportFormat", t.exportFormat);
    SetAttrIfSet(e, "mapTable", t.mapTable);
    SetAttrIfSet(e, "newMapLayers", t.newMapLayers);
    SetAttrIfSet(e, "profile", t.profile);
    SetAttrIfSet(e, "openingRooms", t.openingRooms);
    SetAttrIfSet(e, "openingOutline", t.openingOutline);

    WriteSection(e, "TextStyles", t.TextStyles, [](pugi::xml_node s, const TTextStyle& ts) {
        pugi::xml_node x = AddChild(s, "TextStyle");
        Str(x, "id", ts.id);
        Str(x, "font", ts.font);
        Num(x, "height", ts.height);
        Bool(x, "italic", ts.italic);
        SetFlagIfSet(x, "bold", ts.bold);
        SetFlagIfSet(x, "underline", ts.underline);
        SetFlagIfSet(x, "strikeout", ts.strikeout);
    });
    WriteSection(e, "LineTypes", t.LineTypes, WriteLineType);
    WriteSection(e, "Hatches", t.Hatches, [](pugi::xml_node s, const THatch& h) {
        pugi::xml_node x = AddChild(s, "Hatch");
        Str(x, "id", h.id);
        for (const THatchLine& l : h.Lines) {
            pugi::xml_node c = AddChild(x, "HLine");
            Num(c, "angle", l.angle);
            Num(c, "spacing", l.spacing);
            if (l.offset != 0) Num(c, "offset", l.offset);
        }
    });
    WriteSection(e, "Symbols", t.Symbols, WriteSymbol);
    WriteSection(e, "CodeLists", t.CodeLists, [](pugi::xml_node s, const TCodeList& c) {
        pugi::xml_node x = AddChild(s, "CodeList");
        Str(x, "id", c.id);
        Str(x, "name", c.name);
        for (const TCodeItem& it : c.Items) {
            pugi::xml_node i = AddChild(x, "Item");
            Str(i, "code", it.code);
            Str(i, "name", it.name);
        }
    });
    WriteSection(e, "Tables", t.Tables, WriteTable);
    WriteSection(e, "Layers", t.Layers, WriteLayer);
    WritePointLabels(e, t);
    WriteOrthoDim(e, t.OrthoDim);
    WriteChangeView(e, t.ChangeView);
    // This section and the three after it are left out when their lists are empty. ForEachItem
    // treats a missing section like an empty one, so loading gives the same result. The earlier
    // sections are written even when they have no items.
    if (!t.PointCodes.empty()) WriteSection(e, "PointCodes", t.PointCodes, WritePointCodeGroup);
    if (!t.CheckRules.empty()) WriteSection(e, "CheckRules", t.CheckRules, WriteCheckRule);
    if (!t.Views.empty())
        WriteSection(e, "Views", t.Views, [](pugi::xml_node s, const TViewDef& v) {
            pugi::xml_node x = AddChild(s, "View");
            Str(x, "name", v.name);
            Str(x, "layers", v.layers);
            SetFlagIfSet(x, "changes", v.changes);
            SetFlagIfSet(x, "baseline", v.baseline);
        });
    if (!t.ChangeTypes.empty())
        WriteSection(e, "ChangeTypes", t.ChangeTypes, [](pugi::xml_node s, const TChangeTypeDef& c) {
            pugi::xml_node x = AddChild(s, "Type");
            Str(x, "id", c.id);
            Str(x, "name", c.name);
            SetAttrIfSet(x, "group", c.group);
        });
    return e;
}

// Replaces the whole content of t. SetDefaults has to come first: the item readers append to the
// lists, point labels fall back to the values already in their slots, and OrthoDim and ChangeView
// are not touched when their elements are missing.
void LoadTemplateXml(TTemplate& t, pugi::xml_node e) {
    t.SetDefaults();
    t.name = GetAttr(e, "name");
    t.description = GetAttr(e, "description");
    t.refScale = GetFloatAttr(e, "refScale", 1000);
    t.mapScale = GetFloatAttr(e, "mapScale", 1000);
    t.angleUnit = GetAttr(e, "angleUnit", "deg");
    t.angleOrigin = GetAttr(e, "angleOrigin", "east");
    t.angleDir = GetAttr(e, "angleDir", "ccw");
    t.crs = GetAttr(e, "crs", "EOV");
    t.exportFormat = GetAttr(e, "exportFormat");
    t.mapTable = GetAttr(e, "mapTable");
    t.newMapLayers = GetAttr(e, "newMapLayers");
    t.profile = GetAttr(e, "profile");
    t.openingRooms = GetAttr(e, "openingRooms");
    t.openingOutline = GetAttr(e, "openingOutline");

    // Adapts a reader that takes the template and a node to the one-argument callback of
    // ForEachItem. The function pointer is captured by value, because the parameter read is gone
    // once the outer lambda returns; t can be captured by reference, as it outlives all the calls
    // below.
    auto into = [&t](void (*read)(TTemplate&, pugi::xml_node)) {
        return [&t, read](pugi::xml_node x) { read(t, x); };
    };
    ForEachItem(e, "TextStyles", "TextStyle", into(ReadTextStyle));
    ForEachItem(e, "LineTypes", "LineType", into(ReadLineType));
    ForEachItem(e, "Hatches", "Hatch", into(ReadHatch));
    ForEachItem(e, "Symbols", "Symbol", into(ReadSymbol));
    ForEachItem(e, "CodeLists", "CodeList", into(ReadCodeList));
    ForEachItem(e, "Tables", "Table", into(ReadTable));
    ForEachItem(e, "Layers", "Layer", into(ReadLayer));
    ForEachItem(e, "PointLabels", "Label", into(ReadPointLabel));
    if (pugi::xml_node o = FirstChild(e, "OrthoDim")) ReadOrthoDim(t.OrthoDim, o);
    if (pugi::xml_node c = FirstChild(e, "ChangeView")) ReadChangeView(t.ChangeView, c);
    ForEachItem(e, "PointCodes", "Group", into(ReadPointCodeGroup));
    ForEachItem(e, "CheckRules", "Rule", into(ReadCheckRule));
    AssignCheckRuleIds(t.CheckRules);
    ForEachItem(e, "Views", "View", into(ReadView));
    ForEachItem(e, "ChangeTypes", "Type", into(ReadChangeType));
    // Runs last because it works on the loaded template: items read after it would not be covered
    // by the renaming.
    RenameOldTemplateFields(t);
}

// Accepts the template element as the root itself or as a direct child of another root; one nested
// deeper is not found. The result is a null node if there is none, so a caller has to test it
// before loading, as LoadFromFile does.
pugi::xml_node FindTemplateXml(pugi::xml_node root) {
    if (root && root.type() == pugi::node_element && NodeLocalName(root) == "VELMS") return root;
    return FirstChild(root, "VELMS");
}

// The document exists only during this call. The text is built before it is destroyed, so the
// returned string does not depend on it.
std::string TemplateToXmlText(const TTemplate& t) {
    pugi::xml_document doc;
    SaveTemplateXml(t, doc);
    return XmlToString(doc);
}

// The source is written out completely before LoadTemplateXml resets this object, so assigning a
// template to itself also works. The copy holds what the XML form can express: a value that a
// writer skips comes back as the reader's default.
void TTemplate::Assign(const TTemplate& source) {
    pugi::xml_document scratch;
    pugi::xml_node e = SaveTemplateXml(source, scratch);
    LoadTemplateXml(*this, e);
}

// The three throws distinguish a file that cannot be read, content that is not valid XML, and
// valid XML without a template element. The parser's own message is added only in the second case.
void TTemplate::LoadFromFile(const std::string& fileName) {
    std::string content;
    if (!ReadFileBytes(fileName, content)) throw ETemplateFile("A sablon fájl nem olvasható: " + fileName);
    pugi::xml_document doc;
    std::string error;
    if (!ParseXml(doc, content, error))
        throw ETemplateFile("A sablon fájl nem olvasható: " + fileName + " (" + error + ")");
    // The node is a handle into doc, so doc has to stay alive until LoadTemplateXml has finished.
    pugi::xml_node e = FindTemplateXml(doc.document_element());
    if (!e) throw ETemplateFile("Nem sablon fájl: " + fileName);
    // Read aside, so that the template changes only as a whole.
    TTemplate loaded;
    LoadTemplateXml(loaded, e);
    *this = std::move(loaded);
}

// The whole text is built before WriteFileAtomic is called, so an exception during the conversion
// leaves the file untouched. A false result becomes an ETemplateFile carrying the text from error,
// so the caller has no return value to check.
void TTemplate::SaveToFile(const std::string& fileName) const {
    std::string error;
    if (!WriteFileAtomic(fileName, TemplateToXmlText(*this), error))
        throw ETemplateFile("A sablon nem menthető: " + error);
}

#include "uLineDeco.h"

#include "uText.h"

#include <vector>

namespace {
std::string Num(double x) { return FormatFloatInv(x, 4); }

std::vector<std::string> SplitTokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::string cur;
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        if ((c == ' ' || c == '\t') && depth == 0) {
            if (!cur.empty()) tokens.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) tokens.push_back(cur);
    return tokens;
}

std::vector<std::string> SplitFields(std::string_view inner) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t semi = inner.find(';', start);
        fields.emplace_back(inner.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    return fields;
}

double Field(const std::vector<std::string>& f, size_t i, double def) {
    if (i >= f.size()) return def;
    std::string s = Trim(f[i]);
    return s.empty() ? def : StrToFloatInvDef(s, def);
}

TLtElem ZeroElem(int32_t kind) {
    TLtElem e;
    e.kind = kind;
    e.h = 0;
    e.scale = 0;
    return e;
}

TLtDeco ZeroDeco() {
    TLtDeco d;
    d.size = 0;
    return d;
}

const TLtDecoAt AllDecoAt[] = {ldaStart, ldaEnd, ldaBoth, ldaMid, ldaVertices, ldaSegMid, ldaInner, ldaSegEnds};
} // namespace

std::string FormatLineTypeDef(const TLineType& lt) {
    std::vector<std::string> items;
    for (const TLtElem& e : lt.Elems) {
        switch (e.kind) {
        case 0: items.push_back(Num(e.l)); break;
        case 1: items.push_back("-" + Num(e.l)); break;
        case 2: items.push_back("0"); break;
        case 3: items.push_back("T(" + e.t + ";" + Num(e.h) + ";" + Num(e.dx) + ";" + Num(e.dy) + ")"); break;
        case 4:
            items.push_back("S(" + e.id + ";" + Num(e.scale) + ";" + Num(e.dx) + ";" + Num(e.dy) + ";" +
                            Num(e.width) + ")");
            break;
        default: break;
        }
    }
    for (const TLtDeco& d : lt.Decos)
        items.push_back(std::string("D(") + LtDecoAtName(d.at) + ";" + (d.back ? "back" : "fwd") + ";" +
                        (d.isText ? "T:" + d.t : "S:" + d.id) + ";" + Num(d.size) + ";" + Num(d.dx) + ";" +
                        Num(d.dy) + ";" + Num(d.width) + ";" + (d.gap ? "1" : "0") + ")");
    for (double p : lt.Parallels) items.push_back("P(" + Num(p) + ")");
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ' ';
        out += items[i];
    }
    return out;
}

void ParseLineTypeDef(TLineType& lt, std::string_view text) {
    lt.Elems.clear();
    lt.Decos.clear();
    lt.Parallels.clear();
    for (const std::string& tok : SplitTokens(Trim(text))) {
        const std::string head = UpperAscii(tok.substr(0, 2));
        const bool item = tok.size() >= 3 && tok.back() == ')' &&
                          (head == "T(" || head == "S(" || head == "D(" || head == "P(");
        if (item) {
            const std::vector<std::string> f = SplitFields(std::string_view(tok).substr(2, tok.size() - 3));
            if (head == "P(") {
                const double d = Field(f, 0, 0);
                if (d != 0) lt.Parallels.push_back(d);
            } else if (head == "D(") {
                TLtDeco d = ZeroDeco();
                if (!f.empty()) {
                    const std::string name = Trim(f[0]);
                    for (TLtDecoAt at : AllDecoAt)
                        if (SameTextAscii(name, LtDecoAtName(at))) d.at = at;
                }
                if (f.size() >= 2) d.back = SameTextAscii(Trim(f[1]), "back");
                if (f.size() >= 3) {
                    d.isText = StartsTextAscii("T:", f[2]);
                    const std::string rest = f[2].size() > 2 ? f[2].substr(2) : std::string();
                    if (d.isText) d.t = rest;
                    else d.id = Trim(rest);
                }
                d.size = Field(f, 3, 1);
                d.dx = Field(f, 4, 0);
                d.dy = Field(f, 5, 0);
                d.width = Field(f, 6, 0);
                d.gap = f.size() >= 8 && Trim(f[7]) == "1";
                lt.Decos.push_back(d);
            } else if (head == "T(") {
                TLtElem e = ZeroElem(3);
                if (!f.empty()) e.t = f[0];
                e.h = Field(f, 1, 1);
                e.dx = Field(f, 2, 0);
                e.dy = Field(f, 3, 0);
                lt.Elems.push_back(e);
            } else {
                TLtElem e = ZeroElem(4);
                if (!f.empty()) e.id = Trim(f[0]);
                e.scale = Field(f, 1, 1);
                e.dx = Field(f, 2, 0);
                e.dy = Field(f, 3, 0);
                e.width = Field(f, 4, 0);
                lt.Elems.push_back(e);
            }
            continue;
        }
        double v;
        if (!TryStrToFloatInv(tok, v)) continue;
        TLtElem e = ZeroElem(v > 0 ? 0 : v < 0 ? 1 : 2);
        if (v != 0) e.l = v > 0 ? v : -v;
        lt.Elems.push_back(e);
    }
}

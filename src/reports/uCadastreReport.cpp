/*
 * Lays out the land register as one of four tables, chosen by kind. CadastreReport takes the title
 * and headings from KindInfo, whose heading count sets the number of columns, then passes each
 * property to the row function of that kind. The row functions write to fixed column numbers
 * through TCadTableBuilder, so headings cannot be moved, added or removed without changing them
 * too.
 */
#include "reports/uCadastreReport.h"

#include "model/uCadastre.h"
#include "model/uText.h"

#include <array>
#include <vector>

namespace {

struct TKindInfo {
    const char* Title;
    std::vector<const char*> Headings;
};

// The enumerator's value is the index, so the entries have to follow the order of TCadTableKind.
// at() throws std::out_of_range for a value past the last entry.
const TKindInfo& KindInfo(TCadTableKind kind) {
    static const std::array<TKindInfo, 4> infos = {{
        {"foldkonyv_ingatlanok",
         {"Település", "Fekvés", "Hrsz", "Típus", "Terület (m²)", "AK", "Cím", "Bejegyző határozat", "Szerep",
          "Adatszolgáltatás"}},
        {"foldkonyv_teruleti_adatok",
         {"Település", "Fekvés", "Hrsz", "Alrészlet", "Művelési ág", "Kivett megnevezés", "Min. osztály",
          "Terület (m²)", "AK", "Bejegyző határozat"}},
        {"foldkonyv_tulajdonosok",
         {"Település", "Fekvés", "Hrsz", "Sorszám", "Jogállás", "Név", "Tulajdoni hányad", "Cím",
          "Bejegyző határozat"}},
        {"foldkonyv_bejegyzesek",
         {"Település", "Fekvés", "Hrsz", "Sorszám", "Tárgy", "Jogosult", "Cím", "Bejegyző határozat",
          "Kiegészítő adatok"}},
    }};
    return infos.at(static_cast<size_t>(kind));
}

class TCadTableBuilder {
public:
    explicit TCadTableBuilder(TReportTable& table) : Table(table) {}

    // Starts a data row with the three columns common to all four tables and returns its index;
    // callers fill in from column 3 on.
    int32_t PropertyRow(const TCadIngatlan& p, bool bold) {
        const int32_t row = AddReportRow(Table, rkData);
        Text(row, 0, p.Settlement, bold);
        Text(row, 1, CadLocationText(p.Location), bold);
        Text(row, 2, p.Hrsz, bold);
        return row;
    }
    void Text(int32_t row, int32_t col, const std::string& text, bool bold = false,
              TCellAlign align = caLeft) {
        if (!text.empty()) SetReportCell(Table, row, col, text, align, bold);
    }
    // The shown text alone decides whether the cell is written; the value goes along as a second
    // text with two decimals.
    void Number(int32_t row, int32_t col, const std::string& shown, double value, bool bold = false) {
        if (!shown.empty()) SetReportCell(Table, row, col, shown, caRight, bold, FormatCadNumInv(value, 2));
    }

    TReportTable& Table;
};

// The mark "TM", in upper or lower case, is shown as blank; other marks pass unchanged.
std::string MarkText(const std::string& mark) {
    return SameTextAscii(mark, "TM") ? std::string() : mark;
}

// Trimming first keeps line breaks at either end from turning into separators. A note of two
// lines, "a" and "b", becomes "a; b".
std::string OneLine(const std::string& note) {
    std::string out;
    for (char c : Trim(note)) {
        if (c == '\n')
            out += "; ";
        else
            out += c;
    }
    return out;
}

void PropertiesRows(TCadTableBuilder& b, const TCadIngatlan& p) {
    const int32_t row = b.PropertyRow(p, false);
    b.Text(row, 3, p.Purpose.empty() ? p.Type : p.Type + " (" + p.Purpose + ")");
    b.Number(row, 4, FormatCadArea(p.Area), p.Area);
    b.Number(row, 5, FormatCadAk(p.Ak), p.Ak);
    b.Text(row, 6, p.Address);
    b.Text(row, 7, p.Decision);
    b.Text(row, 8, CadRoleName(p.Role));
    b.Text(row, 9, p.Source);
}

// Writes a bold row for the whole property, then its subparcels, then their classes. A property
// with one subparcel of two classes takes 1 + 1 + 2 = 4 rows. The same land stands on several
// levels, so adding up the area column would count it more than once.
void LandRows(TCadTableBuilder& b, const TCadIngatlan& p) {
    const int32_t head = b.PropertyRow(p, true);
    b.Number(head, 7, FormatCadArea(p.Area), p.Area, true);
    b.Number(head, 8, FormatCadAk(p.Ak), p.Ak, true);
    b.Text(head, 9, p.Decision, true);
    for (const TCadAlreszlet& s : p.Subparcels) {
        const std::string mark = MarkText(s.Mark);
        const int32_t row = b.PropertyRow(p, false);
        b.Text(row, 3, mark);
        b.Text(row, 4, s.LandUse);
        b.Text(row, 5, s.Exempt);
        // A single class fits on the subparcel's own row. With two or more this cell stays blank
        // and each class gets a row of its own below.
        if (s.Classes.size() == 1) b.Text(row, 6, s.Classes[0].Class);
        b.Number(row, 7, FormatCadArea(s.Area), s.Area);
        b.Number(row, 8, FormatCadAk(s.Ak), s.Ak);
        b.Text(row, 9, s.Decision);
        if (s.Classes.size() < 2) continue;
        for (const TCadMinOszt& c : s.Classes) {
            const int32_t line = b.PropertyRow(p, false);
            b.Text(line, 3, mark);
            b.Text(line, 4, s.LandUse);
            b.Text(line, 6, c.Class);
            b.Number(line, 7, FormatCadArea(c.Area), c.Area);
            b.Number(line, 8, FormatCadAk(c.Ak), c.Ak);
            b.Text(line, 9, c.Decision);
        }
    }
}

void OwnerRows(TCadTableBuilder& b, const TCadIngatlan& p) {
    for (const TCadBejegyzes& e : p.Entries) {
        // Only entries of part 2 are listed, which is why the number can carry a fixed "II/". A
        // property without such entries gets no row.
        if (e.Part != 2) continue;
        const int32_t row = b.PropertyRow(p, false);
        b.Text(row, 3, "II/" + e.No);
        b.Text(row, 4, e.Status.empty() ? e.Subject : e.Status);
        b.Text(row, 5, e.Name);
        b.Text(row, 6, CadShareText(e), false, caCenter);
        b.Text(row, 7, e.Address);
        b.Text(row, 8, e.Decision);
    }
}

// Takes the entries of every part, so those of the owners' table appear here again: number 3 of
// part 2 is "II/3" in both.
void EntryRows(TCadTableBuilder& b, const TCadIngatlan& p) {
    for (const TCadBejegyzes& e : p.Entries) {
        const int32_t row = b.PropertyRow(p, false);
        b.Text(row, 3, IntToRoman(e.Part) + "/" + e.No);
        b.Text(row, 4, e.Subject);
        b.Text(row, 5, e.Name);
        b.Text(row, 6, e.Address);
        b.Text(row, 7, e.Decision);
        b.Text(row, 8, OneLine(e.Note));
    }
}

} // namespace

std::unique_ptr<TReportTable> CadastreReport(const TCadastre& cadastre, TCadTableKind kind,
                                             bool changeAreaOnly) {
    const TKindInfo& info = KindInfo(kind);
    auto table = std::make_unique<TReportTable>(static_cast<int32_t>(info.Headings.size()), 0);
    table->Title = info.Title;
    const int32_t head = AddReportRow(*table, rkHeading);
    for (size_t i = 0; i < info.Headings.size(); ++i)
        SetReportCell(*table, head, static_cast<int32_t>(i), info.Headings[i], caLeft, true);
    TCadTableBuilder b(*table);
    // The heading row is already in place, so a register with no property to list still gives a
    // table with its title and headings.
    for (const TCadIngatlan* p : cadastre.SortedItems(changeAreaOnly)) {
        switch (kind) {
        case ftIngatlanok:
            PropertiesRows(b, *p);
            break;
        case ftTerulet:
            LandRows(b, *p);
            break;
        case ftTulajdonosok:
            OwnerRows(b, *p);
            break;
        case ftBejegyzesek:
            EntryRows(b, *p);
            break;
        }
    }
    return table;
}

/*
 * Edits a map's symbols in a detached list and puts the result back in one step. The list is
 * filled with clones from the map's template, each remembered with the id and code it was loaded
 * under; new, duplicated and imported symbols start with both empty. Editing, importing and
 * deleting change only this list. The commit compares the remembered names with the current ones,
 * renames the references in objects, rules, layers and point codes, then moves the symbols into
 * the template. That empties the list, so it has to be set up again before further use.
 */
#include "model/uSymbolWork.h"
#include "model/uErrors.h"

#include "model/uMapDoc.h"
#include "model/uSymbolOps.h"
#include "model/uSymbolSvg.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace {

// Appends one "count caption" item, with a comma only when something precedes it: "" with 2 gives
// "2 caption", a further 1 gives "2 caption, 1 caption". A zero count leaves the text as it is, so
// a symbol without uses ends up with empty text.
std::string Counted(const std::string& text, int32_t n, const char* caption) {
    if (n == 0) return text;
    return (text.empty() ? "" : text + ", ") + std::to_string(n) + " " + caption;
}

// A name no user can type, unique per entry: the renames through it survive swapped ids.
std::string TempName(size_t i) {
    return std::string(1, '\x01') + std::to_string(i);
}

// Rules refer to symbols by id, not by code. Each rule is looked up once against its original
// value, so swapped ids (A to B, B to A) come out right without temporary names.
int32_t RenameRuleSymbols(TTemplate& templ, const std::unordered_map<std::string, std::string>& renames) {
    int32_t n = 0;
    for (auto& layer : templ.Layers)
        for (auto& rule : layer->Rules)
            if (auto it = renames.find(rule->symbol); it != renames.end()) {
                rule->symbol = it->second;
                ++n;
            }
    return n;
}

std::string BaseName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}
std::string Stem(const std::string& file) {
    return std::filesystem::path(file).stem().string();
}

} // namespace

// Objects and rules are matched by id, layer defaults and point codes by code, so both names are
// needed. Empty text means that no use was found.
std::string SymbolUsageText(const TMapDoc& doc, const std::string& id, const std::string& code) {
    int32_t points = 0, symbols = 0, layers = 0, rules = 0, pointCodes = 0;
    for (const auto& o : doc.Objects) {
        if (auto* p = dynamic_cast<const TMapPoint*>(o.get()))
            points += p->Sym == id;
        else if (auto* s = dynamic_cast<const TSymbolEnt*>(o.get()))
            symbols += s->Sym == id;
    }
    for (const auto& layer : doc.Template->Layers) {
        // Without this test a symbol with no code would match each layer whose default symbol is
        // empty.
        if (!code.empty()) layers += layer->defaultSymbol == code;
        for (const auto& rule : layer->Rules) rules += rule->symbol == id;
    }
    if (!code.empty())
        for (const auto& group : doc.Template->PointCodes)
            for (const auto& item : group->SymbolItems) pointCodes += item.code == code;
    std::string text;
    text = Counted(text, points, "pont saját jelkulcsa");
    text = Counted(text, symbols, "jelkulcs objektum");
    text = Counted(text, layers, "réteg alap jelkulcsa");
    text = Counted(text, rules, "megjelenítési szabály");
    return Counted(text, pointCodes, "pontkód-hozzárendelés");
}

int32_t RenameTemplateSymbolRefs(TTemplate& templ, const std::string& oldCode, const std::string& newCode) {
    // An empty old code would match layers and items that have no symbol set and give them the new
    // one. An empty new code is accepted and clears the reference.
    if (oldCode.empty() || oldCode == newCode) return 0;
    int32_t n = 0;
    for (auto& layer : templ.Layers)
        if (layer->defaultSymbol == oldCode) {
            layer->defaultSymbol = newCode;
            ++n;
        }
    for (auto& group : templ.PointCodes)
        for (auto& item : group->SymbolItems)
            if (item.code == oldCode) {
                item.code = newCode;
                ++n;
            }
    return n;
}

// Clones keep later edits away from the map. The id and code stored beside each clone are the
// names the map still uses, and they must stay unchanged until the commit.
void TSymbolWorkList::Setup(const TMapDoc& doc) {
    Items.clear();
    for (const TSymbol* s : doc.Template->SortedSymbols()) Items.push_back({s->Clone(), s->id, s->code});
}

std::vector<std::string> TSymbolWorkList::Ids() const {
    std::vector<std::string> ids;
    for (const TSymWork& w : Items) ids.push_back(w.symbol->id);
    return ids;
}

// First match, or -1 when the id is absent; the imports below search from the end instead.
int32_t TSymbolWorkList::IndexOfId(const std::string& id) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].symbol->id == id) return static_cast<int32_t>(i);
    return -1;
}

namespace {
int32_t LastIndexOfId(const std::vector<TSymWork>& items, const std::string& id) {
    // The index is tested before it is decremented, so the unsigned counter stops at 0 and an
    // empty list skips the loop.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i].symbol->id == id) return static_cast<int32_t>(i);
    return -1;
}
} // namespace

std::string TSymbolWorkList::NewSymbol() {
    auto s = std::make_unique<TSymbol>();
    s->id = UniqueSymbolId(Ids(), "UJ");
    s->name = "Új jelkulcs";
    s->Elems.push_back(NewSymbolElement(seCircle, 1));
    // The empty loaded id and code mark an entry the map does not know yet; the commit plans no
    // renames for it.
    Items.push_back({std::move(s), {}, {}});
    return Items.back().symbol->id;
}

std::string TSymbolWorkList::DuplicateSymbol(int32_t i) {
    if (i < 0 || i >= static_cast<int32_t>(Items.size())) return {};
    auto s = Items[static_cast<size_t>(i)].symbol->Clone();
    // The id is made unique against the working list, which may already differ from the map, and
    // before the copy is added to it.
    s->id = UniqueSymbolId(Ids(), s->id);
    s->name += " (másolat)";
    Items.push_back({std::move(s), {}, {}});
    return Items.back().symbol->id;
}

// Asks with the loaded names, because the map keeps using those until the commit even if the entry
// has been renamed here. The index must be valid: at() throws otherwise, while Delete ignores a
// bad one.
std::string TSymbolWorkList::DeleteBlocker(const TMapDoc& doc, int32_t i) const {
    const TSymWork& w = Items.at(static_cast<size_t>(i));
    return w.loadedId.empty() ? std::string() : SymbolUsageText(doc, w.loadedId, w.loadedCode);
}

// Does not look at uses itself; DeleteBlocker has to be asked beforehand. The symbol leaves the
// map only when the commit replaces the template's list.
void TSymbolWorkList::Delete(int32_t i) {
    if (i >= 0 && i < static_cast<int32_t>(Items.size())) Items.erase(Items.begin() + i);
}

int32_t TSymbolWorkList::ImportSymbolsFromMap(const TMapDoc& source, const std::vector<std::string>& ids,
                                              bool replace, std::string& lastId) {
    int32_t n = 0;
    lastId.clear();
    for (const std::string& id : ids) {
        const TSymbol* s = source.Template->SymbolById(id);
        if (!s) continue;
        const int32_t k = LastIndexOfId(Items, s->id);
        if (k >= 0 && replace) {
            // Assigning into the existing symbol keeps the entry's loaded id and code, so a code
            // changed by the import still has its references renamed at commit.
            Items[static_cast<size_t>(k)].symbol->Assign(*s);
        } else {
            auto c = s->Clone();
            if (k >= 0) c->id = UniqueSymbolId(Ids(), c->id);
            Items.push_back({std::move(c), {}, {}});
        }
        ++n;
        lastId = k >= 0 && replace ? Items[static_cast<size_t>(k)].symbol->id : Items.back().symbol->id;
    }
    return n;
}

// Ids not in the list are skipped and not counted. A failed write raises out of the loop, leaving
// the files written so far in place.
int32_t TSymbolWorkList::ExportSymbolsToFolder(const std::vector<std::string>& ids,
                                               const std::string& folder) const {
    int32_t n = 0;
    for (const std::string& id : ids) {
        const int32_t i = IndexOfId(id);
        if (i < 0) continue;
        const TSymbol& s = *Items[static_cast<size_t>(i)].symbol;
        ExportSymbolSvg(s, (std::filesystem::path(folder) / SvgFileName(s)).string());
        ++n;
    }
    return n;
}

int32_t TSymbolWorkList::CountSvgIdClashes(const std::vector<std::string>& files) const {
    int32_t n = 0;
    TSymbol scratch;
    for (const std::string& f : files) {
        bool own = false;
        std::string error;
        try {
            // The scratch symbol is shared by all files and may still hold an earlier file's id,
            // so success and the own flag are tested before the id is compared. Unreadable files
            // count as no clash.
            if (ImportSymbolSvg(f, scratch, own, error) && own && IndexOfId(scratch.id) >= 0) ++n;
        } catch (const std::exception&) {
        }
    }
    return n;
}

int32_t TSymbolWorkList::ImportSvgFiles(const std::vector<std::string>& files, bool replace,
                                        std::string& summary, std::string& lastId) {
    int32_t added = 0, replaced = 0, cleared = 0;
    std::string failures;
    lastId.clear();
    for (const std::string& f : files) {
        auto s = std::make_unique<TSymbol>();
        // The file name supplies a provisional id and name, with each listed character turned into
        // "_" and "SVG" used if nothing remains after trimming. Files in our own format overwrite
        // both during the import.
        std::string id = Trim(Stem(f));
        for (char& c : id)
            if (std::string_view("\t \"*/:<>?\\|").find(c) != std::string_view::npos) c = '_';
        s->id = id.empty() ? "SVG" : id;
        s->name = Stem(f);
        bool own = false;
        std::string error;
        bool ok = false;
        try {
            ok = ImportSymbolSvg(f, *s, own, error);
        } catch (const std::exception& e) {
            error = ExceptionText(e);
        }
        if (!ok) {
            // One bad file does not stop the rest; its message goes on its own line of the
            // summary.
            failures += "\r\n" + BaseName(f) + ": " + error;
            continue;
        }
        const int32_t k = LastIndexOfId(Items, s->id);
        // Only a file in our own format may replace an entry. A foreign drawing whose file name
        // happens to equal an existing id is added under a new unique id, even with replace set.
        const bool replacing = k >= 0 && own && replace;
        if (!s->code.empty() && !(replacing && Items[static_cast<size_t>(k)].symbol->code == s->code)) {
            for (size_t i = 0; i < Items.size(); ++i)
                if (static_cast<int32_t>(i) != k && Items[i].symbol->code == s->code) {
                    s->code.clear();
                    ++cleared;
                    break;
                }
        }
        if (replacing) {
            Items[static_cast<size_t>(k)].symbol->Assign(*s);
            ++replaced;
            lastId = Items[static_cast<size_t>(k)].symbol->id;
        } else {
            if (k >= 0) s->id = UniqueSymbolId(Ids(), s->id);
            Items.push_back({std::move(s), {}, {}});
            ++added;
            lastId = Items.back().symbol->id;
        }
    }
    summary =
        "SVG betöltés: " + std::to_string(added) + " új, " + std::to_string(replaced) + " cserélt jelkulcs";
    if (cleared != 0) summary += "; " + std::to_string(cleared) + " jel kódja kiürült (már használt kód)";
    if (!failures.empty()) summary += ".\r\nNem betölthető:" + failures;
    return added + replaced;
}

void TSymbolWorkList::CommitToMap(std::string& summary, TMapDoc& doc) {
    TTemplate& T = *doc.Template;
    // The whole plan first: nothing below touches the map until it is complete.
    struct TRename {
        std::string from, temp, to;
    };
    std::vector<TRename> codeRenames;
    std::unordered_map<std::string, std::string> idRenames;
    std::unordered_set<std::string> turned;
    for (size_t i = 0; i < Items.size(); ++i) {
        const TSymWork& w = Items[i];
        if (w.loadedId.empty()) continue;
        // For entries that share a loaded id, the first one decides the new name.
        if (w.loadedId != w.symbol->id) idRenames.try_emplace(w.loadedId, w.symbol->id);
        if (!w.loadedCode.empty() && w.loadedCode != w.symbol->code)
            codeRenames.push_back({w.loadedCode, TempName(i), w.symbol->code});
        // Compares with the drawing still in the template, so it has to run before the template's
        // list is replaced. The set holds the new ids, not the loaded ones.
        if (IsReversedSymbolPair(T.SymbolById(w.loadedId), w.symbol.get())) turned.insert(w.symbol->id);
    }
    TOwnedList<TSymbol> symbols;
    symbols.reserve(Items.size());

    int32_t codeRefs = 0;
    const TSymbolRewriteCount objects = doc.RewriteSymbolCodes(idRenames, turned);
    RenameRuleSymbols(T, idRenames);
    // Codes are renamed one entry at a time over the whole template, so a swap needs two passes.
    // With A to B and B to A, renaming directly would turn A into B and then both into A; here
    // they first become two distinct temporary names, then B and A. Only the first pass is
    // counted, so that each reference counts once.
    for (const TRename& r : codeRenames) codeRefs += RenameTemplateSymbolRefs(T, r.from, r.temp);
    for (const TRename& r : codeRenames) RenameTemplateSymbolRefs(T, r.temp, r.to);

    // Moving leaves the entries with null symbols, which the other methods dereference unchecked,
    // so the list is cleared at once. The template takes over ownership in list order, and symbols
    // deleted from the list disappear from the map here.
    for (TSymWork& w : Items) symbols.push_back(std::move(w.symbol));
    Items.clear();
    T.Symbols = std::move(symbols);
    doc.SetModified(true);

    summary = std::to_string(T.Symbols.size()) + " jelkulcs";
    if (objects.Renamed != 0)
        summary += ", " + std::to_string(objects.Renamed) + " objektum hivatkozása átnevezve";
    if (codeRefs != 0) summary += ", " + std::to_string(codeRefs) + " kód-hivatkozás átnevezve";
    if (objects.Turned != 0)
        summary += ", " + std::to_string(objects.Turned) + " jelkulcs az új rajzhoz forgatva";
}

/*
 * Combines the drawing types defined by a template with the user's own changes to them, and keeps
 * a log of renames so that stored names can still be resolved. Template definitions come from the
 * template files through a cache, or from the loaded template when no file matches. BuildViewRows
 * lays the user's entries over them for editing, and BuildUserViews turns edited rows back into
 * the entries that differ. ComputeRenames and RecordRenames feed the log that ResolveViewName
 * reads. Entries and log live in the settings, or in memory while the store is volatile.
 */
#include "data/uViewStore.h"

#include "model/uFiles.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

// While true, user views and renames go to in-memory lists, the user's template folder is not
// consulted, and SaveUserViews does not write the settings.
bool ViewStoreVolatile = false;

namespace {

std::vector<TUserView>& VolatileUserViews() {
    static std::vector<TUserView> views;
    return views;
}

std::vector<TUserViewRename>& VolatileViewRenames() {
    static std::vector<TUserViewRename> renames;
    return renames;
}

// An unreadable time gives 0, so a missing file has a stable stamp and its failed read is cached
// like any other.
int64_t FileStamp(const std::string& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}

bool FileViewFlag(pugi::xml_node v, const char* name) {
    const std::string s = GetAttr(v, name);
    return s == "1" || s == "true" || s == "igen";
}

// Ok is set on the last line, so each early return leaves the entry marked unusable. A view
// without a "layers" attribute gets "*".
void ReadFileViews(TFileViews& entry) {
    std::string text, error;
    if (!ReadFileBytes(entry.Path, text)) return;
    pugi::xml_document doc;
    if (!ParseXmlInPlace(doc, text, error)) return;
    const pugi::xml_node root = doc.document_element();
    if (NodeLocalName(root) != "VELMS") return;
    entry.TemplateName = GetAttr(root, "name");
    for (pugi::xml_node v = FirstChild(FirstChild(root, "Views"), "View"); v; v = NextSibling(v, "View")) {
        TUserView view;
        view.name = GetAttr(v, "name");
        view.layers = GetAttr(v, "layers", "*");
        view.changes = FileViewFlag(v, "changes");
        view.baseline = FileViewFlag(v, "baseline");
        entry.Views.push_back(std::move(view));
    }
    entry.Ok = true;
}

// Layer specs are compared as text: "1,2" and "1, 2" count as different settings.
bool SameSettings(const TViewRow& row, const TViewDef& v) {
    return row.Layers == v.layers && row.Changes == v.changes && row.Baseline == v.baseline;
}

std::string TemplateName(const TTemplate* tmpl) {
    return tmpl ? tmpl->name : std::string();
}

// A non-negative whole number of decimal digits.
bool WholeNumber(const std::string& s) {
    int32_t v = 0;
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           TryStrToInt(s, v);
}

// Accepts "*", a number or a rising range, each with an optional leading "!". "!5-9" passes; "9-5"
// fails on the order, and "-5" is tested as a whole number and fails on its sign. WholeNumber also
// checks that the value fits int32_t, so std::stoll cannot throw here.
bool ValidLayerItem(std::string item) {
    if (!item.empty() && item[0] == '!') item.erase(0, 1);
    if (item == "*") return true;
    const size_t d = item.find('-');
    if (d == std::string::npos || d == 0) return WholeNumber(item);
    const std::string a = item.substr(0, d), b = item.substr(d + 1);
    return WholeNumber(a) && WholeNumber(b) && std::stoll(a) <= std::stoll(b);
}

} // namespace

std::unique_ptr<TViewDef> NewViewDef(const std::string& name, const std::string& layers, bool changes,
                                     bool baseline) {
    auto v = std::make_unique<TViewDef>();
    v->name = name;
    v->layers = layers;
    v->changes = changes;
    v->baseline = baseline;
    return v;
}

// Switching on starts with empty lists, even if the store was volatile already. Switching off
// makes the settings current again, untouched by what was done in between.
void SetViewStoreVolatile(bool on) {
    if (on) {
        VolatileUserViews().clear();
        VolatileViewRenames().clear();
    }
    ViewStoreVolatile = on;
}

std::vector<TFileViews>& FileViewsCache() {
    static std::vector<TFileViews> cache;
    return cache;
}

std::vector<TUserView>& CurrentUserViews() {
    return ViewStoreVolatile ? VolatileUserViews() : AppSettings.Views;
}

std::vector<TUserViewRename>& CurrentRenames() {
    return ViewStoreVolatile ? VolatileViewRenames() : AppSettings.ViewRenames;
}

// Returns an index rather than a reference because adding an entry may move the whole cache. A
// reference taken from the cache holds only until the next call that adds a file.
size_t FileViewsIndex(const std::string& path) {
    std::vector<TFileViews>& cache = FileViewsCache();
    // Taken before the file is read: if the file changes during the read, the older stamp no
    // longer matches and the next call reads it again.
    const int64_t stamp = FileStamp(path);
    size_t i = 0;
    while (i < cache.size() && cache[i].Path != path) ++i;
    if (i < cache.size() && cache[i].FileTime == stamp) return i;
    if (i == cache.size()) cache.emplace_back();
    TFileViews& entry = cache[i];
    // Starts from a blank entry, so nothing of the file's earlier content survives a failed read.
    entry = TFileViews{};
    entry.Path = path;
    entry.FileTime = stamp;
    try {
        ReadFileViews(entry);
    } catch (...) {
        // Whatever the file holds, it only loses its drawing types until it changes.
        entry.Ok = false;
        entry.TemplateName.clear();
        entry.Views.clear();
    }
    return i;
}

// Searches the user's folder first, then the factory folder, and stops at the first file whose
// root carries templateName. An empty folder name skips that pass. The list is replaced only on
// success, and a matching file without views still returns true with an empty list.
bool FindTemplateViewsOnDisk(const std::string& userFolder, const std::string& factoryFolder,
                             const std::string& templateName, TOwnedList<TViewDef>& list) {
    std::set<std::string> userFiles; // folded names: a factory file of the same name is shadowed
    for (int pass = 0; pass < 2; ++pass) {
        const std::string& folder = pass == 0 ? userFolder : factoryFolder;
        if (folder.empty()) continue;
        for (const std::string& file : TemplateFilesIn(folder)) {
            // Names are collected before the file is read, so even an unreadable user file shadows
            // the factory file of the same name.
            if (pass == 0)
                userFiles.insert(FoldCaseUnicode(file));
            else if (userFiles.count(FoldCaseUnicode(file)))
                continue;
            const TFileViews& entry = FileViewsCache()[FileViewsIndex((fs::path(folder) / file).string())];
            if (!entry.Ok || entry.TemplateName != templateName) continue;
            list.clear();
            for (const TUserView& v : entry.Views)
                list.push_back(NewViewDef(v.name, v.layers, v.changes, v.baseline));
            return true;
        }
    }
    return false;
}

// A matching file takes precedence over the views held by the loaded template, even if the file
// defines none; tmpl->Views serves only when no file matches.
void TemplateViews(const TTemplate* tmpl, TOwnedList<TViewDef>& list) {
    list.clear();
    if (!tmpl) return;
    const std::string user = ViewStoreVolatile ? std::string() : UserTemplateFolder();
    if (FindTemplateViewsOnDisk(user, FactoryTemplateFolder(), tmpl->name, list)) return;
    for (const auto& v : tmpl->Views)
        if (v) list.push_back(NewViewDef(v->name, v->layers, v->changes, v->baseline));
}

// The pointer belongs to the list and is valid as long as that element is.
TViewDef* FindViewDef(const TOwnedList<TViewDef>& list, const std::string& name) {
    for (const auto& v : list)
        if (v && v->name == name) return v.get();
    return nullptr;
}

void BuildViewRows(TViewRows& rows, const TOwnedList<TViewDef>& templateViews,
                   const std::vector<TUserView>& userViews, const std::string& templateName) {
    rows.clear();
    for (const auto& v : templateViews) {
        TViewRow row;
        row.Name = v->name;
        row.Layers = v->layers;
        row.Changes = v->changes;
        row.Baseline = v->baseline;
        row.FromTemplate = true;
        // The first entry for this template and name decides. A hiding entry leaves the template's
        // settings in the row, so showing it again brings them back.
        for (const TUserView& u : userViews) {
            if (u.template_ != templateName || u.name != v->name) continue;
            if (u.hidden) {
                row.Hidden = true;
            } else {
                row.Layers = u.layers;
                row.Changes = u.changes;
                row.Baseline = u.baseline;
                row.Modified = !SameSettings(row, *v);
            }
            break;
        }
        rows.push_back(std::move(row));
    }
    // The remaining entries are the user's own views, listed after the template's. OrigName
    // remembers the stored name, so ComputeRenames can recognise the row after its Name was
    // edited.
    for (const TUserView& u : userViews) {
        if (u.template_ != templateName || u.hidden || FindViewDef(templateViews, u.name)) continue;
        TViewRow row;
        row.Name = u.name;
        row.Layers = u.layers;
        row.Changes = u.changes;
        row.Baseline = u.baseline;
        row.OrigName = u.name;
        rows.push_back(std::move(row));
    }
}

// For a null template the name is empty, so only user entries stored with an empty template name
// can appear.
TViewRows GetViewRows(const TTemplate* tmpl) {
    TOwnedList<TViewDef> templateViews;
    TemplateViews(tmpl, templateViews);
    TViewRows rows;
    BuildViewRows(rows, templateViews, CurrentUserViews(), TemplateName(tmpl));
    return rows;
}

void ViewDefsFromRows(const TViewRows& rows, TOwnedList<TViewDef>& list) {
    list.clear();
    for (const TViewRow& r : rows)
        if (!r.Hidden) list.push_back(NewViewDef(r.Name, r.Layers, r.Changes, r.Baseline));
}

void GetEffectiveViews(const TTemplate* tmpl, TOwnedList<TViewDef>& list) {
    list.clear();
    if (tmpl) ViewDefsFromRows(GetViewRows(tmpl), list);
}

std::unique_ptr<TViewDef> FindEffectiveView(const TTemplate* tmpl, const std::string& name) {
    TOwnedList<TViewDef> list;
    GetEffectiveViews(tmpl, list);
    // The list is local and dies on return, so the match is moved out to the caller.
    for (auto& v : list)
        if (v->name == name) return std::move(v);
    return nullptr;
}

// The inverse of BuildViewRows: a template row is stored only when hidden or different, so setting
// it back to the template's values removes the user's entry. Rows without a name, and template
// rows whose view no longer exists, are dropped.
void BuildUserViews(std::vector<TUserView>& userViews, const TOwnedList<TViewDef>& templateViews,
                    const TViewRows& rows, const std::string& templateName) {
    userViews.clear();
    for (const TViewRow& r : rows) {
        if (r.Name.empty()) continue;
        if (r.FromTemplate) {
            const TViewDef* v = FindViewDef(templateViews, r.Name);
            if (!v || (!r.Hidden && SameSettings(r, *v))) continue;
        }
        userViews.push_back(
            {templateName, r.Name, r.Layers, r.Changes, r.Baseline, r.FromTemplate && r.Hidden});
    }
}

void SaveUserViews(const TTemplate* tmpl, const TViewRows& rows) {
    const std::string name = TemplateName(tmpl);
    TOwnedList<TViewDef> templateViews;
    TemplateViews(tmpl, templateViews);
    std::vector<TUserView> entries;
    BuildUserViews(entries, templateViews, rows, name);
    // Entries of other templates are carried over unchanged; those of this template are replaced
    // as a whole, so a view missing from rows is deleted.
    std::vector<TUserView> stored;
    for (const TUserView& u : CurrentUserViews())
        if (u.template_ != name) stored.push_back(u);
    stored.insert(stored.end(), entries.begin(), entries.end());
    CurrentUserViews() = std::move(stored);
    if (!ViewStoreVolatile) SaveSettingsOrTell();
}

// Compares the user's own rows before and after editing. A row "A" now called "B" gives {A, B}; a
// deleted one gives {A, ""}. Template rows and hidden rows yield nothing.
TViewRenames ComputeRenames(const TViewRows& before, const TViewRows& after) {
    TViewRenames renames;
    for (const TViewRow& b : before) {
        std::string newName;
        bool matched = false;
        for (const TViewRow& a : after)
            if (b.FromTemplate ? (a.FromTemplate && a.Name == b.Name)
                               : (!a.FromTemplate && a.OrigName == b.Name)) {
                newName = a.Name;
                matched = true;
            }
        if (b.FromTemplate || b.Hidden || (matched && newName == b.Name)) continue;
        // A deleted view whose name is still carried by a visible row, say one newly created, is
        // not reported, as references to that name still find a view.
        if (newName.empty())
            for (const TViewRow& a : after)
                if (!a.Hidden && a.Name == b.Name) newName = b.Name;
        if (newName != b.Name) renames.push_back({b.Name, newName});
    }
    return renames;
}

// Keeps the log flat, so that one lookup reaches the latest name. With A→B logged, renaming B to C
// rewrites the entry to A→C and appends B→C; deleting B instead turns both targets into "". It
// works on a copy and does not save the settings itself.
void RecordRenames(const std::string& templateName, const TViewRenames& renames) {
    if (renames.empty()) return;
    std::vector<TUserViewRename> log = CurrentRenames();
    for (const TViewRename& r : renames) {
        if (r.OldName.empty() || r.OldName == r.NewName) continue;
        std::vector<TUserViewRename> rebuilt;
        for (TUserViewRename e : log) {
            if (e.template_ == templateName) {
                // An older entry for the same old name is superseded, and one whose old name is
                // now the new name must go, since that name is in use again.
                if (e.old == r.OldName || (!r.NewName.empty() && r.NewName == e.old)) continue;
                if (e.new_ == r.OldName) e.new_ = r.NewName;
            }
            rebuilt.push_back(std::move(e));
        }
        rebuilt.push_back({templateName, r.OldName, r.NewName});
        log = std::move(rebuilt);
    }
    size_t count =
        std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.template_ == templateName; });
    // New entries are appended, so erasing from the front drops this template's oldest ones first.
    // Entries of other templates are stepped over and not counted.
    for (auto it = log.begin(); count > MaxViewRenamesPerTemplate && it != log.end();)
        if (it->template_ == templateName) {
            it = log.erase(it);
            --count;
        } else {
            ++it;
        }
    CurrentRenames() = std::move(log);
}

std::string ResolveViewName(const TTemplate* tmpl, const std::string& storedName) {
    if (!tmpl || storedName.empty()) return storedName;
    const std::vector<TUserViewRename>& log = CurrentRenames();
    const TUserViewRename* entry = nullptr;
    // Runs to the end on purpose: the last matching entry wins.
    for (const TUserViewRename& e : log)
        if (e.template_ == tmpl->name && e.old == storedName) entry = &e;
    // Without an entry the stored name is returned before any views are built, which avoids
    // looking through the template files.
    if (!entry) return storedName;
    const std::string newName = entry->new_;
    TOwnedList<TViewDef> views;
    GetEffectiveViews(tmpl, views);
    // An existing view beats the log, so a name that was renamed away and later reused means the
    // new view. Otherwise the new name is taken if it exists, "" reports a deletion, and the
    // stored name is kept when neither name is found.
    if (FindViewDef(views, storedName)) return storedName;
    if (!newName.empty() && FindViewDef(views, newName)) return newName;
    if (newName.empty()) return {};
    return storedName;
}

// Returns "" for a valid spec, else the message to show. It checks the form alone, not whether the
// template has such layers.
std::string ValidateLayerSpec(const std::string& text) {
    int32_t counted = 0;
    size_t start = 0;
    // With <= the piece after a trailing comma is visited too. Empty pieces are skipped, so "1,,3"
    // passes, while "," counts no item and is reported as empty.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string raw = text.substr(start, end - start);
        std::string item = raw;
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        if (!item.empty()) {
            ++counted;
            if (!ValidLayerItem(item)) return "Hibás rétegmegadás: „" + Trim(raw) + "”.";
        }
        start = end + 1;
    }
    return counted == 0 ? "A rétegek megadása üres." : std::string();
}

// Writes the visible layers as a spec in number order: "*" when all are visible, "" when there are
// no layers or none is visible.
std::string LayerSpecFromVisible(const TTemplate* tmpl) {
    if (!tmpl || tmpl->Layers.empty()) return {};
    std::vector<const TLayerDef*> layers;
    for (const auto& l : tmpl->Layers) layers.push_back(l.get());
    if (std::all_of(layers.begin(), layers.end(), [](const TLayerDef* l) { return l->visible; })) return "*";
    std::stable_sort(layers.begin(), layers.end(),
                     [](const TLayerDef* a, const TLayerDef* b) { return a->no < b->no; });
    std::string out;
    for (size_t i = 0; i < layers.size();) {
        if (!layers[i]->visible) {
            ++i;
            continue;
        }
        // A range joins neighbours in the sorted list, not consecutive numbers, and only a hidden
        // layer breaks it. With 1, 2, 5 and 9 visible and 7 hidden the result is "1-5, 9".
        size_t j = i;
        while (j + 1 < layers.size() && layers[j + 1]->visible) ++j;
        if (!out.empty()) out += ", ";
        out += IntToStr(layers[i]->no);
        if (j > i) out += "-" + IntToStr(layers[j]->no);
        i = j + 1;
    }
    return out;
}

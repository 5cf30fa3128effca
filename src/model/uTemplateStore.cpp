/*
 * Keeps users' own template files beside the factory ones in the program folder and merges newer
 * factory versions into them. The state lives in three folders: factory, user, and a base folder
 * holding the factory text a user copy derives from. EnsureBaseCopy records that base,
 * PendingFactoryUpdates reports templates whose base no longer equals the factory file, and
 * SaveUserTemplate merges, backs up, swaps in the result and then renews the base. A merge
 * normalizes the files through TTemplate, then goes over root attributes, sections and section
 * items, with DecideMerge choosing a side by comparing texts. Its counts become the log shown to
 * the user.
 */
#include "model/uTemplateStore.h"

#include "model/uAppPaths.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uTemplate.h"
#include "model/uTemplateFile.h"
#include "model/uText.h"
#include "model/uXml.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <openssl/evp.h>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
constexpr std::string_view TemplateExt = ".velms";
// A missing root or attribute; every present value starts with "=".
const std::string MissingMark(1, '\0');

// An empty name gives the folder with a trailing slash, which IsFile then rejects.
std::string Join(const std::string& folder, std::string_view name) {
    return (fs::path(folder) / name).string();
}

// The error_code overload turns a missing or unreachable path into false instead of an exception.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The last component of a name; "." and ".." name nothing, so no path leaves its folder.
std::string FileNamePart(std::string_view name) {
    // "a/../x.velms" gives "x.velms", and a name ending in a slash gives "".
    size_t slash = name.find_last_of('/');
    std::string part(slash == std::string_view::npos ? name : name.substr(slash + 1));
    if (part == "." || part == "..") part.clear();
    return part;
}

// The names of the regular files in folder, in directory order; none when it cannot be read.
std::vector<std::string> RegularFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error while stepping ends the loop, and the names gathered so far are returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one entry that cannot be examined is skipped without
        // ending the loop, which tests ec.
        std::error_code ec2;
        if (it->is_regular_file(ec2)) names.push_back(it->path().filename().string());
    }
    return names;
}

// The regular file in folder whose name matches without regard to case; an exact match wins,
// several others give the first in byte order. "" when none matches.
std::string FindFileNoCase(const std::string& folder, const std::string& fileName) {
    if (fileName.empty()) return {};
    if (IsFile(Join(folder, fileName))) return fileName;
    const std::string key = FoldCaseUnicode(fileName);
    std::string best;
    for (std::string& n : RegularFileNames(folder))
        if (FoldCaseUnicode(n) == key && (best.empty() || n < best)) best = std::move(n);
    return best;
}

// With no match the path keeps the requested spelling, so the result can serve as the place of a
// file still to be made. Use FoundPathIn when the file must exist.
std::string PathIn(const std::string& folder, std::string_view name) {
    std::string part = FileNamePart(name);
    std::string found = FindFileNoCase(folder, part);
    return Join(folder, found.empty() ? part : found);
}

// Unlike PathIn, gives "" when there is no such file, so callers can test existence and get the
// real spelling in one call.
std::string FoundPathIn(const std::string& folder, std::string_view name) {
    std::string found = FindFileNoCase(folder, FileNamePart(name));
    return found.empty() ? std::string() : Join(folder, found);
}

// The store's own folders are used only when they are real folders: one that is a link would make
// the store move and delete files in the folder it points to.
bool IsRealFolder(const std::string& folder) {
    // lstat looks at the link itself where stat would follow it, so a link to a folder fails
    // S_ISDIR.
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// A real folder, or nothing yet at its place, so that it can be made.
bool UsableStoreFolder(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 ? S_ISDIR(st.st_mode) : errno == ENOENT;
}

// A rename that never replaces an existing file: a backup is never lost to another one.
bool MoveNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean that the file system or the kernel does not support the flag; then
    // the target is looked up first and a plain rename is used. Other errors are final, and errno
    // stays set for MoveToBackup.
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        // Set by hand so that the fallback reports a taken name just as renameat2 does;
        // MoveToBackup tries the next name on EEXIST alone.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves path to its backup name; a name already taken gets a counter before ".bak".
std::string MoveToBackup(const std::string& path, const TDateTimeParts& now) {
    // The move itself tests whether a name is free. The first pass tries the plain name, the later
    // ones "-2" up to "-998"; after that, or on an error other than EEXIST, the result is "" and
    // path has not been moved.
    const std::string first = BackupFileName(path, now);
    std::string backup = first;
    for (int n = 2; n < 1000; ++n) {
        if (MoveNoReplace(path, backup)) return backup;
        if (errno != EEXIST) return {};
        // The last 4 characters are the ".bak" that BackupFileName appends: "x.bak" becomes
        // "x-2.bak", then "x-3.bak". Counting from first keeps the counters from piling up.
        backup = first.substr(0, first.size() - 4) + "-" + std::to_string(n) + ".bak";
    }
    return {};
}

// A failure to make the folder is not tested by itself; the result rests on the read and the
// write.
bool CopyFileAtomic(const std::string& from, const std::string& to) {
    std::string bytes, error;
    std::error_code ec;
    fs::create_directories(fs::path(to).parent_path(), ec);
    return ReadFileBytes(from, bytes) && WriteFileAtomic(to, bytes, error);
}

// Reads one digest per line, lowered to match the lower-case hex of TemplateDigest. A missing or
// unreadable list gives an empty set, so that no file counts as known.
std::set<std::string> ReadKnownFactoryVersions() {
    std::set<std::string> known;
    std::string text;
    std::string path = FoundPathIn(FactoryTemplateFolder(), "gyari_valtozatok.txt");
    if (path.empty() || !ReadFileBytes(path, text)) return known;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = LowerAscii(Trim(line));
        // Blank lines must stay out: TemplateDigest returns "" for a file it cannot read, and an
        // "" in the set would make MergeFactoryTemplates delete that file as untouched.
        if (!line.empty()) known.insert(line);
    }
    return known;
}

// Loading and saving again through TTemplate drops differences of layout, so two files that load
// to the same template compare equal.
std::string NormalizedTemplateText(const std::string& path) {
    pugi::xml_document doc;
    NormalizedTemplateXml(path, doc);
    return XmlToString(doc);
}

// ---- three-way merge of template XML ----------------------------------------------------------

std::string NodeText(pugi::xml_node n) {
    // A missing node gives "", which no element prints as, so DecideMerge can treat adding and
    // deleting like other changes. The raw format adds no indentation, so nesting depth does not
    // count as a difference.
    if (!n) return {};
    std::ostringstream out;
    n.print(out, "", pugi::format_raw);
    return out.str();
}

// The "=" sets an attribute that is present but empty ("=") apart from a missing one, and lets
// MergeTemplateDocs see from the first character whether to write it.
std::string AttrSide(pugi::xml_node root, const char* name) {
    pugi::xml_attribute a = root ? root.attribute(name) : pugi::xml_attribute();
    return a ? "=" + std::string(a.value()) : MissingMark;
}

void AppendLogLine(std::string& log, std::string_view label, const TMergeStats& stats) {
    // A part without changes leaves no line; SaveUserTemplate relies on this when it takes an
    // empty log for no difference.
    if (stats.Taken == 0 && stats.Kept == 0 && stats.Conflicts.empty()) return;
    log += fmt::format("{}: {} gyári változás átvéve, {} saját módosítás megtartva", label, stats.Taken,
                       stats.Kept);
    if (!stats.Conflicts.empty()) log += "; mindkettőben módosult (a saját maradt): " + stats.Conflicts;
    log += "\r\n";
}

// The first of these attributes that is present identifies the item, so the order of the list
// matters. The name is part of the key, which keeps id="3" apart from no="3". "" means that the
// item cannot be matched.
std::string ItemKey(pugi::xml_node item) {
    for (const char* name : {"id", "no", "kind", "name"})
        if (pugi::xml_attribute a = item.attribute(name)) return std::string(name) + "=" + a.value();
    return {};
}

// The text that stands for an item in the list of conflicts: no="5" name="Road" gives "5 Road".
// The element name steps in when nothing else is left.
std::string ItemLabel(pugi::xml_node item) {
    std::string label = item.attribute("name") ? item.attribute("name").value() : GetAttr(item, "id");
    if (pugi::xml_attribute no = item.attribute("no")) label = std::string(no.value()) + " " + label;
    label = Trim(label);
    return label.empty() ? std::string(NodeLocalName(item)) : label;
}

// The items of one side of a section, keyed without regard to case.
struct TSectionSide {
    pugi::xml_node sec;
    std::map<std::string, pugi::xml_node> byKey;
    std::vector<std::string> order;
    // False when an item has no key or two items fold to the same one. Items cannot then be paired
    // between the sides, and MergeSection falls back to the section as a whole. A missing section
    // has no items and stays unique.
    bool unique = true;

    explicit TSectionSide(pugi::xml_node section) : sec(section) {
        for (pugi::xml_node c = sec.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            std::string key = ItemKey(c);
            if (key.empty()) unique = false;
            std::string folded = FoldCaseUnicode(key);
            // emplace keeps the first item of a repeated key, while order takes the key again;
            // both are fit for pairing only while unique holds.
            if (!byKey.emplace(folded, c).second) unique = false;
            order.push_back(std::move(folded));
        }
    }
    // A null node when this side lacks the item, which NodeText turns into "".
    pugi::xml_node Item(const std::string& key) const {
        auto it = byKey.find(key);
        return it == byKey.end() ? pugi::xml_node() : it->second;
    }
};

// Merges one section item by item, so that a user change to one item and a factory change to
// another both survive. Requires the section on the factory or the user side; the base may be
// null.
void MergeSection(std::string_view name, const std::string& label, pugi::xml_node baseSec,
                  pugi::xml_node userSec, pugi::xml_node factorySec, pugi::xml_node outParent,
                  std::string& log) {
    const TSectionSide b(baseSec), u(userSec), f(factorySec);
    TMergeStats stats;
    // With no children on either side there are no items to compare, so the whole element is
    // decided at once, its attributes included.
    const bool attributesOnly = factorySec && userSec && !factorySec.first_child() && !userSec.first_child();
    if (!b.unique || !u.unique || !f.unique || attributesOnly) {
        int d =
            DecideMerge(NodeText(baseSec), NodeText(userSec), NodeText(factorySec), std::string(name), stats);
        // Null when the chosen side has no such section; nothing is then written and the section
        // is gone from the result.
        pugi::xml_node chosen = d == 0 ? factorySec : userSec;
        if (chosen) outParent.append_copy(chosen);
        AppendLogLine(log, label, stats);
        return;
    }
    pugi::xml_node attrSource = factorySec ? factorySec : userSec;
    pugi::xml_node out = outParent.append_child(attrSource.name());
    for (pugi::xml_attribute a : attrSource.attributes()) out.append_copy(a);

    // The factory order leads and the user's own items follow at the end. Items found only in the
    // base were deleted on both sides and need no decision.
    std::vector<std::string> keys = f.order;
    for (const std::string& k : u.order)
        if (!f.byKey.count(k)) keys.push_back(k);
    for (const std::string& k : keys) {
        pugi::xml_node bi = b.Item(k), ui = u.Item(k), fi = f.Item(k);
        // The user's label comes first, since that is the name the user knows; base and factory
        // serve for items the user no longer has.
        std::string itemLabel = ItemLabel(ui ? ui : bi ? bi : fi);
        int d = DecideMerge(NodeText(bi), NodeText(ui), NodeText(fi), itemLabel, stats);
        // The chosen side may lack the item, and then the deletion wins. With base "x", user ""
        // and factory "x", DecideMerge returns 1, ui is null and the item stays deleted.
        pugi::xml_node chosen = d == 0 ? fi : ui;
        if (chosen) out.append_copy(chosen);
    }
    AppendLogLine(log, label, stats);
}

// Names in order of first appearance, a before b. This becomes the order of sections in the merged
// file, so the factory order leads.
std::vector<std::string> ChildElementNames(pugi::xml_node a, pugi::xml_node b) {
    std::vector<std::string> names;
    for (pugi::xml_node root : {a, b})
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            std::string n(NodeLocalName(c));
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
        }
    return names;
}
} // namespace

// ---- folders and paths ------------------------------------------------------------------------

std::string FactoryTemplateFolder() {
    return Join(ProgramFolder(), "sablonok");
}

std::string UserTemplateFolder() {
    return (fs::path(DefaultSettingsFile()).parent_path() / "sablonok").string();
}

std::string BaseTemplateFolder() {
    // It lies inside the user folder, but RegularFileNames does not descend, so base copies are
    // not listed as user templates.
    return Join(UserTemplateFolder(), ".alap");
}

std::string FactoryTemplatePath(std::string_view name) {
    return PathIn(FactoryTemplateFolder(), name);
}
std::string UserTemplatePath(std::string_view name) {
    return PathIn(UserTemplateFolder(), name);
}
std::string BaseTemplatePath(std::string_view name) {
    return PathIn(BaseTemplateFolder(), name);
}

// Sorts by the folded name and then by the real one, so the list does not depend on directory
// order. The length test must precede substr, which throws when a name is shorter than the
// extension and the start wraps round.
std::vector<std::string> TemplateFilesIn(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> found; // (fold, name)
    for (std::string& n : RegularFileNames(folder))
        if (n.size() >= TemplateExt.size() &&
            SameTextAscii(std::string_view(n).substr(n.size() - TemplateExt.size()), TemplateExt))
            found.emplace_back(FoldCaseUnicode(n), std::move(n));
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

std::string BackupFileName(const std::string& path, const TDateTimeParts& now) {
    // MoveToBackup cuts the ".bak" off by its length, so the two must change together. The ending
    // also keeps backups out of TemplateFilesIn.
    return path + "." + FormatDateTime("yyyymmdd_hhnnss", now) + ".bak";
}

// SHA-1 of the content as lower-case hex, or "" on failure, which callers must not take for a
// match.
std::string TemplateDigest(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return {};
    // Carriage returns are dropped so that a file with CRLF line ends and its LF twin have the
    // same digest.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha1(), nullptr) != 1) return {};
    static const char hex[] = "0123456789abcdef";
    std::string r;
    for (unsigned int i = 0; i < len; ++i) {
        // High four bits first: byte 0xA7 gives "a", then "7".
        r += hex[md[i] >> 4];
        r += hex[md[i] & 15];
    }
    return r;
}

bool SameTemplateContent(const std::string& a, const std::string& b) {
    if (!IsFile(a) || !IsFile(b)) return false;
    std::string da = TemplateDigest(a);
    // Without the empty test two unreadable files would both give "" and count as equal.
    return !da.empty() && da == TemplateDigest(b);
}

// On false both outputs are empty. Content whose root is another element is refused even if it has
// a VELMS child.
bool ReadTemplateHeader(const std::string& path, std::string& name, std::string& description) {
    name.clear();
    description.clear();
    std::string text, error;
    pugi::xml_document doc;
    if (!ReadFileBytes(path, text) || !ParseXml(doc, text, error)) return false;
    pugi::xml_node root = doc.document_element();
    if (NodeLocalName(root) != "VELMS") return false;
    // A blank name would leave an empty line in the lists; the file name stands in.
    name = Trim(GetAttr(root, "name"));
    if (name.empty()) name = fs::path(path).filename().string();
    description = GetAttr(root, "description");
    return true;
}

std::string TemplateDisplayName(const std::string& path) {
    std::string name, description;
    if (ReadTemplateHeader(path, name, description)) return name;
    return fs::path(path).filename().string();
}

// ---- user copies ------------------------------------------------------------------------------

bool IsUserOverride(std::string_view name) {
    return !FoundPathIn(UserTemplateFolder(), name).empty() &&
           !FoundPathIn(FactoryTemplateFolder(), name).empty();
}

// Records the factory version as the common ancestor for later merges. True without a copy when
// the template has no factory version, since there is nothing to merge from.
bool EnsureBaseCopy(std::string_view name) {
    std::string factory = FoundPathIn(FactoryTemplateFolder(), name);
    if (factory.empty()) return true;
    if (!UsableStoreFolder(BaseTemplateFolder())) return false;
    // An existing base is left as it is: it tells which version the user copy came from, and
    // renewing it here would hide later factory changes from PendingFactoryUpdates.
    if (!FoundPathIn(BaseTemplateFolder(), name).empty()) return true;
    return CopyFileAtomic(factory, Join(BaseTemplateFolder(), FileNamePart(name)));
}

// The user file goes first, so if it cannot be moved the exception leaves its base in place. The
// base must go too, because EnsureBaseCopy keeps one it finds and a later user copy would be
// merged against the wrong ancestor.
void DiscardUserTemplate(std::string_view name, const TDateTimeParts& now) {
    std::string user = FoundPathIn(UserTemplateFolder(), name);
    if (!user.empty() && MoveToBackup(user, now).empty())
        throw EVelmError("A saját sablon nem nevezhető át: " + user);
    if (!IsRealFolder(BaseTemplateFolder())) return;
    std::string base = FoundPathIn(BaseTemplateFolder(), name);
    std::error_code ec;
    if (!base.empty()) fs::remove(base, ec);
}

// Compares base with factory, not user with factory: the user's own edits are no update. Templates
// without a base copy are not reported. It also deletes files, namely bases whose user copy is
// gone.
TTemplateUpdates PendingFactoryUpdates() {
    TTemplateUpdates result;
    const std::string baseFolder = BaseTemplateFolder();
    const std::string userFolder = UserTemplateFolder();
    const std::string factoryFolder = FactoryTemplateFolder();
    if (!IsRealFolder(baseFolder)) return result;
    // The list is complete before the loop starts, so removing files inside it does not disturb
    // the reading of the folder.
    for (const std::string& file : TemplateFilesIn(baseFolder)) {
        const std::string base = Join(baseFolder, file);
        std::string user = FindFileNoCase(userFolder, file);
        if (user.empty()) {
            std::error_code ec;
            fs::remove(base, ec); // stale: the user copy is gone
            continue;
        }
        std::string factory = FindFileNoCase(factoryFolder, file);
        // Without a factory file there is nothing to merge; with equal content the user copy
        // already derives from the current version.
        if (factory.empty() || SameTemplateContent(base, Join(factoryFolder, factory))) continue;
        result.push_back({user, TemplateDisplayName(Join(userFolder, user))});
    }
    return result;
}

// The order of steps protects the user's file: the merge goes to a temporary file, the old copy
// becomes a backup, and the new one takes its place. The base is renewed last, because a base
// already equal to the factory file would make a failed merge look done.
void SaveUserTemplate(std::string& log, std::string_view name, const TDateTimeParts& now) {
    log.clear();
    const std::string user = UserTemplatePath(name);
    // In the same folder as the target, so the final rename stays within one file system.
    const std::string temp = user + ".tmp";
    const std::string factory = FactoryTemplatePath(name);
    const std::string base = BaseTemplatePath(name);
    MergeTemplateFiles(log, base, user, factory, temp);

    std::error_code ec;
    const std::string backup = MoveToBackup(user, now);
    if (backup.empty()) {
        fs::remove(temp, ec);
        throw EVelmError("A saját sablon nem menthető el: " + user);
    }
    // If the swap fails, the backup is renamed back so that the user still has the old copy under
    // its own name.
    if (::rename(temp.c_str(), user.c_str()) != 0) {
        ::rename(backup.c_str(), user.c_str());
        fs::remove(temp, ec);
        throw EVelmError("Az összefésült sablon nem írható: " + user);
    }
    // The merged copy now derives from the current factory version.
    if (IsFile(factory) && UsableStoreFolder(BaseTemplateFolder())) CopyFileAtomic(factory, base);
    if (log.empty()) log = "Nem volt eltérés.\r\n";
}

// Sorts out the templates in the "regi" folder: those matching a factory version are deleted,
// changed ones move up into the user folder and are logged. Without that folder it does nothing,
// so repeated calls do no harm.
void MergeFactoryTemplates(std::string& log) {
    log.clear();
    const std::string userFolder = UserTemplateFolder();
    const std::string oldFolder = Join(userFolder, "regi");
    std::error_code ec;
    if (!IsRealFolder(oldFolder)) return;
    const std::set<std::string> known = ReadKnownFactoryVersions();
    const std::string factoryFolder = FactoryTemplateFolder();
    for (const std::string& file : TemplateFilesIn(oldFolder)) {
        const std::string old = Join(oldFolder, file);
        std::string factory = FindFileNoCase(factoryFolder, file);
        if (!factory.empty()) factory = Join(factoryFolder, factory);
        // The tests run from cheap to costly: digest in the known list, same content as the
        // current factory file, and last the same template after loading, which parses both files.
        const bool untouched =
            known.count(TemplateDigest(old)) > 0 ||
            (!factory.empty() && (SameTemplateContent(old, factory) ||
                                  NormalizedTemplateText(old) == NormalizedTemplateText(factory)));
        if (untouched) {
            fs::remove(old, ec);
            continue;
        }
        // A user template of that name already exists and wins; the old file stays where it is.
        if (!FindFileNoCase(userFolder, file).empty()) continue;
        fs::create_directories(userFolder, ec);
        const std::string target = Join(userFolder, file);
        // A file that cannot be moved is passed over without a log line and is met again on the
        // next call.
        if (!MoveNoReplace(old, target)) continue;
        log += fmt::format("„{}” ({}): a korábban módosított sablon saját sablonként megmaradt.\r\n",
                           TemplateDisplayName(target), file);
    }
    // Files left behind above keep the folder alive. is_empty also reports false on an error, so
    // an unreadable folder is not removed.
    if (fs::is_empty(oldFolder, ec) && !ec) fs::remove(oldFolder, ec);
}

// ---- the merge --------------------------------------------------------------------------------

void NormalizedTemplateXml(const std::string& path, pugi::xml_document& doc) {
    TTemplate t;
    t.LoadFromFile(path);
    doc.reset();
    SaveTemplateXml(t, doc);
}

// Base and factory may be missing: their documents stay empty and the null root counts as a side
// without content. With no base, a value that differs between user and factory is a conflict, and
// the user's stays. The user file is loaded without such a test.
void MergeTemplateFiles(std::string& log, const std::string& basePath, const std::string& userPath,
                        const std::string& factoryPath, const std::string& outPath) {
    pugi::xml_document base, user, factory, merged;
    if (IsFile(basePath)) NormalizedTemplateXml(basePath, base);
    NormalizedTemplateXml(userPath, user);
    if (IsFile(factoryPath)) NormalizedTemplateXml(factoryPath, factory);
    MergeTemplateDocs(base.document_element(), user.document_element(), factory.document_element(), merged,
                      log);
    pugi::xml_node root = FindTemplateXml(merged.document_element());
    if (!root) throw ETemplateFile("Nem sablon fájl: " + userPath);
    TTemplate result;
    // The merged XML passes through TTemplate once more, so the file is written in the form
    // SaveToFile gives to other templates.
    LoadTemplateXml(result, root);
    result.SaveToFile(outPath);
}

// Null roots are allowed, since pugixml gives empty ranges and null children for them. Merges the
// root's attributes first and then its sections, in the order the log lines appear.
void MergeTemplateDocs(pugi::xml_node baseRoot, pugi::xml_node userRoot, pugi::xml_node factoryRoot,
                       pugi::xml_document& outDoc, std::string& log) {
    log.clear();
    outDoc.reset();
    pugi::xml_node root = outDoc.append_child(factoryRoot ? factoryRoot.name()
                                              : userRoot  ? userRoot.name()
                                                          : "VELMS");

    // Attributes found only in the base are left out, as neither side would write them.
    std::vector<std::string> attrs;
    for (pugi::xml_node side : {factoryRoot, userRoot})
        for (pugi::xml_attribute a : side.attributes())
            if (std::find(attrs.begin(), attrs.end(), a.name()) == attrs.end()) attrs.emplace_back(a.name());
    TMergeStats general;
    for (const std::string& name : attrs) {
        std::string b = AttrSide(baseRoot, name.c_str()), u = AttrSide(userRoot, name.c_str()),
                    f = AttrSide(factoryRoot, name.c_str());
        const std::string& chosen = DecideMerge(b, u, f, name, general) == 0 ? f : u;
        // A missing mark on the chosen side means that the attribute was removed there, so it is
        // not written; otherwise the leading "=" is skipped.
        if (chosen.front() == '=') root.append_attribute(name.c_str()).set_value(chosen.c_str() + 1);
    }
    AppendLogLine(log, "Általános beállítások", general);

    for (const std::string& name : ChildElementNames(factoryRoot, userRoot))
        MergeSection(name, SectionLabel(name), FirstChild(baseRoot, name), FirstChild(userRoot, name),
                     FirstChild(factoryRoot, name), root, log);
}

// Returns 0 for the factory side and 1 for the user side, and counts the reason. With base 1: user
// 1 and factory 2 give 0 and Taken; user 3 and factory 1 give 1 and Kept; user 3 and factory 2
// give 1 and a conflict under label.
int DecideMerge(const std::string& base, const std::string& user, const std::string& factory,
                const std::string& label, TMergeStats& stats) {
    if (user == base) {
        if (factory != base) ++stats.Taken;
        return 0;
    }
    if (factory != base && user != factory) {
        if (!stats.Conflicts.empty()) stats.Conflicts += ", ";
        stats.Conflicts += label;
        return 1;
    }
    // When both sides made the same change, 1 is returned but nothing is counted, since the result
    // is the same either way.
    if (user != factory) ++stats.Kept;
    return 1;
}

std::string SectionLabel(std::string_view elementName) {
    static const std::pair<std::string_view, std::string_view> labels[] = {
        {"TextStyles", "Betűstílusok"},
        {"LineTypes", "Vonaltípusok"},
        {"Hatches", "Sraffozások"},
        {"Symbols", "Jelkulcsok"},
        {"CodeLists", "Kódlisták"},
        {"Tables", "Adattáblák"},
        {"Layers", "Rétegek"},
        {"PointLabels", "Pontcímkék"},
        {"OrthoDim", "Ortogonális méretezés"},
        {"ChangeView", "Változási vázrajz"},
        {"PointCodes", "Pontkódok"},
        {"CheckRules", "Ellenőrzési szabályok"},
        {"Views", "Rajztípusok"},
        {"ChangeTypes", "Változástípusok"},
    };
    for (const auto& [element, label] : labels)
        if (element == elementName) return std::string(label);
    // An element without a label appears in the log under its own name.
    return std::string(elementName);
}

/*
 * Lists the office templates of two folders and merges the drawing types of two CSV files. In both
 * cases the factory source is read before the user's, because a later entry replaces an earlier
 * one of the same file name or type. For each template file ScanFolder asks GetSheetScan for title
 * and kind, which opens the file only if the cache has no entry with the same time and size. The
 * cache and its read counter live as long as the program and are shared between threads under
 * ScanMutex.
 */
#include "reports/office/uSheetTemplates.h"

#include "data/uTableGrid.h"
#include "model/uFiles.h"
#include "model/uTemplateStore.h"
#include "model/uText.h"
#include "reports/office/uOdtFill.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>

namespace fs = std::filesystem;

bool FactoryTemplatesOnly = false;

namespace {
std::mutex ScanMutex;
std::unordered_map<std::string, TSheetScan> ScanCache;
int64_t ScanReads = 0;

// The raw tick count serves only to be compared with an earlier one. A time that cannot be read
// gives 0.
int64_t StampOf(const fs::directory_entry& e) {
    std::error_code ec;
    const auto t = e.last_write_time(ec);
    return ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
}

void ScanFolder(TSheetTemplates& list, const std::string& folder, bool own, bool formsOnly) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    // Errors go into ec instead of being raised: a folder that is missing adds nothing, and a
    // failure midway keeps the entries read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // A directory is read in no defined order. Sorting by file name first makes the order of
    // templates with equal titles the same on each run.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    for (const fs::directory_entry& e : entries) {
        const std::string name = e.path().filename().string();
        if (name.rfind("~$", 0) == 0 || name.rfind(".~lock.", 0) == 0) continue;
        if (LowerAscii(e.path().extension().string()) != ".odt") continue;
        std::error_code sec;
        if (!e.is_regular_file(sec)) continue;
        const int64_t size = static_cast<int64_t>(e.file_size(sec));
        // The size falls back to 0 when it cannot be read, and the scan is still attempted.
        const TSheetScan scan = GetSheetScan(e.path().string(), StampOf(e), sec ? 0 : size);
        if (formsOnly && !scan.IsForm) continue;
        TSheetTemplate t{scan.Title.empty() ? e.path().stem().string() : scan.Title, e.path().string(), own,
                         scan.IsForm};
        // An own template hides the factory one of the same file name; the list stays in title
        // order, so the own one goes where its own title sorts.
        for (size_t i = list.size(); i-- > 0;)
            if (SameTextAscii(fs::path(list[i].Path).filename().string(), name)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        // The search runs from the end and stops at the first title that is not greater, so a
        // template goes behind those of an equal title.
        size_t at = list.size();
        while (at > 0 && NaturalCompareText(list[at - 1].Title, t.Title) > 0) --at;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(t));
    }
}

void ReadDrawingTypes(const std::string& path, std::vector<std::string>& types,
                      std::vector<std::string>& titles) {
    std::string text;
    if (!ReadFileBytes(path, text)) return;
    bool first = true;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find('\n', i);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(i, end - i);
        i = end + 1;
        const bool isFirst = first;
        first = false;
        // A UTF-8 byte order mark would otherwise become part of the first type name and also hide
        // the heading line from the test below.
        if (isFirst && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        const size_t semi = line.find(';');
        if (semi == std::string::npos) continue;
        // Only the first semicolon separates: "A;b;c" gives the type "A" and the title "b;c".
        const std::string type = Trim(line.substr(0, semi)), title = Trim(line.substr(semi + 1));
        if (type.empty() || (isFirst && SameTextAscii(type, "Típus"))) continue;
        size_t k = 0;
        while (k < types.size() && !SameTextUnicode(types[k], type)) ++k;
        // A repeated type gets the new title but keeps its place and first spelling. This is how
        // the second file overrides the first, and it also applies to repeats within one file.
        if (k < types.size()) {
            titles[k] = title;
        } else {
            types.push_back(type);
            titles.push_back(title);
        }
    }
}
} // namespace

std::string SheetFactoryTemplateFolder() {
    return FactoryTemplateFolder();
}

std::string UserSheetTemplateFolder() {
    return UserTemplateFolder();
}

TSheetTemplates ListSheetTemplates(bool formsOnly) {
    TSheetTemplates list;
    ScanFolder(list, SheetFactoryTemplateFolder(), false, formsOnly);
    if (!FactoryTemplatesOnly) ScanFolder(list, UserSheetTemplateFolder(), true, formsOnly);
    return list;
}

TSheetScan GetSheetScan(const std::string& path, int64_t time, int64_t size) {
    const std::string key = FoldCaseUnicode(path);
    {
        // The lock is released before the file is read, so a slow read does not hold up other
        // threads. Two threads may then read the same file; both reads are counted and the later
        // result stays.
        const std::lock_guard<std::mutex> lock(ScanMutex);
        const auto it = ScanCache.find(key);
        if (it != ScanCache.end() && it->second.Time == time && it->second.Size == size) return it->second;
    }
    // If reading raises an exception, neither the cache nor the counter has been touched yet.
    TSheetScan scan{time, size, OdtTemplateIsForm(path), ReadOdtTitle(path)};
    const std::lock_guard<std::mutex> lock(ScanMutex);
    ++ScanReads;
    ScanCache[key] = scan;
    return scan;
}

int64_t SheetScanReads() {
    const std::lock_guard<std::mutex> lock(ScanMutex);
    return ScanReads;
}

void LoadDrawingTypes(std::vector<std::string>& types, std::vector<std::string>& titles) {
    types.clear();
    titles.clear();
    ReadDrawingTypes(FactoryTemplatePath("rajz_tipusok.csv"), types, titles);
    ReadDrawingTypes(UserTemplatePath("rajz_tipusok.csv"), types, titles);
    // The two lists belong together by index, so each swap of types is repeated in titles. Types
    // that compare equal keep their order.
    for (size_t i = 1; i < types.size(); ++i)
        for (size_t j = i; j > 0 && NaturalCompareText(types[j - 1], types[j]) > 0; --j) {
            std::swap(types[j - 1], types[j]);
            std::swap(titles[j - 1], titles[j]);
        }
}

bool CopyTemplateFile(const std::string& source, const std::string& target) {
    std::string bytes;
    if (!ReadFileBytes(source, bytes)) return false;
    // Whole or not at all: a copy cut short would stand as the user's own template.
    std::string error;
    // The source has been read completely before the target is touched. The error text is dropped,
    // as the caller only learns whether it worked.
    return WriteFileAtomic(target, bytes, error);
}

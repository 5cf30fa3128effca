#pragma once
// The office templates of printed forms and drawing sheets: the factory folder beside the program
// and the user's own folder (an own template hides the factory one of the same file name), their
// classification (a drawing sheet has the map picture {terkep} in its body), their titles, and the
// drawing types of "rajz_tipusok.csv" whose titles fill a sheet's name.
#include <cstdint>
#include <string>
#include <vector>

struct TSheetTemplate {
    std::string Title; // dc:title, else the file name without extension
    std::string Path;
    bool Own = false;
    bool IsForm = false;
};
using TSheetTemplates = std::vector<TSheetTemplate>;

struct TSheetScan {
    int64_t Time = 0;
    int64_t Size = 0;
    bool IsForm = false;
    std::string Title;
};

// Set while only the factory templates may be listed (the self-test's checks of them).
extern bool FactoryTemplatesOnly;

std::string SheetFactoryTemplateFolder();
std::string UserSheetTemplateFolder();

// Both folders' templates sorted by title (own after factory ones of an equal title); lock files
// of Word and LibreOffice are skipped. Raises the package reader's EVelmError for a file that is
// no readable OpenDocument text.
TSheetTemplates ListSheetTemplates(bool formsOnly);
// The scan of one template, read again only when its stamp or size changed since the last one.
TSheetScan GetSheetScan(const std::string& path, int64_t time, int64_t size);
// How many template files the scans have read in this run (the cache's misses).
int64_t SheetScanReads();

// The drawing types of both "rajz_tipusok.csv" files, the own file's titles overriding the
// factory ones, sorted together by type name without regard to case. Unreadable files are
// passed over.
void LoadDrawingTypes(std::vector<std::string>& types, std::vector<std::string>& titles);

// Copies the file (the target created or truncated); false on any error.
bool CopyTemplateFile(const std::string& source, const std::string& target);

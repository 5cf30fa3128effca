#pragma once
// The template library: factory templates beside the program, the user's own copies in the user
// data folder, base copies of the factory files the user started from (".alap"), and templates an
// earlier installation left behind ("regi"). After a program update a user copy whose factory
// template changed is merged three ways (base, user, factory) or set aside.
//
// File names are matched without regard to letter case, as the program always did, but every
// operation acts on the file actually found in its folder: on a case-sensitive file system
// "Sablon.velms" and "sablon.velms" may both exist, and only the one found is read, moved or
// removed. The folder part of a name passed in is ignored.
#include "model/uClock.h"
#include "model/uFiles.h" // SameFilePath

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

struct TTemplateUpdate {
    std::string FileName; // the user copy's file name
    std::string Name;     // its display name
};
using TTemplateUpdates = std::vector<TTemplateUpdate>;

// One merged section: factory changes taken, own changes kept, labels of items changed on both.
struct TMergeStats {
    int32_t Taken = 0;
    int32_t Kept = 0;
    std::string Conflicts;
};

std::string FactoryTemplateFolder();
std::string UserTemplateFolder();
std::string BaseTemplateFolder();
// The file of that name in the folder when one matches without regard to case (an exact match
// first), else the folder and the name's file-name part. "." and ".." name no file.
std::string FactoryTemplatePath(std::string_view name);
std::string UserTemplatePath(std::string_view name);
std::string BaseTemplatePath(std::string_view name);

// The files of a folder whose name ends in ".velms" in any letter case, ordered as Windows lists
// them (ignoring case); only regular files, names without the folder.
std::vector<std::string> TemplateFilesIn(const std::string& folder);

// path + "." + local time "yyyymmdd_hhnnss" + ".bak".
std::string BackupFileName(const std::string& path, const TDateTimeParts& now = NowLocal());
// SHA-1 of the bytes without carriage returns, 40 lower-case hex digits; "" when unreadable.
std::string TemplateDigest(const std::string& path);
// Both files exist and their digests are equal.
bool SameTemplateContent(const std::string& a, const std::string& b);

// The root's "name" and "description" of a template file; false when it cannot be read or its
// root is not a VELMS element.
bool ReadTemplateHeader(const std::string& path, std::string& name, std::string& description);
// The root's "name", else the file name.
std::string TemplateDisplayName(const std::string& path);

bool IsUserOverride(std::string_view name);
// Keeps the factory file the user starts from as the base copy, unless one exists. False when
// the copy was due but could not be written.
bool EnsureBaseCopy(std::string_view name);
// Sets the user copy aside as a backup and drops the base copy; the factory template applies again.
void DiscardUserTemplate(std::string_view name, const TDateTimeParts& now = NowLocal());
// User copies whose factory template changed since their base copy.
TTemplateUpdates PendingFactoryUpdates();
// Merges the factory changes of one template into its user copy; the previous user copy stays
// as a backup. On failure the user copy is as it was.
void SaveUserTemplate(std::string& log, std::string_view name, const TDateTimeParts& now = NowLocal());
// Adopts the templates an earlier installation left in "regi": untouched ones are deleted,
// modified ones become user templates; log names those.
void MergeFactoryTemplates(std::string& log);

// The three-way merge. A missing base or factory file takes part as an absent template; a file
// that cannot be read as a template stops the merge with the reader's error.
void MergeTemplateFiles(std::string& log, const std::string& basePath, const std::string& userPath,
                        const std::string& factoryPath, const std::string& outPath);
// The template file read and written back, so that formatting and defaults do not count.
void NormalizedTemplateXml(const std::string& path, pugi::xml_document& doc);
void MergeTemplateDocs(pugi::xml_node baseRoot, pugi::xml_node userRoot, pugi::xml_node factoryRoot,
                       pugi::xml_document& outDoc, std::string& log);
// 0: take the factory side, 1: keep the user side; counts into stats.
int DecideMerge(const std::string& base, const std::string& user, const std::string& factory,
                const std::string& label, TMergeStats& stats);
std::string SectionLabel(std::string_view elementName);

#pragma once
// The effective drawing types of a template: the template's own drawing types (preferably from
// its file on disk) merged with the user's overrides and own drawing types from the settings,
// the rows of the drawing-types dialog, the log of renamed own drawing types and layer lists.
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TViewRename {
    std::string OldName;
    std::string NewName; // empty: deleted
    bool operator==(const TViewRename&) const = default;
};
using TViewRenames = std::vector<TViewRename>;

// One row of the drawing-types dialog.
struct TViewRow {
    std::string Name, Layers;
    bool Changes = false, Baseline = false;
    bool FromTemplate = false; // a template drawing type: its name cannot change
    bool Hidden = false;       // a template drawing type the user hid
    bool Modified = false;     // a template drawing type whose settings the user changed
    std::string OrigName;      // an own drawing type's name when the rows were built
    bool operator==(const TViewRow&) const = default;
};
using TViewRows = std::vector<TViewRow>;

// One template file met during the run, with the drawing types read from it.
struct TFileViews {
    std::string Path;
    int64_t FileTime = 0;
    bool Ok = false; // the file is a template and was read
    std::string TemplateName;
    std::vector<TUserView> Views; // name, layers, changes and baseline
};

// While set (the self-test), overrides and renames live in memory, the settings file is not
// written and the user's template folder is not searched.
extern bool ViewStoreVolatile;
// Sets the flag; switching it on empties the in-memory arrays.
void SetViewStoreVolatile(bool on);
std::vector<TFileViews>& FileViewsCache();

// The stored overrides and renames: the in-memory arrays while volatile, else the settings'.
std::vector<TUserView>& CurrentUserViews();
std::vector<TUserViewRename>& CurrentRenames();

// Clears list and fills it with the effective drawing types of tmpl (nullptr: none).
void GetEffectiveViews(const TTemplate* tmpl, TOwnedList<TViewDef>& list);
// The effective drawing type named exactly name (case-sensitive), owned by the caller; nullptr when none.
std::unique_ptr<TViewDef> FindEffectiveView(const TTemplate* tmpl, const std::string& name);
// The name a stored drawing-type reference uses now that own drawing types may have been renamed
// or deleted (empty: deleted); the stored name when it cannot be resolved.
std::string ResolveViewName(const TTemplate* tmpl, const std::string& storedName);
std::unique_ptr<TViewDef> NewViewDef(const std::string& name, const std::string& layers, bool changes = false,
                                     bool baseline = false);
TViewDef* FindViewDef(const TOwnedList<TViewDef>& list, const std::string& name);

// The template's own drawing types: from the first template file on disk of the same name, else
// those embedded in tmpl.
void TemplateViews(const TTemplate* tmpl, TOwnedList<TViewDef>& list);
// The user folder first, then the factory folder without the files the user folder shadows; an
// empty folder is skipped. False when no file holds a template of that name.
bool FindTemplateViewsOnDisk(const std::string& userFolder, const std::string& factoryFolder,
                             const std::string& templateName, TOwnedList<TViewDef>& list);
// The cache entry of the file, read again only when its time stamp changed.
size_t FileViewsIndex(const std::string& path);

void BuildViewRows(TViewRows& rows, const TOwnedList<TViewDef>& templateViews,
                   const std::vector<TUserView>& userViews, const std::string& templateName);
TViewRows GetViewRows(const TTemplate* tmpl);
void ViewDefsFromRows(const TViewRows& rows, TOwnedList<TViewDef>& list);
void BuildUserViews(std::vector<TUserView>& userViews, const TOwnedList<TViewDef>& templateViews,
                    const TViewRows& rows, const std::string& templateName);
// Replaces the stored entries of the template with those the rows call for and writes the settings.
void SaveUserViews(const TTemplate* tmpl, const TViewRows& rows);

// Every own drawing type of before renamed (old, new) or deleted (old, "") in after.
TViewRenames ComputeRenames(const TViewRows& before, const TViewRows& after);
// Adds the renames to the template's log, joining chains; at most 100 entries a template.
void RecordRenames(const std::string& templateName, const TViewRenames& renames);
inline constexpr size_t MaxViewRenamesPerTemplate = 100;

// "" when the layer list is valid, else the Hungarian message.
std::string ValidateLayerSpec(const std::string& text);
// The layer list of the template's visible layers: "*" when all are, "" when none is.
std::string LayerSpecFromVisible(const TTemplate* tmpl);

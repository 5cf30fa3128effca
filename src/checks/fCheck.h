#pragma once
// The map check window: runs the template's checks on one map, lists the findings, jumps to them,
// copies and saves them as a table, and applies the repairs they offer (ring orientation and rule
// fixes, renewal as new, vertex adoption). One non-modal window at a time, bound to one map; it
// reruns on a change of scope, change type or rules.
#include "checks/uCheckKinds.h"
#include "model/uGeometry.h"
#include "model/uMapDoc.h"

#include <QTreeWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class TMapObject;

using TCheckObjectJump = std::function<void(TMapDoc*, TMapObject*)>;
using TCheckLocationJump = std::function<void(TMapDoc*, TMapObject*, TPt)>;
using TCheckMapChanged = std::function<void(QObject*)>;
// The vertex adoption dialog (map, objects, preset answer): points made, -1 when cancelled. The
// change workflows own it; the program registers it at start-up.
using TCheckVertexAdopter = std::function<int32_t(TMapDoc*, const TMapObjArray&, int32_t)>;
void SetCheckVertexAdopter(TCheckVertexAdopter adopter);

class TCheckForm;

// The findings list: Ctrl+C goes to the window.
class TIssueListView : public QTreeWidget {
public:
    TIssueListView(TCheckForm* form, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TCheckForm* Form;
};

class TCheckForm : public QWidget {
public:
    explicit TCheckForm(QWidget* parent = nullptr);
    ~TCheckForm() override;

    void RunCheck();
    // The report table of the selected rows' findings when selected is set and some selected row
    // carries one, else of all findings.
    void IssueListText(std::string& text, bool selected, bool csv);
    // The byte-order mark and the table (CSV for a ".csv" path, any case, else tab form), written
    // atomically: a failed save keeps the earlier file. Throws EVelmError with the system's message.
    void SaveReport(const std::string& path);
    void FillScopeCombo();
    int32_t SelectedScope() const;
    void FillChangeTypeCombo();
    void JumpToIssue(const TCheckIssue& issue);

    void btnRunClick();
    void btnRulesClick();
    void btnFixClick();
    void btnRenewClick();
    void btnAdoptClick();
    void btnCopyClick();
    void btnSaveClick();
    void cbChangeTypeChange();
    void lvIssuesDblClick();
    // True when the key was taken.
    bool lvIssuesKeyDown(QKeyEvent* event);

    TMapDoc* ScopeDoc = nullptr;
    TMapDoc* Doc = nullptr;
    TCheckObjectJump OnJumpObject;
    TCheckLocationJump OnJumpLocation;
    TCheckMapChanged OnMapChanged;
    TCheckIssueList Issues;
    int32_t AdoptPreset = 0;

    QPushButton* btnRun = nullptr;
    QLabel* lblScope = nullptr;
    QComboBox* cbScope = nullptr;
    QPushButton* btnRules = nullptr;
    QPushButton* btnFix = nullptr;
    QPushButton* btnRenew = nullptr;
    QPushButton* btnAdopt = nullptr;
    QLabel* lblChangeType = nullptr;
    QComboBox* cbChangeType = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnSave = nullptr;
    TIssueListView* lvIssues = nullptr;

private:
    // The findings of the selected rows that pass the test when some does, else all that do.
    std::vector<const TCheckIssue*> Targets(const std::function<bool(const TCheckIssue&)>& sort) const;
    std::vector<const TCheckIssue*> SelectedIssues() const;
    void MapChanged();
};

// Creates the window when there is none, binds the map and the callbacks, runs the checks and shows it.
void ShowMapCheck(TMapDoc* doc, TCheckObjectJump onJumpObject, TCheckLocationJump onJumpLocation,
                  TCheckMapChanged onMapChanged);
// Releases the window when it shows this map (the map is being closed).
void CloseMapCheckFor(TMapDoc* doc);
// Reruns the window's checks when it shows this map.
void RerunMapCheckFor(TMapDoc* doc);
// Refills the change-type list when the window shows this map.
void RefreshMapCheckChangeTypes(TMapDoc* doc);
TCheckForm* CheckFormInstance();

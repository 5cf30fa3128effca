#pragma once
// The point-list import dialog: the file's encoding, separator, skipped first lines, the role of
// every column and the handling of existing point numbers, with a live preview of the first lines
// and a count of the importable points. The settings are remembered on OK only.
#include "exchange/uPointList.h"

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class TMapDoc;

class TPointImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TPointImportForm(QWidget* parent = nullptr);

    // Fills the dialog for the document and file: layers that take points, the remembered settings,
    // the file's lines and the roles (remembered ones when they fit the file, else guessed). Throws
    // EVelmError when the file cannot be read.
    void Setup(TMapDoc& doc, const std::string& fileName, int32_t layerNo);
    // Remembers the settings and imports into the document.
    void Execute(int32_t& added, int32_t& updated, int32_t& skipped);
    // Gives the column the role; any other column holding that role (other than pcSkip) loses it.
    void SetColumnRole(int32_t column, TPtColRole role);

    void EncChange();
    void FormatChange();
    void OptionChange();
    void btnGuessClick();
    // The preview's first row holds the column captions; a click there opens the role menu.
    void gPreviewHeaderClick(int32_t column);
    // True when the menu may open for the cell under the mouse (its column has a role entry).
    bool gPreviewContextPopup(int32_t column);
    void RoleClick(QAction* item);
    void btnOKClick();

    TPtColRoles Roles;
    int32_t ClickedColumn = -1;

    QLabel* lblFile;
    QComboBox* cbLayer;
    QComboBox* cbEnc;
    QComboBox* cbSep;
    QSpinBox* seSkip;
    QLabel* lblExisting;
    QRadioButton* rbAddNew;
    QRadioButton* rbSkipExisting;
    QRadioButton* rbUpdate;
    QLabel* lblHelp;
    QPushButton* btnGuess;
    QTableWidget* gPreview;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QMenu* pmRole;

private:
    void LoadFile();
    void RefreshPreview(bool forceGuess);
    void RenewHeaders();
    void UpdateStatus();
    // What the status adds about the numbers: the first one that does not read, the joined groups.
    std::string NumberNotes() const;
    TPtSep Separator() const;
    int32_t SelectedLayer() const;

    TMapDoc* Doc = nullptr;
    std::string FileName;
    std::vector<std::string> Lines;
    bool Updating = false;
    TPtGrouping Grouping;
};

// Shows the dialog for the file and, on OK, imports its points into doc in one undo step; true when
// OK was chosen. Throws EVelmError when the file cannot be read or the import fails.
bool ShowPointImport(TMapDoc& doc, const std::string& fileName, int32_t layerNo, int32_t& added,
                     int32_t& updated, int32_t& skipped, QWidget* parent = nullptr);

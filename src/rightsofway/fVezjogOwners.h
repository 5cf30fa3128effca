#pragma once
// The owners list dialog "Vezetékjog – tulajdonos lista": the land-register properties of the map,
// the ticked ones' owners written as an ODS list. The choice and the subtitle stay with the map.
#include "rightsofway/uVezjogOwners.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMapDoc;

class TVezjogOwnersForm : public QDialog {
    Q_OBJECT
public:
    explicit TVezjogOwnersForm(QWidget* parent = nullptr);

    void Refresh();
    void UpdateInfo();
    // Stores the subtitle and the ticked keys in the map, one undo step when anything changes.
    void StoreSelection();
    int32_t PropertyCount() const { return int32_t(Properties.size()); }
    bool IsTicked(int32_t index) const;
    void SetTicked(int32_t index, bool ticked);
    void ToggleRow(int32_t index);
    void SelectAll();
    void SelectNone();
    void SelectChangeArea();
    std::vector<const TCadIngatlan*> TickedProperties() const;
    TVjOwnerRows OwnerRows() const;
    std::string SelectionKey() const;
    bool SelectionChanged() const { return SelectionKey() != FStoredKey; }
    // Stores the selection and writes the list; returns the unfilled placeholders. Throws on errors.
    std::string SaveList(const std::string& outputPath);

    void btnSelChangeClick();
    void btnSelAllClick();
    void btnSelNoneClick();
    // Space toggles the current row; true when the key was taken.
    bool gridParcelsKeyDown(int key);
    void gridParcelsMouseUp(int row, int column);
    void btnSaveClick();

    QLineEdit* edAlcim;
    QPushButton* btnSelChange;
    QPushButton* btnSelAll;
    QPushButton* btnSelNone;
    QTableWidget* gridParcels;
    QLabel* lblInfo;
    QPushButton* btnSave;
    QCheckBox* chkOpen;
    QPushButton* btnClose;

    TMapDoc* Doc = nullptr;
    TMapDoc* BaselineDoc = nullptr;
    std::function<void()> OnChanged;
    std::string TemplatePath;
    std::string SaveFolder, SaveFile; // of the save dialog, kept while the dialog lives

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void TickKeys(const std::vector<std::string>& keys);
    void TickAll(bool ticked);
    std::vector<const TCadIngatlan*> Properties;
    std::vector<std::string> ChangeKeys;
    std::string FStoredKey;
    bool Filling = false;
};

// Shows the dialog for map modally; baseline: the map's baseline as a document, or nullptr;
// onDocChanged runs after the dialog stored a change in the map.
void ShowVezjogOwnersDialog(TMapDoc* map, TMapDoc* baseline, const std::function<void()>& onDocChanged);

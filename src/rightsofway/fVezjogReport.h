#pragma once
// The area statement dialog "Vezetékjog – területkimutatás": the line's designation and type, the
// cover-sheet data shared with the drawing sheets, the signers, the right holder, a check of the
// computed parcels with their warnings, and the saving of the ODS statement. The values it edits
// live in the map; the own holders in the holders file.
#include "rightsofway/uVezjogOutput.h"
#include "rightsofway/uVezjogReport.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TMapDoc;
class TSignersFrame;

class TVezjogReportForm : public QDialog {
    Q_OBJECT
public:
    explicit TVezjogReportForm(QWidget* parent = nullptr);
    ~TVezjogReportForm() override;

    void LoadFields();
    bool FieldsChanged() const { return FieldsText() != Snapshot; }
    void FillFromMapData(bool onlyEmpty);
    void Recompute();
    void SaveFieldsToMap();
    // The number of properties read and the reader's messages.
    int32_t LoadCadastre(const std::vector<std::string>& files, std::string& messages);
    // Stores the fields, recomputes and writes the statement; the placeholders left empty joined by
    // ", ". Throws on errors, after the fields were stored.
    std::string BuildStatement(const std::string& outputPath);
    // Error texts, empty on success.
    std::string AddHolder();
    std::string UpdateHolder();
    std::string DeleteHolder();

    void btnFromMapClick();
    void btnLoadCadastreClick();
    void btnSaveClick();
    void btnHolderAddClick();
    void btnHolderUpdateClick();
    void btnHolderDeleteClick();
    void gridHoldersSelection();
    void HolderEditChange();

    QTabWidget* Pages;
    QLineEdit *edAzonosito, *edTipus, *edMunkaszam, *edIktato, *edTelepules, *edKerulet, *edFekves, *edHrsz;
    QPushButton* btnFromMap;
    TSignersFrame* Signers;
    QLabel* lblHolderHint;
    QTableWidget* gridHolders;
    QLineEdit *edHolderNev, *edHolderCim;
    QPushButton *btnHolderAdd, *btnHolderUpdate, *btnHolderDelete;
    QPushButton* btnLoadCadastre;
    QLabel* lblInfo;
    QTableWidget* gridParcels;
    QPlainTextEdit* memWarnings;
    QPushButton* btnSave;
    QCheckBox* chkOpen;
    QPushButton* btnClose;

    TMapDoc* Doc = nullptr;
    std::unique_ptr<TVezjogReport> Report;
    TVjJogosultArray Holders;
    std::string FactoryHoldersFile, OwnHoldersFile;
    std::string TemplatePath;
    std::function<void()> OnChanged;
    std::string OpenFolder, SaveFolder, SaveFile; // of the file dialogs, kept while the dialog lives

private:
    std::string FieldsText() const;
    int32_t SelectedHolder() const;
    void FillHolderGrid(int32_t select);
    void UpdateHolderButtons();
    bool HolderNameListed(const std::string& name, int32_t except) const;
    void Info(const std::string& text);
    std::string Snapshot;
    bool Updating = false;
};

// Shows the dialog for map modally and stores its changed fields when it closes, however it was
// closed; onDocChanged runs after the dialog changed the map.
void ShowVezjogReport(TMapDoc* map, const std::function<void()>& onDocChanged);

#pragma once
// The TIN import dialog "TIN importálása": the file, the new TIN's name, its layer (one of any
// geometry) and the layer of the new points. It lives for one import.
#include "model/uModel.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;

class TTinImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TTinImportForm(QWidget* parent = nullptr);

    // Offers a unique name from the file's name, a TIN layer (the last whose name holds "TIN",
    // else the active layer, else the first) and a point layer (the active one, else the first).
    void Prepare(const TMapDoc& doc, const std::string& path);
    // The layer behind the chosen entry; -1 when none is chosen.
    int32_t TinLayerNo() const;
    int32_t PointLayerNo() const;
    std::string TinName() const;
    // Checked when the dialog closes with OK; after an error box it stays open.
    void FormCloseQuery(QObject* Sender, bool& CanClose);

    QLabel* lblFile;
    QLineEdit* edFile;
    QLabel* lblName;
    QLineEdit* edName;
    QLabel* lblTarget;
    QComboBox* cbTarget;
    QLabel* lblPoints;
    QComboBox* cbPoints;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TIdArray TargetLayerNos, PointLayerNos;
    const TMapDoc* Doc = nullptr;

protected:
    void done(int r) override;
};

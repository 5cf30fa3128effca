#pragma once
// The new-map dialog: the user picks a template (or none) and names the map; the main window
// then creates it.
#include "data/uTemplateCatalog.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TNewMapForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewMapForm(QWidget* parent = nullptr);

    QLabel* lblTemplate;
    QListWidget* lbTemplates;
    QLabel* lblDesc;
    QLabel* lblName;
    QLineEdit* edName;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TTemplateInfos Infos;
    std::string DescPath; // the template whose description is shown; "" for none

    // Lists the catalogue after the empty map and preselects a template.
    void LoadTemplates();
    // The choice after OK: the selected template's path ("" for the empty map) and the map name.
    void ReadResult(std::string& templatePath, std::string& mapName) const;

    void lbTemplatesClick();
    void lblDescClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// True on OK; the path is empty for a map without a template.
bool ShowNewMapDialog(std::string& templatePath, std::string& mapName);

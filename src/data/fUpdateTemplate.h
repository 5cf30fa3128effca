#pragma once
// The template update dialog: the user picks a template, or any template or map file, whose
// definitions shall overwrite those of the active map's template, and the parts to update. The
// main window loads the template and merges the parts (UpdateTemplateFrom).
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TUpdateTemplateForm : public QDialog {
    Q_OBJECT
public:
    explicit TUpdateTemplateForm(QWidget* parent = nullptr);

    QLabel* lblInfo;
    QListWidget* lbTemplates;
    QPushButton* btnBrowse;
    QLabel* lblParts;
    QListWidget* clbParts; // one checkable item per part; item i is bit i
    QPushButton* btnOK;
    QPushButton* btnCancel;

    std::vector<std::string> Paths; // the full path of each line of lbTemplates

    void FormCreate();
    // Offers the catalogue and selects its first line.
    void LoadTemplates();
    // Offers a file chosen outside the catalogue and selects it.
    void AddBrowsedFile(const std::string& path);
    void btnBrowseClick();
    int32_t PartsMask() const;
    // After OK: false without a selected file or without a ticked part.
    bool ReadResult(std::string& path, int32_t& parts) const;
};

// True when the user pressed "Frissítés" with a file selected and at least one part ticked.
bool ShowUpdateTemplateDialog(std::string& path, int32_t& parts);

#pragma once
// TPointCodeForm: composes a survey point code from the parts of a table's point-code groups (rank
// entry, stabilisation, boundary-point kind), or decodes a typed code and shows what it means.
// Only an empty code or one valid for the table can be confirmed.
#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPointCodeGroup;
class TTemplate;

class TPointCodeForm : public QDialog {
    Q_OBJECT
public:
    TPointCodeForm(QWidget* parent, const TTemplate& tmpl, const std::string& table);

    // Puts the code in the box and decodes it; an empty one shows the first group's first code.
    void Prepare(const std::string& code);
    std::string Code() const;

    void cbGroupChange();
    void cbRankChange();
    void cbPartChange();
    void edCodeChange();

    QLabel* lblGroup;
    QComboBox* cbGroup;
    QLabel* lblRank;
    QComboBox* cbRank;
    QLabel* lblStab;
    QComboBox* cbStab;
    QLabel* lblKind;
    QComboBox* cbKind;
    QLabel* lblCode;
    QLineEdit* edCode;
    QLabel* lblMeaning;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    const TPointCodeGroup* Group() const;
    void FillParts();
    void ShowMeaning();

    const TTemplate& Tmpl;
    std::string Table;
    std::vector<const TPointCodeGroup*> Groups;
    bool Updating = false;
};

// The modal chooser on code; on OK the code becomes the box's trimmed text. True when it changed.
bool PickPointCode(const TTemplate& tmpl, const std::string& table, std::string& code);

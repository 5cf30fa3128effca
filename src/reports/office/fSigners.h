#pragma once
// The signers frame: firm, quality certifier and maker picked from the settings' lists, with a
// button to the settings' firm and staff page. Embedded by every dialog that writes signed
// documents; the embedding dialog stores the choice in the map and in the settings.
#include "reports/office/uSigners.h"

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class TAttrList;

// Opens the settings' firm and staff page; true when the user confirmed (the settings are then
// saved). The main window installs it; unset, the lists cannot be edited from here.
extern std::function<bool(QWidget* parent)> StaffSettingsEditor;

class TSignersFrame : public QWidget {
public:
    explicit TSignersFrame(QWidget* parent);

    // ShowSigners of ReadSigners of the map's metadata (nullptr: the settings' defaults).
    void LoadSigners(const TAttrList* values);
    void ShowSigners(const TSigners& signers);
    TSigners GetSigners() const;
    // False with the message to show when no certifier is chosen.
    bool CheckSigners(std::string& message) const;
    void cbQaChange();
    void btnEditClick();

    QWidget* pnlGrid = nullptr;
    QLabel *lblFirm = nullptr, *lblQa = nullptr, *lblMaker = nullptr;
    QComboBox *cbFirm = nullptr, *cbQa = nullptr, *cbMaker = nullptr;
    QPushButton* btnEdit = nullptr;

private:
    bool FFilling = false;
};

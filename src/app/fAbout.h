#pragma once
// The about box: the product's name and logo, the version with its build date, a link to the web
// site.
#include <QDialog>

class QLabel;

class TAboutForm : public QDialog {
public:
    explicit TAboutForm(QWidget* parent);
    void FormShow();
    void lblLinkClick();
    // "Verzió: " + version + " [" + build date yyyy-mm-dd + "]".
    static std::string VersionText();

    QLabel* lbLogo = nullptr;
    QLabel* lbAppName = nullptr;
    QLabel* lblLink = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyRight = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the about box modally (Esc closes it).
void ShowAboutBox();

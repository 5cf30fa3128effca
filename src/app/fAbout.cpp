/*
 * Builds a fixed-size dialog with a logo drawn from an SVG resource beside centred text lines, and
 * runs it modally. The constructor sets a provisional version text; FormShow replaces it with the
 * real one, before the modal call and again whenever the box is shown. Clicks on the link label
 * arrive through an event filter and open the configured site over https.
 */
#include "app/fAbout.h"

#include "app/uBuildInfo.h"
#include "app/uUpdateCheck.h"
#include "model/uVersion.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

#include <fmt/format.h>

// Declared at global scope because the resource code defines it there; a declaration inside the
// unnamed namespace would name a different function.
int qInitResources_velm_logo();

namespace {
QPixmap LogoPixmap(int side) {
    // The static runs the registration once, on the first call, before the SVG path is looked up.
    static const bool loaded = qInitResources_velm_logo() != 0;
    (void)loaded;
    QSvgRenderer svg(QString(":/velm_logo.svg"));
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    if (svg.isValid()) {
        // The painter ends with this block, before the pixmap is returned; an unreadable SVG
        // leaves the pixmap transparent.
        QPainter p(&pm);
        svg.render(&p);
    }
    return pm;
}
} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TAboutForm");
    setWindowTitle("Névjegy");
    auto* row = new QHBoxLayout(this);
    lbLogo = Named(new QLabel(this), "imgLogo");
    lbLogo->setPixmap(LogoPixmap(96));
    row->addWidget(lbLogo, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    row->addLayout(column);
    lbAppName = Named(new QLabel(AppName, this), "lbAppName");
    QFont big = lbAppName->font();
    // A 9-point default becomes 22.
    big.setPointSize(big.pointSize() * 2 + 4);
    big.setBold(true);
    lbAppName->setFont(big);
    lblLink = Named(new QLabel(Q(WebSiteHost(AppSettings.Update.webSite)), this), "lblLink");
    QFont bold = lblLink->font();
    bold.setBold(true);
    lblLink->setFont(bold);
    lblLink->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter watches for the mouse release.
    lblLink->installEventFilter(this);
    lblVersion = Named(new QLabel("Verzió: 1.0.0.0", this), "lblVersion");
    lblVersion->setFont(bold);
    lblCopyRight = Named(new QLabel("© 2026 a VELM fejlesztői", this), "lblCopyRight");
    for (QLabel* l : {lbAppName, lblLink, lblVersion, lblCopyRight}) {
        l->setAlignment(Qt::AlignHCenter);
        column->addWidget(l);
    }
    column->addStretch(1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

std::string TAboutForm::VersionText() {
    std::string date = ProgramBuildDate();
    for (char& c : date)
        if (c == '/') c = '-';
    return fmt::format("Verzió: {} [{}]", GetProgramVersion(), date);
}

void TAboutForm::FormShow() {
    lblVersion->setText(Q(VersionText()));
}

void TAboutForm::lblLinkClick() {
    OpenUrlWithDesktop(QUrl(Q("https://" + WebSiteHost(AppSettings.Update.webSite) + "/")));
}

void TAboutForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblLink && event->type() == QEvent::MouseButtonRelease) {
        lblLinkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox() {
    TAboutForm form(ToolWindowOwner());
    // A queued answer sees the box as it shows.
    form.FormShow();
    ExecModal(form);
}

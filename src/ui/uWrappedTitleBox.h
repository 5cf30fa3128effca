#pragma once
// A group box whose title is longer than a narrow panel leaves it (the main window's side panels):
// the title wraps onto further lines inside the frame instead of running out of the box, and the
// box is no wider than the title's longest word needs.
#include <QGroupBox>
#include <QStringList>

class TWrappedTitleBox : public QGroupBox {
public:
    explicit TWrappedTitleBox(const QString& title, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    // The title's lines at the box's width.
    QStringList TitleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The lines below the first go under it: the box's layout starts that much lower.
    void FitTitle();
    int TitleLeft() const;
    int BaseTop = -1;
};

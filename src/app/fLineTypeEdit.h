#pragma once
// The line-type editor: one template line type in three lists (the repeating pattern, the
// decorations placed at chosen points of a line, the parallel lines), with its text form, a
// validation message and a preview drawn by the map painter after every change. Lengths, offsets
// and heights are paper millimetres at 1:1000.
#include "model/uTemplate.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QTabWidget;
class TRadioGroup;

// A plain surface whose drawing is OnPaint's.
class TPaintBox : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TLineTypeEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TLineTypeEditForm(QWidget* parent = nullptr);
    ~TLineTypeEditForm() override;

    // The template whose symbols the line type may use; nullptr for none.
    void SetTemplate(TTemplate* t);
    void LoadLineType(const TLineType& lineType);
    // The first problem of the whole definition in message and false, else target := the edit.
    bool StoreLineType(TLineType& target, std::string& message) const;
    void UpdateTextForm();

    // The working copy and no template; the working copy is freed with the form.
    void FormCreate();
    void HeaderChanged();
    void PatSelected();
    void DecoSelected();
    void ParSelected();
    void PatChanged(QObject* sender);
    void DecoChanged(QObject* sender);
    void ParChanged();
    void PatAdd();
    void DecoAdd();
    void ParAdd();
    void PatDel();
    void DecoDel();
    void ParDel();
    void PatUp();
    void PatDown();
    void DecoUp();
    void DecoDown();
    void PreviewPaint(QPainter& canvas);
    void OkClick();

    TTemplate* FTemplate = nullptr;
    bool FLoading = false;
    std::unique_ptr<TLineType> FLineType;

    QLineEdit* edId;
    QLineEdit* edDesc;
    QLineEdit* edText;
    QLabel* lblInfo;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    TPaintBox* pbPreview;
    QTabWidget* Pages;

    QListWidget* gPat;
    QComboBox* cbPatKind;
    QLineEdit* edPatLen;
    QLineEdit* edPatSym;
    QLineEdit* edPatText;
    QLabel* lblPatSize;
    QLineEdit* edPatSize;
    QLineEdit* edPatWidth;
    QLineEdit* edPatDX;
    QLineEdit* edPatDY;

    QListWidget* gDeco;
    QComboBox* cbDecoAt;
    QComboBox* cbDecoDir;
    TRadioGroup* rgDecoKind;
    QLineEdit* edDecoSym;
    QLineEdit* edDecoText;
    QLabel* lblDecoSize;
    QLineEdit* edDecoSize;
    QLineEdit* edDecoWidth;
    QLineEdit* edDecoDX;
    QLineEdit* edDecoDY;
    QCheckBox* chkDecoGap;

    QListWidget* gPar;
    QLineEdit* edParDist;

private:
    void FillPat(int current);
    void FillDeco(int current);
    void FillPar(int current);
    void LoadPatElem();
    void EnablePat();
    void LoadDeco();
    void EnableDeco();
    void FillDecoDir(TLtDecoAt at, bool back);
    void LoadPar();
    void ShowMessage(const std::string& message);
    TLtElem* SelectedElem();
    TLtDeco* SelectedDeco();
    double* SelectedPar();
};

// Shows the editor on lineType; true when it closed with OK, lineType then holds the edit.
bool EditLineType(TTemplate* t, TLineType& lineType);
// White, then the line type drawn black along the sample line (6 pixels a paper millimetre).
// The template is only read: the line type is drawn as given, whatever the template holds.
void DrawLineTypePreview(QPainter& canvas, int width, int height, TTemplate* t, const TLineType* lineType);

// The list texts of the editor.
std::string SymbolCaption(const TTemplate* t, const std::string& key);
std::string PatternElemCaption(const TTemplate* t, const TLtElem& e);
std::string DecoCaption(const TTemplate* t, const TLtDeco& d);
std::string ParallelCaption(double offset);
// The position of item i of the position box, and back.
TLtDecoAt DecoAtOfItem(int item);
int ItemOfDecoAt(TLtDecoAt at);
// A typed number: the first "," read as ".", trimmed; empty gives def; false when it does not read.
bool ReadNumField(const QLineEdit* edit, double def, double& value);

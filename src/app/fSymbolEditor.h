#pragma once
// The symbol editor window: a filtered list of the map's symbols with pictures, the fields of the
// current symbol, a zoomable preview whose handles can be dragged with snapping, and a grid of the
// current symbol's elements. It works on a working copy; the caller commits it after OK.
#include "model/uSymbolWork.h"

#include <QDialog>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPushButton;
class QTableWidget;
class QWidget;
class TMapDoc;

class TSymbolEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TSymbolEditorForm(QWidget* parent = nullptr);

    void Setup(TMapDoc* doc, const std::vector<TMapDoc*>& otherMaps, const std::string& firstId);
    void NewSymbol();
    void DuplicateSymbol();
    void DeleteSymbol(bool confirm);
    int32_t ImportSymbolsFromMap(const TMapDoc& source, const std::vector<std::string>& ids, bool replace);
    int32_t ExportSymbolsToFolder(const std::vector<std::string>& ids, const std::string& folder) const;
    int32_t CountSvgIdClashes(const std::vector<std::string>& files) const;
    int32_t ImportSvgFiles(const std::vector<std::string>& files, bool replace, std::string& summary);
    void SelectSymbolById(const std::string& id);
    void CommitToMap(std::string& summary, TMapDoc& doc);

    void FillSymbolList(const std::string& id);
    void ShowCurrentSymbol();
    void SelectElement(int32_t i);
    void AddElement(TSymElemKind kind, bool mask);
    // The element grid's coordinate cell: element i becomes the parse of text; false when it does
    // not parse (the element stays).
    bool SetElementText(int32_t i, const std::string& text);

    TSymbol* CurrentSymbol() const;
    int32_t CurrentIndex() const { return Current; }
    int32_t SelectedElement() const { return SelElem; }
    // Pixels per millimetre of the preview at its present size.
    double PreviewScale() const;
    // The grid step of edGrid (0.1 when it is no positive number).
    double GridStep() const;

    void edFilterChange();
    void lbSymbolsSelectionChange();
    void HeaderChange(QLineEdit* field);
    void sgElemsSelection();
    void sgElemsSetEditText(int row, int col, const std::string& text);
    void sgElemsEditingDone();
    void sgElemsCheckboxToggled(int row, int col, bool checked);
    void btnAddElemClick(QPushButton* sender);
    void btnElemMoveClick(QPushButton* sender);
    void btnElemDeleteClick();
    void btnNewClick();
    void btnDuplicateClick();
    void btnDeleteClick();
    void btnImportClick();
    void btnSvgExportClick();
    void btnSvgImportClick();
    void pbPreviewPaint(QPainter& canvas);
    void pbPreviewMouseDown(double px, double py);
    void pbPreviewMouseMove(double px, double py, bool leftDown, bool ctrl);
    void pbPreviewMouseUp();

    QLabel* lblFilter;
    QLineEdit* edFilter;
    QListWidget* lbSymbols;
    QGroupBox* gbSymbol;
    QLineEdit* edId;
    QLineEdit* edCode;
    QLineEdit* edName;
    QLineEdit* edSize;
    QLineEdit* edLineWidth;
    QPushButton* btnNew;
    QPushButton* btnDuplicate;
    QPushButton* btnDelete;
    QPushButton* btnImport;
    QPushButton* btnSvgExport;
    QPushButton* btnSvgImport;
    QGroupBox* gbElems;
    QPushButton* btnAddLine;
    QPushButton* btnAddCircle;
    QPushButton* btnAddArc;
    QPushButton* btnAddPolygon;
    QPushButton* btnAddPolyline;
    QPushButton* btnAddMask;
    QPushButton* btnAddText;
    QPushButton* btnElemUp;
    QPushButton* btnElemDown;
    QPushButton* btnElemDelete;
    QLabel* lblGrid;
    QLineEdit* edGrid;
    QWidget* pbPreview;
    QTableWidget* sgElems;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TSymbolWorkList Work;

private:
    std::string Caption(const TSymbol& s) const;
    void FillGridRow(int32_t i);
    void FillGrid();
    void SelectGridRow(int row);
    void Repaint();
    TMapDoc* Doc = nullptr;
    std::vector<TMapDoc*> OtherMaps;
    std::vector<int32_t> VisibleRows; // entry of each list row
    int32_t Current = -1;
    int32_t SelElem = -1;
    int32_t DragHandle = -1;
    double ViewScale = 0; // pixels per mm of the last paint or press
    bool Updating = false;
};

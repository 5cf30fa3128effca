#pragma once
// The vertex adoption dialog: the vertex points of lines and polygons that are not on their vertex
// layer become detail points there, with point codes of one rank, as one undo step.
#include "edit/uVertexAdopt.h"
#include "model/uMapDoc.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TStringGrid;

class TVertexAdoptForm : public QDialog {
public:
    explicit TVertexAdoptForm(QWidget* parent = nullptr);

    // Plans the rows for the objects (the document's) with the rank kept from the last use, or the
    // objects' default rank, and fills the controls.
    void Prepare(TMapDoc* doc, const TMapObjArray& objects);
    // The rank code of the chosen entry; empty when none is chosen.
    std::string CurrentRank() const;
    bool IsRowValid(size_t item) const;
    // No row invalid and at least one adopted.
    bool CanApply() const;
    void FillGrid();
    void RefreshInfo();
    const TVertexAdoptItemArray& Items() const { return Plan; }
    int32_t TargetLayer() const { return Target; }

    void cbRankChange();
    void btnCodeClick();
    // The check box of a grid row (header counted as row 0) changed.
    void GridCheckboxToggled(int row);
    // Text typed into a cell of a grid row (header counted as row 0).
    void GridSetEditText(int col, int row, const std::string& text);
    // Skipped rows grey, invalid new codes red; column 4 editable only where a point moves.
    void GridPrepareCanvas();

    QLabel* lblHead;
    QLabel* lblRank;
    QComboBox* cbRank;
    QPushButton* btnCode;
    TStringGrid* Grid;
    QLabel* lblInfo;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void GridItemChanged(int qtRow, int col);
    TMapDoc* Doc = nullptr;
    TMapObjArray Objects;
    std::vector<std::string> RankCodes;
    TVertexAdoptItemArray Plan;
    int32_t Target = -1;
    bool Updating = false;
};

// The dialog for the objects' vertices (modal when preset is 0, else preset is taken as its modal
// result); on OK one undo step "Részletponttá alakítás" and the plan applied, the step dropped
// when nothing was. The rows applied, -1 when cancelled or not applicable.
int32_t ShowVertexAdoptDialog(TMapDoc* doc, const TMapObjArray& objects, int32_t preset);

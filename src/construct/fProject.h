#pragma once
// TProjectForm ("Vetítés"): perpendiculars dropped from points onto a picked baseline, as new feet
// or by moving the points, with joining, projecting lines and the optional dimension page. The
// caller fills the grid and the counts from its preview callback.
#include "model/uTemplate.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDimPage;
class TRadioGroup;

class TProjectForm : public QDialog {
    Q_OBJECT
public:
    explicit TProjectForm(QWidget* parent = nullptr);

    bool WholeObject() const;
    void LoadDimDef(TTemplate* t);
    bool MovePoints() const;
    bool WantsDims() const;
    // -1 when moving, with dimensions, without "Vetítővonal" or without a chosen layer.
    int32_t FootLineLayer() const;
    void UpdateState();
    void InputChange();

    std::function<void(TProjectForm&)> OnPreview;
    int32_t NewCount = 0; // feet counted by the last preview

    QTabWidget* pcPages;
    QLabel* lblBase;
    TRadioGroup* rgScope;
    QTableWidget* Grid;
    QLabel* lblInfo;
    QCheckBox* chkJoin;
    QCheckBox* chkMove;
    QCheckBox* chkFootLine;
    QComboBox* cbFootLayer;
    TDimPage* DimPage = nullptr; // nullptr without a page maker
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    bool Updating = false;
};

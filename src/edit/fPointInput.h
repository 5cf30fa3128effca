#pragma once
// TPointForm ("Pont kézi bevitele"): adds points by typed coordinates to a map, one after the
// other; each "Felvesz" is one undo step.
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TMapPoint;

using TPointAdded = std::function<void(TMapPoint* point)>;

class TPointForm : public QDialog {
    Q_OBJECT
public:
    // Lists the layers of map that take points, the map's default point layer chosen.
    TPointForm(TMapDoc& map, QWidget* parent = nullptr);

    // Adds the typed point, or says why not.
    void btnAddClick();

    TMapDoc* Map;
    TPointAdded OnPointAdded;

    QLineEdit* EdNo;
    QLineEdit* EdY;
    QLineEdit* EdX;
    QLineEdit* EdZ;
    QComboBox* CbLayer;
    QLabel* lblX;
    QLabel* lblInfo;
    QPushButton* btnAdd;
    QPushButton* btnClose;
};

void ShowPointInputDialog(TMapDoc& map, const TPointAdded& onPointAdded, QWidget* parent = nullptr);

#pragma once
// The print window ("Nyomtatás"): a modeless tool window that edits one print frame of the active
// map (paper size, scale, centre, rotation, drawing type), keeps named frames in the map, lays out
// adjacent frames and writes the frame as a PNG or SVG picture, onto the clipboard or into a
// drawing sheet. It never calls the main window: what it needs of the display comes through the
// six callbacks the owner assigns after creating it.
#include "data/uViewStore.h"
#include "model/uPrintArea.h"
#include "render/uPrintOut.h"
#include "reports/office/uOdtFill.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMapDoc;
class TViewport;

class TPrintAreaForm : public QWidget {
    Q_OBJECT
public:
    explicit TPrintAreaForm(QWidget* parent = nullptr);
    ~TPrintAreaForm() override;

    // ---- handlers
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormClose(QObject* Sender);
    void btnCloseClick(QObject* Sender);
    void btnMapScaleClick(QObject* Sender);
    void btnViewsClick(QObject* Sender);
    void cbViewChange(QObject* Sender);
    void ValueChange(QObject* Sender);
    void ImageOptionChange(QObject* Sender);
    void btnCenterClick(QObject* Sender);
    void btnZoomClick(QObject* Sender);
    void btnPickDirClick(QObject* Sender);
    void cbAreasSelect(QObject* Sender);
    void btnStoreClick(QObject* Sender);
    void btnAdjacentClick(QObject* Sender);
    void btnRemoveClick(QObject* Sender);
    void btnExportClick(QObject* Sender);
    void btnCopyClick(QObject* Sender);
    void btnSheetClick(QObject* Sender);

    // ---- the frame
    // The print command: binds the map, picks the frame's scale, centre and rotation, shows the window.
    void ShowForMap(TMapDoc* map);
    // Rebinds to another map (nullptr: none); the frame keeps its values, only a new map scale is taken.
    void SetMap(TMapDoc* map);
    void MapScaleChanged();
    bool ScaleDiffers() const;
    void SelectView(const TViewRenames& renames);
    void MoveFrameTo(TPt centre);
    void SetRotation(double degrees);
    int32_t SelectedDpi() const;
    int32_t SelectedColorMode() const;
    int32_t SelectedMonoHatch() const;
    // The frame the map view draws and Ctrl + mouse moves, and whether it is shown now.
    const TPrintArea& EditedFrame() const { return *FArea; }
    bool FrameShown() const { return isVisible(); }

    // ---- stored and adjacent areas; each does nothing (and answers -1) without a bound map
    int32_t StoreArea(const std::string& name);
    void RecallStoredArea(int32_t index);
    void DeleteStoredArea(int32_t index);
    int32_t AddAdjacentArea(TPrintSide side, double overlap, bool percent);
    void ResetFrameSnapshot();
    // The index of the stored area of that name (Unicode case folded); -1 when none or no map.
    int32_t IndexOfStoredArea(const std::string& name) const;

    // ---- outputs; each leaves errorText empty on success
    // Asks whether a frame scale that differs from the map's may be used; true without a difference or in
    // quiet mode.
    bool ConfirmScale();
    void ExportToFile(std::string& errorText, const std::string& fileName);
    void CopyToClipboard(std::string& errorText);
    void BuildOutputOptions(std::string& errorText, TOutputOptions& options, TMapDocArray& maps);
    void RememberOutputSettings(const TOutputOptions& options, bool asSvg);
    void ProduceSheet(const std::string& templatePath, const TSheetPaper& paper);
    void BuildSheetDocument(std::string& errorText, const std::string& templatePath,
                            const std::string& outputPath, const TSheetPaper& paper,
                            TSheetFillResult& result);
    // What the last picture lacked (raster or web-map sources), one line each; empty when complete.
    std::string FLastMissing;

    // ---- state
    bool FUpdating = false;
    int32_t FViewMissingIndex = -1;
    TMapDoc* FMap = nullptr;
    double FSeenMapScale = 0;
    TPrintSide FAdjacentSide = psRight;
    double FAdjacentOverlap = 5.0;
    bool FAdjacentPercent = true;
    bool FSnapshotValid = false;
    std::string FSnapshotMapKey;
    TPt FSnapshotCentre;
    double FSnapshotRotation = 0;
    std::string FSnapshotName;
    std::unique_ptr<TPrintArea> FArea;
    TViewport* FViewport = nullptr;
    bool FQuiet = false;

    std::function<void(TMapDocArray& maps)> OnGetPrintableMaps;
    std::function<void(TOutputOptions& options)> OnAdjustOutputOptions;
    std::function<void(const std::string& viewName, bool begin)> OnApplyView;
    std::function<void()> OnFrameChanged;
    std::function<void()> OnZoomToFrame;
    std::function<void()> OnPickDirection;

    // ---- controls
    QGroupBox* gbStored;
    QComboBox* cbAreas;
    QPushButton* btnStore;
    QPushButton* btnRemove;
    QGroupBox* gbArea;
    QComboBox* cbScale;
    QPushButton* btnMapScale;
    QLineEdit* edY;
    QLineEdit* edX;
    QDoubleSpinBox* seW;
    QDoubleSpinBox* seH;
    QDoubleSpinBox* seRot;
    QPushButton* btnPickDir;
    QPushButton* btnCenter;
    QPushButton* btnZoom;
    QLabel* lblHint;
    QGroupBox* gbImage;
    QComboBox* cbDpi;
    QComboBox* cbColorMode;
    QLabel* lblMonoHatch;
    QComboBox* cbMonoHatch;
    QCheckBox* chkTransparent;
    QLabel* lblSize;
    QPushButton* btnCopy;
    QPushButton* btnExport;
    QComboBox* cbView;
    QPushButton* btnViews;
    QPushButton* btnSheet;
    QPushButton* btnAdjacent;
    QPushButton* btnClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void WireControls();
    double MapScale() const;
    std::string MapKey(const TMapDoc* map) const;
    void RefreshControls();
    void UpdateSizeInfo();
    void UpdateScaleWarning();
    // The typed boxes (cbScale, edY, edX): a value is read as the user writes it ("10 000",
    // "650 123,5"); the scale must be at least 1. A box that does not read is marked and named in
    // lblSize, and the commands that use the frame refuse it with an error box (BoxesRead); so is a
    // size or rotation box whose text does not read.
    bool ReadTypedBox(const QObject* box, double& value) const;
    QString BoxText(const QObject* box) const;
    std::array<QWidget*, 3> TypedBoxes() const;
    QWidget* UnreadBox() const;
    std::string BoxCaption(const QWidget* box) const;
    std::string BoxProblem(const QWidget* box) const;
    void MarkUnreadBoxes();
    bool BoxesRead();
    void FillViewList();
    void FillAreaList(int32_t selIndex);
    void ReportChange();
    void ZoomWhenOutOfView();
    // One picture of the frame inside the drawing-type bracket; false with errorText when none was made.
    using TFrameWriter =
        std::function<TOutputResult(const TMapDocArray& maps, const TOutputOptions& options)>;
    bool DrawFrameOutput(std::string& errorText, TOutputOptions& options, const TFrameWriter& write);
    // The proposed file name of an export, without extension.
    std::string ProposedExportName() const;
    bool FCentredOnce = false;
};

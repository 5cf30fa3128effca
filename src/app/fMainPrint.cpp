// TMainForm: the print command. The print window is made once and handed the view and the
// display callbacks; every command binds it to the active map and shows it.
#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/uVelmApp.h"

#include <QAction>

// Binds the print command to a single print window, which is made at the first command and found
// again through FPrintForm later. The window gets its maps, display options and view changes from
// the main form through callbacks set once at creation, while the map is bound anew by each
// command.
void TMainForm::WirePrintActions() {
    ConnectCommand("acPrint", [this] { MiPrint(this); });
}

TPrintAreaForm* TMainForm::PrintAreaForm() const {
    return qobject_cast<TPrintAreaForm*>(FPrintForm.data());
}

void TMainForm::PrintWindowFollowsMap(TMapDoc* map) {
    TPrintAreaForm* form = PrintAreaForm();
    if (!form) return;
    form->SetMap(map);
    // The window is told of the null map first and closed after that.
    if (!map && form->isVisible()) form->close();
}

void TMainForm::MiPrint(QObject*) {
    if (!RequireActiveMap()) return;
    TPrintAreaForm* form = PrintAreaForm();
    if (!form) {
        form = new TPrintAreaForm(this);
        FPrintForm = form;
        form->FViewport = FViewport.get();
        form->OnGetPrintableMaps = [this](TMapDocArray& maps) { maps = VisibleMapsInPaintOrder(); };
        form->OnAdjustOutputOptions = [this](TOutputOptions& options) { GetDisplayOptions(options); };
        form->OnApplyView = [this](const std::string& view, bool begin) { ApplyViewForImage(view, begin); };
        form->OnFrameChanged = [this] { InvalidateMap(); };
        form->OnZoomToFrame = [this] { ZoomToFrame(); };
        form->OnPickDirection = [this] { PickFrameDirection(); };
    }
    // Set at every command, not at creation, because the window is reused.
    form->FQuiet = FSelfTest;
    form->ShowForMap(FActiveMap);
    ShowStatus("Rajz nyomtatás: a keret Ctrl lenyomva + egérmozgatással helyezhető el (görgő: nagyítás).");
    if (FMapControl && FMapControl->isVisible()) FMapControl->setFocus();
}

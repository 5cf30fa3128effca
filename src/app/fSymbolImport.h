#pragma once
// Chooses another open map and the symbols of its template to take over into the symbol editor.
// It only chooses; the take-over is TSymbolWorkList::ImportSymbolsFromMap.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class TMapDoc;

class TSymbolImportForm : public QDialog {
    Q_OBJECT
public:
    explicit TSymbolImportForm(QWidget* parent = nullptr);

    void Setup(const std::vector<TMapDoc*>& maps);
    void cbMapChange();
    TMapDoc* SelectedSourceMap() const;
    std::vector<std::string> CheckedSymbolIds() const;

    QComboBox* cbMap;
    QListWidget* lstSymbols;
    QCheckBox* chkReplace;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    std::vector<TMapDoc*> Maps; // not owned
};

// True when the user pressed OK with a map chosen.
bool RunSymbolImport(QWidget* owner, const std::vector<TMapDoc*>& maps, TMapDoc*& source,
                     std::vector<std::string>& ids, bool& replace);

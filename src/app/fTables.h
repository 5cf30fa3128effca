#pragma once
// The tables and code lists dialog: the data tables of a map's template with their fields and
// auto-fill rules, and its code lists with their items. It edits a copy of the template; only
// "OK – mentés" writes the copy back (no undo step: the caller marks the map modified).
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TStringGrid;

class TTablesForm : public QDialog {
    Q_OBJECT
public:
    explicit TTablesForm(QWidget* parent = nullptr);
    ~TTablesForm() override;

    void LoadLists();
    void ShowTable(int index);
    void SaveTable();
    void ShowList(int index);
    void SaveList();

    void TablesClick();
    void ListsClick();
    void AddTable();
    void RenTable();
    void DelTable();
    void AddField();
    void DelField();
    void FieldUp();
    void FieldDown();
    void AddAuto();
    void DelAuto();
    void AddList();
    void DelList();
    void AddItem();
    void DelItem();
    void OkClick();

    TMapDoc* FDoc = nullptr;
    std::unique_ptr<TTemplate> FTemplate;
    int FCurTable = -1;
    int FCurList = -1;

    QPushButton* btnCancel;
    QPushButton* BtnOK;
    QTabWidget* Pages;
    QWidget* tsTables;
    QWidget* tsLists;
    QPushButton* btnTableNew;
    QPushButton* btnTableRename;
    QPushButton* btnTableDel;
    QListWidget* LbTables;
    QPushButton* btnFieldNew;
    QPushButton* btnFieldDel;
    QPushButton* btnFieldUp;
    QPushButton* btnFieldDown;
    TStringGrid* GFields;
    QPushButton* btnAutoNew;
    QPushButton* btnAutoDel;
    TStringGrid* GAuto;
    QPlainTextEdit* memAutoHelp;
    QPushButton* btnListNew;
    QPushButton* btnListDel;
    QListWidget* LbLists;
    QPushButton* btnItemNew;
    QPushButton* btnItemDel;
    TStringGrid* GItems;

private:
    void MoveField(int d);
    std::string TableItemText(const TTableDef& t) const;
};

// The dialog on a copy of map's template; true when it closed with OK (the copy is then the map's
// template). testMode drives it without input for the built-in self-test and throws EVelmError on
// a failed check.
bool ShowTablesDialog(TMapDoc* map, bool testMode = false);

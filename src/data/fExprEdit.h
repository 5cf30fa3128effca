#pragma once
// The condition editor ("Feltétel-kifejezés"): a modal window with the fields a condition may use,
// the text, a live syntax status and the language's help. Also the pieces the selection window
// shares with it: the field list items, inserting a field name, the status line.
#include <QDialog>

#include <map>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TMapDoc;

// Field name → the ids of the tables that have it, each once, in the order met.
using TFieldTables = std::map<std::string, std::vector<std::string>>;
void AddFieldTables(TFieldTables& into, const std::string& field, const std::string& tableId);
// "NAME  (T1, T2)" per name in sorted order; more than three tables as "%d tábla".
std::vector<std::string> FieldTableItems(const TFieldTables& fields);
// The part of item before its first blank goes in at the caret, and the box takes the focus.
void InsertFieldName(QPlainTextEdit* memo, const QString& item);
// blankText in grey for blank text; the syntax verdict in green, or "Hiba: " and the message in red.
void ShowExprStatus(QLabel* label, const std::string& text, const char* blankText);
// The text of a memo as one line: line breaks become blanks, trimmed.
std::string OneLineExpr(const QString& text);
// The fixed-pitch font of the expression boxes.
void SetExprFont(QWidget* w);

class TExprEditForm : public QDialog {
public:
    explicit TExprEditForm(QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);
    void lbFieldsDblClick(QObject* Sender);
    void memExprChange(QObject* Sender);
    void FillFields(TMapDoc* map, const std::string& layerList);

    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;
    QLabel* lblFields = nullptr;
    QListWidget* lbFields = nullptr;
    QPlainTextEdit* memExpr = nullptr;
    QLabel* lblStatus = nullptr;
    QPlainTextEdit* memHelp = nullptr;
};

// The condition of the layers in layerList edited modally; true and the one-line text in
// expression on OK, false and expression untouched otherwise.
bool EditCheckExpr(QWidget* owner, TMapDoc* map, const std::string& layerList, std::string& expression);

#pragma once
// One clipboard entry of several formats, each held once as it was made: a format offered under
// two names (its Windows name and its MIME type) is one block, a program that pastes gets that
// block itself, and a format made from another (the Windows HTML envelope around the HTML) is made
// only when a program asks for it. A list of a few hundred thousand rows thus costs the clipboard
// the size of its formats and no more. GUI thread only.
#include <QByteArray>
#include <QMimeData>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TClipboardEntry : public QMimeData {
public:
    // The bytes under each of the names, offered in the order added.
    void Add(const std::vector<std::string>& names, QByteArray bytes);
    // The format name made by make from the bytes of the format from (added before), at the first
    // request for it; made once.
    void AddDerived(const std::string& name, const std::string& from,
                    std::function<QByteArray(const QByteArray&)> make);
    // The distinct blocks the entry holds (a format under two names counts once), made ones
    // included: what the copy costs in memory.
    qsizetype HeldBytes() const;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    struct TFormat {
        QByteArray Bytes;
        int From = -1; // the block this one is made from, -1 for a block as added
        std::function<QByteArray(const QByteArray&)> Make;
        bool Made = false;
    };
    int Find(const QString& name) const; // the block, -1 for none
    mutable std::vector<TFormat> Blocks;
    std::vector<std::pair<QString, int>> Names; // name, block
};

// Puts the entry on the system clipboard, which owns it from then on; false (the entry freed) when
// the clipboard is busy or there is none.
bool PutClipboardEntry(std::unique_ptr<TClipboardEntry> entry);

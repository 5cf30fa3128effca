/*
 * Keeps the bytes in a list of blocks and the offered names in a second list that refers to the
 * blocks by index, so several names can share one block. A derived block stays empty until a
 * request for its name reaches retrieveData, which fills it from its source block; after that it
 * is served like a block added whole.
 */
#include "platform/uClipboardEntry.h"

#include "platform/uClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void TClipboardEntry::Add(const std::vector<std::string>& names, QByteArray bytes) {
    Blocks.push_back(TFormat{std::move(bytes), -1, {}, true});
    // The index is that of the block just pushed: after the first Add all its names carry 0, after
    // the next one 1.
    for (const std::string& name : names)
        Names.emplace_back(QString::fromStdString(name), int(Blocks.size()) - 1);
}

void TClipboardEntry::AddDerived(const std::string& name, const std::string& from,
                                 std::function<QByteArray(const QByteArray&)> make) {
    int source = -1;
    for (const auto& [n, block] : Names)
        if (n == QString::fromStdString(from)) source = block;
    // Without its source the format is not offered at all, so no program can ask for something
    // that cannot be made.
    if (source < 0) return;
    Blocks.push_back(TFormat{{}, source, std::move(make), false});
    Names.emplace_back(QString::fromStdString(name), int(Blocks.size()) - 1);
}

// A derived block counts as zero until its first request, so the result can grow after a paste.
qsizetype TClipboardEntry::HeldBytes() const {
    qsizetype n = 0;
    for (const TFormat& f : Blocks) n += f.Bytes.size();
    return n;
}

QStringList TClipboardEntry::formats() const {
    QStringList list;
    for (const auto& [name, block] : Names) list.push_back(name);
    return list;
}

bool TClipboardEntry::hasFormat(const QString& mimeType) const {
    return Find(mimeType) >= 0;
}

int TClipboardEntry::Find(const QString& name) const {
    for (const auto& [n, block] : Names)
        if (n == name) return block;
    return -1;
}

QVariant TClipboardEntry::retrieveData(const QString& mimeType, QMetaType) const {
    const int block = Find(mimeType);
    if (block < 0) return {};
    TFormat& f = Blocks[size_t(block)];
    if (!f.Made) {
        f.Bytes = f.Make(Blocks[size_t(f.From)].Bytes);
        f.Made = true;
        // Made already blocks a second run; dropping the function also frees whatever it captured.
        f.Make = nullptr;
    }
    // The block itself (shared, not copied); QMimeData turns it into text where text is asked for.
    return QVariant(f.Bytes);
}

bool PutClipboardEntry(std::unique_ptr<TClipboardEntry> entry) {
    if (!WaitClipboardFree() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QGuiApplication::clipboard()->setMimeData(entry.release()); // the clipboard owns it
    return true;
}

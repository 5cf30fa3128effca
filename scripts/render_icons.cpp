// Build step: renders the icon drawings of resources/icons into the PNG images the program carries
// and writes the resource list that names them. Arguments: the output folder, then the drawings.
// "icon_N.svg" gives TBI_N_24/36/48 and MNI_N_16/24/32, "lock.svg" gives LOCK_16 to LOCK_32.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {
// Draws the whole icon stretched to a square of the given size on a transparent ground. False
// means that the PNG could not be saved.
bool Render(QSvgRenderer& svg, int size, const QString& path) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    // The painter must let go of the image before it is converted and saved.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}
} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong use and 1 a drawing or output that failed. An output folder without
    // drawings is accepted and gives an empty list.
    if (argc < 2) {
        std::fprintf(stderr, "render_icons OUTDIR ICON.svg...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    QString qrc = "<RCC>\n  <qresource prefix=\"/\">\n";
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        const QString base = QFileInfo(file).completeBaseName();
        QSvgRenderer svg(file);
        if (!svg.isValid()) {
            std::fprintf(stderr, "render_icons: cannot read %s\n", argv[i]);
            return 1;
        }
        std::vector<std::pair<QString, int>> images;
        if (base == "lock") {
            for (int s : {16, 20, 24, 28, 32}) images.push_back({QString("LOCK_%1").arg(s), s});
        } else if (base.startsWith("icon_")) {
            // The number starts after the five characters of "icon_": "icon_12" gives 12, and so
            // TBI_12_24 to TBI_12_48 and MNI_12_16 to MNI_12_32.
            const int n = base.mid(5).toInt();
            for (int s : {24, 36, 48}) images.push_back({QString("TBI_%1_%2").arg(n).arg(s), s});
            for (int s : {16, 24, 32}) images.push_back({QString("MNI_%1_%2").arg(n).arg(s), s});
        }
        // A drawing with any other name has to be a readable SVG too, but leaves this list empty
        // and adds nothing to the output.
        for (const auto& [name, size] : images) {
            if (!Render(svg, size, out + "/" + name + ".png")) {
                std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(name));
                return 1;
            }
            // The alias has no extension, so the program finds the image as ":/LOCK_16" while the
            // file on disk is LOCK_16.png.
            qrc += QString("    <file alias=\"%1\">%1.png</file>\n").arg(name);
        }
    }
    qrc += "  </qresource>\n</RCC>\n";
    // QSaveFile puts the new list in place only at commit, so a failed write leaves an earlier
    // list as it was. The list comes last, when every image it names has been saved.
    QSaveFile list(out + "/velm_icons.qrc");
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0 || !list.commit()) return 1;
    return 0;
}

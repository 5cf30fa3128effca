// Each map that loads is drawn into a small picture: what a map carries must not hang or crash
// the painter.
#include "fuzz/FuzzInput.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "render/uMapPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMapDoc doc;
    std::string file;
    if (!LoadFuzzMap(doc, data, size, file)) return 0;
    TViewport vp;
    vp.ClientWidth = 96;
    vp.ClientHeight = 64;
    vp.ZoomToRect(doc.DocumentBounds(), 4);
    QImage image(vp.ClientWidth, vp.ClientHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        TMapPainter painter(canvas, vp);
        painter.DrawMap(&doc);
    }
    return 0;
}

#pragma once
// Pen and colour helpers shared by the units that paint the tools' overlay.
#include "model/uText.h"

#include <QColor>
#include <QPainter>
#include <QPen>

// A colour stored as 0x00BBGGRR.
inline QColor FromBgr(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline void SetPen(QPainter& canvas, const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(color);
    pen.setWidth(width);
    pen.setStyle(style);
    canvas.setPen(pen);
}

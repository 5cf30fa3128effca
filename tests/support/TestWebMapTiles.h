#pragma once
// Tile and picture bodies and routes for the web-map tests.
#include "support/TestHttpServer.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <string>

inline std::string PngBytes(int w, int h, uint32_t color = 0xFF336699u) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return data.toStdString();
}

inline TestHttpServer::Route Answer(int32_t status, std::string body = "") {
    TestHttpServer::Route r;
    r.Status = status;
    r.Body = std::move(body);
    return r;
}

// Reads the request and never answers while the server lives.
inline TestHttpServer::Route Held() {
    TestHttpServer::Route r;
    r.Hold = true;
    return r;
}

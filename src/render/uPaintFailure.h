#pragma once
// Errors of our own paint engines, kept on our side. A QPainter calls its engine from Qt's frames,
// which are built without exception support: an error (memory that ran out) unwinding through
// them would skip their clean-up, and one thrown while the painter ends would end the program. So
// a canvas runs every engine call through its TPaintFailure, which keeps the first error and does
// nothing more after it; the canvas raises that error when its picture is taken.
#include <QPaintEngine>

#include <exception>
#include <utility>

class TPaintFailure {
public:
    template <class F> void Run(F call) noexcept {
        if (Error) return;
        try {
            call();
        } catch (...) {
            Error = std::current_exception();
        }
    }
    bool Failed() const { return Error != nullptr; }
    // Raises the kept error, once.
    void Rethrow() {
        if (Error) std::rethrow_exception(std::exchange(Error, nullptr));
    }

private:
    std::exception_ptr Error;
};

// Engine E with every drawing call run through a TPaintFailure.
template <class E> class TGuardedEngine final : public E {
public:
    template <class Canvas>
    TGuardedEngine(Canvas& canvas, TPaintFailure& failure) : E(canvas), Failure(failure) {}

    bool end() override {
        Failure.Run([&] { E::end(); });
        this->setActive(false);
        return true;
    }
    void updateState(const QPaintEngineState& s) override {
        Failure.Run([&] { E::updateState(s); });
    }
    void drawRects(const QRect* r, int n) override {
        Failure.Run([&] { E::drawRects(r, n); });
    }
    void drawRects(const QRectF* r, int n) override {
        Failure.Run([&] { E::drawRects(r, n); });
    }
    void drawLines(const QLine* l, int n) override {
        Failure.Run([&] { E::drawLines(l, n); });
    }
    void drawLines(const QLineF* l, int n) override {
        Failure.Run([&] { E::drawLines(l, n); });
    }
    void drawEllipse(const QRectF& r) override {
        Failure.Run([&] { E::drawEllipse(r); });
    }
    void drawEllipse(const QRect& r) override {
        Failure.Run([&] { E::drawEllipse(r); });
    }
    void drawPath(const QPainterPath& path) override {
        Failure.Run([&] { E::drawPath(path); });
    }
    void drawPoints(const QPointF* p, int n) override {
        Failure.Run([&] { E::drawPoints(p, n); });
    }
    void drawPoints(const QPoint* p, int n) override {
        Failure.Run([&] { E::drawPoints(p, n); });
    }
    void drawPolygon(const QPointF* p, int n, QPaintEngine::PolygonDrawMode mode) override {
        Failure.Run([&] { E::drawPolygon(p, n, mode); });
    }
    void drawPolygon(const QPoint* p, int n, QPaintEngine::PolygonDrawMode mode) override {
        Failure.Run([&] { E::drawPolygon(p, n, mode); });
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        Failure.Run([&] { E::drawPixmap(r, pm, sr); });
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        Failure.Run([&] { E::drawTextItem(p, item); });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override {
        Failure.Run([&] { E::drawTiledPixmap(r, pm, s); });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override {
        Failure.Run([&] { E::drawImage(r, image, sr, flags); });
    }

private:
    TPaintFailure& Failure;
};

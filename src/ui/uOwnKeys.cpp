/*
 * Keeps a control's key list as a dynamic property of the widget, so it lives as long as the
 * widget.
 */
#include "ui/uOwnKeys.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* OwnKeysProperty = "VELM_OWNKEYS";
}

void KeepOwnKeys(QWidget* control, const QList<QKeySequence>& keys) {
    if (control) control->setProperty(OwnKeysProperty, QVariant::fromValue(keys));
}

QList<QKeySequence> OwnKeysOf(const QWidget* control) {
    if (!control) return {};
    // An unset property gives an empty list.
    return control->property(OwnKeysProperty).value<QList<QKeySequence>>();
}

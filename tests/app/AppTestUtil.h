#pragma once
// Helpers of the dialog tests.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "support/TestQtApp.h"

#include <QListWidget>
#include <memory>
#include <string>

// The texts of a list's items, each ended by a newline.
inline std::string ListItems(const QListWidget* list) {
    std::string r;
    for (int i = 0; i < list->count(); ++i) r += list->item(i)->text().toStdString() + "\n";
    return r;
}

// An empty map whose active layer 7 has the given geometry.
inline std::unique_ptr<TMapDoc> MakeMap(const std::string& name, TLayerGeom geom = lgAny, bool locked = false,
                                        double scale = 1000) {
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = name;
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 7;
    layer->name = "Réteg";
    layer->geometry = geom;
    layer->locked = locked;
    m->Template->Layers.push_back(std::move(layer));
    m->ActiveLayer = 7;
    m->Template->mapScale = scale;
    return m;
}

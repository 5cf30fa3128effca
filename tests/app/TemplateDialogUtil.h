#pragma once
// Helpers of the template dialog tests: answers for the one modal road and a small template.
#include "app/uDialogs.h"
#include "model/uMapDoc.h"
#include "model/uTemplateFile.h"

#include <QInputDialog>
#include <QMessageBox>
#include <memory>
#include <string>
#include <vector>

// An input box answered with text (OK).
inline void QueueInput(const std::string& text) {
    QueueModalAnswer([text](QDialog& d) {
        static_cast<QInputDialog&>(d).setTextValue(QString::fromStdString(text));
        return static_cast<int>(mrOK);
    });
}

// A message box answered with result; its text is appended to texts.
inline void QueueMessage(std::vector<std::string>& texts, int result = mrOK) {
    QueueModalAnswer([&texts, result](QDialog& d) {
        texts.push_back(static_cast<QMessageBox&>(d).text().toStdString());
        return result;
    });
}

inline std::string TemplateText(const TMapDoc& map) {
    return TemplateToXmlText(*map.Template);
}

inline TLayerDef* AddTestLayer(TTemplate& t, int32_t no, const std::string& name) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->name = name;
    t.Layers.push_back(std::move(l));
    return t.Layers.back().get();
}

inline TTableDef* AddTestTable(TTemplate& t, const std::string& id, const std::vector<std::string>& fields) {
    auto tab = std::make_unique<TTableDef>();
    tab->id = id;
    tab->name = id;
    for (const std::string& f : fields) {
        auto fd = std::make_unique<TFieldDef>();
        fd->name = f;
        tab->Fields.push_back(std::move(fd));
    }
    t.Tables.push_back(std::move(tab));
    return t.Tables.back().get();
}

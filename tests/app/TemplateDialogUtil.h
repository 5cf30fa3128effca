#pragma once
// Helpers of the template dialog tests: answers for the one modal road and a small template.
#include "model/uMapDoc.h"
#include "model/uTemplateFile.h"
#include "ui/uDialogs.h"

#include "support/TestQtApp.h"

#include <QInputDialog>
#include <QMessageBox>
#include <gtest/gtest.h>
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

// A map "Teszt" with an empty list of tables, layers and code lists; no answer may be left over.
class TemplateDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Map.NewFromTemplate(nullptr);
        Map.Name = "Teszt";
        Map.Template->Tables.clear();
        Map.Template->Layers.clear();
        Map.Template->CodeLists.clear();
    }
    void TearDown() override { EXPECT_EQ(PendingModalAnswers(), 0); }
    TMapDoc Map;
};

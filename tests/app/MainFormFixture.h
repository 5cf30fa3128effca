#pragma once
// The fixture of the file road's window tests: a main window over a private settings folder,
// message boxes and file dialogs answered through the modal road.
#include "app/fMain.h"

#include "app/QueuedAnswers.h"
#include "model/uFiles.h"
#include "platform/uAppSettings.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Files dragged from a file manager onto target and let go there.
inline void DropFiles(QWidget* target, const std::vector<std::string>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& f : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f)));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

inline std::unique_ptr<TMapDoc> EmptyMap(const std::string& name) {
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = name;
    return m;
}

class MainFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        SetCommandLineParams({});
        Form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        Form.reset();
        SetCommandLineParams({});
    }
    // Answers the next message box with result and keeps its text.
    void AnswerBox(std::string& text, int result = mrOK) {
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    // Answers the next file dialog with the given file (and 1-based filter), or cancels it.
    void AnswerFile(const std::string& file, bool* shown = nullptr, int filter = 0) {
        QueueFileAnswer(file, shown, filter);
    }
    // Answers the next question box by clicking the button with that caption.
    void AnswerButton(const std::string& caption, std::string* text = nullptr) {
        QueueButtonAnswer(caption, text);
    }
    // A saved map file with one object's worth of content: the map's own writer.
    std::string WriteMap(const std::string& name, const std::string& ext = ".velm") {
        auto m = EmptyMap(name);
        const std::string path = (Folder.Dir.Path / (name + ext)).string();
        m->SaveMapXml(path);
        return path;
    }
    TMapDoc* Open(std::unique_ptr<TMapDoc> m) {
        TMapDoc* d = m.get();
        Form->RegisterOpenedMap(std::move(m));
        return d;
    }
    // Through the action, after the enabling pass a user's click would follow.
    void Trigger(const char* name) { Trigger(*Form, name); }
    // The same in another window.
    static void Trigger(TMainForm& form, const char* name) {
        form.UpdateAllActions();
        QAction* a = form.Action(name);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (auto& m : Form->FMaps) r.push_back(m->Name);
        return r;
    }

    TestSettingsFolder Folder;
    std::unique_ptr<TMainForm> Form;
};

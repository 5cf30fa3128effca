#pragma once
// The "Méretezés" page that the construction dialogs embed: the dimension settings of a
// baseline-offset survey, edited for a map's template. The page itself is built above this folder
// (edit/fOrthoDim); the program hands its maker down at start (SetDimPageMaker), and a dialog
// without a maker simply has no dimension page.
#include "model/uTemplate.h"

#include <functional>
#include <string>

class QWidget;

class TDimPage {
public:
    virtual ~TDimPage() = default;
    virtual QWidget* PageWidget() = 0;
    // Binds the page to t and shows its settings.
    virtual void LoadDef(TTemplate* t) = 0;
    // False when the offset or the overrun is not a number >= 0.
    virtual bool ReadDef(TOrthoDimDef& def) const = 0;
    // Writes valid, changed settings into t; true when t changed.
    virtual bool StoreDef(TTemplate* t) = 0;
    // Bound to a template, available and switched on.
    virtual bool WantsDims() const = 0;
    // The note shows only while the page is unavailable.
    virtual void SetAvailable(bool available, const std::string& note) = 0;
    // Called after every change of the page's values.
    virtual void SetChangeHandler(std::function<void()> handler) = 0;
};

// Makes a page owned by parent; nullptr when no maker was set.
using TDimPageMaker = std::function<TDimPage*(QWidget* parent)>;
void SetDimPageMaker(TDimPageMaker maker);
TDimPage* MakeDimPage(QWidget* parent);

#pragma once
// The self-test's checks of the live windows: captions of named components, list items picked by
// their key, the layout of the settings' firm and staff page, and the picture an SVG embeds.
// The check routines raise Exception (uSelfTestException.h) with a Hungarian message; the page
// layout check returns its finding instead, for its caller to raise.
#include <string>

class QAbstractItemView;
class QComboBox;
class QImage;
class QObject;
class TSettingsForm;

// The class name a form is known by: its Qt class, or for a form without Q_OBJECT its object
// name with a leading "T" ("SearchForm" -> "TSearchForm").
std::string FormClassName(const QObject* form);
// The caption of a component: the text of a button, label, action or line edit, the title of a
// group box or menu, the tab text of a tab page, else the window title.
std::string ComponentCaption(const QObject* component);

// The first top-level window of that class (by FormClassName) must hold the named component with
// exactly that caption.
void CheckOpenFormCaption(const std::string& className, const std::string& component,
                          const std::string& expected);
// The same on the given form (or any owner of components).
void CheckComponentCaption(const QObject* form, const std::string& component, const std::string& expected);

// The key of a list item "key – description": the part before the first " – ", else the whole
// text trimmed.
std::string ComboItemKey(const std::string& itemText);
// Selects each item whose key is key, so the last one stays selected; none: unchanged.
void SelectComboItemByKey(QComboBox* combo, const std::string& key);
// The row of the first selected top-level item; -1 when none is selected.
int ListViewSelectedIndex(const QAbstractItemView* list);

// The first layout fault of the firm and staff page of a shown, laid-out settings dialog; empty
// when the page is in order.
std::string CheckStaffPageLayout(const TSettingsForm& form);
// Replaces the settings' firm and staff lists and the sheet's firm, maker and quality certifier
// by two sample firms and two sample persons.
void FillSampleStaffSettings();
// The two sample persons' names.
extern const char* const SampleStaffNames[2];

// The first "<image " element of an SVG text with an embedded PNG: its x, y, width and height
// (text that is no number reads -1; all 0 when there is no element) and the decoded picture.
// True when width and height are above 0 and the picture has a size. Raises when the embedded
// data is no PNG.
bool ParseSvgPngImage(const std::string& svg, QImage& png, double& x, double& y, double& width,
                      double& height);

#pragma once
// The "Lingua" menu: one entry per language file in a lang folder, and the
// keyboard accelerators of the main menu's entries.
//
// Captions are kept twice on a menu entry: the plain caption (the language
// name, or the text a language file gives) and the shown text, which is the
// plain caption with a literal "&" doubled and one "&" put before the letter
// chosen as the entry's accelerator.

#include "localisation/LanguagePass.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLocale;
class QMenu;
class QMenuBar;

// The language name of a file in the lang folder: its name up to, not
// including, the first "." ("English.old.lng" gives "English", ".lng" the
// empty name).
QString LanguageNameOfFile(const QString& fileName);

// The language name behind a menu caption: the caption without any "&"
// ("&R&&D" and "R&D" both give "RD").
QString LanguageNameOfCaption(const QString& caption);

// The language name (the file name without ".lng") that an entry of the
// language menu stands for; for an entry without one, the name behind its
// caption.
QString LanguageNameOfEntry(const QAction* entry);

// Appends one entry per "*.lng" in langFolder to menu, captioned with the
// language's own name when the file gives one (ReadLanguageInfo: "Español"
// for Espanol.lng), else with the language name, sorted by language
// name ignoring case (hidden and system entries and folders whose names match
// count too). The entries are checkable, one at a time. An entry gets the icon <name>.bmp of the
// same folder when that file exists; an icon file that cannot be loaded is reported in the error
// box and the entry stays without icon. Gives the entries appended, which then carry their
// accelerators. A missing folder gives none.
// `read` gives what a file says of itself (ReadLanguageInfo when empty).
using TLanguageInfoReader =
    std::function<TLanguageInfo(const QString& langFolder, const QString& name)>;
QList<QAction*> AddLanguageEntries(QMenu* menu, const QString& langFolder,
                                   const TLanguageInfoReader& read = {});

// The "*.lng" names of a language folder in the menu's order: sorted by
// language name ignoring case (hidden and system entries and folders whose
// names match count too). A missing folder gives none.
QStringList LanguageFileNames(const QString& langFolder);

// The language to start with on a system with this locale: the first file of
// the folder (in the menu's order) whose code (ReadLanguageInfo) is the
// locale's language; without one, the empty name for Italian, whose texts are
// built in, and "English" for any other language.
QString SystemLanguageName(const QLocale& locale, const QString& langFolder,
                           const TLanguageInfoReader& read = {});

// The plain caption of a menu entry: the one given to SetPlainCaption, or
// the shown text with its accelerator marks taken out.
QString PlainCaption(const QAction* action);
// Sets the plain caption and shows it as is (until accelerators are given).
void SetPlainCaption(QAction* action, const QString& caption);

// The shown text for a plain caption: "&" doubled, and one "&" before the
// first letter or digit whose lower-case form is not in `used` yet (which is
// then added to it). Without a free letter the caption gets no accelerator.
QString CaptionWithAccelerator(const QString& plain, QList<QChar>& used);

// Gives the entries of one menu (or of the menu bar) accelerators unique
// among them, in their order, from their plain captions.
void AssignAccelerators(const QList<QAction*>& actions);
// The menu bar's menus and the entries of each of its menus.
void AssignAccelerators(QMenuBar* menuBar);

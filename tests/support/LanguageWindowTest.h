#pragma once
// The base of the language tests on the real windows: a program folder (the
// languages load from its lang folder, kestrovia.ini beside it) and a working
// folder (the menu lists its lang folder), the main window with the phalanx
// dialog started as the program starts them, and what the tests read of menus
// and files.

#include "Falange.h"
#include "Main.h"
#include "ReportView.h"
#include "localisation/IniFile.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

inline const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

// The text a menu shows: Qt's "&&" is one "&", any other "&" marks a letter.
inline QString Visible(const QString& shown) {
    QString text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('&'))
            ++i;
        if (i < shown.size())
            text += shown[i];
    }
    return text;
}

// The accelerator letter of a shown text, lower case; null when it has none.
inline QChar Accelerator(const QString& shown) {
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != QLatin1Char('&'))
            continue;
        if (shown[i + 1] != QLatin1Char('&'))
            return shown[i + 1].toLower();
        ++i;
    }
    return QChar();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A language file that names the departure-planet label.
inline QByteArray LanguageNaming(const QString& departure) {
    return "[Kestrovia]\npp=" + departure.toUtf8() + "\n";
}

inline QString English(const char* section, const char* key) {
    const TIniFile file =
        TIniFile::Load((SourceLang + QStringLiteral("/English.lng")).toStdString());
    if (!file.HasKey(section, key))
        qFatal("English.lng lacks %s/%s", section, key);
    return QString::fromStdString(file.ReadString(section, key, ""));
}

inline QStringList PaneLines(const TFleetMain& window) {
    return window.Control<TReportView>(QStringLiteral("RichEdit1"))
        ->toPlainText()
        .split(QLatin1Char('\n'));
}

class TLanguageWindowTest : public TWindowTest {
  protected:
    QString m_program; // flotta.dat, kestrovia.ini, lang/ the languages load from
    QString m_working; // lang/ the menu lists
    std::unique_ptr<TFleetMain> m_main;
    std::unique_ptr<TFalangeForm> m_falange;

    QString ProgramLang(const QString& file = QString()) const {
        return QDir(m_program).filePath(QStringLiteral("lang/") + file);
    }
    QString WorkingLang(const QString& file = QString()) const {
        return QDir(m_working).filePath(QStringLiteral("lang/") + file);
    }
    QString IniPath() const { return QDir(m_program).filePath(QStringLiteral("kestrovia.ini")); }

    // The shipped files, in both lang folders.
    void ShipLanguages() {
        for (const char* name : {"English.lng", "Italiano.lng"}) {
            const QString from = SourceLang + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(QFile::copy(from, ProgramLang(QLatin1String(name))));
            QVERIFY(QFile::copy(from, WorkingLang(QLatin1String(name))));
        }
    }

    // Start-up as the program does it: the main window (menu built), the
    // phalanx dialog, then the first show (remembered language loaded).
    TFleetMain& Start() {
        m_main = std::make_unique<TFleetMain>(m_program, m_working);
        m_falange = std::make_unique<TFalangeForm>();
        m_falange->SetMainWindow(m_main.get());
        m_main->SetFalangeForm(m_falange.get());
        m_main->show();
        return *m_main;
    }

    void Stop() {
        if (!m_main)
            return;
        m_main->SetFalangeForm(nullptr);
        m_falange.reset();
        m_main.reset();
    }

    QMenu* LanguageMenu() const { return m_main->Control<QMenu>(QStringLiteral("Confgurazioni1")); }

    QAction* Entry(const QString& name) const {
        for (QAction* entry : LanguageMenu()->actions()) {
            if (Visible(entry->text()) == name)
                return entry;
        }
        qFatal("no language entry %s", qPrintable(name));
    }

    template <class T> T* Find(const char* name) const { return FindControl<T>(*m_main, name); }

    QString Caption(const char* name) const { return Find<QLabel>(name)->text(); }

    // StartTest, and the two folders with their empty lang folders.
    bool StartLanguageTest() {
        if (!StartTest())
            return false;
        m_program = m_dir->filePath(QStringLiteral("program"));
        m_working = m_dir->filePath(QStringLiteral("working"));
        return QDir().mkpath(ProgramLang()) && QDir().mkpath(WorkingLang());
    }
    // The windows go, then the folder.
    void EndLanguageTest() {
        Stop();
        EndTest();
    }
};

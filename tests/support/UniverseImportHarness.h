#pragma once
// The universe dialog under test for its import: its configuration in the
// temporary folder, its prompts answered by the test, boxes recorded, and a
// real HTTP server on loopback to download from.

#include "ImportChangesForm.h"
#include "UniverseForm.h"
#include "flight/Errors.h"
#include "support/LoopbackServer.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <optional>
#include <sstream>
#include <string>

// Documents for these tests are key=value lines of universe settings; the
// reader applies them in order and lists those that change.
inline TUniverseImport LineReader(const std::string& document, const TUniverse& current) {
    if (document.rfind("BROKEN", 0) == 0)
        throw EKestrovia("Server data: <galaxies> 'many' is not a whole number");
    TUniverseImport result{current, {}};
    std::istringstream lines(document);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        SetUniverseSetting(result.universe, key, line.substr(eq + 1));
        if (UniverseSettingText(result.universe, key) != UniverseSettingText(current, key))
            result.changedKeys.push_back(key);
    }
    return result;
}

class TFakePrompts final : public IImportPrompts {
  public:
    QString file;
    std::optional<QString> address;
    bool apply = true;
    QList<QList<TImportChangeRow>> shownLists;
    QStringList promptTitles;

    QString ServerDataFile(QWidget*, const QString& filter) override {
        promptTitles << filter;
        return file;
    }
    std::optional<QString> UniverseAddress(QWidget*, const QString& title,
                                           const QString& prompt) override {
        promptTitles << title + " | " + prompt;
        return address;
    }
    bool ConfirmChanges(TImportChangesForm& changes) override {
        shownLists << changes.Rows();
        return apply;
    }
};

struct TUniverseImportHarness : TWindowFixture<TUniverseForm> {
    TLoopbackServer server;
    TUniverseForm& form = window;
    TFakePrompts prompts;
    QSignalSpy finished{&form, &TUniverseForm::importFinished};

    TUniverseImportHarness() {
        form.SetConfigurationPath(path(QStringLiteral("kestrovia.ini")));
        form.SetImportPrompts(&prompts);
        form.SetServerDataReader(LineReader);
        open();
    }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(name); }
    QPushButton* importButton() { return find<QPushButton>("ImportButton"); }
    // Imports from the address and waits for the end.
    bool importFrom(const QString& address) {
        prompts.address = address;
        const qsizetype before = finished.size();
        find<QAction>("ImportAddressAction")->trigger();
        return finished.size() > before || finished.wait(15000);
    }
    bool importFile(const QString& path) {
        prompts.file = path;
        const qsizetype before = finished.size();
        find<QAction>("ImportFileAction")->trigger();
        return finished.size() > before || finished.wait(15000);
    }
};

// Settings of a current universe: four of them change the defaults.
inline const QByteArray kCurrentUniverse =
    "Rules=current\nGalaxies=5\nDonutSystems=1\nFleetSpeedWar=2.5\nGeneralDeuteriumSaving=25\n";

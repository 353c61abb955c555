// The main window and the universe: the "Universo" menu entry and its dialog,
// the universe of kestrovia.ini in the planners, the new kinds' counts kept in
// flotta.dat.

#include "Main.h"
#include "MessageBoxes.h"
#include "ReportView.h"
#include "UniverseForm.h"
#include "flight/NewShips.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <QtTest>

#include <fstream>
#include <memory>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMainUniverse : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<boxes::Shown> m_boxes;
    std::unique_ptr<boxes::ScopedRecorder> m_recorder;

    QString Path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    std::unique_ptr<TFleetMain> OpenWindow() {
        // Not the very first start (which would take a shipped language): an
        // empty kestrovia.ini keeps the built-in texts.
        if (!QFile::exists(Path("kestrovia.ini")) && !WriteFile(Path("kestrovia.ini"), {}))
            qFatal("cannot write kestrovia.ini");
        auto window = std::make_unique<TFleetMain>(m_dir->path(), m_dir->path());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("main window not shown");
        return window;
    }
    // A calculator run from 1:1:1 to 1:1:2 with one small cargo.
    static QString CalculatorReport(TFleetMain& window) {
        window.Control<QLineEdit>(QStringLiteral("FlottaEd12"))->setText(QStringLiteral("1"));
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
            window.Control<QLineEdit>(QString::fromLatin1(name))->setText(QStringLiteral("1"));
        window.Control<QLineEdit>(QStringLiteral("Edit6"))->setText(QStringLiteral("2"));
        QTest::mouseClick(window.Control<QPushButton>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        QCoreApplication::processEvents();
        return window.Control<TReportView>(QStringLiteral("RichEdit1"))->toPlainText();
    }

  private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("lang")));
        for (const QString& name : {QStringLiteral("English.lng"), QStringLiteral("Italiano.lng")})
            QVERIFY(QFile::copy(SourceLang + "/" + name, m_dir->filePath("lang/" + name)));
        m_boxes.clear();
        m_recorder = std::make_unique<boxes::ScopedRecorder>(
            [this](const boxes::Shown& box) { m_boxes.append(box); });
    }
    void cleanup() {
        m_recorder.reset();
        m_dir.reset();
    }

    void universeMenuComesAfterTheClassicMenus() {
        auto window = OpenWindow();
        const QList<QAction*> top = window->menuBar()->actions();
        QCOMPARE(top.size(), 4);
        QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("File1"));
        QCOMPARE(top[1]->menu()->objectName(), QStringLiteral("Confgurazioni1"));
        QCOMPARE(top[2]->menu()->objectName(), QStringLiteral("About1"));
        QCOMPARE(top[3]->objectName(), QStringLiteral("Universo1"));
        QCOMPARE(top[3]->text().remove(QLatin1Char('&')), QStringLiteral("Universo"));
        QVERIFY(m_boxes.isEmpty());
    }

    void menuOpensTheDialogAndOkReachesThePlanners() {
        auto window = OpenWindow();
        const QString classic = CalculatorReport(*window);
        QVERIFY(!classic.contains(QLatin1String("Universo: ")));

        window->findChild<QAction*>(QStringLiteral("Universo1"))->trigger();
        QCoreApplication::processEvents();
        TUniverseForm& form = window->UniverseForm();
        QVERIFY(form.isVisible());
        QVERIFY(form.isModal());
        auto* peaceful = form.findChild<QLineEdit*>(QStringLiteral("PeacefulEd"));
        peaceful->setText(QStringLiteral("2"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Universe().fleetSpeedPeaceful, 2.0);
        QVERIFY(ReadFile(Path("kestrovia.ini")).contains("FleetSpeedPeaceful=2"));

        const QString faster = CalculatorReport(*window);
        QVERIFY2(faster.contains(QLatin1String("Universo: ")), qPrintable(faster));
        QVERIFY(m_boxes.isEmpty());
    }

    void cancelledDialogLeavesThePlannersAlone() {
        auto window = OpenWindow();
        window->findChild<QAction*>(QStringLiteral("Universo1"))->trigger();
        QCoreApplication::processEvents();
        TUniverseForm& form = window->UniverseForm();
        form.findChild<QLineEdit*>(QStringLiteral("WarEd"))->setText(QStringLiteral("3"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CancelButton")),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(form.Universe() == TUniverse{});
        QVERIFY(ReadFile(Path("kestrovia.ini")).isEmpty());
        QVERIFY(!CalculatorReport(*window).contains(QLatin1String("Universo: ")));
    }

    void universeOfTheIniAtStartAndItsProblems() {
        QVERIFY(WriteFile(Path("kestrovia.ini"),
                          "[Configurazione]\nlingua=English\n[Universe]\nRules=current\n"
                          "FleetSpeedPeaceful=4\nGalaxies=lots\n"));
        auto window = OpenWindow();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.contains(QLatin1String("Galaxies")), qPrintable(m_boxes[0].text));
        const TUniverse& universe = window->UniverseForm().Universe();
        QCOMPARE(universe.rules, TRules::Current);
        QCOMPARE(universe.fleetSpeedPeaceful, 4.0);
        QCOMPARE(universe.galaxies, 9);
        // The language reaches the menu entry and the dialog.
        QCOMPARE(window->findChild<QAction*>(QStringLiteral("Universo1"))->text().remove('&'),
                 QStringLiteral("Universe"));
        QCOMPARE(window->UniverseForm().windowTitle(), QStringLiteral("Universe"));
        QVERIFY(CalculatorReport(*window).contains(QLatin1String("Universe: ")));
    }

    void newKindsOfFlottaDatAreKept() {
        TFleet fleet{};
        InitFleet(fleet);
        SetShipCount(fleet, 2, 3);
        TNewShips ships;
        ships.Count(kReaper) = 7;
        SaveFleet(fleet, ships, Path("flotta.dat").toStdString());
        {
            auto window = OpenWindow();
            QCOMPARE(window->NewShips.Count(kReaper), 7);
            window->close();
            QCoreApplication::processEvents();
        }
        TFleet again{};
        TNewShips shipsAgain;
        LoadFleet(again, shipsAgain, Path("flotta.dat").toStdString());
        QVERIFY(shipsAgain == ships);
        QCOMPARE(again.Ships[1].Count, 3);
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainUniverse)
#include "test_main_universe.moc"

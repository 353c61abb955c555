// The fleet files as the player meets them: a file that holds no fleet is
// refused by Load and at start (worded in the window's language, flotta.dat
// kept aside as .bad), and today's big fleets under the current rules go
// through the count edits, the planners and a fleet file unchanged.

#include "Main.h"
#include "MessageBoxes.h"
#include "ReportView.h"
#include "SpinEdit.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"
#include "support/MainWindowTest.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <memory>

namespace {

// A text file one fleet record long.
QByteArray ReadmeHead() {
    QFile readme(QStringLiteral(KESTROVIA_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    return readme.read(static_cast<qint64>(kFleetRecordSize));
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMainFleetFiles : public TMainWindowTest {
    Q_OBJECT

  private:
    // The language of kestrovia.ini (none: the built-in Italian), with the
    // universe's rules.
    void Configure(const QString& language, const char* rules = "classic") {
        QByteArray ini = "[Universe]\nRules=" + QByteArray(rules) + "\n";
        if (!language.isEmpty()) {
            ShipLanguages({language});
            ini += "[Configurazione]\nlingua=" + language.toUtf8() + "\n";
        }
        QVERIFY(WriteFile(IniPath(), ini));
    }

    // Replaces an edit's text by typing, then leaves it with Tab.
    static void TypeAndLeave(QWidget* edit, const QString& text) {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit))
            spin->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

  private slots:
    void init() { QVERIFY(StartMainTest()); }
    void cleanup() { EndTest(); }

    // Load: the file is named, the reason is the window's language's, the
    // fleet and the edits stay.
    void loadRefusesAFileThatHoldsNoFleet_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("built-in") << QString()
                                  << "Impossibile caricare la flotta da %1: il file non contiene "
                                     "una flotta scritta da Kestrovia. La flotta resta com'era.";
        QTest::newRow("English") << "English"
                                 << "Could not load the fleet from %1: the file does not hold a "
                                    "fleet written by Kestrovia. The fleet stays as it was.";
    }

    void loadRefusesAFileThatHoldsNoFleet() {
        QFETCH(QString, language);
        QFETCH(QString, told);
        Configure(language);
        const QString name = m_dir->filePath(QStringLiteral("readme.flt"));
        QVERIFY(WriteFile(name, ReadmeHead()));
        QCOMPARE(QFileInfo(name).size(), qint64(3396));
        auto window = Open();
        QVERIFY(m_boxes.isEmpty());
        TypeAndLeave(Find<QLineEdit>(*window, "FlottaEd2"), QStringLiteral("21"));
        const TFleet before = window->Fleet();

        m_dialogs.name = name;
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].text, told.arg(name));
        QVERIFY(std::memcmp(&window->Fleet(), &before, sizeof before) == 0);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd2")->text(), QStringLiteral("21"));
        QCOMPARE(Find<QLineEdit>(*window, "Edit1")->text(), QStringLiteral("0"));
    }

    // At start: told once, naming flotta.dat; the catalogue's fleet; the
    // file goes aside as .bad when the player's fleet is saved over it.
    void startRefusesAFlottaDatThatHoldsNoFleet() {
        Configure(QStringLiteral("English"));
        const QByteArray readme = ReadmeHead();
        QVERIFY(WriteFile(DataPath(), readme));
        {
            auto window = Open();
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].text,
                     QStringLiteral("The fleet kept in %1 cannot be used: the file does not hold a "
                                    "fleet written by Kestrovia. Kestrovia starts with the initial "
                                    "fleet. The file stays as it is until you change or save the "
                                    "fleet; it is then kept as %1.bad.")
                         .arg(DataPath()));
            QVERIFY(window->FleetLoadFailed());
            for (int kind = 1; kind <= kShipKinds; ++kind)
                QCOMPARE(Ship(window->Fleet(), kind).Count, 0);
            QCOMPARE(Find<TSpinEdit>(*window, "SpinEdit2")->value(), 0);
            TypeAndLeave(Find<QLineEdit>(*window, "FlottaEd1"), QStringLiteral("5"));
            QVERIFY(window->close());
        }
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(ReadFile(DataPath() + QStringLiteral(".bad")), readme);
        m_boxes.clear();
        auto again = Open();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(Ship(again->Fleet(), 1).Count, 5);
    }

    // Whatever home a planner was given, closing saves a flotta.dat that the
    // next start reads.
    void aHomeNoUniverseHoldsIsNotSaved() {
        Configure(QString());
        {
            auto window = Open();
            TypeAndLeave(Find<QLineEdit>(*window, "FlottaEd2"), QStringLiteral("3"));
            const char* home[][2] = {{"Edit1", "3"}, {"Edit2", "250"}, {"Edit3", "16"}};
            for (const auto& [name, value] : home)
                TypeAndLeave(Find<QLineEdit>(*window, name), QString::fromLatin1(value));
            QTest::mouseClick(Find<QPushButton>(*window, "BitBtn1"), Qt::LeftButton);
            QCoreApplication::processEvents();
            m_boxes.clear(); // the search may refuse the home; that is not this test's
            QVERIFY(window->close());
        }
        auto again = Open();
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QVERIFY(!again->FleetLoadFailed());
        QCOMPARE(Ship(again->Fleet(), 2).Count, 3);
        QCOMPARE(again->Fleet().HomePlanet, 0);
    }

    // 900000 large cargo under the current rules: typed, flown, saved,
    // cleared and loaded back; closing keeps them in flotta.dat.
    void bigFleetUnderTheCurrentRules() {
        Configure(QString(), "current");
        auto window = Open();
        QVERIFY(m_boxes.isEmpty());
        TypeAndLeave(Find<TSpinEdit>(*window, "SpinEdit2"), QStringLiteral("16"));
        TypeAndLeave(Find<TSpinEdit>(*window, "SpinEdit3"), QStringLiteral("14"));
        TypeAndLeave(Find<TSpinEdit>(*window, "SpinEdit4"), QStringLiteral("12"));
        auto* cargo = Find<QLineEdit>(*window, "FlottaEd2");
        TypeAndLeave(cargo, QStringLiteral("900000"));
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QCOMPARE(Ship(window->Fleet(), 2).Count, 900000);

        // The calculator from 1:1:1 to 1:2:1; the same flight as the command
        // line's and the web module's tests.
        const char* coordinates[][2] = {{"Edit1", "1"}, {"Edit2", "1"}, {"Edit3", "1"},
                                        {"Edit4", "1"}, {"Edit5", "2"}, {"Edit6", "1"}};
        for (const auto& [name, value] : coordinates)
            TypeAndLeave(Find<QLineEdit>(*window, name), QString::fromLatin1(value));
        QTest::mouseClick(Find<QPushButton>(*window, "BitBtn2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        const QString report = Find<TReportView>(*window, "RichEdit1")->toPlainText();
        QVERIFY2(report.contains(QStringLiteral("900000 Nave Cargo Grande  Max velocità: 19500  "
                                                "Capacita di carico: 22500000000")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Consumo deuterio: 14375200")), qPrintable(report));

        m_dialogs.name = m_dir->filePath(QStringLiteral("big.flt"));
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton4"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(cargo->text(), QStringLiteral("0"));
        QTest::mouseClick(Find<QToolButton>(*window, "SpeedButton2"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QCOMPARE(cargo->text(), QStringLiteral("900000"));
        QCOMPARE(Ship(window->Fleet(), 2).Count, 900000);
        QCOMPARE(CargoTotal(window->Fleet(), 2), qint64(22500000000));
        QVERIFY(window->close());
        window.reset();

        auto again = Open();
        QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
        QCOMPARE(Find<QLineEdit>(*again, "FlottaEd2")->text(), QStringLiteral("900000"));
    }

    // The count edits' limit is the rules': a billion under the current
    // rules, the 32-bit cargo total under the classic ones.
    void countLimitsFollowTheRules_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("current, a billion") << "current"
                                            << "1000000000" << QString();
        QTest::newRow("current, above a billion")
            << "current"
            << "1000000001"
            << "Nave Cargo Grande: la flotta ne può contenere al massimo 1000000000.";
        QTest::newRow("classic, 90000")
            << "classic"
            << "90000"
            << "Nave Cargo Grande: la flotta ne può contenere al massimo 85899.";
    }

    void countLimitsFollowTheRules() {
        QFETCH(QString, rules);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Configure(QString(), qPrintable(rules));
        auto window = Open();
        auto* cargo = Find<QLineEdit>(*window, "FlottaEd2");
        TypeAndLeave(cargo, typed);
        if (refusal.isEmpty()) {
            QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
            QCOMPARE(QString::number(Ship(window->Fleet(), 2).Count), typed);
        } else {
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes[0].text, refusal);
            QCOMPARE(Ship(window->Fleet(), 2).Count, 0);
            QCOMPARE(cargo->text(), QStringLiteral("0"));
        }
    }
};

QTEST_MAIN(TestMainFleetFiles)
#include "test_main_fleet_files.moc"

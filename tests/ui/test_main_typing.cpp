// The fleet typed as a player types it, with the event loop running: Tab
// from count to count in every language's layout, keys that are refused
// without losing the keys after them, drive levels and counts that cannot be
// used, and the clear button with Ctrl+Z.

#include "Main.h"
#include "MessageBoxes.h"
#include "SpinEdit.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"
#include "support/InputNoteView.h"
#include "support/MainWindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

QStringList ShippedLanguageNames() {
    QStringList names;
    for (const QString& file : QDir(SourceLang).entryList({QStringLiteral("*.lng")}, QDir::Files))
        names << file.chopped(4);
    return names;
}

// The control in focus by name: a spin edit by itself, not by its inner part.
QString FocusName() {
    for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget()) {
        if (!focus->objectName().isEmpty() && !focus->objectName().startsWith(QLatin1String("qt_")))
            return focus->objectName();
    }
    return QString();
}

QString CountName(int kind) {
    return QStringLiteral("FlottaEd%1").arg(kind);
}

// A value of a language file as the program reads it.
QString LngValue(const QString& language, const QString& key) {
    QFile file(SourceLang + QLatin1Char('/') + language + QStringLiteral(".lng"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}

} // namespace

class TestMainTyping : public TMainWindowTest {
    Q_OBJECT

  private:
    // The window in a language (empty: the built-in texts), under the
    // classic or the current rules.
    std::unique_ptr<TFleetMain> OpenIn(const QString& language, bool current = false) {
        ShipLanguages(ShippedLanguageNames());
        QFile ini(IniPath());
        if (!ini.open(QIODevice::WriteOnly))
            return nullptr;
        if (!language.isEmpty())
            ini.write("[Configurazione]\nlingua=" + language.toUtf8() + "\n");
        if (current)
            ini.write("[Universe]\nRules=current\n");
        ini.close();
        return Open();
    }

    // Types into the field in focus and moves on with Tab.
    static void TypeAndTab(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    static QPoint Place(const TFleetMain& window, const char* name) {
        const auto* edit = Find<QWidget>(window, name);
        return edit->mapTo(&window, QPoint(0, 0));
    }

  private slots:
    void init() { QVERIFY(StartMainTest()); }
    void cleanup() { EndTest(); }

    // ------------------------------------------------------------ Tab

    void aFleetTypedWithTabFillsEachKind_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("current");
        for (const bool current : {false, true}) {
            const char* rules = current ? "current rules" : "classic";
            QTest::addRow("built-in texts, %s", rules) << QString() << current;
            for (const QString& name : ShippedLanguageNames())
                QTest::addRow("%s, %s", qPrintable(name), rules) << name << current;
        }
    }

    void aFleetTypedWithTabFillsEachKind() {
        QFETCH(QString, language);
        QFETCH(bool, current);
        auto window = OpenIn(language, current);
        QVERIFY(window);
        const int kinds = current ? kAllShipKinds : kShipKinds;

        // On screen: down the left column, down the right one, then the
        // current rules' kinds left to right below the boxes.
        for (int kind = 2; kind <= kinds; ++kind) {
            const QPoint before = Place(*window, qPrintable(CountName(kind - 1)));
            const QPoint here = Place(*window, qPrintable(CountName(kind)));
            if (kind == 7)
                QVERIFY2(here.x() > before.x() && here.y() < before.y(), "second column");
            else if (kind == kShipKinds + 1)
                QVERIFY2(here.y() > before.y(), "below the fleet box");
            else if (kind > kShipKinds)
                QVERIFY2(here.x() > before.x() && here.y() == before.y(), "strip, left to right");
            else
                QVERIFY2(here.x() == before.x() && here.y() > before.y(), "column, downwards");
        }

        // From the departure planet into the fleet, a count per kind.
        auto* planet = Find<QLineEdit>(*window, "Edit3");
        planet->setFocus();
        QTest::keyClick(planet, Qt::Key_Tab);
        for (int kind = 1; kind <= kinds; ++kind) {
            QCOMPARE(FocusName(), CountName(kind));
            TypeAndTab(QString::number(kind * 3));
        }
        // The drives follow the counts.
        QCOMPARE(FocusName(), QStringLiteral("SpinEdit2"));
        for (int kind = 1; kind <= kShipKinds; ++kind)
            QCOMPARE(Ship(window->Fleet(), kind).Count, kind * 3);
        for (int kind = kShipKinds + 1; kind <= kinds; ++kind)
            QCOMPARE(window->NewShips().Count(kind), kind * 3);
        QVERIFY(m_boxes.isEmpty());
    }

    // ------------------------------------------------------------ refused keys

    void aRefusedKeyKeepsTheKeysAfterIt_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("built-in, letter") << QString() << 3 << "1x6" << 16;
        QTest::newRow("English, sign and blank") << "English" << 5 << "-1 6" << 16;
        QTest::newRow("Deutsch, several in a row") << "Deutsch" << 2 << "2ab.,5" << 25;
        // The death star's edit commits on every change, the note stays.
        QTest::newRow("Hrvatski, death star") << "Hrvatski" << 12 << "1x6" << 16;
        QTest::newRow("Turkce, a current kind") << "Turkce" << 14 << "7y0" << 70;
    }

    void aRefusedKeyKeepsTheKeysAfterIt() {
        QFETCH(QString, language);
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(int, count);
        auto window = OpenIn(language, kind > kShipKinds);
        QVERIFY(window);
        auto* edit = Find<QLineEdit>(*window, qPrintable(CountName(kind)));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QString::number(count));
        QVERIFY(edit->hasFocus());

        // One note beside the field, in the window's language: no box.
        QVERIFY(m_boxes.isEmpty());
        const TShownNote note = ShownNote(*window);
        QVERIFY(note.shown);
        QCOMPARE(note.field, edit);
        QCOMPARE(note.title, QString::fromStdString(ShipName(window->Texts(), kind)).trimmed());
        QCOMPARE(note.text, QString::fromStdString(window->Texts().WindowTexts[wtNumericWarning]));
        if (!language.isEmpty() && language != QLatin1String("English"))
            QVERIFY(note.text != LngValue(QStringLiteral("English"), QStringLiteral("solonumeri")));

        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(!ShownNote(*window).shown);
        const int committed =
            kind > kShipKinds ? window->NewShips().Count(kind) : Ship(window->Fleet(), kind).Count;
        QCOMPARE(committed, count);
        QVERIFY(m_boxes.isEmpty());
    }

    // ------------------------------------------------------------ unusable values

    void aLevelThatCannotBeUsedIsToldOnceWhenLeft_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("present"); // the count edit of a kind in the fleet
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("how"); // the field left, or Ctrl+S in it
        // A spy probe flies at 100000000: combustion 205 would make it faster
        // than a 32-bit number holds.
        QTest::newRow("combustion, left") << QString() << "FlottaEd9"
                                          << "SpinEdit2"
                                          << "Label6"
                                          << "250" << 25 << "leave";
        QTest::newRow("combustion, saved") << "English"
                                           << "FlottaEd9"
                                           << "SpinEdit2"
                                           << "Label6"
                                           << "3000" << 30 << "save";
        QTest::newRow("hyperspace, left") << "Polski"
                                          << "FlottaEd6"
                                          << "SpinEdit4"
                                          << "Label8"
                                          << "99999999" << 99999 << "leave";
    }

    void aLevelThatCannotBeUsedIsToldOnceWhenLeft() {
        QFETCH(QString, language);
        QFETCH(QString, present);
        QFETCH(QString, spin);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        QFETCH(QString, how);
        auto window = OpenIn(language);
        QVERIFY(window);
        auto* ships = Find<QLineEdit>(*window, qPrintable(present));
        ships->setFocus();
        ships->selectAll();
        QTest::keyClicks(ships, QStringLiteral("1"));
        m_dialogs.name = m_dir->filePath(QStringLiteral("refused.flt"));
        auto* level = Find<TSpinEdit>(*window, qPrintable(spin));
        auto* line = level->findChild<QLineEdit*>();
        level->setFocus();
        line->selectAll();
        // Digit by digit: nothing is said while typing.
        QTest::keyClicks(line, typed);
        QCoreApplication::processEvents();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(line->text(), typed);
        if (how == QLatin1String("save"))
            QTest::keyClick(line, Qt::Key_S, Qt::ControlModifier);
        else
            QTest::keyClick(line, Qt::Key_Tab);
        QCoreApplication::processEvents();

        QCOMPARE(m_boxes.size(), 1);
        const boxes::Shown box = m_boxes[0];
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QString::fromStdString(window->Texts().WindowTexts[wtWarningTitle]));
        QVERIFY(box.title != QLatin1String("Warning") || language == QLatin1String("English"));
        QVERIFY2(box.text.contains(Find<QLabel>(*window, qPrintable(caption))->text().trimmed()),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(typed) && box.text.contains(QString::number(kept)),
                 qPrintable(box.text));
        QVERIFY(!box.text.contains(QLatin1String("Range check")) &&
                !box.text.contains(QLatin1String("overflow")));
        // The level kept is shown and flies; a refused level stops the save.
        QCOMPARE(level->value(), kept);
        QCOMPARE(line->text(), QString::number(kept));
        QVERIFY(!QFile::exists(m_dialogs.name));
        const int fleetLevel = spin == QLatin1String("SpinEdit2") ? window->Fleet().CombustionLevel
                                                                  : window->Fleet().HyperspaceLevel;
        QCOMPARE(fleetLevel, kept);

        // Counts typed afterwards, even one committed at every key, say nothing.
        auto* probes = Find<QLineEdit>(*window, "FlottaEd9");
        probes->setFocus();
        probes->selectAll();
        QTest::keyClicks(probes, QStringLiteral("25"));
        auto* deathStars = Find<QLineEdit>(*window, "FlottaEd12");
        deathStars->setFocus();
        deathStars->selectAll();
        QTest::keyClicks(deathStars, QStringLiteral("25"));
        QTest::keyClick(deathStars, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet(), 9).Count, 25);
        QCOMPARE(Ship(window->Fleet(), 12).Count, 25);
        QCOMPARE(m_boxes.size(), 1);
    }

    // A level that suits the fleet as it is, then a kind it gives no speed:
    // that count is told once, naming its kind, when its field is left.
    void aCountWithoutSpeedIsToldAndClearStillClears() {
        auto window = OpenIn(QStringLiteral("English"));
        QVERIFY(window);
        auto* level = Find<TSpinEdit>(*window, "SpinEdit2");
        level->setFocus();
        level->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(level->findChild<QLineEdit*>(), QStringLiteral("1000"));
        auto* probes = Find<QLineEdit>(*window, "FlottaEd9");
        probes->setFocus();
        QCOMPARE(window->Fleet().CombustionLevel, 1000);
        probes->selectAll();
        QTest::keyClicks(probes, QStringLiteral("5"));
        QTest::keyClick(probes, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes[0].text.startsWith(
                     QString::fromStdString(ShipName(window->Texts(), 9)).trimmed() + ": 5 "),
                 qPrintable(m_boxes[0].text));
        QCOMPARE(Ship(window->Fleet(), 9).Count, 0);
        QCOMPARE(probes->text(), QStringLiteral("0"));

        // A fleet whose kinds have no speed, as an old file may hold: the
        // clear button still clears, without an error.
        m_boxes.clear();
        Ship(window->Fleet(), 9).Count = 5; // as the file held it
        window->Fleet().FleetSpeed = Ship(window->Fleet(), 9).Speed;
        QTest::mouseClick(Find<QAbstractButton>(*window, "SpeedButton4"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(Ship(window->Fleet(), 9).Count, 0);
        QCOMPARE(window->Fleet().FleetSpeed, 0);
    }

    // ------------------------------------------------------------ clear and Ctrl+Z

    void ctrlZBringsBackWhatClearCleared_data() {
        QTest::addColumn<QString>("focus"); // where the focus is while clearing
        QTest::newRow("a count") << "FlottaEd3";
        QTest::newRow("a drive level") << "SpinEdit3";
        QTest::newRow("the report") << "RichEdit1";
    }

    void ctrlZBringsBackWhatClearCleared() {
        QFETCH(QString, focus);
        auto window = OpenIn(QStringLiteral("Italiano"), true);
        QVERIFY(window);
        for (const auto& [name, text] : {std::pair{"FlottaEd2", "40"}, std::pair{"FlottaEd12", "2"},
                                         std::pair{"FlottaEd15", "7"}}) {
            auto* edit = Find<QLineEdit>(*window, name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        // Typed and not yet left: the clear takes it too.
        auto* typing = Find<QLineEdit>(*window, "FlottaEd3");
        typing->setFocus();
        typing->selectAll();
        QTest::keyClicks(typing, QStringLiteral("9"));
        QWidget* inFocus = Find<QWidget>(*window, qPrintable(focus));
        inFocus->setFocus();
        QCoreApplication::processEvents();
        const TFleet before = window->Fleet();

        QTest::mouseClick(Find<QAbstractButton>(*window, "SpeedButton4"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet(), 2).Count, 0);
        QCOMPARE(window->NewShips().Count(kPathfinder), 0);
        QCOMPARE(Find<QLineEdit>(*window, "FlottaEd3")->text(), QStringLiteral("0"));
        const TShownNote note = ShownNote(*window);
        QVERIFY(note.shown);
        QVERIFY2(
            note.text.contains(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)),
            qPrintable(note.text));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet(), 2).Count, 40);
        QCOMPARE(Ship(window->Fleet(), 3).Count, 9);
        QCOMPARE(Ship(window->Fleet(), 12).Count, 2);
        QCOMPARE(window->NewShips().Count(kPathfinder), 7);
        QCOMPARE(window->Fleet().FleetSpeed, before.FleetSpeed); // the death star's
        for (const auto& [name, text] :
             {std::pair{"FlottaEd2", "40"}, std::pair{"FlottaEd3", "9"},
              std::pair{"FlottaEd12", "2"}, std::pair{"FlottaEd15", "7"}})
            QCOMPARE(Find<QLineEdit>(*window, name)->text(), QString::fromLatin1(text));
        QVERIFY(!ShownNote(*window).shown);

        // Once: a second Ctrl+Z changes nothing, nor does one after a new count.
        QTest::mouseClick(Find<QAbstractButton>(*window, "SpeedButton4"), Qt::LeftButton);
        auto* cargo = Find<QLineEdit>(*window, "FlottaEd1");
        cargo->setFocus();
        cargo->selectAll();
        QTest::keyClicks(cargo, QStringLiteral("5"));
        QTest::keyClick(cargo, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(Ship(window->Fleet(), 1).Count, 5);
        QCOMPARE(Ship(window->Fleet(), 2).Count, 0);
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainTyping)
#include "test_main_typing.moc"

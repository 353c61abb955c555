// The main window on its screen: within the screen's available area whatever
// the rules (the current ones add a row to the window) and the language (a
// longer caption widens it), and a maximized window stays maximized, on the
// next start too.

#include "Main.h"
#include "UniverseForm.h"
#include "support/MainWindowTest.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

const QString SourceLang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

QStringList ShippedLanguages() {
    QStringList names;
    for (const QString& file : QDir(SourceLang).entryList({QStringLiteral("*.lng")}, QDir::Files))
        names << file.chopped(4);
    return names;
}

QString Place(const QRect& frame) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

} // namespace

class TestMainScreen : public TMainWindowTest {
    Q_OBJECT

  private:
    static QRect Area(const QWidget& window) {
        return window.screen()->availableGeometry();
    }

    // The rules of the universe dialog, chosen with the keyboard and
    // confirmed with its OK button.
    static void ChooseRules(TFleetMain& window, int rules) {
        Find<QAction>(window, "Universo1")->trigger();
        QCoreApplication::processEvents();
        auto* box = Find<QComboBox>(window.UniverseForm(), "RulesBox");
        box->setFocus();
        QTest::keyClick(box, rules > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(box->currentIndex(), rules);
        QTest::mouseClick(Find<QPushButton>(window.UniverseForm(), "OkButton"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!window.UniverseForm().isVisible());
    }

    static void ChooseLanguage(TFleetMain& window, const QString& language) {
        QAction* entry = LanguageEntry(window, language);
        QVERIFY(entry);
        entry->trigger();
        QCoreApplication::processEvents();
    }

    // The whole window, its frame included, within the screen's available
    // area, and the pane's legend within the window.
    static void CheckOnScreen(const TFleetMain& window, const char* step) {
        QVERIFY2(Area(window).contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1: %2 in %3")
                                .arg(QLatin1String(step), Place(window.frameGeometry()),
                                     Place(Area(window)))));
        const QWidget* legend = window.Control(QStringLiteral("ReportLegend"));
        QVERIFY2(window.centralWidget()->rect().contains(legend->geometry()),
                 qPrintable(QLatin1String(step)));
    }

  private slots:
    void init() {
        QVERIFY(StartMainTest());
        ShipLanguages(ShippedLanguages());
        // Not the very first start: the built-in texts until a language is chosen.
        QFile ini(IniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Configurazione]\nlingua=\n");
    }
    void cleanup() { EndTest(); }

    // A window as tall as the screen in its lower right corner: the current
    // rules' row and each language's captions find their room inside it.
    void theWindowStaysOnTheScreen_data() {
        QTest::addColumn<QString>("language");
        for (const QString& language : ShippedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void theWindowStaysOnTheScreen() {
        QFETCH(QString, language);
        auto window = Open();
        const QRect area = Area(*window);
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(window->width(), area.height() - frame.height());
        window->move(area.right() + 1 - window->frameGeometry().width(), area.top());
        QCoreApplication::processEvents();
        CheckOnScreen(*window, "placed");
        QCOMPARE(window->frameGeometry().bottom(), area.bottom());

        ChooseLanguage(*window, language);
        CheckOnScreen(*window, "language");
        ChooseRules(*window, 1);
        QVERIFY(window->Control(QStringLiteral("UniverseStrip"))->isVisible());
        CheckOnScreen(*window, "current rules");
        ChooseRules(*window, 0);
        CheckOnScreen(*window, "classic rules");
        ChooseLanguage(*window, QStringLiteral("Italiano"));
        CheckOnScreen(*window, "back to Italiano");
        QVERIFY(m_boxes.isEmpty());
    }

    // Below the window the current rules' row has no room: the window grows
    // upward, as much as it needs.
    void theRowGrowsTheWindowUpwardAtTheScreensBottom() {
        auto window = Open();
        const QRect area = Area(*window);
        window->move(area.left(), area.bottom() + 1 - window->frameGeometry().height());
        QCoreApplication::processEvents();
        const int height = window->height();
        ChooseRules(*window, 1);
        CheckOnScreen(*window, "current rules");
        QCOMPARE(window->height(), height + 28);
        QCOMPARE(window->frameGeometry().bottom(), area.bottom());
    }

    // A maximized window keeps filling the screen through a change of rules
    // and of language, and comes back maximized on the next start.
    void aMaximizedWindowStaysMaximized() {
        QRect maximized;
        {
            auto window = Open();
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            QCoreApplication::processEvents();
            maximized = window->frameGeometry();
            CheckOnScreen(*window, "maximized");
            ChooseRules(*window, 1);
            QVERIFY(window->isMaximized());
            QCOMPARE(window->frameGeometry(), maximized);
            CheckOnScreen(*window, "current rules");
            ChooseLanguage(*window, QStringLiteral("Deutsch"));
            QVERIFY(window->isMaximized());
            QCOMPARE(window->frameGeometry(), maximized);
            QVERIFY(window->close());
        }
        auto window = Open();
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(window->frameGeometry(), maximized);
        QVERIFY(window->Control(QStringLiteral("UniverseStrip"))->isVisible());
        CheckOnScreen(*window, "next start");
        // Restored, it takes the place it had before it was maximized.
        window->showNormal();
        QTRY_VERIFY(!window->isMaximized());
        CheckOnScreen(*window, "restored");
        QVERIFY(m_boxes.isEmpty());
    }
};

QTEST_MAIN(TestMainScreen)
#include "test_main_screen.moc"

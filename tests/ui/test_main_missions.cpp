// The main window's mission box: the missions by the game's own names in
// the window's language, and the note that tells the ships a mission needs
// as it is chosen.

#include "InputNote.h"
#include "support/LanguageWindowTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

namespace {

const char* const kLanguages[] = {"English",    "Deutsch", "Francais", "Espanol", "Italiano",
                                  "Nederlands", "Polski",  "Hrvatski", "Turkce"};

// The missions' keys in the order of the box.
const char* const kMissionKeys[] = {"mtrasporto",       "mattacco",      "mdifesafederale",
                                    "mspedizione",      "mschieramento", "mcolonizzazione",
                                    "mattaccofederale", "mspionaggio",   "mraccolta",
                                    "mdistruzioneluna", "mesplorazione"};

// The value of a key of section "Finestra Universo", read from the file as
// a player would read it.
QString UniverseFormText(const QString& file, const char* key) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(QLatin1Char('[')))
            inSection = l == QLatin1String("[Finestra Universo]");
        else if (inSection && l.startsWith(QLatin1String(key) + QLatin1Char('=')))
            return l.mid(qsizetype(qstrlen(key)) + 1);
    }
    return {};
}

} // namespace

class TestMainMissions : public TLanguageWindowTest {
    Q_OBJECT

    QComboBox* MissionBox() const { return Find<QComboBox>("MissionBox"); }
    TInputNote* Note() const {
        return m_main->findChild<TInputNote*>(QStringLiteral("MissionNote"));
    }
    bool StartCurrent() {
        for (const char* name : kLanguages) {
            const QString file = QLatin1String(name) + QLatin1String(".lng");
            if (!QFile::copy(SourceLang + QLatin1Char('/') + file, ProgramLang(file)) ||
                !QFile::copy(SourceLang + QLatin1Char('/') + file, WorkingLang(file)))
                return false;
        }
        if (!WriteFile(IniPath(), "[Universe]\nRules=current\n"))
            return false;
        Start();
        return QTest::qWaitForWindowExposed(m_main.get());
    }

  private slots:
    void init() { QVERIFY(StartLanguageTest()); }
    void cleanup() { EndLanguageTest(); }

    void missionsByNameInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        for (const char* name : kLanguages)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void missionsByNameInEveryLanguage() {
        QFETCH(QString, language);
        QVERIFY(StartCurrent());
        const QString file = ProgramLang(language + QLatin1String(".lng"));
        // The language is chosen from its menu entry, as the player does.
        QAction* entry = nullptr;
        for (QAction* action : LanguageMenu()->actions())
            if (action->data().toString().contains(language) ||
                Visible(action->text()).contains(language, Qt::CaseInsensitive))
                entry = action;
        if (!entry)
            for (QAction* action : LanguageMenu()->actions())
                if (action->statusTip().contains(language) || action->toolTip().contains(language))
                    entry = action;
        QVERIFY2(entry, qPrintable(language));
        entry->trigger();
        QCoreApplication::processEvents();
        QComboBox* box = MissionBox();
        QVERIFY(box->isVisible());
        QCOMPARE(box->count(), int(std::size(kMissionKeys)));
        QStringList names;
        for (int i = 0; i < box->count(); ++i) {
            const QString expected = UniverseFormText(file, kMissionKeys[i]);
            QVERIFY(!expected.isEmpty());
            QCOMPARE(box->itemText(i), expected);
            names << expected;
        }
        // Every name is its own.
        names.removeDuplicates();
        QCOMPARE(names.size(), box->count());
        // Where the caller asks for them, the box's list as the player sees
        // it, one picture per language.
        const QByteArray shots = qgetenv("KESTROVIA_MISSION_SHOTS");
        if (!shots.isEmpty()) {
            box->setFocus();
            box->showPopup();
            QCoreApplication::processEvents();
            QWidget* popup = box->view()->window();
            QVERIFY(popup->grab().save(
                QDir(QString::fromLocal8Bit(shots)).filePath(language + QLatin1String(".png"))));
            QVERIFY(m_main->grab().save(QDir(QString::fromLocal8Bit(shots))
                                            .filePath(language + QLatin1String("-window.png"))));
            box->hidePopup();
        }
    }

    // A harvest chosen with large cargos only is told at once; a recycler
    // typed in and the choice made again, the note goes.
    void theNoteTellsTheShipsAMissionNeeds() {
        QVERIFY(StartCurrent());
        auto* large = Find<QLineEdit>("FlottaEd2");
        large->setFocus();
        large->selectAll();
        QTest::keyClicks(large, QStringLiteral("10"));
        QTest::keyClick(large, Qt::Key_Tab);
        QComboBox* box = MissionBox();
        box->setFocus();
        // Down from the transport to the harvest, key by key.
        for (int i = 0; i < int(TMission::Harvest); ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(box->currentIndex(), int(TMission::Harvest));
        QCOMPARE(m_main->Mission(), TMission::Harvest);
        QVERIFY(Note() && Note()->isVisible());
        QCOMPARE(Note()->Field(), static_cast<QWidget*>(box));
        QCOMPARE(Note()->Text(),
                 QStringLiteral("La raccolta richiede navi riciclatrici o pathfinder"));

        auto* recyclers = Find<QLineEdit>("FlottaEd8");
        recyclers->setFocus();
        QVERIFY(!Note()->isVisible()); // the box left, its note goes
        recyclers->selectAll();
        QTest::keyClicks(recyclers, QStringLiteral("2"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(box->currentIndex(), int(TMission::Harvest));
        QVERIFY(!Note()->isVisible());
    }
};

QTEST_MAIN(TestMainMissions)
#include "test_main_missions.moc"

// kestrovia-cli reports in the language of a language file.

#include "localisation/LanguagePass.h"
#include "support/CliRun.h"
#include "support/NullLanguageTarget.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The built-in (Italian) texts of the report lines that still stand in
// `lines` although the language has a text of its own for them, and none of
// the language's texts holds them.
QStringList BuiltInTextsLeft(const QStringList& lines, const TLingua& language) {
    const TLingua builtIn = BuiltInTexts();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 12; ++i)
        pairs.emplace_back(builtIn.ShipNames[i], language.ShipNames[i]);
    for (int i = 0; i < ptCount; ++i)
        pairs.emplace_back(builtIn.PlannerTexts[i], language.PlannerTexts[i]);
    for (int i = 0; i < rtCount; ++i)
        pairs.emplace_back(builtIn.ReportTexts[i], language.ReportTexts[i]);
    for (int i = 0; i < utCount; ++i)
        pairs.emplace_back(builtIn.UniverseTexts[i], language.UniverseTexts[i]);
    QStringList left;
    for (const auto& [italian, own] : pairs) {
        const QString fragment = QString::fromStdString(italian);
        if (italian == own || fragment.trimmed().isEmpty())
            continue;
        const bool ownHoldsIt = std::any_of(pairs.cbegin(), pairs.cend(), [&](const auto& pair) {
            return QString::fromStdString(pair.second).contains(fragment);
        });
        if (ownHoldsIt)
            continue;
        for (const QString& line : lines)
            if (line.contains(fragment)) {
                left << fragment;
                break;
            }
    }
    return left;
}

} // namespace

class TestCliLanguages : public QObject {
    Q_OBJECT

    TCliFolder m_dir;

  private slots:
    void initTestCase() { QVERIFY(m_dir.Prepare()); }

    void languageFile() {
        const QString lang = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang/English.lng");
        const QStringList args = {"calc",    "--from", "1:100:8",  "--to",  "1:100:9",
                                  "--ships", "hf=1",   "--drives", "0,0,0", "--now-depart",
                                  "--now",   kNowText, "--lang",   lang};
        Planned planned{FleetOf({{4, 1}})};
        TNullLanguageTarget windows;
        LoadLanguage(KESTROVIA_SOURCE_DIR "/lang", "English", planned.texts, windows);
        TCalculatorInput input;
        input.galaxy = input.targetGalaxy = "1";
        input.system = input.targetSystem = "100";
        input.planet = "8";
        input.targetPlanet = "9";
        planned.Calculator(input);
        const CliRun text = Cli(args);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.Lines(), planned.Lines());
        QVERIFY(text.out != Cli(args.mid(0, args.size() - 2)).out);
    }

    // Every target line of the fleet-save search labels its moment as the
    // return home, in the language of the file; a file without that label
    // uses its own arrival label, never a built-in (Italian) word.
    void fleetSaveLinesLabelTheReturn_data() {
        QTest::addColumn<QString>("lang"); // empty: the built-in texts
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("departure");
        QTest::newRow("built-in") << QString() << " Ritorno alle "
                                  << " Partenza alle ";
        QTest::newRow("English") << KESTROVIA_SOURCE_DIR "/lang/English.lng"
                                 << " Back home at "
                                 << " Departure at ";
        QTest::newRow("Italiano") << KESTROVIA_SOURCE_DIR "/lang/Italiano.lng"
                                  << " Ritorno alle "
                                  << " Partenza alle ";
        QTest::newRow("English without the return label") << "%DIR%/OldEnglish.lng"
                                                          << " Arrival at "
                                                          << " Departure at ";
    }

    void fleetSaveLinesLabelTheReturn() {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(QString, departure);
        QFile english(KESTROVIA_SOURCE_DIR "/lang/English.lng");
        QVERIFY(english.open(QIODevice::ReadOnly));
        QByteArray old;
        for (const QByteArray& line : english.readAll().split('\n'))
            if (!line.startsWith("ritorno="))
                old += line + '\n';
        QFile oldEnglish(m_dir.filePath("OldEnglish.lng"));
        QVERIFY(oldEnglish.open(QIODevice::WriteOnly));
        oldEnglish.write(old);
        oldEnglish.close();

        QStringList args = {"fleetsave", "--home", "1:100:8",  "--ships",         "hf=1",
                            "--drives",  "0,0,0",  "--return", IsoAfterNow(7200), "--tolerance",
                            "30",        "--now",  kNowText};
        if (!lang.isEmpty())
            args << "--lang" << lang;
        const CliRun run = Cli(m_dir.WithDir(args));
        QCOMPARE(run.status, 0);
        const QStringList targets = run.Lines().filter(QRegularExpression("^--> "));
        QCOMPARE(targets.size(), 21);
        for (const QString& line : targets) {
            QVERIFY2(line.contains(label), qPrintable(line));
            QVERIFY2(!line.contains(departure), qPrintable(line));
            if (!lang.isEmpty() && !lang.contains("Italiano"))
                QVERIFY2(!line.contains("alle") && !line.contains("Velocit") &&
                             !line.contains(" o "),
                         qPrintable(line));
        }
        // The calculator's result lines still show their departure.
        const QStringList calc = {
            "calc",  "--from",   "1:100:8", "--to",     "1:100:9",         "--ships",
            "hf=1",  "--drives", "0,0,0",   "--arrive", IsoAfterNow(7200), "--now",
            kNowText};
        const CliRun fixed =
            Cli(m_dir.WithDir(lang.isEmpty() ? calc : calc + QStringList{"--lang", lang}));
        QCOMPARE(fixed.status, 0);
        QVERIFY(fixed.out.contains(departure));
    }

    // The worked fleet-save example in every shipped language, under the
    // current rules with a holding mission, a hold time, a class and the
    // trader (so that the universe and recall lines show too): no line keeps
    // a built-in text where the language has its own.
    void everyLanguageReplacesTheBuiltInTexts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("dropped"); // keys taken out of a copy of the file
        QTest::addColumn<QStringList>("left");    // the built-in texts expected then
        for (const QString& file :
             QDir(KESTROVIA_SOURCE_DIR "/lang").entryList({"*.lng"}, QDir::Files))
            if (file != u"Italiano.lng")
                QTest::newRow(qPrintable(file)) << file << QStringList() << QStringList();
        // The check finds the texts a file lacks.
        QTest::newRow("Deutsch.lng without two keys")
            << QStringLiteral("Deutsch.lng") << QStringList{"fl1", "dv"}
            << QStringList{"Ricerco fra le: ", " Durata viaggio: "};
    }

    void everyLanguageReplacesTheBuiltInTexts() {
        QFETCH(QString, file);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, left);
        const QString shipped = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");
        QString lang = shipped + QLatin1Char('/') + file;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!dropped.isEmpty()) {
            QFile source(lang);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray kept;
            for (const QByteArray& line : source.readAll().split('\n')) {
                const bool drop =
                    std::any_of(dropped.cbegin(), dropped.cend(), [&](const QString& key) {
                        return line.startsWith(key.toUtf8() + '=');
                    });
                if (!drop)
                    kept += line + '\n';
            }
            lang = dir.filePath(file);
            QFile copy(lang);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            QVERIFY(copy.write(kept) == kept.size());
        }
        const QStringList args = {
            "fleetsave", "--home",   "1:100:8",         "--ships",     "hf=1",    "--drives",
            "0,0,0",     "--return", IsoAfterNow(7200), "--tolerance", "30",      "--now",
            kNowText,    "--rules",  "current",         "--mission",   "holding", "--hold",
            "1",         "--class",  "general",         "--trader",    "--lang",  lang};
        const CliRun run = Cli(args);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY(run.Lines().size() > 7);

        // The language as shipped.
        TNullLanguageTarget windows;
        TLingua language = BuiltInTexts();
        LoadLanguage(shipped.toStdString(), file.chopped(4).toStdString(), language, windows);
        QCOMPARE(BuiltInTextsLeft(run.Lines(), language), left);
        // Its words are the ones written.
        QVERIFY(run.out.contains(QString::fromStdString(language.UniverseTexts[utHold])));
        QVERIFY(run.out.contains(QString::fromStdString(language.ShipNames[3])));
        if (dropped.isEmpty())
            QVERIFY(run.out.contains(QString::fromStdString(language.ReportTexts[rtDv])));
    }
};

QTEST_GUILESS_MAIN(TestCliLanguages)
#include "test_cli_languages.moc"

#include "flight/Errors.h"
#include "localisation/IniFile.h"
#include "localisation/LanguagePass.h"
#include "localisation/TextDecoding.h"
#include "support/LanguagePassSteps.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

class TestLanguagePassShipped : public QObject {
    Q_OBJECT

  private slots:
    void shippedLanguagesHoldEveryKey_data();
    void shippedLanguagesHoldEveryKey();
    void universeTextsComeFromTheirKeys();
    void returnLabelStaysInTheFilesLanguage_data();
    void returnLabelStaysInTheFilesLanguage();
    void shippedLanguagesLoad();
    void passOverTextIsTheFilesPass();
    void configuredLanguage();
    void storingFailsWithPath();
};

void TestLanguagePassShipped::shippedLanguagesHoldEveryKey_data() {
    QTest::addColumn<QString>("name");
    const QStringList files = QDir(kShippedLanguages).entryList({"*.lng"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 9);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file.chopped(4);
}

void TestLanguagePassShipped::shippedLanguagesHoldEveryKey() {
    QFETCH(QString, name);
    QFile f(kShippedLanguages + "/" + name + ".lng");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(IsValidUtf8(std::string_view(bytes.constData(), bytes.size())));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

    const TIniFile file = TIniFile::FromText(bytes.toStdString());
    // The same sections and keys as the English file, each once.
    auto keySet = [](const TIniFile& ini) {
        QStringList keys;
        for (const TIniFile::TKeyName& k : ini.KeyNames())
            keys << Q(k.section) + "/" + Q(k.key);
        return keys;
    };
    const QStringList keys = keySet(file);
    const QStringList english =
        keySet(TIniFile::Load((kShippedLanguages + "/English.lng").toStdString()));
    QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    for (const QString& k : english)
        QVERIFY2(keys.contains(k), qPrintable("missing " + k));
    for (const QString& k : keys)
        QVERIFY2(english.contains(k), qPrintable("not in English.lng: " + k));
    // Its own name and language code.
    QVERIFY(!file.ReadString("Lingua", "nome", "").empty());
    QVERIFY(QRegularExpression("^[a-z]{2}$")
                .match(Q(file.ReadString("Lingua", "codice", "")))
                .hasMatch());

    for (const auto& k : PassKeys())
        QVERIFY2(file.HasKey(k.first.toStdString(), k.second.toStdString()),
                 qPrintable(k.first + "/" + k.second));
    for (const TTextKey& k : TableTextKeys())
        QVERIFY2(file.HasKey(k.section, k.key), qPrintable(Q(k.section + "/" + k.key)));

    TLingua texts;
    TRecordingTarget target;
    LoadLanguage(kShippedLanguages.toStdString(), name.toStdString(), texts, target);
    // Blank texts keep their blanks at the same ends as the built-in ones.
    const TLingua builtIn = BuiltInTexts();
    auto sameEnds = [](const std::string& a, const std::string& b) {
        return a.starts_with(' ') == b.starts_with(' ') && a.ends_with(' ') == b.ends_with(' ');
    };
    for (int i = 0; i < ptCount; ++i)
        QVERIFY2(sameEnds(texts.PlannerTexts[i], builtIn.PlannerTexts[i]),
                 qPrintable(QString::number(i)));
    for (int i = 0; i < rtCount; ++i)
        QVERIFY2(sameEnds(texts.ReportTexts[i], builtIn.ReportTexts[i]),
                 qPrintable(QString::number(i)));
    // Every start line fits a pane about 690 pixels wide.
    for (const QString& call : target.calls)
        if (call.startsWith("line="))
            QVERIFY2(call.size() - 5 <= 80, qPrintable(call));
}

void TestLanguagePassShipped::universeTextsComeFromTheirKeys() {
    const std::vector<TTextKey> keys = TableTextKeys();
    QCOMPARE(keys.size(), std::size_t(utCount) + std::size_t(ufCount) + std::size_t(tlCount) +
                              std::size_t(upCount) + std::size_t(wbCount) + std::size_t(rnCount) +
                              std::size_t(mpCount) + std::size_t(plCount));
    QSet<QString> seen;
    QMap<QString, QByteArray> sections;
    for (const TTextKey& k : keys) {
        const QString id = Q(k.section).toLower() + "/" + Q(k.key).toLower();
        QVERIFY2(!seen.contains(id), qPrintable(id)); // no key read for two texts
        seen.insert(id);
        sections[Q(k.section)] += QByteArray::fromStdString(k.key) + "=\"<" + id.toUtf8() + ">\"\n";
    }
    QByteArray content;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        content += "[" + it.key().toUtf8() + "]\n" + it.value();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath("All.lng"), content));
    TLingua texts;
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "All", texts, target);
    auto expected = [&](std::size_t i) {
        return "<" + Q(keys[i].section).toLower() + "/" + Q(keys[i].key).toLower() + ">";
    };
    for (int i = 0; i < utCount; ++i)
        QCOMPARE(Q(texts.UniverseTexts[i]), expected(i));
    for (int i = 0; i < ufCount; ++i)
        QCOMPARE(Q(texts.UniverseFormTexts[i]), expected(utCount + i));
    for (int i = 0; i < tlCount; ++i)
        QCOMPARE(Q(texts.TargetLineTexts[i]), expected(std::size_t(utCount) + ufCount + i));
    for (int i = 0; i < upCount; ++i)
        QCOMPARE(Q(texts.UpdateTexts[i]), expected(std::size_t(utCount) + ufCount + tlCount + i));
    for (int i = 0; i < wbCount; ++i)
        QCOMPARE(Q(texts.WebTexts[i]),
                 expected(std::size_t(utCount) + ufCount + tlCount + upCount + i));
    for (int i = 0; i < rnCount; ++i)
        QCOMPARE(Q(texts.RunTexts[i]),
                 expected(std::size_t(utCount) + ufCount + tlCount + upCount + wbCount + i));
    for (int i = 0; i < mpCount; ++i)
        QCOMPARE(Q(texts.MapTexts[i]), expected(std::size_t(utCount) + ufCount + tlCount +
                                                upCount + wbCount + rnCount + i));
    for (int i = 0; i < plCount; ++i)
        QCOMPARE(Q(texts.PlanTexts[i]), expected(std::size_t(utCount) + ufCount + tlCount +
                                                 upCount + wbCount + rnCount + mpCount + i));

    // Without a file, the built-in texts.
    TLingua builtIn;
    TRecordingTarget none;
    LoadLanguage(dir.path().toStdString(), "Missing", builtIn, none);
    QCOMPARE(Q(builtIn.UniverseFormTexts[ufMenu]), QString("Universo"));
    QCOMPARE(Q(builtIn.UniverseFormTexts[ufDeuterium]), QString("Fattore deuterio"));
    QCOMPARE(Q(builtIn.UniverseTexts[utReaper]), QString("Squarciatore"));
    QCOMPARE(Q(builtIn.UpdateTexts[upLastVersion]), QString("Hai l'ultima versione!"));
    QCOMPARE(Q(builtIn.WebTexts[wbTargets]), QString("Bersagli"));
    QCOMPARE(Q(builtIn.TargetLineTexts[tlReturn]), QString(" Ritorno alle "));
    QCOMPARE(Q(builtIn.TargetLineTexts[tlOr]), QString(" o "));
    QCOMPARE(Q(builtIn.RunTexts[rnRoundTrip]), QString("Andata e ritorno"));
    QCOMPARE(Q(builtIn.PlanTexts[plCopy]), QString("Copia piano"));
}

void TestLanguagePassShipped::returnLabelStaysInTheFilesLanguage_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("label");
    QTest::newRow("its own key") << QByteArray("[interfaccia dcu]\nar=\" Arrival at \"\n"
                                               "[Main fleet]\nritorno=\" Home at \"\n")
                                 << " Home at ";
    QTest::newRow("no key: the file's arrival label")
        << QByteArray("[interfaccia dcu]\npa=\" Departure at \"\nar=\" Arrival at \"\n")
        << " Arrival at ";
    QTest::newRow("empty key is kept") << QByteArray("[interfaccia dcu]\nar=\" Arrival at \"\n"
                                                     "[Main fleet]\nritorno=\n")
                                       << "";
    QTest::newRow("neither key: built-in")
        << QByteArray("[interfaccia dcu]\npa=\" Departure at \"\n") << " Ritorno alle ";
    QTest::newRow("arrival of another section does not count")
        << QByteArray("[Calcolo Tempi]\nar=Round trip\n") << " Ritorno alle ";
    QTest::newRow("no file") << QByteArray() << " Ritorno alle ";
}

void TestLanguagePassShipped::returnLabelStaysInTheFilesLanguage() {
    QFETCH(QByteArray, content);
    QFETCH(QString, label);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!content.isEmpty())
        QVERIFY(WriteBytes(dir.filePath("Old.lng"), content));
    TLingua texts = Scribbled();
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "Old", texts, target);
    QCOMPARE(Q(texts.TargetLineTexts[tlReturn]), label);
}

void TestLanguagePassShipped::shippedLanguagesLoad() {
    TLingua english, italiano;
    TRecordingTarget englishTarget, italianoTarget;
    LoadLanguage(kShippedLanguages.toStdString(), "English", english, englishTarget);
    LoadLanguage(kShippedLanguages.toStdString(), "Italiano", italiano, italianoTarget);

    // The blanks that the report lines rely on are kept.
    QCOMPARE(Q(english.ReportTexts[rtMv]), QString("  Max speed: "));
    QCOMPARE(Q(english.ReportTexts[rtPa]), QString(" Departure at "));
    QCOMPARE(Q(english.TargetLineTexts[tlReturn]), QString(" Back home at "));
    QCOMPARE(Q(italiano.TargetLineTexts[tlReturn]), QString(" Ritorno alle "));
    QCOMPARE(Q(english.TargetLineTexts[tlOr]), QString(" or "));
    QCOMPARE(Q(italiano.TargetLineTexts[tlOr]), QString(" o "));
    QCOMPARE(Q(english.ReportTexts[rtDel]), QString(" on "));
    QCOMPARE(Q(english.PlannerTexts[ptEl1]).back(), QChar(' '));
    QCOMPARE(Q(italiano.ReportTexts[rtCc]), QString::fromUtf8("  Capacit\xC3\xA0 di carico: "));
    QCOMPARE(Q(italiano.PlannerTexts[ptFl2]), QString(" del "));
    QVERIFY(italianoTarget.calls.contains("caption main SpeedButton5=Falange"));
    QVERIFY(italianoTarget.calls.contains("title phalanx=Falange"));
    QVERIFY(italianoTarget.calls.contains("caption main Label8=Motore iperspaziale"));
    QVERIFY(englishTarget.calls.contains("caption main FlottaLb1=Small Cargo"));

    // Blank texts keep their blanks at the same ends as the built-in ones.
    const TLingua builtIn = BuiltInTexts();
    auto sameEnds = [](const std::string& a, const std::string& b) {
        return a.starts_with(' ') == b.starts_with(' ') && a.ends_with(' ') == b.ends_with(' ');
    };
    for (int i = 0; i < ptCount; ++i) {
        QVERIFY2(sameEnds(english.PlannerTexts[i], builtIn.PlannerTexts[i]),
                 qPrintable(QString::number(i)));
        QVERIFY2(sameEnds(italiano.PlannerTexts[i], builtIn.PlannerTexts[i]),
                 qPrintable(QString::number(i)));
    }
    for (int i = 0; i < rtCount; ++i) {
        QVERIFY2(sameEnds(english.ReportTexts[i], builtIn.ReportTexts[i]),
                 qPrintable(QString::number(i)));
        QVERIFY2(sameEnds(italiano.ReportTexts[i], builtIn.ReportTexts[i]),
                 qPrintable(QString::number(i)));
    }
    for (int i = 0; i < tlCount; ++i) {
        QVERIFY2(sameEnds(english.TargetLineTexts[i], builtIn.TargetLineTexts[i]),
                 qPrintable(QString::number(i)));
        QVERIFY2(sameEnds(italiano.TargetLineTexts[i], builtIn.TargetLineTexts[i]),
                 qPrintable(QString::number(i)));
    }

    // Every start line fits a pane about 690 pixels wide.
    for (const TRecordingTarget* t : {&englishTarget, &italianoTarget})
        for (const QString& call : t->calls)
            if (call.startsWith("line="))
                QVERIFY2(call.size() - 5 <= 80, qPrintable(call));
}

// A file's text already read gives the pass of the file; the values read are
// heard of with their sections and keys, the built-in ones for an empty text.
void TestLanguagePassShipped::passOverTextIsTheFilesPass() {
    for (const char* name : {"English", "Italiano"}) {
        TLingua fromFile, fromText;
        TRecordingTarget fileTarget, textTarget;
        LoadLanguage(kShippedLanguages.toStdString(), name, fromFile, fileTarget);
        QFile file(kShippedLanguages + "/" + name + ".lng");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QMap<QString, QString> seen;
        LoadLanguageText(DecodeTextFile(std::string_view(bytes.constData(), bytes.size())), fromText,
                         textTarget, [&seen](const std::string& section, const std::string& key, const std::string& text) {
                             seen.insert(Q(section) + "/" + Q(key), Q(text));
                         });
        CompareCalls(textTarget.calls, fileTarget.calls);
        auto same = [](const auto& a, const auto& b) { return std::equal(std::begin(a), std::end(a), std::begin(b)); };
        QVERIFY(same(fromText.ShipNames, fromFile.ShipNames));
        QVERIFY(same(fromText.PlannerTexts, fromFile.PlannerTexts));
        QVERIFY(same(fromText.ReportTexts, fromFile.ReportTexts));
        QVERIFY(same(fromText.UniverseTexts, fromFile.UniverseTexts));
        QVERIFY(same(fromText.UniverseFormTexts, fromFile.UniverseFormTexts));
        QVERIFY(same(fromText.PaneTexts, fromFile.PaneTexts));
        QVERIFY(same(fromText.WindowTexts, fromFile.WindowTexts));
        QVERIFY(same(fromText.TargetLineTexts, fromFile.TargetLineTexts));
        QVERIFY(same(fromText.RunTexts, fromFile.RunTexts));
        QVERIFY(same(fromText.UpdateTexts, fromFile.UpdateTexts));
        QVERIFY(same(fromText.PlanTexts, fromFile.PlanTexts));
        QCOMPARE(seen.value("interfaccia dcu/mv"), Q(fromFile.ReportTexts[rtMv]));
        QCOMPARE(seen.value("Kestrovia/pp"), Q(TIniFile::FromText(DecodeTextFile(std::string_view(bytes.constData(), bytes.size())))
                                                  .ReadString("Kestrovia", "pp", "")));
    }
    QMap<QString, QString> builtIn;
    TLingua texts;
    TRecordingTarget target;
    LoadLanguageText("", texts, target, [&builtIn](const std::string& section, const std::string& key, const std::string& text) {
        builtIn.insert(Q(section) + "/" + Q(key), Q(text));
    });
    QCOMPARE(builtIn.value("Kestrovia/pp"), QString("Pianeta di Partenza"));
    QCOMPARE(builtIn.value("interfaccia dcu/mv"), Q(BuiltInTexts().ReportTexts[rtMv]));
    for (const TTextKey& key : TableTextKeys())
        QVERIFY2(builtIn.contains(Q(key.section) + "/" + Q(key.key)), key.key.c_str());
}

void TestLanguagePassShipped::configuredLanguage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string ini = dir.filePath("kestrovia.ini").toStdString();
    QCOMPARE(Q(ReadConfiguredLanguage(ini)), QString());
    QVERIFY(!QFile::exists(Q(ini))); // reading creates nothing

    StoreConfiguredLanguage(ini, "English");
    QCOMPARE(Q(ReadConfiguredLanguage(ini)), QString("English"));
    StoreConfiguredLanguage(ini, "");
    QCOMPARE(Q(ReadConfiguredLanguage(ini)), QString());

    QVERIFY(WriteBytes(Q(ini), "[configurazione]\nLINGUA = 'Italiano'\n"));
    QCOMPARE(Q(ReadConfiguredLanguage(ini)), QString("Italiano"));
}

void TestLanguagePassShipped::storingFailsWithPath() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string ini = dir.filePath("no-such-folder/kestrovia.ini").toStdString();
    try {
        StoreConfiguredLanguage(ini, "English");
        QFAIL("no error");
    } catch (const EKestrovia& e) {
        QCOMPARE(QString(e.what()), "Unable to write to " + Q(ini) + ": No such file or directory");
    }
}

QTEST_APPLESS_MAIN(TestLanguagePassShipped)
#include "test_LanguagePass_shipped.moc"

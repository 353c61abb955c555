#include "flight/Errors.h"
#include "localisation/IniFile.h"
#include "localisation/LanguagePass.h"
#include "localisation/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString WindowName(TLanguageWindow w) {
    return w == TLanguageWindow::Main ? "main" : "phalanx";
}

// Records every call of the pass as one line of text.
class TRecordingTarget : public ILanguageTarget {
  public:
    QStringList calls;

    void SetCaption(TLanguageWindow window, const std::string& objectName,
                    const std::string& text) override {
        calls << "caption " + WindowName(window) + " " + Q(objectName) + "=" + Q(text);
    }
    void SetHint(const std::string& objectName, const std::string& text) override {
        calls << "hint " + Q(objectName) + "=" + Q(text);
    }
    void SetWindowTitle(TLanguageWindow window, const std::string& text) override {
        calls << "title " + WindowName(window) + "=" + Q(text);
    }
    void ClearRadioItems(const std::string& groupName) override {
        calls << "clear items " + Q(groupName);
    }
    void AddRadioItem(const std::string& groupName, const std::string& text) override {
        calls << "add item " + Q(groupName) + "=" + Q(text);
    }
    void SelectRadioItem(const std::string& groupName, int index) override {
        calls << "select item " + Q(groupName) + " " + QString::number(index);
    }
    void ClearReport() override { calls << "clear report"; }
    void AddReportLine(const std::string& text) override { calls << "line=" + Q(text); }
};

// One step of the pass: what it does, and the value it reads (section and key
// null for steps that read nothing). Steps starting with "S", "P" or "R" fill
// ShipNames, PlannerTexts or ReportTexts (the number is the entry, from 1) and
// make no call on the windows.
struct TStep {
    const char* action;
    const char* section;
    const char* key;
    const char* builtIn;
};

const std::vector<TStep>& Pass() {
    static const std::vector<TStep> steps = {
        {"S1", "Composizione flotta", "cp", "Nave Cargo Piccola"},
        {"S2", "Composizione flotta", "cg", "Nave Cargo Grande"},
        {"S3", "Composizione flotta", "cl", "Caccia Leggero"},
        {"S4", "Composizione flotta", "cpe", "Caccia Pesante"},
        {"S5", "Composizione flotta", "in", "Incrociatore"},
        {"S6", "Composizione flotta", "nb", "Nave Da Battaglia"},
        {"S7", "Composizione flotta", "nc", "Nave Colonizzatrice"},
        {"S8", "Composizione flotta", "nr", "Nave Riciclatrice"},
        {"S9", "Composizione flotta", "ss", "Sonda Spia"},
        {"S10", "Composizione flotta", "bo", "Bombardiere"},
        {"S11", "Composizione flotta", "co", "Corazzata"},
        {"S12", "Composizione flotta", "mn", "Morte Nera"},
        {"caption main Label1", "Kestrovia", "pp", "Pianeta di Partenza"},
        {"hint SpeedButton4", "Composizione flotta", "cancella_hint",
         "Cancella la composizione della flotta"},
        {"caption main GroupBox4", "Composizione flotta", "titolo", "Composizione flotta"},
        {"caption main FlottaLb1", "Composizione flotta", "cp", "Nave Cargo Piccola"},
        {"caption main FlottaLb2", "Composizione flotta", "cg", "Nave Cargo Grande"},
        {"caption main FlottaLb3", "Composizione flotta", "cl", "Caccia Leggero"},
        {"caption main FlottaLb4", "Composizione flotta", "cpe", "Caccia Pesante"},
        {"caption main FlottaLb5", "Composizione flotta", "in", "Incrociatore"},
        {"caption main FlottaLb6", "Composizione flotta", "nb", "Nave Da Battaglia"},
        {"caption main FlottaLb7", "Composizione flotta", "nc", "Nave Colonizzatrice"},
        {"caption main FlottaLb8", "Composizione flotta", "nr", "Nave Riciclatrice"},
        {"caption main FlottaLb9", "Composizione flotta", "ss", "Sonda Spia"},
        {"caption main FlottaLb10", "Composizione flotta", "bo", "Bombardiere"},
        {"caption main FlottaLb11", "Composizione flotta", "co", "Corazzata"},
        {"caption main FlottaLb12", "Composizione flotta", "mn", "Morte Nera"},
        {"caption main GroupBox3", "Tecnologia", "titolo", "Tecnologia"},
        {"caption main Label6", "Tecnologia", "mc", "Motore a combustione"},
        {"caption main Label7", "Tecnologia", "mim", "Motore a impulsi"},
        {"caption main Label8", "Tecnologia", "mip", "Motore iperspazial"},
        {"caption main TabSheet1", "FleetSave", "titoloTab", "FleetSave"},
        {"caption main RGPartenza", "FleetSave", "titolo1", "Partenza"},
        {"caption main GroupBox1", "FleetSave", "titolo2", "Arrivo"},
        {"clear items RGPartenza", nullptr, nullptr, nullptr},
        {"add item RGPartenza", "FleetSave", "imm", "Immediata"},
        {"add item RGPartenza", "FleetSave", "rit", "Ritardata"},
        {"caption main Label2", "FleetSave", "arr1", "Alle ore"},
        {"caption main Label3", "FleetSave", "arr2", "del"},
        {"caption main Label4", "FleetSave", "arr3", "con un errore di"},
        {"caption main Label5", "FleetSave", "arr4", "minuti."},
        {"caption main BitBtn1", "FleetSave", "tasto", "Elabora"},
        {"caption main Label9", "FleetSave", "st", "Soluzioni trovate:"},
        {"caption main TabSheet2", "Calcolo Tempi", "titoloTab", "Calcolo tempi"},
        {"caption main Label11", "Calcolo Tempi", "pa", "Pianeta di arrivo"},
        {"caption main RadioButton1", "Calcolo Tempi", "pi", "Partenza Immediata"},
        {"caption main RadioButton2", "Calcolo Tempi", "pr", "Partenza Ritardata"},
        {"caption main RadioButton3", "Calcolo Tempi", "ap", "Arrivo prefissato"},
        {"caption main CheckBox1", "Calcolo Tempi", "ar", "Andata e Ritorno"},
        {"caption main BitBtn2", "Calcolo Tempi", "tasto", "Elabora"},
        {"caption main Label12", "Calcolo Tempi", "st", "Soluzioni trovate:"},
        {"caption main SpeedButton5", "Calcolo Tempi", "falange", "Flange"},
        {"title phalanx", "Calcolo Tempi", "falange", "Flange"},
        {"caption phalanx ArrLbl", "falange", "arrivo", "Arrivo flotta nemica [hh:mm:ss]"},
        {"caption phalanx SpeedButton1", "falange", "elabora", "Imposta i dati"},
        {"P1", "Main fleet", "el1", "Elaborazione eseguita il "},
        {"P2", "Main fleet", "nonselflotta", "Nessuna flotta selezionata!!!"},
        {"P3", "Main fleet", "nosoltrov",
         "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"},
        {"P4", "Main fleet", "nessuna", "nessuna"},
        {"P5", "Main fleet", "maxvelflotta", "Velocit\u00e0 massima flotta: "},
        {"P6", "Main fleet", "dist", "Distanza: "},
        {"P7", "Main fleet", "fl1", "Ricerco fra le: "},
        {"P8", "Main fleet", "fl2", " del "},
        {"P9", "Main fleet", "fl3", " e le "},
        {"P10", "Main fleet", "fl4", " del "},
        {"P11", "Main fleet", "durAR", "Durata totale viaggio (A/R): "},
        {"P12", "Main fleet", "gg", "(gg)"},
        {"P13", "Main fleet", "pianpart", "Pianeta di partenza: ["},
        {"P14", "Main fleet", "pianbers", "Pianeta bersaglio: ["},
        {"P15", "Main fleet", "errtime", "Controlla i tempi di partenza e arrivo"},
        {"clear report", nullptr, nullptr, nullptr},
        {"line", "Main fleet", "startinfo1", ""},
        {"line", "Main fleet", "startinfo2", ""},
        {"line", "Main fleet", "startinfo3", ""},
        {"line", "Main fleet", "startinfo4", ""},
        {"line", "Main fleet", "startinfo5", ""},
        {"line", "Main fleet", "startinfo6", ""},
        {"line", "Main fleet", "startinfo7", ""},
        {"line", "Main fleet", "startinfo8", ""},
        {"line", "Main fleet", "startinfo9", ""},
        {"line", "Main fleet", "startinfo10", ""},
        {"R1", "interfaccia dcu", "cf", "Composizione Flotta:"},
        {"R2", "interfaccia dcu", "mv", "  Max velocit\u00e0: "},
        {"R3", "interfaccia dcu", "cc", "  Capacita di carico: "},
        {"R4", "interfaccia dcu", "pv", " %Velocit\u00e0: "},
        {"R5", "interfaccia dcu", "pa", " Partenza alle "},
        {"R6", "interfaccia dcu", "dv", " Durata viaggio: "},
        {"R7", "interfaccia dcu", "cd", " Consumo deuterio: "},
        {"R8", "interfaccia dcu", "del", " del "},
        {"R9", "interfaccia dcu", "gg", " gg "},
        {"R10", "interfaccia dcu", "ar", " Arrivo alle "},
        {"caption main File1", "menu", "file", "File"},
        {"caption main Confgurazioni1", "menu", "lingua", "Lingua"},
        {"caption main About1", "menu", "about", "About"},
        {"caption main Exit1", "menu", "esci", "Esci"},
        {"caption main Info1", "menu", "info", "Info"},
        {"caption main Aggiorna1", "menu", "aggiorna", "Aggiorna"},
        {"select item RGPartenza 0", nullptr, nullptr, nullptr},
    };
    return steps;
}

bool IsTableEntry(const TStep& s) {
    const char c = s.action[0];
    return (c == 'S' || c == 'P' || c == 'R') && s.action[1] >= '0' && s.action[1] <= '9';
}

// The (section, key) pairs the pass reads, each once.
QList<QPair<QString, QString>> PassKeys() {
    QList<QPair<QString, QString>> keys;
    QSet<QString> seen;
    for (const TStep& s : Pass()) {
        if (s.section == nullptr)
            continue;
        const QString id = QString(s.section).toLower() + "/" + QString(s.key).toLower();
        if (!seen.contains(id)) {
            seen.insert(id);
            keys.append(qMakePair(QString(s.section), QString(s.key)));
        }
    }
    return keys;
}

// What the pass must do when every step reads valueOf(step).
template <typename F> QStringList ExpectedCalls(F valueOf) {
    QStringList calls;
    for (const TStep& s : Pass()) {
        if (IsTableEntry(s))
            continue;
        calls << (s.section == nullptr ? QString(s.action) : QString(s.action) + "=" + valueOf(s));
    }
    return calls;
}

template <typename F> void CheckTexts(const TLingua& texts, F valueOf) {
    for (const TStep& s : Pass()) {
        if (!IsTableEntry(s))
            continue;
        const int entry = QString(s.action + 1).toInt() - 1;
        const std::string& actual = s.action[0] == 'S'   ? texts.ShipNames[entry]
                                    : s.action[0] == 'P' ? texts.PlannerTexts[entry]
                                                         : texts.ReportTexts[entry];
        QVERIFY2(Q(actual) == valueOf(s), s.action);
    }
}

void CompareCalls(const QStringList& actual, const QStringList& expected) {
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TLingua Scribbled() {
    TLingua t;
    for (auto& s : t.ShipNames)
        s = "old";
    for (auto& s : t.PlannerTexts)
        s = "old";
    for (auto& s : t.ReportTexts)
        s = "old";
    return t;
}

const QString kShippedLanguages = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

} // namespace

class TestLanguagePass : public QObject {
    Q_OBJECT

  private slots:
    void passTableIsComplete();
    void missingFileGivesBuiltInPass();
    void everyValueComesFromItsOwnKey();
    void emptyNameReadsDotLng();
    void someStartLinesOnly();
    void capitalsInNamesStillMatch();
    void keyPresentButEmpty();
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

void TestLanguagePass::passTableIsComplete() {
    QCOMPARE(PassKeys().size(), 82);
    QCOMPARE(LanguageFilePath("/opt/kestrovia/lang", "English"),
             std::string("/opt/kestrovia/lang/English.lng"));
    QCOMPARE(LanguageFilePath("/opt/kestrovia/lang", ""), std::string("/opt/kestrovia/lang/.lng"));
}

void TestLanguagePass::missingFileGivesBuiltInPass() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TLingua texts = Scribbled();
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "Nowhere", texts, target);

    auto builtIn = [](const TStep& s) { return QString::fromUtf8(s.builtIn); };
    CompareCalls(target.calls, ExpectedCalls(builtIn));
    CheckTexts(texts, builtIn);
}

void TestLanguagePass::everyValueComesFromItsOwnKey() {
    // A file that gives every value a text naming its section and key, in
    // quotes with a blank at each end, sections and keys in shuffled order.
    QByteArray content = "; every key of the pass\n";
    const auto keys = PassKeys();
    QStringList sections;
    for (const auto& k : keys)
        if (!sections.contains(k.first))
            sections.prepend(k.first);
    for (const QString& section : sections) {
        content += "\n[" + section.toUtf8() + "]\n";
        for (qsizetype i = keys.size() - 1; i >= 0; --i)
            if (keys[i].first == section)
                content += keys[i].second.toUtf8() + " = \" " + section.toUtf8() + "/" +
                           keys[i].second.toUtf8() + " \"\n";
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath("Test.lng"), content));

    TLingua texts = Scribbled();
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "Test", texts, target);

    auto fromFile = [](const TStep& s) {
        return " " + QString(s.section) + "/" + QString(s.key) + " ";
    };
    CompareCalls(target.calls, ExpectedCalls(fromFile));
    CheckTexts(texts, fromFile);
}

void TestLanguagePass::emptyNameReadsDotLng() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath(".lng"), "[menu]\nfile=Datei\n"));
    TLingua texts;
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "", texts, target);
    QVERIFY(target.calls.contains("caption main File1=Datei"));
    QVERIFY(target.calls.contains("caption main Exit1=Esci"));
}

void TestLanguagePass::someStartLinesOnly() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath("Short.lng"),
                       "[Main fleet]\r\nstartinfo1=Hello\r\nstartinfo2=\"  indented\"\r\n"
                       "startinfo3=three\r\nstartinfo11=never read\r\nstartinfo01=nor this\r\n"));
    TLingua texts;
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "Short", texts, target);

    const qsizetype clear = target.calls.indexOf("clear report");
    QVERIFY(clear >= 0);
    const QStringList lines = target.calls.mid(clear + 1, 11);
    QCOMPARE(lines.mid(0, 3), (QStringList{"line=Hello", "line=  indented", "line=three"}));
    for (int i = 3; i < 10; ++i)
        QCOMPARE(lines.at(i), QString("line="));
    QVERIFY(!lines.at(10).startsWith("line"));
    QCOMPARE(target.calls.filter(QRegularExpression("^line")).size(), 10);
    // The rest of the pass keeps its built-in texts.
    QCOMPARE(Q(texts.PlannerTexts[ptEl1]), QString("Elaborazione eseguita il "));
}

void TestLanguagePass::capitalsInNamesStillMatch() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath("Caps.lng"),
                       "[KESTROVIA]\nPP=Home planet\n[MAIN FLEET]\nEL1=\"Computed on \"\n"
                       "[Interfaccia DCU]\nGG=d\n"));
    TLingua texts;
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "Caps", texts, target);
    QVERIFY(target.calls.contains("caption main Label1=Home planet"));
    QCOMPARE(Q(texts.PlannerTexts[ptEl1]), QString("Computed on "));
    QCOMPARE(Q(texts.ReportTexts[rtGg]), QString("d"));
    QCOMPARE(Q(texts.PlannerTexts[ptGg]), QString("(gg)")); // same key, other section
}

void TestLanguagePass::keyPresentButEmpty() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(WriteBytes(dir.filePath("Empty.lng"), "[Main fleet]\nfl2=\n[menu]\nesci=\n"));
    TLingua texts;
    TRecordingTarget target;
    LoadLanguage(dir.path().toStdString(), "Empty", texts, target);
    QCOMPARE(Q(texts.PlannerTexts[ptFl2]), QString());
    QCOMPARE(Q(texts.PlannerTexts[ptFl4]), QString(" del "));
    QVERIFY(target.calls.contains("caption main Exit1="));
}

void TestLanguagePass::shippedLanguagesHoldEveryKey_data() {
    QTest::addColumn<QString>("name");
    const QStringList files = QDir(kShippedLanguages).entryList({"*.lng"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 9);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file.chopped(4);
}

void TestLanguagePass::shippedLanguagesHoldEveryKey() {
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

void TestLanguagePass::universeTextsComeFromTheirKeys() {
    const std::vector<TTextKey> keys = TableTextKeys();
    QCOMPARE(keys.size(), std::size_t(utCount) + std::size_t(ufCount) + std::size_t(tlCount) +
                              std::size_t(upCount) + std::size_t(wbCount));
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
}

void TestLanguagePass::returnLabelStaysInTheFilesLanguage_data() {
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

void TestLanguagePass::returnLabelStaysInTheFilesLanguage() {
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

void TestLanguagePass::shippedLanguagesLoad() {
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
void TestLanguagePass::passOverTextIsTheFilesPass() {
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
        QVERIFY(same(fromText.UpdateTexts, fromFile.UpdateTexts));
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

void TestLanguagePass::configuredLanguage() {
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

void TestLanguagePass::storingFailsWithPath() {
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

QTEST_APPLESS_MAIN(TestLanguagePass)
#include "test_LanguagePass.moc"

// The core's faults worded in the player's language: the universe settings'
// and the fleet files', from the shipped language files; what() keeps the
// English words for the command line.
#include "flight/Errors.h"
#include "flight/FleetFile.h"
#include "flight/NewShips.h"
#include "flight/ServerFields.h"
#include "flight/Universe.h"
#include "localisation/LanguagePass.h"
#include "localisation/Messages.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

TLingua Language(const char* name) {
    TLingua texts = BuiltInTexts();
    TNullLanguageTarget windows;
    LoadLanguage(KESTROVIA_SOURCE_DIR "/lang", name, texts, windows);
    return texts;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

  private slots:
    void settingFaults_data();
    void settingFaults();
    void settingNamedByItsCaption_data();
    void settingNamedByItsCaption();
    void fleetFileFaults_data();
    void fleetFileFaults();
    void serverDataElementRefused();
    void otherErrorsKeepTheirWords();
};

void TestMessages::settingFaults_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("croatian");
    QTest::addColumn<QString>("english"); // what() after "Universe setting <key>: "
    QTest::newRow("out of range") << "Galaxies"
                                  << "0"
                                  << "0 je izvan raspona (1 do 99)"
                                  << "0 is out of range (1 to 99)";
    QTest::newRow("one decimal") << "FleetSpeedWar"
                                 << "2.55"
                                 << "2.55 ima više od jedne decimale"
                                 << "2.55 has more than 1 decimal";
    QTest::newRow("two decimals") << "DeuteriumFactor"
                                  << "0.555"
                                  << "0.555 ima više od 2 decimala"
                                  << "0.555 has more than 2 decimals";
    QTest::newRow("not a number") << "FleetSpeedWar"
                                  << "fast"
                                  << "'fast' nije broj"
                                  << "'fast' is not a number";
    QTest::newRow("not whole") << "Galaxies"
                               << "many"
                               << "'many' nije cijeli broj"
                               << "'many' is not a whole number";
    QTest::newRow("not a switch") << "DonutGalaxies"
                                  << "2"
                                  << "'2' nije ni on ni off"
                                  << "'2' is neither on nor off";
    QTest::newRow("not a choice") << "Rules"
                                  << "future"
                                  << "'future' nije nijedna od vrijednosti classic, current"
                                  << "'future' is neither classic nor current";
    QTest::newRow("a value that looks like a text's mark")
        << "Rules"
        << "%2"
        << "'%2' nije nijedna od vrijednosti classic, current"
        << "'%2' is neither classic nor current";
    QTest::newRow("not kind=speed/deuterium") << "Lifeform"
                                              << "rec"
                                              << "'rec' nije oblika vrsta=brzina/deuterij"
                                              << "'rec' is not kind=speed/deuterium";
    QTest::newRow("not a ship kind") << "Lifeform"
                                     << "xx=1/1"
                                     << "'xx' nije vrsta broda"
                                     << "'xx' is not a ship kind";
    QTest::newRow("kind twice") << "Lifeform"
                                << "rec=1/1,rec=2/2"
                                << "'rec' je naveden dvaput"
                                << "'rec' is given twice";
}

void TestMessages::settingFaults() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, croatian);
    QFETCH(QString, english);
    TUniverse universe;
    try {
        SetUniverseSetting(universe, key.toStdString(), text.toStdString());
        QFAIL("the setting was taken");
    } catch (const EUniverseSetting& e) {
        QCOMPARE(Q(SettingFaultText(Language("Hrvatski"), e)), croatian);
        QCOMPARE(Q(ReasonText(Language("Hrvatski"), e)), croatian);
        QCOMPARE(Q(e.what()),
                 QStringLiteral("Universe setting ") + key + QStringLiteral(": ") + english);
    }
}

// A refused setting is named by the caption the dialog and the web page show
// for it, in the player's language; a setting that is its own frame by the
// frame's title; a name given in its place loses the colon a caption ends in.
void TestMessages::settingNamedByItsCaption_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name"); // empty: the setting's caption
    QTest::addColumn<QString>("expected");
    QTest::newRow("caption") << "Galaxies"
                             << "0" << ""
                             << "Galaxies: 0 is out of range (1 to 99)";
    QTest::newRow("check box") << "GeneralHalfSteps"
                               << "maybe" << ""
                               << "General, 5% speed steps: 'maybe' is neither on nor off";
    QTest::newRow("frame") << "Lifeform"
                           << "xx=1/1" << ""
                           << "Lifeform bonuses: 'xx' is not a ship kind";
    QTest::newRow("name with colon") << "Systems"
                                     << "1000"
                                     << " Systems (typed): "
                                     << "Systems (typed): 1000 is out of range (1 to 999)";
}

void TestMessages::settingNamedByItsCaption() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const TLingua english = Language("English");
    TUniverse universe;
    try {
        SetUniverseSetting(universe, key.toStdString(), text.toStdString());
        QFAIL("the setting was taken");
    } catch (const EUniverseSetting& e) {
        QCOMPARE(Q(name.isEmpty() ? SettingProblemText(english, e)
                                  : SettingProblemText(english, name.toStdString(), e)),
                 expected);
    }
}

void TestMessages::fleetFileFaults_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("italian"); // the built-in texts
    QTest::addColumn<QString>("croatian");
    QTest::addColumn<QString>("english");
    TFleet fleet{};
    InitFleet(fleet);
    const QByteArray record(reinterpret_cast<const char*>(&fleet), sizeof fleet);
    QTest::newRow("text") << QByteArray("not a fleet\n")
                          << "è più corto di un record di flotta (3396 byte)"
                          << "datoteka je kraća od jednog zapisa flote (3396 bajtova)"
                          << "it is shorter than one fleet record (3396 bytes)";
    TFleet slow = fleet;
    Ship(slow, 4).BaseSpeed = 0;
    QTest::newRow("kind without speed")
        << QByteArray(reinterpret_cast<const char*>(&slow), sizeof slow)
        << "il suo record di flotta ha un tipo di nave senza velocità"
        << "njezin zapis flote ima vrstu broda bez brzine"
        << "its fleet record has a ship kind without speed";
    TFleet negative = fleet;
    Ship(negative, 2).Count = -1;
    QTest::newRow("negative count")
        << QByteArray(reinterpret_cast<const char*>(&negative), sizeof negative)
        << "il suo record di flotta ha un numero, un consumo o una capacità negativi"
        << "njezin zapis flote ima negativan broj, potrošnju ili kapacitet"
        << "its fleet record has a negative count, consumption or capacity";
    TFleet level = fleet;
    level.ImpulseLevel = -3;
    QTest::newRow("negative level")
        << QByteArray(reinterpret_cast<const char*>(&level), sizeof level)
        << "il suo record di flotta ha un livello dei motori negativo"
        << "njezin zapis flote ima negativnu razinu pogona"
        << "its fleet record has a negative drive level";
    QTest::newRow("block cut short")
        << record + QByteArray("KSX1\1\0\0\0", 8)
        << "il blocco dei nuovi tipi di nave dopo il suo record di flotta è danneggiato"
        << "blok novih vrsta brodova iza njezina zapisa flote je oštećen"
        << "the block of the new ship kinds after its fleet record is damaged";
    QTest::newRow("negative count in the block")
        << record + QByteArray("KSX1\xff\xff\xff\xff\0\0\0\0\0\0\0\0", 16)
        << "il blocco dei nuovi tipi di nave dopo il suo record di flotta contiene un numero "
           "negativo"
        << "blok novih vrsta brodova iza njezina zapisa flote sadrži negativan broj"
        << "the block of the new ship kinds after its fleet record holds a negative count";
}

void TestMessages::fleetFileFaults() {
    QFETCH(QByteArray, content);
    QFETCH(QString, italian);
    QFETCH(QString, croatian);
    QFETCH(QString, english);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("x.flt")).toStdString();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    QVERIFY(file);
    QCOMPARE(std::fwrite(content.constData(), 1, content.size(), file),
             std::size_t(content.size()));
    std::fclose(file);
    TFleet fleet{};
    TNewShips newShips;
    try {
        LoadFleetFile(fleet, newShips, path);
        QFAIL("the file was taken as a fleet");
    } catch (const EBadFleetFile& e) {
        QCOMPARE(Q(FleetFileFaultText(BuiltInTexts(), e)), italian);
        QCOMPARE(Q(ReasonText(Language("Hrvatski"), e)), croatian);
        QCOMPARE(Q(ReasonText(Language("English"), e)), english);
        QCOMPARE(Q(e.what()), english);
    }
}

// The element and its setting's fault, to follow the player's sentence that
// the server data cannot be used.
void TestMessages::serverDataElementRefused() {
    try {
        ApplyServerFields({{"version", "11.2.0"}, {"galaxies", "0"}}, TUniverse{});
        QFAIL("the fields were taken");
    } catch (const EServerDataSetting& e) {
        QCOMPARE(Q(ReasonText(Language("Hrvatski"), e)),
                 QStringLiteral("<galaxies>: 0 je izvan raspona (1 do 99)"));
        QCOMPARE(Q(ReasonText(BuiltInTexts(), e)),
                 QStringLiteral("<galaxies>: 0 è fuori dall'intervallo (da 1 a 99)"));
        QCOMPARE(Q(e.what()), QStringLiteral("Server data: element <galaxies>: Universe setting "
                                             "Galaxies: 0 is out of range (1 to 99)"));
    }
}

// A refusal without a fault of its own, and any other error, is told as it is;
// a name that is no regular file is worded in the player's language.
void TestMessages::otherErrorsKeepTheirWords() {
    const TLingua croatian = Language("Hrvatski");
    QCOMPARE(Q(FleetFileFaultText(croatian, EBadFleetFile("the file is a folder"))),
             QStringLiteral("the file is a folder"));
    QCOMPARE(Q(ReasonText(croatian, EIntOverflow())), QStringLiteral("Integer overflow"));
    // A name that leads to a pipe or a device is named in the player's words.
    const ENotRegularFile pipe("/data/flotta.dat");
    QCOMPARE(Q(ReasonText(croatian, pipe)),
             QStringLiteral("/data/flotta.dat nije obična datoteka"));
    QCOMPARE(Q(pipe.what()), QStringLiteral("/data/flotta.dat is not a regular file"));
    QCOMPARE(Q(ReasonText(croatian, EInOutError(2, "No such file or directory"))),
             QStringLiteral("No such file or directory"));
}

QTEST_APPLESS_MAIN(TestMessages)
#include "test_Messages.moc"

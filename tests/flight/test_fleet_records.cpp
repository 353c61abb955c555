// What a fleet file's record must hold to be read as a fleet: the records
// the program writes load, anything else (another kind of file, a record
// damaged inside) is refused as a file that holds no fleet and changes
// nothing.

#include "flight/FleetFile.h"
#include "flight/Interfaccia.h"
#include "flight/NewShips.h"

#include "support/ChildProcess.h"
#include "support/CoreDoubles.h"

#include <QtTest>

#include <cstring>
#include <functional>

#include <sys/stat.h>

namespace {

using TChange = std::function<void(TFleet&)>;

// 5 small cargo, 3 bombers, 2 recyclers at levels 6, 4, 7, home 1:100:8: a
// record as the window writes it.
TFleet WrittenFleet() {
    TFleet fleet = NewFleet();
    fleet.CombustionLevel = 6;
    fleet.ImpulseLevel = 4;
    fleet.HyperspaceLevel = 7;
    SetShipCount(fleet, 1, 5);
    SetShipCount(fleet, 10, 3);
    SetShipCount(fleet, 8, 2);
    fleet.HomeGalaxy = 1;
    fleet.HomeSystem = 100;
    fleet.HomePlanet = 8;
    return fleet;
}

QByteArray Bytes(const TFleet& fleet) {
    return QByteArray(reinterpret_cast<const char*>(&fleet), sizeof fleet);
}

QByteArray SourceFileHead(const char* name, int size) {
    QFile file(QStringLiteral(KESTROVIA_SOURCE_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size);
}

} // namespace

Q_DECLARE_METATYPE(TChange)

class TestFleetRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    std::string Write(const QByteArray& bytes) {
        const QString path = m_folder->filePath(QStringLiteral("fleet.flt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path.toStdString();
    }

  private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // Records the program writes, also those its operations leave in odd
    // states, load as they are.
    void writtenRecordsLoad_data() {
        QTest::addColumn<TChange>("change");
        QTest::newRow("as written") << TChange([](TFleet&) {});
        QTest::newRow("first start: no home yet")
            << TChange([](TFleet& f) { f.HomeGalaxy = f.HomeSystem = f.HomePlanet = 0; });
        QTest::newRow("only a galaxy typed")
            << TChange([](TFleet& f) { f.HomeSystem = f.HomePlanet = 0; });
        QTest::newRow("largest universe's home") << TChange([](TFleet& f) {
            f.HomeGalaxy = 99;
            f.HomeSystem = 999;
            f.HomePlanet = 15;
        });
        QTest::newRow("small cargo switched") << TChange([](TFleet& f) {
            f.ImpulseLevel = 5;
            SetShipCount(f, 1, 5);
        });
        QTest::newRow("bomber switched") << TChange([](TFleet& f) {
            f.HyperspaceLevel = 8;
            SetShipCount(f, 10, 3);
        });
        // Levels lowered after the last small cargo left: its values stay.
        QTest::newRow("switched kind without ships") << TChange([](TFleet& f) {
            f.ImpulseLevel = 5;
            SetShipCount(f, 1, 0);
            f.ImpulseLevel = 0;
        });
        // The web page set the counts before the levels.
        QTest::newRow("count set before the levels") << TChange([](TFleet& f) {
            TFleet fresh = NewFleet();
            SetShipCount(fresh, 1, 5);
            fresh.ImpulseLevel = 9;
            f = fresh;
        });
        QTest::newRow("derived fields as loaded") << TChange([](TFleet& f) {
            f.FleetSpeed = -1;
            Ship(f, 2).TotalCapacity = 77;
            f.Reserved = 12345;
        });
    }

    void writtenRecordsLoad() {
        QFETCH(TChange, change);
        TFleet record = WrittenFleet();
        change(record);
        QCOMPARE(FleetRecordFault(record), std::string());
        TFleet loaded = NewFleet();
        TNewShips ships;
        QVERIFY(LoadFleetFile(loaded, ships, Write(Bytes(record))));
        QVERIFY(std::memcmp(&loaded, &record, sizeof record) == 0);
    }

    // Records no operation writes; the message names what is wrong.
    void damagedRecordsAreRefused_data() {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QString>("fault");
        QTest::newRow("capacity") << TChange([](TFleet& f) { Ship(f, 2).Capacity = 25001; })
                                  << "ship kind 2 has the capacity 25001";
        QTest::newRow("base speed") << TChange([](TFleet& f) { Ship(f, 12).BaseSpeed = 1000; })
                                    << "ship kind 12 has the base speed 1000";
        QTest::newRow("consumption") << TChange([](TFleet& f) { Ship(f, 9).Consumption = 0; })
                                     << "ship kind 9 has the consumption 0";
        QTest::newRow("an all-zero record")
            << TChange([](TFleet& f) { std::memset(&f, 0, sizeof f); })
            << "ship kind 1 has the capacity 0";
        // A present kind takes the values its levels give.
        QTest::newRow("small cargo switched below its level") << TChange([](TFleet& f) {
            Ship(f, 1).BaseSpeed = 10000;
            Ship(f, 1).Consumption = 20;
        }) << "ship kind 1 has the values of a drive its levels do not give";
        QTest::newRow("bomber switched below its level")
            << TChange([](TFleet& f) { Ship(f, 10).BaseSpeed = 5000; })
            << "ship kind 10 has the values of a drive its levels do not give";
        QTest::newRow("half switched small cargo") << TChange([](TFleet& f) {
            f.ImpulseLevel = 5;
            Ship(f, 1).BaseSpeed = 10000;
        }) << "ship kind 1 has the consumption 10";
        QTest::newRow("negative count") << TChange([](TFleet& f) { Ship(f, 4).Count = -1; })
                                        << "ship kind 4 has a negative count";
        QTest::newRow("negative level") << TChange([](TFleet& f) { f.HyperspaceLevel = -1; })
                                        << "it has a negative drive level";
        QTest::newRow("galaxy 100") << TChange([](TFleet& f) { f.HomeGalaxy = 100; })
                                    << "its home 100:100:8 lies in no universe";
        QTest::newRow("system 1000") << TChange([](TFleet& f) { f.HomeSystem = 1000; })
                                     << "its home 1:1000:8 lies in no universe";
        QTest::newRow("position 16") << TChange([](TFleet& f) { f.HomePlanet = 16; })
                                     << "its home 1:100:16 lies in no universe";
        QTest::newRow("negative system") << TChange([](TFleet& f) { f.HomeSystem = -3; })
                                         << "its home 1:-3:8 lies in no universe";
    }

    void damagedRecordsAreRefused() {
        QFETCH(TChange, change);
        QFETCH(QString, fault);
        TFleet record = WrittenFleet();
        change(record);
        QVERIFY(QString::fromStdString(FleetRecordFault(record)).startsWith(fault));

        // The last record counts: a good one before it does not help.
        const std::string path = Write(Bytes(WrittenFleet()) + Bytes(record));
        TFleet fleet = NewFleet();
        SetShipCount(fleet, 3, 7);
        TNewShips ships;
        ships.Count(kReaper) = 2;
        const TFleet before = fleet;
        try {
            LoadFleetFile(fleet, ships, path);
            QFAIL("loaded");
        } catch (const EBadFleetFile& e) {
            QVERIFY(e.NotAFleet());
            // The plain faults (no speed, a negative value) have words of
            // their own; the others say what was found.
            if (e.Fault() == TFleetFileFault::NotAFleet)
                QVERIFY2(QString::fromUtf8(e.what()).contains(fault), e.what());
        }
        QVERIFY(std::memcmp(&fleet, &before, sizeof before) == 0);
        QCOMPARE(ships.Count(kReaper), 2);
    }

    // Files of other kinds one record long: text, the same byte over and
    // over, a record's worth of a real file.
    void otherFilesAreNoFleet_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("README.md") << SourceFileHead("README.md", int(kFleetRecordSize));
        QTest::newRow("bytes 0x07") << QByteArray(int(kFleetRecordSize), '\x07');
        QTest::newRow("bytes 0xff") << QByteArray(int(kFleetRecordSize), '\xff');
        QTest::newRow("two records of text")
            << SourceFileHead("LICENSE", int(2 * kFleetRecordSize));
    }

    void otherFilesAreNoFleet() {
        QFETCH(QByteArray, content);
        QVERIFY(content.size() % int(kFleetRecordSize) == 0 && !content.isEmpty());
        TFleet fleet = WrittenFleet();
        TNewShips ships;
        try {
            LoadFleetFile(fleet, ships, Write(content));
            QFAIL("loaded");
        } catch (const EBadFleetFile& e) {
            QVERIFY(e.NotAFleet());
        }
        const TFleet written = WrittenFleet();
        QVERIFY(std::memcmp(&fleet, &written, sizeof fleet) == 0);
    }

    // A read-only file read by a user without root's rights: the record
    // decides, not the file's mode.
    void readOnlyFilesForAPlainUser_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("outcome"); // 0 loaded, 1 no fleet, 2 another error
        QTest::newRow("a written fleet") << Bytes(WrittenFleet()) << 0;
        QTest::newRow("README.md") << SourceFileHead("README.md", int(kFleetRecordSize)) << 1;
    }

    void readOnlyFilesForAPlainUser() {
        QFETCH(QByteArray, content);
        QFETCH(int, outcome);
        const std::string path = Write(content);
        QCOMPARE(::chmod(path.c_str(), 0444), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_folder->path()).constData(), 0755), 0);
        const int result = child::Run(
            [&] {
                TFleet fleet = NewFleet();
                TNewShips ships;
                try {
                    LoadFleetFile(fleet, ships, path);
                    return Ship(fleet, 1).Count == 5 ? 0 : 3;
                } catch (const EBadFleetFile& e) {
                    return e.NotAFleet() ? 1 : 2;
                } catch (const std::exception&) {
                    return 2;
                }
            },
            true);
        QCOMPARE(result, outcome);
    }

    // The window keeps what the planners store; a fleet file keeps only a
    // home it can read back, the other coordinates as they are.
    void savedHomesReadBack_data() {
        QTest::addColumn<QList<int>>("home");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("a planet") << QList<int>{4, 321, 9} << QList<int>{4, 321, 9};
        QTest::newRow("expedition slot") << QList<int>{1, 100, 16} << QList<int>{1, 100, 0};
        QTest::newRow("galaxy 100") << QList<int>{100, 5, 5} << QList<int>{0, 5, 5};
        QTest::newRow("negative") << QList<int>{-1, -2, -3} << QList<int>{0, 0, 0};
    }

    void savedHomesReadBack() {
        QFETCH(QList<int>, home);
        QFETCH(QList<int>, kept);
        TFleet fleet = WrittenFleet();
        fleet.HomeGalaxy = home[0];
        fleet.HomeSystem = home[1];
        fleet.HomePlanet = home[2];
        const std::string path = m_folder->filePath(QStringLiteral("home.flt")).toStdString();
        SaveFleet(WithKeptHome(fleet), TNewShips{}, path);
        TFleet loaded = NewFleet();
        TNewShips ships;
        QVERIFY(LoadFleetFile(loaded, ships, path));
        QCOMPARE((QList<int>{loaded.HomeGalaxy, loaded.HomeSystem, loaded.HomePlanet}), kept);
    }
};

QTEST_GUILESS_MAIN(TestFleetRecords)
#include "test_fleet_records.moc"

// The block of the new ship kinds after a fleet file's record: its bytes,
// and the fleet file's reading and writing of it beside the classic record.

#include "flight/Interfaccia.h"
#include "flight/NewShips.h"

#include "support/CoreDoubles.h"

#include <QtTest>

#include <cstring>
#include <fstream>
#include <iterator>

// Most tests write a real file into a temporary directory of their own, which is deleted when the
// slot ends, so the tests share no state. Fleets are compared byte by byte, since the record in
// the file is the struct's own memory.
class TestNewShipsBlock : public QObject {
    Q_OBJECT

  private slots:
    // With no new ships the block is left out entirely instead of being written with zeros, which
    // keeps such a file identical to a classic one.
    void noNewShipsNoBlock() { QCOMPARE(EncodeNewShipsBlock(TNewShips{}), std::string()); }

    // The block is a 4-byte tag followed by three 32-bit counts, lowest byte first, in the order
    // battlecruiser, reaper, pathfinder.
    void encodeAndDecode() {
        TNewShips ships;
        ships.Count(kBattlecruiser) = 1;
        ships.Count(kReaper) = 258;
        ships.Count(kPathfinder) = -1;
        const std::string block = EncodeNewShipsBlock(ships);
        QCOMPARE(block.size(), kNewShipsBlockSize);
        // The length is passed because the text holds zero bytes; without it the string would end
        // at the first one. The 1 after the tag is the battlecruiser count.
        QCOMPARE(block.substr(0, 8), std::string("KSX1\x01\0\0\0", 8));
        // 258 is 0x0102, stored as 02 01 00 00, and -1 is stored as four FF bytes, so a negative
        // count survives the round trip as well.
        QCOMPARE(block.substr(8, 8), std::string("\x02\x01\0\0\xFF\xFF\xFF\xFF", 8));
        QVERIFY(DecodeNewShipsBlock(block) == ships);
    }

    void classicTailsGiveNoNewShips_data() {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("nothing") << QByteArray();
        // Long enough for a block, so it has to be refused for its missing tag and not for its
        // size.
        QTest::newRow("other bytes") << QByteArray(100, 'x');
        // The tag and the first count are intact here, but a partial block must not yield a
        // partial result.
        QTest::newRow("a block cut short") << QByteArray("KSX1\x01\0\0\0", 8);
        // Full length and plausible counts, with one character of the tag changed.
        QTest::newRow("another tag") << QByteArray("KSX2\x01\0\0\0\x01\0\0\0\x01\0\0\0", 16);
    }
    void classicTailsGiveNoNewShips() {
        QFETCH(QByteArray, tail);
        // The view gets its size explicitly because the tail may hold zero bytes.
        QVERIFY(DecodeNewShipsBlock(std::string_view(tail.constData(), tail.size())).Empty());
    }

    // A file of one record and the block loads, in the classic reading, as
    // its record; the bytes after it give the counts back.
    void fileWithBlockLoadsAsItsRecord() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath("fleet.flt").toStdString();
        TFleet saved = FleetOf({{3, 7}});
        saved.HomeGalaxy = 4;
        TNewShips ships;
        ships.Count(kPathfinder) = 9;
        {
            // Binary mode stops the platform from translating line ends inside the record. The
            // inner scope closes the stream, so the bytes are on disk before the file is read.
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(&saved), sizeof saved);
            // Writing a std::string to the stream sends its full length, zero bytes included.
            out << EncodeNewShipsBlock(ships);
        }
        TFleet loaded{};
        LoadFleet(loaded, path);
        QCOMPARE(std::memcmp(&loaded, &saved, sizeof saved), 0);

        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Also ties the record size constant to the size of the struct written above; a new field
        // in TFleet would break this check.
        QCOMPARE(bytes.size(), kFleetRecordSize + kNewShipsBlockSize);
        QVERIFY(DecodeNewShipsBlock(std::string_view(bytes).substr(kFleetRecordSize)) == ships);
    }

    // The fleet file's own writing and reading of the block.
    void savedBlockLoadsBackAndClassicReadingSeesTheRecord() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath("fleet.flt").toStdString();
        TFleet saved = FleetOf({{2, 5}, {8, 3}});
        saved.HomeSystem = 321;
        TNewShips ships;
        ships.Count(kBattlecruiser) = 4;
        // The largest 32-bit count must come back unchanged. The pathfinder is left at zero, so a
        // block is written even when one kind is absent.
        ships.Count(kReaper) = 2147483647;
        SaveFleet(saved, ships, path);
        QCOMPARE(QFileInfo(QString::fromStdString(path)).size(),
                 qint64(kFleetRecordSize + kNewShipsBlockSize));

        TFleet classic{};
        // The reading without new ships must skip the block and not take its bytes for part of a
        // fleet.
        LoadFleet(classic, path);
        QCOMPARE(std::memcmp(&classic, &saved, sizeof saved), 0);

        TFleet loaded{};
        TNewShips loadedShips;
        LoadFleet(loaded, loadedShips, path);
        QCOMPARE(std::memcmp(&loaded, &saved, sizeof saved), 0);
        QVERIFY(loadedShips == ships);

        // Saved again without new kinds, the file is the classic one.
        SaveFleet(saved, TNewShips{}, path);
        const std::string classicPath = dir.filePath("classic.flt").toStdString();
        SaveFleet(saved, classicPath);
        std::ifstream a(path, std::ios::binary), b(classicPath, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(a)), {});
        const std::string classicBytes((std::istreambuf_iterator<char>(b)), {});
        // This file held a block a moment ago, so its size shows that saving replaced the old
        // contents and left no stale tail for the next load.
        QCOMPARE(bytes.size(), kFleetRecordSize);
        QVERIFY(bytes == classicBytes);
    }

    void classicOrMissingFileGivesNoNewShips_data() {
        QTest::addColumn<QByteArray>("after"); // bytes after one record
        QTest::addColumn<bool>("missing");
        QTest::newRow("one record") << QByteArray() << false;
        // The tail is too short to pass for a second record, so the first one must still be the
        // one loaded.
        QTest::newRow("record and a short tail") << QByteArray(100, 'z') << false;
        // The right tag with a count cut off must be dropped as a whole.
        QTest::newRow("record and half a block") << QByteArray("KSX1\x01\x00", 6) << false;
        QTest::newRow("no file") << QByteArray() << true;
    }
    void classicOrMissingFileGivesNoNewShips() {
        QFETCH(QByteArray, after);
        QFETCH(bool, missing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath("flotta.dat").toStdString();
        const TFleet saved = FleetOf({{1, 10}});
        if (!missing) {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(&saved), sizeof saved);
            out.write(after.constData(), after.size());
        }
        TFleet loaded{};
        TNewShips ships;
        // Loading has to clear this count even when the file has no block or does not exist;
        // otherwise the ships of the last fleet would carry over into the new one.
        ships.Count(kPathfinder) = 5; // whatever was there before
        LoadFleet(loaded, ships, path);
        QVERIFY(ships.Empty());
        // With no file there is no record to compare, so only the new ships are checked in that
        // case.
        if (!missing)
            QCOMPARE(std::memcmp(&loaded, &saved, sizeof saved), 0);
    }

    // Of two records, the last one and the block after it count.
    void blockAfterTheLastOfTwoRecords() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string path = dir.filePath("two.flt").toStdString();
        const TFleet first = FleetOf({{1, 1}});
        const TFleet second = FleetOf({{6, 6}});
        TNewShips ships;
        ships.Count(kPathfinder) = 12;
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(&first), sizeof first);
            out.write(reinterpret_cast<const char*>(&second), sizeof second);
            out << EncodeNewShipsBlock(ships);
        }
        TFleet loaded{};
        TNewShips loadedShips;
        // The block starts at two record lengths, not one. A reader that looked right after the
        // first record would find the second fleet's bytes there, miss the tag and report no new
        // ships.
        LoadFleet(loaded, loadedShips, path);
        QCOMPARE(std::memcmp(&loaded, &second, sizeof second), 0);
        QVERIFY(loadedShips == ships);
    }
};

QTEST_APPLESS_MAIN(TestNewShipsBlock)
#include "test_new_ships_block.moc"

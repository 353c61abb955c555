#pragma once
// A small universe's public documents, written for the tests: players whose
// names are in Latin, Greek, Cyrillic and Japanese script, planets with and
// without moons, an alliance. universe.xml is dated 2026-12-28 00:00 UTC,
// players.xml a day later.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace samples {

inline constexpr std::int64_t kUniverseTime = 1798416000; // 2026-12-28 00:00:00 UTC
inline constexpr std::int64_t kPlayersTime = kUniverseTime + 86400;

inline const QByteArray kPlayersXml = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<players timestamp=\"1798502400\" serverId=\"en180\">\n"
    "  <player id=\"100\" name=\"\xC3\x89lodie\" status=\"\" alliance=\"500\"/>\n"
    "  <player id=\"101\" name=\"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1\" status=\"i\"/>\n"
    "  <player id=\"102\" "
    "name=\"\xD0\x92\xD0\xBB\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBC\xD0\xB8\xD1\x80\" status=\"v\" "
    "alliance=\"500\"/>\n"
    "  <player id=\"103\" name=\"\xE6\x98\x9F\xE3\x81\xAE\xE7\x8E\x8B\xE5\xAD\x90\" "
    "status=\"I\"/>\n"
    "  <player id=\"104\" name=\"elodie &amp; co\"/>\n"
    "</players>\n");

inline const QByteArray kUniverseXml = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<universe timestamp=\"1798416000\" serverId=\"en180\">\n"
    "  <planet id=\"1\" player=\"100\" name=\"Homeworld\" coords=\"1:100:8\">\n"
    "    <moon id=\"2\" name=\"Moon\" size=\"8888\"/>\n"
    "  </planet>\n"
    "  <planet id=\"3\" player=\"100\" name=\"Colony\" coords=\"3:252:4\"/>\n"
    "  <planet id=\"4\" player=\"101\" name=\"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\" "
    "coords=\"2:5:6\"/>\n"
    "  <planet id=\"5\" player=\"102\" name=\"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\" "
    "coords=\"4:400:10\">\n"
    "    <moon id=\"6\" name=\"\xD0\x9B\xD1\x83\xD0\xBD\xD0\xB0\" size=\"5000\"/>\n"
    "  </planet>\n"
    "  <planet id=\"7\" player=\"100\" name=\"Outpost\" coords=\"1:3:15\"/>\n"
    "</universe>\n");

inline const QByteArray kAlliancesXml = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<alliances timestamp=\"1798416000\">\n"
    "  <alliance id=\"500\" name=\"Nord\" tag=\"NRD\" homepage=\"\" logo=\"\" open=\"1\">\n"
    "    <player id=\"100\"/>\n"
    "    <player id=\"102\"/>\n"
    "  </alliance>\n"
    "</alliances>\n");

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The three documents in `folder`, universe.xml as given.
inline bool WriteMapFolder(const QString& folder, const QByteArray& universe = kUniverseXml) {
    QDir().mkpath(folder);
    return WriteFile(folder + "/players.xml", kPlayersXml) &&
           WriteFile(folder + "/universe.xml", universe) &&
           WriteFile(folder + "/alliances.xml", kAlliancesXml);
}

// A universe.xml of `planets` planets, every third with a moon, spread over
// nine galaxies of 499 systems, owned by planets / 10 players.
inline QByteArray LargeUniverseXml(int planets) {
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<universe timestamp=\"1798416000\">\n";
    xml.reserve(planets * 110);
    for (int i = 0; i < planets; ++i) {
        const int slot = i % (9 * 499 * 15);
        xml += "<planet id=\"" + QByteArray::number(i + 1) + "\" player=\"" +
               QByteArray::number(i / 10 + 1) + "\" name=\"Planet " + QByteArray::number(i) +
               "\" coords=\"" + QByteArray::number(slot / (499 * 15) + 1) + ':' +
               QByteArray::number(slot / 15 % 499 + 1) + ':' + QByteArray::number(slot % 15 + 1) +
               "\"";
        if (i % 3 == 0)
            xml += "><moon id=\"" + QByteArray::number(10000000 + i) +
                   "\" name=\"Moon\" size=\"8000\"/></planet>\n";
        else
            xml += "/>\n";
    }
    xml += "</universe>\n";
    return xml;
}

} // namespace samples

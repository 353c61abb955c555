#include "serverdata/ServerData.h"

#include "flight/Errors.h"
#include "flight/IntText.h"
#include "serverdata/XmlFault.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

[[noreturn]] void Fail(const std::string& why) {
    RefuseServerData(why);
}

std::string Element(std::string_view name) {
    return ServerDataElement(name);
}

// The text of the element just started, up to its end; comments and
// processing instructions inside it are skipped.
std::string ValueText(QXmlStreamReader& xml, const std::string& name) {
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            Fail("element " + Element(name) + " holds elements, not a value");
        case QXmlStreamReader::EntityReference:
            Fail("the document refers to the entity &" + xml.name().toString().toStdString() + ";");
        case QXmlStreamReader::EndElement:
            return text.trimmed().toStdString();
        default:
            break;
        }
    }
    return {}; // not well-formed: reported by the caller
}

// The text of every field element, read from a document that must be server
// data.
TServerFields ReadFields(std::string_view document) {
    if (document.size() > kMaxServerDataSize)
        Fail("the document is larger than " + Dec(kMaxServerDataSize) + " bytes");
    QXmlStreamReader xml(
        QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    TServerFields values;
    int depth = 0;
    bool root = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            Fail("the document has a document type declaration, which server data never has");
        case QXmlStreamReader::EntityReference:
            Fail("the document refers to the entity &" + xml.name().toString().toStdString() + ";");
        case QXmlStreamReader::StartElement: {
            const std::string name = xml.name().toString().toStdString();
            if (++depth > kMaxServerDataDepth)
                Fail("elements are nested deeper than " + Dec(kMaxServerDataDepth) + " levels");
            if (depth == 1) {
                if (name != "serverData")
                    Fail("the document is not server data: its root element is " + Element(name) +
                         ", where <serverData> was expected");
                root = true;
            } else if (depth == 2 && IsServerDataField(name)) {
                if (values.count(name) != 0)
                    Fail("element " + Element(name) + " appears twice");
                values[name] = ValueText(xml, name);
                --depth; // its end was read with the text
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        Fail(NotWellFormedText(xml));
    if (!root)
        Fail("the document has no <serverData> element");
    return values;
}

} // namespace

TServerDataImport ImportServerData(std::string_view document, const TUniverse& current) {
    return ApplyServerFields(ReadFields(document), current);
}

TServerDataImport ImportServerDataFile(const std::string& path, const TUniverse& current) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        throw EKestrovia("Unable to read " + OneLine(path) + ": " + std::strerror(errno));
    std::string bytes;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > kMaxServerDataSize)
            throw EKestrovia("Unable to read " + OneLine(path) + ": larger than " + Dec(kMaxServerDataSize) +
                             " bytes");
    }
    if (std::ferror(file.get()))
        throw EKestrovia("Unable to read " + OneLine(path) + ": " + std::strerror(errno));
    return ImportServerData(bytes, current);
}

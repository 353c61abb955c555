#include "serverdata/MapXml.h"

#include "flight/Errors.h"
#include "flight/FileIo.h"
#include "flight/IntText.h"
#include "serverdata/XmlFault.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>

namespace {

TMapAttributes Attributes(const QXmlStreamReader& xml) {
    TMapAttributes attributes;
    const QXmlStreamAttributes all = xml.attributes();
    attributes.reserve(static_cast<std::size_t>(all.size()));
    for (const QXmlStreamAttribute& a : all)
        attributes.emplace_back(a.name().toString().toStdString(),
                                a.value().toString().toStdString());
    return attributes;
}

} // namespace

void ReadMapDocument(TMapDocument kind, std::string_view document, TUniverseMap& map,
                     const std::atomic<bool>* cancel) {
    TMapDocumentBuilder builder(kind);
    if (document.size() > kMaxMapDocumentSize)
        builder.Refuse("the document is larger than " + Dec(kMaxMapDocumentSize) + " bytes");
    QXmlStreamReader xml(
        QByteArray::fromRawData(document.data(), static_cast<qsizetype>(document.size())));
    int depth = 0;
    std::size_t elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            builder.Refuse("the document has a document type declaration, which the game's "
                           "documents never have");
        case QXmlStreamReader::EntityReference:
            builder.Refuse("the document refers to the entity &" +
                           OneLine(xml.name().toString().toStdString()) + ";");
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxMapDepth)
                builder.Refuse("elements are nested deeper than " + Dec(kMaxMapDepth) + " levels");
            if ((++elements & 0xFFF) == 0 && cancel && cancel->load())
                builder.Refuse("cancelled");
            const std::string name = xml.name().toString().toStdString();
            if (depth == 1)
                builder.Root(name, Attributes(xml));
            else if (depth <= 3) // deeper elements are nothing the map reads
                builder.Element(name, depth, Attributes(xml));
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
        builder.Refuse(NotWellFormedText(xml));
    builder.Finish(map);
}

TUniverseMap ReadMapFolder(const std::string& folder, const std::atomic<bool>* cancel) {
    TUniverseMap map;
    for (const TMapDocument kind :
         {TMapDocument::Players, TMapDocument::Universe, TMapDocument::Alliances}) {
        const std::string path = folder + "/" + MapDocumentFile(kind);
        std::string bytes;
        TFileReader reader;
        try {
            if (!reader.Open(path)) {
                if (kind == TMapDocument::Alliances)
                    continue;
                throw EKestrovia(std::strerror(ENOENT));
            }
            if (reader.Size() > kMaxMapDocumentSize)
                throw EKestrovia("larger than " + Dec(kMaxMapDocumentSize) + " bytes");
            bytes.resize(static_cast<std::size_t>(reader.Size()));
            bytes.resize(reader.ReadAt(0, bytes.data(), bytes.size()));
            reader.Close();
        } catch (const std::exception& e) {
            throw EKestrovia("Unable to read " + OneLine(path) + ": " + e.what());
        }
        ReadMapDocument(kind, bytes, map, cancel);
    }
    return map;
}

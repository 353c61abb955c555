#pragma once
// What the readers of the game's XML documents say of a document that Qt's
// reader refused: where, and Qt's reason on one line.

#include "flight/IntText.h"
#include "flight/TextHelpers.h"

#include <QXmlStreamReader>

#include <string>

inline std::string NotWellFormedText(const QXmlStreamReader& xml) {
    return "the document is not well-formed XML (line " + Dec(xml.lineNumber()) + ", column " +
           Dec(xml.columnNumber()) + ": " + OneLine(xml.errorString().toStdString()) + ")";
}

#pragma once
// Files and texts as the tests read and write them: whole files as bytes,
// and the core's texts (UTF-8 in std::string) as Qt text.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Gives the file exactly these bytes; false when it cannot be written.
inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

// The whole file; empty when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

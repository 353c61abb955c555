#include "StartFiles.h"

#include "localisation/LanguagePass.h"

const TIniFile& TStartFiles::Configuration(const QString& path) {
    if (!m_starting) {
        m_lastRead = TIniFile::Load(path.toStdString());
        return m_lastRead;
    }
    if (!m_configuration)
        m_configuration = TIniFile::Load(path.toStdString());
    return *m_configuration;
}

const TIniFile& TStartFiles::Language(const QString& langFolder, const QString& name) {
    const std::string path = LanguageFilePath(langFolder.toStdString(), name.toStdString());
    if (!m_starting) {
        m_lastRead = TIniFile::Load(path);
        return m_lastRead;
    }
    auto found = m_languages.find(path);
    if (found == m_languages.end())
        found = m_languages.emplace(path, TIniFile::Load(path)).first;
    return found->second;
}

void TStartFiles::Forget() {
    m_starting = false;
    m_configuration.reset();
    m_languages.clear();
}

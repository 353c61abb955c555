#include "SingleInstance.h"

#include "MessageBoxes.h"
#include "localisation/LanguagePass.h"
#include "localisation/Lingua.h"

#include <QDir>

namespace {
// Only the texts are wanted of the language pass.
class TTextsOnly final : public ILanguageTarget {
  public:
    void SetCaption(TLanguageWindow, const std::string&, const std::string&) override {}
    void SetHint(const std::string&, const std::string&) override {}
    void SetWindowTitle(TLanguageWindow, const std::string&) override {}
    void ClearRadioItems(const std::string&) override {}
    void AddRadioItem(const std::string&, const std::string&) override {}
    void SelectRadioItem(const std::string&, int) override {}
    void ClearReport() override {}
    void AddReportLine(const std::string&) override {}
};
} // namespace

QString InstanceLockPath(const TDataFolders& folders) {
    return QDir(folders.Data).filePath(QStringLiteral("kestrovia.lock"));
}

TInstanceClaim ClaimDataFolder(const TDataFolders& folders, TFileLock& lock) {
    folders.MakeDataFolder();
    if (lock.TryLock(InstanceLockPath(folders).toStdString()))
        return TInstanceClaim::Claimed;
    return lock.Busy() ? TInstanceClaim::Running : TInstanceClaim::Unguarded;
}

void TellAlreadyRunning(const TDataFolders& folders) {
    TLingua texts;
    TTextsOnly target;
    LoadLanguage(folders.Languages.toStdString(),
                 ReadConfiguredLanguage(folders.ConfigurationPath().toStdString()), texts, target);
    boxes::ShowError(QString::fromStdString(texts.WindowTexts[wtAlreadyRunning])
                         .arg(QDir::toNativeSeparators(folders.Data)));
}

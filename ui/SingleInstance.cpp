#include "SingleInstance.h"

#include "MessageBoxes.h"
#include "localisation/LanguagePass.h"
#include "localisation/Lingua.h"

#include <QDir>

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
    TNullLanguageTarget target;
    LoadLanguage(folders.Languages.toStdString(),
                 ReadConfiguredLanguage(folders.ConfigurationPath().toStdString()), texts, target);
    boxes::ShowError(QString::fromStdString(texts.WindowTexts[wtAlreadyRunning])
                         .arg(QDir::toNativeSeparators(folders.Data)));
}

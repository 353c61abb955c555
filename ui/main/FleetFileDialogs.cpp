#include "FleetFileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {
const QString FleetPattern = QStringLiteral(" (*.flt)");
const QString FleetFolder = QStringLiteral("fleet");

// The folder "fleet" of the working folder when there is one, else the
// working folder itself. Only a folder is given to a dialog: a path that
// names no folder would be put into the name line.
QString FleetDialogFolder() {
    const QDir fleet(QDir::current().filePath(FleetFolder));
    return fleet.exists() ? fleet.absolutePath() : QDir::currentPath();
}

QString ChosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

void TQtFleetFileDialogs::SetTexts(const QString& saveTitle, const QString& openTitle,
                                   const QString& filterName) {
    m_saveTitle = saveTitle;
    m_openTitle = openTitle;
    m_filterName = filterName.isEmpty() ? QStringLiteral("Fleet") : filterName;
}

QString TQtFleetFileDialogs::SaveFileName(QWidget* parent) {
    QFileDialog dialog(parent, m_saveTitle, FleetDialogFolder(), m_filterName + FleetPattern);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("flt"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return ChosenFile(dialog);
}

QString TQtFleetFileDialogs::OpenFileName(QWidget* parent) {
    QFileDialog dialog(parent, m_openTitle, FleetDialogFolder(), m_filterName + FleetPattern);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return ChosenFile(dialog);
}

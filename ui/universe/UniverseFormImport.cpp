// The universe dialog's import: from a server-data file or the universe's
// address, through a list of the changes the player confirms.
#include "UniverseForm.h"

#include "ImportChangesForm.h"
#include "MessageBoxes.h"
#include "QtText.h"
#include "flight/Errors.h"
#include "ui_UniverseForm.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>

#include <algorithm>
#include <iterator>
#include <string>

QString TQtImportPrompts::ServerDataFile(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

std::optional<QString> TQtImportPrompts::UniverseAddress(QWidget* parent, const QString& title,
                                                         const QString& prompt) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool TQtImportPrompts::ConfirmChanges(TImportChangesForm& changes) {
    return changes.exec() == QDialog::Accepted;
}

void TUniverseForm::SetImportPrompts(IImportPrompts* prompts) {
    m_prompts = prompts ? prompts : &m_qtPrompts;
}

void TUniverseForm::ImportFileClick() {
    if (IsImporting())
        return;
    boxes::Guarded([this] {
        const QString path =
            m_prompts->ServerDataFile(this, Q(m_texts.UniverseFormTexts[ufFileFilter]));
        if (path.isEmpty())
            return;
        m_importBase = ReadInputs();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EKestrovia("Unable to read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        const QByteArray document = file.read(TWebFetch::MaxBytes + 1);
        if (file.error() != QFileDevice::NoError)
            throw EKestrovia("Unable to read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
        if (document.size() > TWebFetch::MaxBytes)
            throw EKestrovia("The file " + path.toStdString() + " is longer than " +
                             std::to_string(TWebFetch::MaxBytes) + " bytes");
        TakeDocument(document.toStdString());
    });
    emit importFinished();
}

void TUniverseForm::ImportAddressClick() {
    if (IsImporting())
        return;
    bool started = false;
    boxes::Guarded([&] {
        const auto& t = m_texts.UniverseFormTexts;
        const std::optional<QString> typed =
            m_prompts->UniverseAddress(this, Q(t[ufAddressTitle]), Q(t[ufAddressPrompt]));
        if (!typed)
            return;
        QString error;
        const QUrl url = ServerDataUrl(*typed, &error);
        if (!url.isValid())
            throw EKestrovia(error.toStdString());
        m_importBase = ReadInputs();
        ui->ImportButton->setText(Q(t[ufFetching]));
        ui->ImportButton->setEnabled(false);
        m_fetch.start(url);
        started = true;
    });
    if (!started)
        emit importFinished();
}

void TUniverseForm::EndImport() {
    ui->ImportButton->setText(Q(m_texts.UniverseFormTexts[ufImport]));
    ui->ImportButton->setEnabled(true);
    emit importFinished();
}

void TUniverseForm::TakeDocument(const std::string& document) {
    boxes::Guarded([&] {
        TUniverseImport imported = m_reader(document, m_importBase);
        // The player's own settings (those without a server-data element)
        // are never the universe's.
        for (const TUniverseSetting& setting : kUniverseSettings) {
            if (!setting.element.empty())
                continue;
            if (setting.kind == TSettingKind::Lifeform)
                std::copy(std::begin(m_importBase.lifeform), std::end(m_importBase.lifeform),
                          std::begin(imported.universe.lifeform));
            else
                setting.field.set(imported.universe, setting.field.get(m_importBase));
        }
        QList<TImportChangeRow> rows;
        for (const std::string& key : imported.changedKeys) {
            const TUniverseSetting* setting = FindUniverseSetting(key);
            if (setting && setting->element.empty())
                continue;
            rows.append({SettingCaption(key), DisplayText(key, m_importBase),
                         DisplayText(key, imported.universe)});
        }
        TImportChangesForm changes(m_texts, rows, this);
        if (m_prompts->ConfirmChanges(changes) && !rows.isEmpty())
            FillInputs(imported.universe);
    });
}

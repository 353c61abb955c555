// The universe map window's import: the three documents downloaded one after
// the other from the universe's address, or read from a folder, then read
// into a map and kept, on a thread of its own.
#include "UniverseMapForm.h"

#include "MessageBoxes.h"
#include "QtText.h"
#include "WebFetch.h"
#include "flight/Errors.h"
#include "flight/FileIo.h"
#include "localisation/IniFile.h"
#include "serverdata/MapXml.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace {

constexpr char kIniSection[] = "Mappa";
constexpr char kIniAddress[] = "indirizzo";
// The order counts twice: Fetch asks for the documents in this order, and the reading pairs text i
// with kDocuments[i]. The 3 in Fetch is this array's length and must change with it.
constexpr TMapDocument kDocuments[] = {TMapDocument::Players, TMapDocument::Universe,
                                       TMapDocument::Alliances};

} // namespace

// Reads the kept map on the worker thread. When the file cannot be read, the result is a fresh
// TUniverseMap rather than an error, and it still replaces the current map in ReadingDone.
void TUniverseMapForm::LoadStored() {
    if (IsBusy())
        return;
    const std::string path = MapFilePath().toStdString();
    StartReading(
        [path](const std::atomic<bool>&) {
            auto map = std::make_shared<TUniverseMap>();
            std::string text;
            if (ReadWholeFile(path, text))
                *map = ReadMapText(text);
            return map;
        },
        true);
}

void TUniverseMapForm::ImportFolderClick() {
    if (IsBusy())
        return;
    const QString folder = m_prompts->MapFolder(this);
    if (folder.isEmpty())
        return;
    const std::string from = folder.toStdString();
    const std::string to = MapFilePath().toStdString();
    StartReading(
        [from, to](const std::atomic<bool>& cancel) {
            auto map = std::make_shared<TUniverseMap>(ReadMapFolder(from, &cancel));
            ReplaceFileContent(to, WriteMapText(*map));
            return map;
        },
        true);
}

void TUniverseMapForm::ImportAddressClick() {
    if (IsBusy())
        return;
    boxes::Guarded([this] {
        const std::string stored =
            m_iniPath.isEmpty()
                ? std::string()
                : TIniFile::Load(m_iniPath.toStdString()).ReadString(kIniSection, kIniAddress, "");
        const std::optional<QString> typed = m_prompts->Text(
            this, Q(m_texts.MapTexts[mpTitle]), Q(m_texts.MapTexts[mpAddressPrompt]), Q(stored));
        // No value ends the import, but an empty text goes on: ServerDataUrl takes it for neither
        // an address nor a host name, and the throw below carries its message.
        if (!typed)
            return;
        QString error;
        const QUrl url = ServerDataUrl(*typed, &error);
        if (!url.isValid())
            throw EKestrovia(error.toStdString());
        // Kept only once the address has passed, and as typed: a bare host name is offered again
        // as such, not as the full address made from it.
        if (!m_iniPath.isEmpty())
            WriteIniString(m_iniPath.toStdString(), kIniSection, kIniAddress,
                           typed->trimmed().toStdString());
        // The documents lie beside serverData.xml, under …/api/.
        m_base = url;
        m_documents.clear();
        m_importAddress->setEnabled(false);
        m_importFolder->setEnabled(false);
        m_cancelButton->setEnabled(true);
        Fetch(0);
    });
}

// Steps through the import: 0 to 2 start the download of that document, 3 hands the collected
// texts to the worker.
void TUniverseMapForm::Fetch(int document) {
    m_document = document;
    if (document < 3) {
        // A relative name replaces the last path segment: /api/serverData.xml becomes /api/ plus
        // the document's name.
        m_fetch.start(m_base.resolved(QUrl(QLatin1String(MapDocumentFile(kDocuments[document])))));
        return;
    }
    const std::vector<std::string> documents = std::move(m_documents);
    m_documents.clear();
    const std::string to = MapFilePath().toStdString();
    StartReading(
        [documents, to](const std::atomic<bool>& cancel) {
            auto map = std::make_shared<TUniverseMap>();
            for (std::size_t i = 0; i < documents.size(); ++i)
                ReadMapDocument(kDocuments[i], documents[i], *map, &cancel);
            // Written after the loop, so that an exception in one of the documents leaves the
            // stored file as it was.
            ReplaceFileContent(to, WriteMapText(*map));
            return map;
        },
        true);
}

void TUniverseMapForm::CancelClick() {
    // An aborted download sends no signal, so the buttons are put back here; for a reading,
    // ReadingDone does it.
    if (m_fetch.isRunning()) {
        m_fetch.abort();
        m_documents.clear();
        m_importAddress->setEnabled(true);
        m_importFolder->setEnabled(true);
        m_cancelButton->setEnabled(false);
        emit mapChanged();
    }
    m_cancel = true; // a reading in progress ends without changing the map
}

void TUniverseMapForm::StartReading(
    std::function<std::shared_ptr<TUniverseMap>(const std::atomic<bool>&)> read, bool showErrors) {
    QDir().mkpath(m_dataFolder);
    // Reset before the thread starts: a flag left from an earlier cancel would reach the new
    // reading and hide its error.
    m_cancel = false;
    m_error.clear();
    m_result.reset();
    m_showErrors = showErrors;
    m_importAddress->setEnabled(false);
    m_importFolder->setEnabled(false);
    m_cancelButton->setEnabled(true);
    m_age->setText(Q(m_texts.MapTexts[mpFetching]));
    m_thread = QThread::create([this, read = std::move(read)] {
        // An exception leaving the thread's function would end the program, so it becomes text in
        // m_error, and m_result stays null.
        try {
            m_result = read(m_cancel);
        } catch (const std::exception& e) {
            m_error = QString::fromUtf8(e.what());
        } catch (...) {
            m_error = QStringLiteral("Out of memory");
        }
    });
    // Connected before the start, so that a quick end is not missed. With the form as receiver,
    // ReadingDone runs in the form's thread, once the worker has stopped writing m_result and
    // m_error.
    connect(m_thread, &QThread::finished, this, &TUniverseMapForm::ReadingDone);
    m_thread->start();
}

void TUniverseMapForm::ReadingDone() {
    m_thread->deleteLater();
    m_thread = nullptr;
    m_importAddress->setEnabled(true);
    m_importFolder->setEnabled(true);
    m_cancelButton->setEnabled(false);
    if (m_result)
        m_map = std::move(m_result);
    ShowAge();
    ShowPlayers();
    SelectPlayer(m_playerId);
    if (!m_error.isEmpty() && m_showErrors && !m_cancel)
        boxes::ShowError(m_error);
    emit mapChanged();
}

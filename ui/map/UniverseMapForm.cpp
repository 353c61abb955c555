#include "UniverseMapForm.h"

#include "MessageBoxes.h"
#include "QtText.h"
#include "WebFetch.h"
#include "flight/Errors.h"
#include "flight/FileIo.h"
#include "flight/IntText.h"
#include "localisation/IniFile.h"
#include "report/MapAge.h"
#include "serverdata/MapXml.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr char kMapFile[] = "universemap.txt";
constexpr char kIniSection[] = "Mappa";
constexpr char kIniPlayer[] = "giocatore";

TDownloadOptions MapDownloadOptions() {
    TDownloadOptions options;
    options.accept = QByteArrayLiteral("application/xml, text/xml, */*");
    options.maxBytes = static_cast<qint64>(kMaxMapDocumentSize);
    options.timeLimitMs = TUniverseMapForm::DefaultTimeLimitMs;
    options.notWebMessage = QStringLiteral("Only http and https addresses can be imported: %1");
    return options;
}

QString PlaceText(const THomePlace& place, const TLingua& texts) {
    QString text = Q(place.name) + QStringLiteral(" [") + QString::number(place.galaxy) + ':' +
                   QString::number(place.system) + ':' + QString::number(place.position) + ']';
    if (place.moon)
        text += QStringLiteral(" (") + Q(texts.MapTexts[mpMoon]) + ')';
    return text;
}

} // namespace

QString TQtMapPrompts::MapFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent);
}

std::optional<QString> TQtMapPrompts::Text(QWidget* parent, const QString& title,
                                           const QString& prompt, const QString& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

TUniverseMapForm::TUniverseMapForm(const QString& dataFolder, const QString& iniPath,
                                   QWidget* parent)
    : QDialog(parent), m_dataFolder(dataFolder), m_iniPath(iniPath),
      m_map(std::make_shared<TUniverseMap>()), m_fetch(MapDownloadOptions()) {
    setObjectName(QStringLiteral("UniverseMapForm"));
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_age = new QLabel(this);
    m_age->setObjectName(QStringLiteral("MapAgeLbl"));
    m_importAddress = button("ImportAddressBtn");
    m_importFolder = button("ImportFolderBtn");
    m_cancelButton = button("CancelImportBtn");
    m_cancelButton->setEnabled(false);
    m_playerLabel = new QLabel(this);
    m_playerLabel->setObjectName(QStringLiteral("PlayerLbl"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PlayerFilterEd"));
    m_filter->setClearButtonEnabled(true);
    m_playerLabel->setBuddy(m_filter);
    m_players = new QListView(this);
    m_players->setObjectName(QStringLiteral("PlayerList"));
    m_players->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_players->setUniformItemSizes(true); // a list of thousands lays out at once
    m_playerModel = new QStringListModel(this);
    m_players->setModel(m_playerModel);
    m_placesLabel = new QLabel(this);
    m_placesLabel->setObjectName(QStringLiteral("PlacesLbl"));
    m_placeList = new QListWidget(this);
    m_placeList->setObjectName(QStringLiteral("PlaceList"));
    m_placesLabel->setBuddy(m_placeList);
    m_useHome = button("UseHomeBtn");
    m_add = button("AddPlaceBtn");
    m_rename = button("RenamePlaceBtn");
    m_remove = button("RemovePlaceBtn");
    m_close = button("CloseBtn");

    auto* top = new QHBoxLayout;
    top->addWidget(m_importAddress);
    top->addWidget(m_importFolder);
    top->addWidget(m_cancelButton);
    top->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(m_playerLabel, 0, 0);
    lists->addWidget(m_filter, 1, 0);
    lists->addWidget(m_players, 2, 0);
    lists->addWidget(m_placesLabel, 0, 1);
    lists->addWidget(m_placeList, 1, 1, 2, 1);
    auto* placeButtons = new QVBoxLayout;
    for (QPushButton* b : {m_useHome, m_add, m_rename, m_remove})
        placeButtons->addWidget(b);
    placeButtons->addStretch(1);
    lists->addLayout(placeButtons, 1, 2, 2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_age);
    all->addLayout(top);
    all->addLayout(lists, 1);
    all->addLayout(bottom);
    resize(720, 460);

    connect(m_importAddress, &QPushButton::clicked, this, &TUniverseMapForm::ImportAddressClick);
    connect(m_importFolder, &QPushButton::clicked, this, &TUniverseMapForm::ImportFolderClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TUniverseMapForm::CancelClick);
    connect(m_filter, &QLineEdit::textChanged, this, &TUniverseMapForm::PlayerFilterChange);
    connect(m_players->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TUniverseMapForm::PlayerListClick);
    connect(m_useHome, &QPushButton::clicked, this, &TUniverseMapForm::UseHomeClick);
    connect(m_placeList, &QListWidget::itemActivated, this, &TUniverseMapForm::UseHomeClick);
    connect(m_add, &QPushButton::clicked, this, &TUniverseMapForm::AddPlaceClick);
    connect(m_rename, &QPushButton::clicked, this, &TUniverseMapForm::RenamePlaceClick);
    connect(m_remove, &QPushButton::clicked, this, &TUniverseMapForm::RemovePlaceClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_fetch, &TDownload::fetched, this, [this](const QByteArray& body) {
        m_documents.push_back(body.toStdString());
        Fetch(m_document + 1);
    });
    connect(&m_fetch, &TDownload::failed, this, [this](const QString& message) {
        // The alliances are not needed to find a player and their planets.
        if (m_document == 2) {
            Fetch(3);
            return;
        }
        m_importAddress->setEnabled(true);
        m_importFolder->setEnabled(true);
        m_cancelButton->setEnabled(false);
        boxes::ShowError(message);
        emit mapChanged();
    });

    if (!m_iniPath.isEmpty())
        m_playerId = StrToIntDef(
            TIniFile::Load(m_iniPath.toStdString()).ReadString(kIniSection, kIniPlayer, "0"), 0);
    ApplyTexts(BuiltInTexts());
}

TUniverseMapForm::~TUniverseMapForm() {
    m_fetch.abort();
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

void TUniverseMapForm::ApplyTexts(const TLingua& texts) {
    m_texts = texts;
    const auto& t = texts.MapTexts;
    setWindowTitle(Q(t[mpTitle]));
    m_importAddress->setText(Q(t[mpImportAddress]));
    m_importFolder->setText(Q(t[mpImportFolder]));
    m_cancelButton->setText(Q(t[mpCancel]));
    m_playerLabel->setText(Q(t[mpPlayer]));
    m_placesLabel->setText(Q(t[mpPlaces]));
    m_useHome->setText(Q(t[mpUseHome]));
    m_add->setText(Q(t[mpAdd]));
    m_rename->setText(Q(t[mpRename]));
    m_remove->setText(Q(t[mpRemove]));
    m_close->setText(Q(t[mpClose]));
    ShowAge();
    ShowPlaces();
}

void TUniverseMapForm::SetPrompts(IMapPrompts* prompts) {
    m_prompts = prompts ? prompts : &m_qtPrompts;
}

void TUniverseMapForm::SetClock(const IClock* clock) {
    m_clock = clock ? clock : &m_systemClock;
    ShowAge();
}

QString TUniverseMapForm::MapFilePath() const {
    return m_dataFolder + '/' + QLatin1String(kMapFile);
}

QString TUniverseMapForm::EditsPath() const {
    return m_dataFolder + QStringLiteral("/homes-") + QString::number(m_playerId) +
           QStringLiteral(".txt");
}

void TUniverseMapForm::ShowAge() {
    m_age->setText(Q(MapAgeText(*m_map, m_clock->Now(), m_texts)));
}

void TUniverseMapForm::ShowPlayers() {
    m_shown = FindPlayers(*m_map, m_filter->text().toStdString());
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_shown.size()));
    for (const std::size_t i : m_shown)
        names << Q(m_map->players[i].name);
    const QSignalBlocker quiet(m_players->selectionModel());
    m_playerModel->setStringList(names);
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        if (m_map->players[m_shown[row]].id == m_playerId) {
            m_players->setCurrentIndex(m_playerModel->index(static_cast<int>(row)));
            break;
        }
}

void TUniverseMapForm::PlayerFilterChange() {
    ShowPlayers();
}

void TUniverseMapForm::PlayerListClick() {
    const int row = m_players->currentIndex().row();
    if (row < 0 || static_cast<std::size_t>(row) >= m_shown.size())
        return;
    const std::int32_t id = m_map->players[m_shown[static_cast<std::size_t>(row)]].id;
    if (id == m_playerId)
        return;
    boxes::Guarded([&] {
        SelectPlayer(id);
        if (!m_iniPath.isEmpty())
            WriteIniString(m_iniPath.toStdString(), kIniSection, kIniPlayer, Dec(id));
    });
}

void TUniverseMapForm::SelectPlayer(std::int32_t id) {
    m_playerId = id;
    m_edits = {};
    std::string text;
    if (id != 0 && ReadWholeFile(EditsPath().toStdString(), text))
        m_edits = ReadHomeEdits(text);
    ShowPlaces();
}

void TUniverseMapForm::ShowPlaces() {
    m_places = m_playerId == 0 || !PlayerById(*m_map, m_playerId)
                   ? std::vector<THomePlace>()
                   : PlayerPlaces(*m_map, m_playerId);
    if (m_playerId != 0)
        m_places = ApplyHomeEdits(std::move(m_places), m_edits);
    const int row = m_placeList->currentRow();
    m_placeList->clear();
    for (const THomePlace& place : m_places)
        m_placeList->addItem(PlaceText(place, m_texts));
    if (row >= 0 && row < m_placeList->count())
        m_placeList->setCurrentRow(row);
    for (QPushButton* b : {m_add, m_rename, m_remove, m_useHome})
        b->setEnabled(m_playerId != 0);
}

const THomePlace* TUniverseMapForm::CurrentPlace() const {
    const int row = m_placeList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_places.size())
        return nullptr;
    return &m_places[static_cast<std::size_t>(row)];
}

void TUniverseMapForm::UseHomeClick() {
    if (const THomePlace* place = CurrentPlace())
        emit homePicked(*place);
}

void TUniverseMapForm::SaveEdits() {
    QDir().mkpath(m_dataFolder);
    ReplaceFileContent(EditsPath().toStdString(), WriteHomeEdits(m_edits));
    ShowPlaces();
}

void TUniverseMapForm::AddPlaceClick() {
    if (m_playerId == 0)
        return;
    boxes::Guarded([this] {
        const auto& t = m_texts.MapTexts;
        const auto coordinates = m_prompts->Text(this, Q(t[mpAdd]), Q(t[mpPlaceCoordinates]), {});
        if (!coordinates)
            return;
        THomePlace place;
        if (!ReadPlaceCoordinates(coordinates->toStdString(), place))
            throw EKestrovia(Q(t[mpBadCoordinates]).arg(coordinates->trimmed()).toStdString());
        const auto name = m_prompts->Text(this, Q(t[mpAdd]), Q(t[mpPlaceName]), {});
        if (!name)
            return;
        const std::string key = PlaceCoordinates(place);
        m_edits.names[key] = name->trimmed().toStdString();
        std::erase(m_edits.removed, key);
        SaveEdits();
    });
}

void TUniverseMapForm::RenamePlaceClick() {
    const THomePlace* place = CurrentPlace();
    if (!place)
        return;
    boxes::Guarded([&] {
        const auto& t = m_texts.MapTexts;
        const auto name = m_prompts->Text(this, Q(t[mpRename]), Q(t[mpPlaceName]), Q(place->name));
        if (!name)
            return;
        m_edits.names[PlaceCoordinates(*place)] = name->trimmed().toStdString();
        SaveEdits();
    });
}

void TUniverseMapForm::RemovePlaceClick() {
    const THomePlace* place = CurrentPlace();
    if (!place)
        return;
    boxes::Guarded([&] {
        const std::string key = PlaceCoordinates(*place);
        m_edits.names.erase(key);
        if (std::find(m_edits.removed.begin(), m_edits.removed.end(), key) == m_edits.removed.end())
            m_edits.removed.push_back(key);
        SaveEdits();
    });
}

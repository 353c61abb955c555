#pragma once
// The universe map window: imports the universe's public documents
// (players.xml, universe.xml, alliances.xml) from its address or a folder,
// shows how old the map is, lets the player find themselves by name and
// lists their planets and moons to fly from. The map is kept in the data
// folder (universemap.txt), the player's id in kestrovia.ini ([Mappa]
// giocatore), the player's own changes to the list beside the map
// (homes-<id>.txt). Reading a map of hundreds of thousands of planets takes a
// while: it runs on a thread of its own, so the window keeps answering.

#include "MomentsQt.h"
#include "flight/Moments.h"
#include "flight/UniverseMap.h"
#include "localisation/Lingua.h"
#include "net/Download.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QStringListModel;
class QThread;

// What the window asks of the player.
class IMapPrompts {
  public:
    virtual ~IMapPrompts() = default;
    // A folder that holds the downloaded documents; empty when cancelled.
    virtual QString MapFolder(QWidget* parent) = 0;
    // A line of text; nothing when cancelled.
    virtual std::optional<QString> Text(QWidget* parent, const QString& title,
                                        const QString& prompt, const QString& initial) = 0;
};

class TQtMapPrompts final : public IMapPrompts {
  public:
    QString MapFolder(QWidget* parent) override;
    std::optional<QString> Text(QWidget* parent, const QString& title, const QString& prompt,
                                const QString& initial) override;
};

class TUniverseMapForm : public QDialog {
    Q_OBJECT
  public:
    // A download of one document may take this long; a large universe.xml
    // is tens of MB.
    static constexpr int DefaultTimeLimitMs = 120000;

    TUniverseMapForm(const QString& dataFolder, const QString& iniPath, QWidget* parent = nullptr);
    ~TUniverseMapForm() override;

    void ApplyTexts(const TLingua& texts);
    // Not owned; null restores the Qt dialogs.
    void SetPrompts(IMapPrompts* prompts);
    // Not owned; the age is counted to its "now".
    void SetClock(const IClock* clock);
    void SetFetchTimeLimit(int milliseconds) { m_fetch.setTimeLimit(milliseconds); }

    // Starts reading the kept map (on its own thread); mapChanged follows.
    void LoadStored();

    const TUniverseMap& Map() const { return *m_map; }
    bool IsBusy() const { return m_thread != nullptr || m_fetch.isRunning(); }
    // The chosen player's id (0: none) and the list of places to fly from.
    std::int32_t PlayerId() const { return m_playerId; }
    const std::vector<THomePlace>& Places() const { return m_places; }
    QString MapFilePath() const;

    // Handlers.
    void ImportAddressClick();
    void ImportFolderClick();
    void CancelClick();
    void PlayerFilterChange();
    void PlayerListClick();
    void UseHomeClick();
    void AddPlaceClick();
    void RenamePlaceClick();
    void RemovePlaceClick();

  signals:
    // The player picked a planet or moon to fly from.
    void homePicked(const THomePlace& place);
    // The map was read or imported, or an import failed (after its box).
    void mapChanged();

  private:
    void Fetch(int document);
    void StartReading(std::function<std::shared_ptr<TUniverseMap>(const std::atomic<bool>&)> read,
                      bool showErrors);
    void ReadingDone();
    void ShowAge();
    void ShowPlayers();
    void ShowPlaces();
    void SelectPlayer(std::int32_t id);
    void SaveEdits();
    QString EditsPath() const;
    const THomePlace* CurrentPlace() const;

    QString m_dataFolder, m_iniPath;
    TLingua m_texts;
    TQtMapPrompts m_qtPrompts;
    IMapPrompts* m_prompts = &m_qtPrompts;
    TSystemClock m_systemClock;
    const IClock* m_clock = &m_systemClock;

    std::shared_ptr<const TUniverseMap> m_map;
    std::vector<std::size_t> m_shown; // players in the list, by index in the map
    std::int32_t m_playerId = 0;
    THomeEdits m_edits;
    std::vector<THomePlace> m_places;

    TDownload m_fetch;
    QUrl m_base;
    int m_document = 0;
    std::vector<std::string> m_documents;

    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    std::shared_ptr<TUniverseMap> m_result;
    QString m_error;
    bool m_showErrors = true;

    QLabel* m_age;
    QPushButton* m_importAddress;
    QPushButton* m_importFolder;
    QPushButton* m_cancelButton;
    QLabel* m_playerLabel;
    QLineEdit* m_filter;
    QListView* m_players;
    QStringListModel* m_playerModel;
    QLabel* m_placesLabel;
    QListWidget* m_placeList;
    QPushButton* m_useHome;
    QPushButton* m_add;
    QPushButton* m_rename;
    QPushButton* m_remove;
    QPushButton* m_close;
};

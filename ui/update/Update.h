#pragma once
// The version check window: fetches the version page, compares the version
// published there with the program's own and offers the download address.

#include "net/Download.h"
#include "localisation/Lingua.h"
#include "net/VersionPage.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class Update;
}

class QLabel;

class TUpdate : public QWidget {
    Q_OBJECT

  public:
    // Hiding this window enables mainWindow (which may be null).
    explicit TUpdate(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);
    ~TUpdate() override;

    // The largest page (or hit-counter answer) read; a longer one fails the check.
    static constexpr qint64 MaxPageBytes = TDownloadOptions::DefaultMaxBytes;
    static constexpr int DefaultTimeLimitMs = TDownloadOptions::DefaultTimeLimitMs;

    // Where the check reads; the addresses of ui/app/Endpoints.h by default.
    void setVersionPageUrl(const QUrl& url);
    void setHitCounterUrl(const QUrl& url);
    // The hint of the "Version check page" link.
    void setVersionPageHint(const QString& hint);
    QUrl versionPageUrl() const { return m_versionPageUrl; }
    QUrl hitCounterUrl() const { return m_hitCounterUrl; }

    // Time limit of each request, from its start to its last byte, in
    // milliseconds; the check is refused when it passes.
    void setTimeLimit(int milliseconds);

    // The version compared with the published one (and shown beside
    // "Your version: "); GetVersionString() at creation.
    void setLocalVersion(const QString& version);

    // Hands an address to the system; QDesktopServices::openUrl by default.
    void setUrlOpener(std::function<void(const QUrl&)> opener);

    // The captions of the chosen language (TLingua::UpdateTexts); until
    // then the window shows its own.
    void ApplyTexts(const TLingua& texts);

    // True from the start of a check until its end.
    bool isChecking() const { return m_checking; }

    // Handlers.
    void SpeedButton1Click();
    // Abandons the running check: the labels keep what they show.
    void CancelButtonClick();
    void Label4DblClick();
    void Label6Click();
    void Label7DblClick();

  signals:
    // A check has ended, whatever its outcome (after the error box, if any).
    void checkFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void ShowOutcome(const TVersionPage& found);
    void FitButtons();
    void EndCheck();
    void Fail(const QString& message);
    void Open(const QUrl& url);
    void SetCaption(QLabel* label, const QString& text);
    void PlaceVersionLabel();
    void WidenToFit(const QLabel* label);

    std::unique_ptr<Ui::Update> ui;
    QPointer<QWidget> m_mainWindow;
    TDownload m_download;
    QUrl m_versionPageUrl;
    QUrl m_hitCounterUrl;
    QString m_localVersion;
    int m_groupBoxMargin = 0; // between the group box's right edge and the window's
    std::function<void(const QUrl&)> m_opener;

    bool m_checking = false;
    QString m_texts[upCount];
    QRect m_button; // SpeedButton1's place before it grows
    std::optional<TVersionPage> m_outcome; // of the last check that ended well
    bool m_pageRead = false;
    QString m_page; // the version page, while the hit counter is asked
};

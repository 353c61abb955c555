#pragma once
// The version check window: fetches the version page, compares the version
// published there with the program's own and offers the download address.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class Update;
}

class QLabel;
class QNetworkReply;

// The two keys of the version page, each with its opening double quote.
inline constexpr char16_t VersionKey[] = u"kestrovia_ver=\"";
inline constexpr char16_t AddressKey[] = u"kestrovia_url=\"";

// The value after the first occurrence of key in page, up to the next double
// quote or the end. With p the 1-based position of the key (0 when it does not
// occur), the first p + 14 characters are dropped before the quote is sought.
QString ExtractValue(const QString& page, QStringView key);

class TUpdate : public QWidget {
    Q_OBJECT

  public:
    // Hiding this window enables mainWindow (which may be null).
    explicit TUpdate(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);
    ~TUpdate() override;

    // The largest page (or hit-counter answer) read; a longer one fails the check.
    static constexpr qint64 MaxPageBytes = 1024 * 1024;
    static constexpr int DefaultTransferTimeoutMs = 30000;

    // Where the check reads; the addresses of ui/Endpoints.h by default.
    void setVersionPageUrl(const QUrl& url);
    void setHitCounterUrl(const QUrl& url);
    // The hint of the "Version check page" link.
    void setVersionPageHint(const QString& hint);
    QUrl versionPageUrl() const { return m_versionPageUrl; }
    QUrl hitCounterUrl() const { return m_hitCounterUrl; }

    // Time limit of each request while no data moves, in milliseconds.
    void setTransferTimeout(int milliseconds);

    // The version compared with the published one (and shown beside
    // "Your version: "); GetVersionString() at creation.
    void setLocalVersion(const QString& version);

    // Hands an address to the system; QDesktopServices::openUrl by default.
    void setUrlOpener(std::function<void(const QUrl&)> opener);

    // True from the start of a check until its end.
    bool isChecking() const { return m_checking; }

    // Handlers.
    void SpeedButton1Click();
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
    void Fetch(const QUrl& url, std::function<void(const QByteArray&)> onBody);
    void ShowOutcome(const QString& page);
    void EndCheck();
    void Fail(const QString& message);
    void Open(const QUrl& url);
    void SetCaption(QLabel* label, const QString& text);
    void PlaceVersionLabel();
    void WidenToFit(const QLabel* label);

    std::unique_ptr<Ui::Update> ui;
    QPointer<QWidget> m_mainWindow;
    QNetworkAccessManager m_net;
    QUrl m_versionPageUrl;
    QUrl m_hitCounterUrl;
    int m_transferTimeoutMs = DefaultTransferTimeoutMs;
    QString m_localVersion;
    int m_groupBoxMargin = 0; // between the group box's right edge and the window's
    std::function<void(const QUrl&)> m_opener;

    bool m_checking = false;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_tooLarge = false;
};

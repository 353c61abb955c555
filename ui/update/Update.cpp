#include "Update.h"

#include "AppVersion.h"
#include "Endpoints.h"
#include "MessageBoxes.h"
#include "SecondaryWindow.h"
#include "WindowFont.h"
#include "ui_Update.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QHideEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>

namespace {


// The client the version page expects: its Accept and User-Agent, and
// cookies kept for the whole run.
TDownloadOptions CheckOptions() {
    TDownloadOptions options;
    options.accept = QByteArrayLiteral("text/html, */*");
    options.userAgent =
        QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library;Kestrovia updater)");
    options.keepCookies = true;
    return options;
}

} // namespace

TUpdate::TUpdate(QWidget* mainWindow, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Update>()), m_mainWindow(mainWindow),
      m_download(CheckOptions()),
      m_versionPageUrl(QString::fromLatin1(endpoints::VersionPageUrl)),
      m_hitCounterUrl(QString::fromLatin1(endpoints::HitCounterUrl)),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    ui->setupUi(this);
    move(420, 277);
    m_groupBoxMargin = width() - ui->GroupBox1->width();

    // The version page first, then the hit counter, whose answer only ends
    // the check.
    connect(&m_download, &TDownload::fetched, this, [this](const QByteArray& body) {
        if (!m_pageRead) {
            m_pageRead = true;
            m_page = QString::fromUtf8(body);
            m_download.start(m_hitCounterUrl);
            return;
        }
        const QString page = std::exchange(m_page, QString());
        boxes::Guarded([&] { ShowOutcome(ReadVersionPage(page, m_localVersion)); });
        EndCheck();
        emit checkFinished();
    });
    connect(&m_download, &TDownload::failed, this, &TUpdate::Fail);

    // Both show text from the network: never as markup.
    ui->Label3->setTextFormat(Qt::PlainText);
    ui->Label4->setTextFormat(Qt::PlainText);
    ui->Label3->hide();
    ui->Label4->hide();
    for (QLabel* link : {ui->Label4, ui->Label6, ui->Label7}) {
        StyleAsLink(link);
        link->installEventFilter(this);
    }
    ui->Label6->setToolTip(QString::fromLatin1(endpoints::VersionPageHint));
    ui->Label7->setToolTip(m_hitCounterUrl.toString());
    for (QLabel* label : {ui->Label1, ui->Label5, ui->Label6, ui->Label7})
        label->adjustSize();

    // The window's own captions, until a language is applied.
    m_texts[upTitle] = windowTitle();
    m_texts[upYourVersion] = ui->Label1->text();
    m_texts[upLinks] = ui->Label5->text();
    m_texts[upVersionPage] = ui->Label6->text();
    m_texts[upHitCounter] = ui->Label7->text();
    m_texts[upCheck] = ui->SpeedButton1->text();
    m_texts[upWorking] = QStringLiteral("Working...please wait");
    m_texts[upCancel] = ui->CancelButton->text();
    m_texts[upNewVersion] = QStringLiteral("New version: ");
    m_texts[upAvailable] = QStringLiteral(" available");
    m_texts[upLastVersion] = QStringLiteral("You have the last version!");
    m_texts[upNoVersion] = QStringLiteral("No version information found");
    m_button = ui->SpeedButton1->geometry();
    FitButtons();
    ui->CancelButton->hide();

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TUpdate::SpeedButton1Click);
    connect(ui->CancelButton, &QToolButton::clicked, this, &TUpdate::CancelButtonClick);
    boxes::Guarded([this] { FormCreate(); });
}

TUpdate::~TUpdate() {
    m_download.disconnect(this);
    m_download.abort();
}

void TUpdate::ApplyTexts(const TLingua& texts) {
    for (int i = 0; i < upCount; ++i)
        m_texts[i] = QString::fromStdString(texts.UpdateTexts[i]);
    setWindowTitle(m_texts[upTitle]);
    SetCaption(ui->Label1, m_texts[upYourVersion]);
    SetCaption(ui->Label5, m_texts[upLinks]);
    SetCaption(ui->Label6, m_texts[upVersionPage]);
    SetCaption(ui->Label7, m_texts[upHitCounter]);
    ui->SpeedButton1->setText(m_texts[m_checking ? upWorking : upCheck]);
    ui->CancelButton->setText(m_texts[upCancel]);
    PlaceVersionLabel();
    FitButtons();
    if (m_outcome && !ui->Label3->isHidden())
        ShowOutcome(*m_outcome);
}

// The button keeps its place but grows, about its centre, to fit the longer
// of its two captions; Cancel stands beside it while a check runs. The window
// widens when they do not fit.
void TUpdate::FitButtons() {
    const QFontMetrics metrics(ui->SpeedButton1->font());
    const int needed = qMax(metrics.horizontalAdvance(m_texts[upCheck]),
                            metrics.horizontalAdvance(m_texts[upWorking])) +
                       16;
    QRect button = m_button;
    if (needed > button.width()) {
        const int centre = button.center().x();
        button.setWidth(needed);
        button.moveLeft(qMax(8, centre - needed / 2));
    }
    ui->SpeedButton1->setGeometry(button);
    const int cancelWidth =
        qMax(60, QFontMetrics(ui->CancelButton->font()).horizontalAdvance(m_texts[upCancel]) + 16);
    ui->CancelButton->setGeometry(button.right() + 7, button.y(), cancelWidth, button.height());
    const int right = ui->CancelButton->geometry().right() + 8;
    if (right > width())
        resize(right, height());
}

void TUpdate::FormCreate() {
    setLocalVersion(GetVersionString());
}

void TUpdate::setVersionPageUrl(const QUrl& url) {
    m_versionPageUrl = url;
}

void TUpdate::setHitCounterUrl(const QUrl& url) {
    m_hitCounterUrl = url;
    ui->Label7->setToolTip(url.toString());
}

void TUpdate::setVersionPageHint(const QString& hint) {
    ui->Label6->setToolTip(hint);
}

void TUpdate::setTimeLimit(int milliseconds) {
    m_download.setTimeLimit(milliseconds);
}

void TUpdate::setLocalVersion(const QString& version) {
    m_localVersion = version;
    SetCaption(ui->Label2, version);
    PlaceVersionLabel();
}

void TUpdate::setUrlOpener(std::function<void(const QUrl&)> opener) {
    m_opener = std::move(opener);
}

// Label2 stands at its place unless "Your version: " reaches into it.
void TUpdate::PlaceVersionLabel() {
    const int left = qMax(80, ui->Label1->geometry().right() + 1);
    ui->Label2->move(left, ui->Label2->y());
}

void TUpdate::SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void TUpdate::SpeedButton1Click() {
    if (m_checking)
        return;
    m_checking = true;
    ui->SpeedButton1->setText(m_texts[upWorking]);
    ui->SpeedButton1->setEnabled(false);
    ui->CancelButton->show();
    m_pageRead = false;
    m_download.start(m_versionPageUrl);
}

void TUpdate::ShowOutcome(const TVersionPage& found) {
    m_outcome = found;
    if (!found.holdsVersion) {
        SetCaption(ui->Label3, m_texts[upNoVersion]);
        ui->Label3->show();
        ui->Label4->hide();
    } else if (found.isNew) {
        SetCaption(ui->Label3, m_texts[upNewVersion] + found.published + m_texts[upAvailable]);
        const QString& address = found.address;
        SetCaption(ui->Label4, address);
        ui->Label4->setToolTip(address);
        ui->Label3->show();
        ui->Label4->show();
        WidenToFit(ui->Label4);
    } else {
        SetCaption(ui->Label3, m_texts[upLastVersion]);
        ui->Label3->show();
        ui->Label4->hide();
    }
}

// A long address widens the window (up to the screen's width) rather than
// being cut off; the group box follows the window's width.
void TUpdate::WidenToFit(const QLabel* label) {
    int needed = label->x() + label->width() + 8 + m_groupBoxMargin;
    if (const QScreen* place = screen())
        needed = qMin(needed, place->availableGeometry().width());
    if (needed > width())
        resize(needed, height());
}

void TUpdate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ui->GroupBox1->resize(width() - m_groupBoxMargin, ui->GroupBox1->height());
}

void TUpdate::CancelButtonClick() {
    if (!m_checking)
        return;
    m_download.abort();
    EndCheck();
    emit checkFinished();
}

void TUpdate::EndCheck() {
    m_checking = false;
    m_pageRead = false;
    m_page.clear();
    ui->SpeedButton1->setEnabled(true);
    ui->SpeedButton1->setText(m_texts[upCheck]);
    ui->CancelButton->hide();
}

void TUpdate::Fail(const QString& message) {
    EndCheck();
    boxes::ShowError(message);
    emit checkFinished();
}

void TUpdate::Open(const QUrl& url) {
    if (m_opener)
        m_opener(url);
}

void TUpdate::Label4DblClick() {
    // The address came from the network: only a web address goes to the system.
    const QUrl url(ui->Label4->text().trimmed(), QUrl::StrictMode);
    if (net::IsWebAddress(url))
        Open(url);
}

void TUpdate::Label6Click() {
    Open(m_versionPageUrl);
}

void TUpdate::Label7DblClick() {
    Open(m_hitCounterUrl);
}

bool TUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui->Label4)
            boxes::Guarded([this] { Label4DblClick(); });
        else if (watched == ui->Label7)
            boxes::Guarded([this] { Label7DblClick(); });
    } else if (event->type() == QEvent::MouseButtonRelease && watched == ui->Label6) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            ui->Label6->rect().contains(mouse->position().toPoint()))
            boxes::Guarded([this] { Label6Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TUpdate::closeEvent(QCloseEvent* event) {
    secondary::CloseByHiding(this, event);
}

void TUpdate::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    secondary::EnableMainWindowOnHide(event, m_mainWindow);
}

#include "about.h"

#include "AppVersion.h"
#include "Endpoints.h"
#include "MessageBoxes.h"
#include "SecondaryWindow.h"
#include "ui_about.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>

namespace {

void StyleAsLink(QLabel* label) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}

// A label stays at its place unless the label before it on the row reaches into it.
void KeepRightOf(QLabel* label, const QLabel* before) {
    const int left = qMax(label->x(), before->geometry().right() + 5);
    label->move(left, label->y());
}

QString Bracketed(const char* address) {
    return QLatin1Char('(') + QString::fromLatin1(address) + QLatin1Char(')');
}

} // namespace

TAboutBox::TAboutBox(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AboutBox>()), m_mainWindow(mainWindow),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    Q_INIT_RESOURCE(resources);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(298, 323);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ui->labelindHttp->setText(QString::fromLatin1(endpoints::HomePageUrl));
    ui->Label1->setText(Bracketed(endpoints::AuthorMail));
    const QList<QLabel*> credits = {ui->CreditLabel1, ui->CreditLabel2, ui->CreditLabel3,
                                    ui->CreditLabel4, ui->CreditLabel5, ui->CreditLabel6,
                                    ui->CreditLabel7, ui->CreditLabel8};
    // The six rows with an address: Spanish, Croatian, English, French, Dutch, Polish.
    const QList<QPair<QLabel*, const char*>> mails = {
        {ui->CreditMail1, endpoints::TranslatorMailSpanish},
        {ui->CreditMail2, endpoints::TranslatorMailCroatian},
        {ui->CreditMail3, endpoints::TranslatorMailEnglish},
        {ui->CreditMail4, endpoints::TranslatorMailFrench},
        {ui->CreditMail5, endpoints::TranslatorMailDutch},
        {ui->CreditMail6, endpoints::TranslatorMailPolish}};
    for (const auto& [label, address] : mails)
        label->setText(Bracketed(address));

    // The licence, on the free row under the author.
    auto* licence = new QLabel(QStringLiteral("License: GPL-3.0-or-later"), ui->Panel1);
    licence->setObjectName(QStringLiteral("LicenceLabel"));
    licence->move(ui->AuthorLabel->x(), ui->AuthorLabel->y() + 16);

    for (QLabel* label : ui->Panel1->findChildren<QLabel*>())
        if (label != ui->ProgramIcon)
            label->adjustSize();

    StyleAsLink(ui->labelindHttp);
    ui->labelindHttp->installEventFilter(this);
    m_mailLinks << ui->Label1;
    for (const auto& [label, address] : mails)
        m_mailLinks << label;
    for (QLabel* link : m_mailLinks) {
        StyleAsLink(link);
        link->installEventFilter(this);
    }

    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    boxes::Guarded([this] { FormCreate(); });

    KeepRightOf(ui->Version, ui->ProductName);
    KeepRightOf(ui->Label1, ui->AuthorLabel);
    for (QLabel* credit : credits)
        for (const auto& [mail, address] : mails)
            if (mail->y() == credit->y())
                KeepRightOf(mail, credit);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate() {
    ui->Version->setText(QStringLiteral("Version: ") + GetVersionString());
    ui->Version->adjustSize();
}

void TAboutBox::setUrlOpener(std::function<void(const QUrl&)> opener) {
    m_opener = std::move(opener);
}

void TAboutBox::Open(const QUrl& url) {
    if (m_opener)
        m_opener(url);
}

void TAboutBox::labelindHttpDblClick() {
    Open(QUrl(QString::fromLatin1(endpoints::HomePageUrl)));
}

// Opens a new mail to the address a link shows, without its brackets.
void TAboutBox::MailLinkDblClick(const QLabel* link) {
    QString address = link->text().trimmed();
    if (address.startsWith(QLatin1Char('(')) && address.endsWith(QLatin1Char(')')))
        address = address.mid(1, address.size() - 2);
    Open(QUrl(QStringLiteral("mailto:") + address));
}

void TAboutBox::OKButtonClick() {
    hide();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui->labelindHttp)
            boxes::Guarded([this] { labelindHttpDblClick(); });
        else if (auto* link = qobject_cast<QLabel*>(watched); link && m_mailLinks.contains(link))
            boxes::Guarded([this, link] { MailLinkDblClick(link); });
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::closeEvent(QCloseEvent* event) {
    secondary::CloseByHiding(this, event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    secondary::EnableMainWindowOnHide(event, m_mainWindow);
}

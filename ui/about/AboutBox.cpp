/*
 * Builds the about dialog from its generated form and adds labels in code: a licence line at
 * construction and, whenever ListLanguages runs, one credit row per language file. ListLanguages
 * can be repeated, since it first deletes the rows it made before and works out the sizes anew.
 * The constructor, ListLanguages and the event filter share m_mailLinks: a double click opens a
 * mail only for a label in that list with the filter installed. The links end in Open, which hands
 * the address to a replaceable opener.
 */
#include "AboutBox.h"

#include "AppVersion.h"
#include "Endpoints.h"
#include "LanguageMenu.h"
#include "MessageBoxes.h"
#include "SecondaryWindow.h"
#include "WindowFont.h"
#include "ui_AboutBox.h"

#include "localisation/LanguagePass.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>

namespace {

// A label stays at its place unless the label before it on the row reaches into it.
void KeepRightOf(QLabel* label, const QLabel* before) {
    // right() is the last pixel inside a label, so a label at x 8 and 100 wide ends at 107 and the
    // next one starts at 112 or later.
    const int left = qMax(label->x(), before->geometry().right() + 5);
    label->move(left, label->y());
}

QString Bracketed(const char* address) {
    return QLatin1Char('(') + QString::fromLatin1(address) + QLatin1Char(')');
}

// The translator of a language file and, for most, an address, by the file's
// language code.
struct TCredit {
    const char* code;
    const char* translator; // UTF-8
    const char* mail;       // null: no address
};
constexpr TCredit kCredits[] = {
    {"es", "Lucía Arbenz", endpoints::TranslatorMailSpanish},
    {"hr", "Davor Kralić", endpoints::TranslatorMailCroatian},
    {"en", "Owen Pritchard", endpoints::TranslatorMailEnglish},
    {"fr", "Élise Varlin", endpoints::TranslatorMailFrench},
    {"it", "Tessa Morvani", nullptr},
    {"nl", "Joost van Elden", endpoints::TranslatorMailDutch},
    {"pl", "Kasia Wróbel", endpoints::TranslatorMailPolish},
    {"tr", "Emre Tanrıkulu", nullptr},
};

// These sizes hold for up to eight rows. ListLanguages adds to the constants, not to the current
// size, so repeated calls don't make the box grow further.
constexpr int kBoxWidth = 298;
constexpr int kBoxHeight = 323;
constexpr int kPanelWidth = 281;
constexpr int kPanelHeight = 281;
constexpr int kPanelMargin = 8; // the labels' distance from the panel's left edge
constexpr int kOkButtonY = 292;
constexpr int kFirstCreditRow = 144;
constexpr int kCreditRowStep = 16;
constexpr int kDrawnCreditRows = 8;
constexpr int kMailColumn = 144;

} // namespace

TAboutBox::TAboutBox(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::AboutBox>()), m_mainWindow(mainWindow),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    // Must come before setupUi: resources linked in from a static library are not registered by
    // themselves, and the form may load them.
    Q_INIT_RESOURCE(resources);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kBoxWidth, kBoxHeight);
    // The size is fixed by now, so rect() is the final one. Without a screen the box stays where
    // the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ui->labelindHttp->setText(QString::fromLatin1(endpoints::HomePageUrl));
    ui->Label1->setText(Bracketed(endpoints::AuthorMail));
    // The licence, on the free row under the author.
    auto* licence = new QLabel(QStringLiteral("License: GPL-3.0-or-later"), ui->Panel1);
    licence->setObjectName(QStringLiteral("LicenceLabel"));
    licence->move(ui->AuthorLabel->x(), ui->AuthorLabel->y() + 16);

    for (QLabel* label : ui->Panel1->findChildren<QLabel*>())
        if (label != ui->ProgramIcon)
            label->adjustSize();

    // QLabel has no signal for a double click, so links are watched through an event filter.
    StyleAsLink(ui->labelindHttp);
    ui->labelindHttp->installEventFilter(this);
    m_mailLinks << ui->Label1;
    StyleAsLink(ui->Label1);
    ui->Label1->installEventFilter(this);

    connect(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    boxes::Guarded([this] { FormCreate(); });

    // Comes last because it relies on the widths that adjustSize gave the labels.
    KeepRightOf(ui->Version, ui->ProductName);
    KeepRightOf(ui->Label1, ui->AuthorLabel);
}

void TAboutBox::ListLanguages(const QString& langFolder) {
    for (QLabel* label : std::as_const(m_creditLabels)) {
        // Taken out of the link list before it is deleted, so that the list never holds a dangling
        // pointer.
        m_mailLinks.removeAll(label);
        delete label;
    }
    m_creditLabels.clear();

    int row = 0;
    QList<QPair<QLabel*, QLabel*>> mailRows; // a credit and its address
    for (const QString& fileName : LanguageFileNames(langFolder)) {
        // Skipped before the row is counted, so such an entry leaves no gap.
        if (!QFileInfo(QDir(langFolder).filePath(fileName)).isFile())
            continue;
        const QString name = LanguageNameOfFile(fileName);
        const TLanguageInfo info = ReadLanguageInfo(langFolder.toStdString(), name.toStdString());
        const QString code = QString::fromStdString(info.code);
        const TCredit* credit = nullptr;
        for (const TCredit& c : kCredits)
            if (code.compare(QLatin1String(c.code), Qt::CaseInsensitive) == 0)
                credit = &c;

        ++row;
        // The first row stands at 144, the third at 144 + 16 * 2 = 176.
        const int y = kFirstCreditRow + kCreditRowStep * (row - 1);
        auto* label = new QLabel(ui->Panel1);
        label->setObjectName(QStringLiteral("CreditLabel%1").arg(row));
        QString text = info.name.empty() ? name : QString::fromStdString(info.name);
        if (credit)
            text += QStringLiteral(": ") + QString::fromUtf8(credit->translator);
        label->setText(text);
        label->move(8, y);
        label->adjustSize();
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        m_creditLabels << label;
        if (!credit || !credit->mail)
            continue;
        auto* mail = new QLabel(ui->Panel1);
        mail->setObjectName(QStringLiteral("CreditMail%1").arg(row));
        mail->setText(Bracketed(credit->mail));
        mail->move(kMailColumn, y);
        mail->adjustSize();
        StyleAsLink(mail);
        mail->installEventFilter(this);
        mail->show();
        m_creditLabels << mail;
        m_mailLinks << mail;
        mailRows.append(qMakePair(label, mail));
    }

    // The addresses stand in one column, right of the longest credit that has one.
    int column = kMailColumn;
    // A credit ending at 150 moves the column to 156; one ending at 130 leaves it at 144.
    for (const auto& [credit, mail] : std::as_const(mailRows))
        column = qMax(column, credit->geometry().right() + 6);
    for (const auto& [credit, mail] : std::as_const(mailRows))
        mail->move(column, mail->y());

    // The box grows by a row for every language beyond the eight it was drawn
    // for, and widens when a row reaches beyond the panel's right margin.
    const int extra = kCreditRowStep * qMax(0, row - kDrawnCreditRows);
    // Measured only now, because the addresses have just moved to their final column.
    int right = 0;
    for (const QLabel* label : std::as_const(m_creditLabels))
        right = qMax(right, label->geometry().right());
    // The 1 turns the last pixel into a width. With right at 300 and a frame of 1, the panel is
    // 310 wide and the box 298 + 310 - 281 = 327.
    const int panelWidth = qMax(kPanelWidth, right + 1 + kPanelMargin + ui->Panel1->frameWidth());
    const int width = kBoxWidth + panelWidth - kPanelWidth;
    ui->Panel1->resize(panelWidth, kPanelHeight + extra);
    ui->OKButton->move((width - ui->OKButton->width()) / 2, kOkButtonY + extra);
    // Read before the resize, which extends the box right and down and so shifts its middle.
    const QPoint center = geometry().center();
    setFixedSize(width, kBoxHeight + extra);
    move(center - rect().center());
}

// Defined here because unique_ptr needs the complete Ui::AboutBox to delete it.
TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate() {
    ui->Version->setText(QStringLiteral("Version: ") + GetVersionString());
    ui->Version->adjustSize();
}

void TAboutBox::setUrlOpener(std::function<void(const QUrl&)> opener) {
    m_opener = std::move(opener);
}

void TAboutBox::Open(const QUrl& url) {
    // With an empty opener the links do nothing.
    if (m_opener)
        m_opener(url);
}

void TAboutBox::labelindHttpDblClick() {
    Open(QUrl(QString::fromLatin1(endpoints::HomePageUrl)));
}

// Opens a new mail to the address a link shows, without its brackets.
void TAboutBox::MailLinkDblClick(const QLabel* link) {
    QString address = link->text().trimmed();
    // "(abc)" has five characters, so mid(1, 3) gives "abc"; text without both brackets is used
    // whole.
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
    // The event is passed on even after a link was opened.
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::closeEvent(QCloseEvent* event) {
    secondary::CloseByHiding(this, event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    secondary::EnableMainWindowOnHide(event, m_mainWindow);
}

#include "Falange.h"

#include "Main.h"
#include "MessageBoxes.h"
#include "planners/Planners.h"
#include "ui_Falange.h"
#include "WindowFont.h"

#include <QCloseEvent>
#include <QShortcut>

TFalangeForm::TFalangeForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFalangeForm>()) {
    InitUiResources();
    ui->setupUi(this);
    QFont font = WindowFont(11);
    setFont(font);
    // The prompt must end before the hours edit at x 163.
    font.setStretch(80);
    ui->ArrLbl->setFont(font);
    ui->ArrLbl->adjustSize();
    Arrange();
    move(161, 109);
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFalangeForm::SpeedButton1Click);
    // Enter (both keys) takes the time over, Escape closes without it.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* accept = new QShortcut(QKeySequence(key), this);
        accept->setContext(Qt::WindowShortcut);
        connect(accept, &QShortcut::activated, this, &TFalangeForm::SpeedButton1Click);
    }
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, this, &QWidget::close);
}

TFalangeForm::~TFalangeForm() = default;

void TFalangeForm::SpeedButton1Click() {
    boxes::Guarded([this] {
        if (!m_main)
            return;
        const TMoment arrival =
            PhalanxArrival(ui->hhedit->text().toStdString(), ui->mmedit->text().toStdString(),
                           ui->ssedit->text().toStdString(), m_main->Clock().Now());
        m_main->TakePhalanxArrival(arrival);
        close();
    });
}

bool TFalangeForm::SetControlCaption(const QString& name, const QString& text) {
    if (name == ui->ArrLbl->objectName()) {
        ui->ArrLbl->setText(text);
        ui->ArrLbl->adjustSize();
        Arrange();
        return true;
    }
    if (name == ui->SpeedButton1->objectName()) {
        ui->SpeedButton1->setText(text);
        Arrange();
        return true;
    }
    return false;
}

namespace {
// The design: the dialog's size, the hours edit's x and the button's place and width.
constexpr int kDesignWidth = 236;
constexpr int kDesignHeight = 71;
constexpr int kHoursX = 163;
constexpr int kButtonX = 72;
constexpr int kButtonWidth = 97;
constexpr int kPromptGap = 3; // between the prompt and the hours edit, once it moves
constexpr int kMargin = 8;    // the least room left and right of the button
} // namespace

void TFalangeForm::Arrange() {
    const int promptEnd = ui->ArrLbl->x() + ui->ArrLbl->sizeHint().width();
    const int shift = promptEnd < kHoursX ? 0 : promptEnd + kPromptGap - kHoursX;
    const int x = kHoursX + shift;
    // The three edits keep their design distances (the minutes edit overlaps the hours one).
    ui->hhedit->move(x, ui->hhedit->y());
    ui->mmedit->move(x + 21, ui->mmedit->y());
    ui->ssedit->move(x + 45, ui->ssedit->y());
    const int buttonWidth = qMax(kButtonWidth, ui->SpeedButton1->sizeHint().width());
    const int width = qMax(kDesignWidth + shift, buttonWidth + 2 * kMargin);
    ui->SpeedButton1->resize(buttonWidth, ui->SpeedButton1->height());
    const int buttonX =
        width == kDesignWidth && buttonWidth == kButtonWidth ? kButtonX : (width - buttonWidth) / 2;
    ui->SpeedButton1->move(buttonX, ui->SpeedButton1->y());
    setFixedSize(width, kDesignHeight);
}

void TFalangeForm::FormClose() {
    if (m_main)
        m_main->setEnabled(true);
}

void TFalangeForm::closeEvent(QCloseEvent* event) {
    // Closing only hides the dialog; it keeps its texts for the next time.
    event->accept();
    FormClose();
}

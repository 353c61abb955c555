#include "Falange.h"

#include "Main.h"
#include "MessageBoxes.h"
#include "planners/Planners.h"
#include "ui_Falange.h"

#include <QCloseEvent>
#include <QShortcut>

TFalangeForm::TFalangeForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFalangeForm>()) {
    InitUiResources();
    ui->setupUi(this);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStretch(QFont::SemiCondensed);
    setFont(font);
    // The prompt must end before the hours edit at x 163.
    font.setStretch(80);
    ui->ArrLbl->setFont(font);
    ui->ArrLbl->adjustSize();
    setFixedSize(236, 71);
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
        return true;
    }
    if (name == ui->SpeedButton1->objectName()) {
        ui->SpeedButton1->setText(text);
        return true;
    }
    return false;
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

// The main window's results: the report's text or its records as a table,
// the switch between them beside the colour legend, and the plan's time
// going on (the countdown on the window's clock, and the planner run again
// from now once the send moment has passed).
#include "Main.h"

#include "MainDesign.h"
#include "PlanStrip.h"
#include "RadioGroup.h"
#include "ResultTable.h"
#include "Shortcuts.h"
#include "ui_Main.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

namespace {
// Switches between the report's text and its table, from anywhere in the
// window: the switch's flat buttons take no focus.
QKeySequence ResultViewKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_T);
}
} // namespace

void TFleetMain::BuildResults() {
    const auto button = [this](const char* name) {
        auto* b = new QToolButton(ui->centralwidget);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        MarkShortcut(b, ResultViewKey());
        return b;
    };
    m_widgets.showText = button("ReportShowText");
    m_widgets.showTable = button("ReportShowTable");
    auto* key = new QShortcut(ResultViewKey(), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this] {
        QToolButton* other = ui->RichEdit1->TableShown() ? m_widgets.showText : m_widgets.showTable;
        if (other->isEnabled())
            other->click();
    });
    auto* group = new QButtonGroup(this);
    group->addButton(m_widgets.showText);
    group->addButton(m_widgets.showTable);
    m_widgets.showText->setChecked(true);
    // Only a click chooses; a report without records shows its text while
    // the choice waits for the next one.
    connect(m_widgets.showTable, &QToolButton::clicked, this,
            [this] { ui->RichEdit1->SetTableWanted(true); });
    connect(m_widgets.showText, &QToolButton::clicked, this,
            [this] { ui->RichEdit1->SetTableWanted(false); });
    ui->RichEdit1->SetMomentTexts(&m_seams.momentTexts);
    connect(ui->RichEdit1, &TReportView::tableShownChanged, this, &TFleetMain::UpdateResultSwitch);
    connect(&ui->RichEdit1->Model(), &TReportModel::recordsChanged, this,
            &TFleetMain::UpdateResultSwitch);

    m_widgets.planStrip->SetClock(m_seams.clock);
    connect(m_widgets.planStrip, &TPlanStrip::passedChanged, this, &TFleetMain::UpdateReportNotice);
    connect(m_widgets.planStrip, &TPlanStrip::runAgainRequested, this,
            &TFleetMain::RunAgainFromNow);
    ApplyResultTexts();
}

void TFleetMain::ApplyResultTexts() {
    const auto q = [this](TPlanText text) {
        return QString::fromStdString(m_texts.PlanTexts[text]);
    };
    m_widgets.showText->setText(q(plShowText));
    m_widgets.showTable->setText(q(plShowTable));
    // The table's captions and words follow the texts.
    ui->RichEdit1->SetTexts(&m_texts);
    UpdateResultSwitch();
    AnchorControls();
}

void TFleetMain::UpdateResultSwitch() {
    const bool shown = ui->RichEdit1->TableShown();
    m_widgets.showTable->setEnabled(!ui->RichEdit1->Model().Records().empty());
    (shown ? m_widgets.showTable : m_widgets.showText)->setChecked(true);
}

int TFleetMain::PlaceResultSwitch(int width, int height) {
    if (!m_widgets.showText)
        return width;
    int left = width - 8;
    for (QToolButton* b : {m_widgets.showTable, m_widgets.showText}) {
        const int w = b->sizeHint().width();
        left -= w;
        b->setGeometry(left, height - kLegendHeight, w, kLegendHeight);
    }
    return left;
}

void TFleetMain::RunAgainFromNow() {
    if (m_report.shown == TShownReport::FleetSave) {
        ui->PageControl1->setCurrentWidget(ui->TabSheet1);
        ui->RGPartenza->SetItemIndex(0); // "Immediata"
        BitBtn1Click();
    } else if (m_report.shown == TShownReport::Calculator) {
        ui->PageControl1->setCurrentWidget(ui->TabSheet2);
        ui->RadioButton1->setChecked(true); // leave now
        BitBtn2Click();
    }
}

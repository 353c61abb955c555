#include "PlanStrip.h"

#include "MessageBoxes.h"
#include "PlanReminder.h"
#include "flight/FileIo.h"
#include "localisation/Lingua.h"
#include "planners/Plan.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString TQtCalendarDialog::SaveCalendarName(QWidget* parent, const QString& filter) {
    QString name = QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".ics");
    return name;
}

TPlanStrip::TPlanStrip(QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_copy(new QPushButton(this)),
      m_calendar(new QPushButton(this)), m_recalls(new QCheckBox(this)),
      m_reminder(new TPlanReminder(this)) {
    setObjectName(QStringLiteral("PlanStrip"));
    m_label->setObjectName(QStringLiteral("PlanLabel"));
    m_copy->setObjectName(QStringLiteral("PlanCopy"));
    m_calendar->setObjectName(QStringLiteral("PlanCalendar"));
    m_recalls->setObjectName(QStringLiteral("PlanRecalls"));
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(226, 239, 255));
    setPalette(palette);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_calendar);
    buttons->addWidget(m_recalls);
    buttons->addWidget(m_reminder);
    buttons->addStretch();
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    rows->addWidget(m_label);
    rows->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this, &TPlanStrip::CopyPlan);
    connect(m_calendar, &QPushButton::clicked, this, &TPlanStrip::SaveCalendar);
    connect(m_recalls, &QCheckBox::toggled, this, &TPlanStrip::recallPlansToggled);
    hide();
}

void TPlanStrip::ApplyTexts(const TLingua& texts) {
    m_texts = &texts;
    m_copy->setText(QString::fromStdString(texts.PlanTexts[plCopy]));
    m_calendar->setText(QString::fromStdString(texts.PlanTexts[plCalendar]));
    m_recalls->setText(QString::fromStdString(texts.PlanTexts[plRecallOption]));
    m_reminder->ApplyTexts(texts);
}

void TPlanStrip::ShowPlan(const std::vector<TResultRecord>& records, const IMomentTexts& moments) {
    if (!m_texts)
        return;
    m_plan = RecommendedPlan(records, m_nearest);
    m_planText =
        m_plan ? QString::fromStdString(FormatPlan(*m_plan, *m_texts, moments)) : QString();
    m_calendarText =
        m_plan ? PlanCalendar(*m_plan, *m_texts, moments, QDateTime::currentSecsSinceEpoch())
               : std::string();
    m_label->setText(QString::fromStdString(FormatPlanLine(m_plan, *m_texts, moments)));
    m_copy->setEnabled(m_plan.has_value());
    m_calendar->setEnabled(m_plan.has_value());
    m_reminder->SetPlan(m_plan, m_planText);
    show();
}

void TPlanStrip::Clear() {
    m_plan.reset();
    m_planText.clear();
    m_calendarText.clear();
    m_reminder->SetPlan(std::nullopt, QString());
    hide();
}

bool TPlanStrip::RecallPlansWanted() const {
    return m_recalls->isChecked();
}

void TPlanStrip::SetCalendarDialog(ICalendarDialog* dialog) {
    m_dialog = dialog ? dialog : &m_qtDialog;
}

void TPlanStrip::CopyPlan() {
    if (m_plan)
        QApplication::clipboard()->setText(m_planText);
}

void TPlanStrip::SaveCalendar() {
    if (!m_plan || !m_texts)
        return;
    boxes::Guarded([this] {
        const QString name = m_dialog->SaveCalendarName(
            window(), QString::fromStdString(m_texts->PlanTexts[plCalendarFilter]));
        if (name.isEmpty())
            return;
        ReplaceFileContent(name.toStdString(), m_calendarText);
    });
}

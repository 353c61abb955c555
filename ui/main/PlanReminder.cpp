#include "PlanReminder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace {
constexpr int kDefaultMinutes = 5;
constexpr int kMostMinutes = 24 * 60;
// The timer looks at the clock at least this often, so that a clock put
// forward (or a computer woken from sleep) is noticed soon.
constexpr std::int64_t kLongestWaitMs = 30000;
// A reminder before a moment still comes this late after it (a timer runs a
// little late); later than that it would tell the player to do what is over.
constexpr std::int64_t kLateSeconds = 60;

QString Text(const TLingua* texts, TPlanText key) {
    return texts ? QString::fromStdString(texts->PlanTexts[key]) : QString();
}
} // namespace

TPlanReminder::TPlanReminder(QWidget* parent)
    : QWidget(parent), m_on(new QCheckBox(this)), m_minutes(new QSpinBox(this)),
      m_note(new QLabel(this)) {
    setObjectName(QStringLiteral("PlanReminder"));
    m_on->setObjectName(QStringLiteral("PlanRemind"));
    m_minutes->setObjectName(QStringLiteral("PlanRemindMinutes"));
    m_note->setObjectName(QStringLiteral("PlanRemindNote"));
    m_minutes->setRange(0, kMostMinutes);
    m_minutes->setValue(kDefaultMinutes);
    m_minutes->setEnabled(false);
    m_note->setWordWrap(true);
    m_note->hide();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_on);
    row->addWidget(m_minutes);
    row->addWidget(m_note);
    // As wide as its controls, beside the strip's buttons.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    connect(m_on, &QCheckBox::toggled, this, &TPlanReminder::Toggled);
    connect(m_minutes, &QSpinBox::valueChanged, this, [this] { Arm(); });
    connect(&m_timer, &QTimer::timeout, this, &TPlanReminder::Tick);
}

TPlanReminder::~TPlanReminder() = default;

void TPlanReminder::ApplyTexts(const TLingua& texts) {
    m_texts = &texts;
    m_on->setText(Text(m_texts, plRemind));
    m_minutes->setSuffix(QStringLiteral(" ") + Text(m_texts, plRemindBefore));
    if (!m_note->text().isEmpty())
        m_note->setText(Text(m_texts, plRemindNoService));
}

void TPlanReminder::SetPlan(const std::optional<TResultRecord>& plan, const QString& planText) {
    m_plan = plan;
    m_planText = planText;
    Arm();
}

void TPlanReminder::SetClock(const IClock* clock) {
    m_clock = clock ? clock : &m_systemClock;
    Arm();
}

void TPlanReminder::SetNotifications(INotifications* notifications) {
    m_notifications = notifications;
}

INotifications& TPlanReminder::Notifications() {
    if (m_notifications)
        return *m_notifications;
    // The bus is not touched before a reminder is first turned on.
    if (!m_desktop)
        m_desktop = std::make_unique<TDBusNotifications>();
    return *m_desktop;
}

bool TPlanReminder::IsOn() const {
    return m_on->isChecked();
}

int TPlanReminder::Minutes() const {
    return m_minutes->value();
}

QString TPlanReminder::Note() const {
    return m_note->text();
}

std::int64_t TPlanReminder::Now() const {
    return MomentToSeconds(m_clock->Now());
}

std::vector<TPlanReminder::TEvent> TPlanReminder::Events() const {
    std::vector<TEvent> events;
    if (!m_plan)
        return events;
    events.push_back({plEventSend, MomentToSeconds(m_plan->departure), true});
    if (m_plan->recall)
        events.push_back({plEventRecall, MomentToSeconds(*m_plan->recall), true});
    if (m_plan->returnMoment)
        events.push_back({plEventHome, MomentToSeconds(*m_plan->returnMoment), false});
    return events;
}

void TPlanReminder::Toggled(bool on) {
    m_minutes->setEnabled(on);
    if (on) {
        // Told at once when nothing would show the reminders, not when the
        // moment to send has come.
        QPointer<TPlanReminder> self(this);
        Notifications().Probe([self](bool answers) {
            if (self && !answers)
                self->SayNoService();
        });
    }
    Arm();
}

void TPlanReminder::Arm() {
    if (IsOn()) {
        // A moment that has passed is no longer worth a notification; one
        // whose reminder is due already is reminded of at once.
        const std::int64_t now = Now();
        for (const TEvent& event : Events())
            if (event.at <= now)
                m_done.insert({event.summary, event.at});
    }
    Tick();
}

void TPlanReminder::Tick() {
    m_timer.stop();
    if (!IsOn())
        return;
    const std::int64_t now = Now();
    const std::int64_t before = std::int64_t(Minutes()) * 60;
    for (const TEvent& event : Events()) {
        const std::pair<int, std::int64_t> key{event.summary, event.at};
        if (m_done.count(key) || now < (event.before ? event.at - before : event.at))
            continue;
        m_done.insert(key);
        // The clock passed the moment itself unseen (the computer slept):
        // a reminder to send now would be wrong.
        if (event.before && now > event.at + kLateSeconds)
            continue;
        Notify(event, now);
    }
    Schedule();
}

void TPlanReminder::Schedule() {
    const std::int64_t now = Now();
    const std::int64_t before = std::int64_t(Minutes()) * 60;
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (const TEvent& event : Events())
        if (!m_done.count({event.summary, event.at}))
            next = std::min(next, event.before ? event.at - before : event.at);
    if (next == std::numeric_limits<std::int64_t>::max())
        return;
    m_timer.start(int(std::clamp<std::int64_t>((next - now) * 1000, 0, kLongestWaitMs)));
}

void TPlanReminder::Notify(const TEvent& event, std::int64_t now) {
    QString body = m_planText;
    if (event.before) {
        const std::int64_t left = (event.at - now + 59) / 60; // whole minutes, rounded up
        body = left > 0 ? Text(m_texts, plRemindIn)
                              .replace(QStringLiteral("%1"), QString::number(left))
                              .replace(QStringLiteral("%2"), m_planText)
                        : Text(m_texts, plRemindNow).replace(QStringLiteral("%1"), m_planText);
    }
    QPointer<TPlanReminder> self(this);
    Notifications().Show(Text(m_texts, event.summary), body, [self] {
        if (self)
            self->SayNoService();
    });
}

void TPlanReminder::SayNoService() {
    m_note->setText(Text(m_texts, plRemindNoService));
    m_note->show();
}

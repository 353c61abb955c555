#include "FleetInputs.h"

#include "MessageBoxes.h"
#include "SpinEdit.h"
#include "flight/IntText.h"
#include "flight/Mission.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace {
const QString NumericWarning = QStringLiteral("Attenzione !!! Usa solo valori numerici");

// Text a paste may put into a count: digits only.
bool IsWholeNumberText(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The editing keys every line edit knows; they type nothing of their own.
bool IsEditingKey(const QKeyEvent* key) {
    for (const QKeySequence::StandardKey standard :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
          QKeySequence::Redo})
        if (key->matches(standard))
            return true;
    return false;
}

} // namespace

TFleetInputs::TFleetInputs(TFleet& fleet, TNewShips& newShips, const TControls& controls,
                           QObject* parent)
    : QObject(parent), m_fleet(fleet), m_newShips(newShips), m_controls(controls),
      m_warning(NumericWarning) {
    for (QLineEdit* edit : m_controls.counts)
        edit->installEventFilter(this);
    for (QLineEdit* edit : m_controls.newCounts)
        edit->installEventFilter(this);
    for (int kind = 1; kind <= kAllShipKinds; ++kind) {
        if (kind == kShipKinds)
            continue; // FlottaEd12 commits on every change
        connect(CountEdit(kind), &QLineEdit::textEdited, this,
                [this, kind] { m_pending[kind - 1] = true; });
    }
    connect(m_controls.counts[kShipKinds - 1], &QLineEdit::textChanged, this,
            &TFleetInputs::FlottaEd12Change);
    connect(m_controls.combustion, &TSpinEdit::valueChanged, this, &TFleetInputs::SpinEdit2Change);
    connect(m_controls.impulse, &TSpinEdit::valueChanged, this, &TFleetInputs::SpinEdit3Change);
    connect(m_controls.hyperspace, &TSpinEdit::valueChanged, this, &TFleetInputs::SpinEdit4Change);
    connect(m_controls.clear, &QAbstractButton::clicked, this, &TFleetInputs::SpeedButton3Click);
}

bool TFleetInputs::CheckNumericKey(QChar key) {
    return CheckNumericKey(key, NumericWarning);
}

bool TFleetInputs::CheckNumericKey(QChar key, const QString& warning) {
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8))
        return true;
    boxes::ShowWarning(warning, QStringLiteral("Warning"));
    return false;
}

void TFleetInputs::SetWarningText(const QString& text) {
    m_warning = text.isEmpty() ? NumericWarning : text;
}

QLineEdit* TFleetInputs::CountEdit(int kind) const {
    return kind > kShipKinds ? m_controls.newCounts[kind - kShipKinds - 1]
                             : m_controls.counts[kind - 1];
}

bool TFleetInputs::CommitPending() {
    bool committed = true;
    for (int kind = 1; kind <= kAllShipKinds; ++kind) {
        if (m_pending[kind - 1] && !CommitCount(kind))
            committed = false;
    }
    return committed;
}

bool TFleetInputs::CommitCount(int kind) {
    m_pending[kind - 1] = false;
    bool committed = false;
    boxes::Guarded([&] {
        const QString text = CountEdit(kind)->text();
        const std::optional<std::int32_t> read = TryStrToInt(text.toStdString());
        const std::int32_t largest = LargestShipCount(m_fleet, kind, Rules());
        // Digits beyond a 32-bit number are a count too large, not a text
        // that is no count.
        if ((!read && !text.isEmpty() && IsWholeNumberText(text)) || (read && *read > largest)) {
            RefuseCount(kind, largest);
            return;
        }
        const std::int32_t count = read.value_or(0);
        if (kind > kShipKinds)
            m_newShips.Count(kind) = count;
        else
            SetShipCount(m_fleet, kind, count, Rules());
        committed = true;
    });
    return committed;
}

void TFleetInputs::RefuseCount(int kind, std::int32_t largest) {
    const TLingua& texts = m_texts ? *m_texts : BuiltInTexts();
    const QString name = QString::fromStdString(ShipName(texts, kind)).trimmed();
    QString message = QString::fromStdString(texts.WindowTexts[wtTooManyShips]);
    if (message.isEmpty())
        message = QString::fromStdString(BuiltInTexts().WindowTexts[wtTooManyShips]);
    boxes::ShowWarning(message.arg(name, QString::number(largest)), QStringLiteral("Warning"));
    const std::int32_t kept = kind > kShipKinds ? m_newShips.Count(kind) : Ship(m_fleet, kind).Count;
    const QSignalBlocker block(CountEdit(kind));
    CountEdit(kind)->setText(QString::number(kept));
}

void TFleetInputs::ShowFleet() {
    m_pending.fill(false);
    for (int kind = 1; kind <= kShipKinds; ++kind)
        m_controls.counts[kind - 1]->setText(QString::number(Ship(m_fleet, kind).Count));
    for (int kind = kShipKinds + 1; kind <= kAllShipKinds; ++kind)
        m_controls.newCounts[kind - kShipKinds - 1]->setText(
            QString::number(m_newShips.Count(kind)));
    m_controls.combustion->setValue(m_fleet.CombustionLevel);
    m_controls.impulse->setValue(m_fleet.ImpulseLevel);
    m_controls.hyperspace->setValue(m_fleet.HyperspaceLevel);
}

bool TFleetInputs::eventFilter(QObject* watched, QEvent* event) {
    int kind = 0;
    if (const auto found = std::find(m_controls.counts.begin(), m_controls.counts.end(), watched);
        found != m_controls.counts.end())
        kind = static_cast<int>(found - m_controls.counts.begin()) + 1;
    if (const auto found =
            std::find(m_controls.newCounts.begin(), m_controls.newCounts.end(), watched);
        found != m_controls.newCounts.end())
        kind = static_cast<int>(found - m_controls.newCounts.begin()) + kShipKinds + 1;
    if (kind == 0)
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        // FlottaEdKeyPress: every typed character passes the filter; keys
        // that type nothing (focus moves, arrows, Delete) are not characters.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEditingKey(key))
            return false;
        // Enter runs the planner as in every other input; Escape does nothing.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit runRequested();
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return true;
        if (key->matches(QKeySequence::Paste)) {
            // A paste is typing all at once: whole-number text goes in, any
            // other text gets the warning and stays out.
            if (IsWholeNumberText(QGuiApplication::clipboard()->text()))
                return false;
            boxes::ShowWarning(m_warning, QStringLiteral("Warning"));
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete || key->text().isEmpty())
            return false;
        for (const QChar c : key->text()) {
            if (!CheckNumericKey(c, m_warning))
                return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut && kind != kShipKinds) {
        // Only a move to another control commits, not the window losing focus.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (kind > kShipKinds)
                NewShipExit(kind);
            else
                FlottaEdExit(kind);
        }
    }
    return false;
}

void TFleetInputs::FlottaEdExit(int kind) {
    CommitCount(kind);
}

void TFleetInputs::NewShipExit(int kind) {
    CommitCount(kind);
}

void TFleetInputs::FlottaEd12Change() {
    CommitCount(kShipKinds);
}

void TFleetInputs::ReapplyLevels() {
    for (int kind = 1; kind <= kShipKinds; ++kind) {
        if (Ship(m_fleet, kind).Count != 0)
            SetShipCount(m_fleet, kind, Ship(m_fleet, kind).Count, Rules());
    }
}

void TFleetInputs::SpinEdit2Change() {
    boxes::Guarded([this] {
        m_fleet.CombustionLevel = m_controls.combustion->value();
        m_fleet.FleetSpeed = 0;
        ReapplyLevels();
    });
}

void TFleetInputs::SpinEdit3Change() {
    boxes::Guarded([this] {
        m_fleet.FleetSpeed = 0;
        m_fleet.ImpulseLevel = m_controls.impulse->value();
        ReapplyLevels();
    });
}

void TFleetInputs::SpinEdit4Change() {
    boxes::Guarded([this] {
        m_fleet.FleetSpeed = 0;
        m_fleet.HyperspaceLevel = m_controls.hyperspace->value();
        ReapplyLevels();
    });
}

void TFleetInputs::SpeedButton3Click() {
    m_pending.fill(false);
    boxes::Guarded([this] {
        for (QLineEdit* edit : m_controls.counts)
            edit->setText(QStringLiteral("0"));
        for (int kind = 1; kind <= kShipKinds; ++kind)
            SetShipCount(m_fleet, kind, 0);
        for (QLineEdit* edit : m_controls.newCounts)
            edit->setText(QStringLiteral("0"));
        m_newShips = TNewShips{};
    });
}

// The main window's universe strip: mission kind, hold time and the counts
// of the current rules' three kinds.
#include "Main.h"

#include "MainDesign.h"
#include "UniverseForm.h"
#include "flight/Universe.h"
#include "ui_Main.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

void TFleetMain::BuildUniverseStrip() {
    m_strip = new QWidget(ui->centralwidget);
    m_strip->setObjectName(QStringLiteral("UniverseStrip"));
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    m_missionLabel = new QLabel(m_strip);
    m_missionLabel->setObjectName(QStringLiteral("MissionLabel"));
    m_mission = new QComboBox(m_strip);
    m_mission->setObjectName(QStringLiteral("MissionBox"));
    m_mission->addItems({QString(), QString(), QString()});
    // Its width follows the items of each language, not those it was first
    // shown with.
    m_mission->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_mission->setFixedHeight(21);
    m_holdLabel = new QLabel(m_strip);
    m_holdLabel->setObjectName(QStringLiteral("HoldLabel"));
    m_hold = new QSpinBox(m_strip);
    m_hold->setObjectName(QStringLiteral("HoldEdit"));
    m_hold->setRange(0, kMaxHoldHours);
    m_hold->setFixedSize(44, 21);
    row->addWidget(m_missionLabel);
    row->addWidget(m_mission);
    row->addSpacing(8);
    row->addWidget(m_holdLabel);
    row->addWidget(m_hold);
    row->addSpacing(8);
    for (int i = 0; i < kAllShipKinds - kShipKinds; ++i) {
        const QString number = QString::number(kShipKinds + 1 + i);
        m_newLabels[i] = new QLabel(m_strip);
        m_newLabels[i]->setObjectName(QStringLiteral("NewShipLabel") + number);
        m_newCounts[i] = new QLineEdit(QStringLiteral("0"), m_strip);
        m_newCounts[i]->setObjectName(QStringLiteral("FlottaEd") + number);
        m_newCounts[i]->setFixedSize(40, 21);
        row->addWidget(m_newLabels[i]);
        row->addWidget(m_newCounts[i]);
    }
    row->addStretch(1);
    // The new counts follow FlottaEd12; mission and hold time close the
    // fleet and technology inputs.
    QWidget* previous = ui->FlottaEd12;
    for (QLineEdit* edit : m_newCounts) {
        setTabOrder(previous, edit);
        previous = edit;
    }
    setTabOrder(ui->SpinEdit4, m_mission);
    setTabOrder(m_mission, m_hold);
    m_strip->hide();
    ApplyStripTexts();
}

void TFleetMain::ApplyStripTexts() {
    const auto& t = Texts.UniverseFormTexts;
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    m_missionLabel->setText(q(t[ufMission]));
    m_mission->setItemText(0, q(t[ufMissionPeaceful]));
    m_mission->setItemText(1, q(t[ufMissionWar]));
    m_mission->setItemText(2, q(t[ufMissionHolding]));
    m_holdLabel->setText(q(t[ufHoldHours]));
    for (int i = 0; i < kAllShipKinds - kShipKinds; ++i)
        m_newLabels[i]->setText(q(ShipName(Texts, kShipKinds + 1 + i)));
}

bool TFleetMain::UniverseStripShown() const {
    return m_strip && !m_strip->isHidden();
}

void TFleetMain::ShowUniverseStrip() {
    const TUniverse& universe = m_universeForm->Universe();
    const bool current = universe.rules == TRules::Current;
    for (int i = 0; i < kAllShipKinds - kShipKinds; ++i) {
        m_newLabels[i]->setVisible(current);
        m_newCounts[i]->setVisible(current);
    }
    const bool show = !IsClassicUniverse(universe);
    if (show == UniverseStripShown())
        return;
    m_strip->setVisible(show);
    const int target = height() + (show ? kStripHeight : -kStripHeight);
    ui->centralwidget->setMinimumSize(MinimumClientSize());
    // The window's own minimum follows before it may shrink.
    layout()->activate();
    resize(width(), target);
    AnchorControls();
}

TMission TFleetMain::Mission() const {
    if (!UniverseStripShown())
        return TMission::Peaceful;
    switch (m_mission->currentIndex()) {
    case 1:
        return TMission::War;
    case 2:
        return TMission::Holding;
    default:
        return TMission::Peaceful;
    }
}

std::int32_t TFleetMain::HoldHours() const {
    return UniverseStripShown() ? m_hold->value() : 0;
}

// The main window's universe strip: mission kind, hold time and the counts
// of the current rules' three kinds.
#include "Main.h"

#include "InputNote.h"
#include "MainDesign.h"
#include "UniverseForm.h"
#include "WindowMemory.h"
#include "flight/Universe.h"
#include "ui_Main.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <iterator>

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
    // One item per mission kind, in the table's order: the index that
    // kestrovia.ini keeps is the kind's place there.
    for (std::size_t i = 0; i < std::size(kMissionKinds); ++i)
        m_mission->addItem(QString());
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
    // The ships a mission needs are told as it is chosen, not after a
    // search: a note under the box, in the window's language.
    auto* note = new TInputNote(this);
    note->setObjectName(QStringLiteral("MissionNote"));
    connect(m_mission, &QComboBox::activated, this, [this, note](int index) {
        if (index < 0 || index >= int(std::size(kMissionKinds)))
            return;
        std::int32_t counts[kAllShipKinds] = {};
        for (int kind = 1; kind <= kAllShipKinds; ++kind)
            counts[kind - 1] =
                kind <= kShipKinds ? Fleet.Ships[kind - 1].Count : NewShips.Count(kind);
        const TShipNeed need = MissingShips(kMissionKinds[index].mission, counts);
        if (need == TShipNeed::None) {
            note->hide();
            return;
        }
        const int text = ufNeedCollector + static_cast<int>(need) - 1;
        note->ShowFor(m_mission, m_mission->currentText(),
                      QString::fromStdString(Texts.UniverseFormTexts[text]));
    });
    setTabOrder(ui->SpinEdit4, m_mission);
    setTabOrder(m_mission, m_hold);
    m_strip->hide();
    ApplyStripTexts();
}

void TFleetMain::ApplyStripTexts() {
    const auto& t = Texts.UniverseFormTexts;
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    m_missionLabel->setText(q(t[ufMission]));
    for (std::size_t i = 0; i < std::size(kMissionKinds); ++i)
        m_mission->setItemText(int(i), q(MissionText(Texts, kMissionKinds[i].mission)));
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
    // A maximized window keeps filling the screen: the pane makes the room.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(width(), target);
    KeepWithinScreen(*this);
    AnchorControls();
}

TMission TFleetMain::Mission() const {
    if (!UniverseStripShown())
        return TMission::Peaceful;
    const int index = m_mission->currentIndex();
    if (index < 0 || index >= int(std::size(kMissionKinds)))
        return TMission::Peaceful;
    return kMissionKinds[index].mission;
}

std::int32_t TFleetMain::HoldHours() const {
    return UniverseStripShown() ? m_hold->value() : 0;
}

// The main window's way to the universe map: a menu entry that opens the
// map window, and the planet or moon picked there as the departure.
#include "Main.h"

#include "QtText.h"
#include "UniverseMapForm.h"
#include "ui_Main.h"

#include <QMenuBar>

void TFleetMain::BuildUniverseMap() {
    m_mapForm = new TUniverseMapForm(m_folders.Data, ConfigurationPath(), this);
    m_mapForm->SetClock(m_clock);
    m_mapAction = new QAction(this);
    m_mapAction->setObjectName(QStringLiteral("Mappa1"));
    ui->MainMenu1->addAction(m_mapAction);
    connect(m_mapAction, &QAction::triggered, this, &TFleetMain::Mappa1Click);
    connect(m_mapForm, &TUniverseMapForm::homePicked, this, &TFleetMain::TakeHomePlace);
    ApplyMapTexts();
}

void TFleetMain::ApplyMapTexts() {
    // Plain text: an & in a translation is no shortcut mark.
    m_mapAction->setText(Q(Texts.MapTexts[mpMenu]).replace('&', QLatin1String("&&")));
    m_mapForm->ApplyTexts(Texts);
}

void TFleetMain::Mappa1Click() {
    m_mapForm->SetClock(m_clock);
    if (!m_mapLoaded) {
        // Read when first wanted, on the map window's own thread.
        m_mapLoaded = true;
        m_mapForm->LoadStored();
    }
    m_mapForm->show();
    m_mapForm->raise();
    m_mapForm->activateWindow();
}

void TFleetMain::TakeHomePlace(const THomePlace& place) {
    ui->Edit1->setText(QString::number(place.galaxy));
    ui->Edit2->setText(QString::number(place.system));
    ui->Edit3->setText(QString::number(place.position));
    TakeShownHomePlanet();
}

#include "Main.h"
#include "Falange.h"
#include "about.h"
#include "updateform.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrovia"));
    // One look everywhere: the windows are laid out at fixed pixel positions.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The windows, in this order; all live until the program ends.
    TFleetMain fleetMain;
    TAboutBox aboutBox(&fleetMain);
    aboutBox.setAttribute(Qt::WA_QuitOnClose, false);
    TUpdate update(&fleetMain);
    update.setAttribute(Qt::WA_QuitOnClose, false);
    TFalangeForm falangeForm;
    falangeForm.SetMainWindow(&fleetMain);

    fleetMain.SetAboutBox(&aboutBox);
    fleetMain.SetUpdateWindow(&update);
    fleetMain.SetFalangeForm(&falangeForm);

    fleetMain.show(); // FormShow runs here, once
    return app.exec();
}

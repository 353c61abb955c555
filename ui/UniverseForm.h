#pragma once
// The universe dialog: every setting of the universe the fleet flies in
// (rules, size, donut, fleet speeds, deuterium factor, the player's class and
// bonuses, lifeform bonuses per ship kind). It keeps the universe for the
// whole run, reads it from kestrovia.ini's [Universe] section at start-up and
// writes it there when the player confirms with OK.

#include "flight/Universe.h"
#include "localisation/Lingua.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string_view>

namespace Ui {
class TUniverseForm;
}
class QWidget;

class TUniverseForm : public QDialog {
    Q_OBJECT
  public:
    explicit TUniverseForm(QWidget* parent = nullptr);
    ~TUniverseForm() override;

    // kestrovia.ini; OK writes nothing while it is empty.
    void SetConfigurationPath(const QString& iniPath) { m_iniPath = iniPath; }
    QString ConfigurationPath() const { return m_iniPath; }

    // The captions, the items of the two choices and the ship names of the
    // lifeform table, from the text table; the choices keep their selection.
    void ApplyTexts(const TLingua& texts);

    // Reads [Universe] of kestrovia.ini and shows it. A value that cannot be
    // read keeps its default and is reported in the error box.
    void LoadFromIni();

    // The universe last loaded or confirmed with OK.
    const TUniverse& Universe() const { return m_universe; }
    // Takes a universe as the dialog's own and shows it in the inputs.
    void ShowUniverse(const TUniverse& universe);

    // The universe the inputs hold. Throws EKestrovia naming the first
    // setting that cannot be read or is out of range, after giving its input
    // the focus.
    TUniverse ReadInputs();

    // Handlers.
    void OkButtonClick();     // checks, writes kestrovia.ini, closes
    void CancelButtonClick(); // closes; the inputs return to Universe()

    // The text an input shows for one setting of a universe (the choice's
    // item, yes or no, the number), as the change list of an import names it.
    QString DisplayText(std::string_view key, const TUniverse& universe) const;
    // The caption of the input of one setting.
    QString SettingCaption(std::string_view key) const;

  public slots:
    void reject() override;

  private:
    void FillInputs(const TUniverse& universe);
    void FitToContents();

    std::unique_ptr<Ui::TUniverseForm> ui;
    TLingua m_texts;
    TUniverse m_universe;
    QString m_iniPath;
};

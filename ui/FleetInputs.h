#pragma once
// The fleet box and the technology box of the main window: the key filter of
// the twelve fleet edits, the commits of counts and drive levels into the
// fleet, the clear button, and showing a fleet's counts and levels.

#include "flight/Interfaccia.h"
#include "flight/NewShips.h"
#include "flight/Universe.h"
#include "localisation/Lingua.h"

#include <QObject>
#include <QString>

#include <array>

class QAbstractButton;
class QLineEdit;
class TSpinEdit;

class TFleetInputs final : public QObject {
    Q_OBJECT
  public:
    struct TControls {
        std::array<QLineEdit*, kShipKinds> counts{}; // FlottaEd1 .. FlottaEd12
        TSpinEdit* combustion = nullptr;             // SpinEdit2
        TSpinEdit* impulse = nullptr;                // SpinEdit3
        TSpinEdit* hyperspace = nullptr;             // SpinEdit4
        QAbstractButton* clear = nullptr;            // SpeedButton4
        // FlottaEd13 .. FlottaEd15: the current rules' three kinds.
        std::array<QLineEdit*, kAllShipKinds - kShipKinds> newCounts{};
    };

    // Connects the controls to their handlers; the fleet and the controls
    // outlive this object.
    TFleetInputs(TFleet& fleet, TNewShips& newShips, const TControls& controls,
                 QObject* parent = nullptr);

    // The key filter's test: true for digits and backspace, otherwise the
    // warning box and false.
    static bool CheckNumericKey(QChar key);
    static bool CheckNumericKey(QChar key, const QString& warning);
    // The warning's text in the language in use (empty: the built-in one).
    void SetWarningText(const QString& text);
    // The text table that names the kinds in the message of a refused
    // count; it outlives this object.
    void SetTexts(const TLingua* texts) { m_texts = texts; }
    // The universe whose rules set how many ships a count may be; it
    // outlives this object. Without one the classic rules hold.
    void SetUniverse(const TUniverse* universe) { m_universe = universe; }

    // The fleet's counts and drive levels in the edits and spin edits.
    void ShowFleet();

    // Commits every count typed since its edit was last committed, as
    // leaving the edit does; whatever reads or writes the fleet runs this
    // first. False when a count was refused (the fleet keeps the old one).
    bool CommitPending();

    // Handlers, named after control and event.
    void FlottaEdExit(int kind); // FlottaEd1Exit .. FlottaEd11Exit
    void FlottaEd12Change();
    void NewShipExit(int kind); // FlottaEd13Exit .. FlottaEd15Exit, kind 13..15
    void SpinEdit2Change();
    void SpinEdit3Change();
    void SpinEdit4Change();
    void SpeedButton3Click(); // clear the fleet (button SpeedButton4)

  signals:
    // Enter in a count edit: the planner of the page in view runs.
    void runRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Every present kind again with the drive levels now in the fleet.
    void ReapplyLevels();
    // Commits the count of one kind (1 to 15) from its edit. A count the
    // fleet cannot hold is refused with a message: the fleet keeps its count
    // and the edit shows it again.
    bool CommitCount(int kind);
    void RefuseCount(int kind, std::int32_t largest);
    QLineEdit* CountEdit(int kind) const;
    TRules Rules() const { return m_universe ? m_universe->rules : TRules::Classic; }

    TFleet& m_fleet;
    TNewShips& m_newShips;
    TControls m_controls;
    QString m_warning;
    const TLingua* m_texts = nullptr;
    const TUniverse* m_universe = nullptr;
    // Kinds typed into and not yet committed; kind k is m_pending[k - 1].
    std::array<bool, kAllShipKinds> m_pending{};
};

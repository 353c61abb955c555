#pragma once
// The two planners: the fleet-save search ("FleetSave" tab) and the flight
// time calculator ("Calcolo tempi" tab). They take the window's inputs as
// plain values and write their report through the seams.

#include "flight/Interfaccia.h"
#include "flight/Moments.h"
#include "localisation/Lingua.h"
#include "report/MomentTexts.h"
#include "report/ReportPane.h"

#include <cstdint>
#include <functional>
#include <string>

// What a planner reads and writes besides its own inputs.
struct TPlannerContext {
    TFleet& fleet; // home coordinates are stored into it
    const TLingua& texts;
    const IClock& clock;
    const IMomentTexts& moments;
    IReportPane& pane;
    // Caption of the solution counter label (Label10 / Label13).
    std::function<void(const std::string&)> showSolutions;
};

struct TFleetSaveInput {
    std::string galaxy, system, planet; // Edit1..Edit3 as typed
    int departureItem = 0;              // RGPartenza: 0 leaves now, any other index later
    TMoment delayedDeparture = 0;       // DateTimePicker3
    TMoment wantedReturn = 0;           // DateTimePicker1
    std::int32_t toleranceMinutes = 30; // SpinEdit1
};

enum class TCalculatorMode { ImmediateDeparture, DelayedDeparture, FixedArrival };

struct TCalculatorInput {
    std::string galaxy, system, planet;                   // Edit1..Edit3
    std::string targetGalaxy, targetSystem, targetPlanet; // Edit4..Edit6
    TCalculatorMode mode = TCalculatorMode::ImmediateDeparture;
    TMoment moment = 0;     // DateTimePicker5: delayed departure or fixed arrival
    bool roundTrip = false; // CheckBox1
};

// Runs the fleet-save search (BitBtn1Click). Throws the program's errors;
// lines written before an error stay.
void RunFleetSaveSearch(const TFleetSaveInput& input, const TPlannerContext& context);

// Runs the flight time calculator (BitBtn2Click).
void RunFlightTimeCalculator(const TCalculatorInput& input, const TPlannerContext& context);

// The phalanx dialog's arithmetic: now + hh:mm:ss as a moment rounded to the
// second. Throws EConvertError, EIntOverflow or ERangeError.
TMoment PhalanxArrival(const std::string& hours, const std::string& minutes,
                       const std::string& seconds, TMoment now);

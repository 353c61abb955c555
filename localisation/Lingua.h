#pragma once
// The text table: the texts that the reports, the fleet labels, the universe
// dialog and the report pane's menu take from the chosen language, with
// built-in Italian defaults.

#include "flight/ShipKinds.h"
#include "flight/Universe.h"

#include <string>

// Entry indices of TLingua::PlannerTexts (section "Main fleet").
enum TPlannerText {
    ptEl1,
    ptNonSelFlotta,
    ptNoSolTrov,
    ptNessuna,
    ptMaxVelFlotta,
    ptDist,
    ptFl1,
    ptFl2,
    ptFl3,
    ptFl4,
    ptDurAR,
    ptGg,
    ptPianPart,
    ptPianBers,
    ptErrTime,
    ptCount
};

// Entry indices of TLingua::ReportTexts (section "interfaccia dcu").
enum TReportText { rtCf, rtMv, rtCc, rtPv, rtPa, rtDv, rtCd, rtDel, rtGg, rtAr, rtCount };

// Entry indices of TLingua::UniverseTexts: the names of the three kinds the
// current rules add (section "Composizione flotta"), then the words of the
// universe line and the recall line (section "Universo").
enum TUniverseText {
    utBattlecruiser,
    utReaper,
    utPathfinder,
    utUniverse,
    utClassicRules,
    utCurrentRules,
    utGalaxies,
    utSystems,
    utDonut,
    utPeaceful,
    utWar,
    utHolding,
    utFleetSpeed,
    utDeuterium,
    utCollector,
    utGeneral,
    utDiscoverer,
    utHalfSteps,
    utTrader,
    utLifeform,
    utHold,
    utHours,
    utRecall,
    utRecallHome,
    utRecallNone,
    // The expedition in the universe line; a coordinate outside the
    // universe: %1 the field, %2 its value, %3 the last one held.
    utExpedition,
    utOutside,
    utDepartureGalaxy,
    utDepartureSystem,
    utDeparturePosition,
    utTargetGalaxy,
    utTargetSystem,
    utTargetPosition,
    utCount
};

// Entry indices of TLingua::UniverseFormTexts: the universe dialog, its
// import and change list (section "Finestra Universo"), the main window's
// mission and hold time inputs (same section), and the menu entry
// that opens the dialog (section "menu").
enum TUniverseFormText {
    ufMenu,
    ufTitle,
    ufRulesGroup,
    ufRules,
    ufClassic,
    ufCurrent,
    ufGalaxies,
    ufSystems,
    ufDonutGalaxies,
    ufDonutSystems,
    ufSpeedGroup,
    ufPeaceful,
    ufWar,
    ufHolding,
    ufDeuterium,
    ufClassGroup,
    ufPlayerClass,
    ufNone,
    ufCollector,
    ufGeneral,
    ufDiscoverer,
    ufTrader,
    ufCollectorBonus,
    ufCombatBonus,
    ufRecyclerBonus,
    ufDeuteriumSaving,
    ufHalfSteps,
    ufLifeformGroup,
    ufLifeformSpeed,
    ufLifeformDeuterium,
    ufImport,
    ufOk,
    ufCancel,
    ufImportFile,
    ufImportAddress,
    ufAddressTitle,
    ufAddressPrompt,
    ufFileFilter,
    ufFetching,
    ufChangesTitle,
    ufChangesHeading,
    ufSetting,
    ufFrom,
    ufTo,
    ufNoChanges,
    ufKept,
    ufApply,
    ufYes,
    ufNo,
    ufMission,
    ufMissionPeaceful,
    ufMissionWar,
    ufMissionHolding,
    ufMissionExpedition,
    ufHoldHours,
    // A setting refused in the dialog: %1 the value, %2 and %3 the range or
    // the decimals.
    ufOutOfRange,
    ufOneDecimal,
    ufDecimals,
    ufNotNumber,
    ufNotWhole,
    // The same for the other faults of a setting's text: %1 the text, and
    // for ufNotChoice %2 the choices.
    ufNotSwitch,
    ufNotChoice,
    ufNotKindValues,
    ufNotShipKind,
    ufKindTwice,
    ufCount
};

// Entry indices of TLingua::PaneTexts (section "Report"): the report pane's
// context menu and its save dialog.
enum TPaneText { pnCopy, pnSelectAll, pnSave, pnTextFilter, pnCsvFilter, pnCount };

// Entry indices of TLingua::WindowTexts (section "Kestrovia", the menu
// entries' in section "menu"): texts of the windows that the language pass
// does not set itself.
enum TWindowText {
    wtNumericWarning, wtClose,
    wtTooManyShips, // %1 the ship kind, %2 the largest count
    wtSaveHint,     // the Save and Load buttons' hints
    wtLoadHint,
    wtMenuSaveFleet, // the "File" menu's entries (section "menu")
    wtMenuLoadFleet,
    wtMenuSaveReport,
    // The fleet files: %1 is the file, %2 the reason.
    wtFleetUnusable, wtLoadFailed, wtSaveFailed,
    // The reason of the two above for a file that holds no fleet.
    wtNotAFleet,
    // A second start on the same data folder (%1).
    wtAlreadyRunning,
    // A close that could not save the fleet.
    wtCloseUnsaved, wtSaveElsewhere, wtQuitUnsaved, wtKeepOpen,
    wtLegendGreen, // the report's legend (section "Report")
    wtLegendMaroon,
    // The title of the fleet inputs' warnings; a drive level (%1 the drive,
    // %2 the level typed, %3 the level kept) and a count (%1 the kind, %2 the
    // count typed, %3 the count kept) that the ships' speed cannot be worked
    // out with.
    wtWarningTitle, wtLevelUnusable, wtCountUnusable,
    // The Save and Load buttons' captions and the fleet files' filter name.
    wtSaveCaption, wtLoadCaption, wtFleetFilter,
    // What the clear button leaves, with %1 the key that undoes it (section
    // "Composizione flotta").
    wtClearUndo,
    // The calculator's legend (section "Report").
    wtLegendBlue, wtLegendRed,
    // Why a file read as a fleet holds none (the %2 of the fleet files'
    // messages); wtFileTooShort's %1 is the size of a record.
    wtFileTooShort, wtKindWithoutSpeed, wtNegativeValue, wtNegativeLevel, wtBlockDamaged,
    wtBlockNegative,
    wtNotRegularFile, // %1 a name that leads to a pipe, a device...
    wtCount
};

// Entry indices of TLingua::TargetLineTexts (section "Main fleet"): the words
// of the fleet-save search's target lines. `pa` labels a departure moment;
// these lines show the moment the fleet is home again, with a label of their
// own, and join their two targets with the word for "or".
enum TTargetLineText { tlReturn, tlOr, tlCount };
// Entry indices of TLingua::RunTexts (section "Main fleet"): what a report
// says about the inputs it was computed for: the departure the fleet-save
// search used, moments already past (%1 the moment), the calculator's trip
// and fixed moment, and the note that the inputs changed after the run.
enum TRunText {
    rnDeparture,
    rnPastDeparture,
    rnPastReturn,
    rnPastArrival,
    rnOneWay,
    rnRoundTrip,
    rnFixedArrival,
    rnFixedReturn,
    rnOtherInputs,
    rnCount
};
// Entry indices of TLingua::UpdateTexts (section "Aggiorna"): the version
// check window.
enum TUpdateText {
    upTitle,
    upYourVersion,
    upLinks,
    upVersionPage,
    upHitCounter,
    upCheck,
    upWorking,
    upCancel,
    upNewVersion, // followed by the version and upAvailable
    upAvailable,
    upLastVersion,
    upNoVersion, // a page without the version information
    upCount
};

// Entry indices of TLingua::WebTexts (section "Web"): the web page's own
// captions and messages.
enum TWebText {
    wbGalaxy,
    wbSystem,
    wbPosition,
    wbPlanners,
    wbMode,
    wbMoment,
    wbResults,
    wbReport,
    wbDownloadCsv,
    wbTargets,
    wbSpeed,
    wbReturn,
    wbDuration,
    wbDeuterium,
    wbMeaning,
    wbSelect,
    wbCopied,
    wbNotCopied,
    wbCorrect,
    wbServerData,
    wbLifeformFormat,
    wbImported,
    wbPaste,
    wbLoading,
    wbNoCore,
    wbMomentFormat,
    wbTheme,
    wbThemeAuto,
    wbThemeLight,
    wbThemeDark,
    wbInstall,
    wbDescription,
    wbCount
};

// Entry indices of TLingua::MapTexts (section "Mappa"): the universe map
// window, its import and its age (%1 the date, %2 the days).
enum TMapText {
    mpMenu,
    mpTitle,
    mpImportAddress,
    mpImportFolder,
    mpAddressPrompt,
    mpFetching,
    mpCancel,
    mpNoMap,
    mpAge,
    mpAgeOne,
    mpAgeToday,
    mpPlayer,
    mpPlaces,
    mpMoon,
    mpUseHome,
    mpAdd,
    mpRename,
    mpRemove,
    mpPlaceName,
    mpPlaceCoordinates,
    mpBadCoordinates,
    mpClose,
    mpCount
};

// Entry indices of TLingua::PlanTexts (section "Piano"): the recommended plan
// of a fleet-save run as what to do (%1.. the moments, speed, targets, the
// difference from the wanted moment and the deuterium), the pieces of the
// difference, the window's and the page's plan strip, the calendar file's
// events, the recall plans listed in the report, the countdown to the send
// moment and the window's results table.
enum TPlanText {
    plRule,
    plSend,       // %1 send, %2 speed, %3 targets, %4 home, %5 difference, %6 deuterium
    plRecallSend, // %1 send, %2 speed, %3 targets, %4 recall, %5 home, %6 difference, %7 deuterium
    plAlso,       // %1 the other target
    plExact,
    plBefore, // %1 how long
    plAfter,
    plHours,
    plMinutes,
    plSeconds,
    plThousands,
    plNone,
    plCopy,
    plCopied,
    plCalendar,
    plCalendarFilter,
    plEventSend,
    plEventRecall,
    plEventHome,
    plRecallOption,
    plRecallHeading,
    // The countdown (%1 as h:mm:ss), the moment passed, running again from
    // now, a calculator line's speed (%1) before its countdown (%2), and what
    // the report says once its send moment has passed.
    plCountdown,
    plSendNow,
    plPassed,
    plRunAgain,
    plAtSpeed,
    plDeparturesPassed,
    plReportPassed,
    // The switch between the report's text and the results table, and the
    // table's columns.
    plShowText,
    plShowTable,
    plColTargets,
    plColSpeed,
    plColDeparture,
    plColRecall,
    plColArrival,
    plColHome,
    plColDifference,
    plColDuration,
    plColDeuterium,
    plColMeaning,
    plCount
};

struct TLingua {
    std::string ShipNames[kShipKinds]; // kind k is ShipNames[k - 1]
    std::string PlannerTexts[ptCount];
    std::string ReportTexts[rtCount];
    std::string UniverseTexts[utCount];
    std::string UniverseFormTexts[ufCount];
    std::string PaneTexts[pnCount];
    std::string WindowTexts[wtCount];
    std::string TargetLineTexts[tlCount];
    std::string RunTexts[rnCount];
    std::string UpdateTexts[upCount];
    std::string WebTexts[wbCount];
    std::string MapTexts[mpCount];
    std::string PlanTexts[plCount];
};

// The mission's name in the window's mission box and the web page's.
const std::string& MissionText(const TLingua& texts, TMission mission);

// The name of ship kind 1 to kAllShipKinds.
const std::string& ShipName(const TLingua& texts, int kind);

// The table filled with the built-in texts (UTF-8).
TLingua BuiltInTexts();

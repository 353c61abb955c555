// The missions by name: what each needs and targets, the deuterium it really
// needs (flight, hold, a deployment's refund, the holds' room) and the
// fleet-save search of a mission that does not come back.

#include "planners/FlightCosts.h"
#include "planners/Planners.h"
#include "planners/SingleFlight.h"
#include "report/Report.h"

#include "support/CoreDoubles.h"
#include "support/PlannerHarness.h"

#include <QtTest>

#include <string>

class TestMissions : public QObject {
    Q_OBJECT

  private slots:
    // The old speed-class words name the missions that kept their places.
    void aliasesReadAsBefore() {
        QCOMPARE(FindMissionKind("peaceful")->mission, TMission::Transport);
        QCOMPARE(FindMissionKind("war")->mission, TMission::Attack);
        QCOMPARE(FindMissionKind("holding")->mission, TMission::AllianceDefence);
        QCOMPARE(FindMissionKind("expedition")->mission, TMission::Expedition);
        QCOMPARE(FindMissionKind("harvest")->mission, TMission::Harvest);
        QVERIFY(FindMissionKind("Harvest") == nullptr);
        QVERIFY(FindMissionKind("") == nullptr);
    }

    void targetsAndReturns() {
        QCOMPARE(MissionKind(TMission::Harvest).targets, unsigned(tkDebrisField));
        QCOMPARE(MissionKind(TMission::Expedition).targets, unsigned(tkExpeditionSlot));
        QCOMPARE(MissionKind(TMission::Colonise).targets, unsigned(tkEmptyPosition));
        QCOMPARE(MissionKind(TMission::MoonDestruction).targets, unsigned(tkMoon));
        for (const TMissionKind& kind : kMissionKinds)
            QCOMPARE(kind.returns, kind.mission != TMission::Deploy);
        QVERIFY(LastTargetPosition(Current(), TMission::Harvest, 0) == kClassicPlanets);
        QVERIFY(LastTargetPosition(Current(), TMission::Expedition, 1) == kExpeditionPosition);
    }

    void shipsAMissionNeeds_data() {
        QTest::addColumn<int>("mission");
        QTest::addColumn<QString>("ships"); // kind=count,...
        QTest::addColumn<int>("missing");   // TShipNeed
        const auto row = [](const char* name, TMission m, const char* ships, TShipNeed need) {
            QTest::newRow(name) << int(m) << ships << int(need);
        };
        row("harvest with large cargos only", TMission::Harvest, "lc=10", TShipNeed::Collector);
        row("harvest with a recycler", TMission::Harvest, "lc=10,rec=1", TShipNeed::None);
        row("harvest with a pathfinder", TMission::Harvest, "pf=1", TShipNeed::None);
        row("espionage with probes", TMission::Espionage, "esp=5", TShipNeed::None);
        row("espionage with a fighter along", TMission::Espionage, "esp=5,lf=1",
            TShipNeed::ProbesOnly);
        row("espionage without ships", TMission::Espionage, "", TShipNeed::ProbesOnly);
        row("moon destruction with a death star", TMission::MoonDestruction, "ds=1,bs=10",
            TShipNeed::None);
        row("moon destruction without", TMission::MoonDestruction, "rip=10", TShipNeed::DeathStar);
        row("colonise with a colony ship", TMission::Colonise, "col=1,lc=2", TShipNeed::None);
        row("colonise without", TMission::Colonise, "lc=2", TShipNeed::ColonyShip);
        row("transport needs nothing", TMission::Transport, "lf=1", TShipNeed::None);
    }
    void shipsAMissionNeeds() {
        QFETCH(int, mission);
        QFETCH(QString, ships);
        QFETCH(int, missing);
        std::int32_t counts[kAllShipKinds] = {};
        for (const QString& item : ships.split(',', Qt::SkipEmptyParts)) {
            const QStringList pair = item.split('=');
            counts[ShipKindOfShortName(pair[0].toStdString()) - 1] = pair[1].toInt();
        }
        QCOMPARE(int(MissingShips(TMission(mission), counts)), missing);
    }

    // The universe line names the speed class a mission flies at, and a
    // mission beyond the classes' own four beside it.
    void universeLineNamesTheClass_data() {
        QTest::addColumn<int>("mission");
        QTest::addColumn<QString>("words");
        QTest::newRow("attack") << int(TMission::Attack) << "missione di guerra velocità x3";
        QTest::newRow("harvest") << int(TMission::Harvest)
                                 << "missione di guerra (Raccolta) velocità x3";
        QTest::newRow("moon destruction") << int(TMission::MoonDestruction)
                                          << "missione di guerra (Distruzione luna) velocità x3";
        QTest::newRow("deploy") << int(TMission::Deploy)
                                << "missione pacifica (Schieramento) velocità x2";
        QTest::newRow("alliance defence")
            << int(TMission::AllianceDefence) << "missione di stazionamento velocità x4";
    }
    void universeLineNamesTheClass() {
        QFETCH(int, mission);
        QFETCH(QString, words);
        TUniverse u = Current();
        u.fleetSpeedPeaceful = 2;
        u.fleetSpeedWar = 3;
        u.fleetSpeedHolding = 4;
        const std::string line = FormatUniverseLine(u, TMission(mission), 0, BuiltInTexts());
        QVERIFY2(line.find(words.toStdString()) != std::string::npos, line.c_str());
    }

    void needsNameTheirShips() {
        QCOMPARE(ShipsOfNeed(TShipNeed::Collector), std::string("rec,pf"));
        QCOMPARE(ShipsOfNeed(TShipNeed::ProbesOnly), std::string("esp"));
        QCOMPARE(ShipsOfNeed(TShipNeed::DeathStar), std::string("ds"));
        QCOMPARE(ShipsOfNeed(TShipNeed::ColonyShip), std::string("col"));
    }

    // Figures players observed in the game, with where they come from.
    void observedRefunds_data() {
        QTest::addColumn<qint64>("flight");
        QTest::addColumn<qint64>("refund");
        // XG-Proyect issue #75 (2016), the game's own behaviour described: a
        // deployment that cost 10,000 deuterium brings 5,000 to the target.
        QTest::newRow("XG-Proyect #75: 10000") << qint64(10000) << qint64(5000);
        // XG-Proyect issue #197 (2017): a deployment's fuel 24, 12 arrives.
        QTest::newRow("XG-Proyect #197: 24") << qint64(24) << qint64(12);
        // An odd figure: the half is rounded down (the game credits whole
        // units).
        QTest::newRow("odd: rounded down") << qint64(25) << qint64(12);
    }
    void observedRefunds() {
        QFETCH(qint64, flight);
        QFETCH(qint64, refund);
        QCOMPARE(flight / kDeployRefundDivisor, refund);
    }

    // A single flight's deuterium by its parts: a deployment gets half its
    // flight back; an expedition's hold is apart from the flight; too small
    // holds are told with what is missing.
    void deuteriumByItsParts() {
        TSingleFlightInput input;
        input.fleet = FleetOf({{kLargeCargo, 10}});
        input.universe = Current();
        input.from = {1, 1, 1};
        input.to = {1, 5, 6};
        input.mission = TMission::Deploy;
        const TLingua texts = BuiltInTexts();
        const TSingleFlight deploy = ComputeSingleFlight(input, texts);
        QCOMPARE(deploy.parts.refund, deploy.parts.flight / 2);
        QCOMPARE(deploy.parts.Needed(), deploy.parts.flight - deploy.parts.refund);
        QCOMPARE(deploy.deuterium, deploy.parts.flight); // what the send takes
        RecordingPane pane;
        WriteSingleFlight(input, deploy, texts, pane);
        QCOMPARE(pane.lines[pane.lines.size() - 2].text,
                 "Deuterio: volo " + std::to_string(deploy.parts.flight) +
                     " - rimborso all'arrivo " + std::to_string(deploy.parts.refund) + " = " +
                     std::to_string(deploy.parts.Needed()));
        QCOMPARE(pane.lines.back().text,
                 std::string("Schieramento: sola andata, la flotta non torna"));

        input.mission = TMission::Expedition;
        input.to = {1, 1, 16};
        input.holdHours = 3;
        const TSingleFlight expedition = ComputeSingleFlight(input, texts);
        QCOMPARE(expedition.parts.hold, 150); // 10 x 50 x 3 / 10
        QCOMPARE(expedition.parts.refund, 0);
        QCOMPARE(expedition.deuterium, expedition.parts.flight + 150);

        // Ten probes hold 50 units: a flight across the galaxies needs more.
        input.fleet = FleetOf({{9, 10}});
        input.mission = TMission::Espionage;
        input.to = {9, 5, 6};
        input.holdHours = 0;
        const TSingleFlight far = ComputeSingleFlight(input, texts);
        QCOMPARE(far.parts.capacity, 50);
        QVERIFY(far.parts.Loaded() > 50);
        RecordingPane warned;
        WriteSingleFlight(input, far, texts, warned);
        QCOMPARE(warned.lines.back().color, clRed);
        QCOMPARE(warned.lines.back().text,
                 "Le stive non contengono il deuterio necessario: ne mancano " +
                     std::to_string(far.parts.Loaded() - 50));
    }

    // Under a deployment the search aims at the arrival, one way, and says
    // so; a transport with the same wanted moment aims at the return.
    void deploymentSearchAimsAtTheArrival() {
        const std::int32_t oneWay = MissionDuration(
            10000, kFullSpeedStep, DifferenceDistance(TDistanceClass::Planets, 1), 1);
        TFleetSaveInput input;
        input.galaxy = "1";
        input.system = "100";
        input.planet = "8";
        input.wantedReturn = Later(oneWay);
        input.toleranceMinutes = 0;
        input.mission = TMission::Deploy;
        TPlannerRun deploy(HeavyFighter(), Current());
        deploy.FleetSave(input);
        QVERIFY(!deploy.error);
        QVERIFY(deploy.HasLineContaining("Schieramento: sola andata, la flotta non torna"));
        QVERIFY(!deploy.records.empty());
        QCOMPARE(deploy.records.front().duration, oneWay);
        QCOMPARE(MomentToSeconds(*deploy.records.front().returnMoment),
                 MomentToSeconds(kNow) + oneWay);

        input.mission = TMission::Transport;
        TPlannerRun transport(HeavyFighter(), Current());
        transport.FleetSave(input);
        QVERIFY(!transport.HasLineContaining("Schieramento"));
        for (const TResultRecord& r : transport.records)
            QVERIFY(r.kind != TResultKind::FleetSave || r.duration != oneWay);
    }
};

QTEST_GUILESS_MAIN(TestMissions)
#include "test_missions.moc"

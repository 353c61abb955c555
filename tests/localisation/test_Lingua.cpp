/*
 * Compares the texts returned by BuiltInTexts() with literal Italian wording and checks that none
 * of them is empty. A data row carries an array name, an index and the expected text; builtInTexts
 * turns the name into one of the three arrays of TLingua and compares that entry as a QString. The
 * rows concentrate on what is easily lost in editing: blanks at either end and accented letters.
 */
#include "localisation/Lingua.h"

#include <QTest>

class TestLingua : public QObject {
    Q_OBJECT

  private slots:
    void builtInTexts_data();
    void builtInTexts();
    void noBuiltInTextIsEmpty();
};

void TestLingua::builtInTexts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cp") << "ShipNames" << 0 << "Nave Cargo Piccola";
    QTest::newRow("nb") << "ShipNames" << 5 << "Nave Da Battaglia";
    QTest::newRow("mn") << "ShipNames" << 11 << "Morte Nera";
    // The blanks at the ends are part of the text, because the next piece is joined on directly:
    // this one becomes "Elaborazione eseguita il 15/12/2026".
    QTest::newRow("el1 trailing blank")
        << "PlannerTexts" << int(ptEl1) << "Elaborazione eseguita il ";
    QTest::newRow("nosoltrov") << "PlannerTexts" << int(ptNoSolTrov)
                               << "Nessuna soluzione trovata...modifica i tempi di arrivo!!!";
    // C3 A0 is à in UTF-8. Written as escapes, it does not depend on the encoding of this source
    // file.
    QTest::newRow("maxvelflotta a grave") << "PlannerTexts" << int(ptMaxVelFlotta)
                                          << QString::fromUtf8("Velocit\xC3\xA0 massima flotta: ");
    QTest::newRow("fl2 blank each end") << "PlannerTexts" << int(ptFl2) << " del ";
    QTest::newRow("fl3 blank each end") << "PlannerTexts" << int(ptFl3) << " e le ";
    QTest::newRow("gg no blanks") << "PlannerTexts" << int(ptGg) << "(gg)";
    QTest::newRow("pianbers") << "PlannerTexts" << int(ptPianBers) << "Pianeta bersaglio: [";
    QTest::newRow("errtime") << "PlannerTexts" << int(ptErrTime)
                             << "Controlla i tempi di partenza e arrivo";
    QTest::newRow("cf") << "ReportTexts" << int(rtCf) << "Composizione Flotta:";
    QTest::newRow("mv two leading blanks")
        << "ReportTexts" << int(rtMv) << QString::fromUtf8("  Max velocit\xC3\xA0: ");
    QTest::newRow("cc no accent") << "ReportTexts" << int(rtCc) << "  Capacita di carico: ";
    QTest::newRow("pv") << "ReportTexts" << int(rtPv) << QString::fromUtf8(" %Velocit\xC3\xA0: ");
    QTest::newRow("gg blank each end") << "ReportTexts" << int(rtGg) << " gg ";
    QTest::newRow("ar") << "ReportTexts" << int(rtAr) << " Arrivo alle ";
}

void TestLingua::builtInTexts() {
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(QString, expected);

    const TLingua texts = BuiltInTexts();
    // A name other than the first two selects ReportTexts, so a new row must spell its array name
    // exactly. The pointer refers into texts, which has to outlive the comparison.
    const std::string* entries = field == "ShipNames"      ? texts.ShipNames
                                 : field == "PlannerTexts" ? texts.PlannerTexts
                                                           : texts.ReportTexts;
    QCOMPARE(QString::fromStdString(entries[index]), expected);
}

void TestLingua::noBuiltInTextIsEmpty() {
    const TLingua texts = BuiltInTexts();
    for (const std::string& s : texts.ShipNames)
        QVERIFY(!s.empty());
    for (const std::string& s : texts.PlannerTexts)
        QVERIFY(!s.empty());
    for (const std::string& s : texts.ReportTexts)
        QVERIFY(!s.empty());
}

QTEST_APPLESS_MAIN(TestLingua)
#include "test_Lingua.moc"

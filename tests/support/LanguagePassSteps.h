#pragma once
// What the language pass must do, written out step by step for the tests:
// a target that records every call, the pass's steps with the values they
// read and their built-in texts, and the checks built on them.

#include "localisation/LanguagePass.h"
#include "localisation/Lingua.h"
#include "support/FileBytes.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

inline QString WindowName(TLanguageWindow w) {
    return w == TLanguageWindow::Main ? "main" : "phalanx";
}

// Records every call of the pass as one line of text.
class TRecordingTarget : public ILanguageTarget {
  public:
    QStringList calls;

    void SetCaption(TLanguageWindow window, const std::string& objectName,
                    const std::string& text) override {
        calls << "caption " + WindowName(window) + " " + Q(objectName) + "=" + Q(text);
    }
    void SetHint(const std::string& objectName, const std::string& text) override {
        calls << "hint " + Q(objectName) + "=" + Q(text);
    }
    void SetWindowTitle(TLanguageWindow window, const std::string& text) override {
        calls << "title " + WindowName(window) + "=" + Q(text);
    }
    void ClearRadioItems(const std::string& groupName) override {
        calls << "clear items " + Q(groupName);
    }
    void AddRadioItem(const std::string& groupName, const std::string& text) override {
        calls << "add item " + Q(groupName) + "=" + Q(text);
    }
    void SelectRadioItem(const std::string& groupName, int index) override {
        calls << "select item " + Q(groupName) + " " + QString::number(index);
    }
    void ClearReport() override { calls << "clear report"; }
    void AddReportLine(const std::string& text) override { calls << "line=" + Q(text); }
};

// One step of the pass: what it does, and the value it reads (section and key
// null for steps that read nothing). Steps starting with "S", "P" or "R" fill
// ShipNames, PlannerTexts or ReportTexts (the number is the entry, from 1) and
// make no call on the windows.
struct TStep {
    const char* action;
    const char* section;
    const char* key;
    const char* builtIn;
};

inline const std::vector<TStep>& Pass() {
    static const std::vector<TStep> steps = {
        {"S1", "Composizione flotta", "cp", "Nave Cargo Piccola"},
        {"S2", "Composizione flotta", "cg", "Nave Cargo Grande"},
        {"S3", "Composizione flotta", "cl", "Caccia Leggero"},
        {"S4", "Composizione flotta", "cpe", "Caccia Pesante"},
        {"S5", "Composizione flotta", "in", "Incrociatore"},
        {"S6", "Composizione flotta", "nb", "Nave Da Battaglia"},
        {"S7", "Composizione flotta", "nc", "Nave Colonizzatrice"},
        {"S8", "Composizione flotta", "nr", "Nave Riciclatrice"},
        {"S9", "Composizione flotta", "ss", "Sonda Spia"},
        {"S10", "Composizione flotta", "bo", "Bombardiere"},
        {"S11", "Composizione flotta", "co", "Corazzata"},
        {"S12", "Composizione flotta", "mn", "Morte Nera"},
        {"caption main Label1", "Kestrovia", "pp", "Pianeta di Partenza"},
        {"hint SpeedButton4", "Composizione flotta", "cancella_hint",
         "Cancella la composizione della flotta"},
        {"caption main GroupBox4", "Composizione flotta", "titolo", "Composizione flotta"},
        {"caption main FlottaLb1", "Composizione flotta", "cp", "Nave Cargo Piccola"},
        {"caption main FlottaLb2", "Composizione flotta", "cg", "Nave Cargo Grande"},
        {"caption main FlottaLb3", "Composizione flotta", "cl", "Caccia Leggero"},
        {"caption main FlottaLb4", "Composizione flotta", "cpe", "Caccia Pesante"},
        {"caption main FlottaLb5", "Composizione flotta", "in", "Incrociatore"},
        {"caption main FlottaLb6", "Composizione flotta", "nb", "Nave Da Battaglia"},
        {"caption main FlottaLb7", "Composizione flotta", "nc", "Nave Colonizzatrice"},
        {"caption main FlottaLb8", "Composizione flotta", "nr", "Nave Riciclatrice"},
        {"caption main FlottaLb9", "Composizione flotta", "ss", "Sonda Spia"},
        {"caption main FlottaLb10", "Composizione flotta", "bo", "Bombardiere"},
        {"caption main FlottaLb11", "Composizione flotta", "co", "Corazzata"},
        {"caption main FlottaLb12", "Composizione flotta", "mn", "Morte Nera"},
        {"caption main GroupBox3", "Tecnologia", "titolo", "Tecnologia"},
        {"caption main Label6", "Tecnologia", "mc", "Motore a combustione"},
        {"caption main Label7", "Tecnologia", "mim", "Motore a impulsi"},
        {"caption main Label8", "Tecnologia", "mip", "Motore iperspazial"},
        {"caption main TabSheet1", "FleetSave", "titoloTab", "FleetSave"},
        {"caption main RGPartenza", "FleetSave", "titolo1", "Partenza"},
        {"caption main GroupBox1", "FleetSave", "titolo2", "Arrivo"},
        {"clear items RGPartenza", nullptr, nullptr, nullptr},
        {"add item RGPartenza", "FleetSave", "imm", "Immediata"},
        {"add item RGPartenza", "FleetSave", "rit", "Ritardata"},
        {"caption main Label2", "FleetSave", "arr1", "Alle ore"},
        {"caption main Label3", "FleetSave", "arr2", "del"},
        {"caption main Label4", "FleetSave", "arr3", "con un errore di"},
        {"caption main Label5", "FleetSave", "arr4", "minuti."},
        {"caption main BitBtn1", "FleetSave", "tasto", "Elabora"},
        {"caption main Label9", "FleetSave", "st", "Soluzioni trovate:"},
        {"caption main TabSheet2", "Calcolo Tempi", "titoloTab", "Calcolo tempi"},
        {"caption main Label11", "Calcolo Tempi", "pa", "Pianeta di arrivo"},
        {"caption main RadioButton1", "Calcolo Tempi", "pi", "Partenza Immediata"},
        {"caption main RadioButton2", "Calcolo Tempi", "pr", "Partenza Ritardata"},
        {"caption main RadioButton3", "Calcolo Tempi", "ap", "Arrivo prefissato"},
        {"caption main CheckBox1", "Calcolo Tempi", "ar", "Andata e Ritorno"},
        {"caption main BitBtn2", "Calcolo Tempi", "tasto", "Elabora"},
        {"caption main Label12", "Calcolo Tempi", "st", "Soluzioni trovate:"},
        {"caption main SpeedButton5", "Calcolo Tempi", "falange", "Flange"},
        {"title phalanx", "Calcolo Tempi", "falange", "Flange"},
        {"caption phalanx ArrLbl", "falange", "arrivo", "Arrivo flotta nemica [hh:mm:ss]"},
        {"caption phalanx SpeedButton1", "falange", "elabora", "Imposta i dati"},
        {"P1", "Main fleet", "el1", "Elaborazione eseguita il "},
        {"P2", "Main fleet", "nonselflotta", "Nessuna flotta selezionata!!!"},
        {"P3", "Main fleet", "nosoltrov",
         "Nessuna soluzione trovata...modifica i tempi di arrivo!!!"},
        {"P4", "Main fleet", "nessuna", "nessuna"},
        {"P5", "Main fleet", "maxvelflotta", "Velocit\u00e0 massima flotta: "},
        {"P6", "Main fleet", "dist", "Distanza: "},
        {"P7", "Main fleet", "fl1", "Ricerco fra le: "},
        {"P8", "Main fleet", "fl2", " del "},
        {"P9", "Main fleet", "fl3", " e le "},
        {"P10", "Main fleet", "fl4", " del "},
        {"P11", "Main fleet", "durAR", "Durata totale viaggio (A/R): "},
        {"P12", "Main fleet", "gg", "(gg)"},
        {"P13", "Main fleet", "pianpart", "Pianeta di partenza: ["},
        {"P14", "Main fleet", "pianbers", "Pianeta bersaglio: ["},
        {"P15", "Main fleet", "errtime", "Controlla i tempi di partenza e arrivo"},
        {"clear report", nullptr, nullptr, nullptr},
        {"line", "Main fleet", "startinfo1", ""},
        {"line", "Main fleet", "startinfo2", ""},
        {"line", "Main fleet", "startinfo3", ""},
        {"line", "Main fleet", "startinfo4", ""},
        {"line", "Main fleet", "startinfo5", ""},
        {"line", "Main fleet", "startinfo6", ""},
        {"line", "Main fleet", "startinfo7", ""},
        {"line", "Main fleet", "startinfo8", ""},
        {"line", "Main fleet", "startinfo9", ""},
        {"line", "Main fleet", "startinfo10", ""},
        {"R1", "interfaccia dcu", "cf", "Composizione Flotta:"},
        {"R2", "interfaccia dcu", "mv", "  Max velocit\u00e0: "},
        {"R3", "interfaccia dcu", "cc", "  Capacita di carico: "},
        {"R4", "interfaccia dcu", "pv", " %Velocit\u00e0: "},
        {"R5", "interfaccia dcu", "pa", " Partenza alle "},
        {"R6", "interfaccia dcu", "dv", " Durata viaggio: "},
        {"R7", "interfaccia dcu", "cd", " Consumo deuterio: "},
        {"R8", "interfaccia dcu", "del", " del "},
        {"R9", "interfaccia dcu", "gg", " gg "},
        {"R10", "interfaccia dcu", "ar", " Arrivo alle "},
        {"caption main File1", "menu", "file", "File"},
        {"caption main Confgurazioni1", "menu", "lingua", "Lingua"},
        {"caption main About1", "menu", "about", "About"},
        {"caption main Exit1", "menu", "esci", "Esci"},
        {"caption main Info1", "menu", "info", "Info"},
        {"caption main Aggiorna1", "menu", "aggiorna", "Aggiorna"},
        {"select item RGPartenza 0", nullptr, nullptr, nullptr},
    };
    return steps;
}

inline bool IsTableEntry(const TStep& s) {
    const char c = s.action[0];
    return (c == 'S' || c == 'P' || c == 'R') && s.action[1] >= '0' && s.action[1] <= '9';
}

// The (section, key) pairs the pass reads, each once.
inline QList<QPair<QString, QString>> PassKeys() {
    QList<QPair<QString, QString>> keys;
    QSet<QString> seen;
    for (const TStep& s : Pass()) {
        if (s.section == nullptr)
            continue;
        const QString id = QString(s.section).toLower() + "/" + QString(s.key).toLower();
        if (!seen.contains(id)) {
            seen.insert(id);
            keys.append(qMakePair(QString(s.section), QString(s.key)));
        }
    }
    return keys;
}

// What the pass must do when every step reads valueOf(step).
template <typename F> inline QStringList ExpectedCalls(F valueOf) {
    QStringList calls;
    for (const TStep& s : Pass()) {
        if (IsTableEntry(s))
            continue;
        calls << (s.section == nullptr ? QString(s.action) : QString(s.action) + "=" + valueOf(s));
    }
    return calls;
}

template <typename F> inline void CheckTexts(const TLingua& texts, F valueOf) {
    for (const TStep& s : Pass()) {
        if (!IsTableEntry(s))
            continue;
        const int entry = QString(s.action + 1).toInt() - 1;
        const std::string& actual = s.action[0] == 'S'   ? texts.ShipNames[entry]
                                    : s.action[0] == 'P' ? texts.PlannerTexts[entry]
                                                         : texts.ReportTexts[entry];
        QVERIFY2(Q(actual) == valueOf(s), s.action);
    }
}

inline void CompareCalls(const QStringList& actual, const QStringList& expected) {
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

inline TLingua Scribbled() {
    TLingua t;
    for (auto& s : t.ShipNames)
        s = "old";
    for (auto& s : t.PlannerTexts)
        s = "old";
    for (auto& s : t.ReportTexts)
        s = "old";
    return t;
}

inline const QString kShippedLanguages = QStringLiteral(KESTROVIA_SOURCE_DIR "/lang");

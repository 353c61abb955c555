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
// make no call on the windows. The values' keys and built-in texts are the
// text table's rows.
struct TStep {
    std::string action;
    const char* section = nullptr;
    const char* key = nullptr;
    const char* builtIn = nullptr;
};

inline TStep Reads(std::string action, const TTextRow& row) {
    return {std::move(action), row.section, row.key, row.builtIn.data()};
}
inline TStep ShipStep(std::string action, int kind) {
    return {std::move(action), kShipTextSection, ShipKindRow(kind).textKey,
            ShipKindRow(kind).name.data()};
}

inline const std::vector<TStep>& Pass() {
    static const std::vector<TStep> steps = [] {
        std::vector<TStep> s;
        auto caption = [&s](const std::string& control, TCaptionText id) {
            s.push_back(Reads("caption " + control, kCaptionRows[id]));
        };
        for (int kind = 1; kind <= kShipKinds; ++kind)
            s.push_back(ShipStep("S" + std::to_string(kind), kind));
        caption("main Label1", cpHomePlanet);
        s.push_back(Reads("hint SpeedButton4", kCaptionRows[cpClearHint]));
        caption("main GroupBox4", cpFleetGroup);
        for (int kind = 1; kind <= kShipKinds; ++kind)
            s.push_back(ShipStep("caption main FlottaLb" + std::to_string(kind), kind));
        caption("main GroupBox3", cpDrivesGroup);
        caption("main Label6", cpCombustion);
        caption("main Label7", cpImpulse);
        caption("main Label8", cpHyperspace);
        caption("main TabSheet1", cpFleetSaveTab);
        caption("main RGPartenza", cpDeparture);
        caption("main GroupBox1", cpArrival);
        s.push_back({"clear items RGPartenza"});
        s.push_back(Reads("add item RGPartenza", kCaptionRows[cpImmediate]));
        s.push_back(Reads("add item RGPartenza", kCaptionRows[cpDelayed]));
        caption("main Label2", cpAtTime);
        caption("main Label3", cpOfDate);
        caption("main Label4", cpWithError);
        caption("main Label5", cpMinutes);
        caption("main BitBtn1", cpFleetSaveRun);
        caption("main Label9", cpFleetSaveFound);
        caption("main TabSheet2", cpCalculatorTab);
        caption("main Label11", cpTargetPlanet);
        caption("main RadioButton1", cpDepartNow);
        caption("main RadioButton2", cpDepartLater);
        caption("main RadioButton3", cpFixedArrival);
        caption("main CheckBox1", cpRoundTrip);
        caption("main BitBtn2", cpCalculatorRun);
        caption("main Label12", cpCalculatorFound);
        caption("main SpeedButton5", cpPhalanx);
        s.push_back(Reads("title phalanx", kCaptionRows[cpPhalanx]));
        caption("phalanx ArrLbl", cpEnemyArrival);
        caption("phalanx SpeedButton1", cpPhalanxApply);
        for (int i = 0; i < ptCount; ++i)
            s.push_back(Reads("P" + std::to_string(i + 1), kPlannerRows[i]));
        s.push_back({"clear report"});
        static const std::string kStartInfo[] = {
            "startinfo1", "startinfo2", "startinfo3", "startinfo4", "startinfo5",
            "startinfo6", "startinfo7", "startinfo8", "startinfo9", "startinfo10"};
        for (const std::string& key : kStartInfo)
            s.push_back({"line", "Main fleet", key.c_str(), ""});
        for (int i = 0; i < rtCount; ++i)
            s.push_back(Reads("R" + std::to_string(i + 1), kReportRows[i]));
        caption("main File1", cpMenuFile);
        caption("main Confgurazioni1", cpMenuLanguage);
        caption("main About1", cpMenuAbout);
        caption("main Exit1", cpMenuExit);
        caption("main Info1", cpMenuInfo);
        caption("main Aggiorna1", cpMenuUpdate);
        s.push_back({"select item RGPartenza 0"});
        return s;
    }();
    return steps;
}

inline bool IsTableEntry(const TStep& s) {
    const char c = s.action[0];
    if (s.action.size() < 2)
        return false;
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
        calls << (s.section == nullptr ? QString::fromStdString(s.action)
                                       : QString::fromStdString(s.action) + "=" + valueOf(s));
    }
    return calls;
}

template <typename F> inline void CheckTexts(const TLingua& texts, F valueOf) {
    for (const TStep& s : Pass()) {
        if (!IsTableEntry(s))
            continue;
        const int entry = QString::fromStdString(s.action.substr(1)).toInt() - 1;
        const std::string& actual = s.action[0] == 'S'   ? texts.ShipNames[entry]
                                    : s.action[0] == 'P' ? texts.PlannerTexts[entry]
                                                         : texts.ReportTexts[entry];
        QVERIFY2(Q(actual) == valueOf(s), s.action.c_str());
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

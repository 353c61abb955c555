#include "localisation/LanguagePass.h"

#include "localisation/IniFile.h"

#include <string_view>

namespace {

using W = TLanguageWindow;

constexpr const char* kPlannerKeys[ptCount] = {
    "el1", "nonselflotta", "nosoltrov", "nessuna", "maxvelflotta", "dist",     "fl1",    "fl2",
    "fl3", "fl4",          "durAR",     "gg",      "pianpart",     "pianbers", "errtime"};
constexpr const char* kReportKeys[rtCount] = {"cf", "mv", "cc",  "pv", "pa",
                                              "dv", "cd", "del", "gg", "ar"};
// Ship names of the current rules' kinds, then the universe's report words.
struct TKeyOf {
    const char* section;
    const char* key;
};
// The key of a ship kind's name.
constexpr TKeyOf ShipKey(int kind) {
    return {kShipTextSection, ShipKindRow(kind).textKey};
}
constexpr TKeyOf kUniverseKeys[utCount] = {
    ShipKey(kBattlecruiser),        ShipKey(kReaper),
    ShipKey(kPathfinder),           {"Universo", "universo"},
    {"Universo", "classiche"},      {"Universo", "attuali"},
    {"Universo", "galassie"},       {"Universo", "sistemi"},
    {"Universo", "circolari"},      {"Universo", "pacifica"},
    {"Universo", "guerra"},         {"Universo", "stazionamento"},
    {"Universo", "velflotta"},      {"Universo", "deuterio"},
    {"Universo", "collezionista"},  {"Universo", "generale"},
    {"Universo", "esploratore"},    {"Universo", "passi5"},
    {"Universo", "commerciante"},   {"Universo", "formedivita"},
    {"Universo", "sosta"},          {"Universo", "ore"},
    {"Universo", "richiamo"},       {"Universo", "rientro"},
    {"Universo", "nessunrichiamo"},
    {"Universo", "spedizione"},     {"Universo", "fuoriuniverso"},
    {"Universo", "galassiapartenza"},  {"Universo", "sistemapartenza"},
    {"Universo", "posizionepartenza"}, {"Universo", "galassiabersaglio"},
    {"Universo", "sistemabersaglio"},  {"Universo", "posizionebersaglio"},
};
// Every universe text has a key, and the names of the kinds the classic rules
// lack stand where ShipName looks for them.
static_assert([] {
    for (const TKeyOf& k : kUniverseKeys)
        if (k.key == nullptr)
            return false;
    for (int kind = kShipKinds + 1; kind <= kAllShipKinds; ++kind)
        if (std::string_view(kUniverseKeys[utBattlecruiser + kind - kShipKinds - 1].key) !=
            ShipKindRow(kind).textKey)
            return false;
    return true;
}());
constexpr TKeyOf kUniverseFormKeys[ufCount] = {
    {"menu", "universo"},
    {"Finestra Universo", "titolo"},
    {"Finestra Universo", "gruppo1"},
    {"Finestra Universo", "regole"},
    {"Finestra Universo", "classiche"},
    {"Finestra Universo", "attuali"},
    {"Finestra Universo", "galassie"},
    {"Finestra Universo", "sistemi"},
    {"Finestra Universo", "galassiecircolari"},
    {"Finestra Universo", "sistemicircolari"},
    {"Finestra Universo", "gruppo2"},
    {"Finestra Universo", "pacifica"},
    {"Finestra Universo", "guerra"},
    {"Finestra Universo", "stazionamento"},
    {"Finestra Universo", "deuterio"},
    {"Finestra Universo", "gruppo3"},
    {"Finestra Universo", "classe"},
    {"Finestra Universo", "nessuna"},
    {"Finestra Universo", "collezionista"},
    {"Finestra Universo", "generale"},
    {"Finestra Universo", "esploratore"},
    {"Finestra Universo", "commerciante"},
    {"Finestra Universo", "bonuscollezionista"},
    {"Finestra Universo", "bonuscombattimento"},
    {"Finestra Universo", "bonusriciclatrici"},
    {"Finestra Universo", "risparmiodeuterio"},
    {"Finestra Universo", "passi5"},
    {"Finestra Universo", "gruppo4"},
    {"Finestra Universo", "fdvvelocita"},
    {"Finestra Universo", "fdvdeuterio"},
    {"Finestra Universo", "importa"},
    {"Finestra Universo", "ok"},
    {"Finestra Universo", "annulla"},
    {"Finestra Universo", "dafile"},
    {"Finestra Universo", "daindirizzo"},
    {"Finestra Universo", "titoloindirizzo"},
    {"Finestra Universo", "indirizzo"},
    {"Finestra Universo", "filtro"},
    {"Finestra Universo", "incorso"},
    {"Finestra Universo", "titolomodifiche"},
    {"Finestra Universo", "modifiche"},
    {"Finestra Universo", "impostazione"},
    {"Finestra Universo", "ora"},
    {"Finestra Universo", "importato"},
    {"Finestra Universo", "nessunamodifica"},
    {"Finestra Universo", "restano"},
    {"Finestra Universo", "applica"},
    {"Finestra Universo", "si"},
    {"Finestra Universo", "no"},
    {"Finestra Universo", "missione"},
    {"Finestra Universo", "missionepacifica"},
    {"Finestra Universo", "missioneguerra"},
    {"Finestra Universo", "missionestazionamento"},
    {"Finestra Universo", "missionespedizione"},
    {"Finestra Universo", "sostaore"},
    {"Finestra Universo", "fuoriintervallo"},
    {"Finestra Universo", "undecimale"},
    {"Finestra Universo", "decimali"},
    {"Finestra Universo", "nonnumero"},
    {"Finestra Universo", "nonintero"},
    {"Finestra Universo", "nonsiono"},
    {"Finestra Universo", "nonscelta"},
    {"Finestra Universo", "nontipovalori"},
    {"Finestra Universo", "nontiponave"},
    {"Finestra Universo", "duevolte"},
};
constexpr const char* kPaneKeys[pnCount] = {"copy", "selectall", "save", "textfilter", "csvfilter"};
constexpr int kStartInfoLines = 10;

constexpr TKeyOf kWindowKeys[wtCount] = {
    {"Kestrovia", "solonumeri"},  {"Kestrovia", "chiudi"},     {"Kestrovia", "troppenavi"},
    {"Kestrovia", "salva_hint"},  {"Kestrovia", "carica_hint"}, {"menu", "salvaflotta"},
    {"menu", "caricaflotta"},     {"menu", "salvareport"},
    {"Kestrovia", "flottainutilizzabile"}, {"Kestrovia", "caricamentofallito"},
    {"Kestrovia", "salvataggiofallito"},   {"Kestrovia", "nonflotta"},
    {"Kestrovia", "giainesecuzione"},
    {"Kestrovia", "chiusurasenzasalvare"}, {"Kestrovia", "salvaaltrove"},
    {"Kestrovia", "escisenzasalvare"},     {"Kestrovia", "restaaperto"},
    {"Report", "legendaverde"},            {"Report", "legendabordeaux"},
    {"Kestrovia", "avviso"},               {"Kestrovia", "livelloinutilizzabile"},
    {"Kestrovia", "contoinutilizzabile"},  {"Kestrovia", "salva"},
    {"Kestrovia", "carica"},               {"Kestrovia", "filtroflotta"},
    {"Composizione flotta", "cancella_annulla"},
    {"Report", "legendablu"},              {"Report", "legendarosso"},
    {"Kestrovia", "filecorto"},            {"Kestrovia", "senzavelocita"},
    {"Kestrovia", "valorenegativo"},       {"Kestrovia", "livellonegativo"},
    {"Kestrovia", "bloccodanneggiato"},    {"Kestrovia", "blocconegativo"},
    {"Kestrovia", "filenonnormale"},
};

constexpr const char* kInfoSection = "Lingua";

constexpr TKeyOf kTargetLineKeys[tlCount] = {
    {"Main fleet", "ritorno"},
    {"Main fleet", "oppure"},
};

constexpr TKeyOf kRunKeys[rnCount] = {
    {"Main fleet", "partenzaflotta"},   {"Main fleet", "partenzapassata"},
    {"Main fleet", "ritornopassato"},   {"Main fleet", "arrivopassato"},
    {"Main fleet", "soloandata"},       {"Main fleet", "andataritorno"},
    {"Main fleet", "arrivoprefissato"}, {"Main fleet", "rientroprefissato"},
    {"Main fleet", "altridati"},
};

constexpr const char* kUpdateSection = "Aggiorna";
constexpr const char* kUpdateKeys[upCount] = {
    "titolo",   "versione",    "collegamenti", "paginaversione", "contatore",     "controlla",
    "attendere", "annulla",    "nuovaversione", "disponibile",   "ultimaversione",
    "nessunainfo",
};

constexpr const char* kWebSection = "Web";
constexpr const char* kWebKeys[wbCount] = {
    "galassia",
    "sistema",
    "posizione",
    "pianificatori",
    "modo",
    "momento",
    "risultati",
    "rapporto",
    "scaricacsv",
    "bersagli",
    "velocita",
    "ritorno",
    "durata",
    "deuterio",
    "significato",
    "selezione",
    "copiate",
    "noncopiate",
    "correggi",
    "datiserver",
    "formatofdv",
    "importato",
    "incolla",
    "caricamento",
    "nocore",
    "formatodata",
    "tema",
    "temaauto",
    "temachiaro",
    "temascuro",
    "installa",
    "descrizione",
};

constexpr const char* kMapSection = "Mappa";
constexpr const char* kMapKeys[mpCount] = {
    "mappa",   "titolo",     "daindirizzo",   "dacartella", "indirizzo", "incorso",
    "annulla", "nessuna",    "eta",           "eta1",       "etaoggi",   "giocatore",
    "pianeti", "luna",       "partenza",      "aggiungi",   "rinomina",  "rimuovi",
    "nome",    "coordinate", "noncoordinate", "chiudi"};
constexpr const char* kPlanSection = "Piano";
constexpr const char* kPlanKeys[plCount] = {
    "regola",
    "invia",
    "inviarichiama",
    "anche",
    "esatto",
    "prima",
    "dopo",
    "ore",
    "minuti",
    "secondi",
    "migliaia",
    "nessuno",
    "copia",
    "copiato",
    "calendario",
    "filtrocalendario",
    "eventoinvio",
    "eventorichiamo",
    "eventorientro",
    "opzionerichiamo",
    "pianirichiamo",
    "conto",
    "inviaora",
    "passato",
    "ricalcola",
    "allavelocita",
    "partenzepassate",
    "reportpassato",
    "vistatesto",
    "vistatabella",
    "colbersagli",
    "colvelocita",
    "colpartenza",
    "colrichiamo",
    "colarrivo",
    "colrientro",
    "coldifferenza",
    "coldurata",
    "coldeuterio",
    "colsignificato",
};

constexpr const char* kConfigSection = "Configurazione";
constexpr const char* kConfigKey = "lingua";

} // namespace

std::vector<TTextKey> TableTextKeys() {
    std::vector<TTextKey> keys;
    for (const TKeyOf& k : kUniverseKeys)
        keys.push_back({k.section, k.key});
    for (const TKeyOf& k : kUniverseFormKeys)
        keys.push_back({k.section, k.key});
    for (const TKeyOf& k : kTargetLineKeys)
        keys.push_back({k.section, k.key});
    for (const char* key : kUpdateKeys)
        keys.push_back({kUpdateSection, key});
    for (const char* key : kWebKeys)
        keys.push_back({kWebSection, key});
    for (const TKeyOf& k : kRunKeys)
        keys.push_back({k.section, k.key});
    for (const char* key : kMapKeys)
        keys.push_back({kMapSection, key});
    for (const char* key : kPlanKeys)
        keys.push_back({kPlanSection, key});
    return keys;
}

std::string LanguageFilePath(const std::string& langFolder, const std::string& name) {
    return langFolder + "/" + name + ".lng";
}

TLanguageInfo ReadLanguageInfo(const std::string& langFolder, const std::string& name) {
    const TIniFile file = TIniFile::Load(LanguageFilePath(langFolder, name));
    return {file.ReadString(kInfoSection, "nome", ""), file.ReadString(kInfoSection, "codice", "")};
}

void LoadLanguage(const std::string& langFolder, const std::string& name, TLingua& texts,
                  ILanguageTarget& target) {
    RunLanguagePass(TIniFile::Load(LanguageFilePath(langFolder, name)), texts, target, {});
}

void LoadLanguageText(std::string_view text, TLingua& texts, ILanguageTarget& target,
                      const TTextSeen& seen) {
    RunLanguagePass(TIniFile::FromText(text), texts, target, seen);
}

void RunLanguagePass(const TIniFile& file, TLingua& texts, ILanguageTarget& target,
                     const TTextSeen& seen) {
    const TLingua builtIn = BuiltInTexts();
    auto value = [&file, &seen](const char* section, const char* key, const std::string& fallback) {
        std::string text = file.ReadString(section, key, fallback);
        if (seen)
            seen(section, key, text);
        return text;
    };
    auto caption = [&](W window, const char* object, const char* section, const char* key,
                       const char* fallback) {
        target.SetCaption(window, object, value(section, key, fallback));
    };

    for (int kind = 1; kind <= kShipKinds; ++kind)
        texts.ShipNames[kind - 1] =
            value(kShipTextSection, ShipKindRow(kind).textKey, builtIn.ShipNames[kind - 1]);

    caption(W::Main, "Label1", "Kestrovia", "pp", "Pianeta di Partenza");
    target.SetHint("SpeedButton4", value("Composizione flotta", "cancella_hint",
                                         "Cancella la composizione della flotta"));
    caption(W::Main, "GroupBox4", "Composizione flotta", "titolo", "Composizione flotta");
    for (int kind = 1; kind <= kShipKinds; ++kind)
        target.SetCaption(W::Main, "FlottaLb" + std::to_string(kind), texts.ShipNames[kind - 1]);

    caption(W::Main, "GroupBox3", "Tecnologia", "titolo", "Tecnologia");
    caption(W::Main, "Label6", "Tecnologia", "mc", "Motore a combustione");
    caption(W::Main, "Label7", "Tecnologia", "mim", "Motore a impulsi");
    caption(W::Main, "Label8", "Tecnologia", "mip", "Motore iperspazial");

    caption(W::Main, "TabSheet1", "FleetSave", "titoloTab", "FleetSave");
    caption(W::Main, "RGPartenza", "FleetSave", "titolo1", "Partenza");
    caption(W::Main, "GroupBox1", "FleetSave", "titolo2", "Arrivo");
    target.ClearRadioItems("RGPartenza");
    target.AddRadioItem("RGPartenza", value("FleetSave", "imm", "Immediata"));
    target.AddRadioItem("RGPartenza", value("FleetSave", "rit", "Ritardata"));
    caption(W::Main, "Label2", "FleetSave", "arr1", "Alle ore");
    caption(W::Main, "Label3", "FleetSave", "arr2", "del");
    caption(W::Main, "Label4", "FleetSave", "arr3", "con un errore di");
    caption(W::Main, "Label5", "FleetSave", "arr4", "minuti.");
    caption(W::Main, "BitBtn1", "FleetSave", "tasto", "Elabora");
    caption(W::Main, "Label9", "FleetSave", "st", "Soluzioni trovate:");

    caption(W::Main, "TabSheet2", "Calcolo Tempi", "titoloTab", "Calcolo tempi");
    caption(W::Main, "Label11", "Calcolo Tempi", "pa", "Pianeta di arrivo");
    caption(W::Main, "RadioButton1", "Calcolo Tempi", "pi", "Partenza Immediata");
    caption(W::Main, "RadioButton2", "Calcolo Tempi", "pr", "Partenza Ritardata");
    caption(W::Main, "RadioButton3", "Calcolo Tempi", "ap", "Arrivo prefissato");
    caption(W::Main, "CheckBox1", "Calcolo Tempi", "ar", "Andata e Ritorno");
    caption(W::Main, "BitBtn2", "Calcolo Tempi", "tasto", "Elabora");
    caption(W::Main, "Label12", "Calcolo Tempi", "st", "Soluzioni trovate:");
    // The phalanx dialog is titled like the button that opens it.
    const std::string phalanx = value("Calcolo Tempi", "falange", "Flange");
    target.SetCaption(W::Main, "SpeedButton5", phalanx);
    target.SetWindowTitle(W::Phalanx, phalanx);

    caption(W::Phalanx, "ArrLbl", "falange", "arrivo", "Arrivo flotta nemica [hh:mm:ss]");
    caption(W::Phalanx, "SpeedButton1", "falange", "elabora", "Imposta i dati");

    for (int i = 0; i < ptCount; ++i)
        texts.PlannerTexts[i] = value("Main fleet", kPlannerKeys[i], builtIn.PlannerTexts[i]);

    target.ClearReport();
    for (int i = 1; i <= kStartInfoLines; ++i)
        target.AddReportLine(value("Main fleet", ("startinfo" + std::to_string(i)).c_str(), ""));

    for (int i = 0; i < rtCount; ++i)
        texts.ReportTexts[i] = value("interfaccia dcu", kReportKeys[i], builtIn.ReportTexts[i]);
    for (int i = 0; i < utCount; ++i)
        texts.UniverseTexts[i] =
            value(kUniverseKeys[i].section, kUniverseKeys[i].key, builtIn.UniverseTexts[i]);
    for (int i = 0; i < ufCount; ++i)
        texts.UniverseFormTexts[i] = value(kUniverseFormKeys[i].section, kUniverseFormKeys[i].key,
                                           builtIn.UniverseFormTexts[i]);
    for (int i = 0; i < wtCount; ++i)
        texts.WindowTexts[i] =
            value(kWindowKeys[i].section, kWindowKeys[i].key, builtIn.WindowTexts[i]);
    // A file written before the return label had a text of its own still
    // labels the return in its own language: with its arrival label (the
    // fleet arrives home then), not with the built-in word.
    const std::string returnFallback = file.HasKey("interfaccia dcu", "ar")
                                           ? texts.ReportTexts[rtAr]
                                           : builtIn.TargetLineTexts[tlReturn];
    texts.TargetLineTexts[tlReturn] =
        value(kTargetLineKeys[tlReturn].section, kTargetLineKeys[tlReturn].key, returnFallback);
    texts.TargetLineTexts[tlOr] = value(kTargetLineKeys[tlOr].section, kTargetLineKeys[tlOr].key,
                                        builtIn.TargetLineTexts[tlOr]);
    for (int i = 0; i < upCount; ++i)
        texts.UpdateTexts[i] = value(kUpdateSection, kUpdateKeys[i], builtIn.UpdateTexts[i]);
    for (int i = 0; i < wbCount; ++i)
        texts.WebTexts[i] = value(kWebSection, kWebKeys[i], builtIn.WebTexts[i]);
    for (int i = 0; i < rnCount; ++i)
        texts.RunTexts[i] = value(kRunKeys[i].section, kRunKeys[i].key, builtIn.RunTexts[i]);
    for (int i = 0; i < mpCount; ++i)
        texts.MapTexts[i] = value(kMapSection, kMapKeys[i], builtIn.MapTexts[i]);
    for (int i = 0; i < plCount; ++i)
        texts.PlanTexts[i] = value(kPlanSection, kPlanKeys[i], builtIn.PlanTexts[i]);

    caption(W::Main, "File1", "menu", "file", "File");
    caption(W::Main, "Confgurazioni1", "menu", "lingua", "Lingua");
    caption(W::Main, "About1", "menu", "about", "About");
    caption(W::Main, "Exit1", "menu", "esci", "Esci");
    caption(W::Main, "Info1", "menu", "info", "Info");
    caption(W::Main, "Aggiorna1", "menu", "aggiorna", "Aggiorna");

    for (int i = 0; i < pnCount; ++i)
        texts.PaneTexts[i] = value("Report", kPaneKeys[i], builtIn.PaneTexts[i]);

    target.SelectRadioItem("RGPartenza", 0);
}

std::string ReadConfiguredLanguage(const std::string& iniPath) {
    return TIniFile::Load(iniPath).ReadString(kConfigSection, kConfigKey, "");
}

void StoreConfiguredLanguage(const std::string& iniPath, const std::string& name) {
    WriteIniString(iniPath, kConfigSection, kConfigKey, name);
}

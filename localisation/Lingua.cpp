#include "localisation/Lingua.h"

namespace {

// Where the name of a kind stands: kinds the classic rules lack have theirs
// among the universe's texts.
template <class Texts> auto& ShipNameOf(Texts& texts, int kind) {
    if (kind > kShipKinds)
        return texts.UniverseTexts[utBattlecruiser + kind - kShipKinds - 1];
    return texts.ShipNames[kind - 1];
}

static_assert(utPathfinder - utBattlecruiser == kAllShipKinds - kShipKinds - 1);

} // namespace

TLingua BuiltInTexts() {
    TLingua texts{
        {}, // the ship names, from the kinds' rows below
        {
            "Elaborazione eseguita il ",
            "Nessuna flotta selezionata!!!",
            "Nessuna soluzione trovata...modifica i tempi di arrivo!!!",
            "nessuna",
            "Velocità massima flotta: ",
            "Distanza: ",
            "Ricerco fra le: ",
            " del ",
            " e le ",
            " del ",
            "Durata totale viaggio (A/R): ",
            "(gg)",
            "Pianeta di partenza: [",
            "Pianeta bersaglio: [",
            "Controlla i tempi di partenza e arrivo",
        },
        {
            "Composizione Flotta:",
            "  Max velocità: ",
            "  Capacita di carico: ",
            " %Velocità: ",
            " Partenza alle ",
            " Durata viaggio: ",
            " Consumo deuterio: ",
            " del ",
            " gg ",
            " Arrivo alle ",
        },
        {
            {}, // the current rules' kinds, as the ship names
            {},
            {},
            "Universo: ",
            "regole classiche",
            "regole attuali",
            " galassie",
            " sistemi",
            " circolari",
            "missione pacifica",
            "missione di guerra",
            "missione di stazionamento",
            " velocità x",
            "deuterio x",
            "Collezionista",
            "Generale",
            "Esploratore",
            " (passi del 5%)",
            "alleanza Commerciante",
            "bonus forme di vita",
            "sosta ",
            " ore",
            "Richiamo alle ",
            " per il rientro alle ",
            " Nessun volo della ricerca dura almeno metà del tempo disponibile",
            "missione di spedizione",
            "%1 %2 è fuori dall'universo (da 1 a %3)",
            "Galassia di partenza",
            "Sistema di partenza",
            "Posizione di partenza",
            "Galassia bersaglio",
            "Sistema bersaglio",
            "Posizione bersaglio",
        },
        {
            "Universo",
            "Universo",
            "Regole e dimensioni",
            "Regole",
            "classiche",
            "attuali",
            "Galassie",
            "Sistemi",
            "Galassie circolari",
            "Sistemi circolari",
            "Velocità della flotta e deuterio",
            "Missioni pacifiche",
            "Missioni di guerra",
            "Stazionamento",
            "Fattore deuterio",
            "Classi",
            "Classe del giocatore",
            "nessuna",
            "Collezionista",
            "Generale",
            "Esploratore",
            "Alleanza Commerciante",
            "Collezionista, velocità navi cargo (%)",
            "Generale, velocità navi da combattimento (%)",
            "Generale, velocità riciclatrici (%)",
            "Generale, risparmio deuterio (%)",
            "Generale, passi di velocità del 5%",
            "Bonus delle forme di vita",
            "Velocità %",
            "Deuterio %",
            "Importa…",
            "OK",
            "Annulla",
            "Da un file…",
            "Dall'indirizzo dell'universo…",
            "Importa dall'indirizzo",
            "Indirizzo dell'universo (per es. s180-it.ogame.gameforge.com):",
            "Dati del server (*.xml)",
            "Scaricamento in corso…",
            "Importazione dei dati del server",
            "L'importazione cambia queste impostazioni:",
            "Impostazione",
            "Ora",
            "Importato",
            "L'importazione non cambia nessuna impostazione.",
            "Classe del giocatore, Alleanza Commerciante e bonus delle forme di vita restano come "
            "sono.",
            "Applica",
            "sì",
            "no",
            "Missione:",
            "pacifica",
            "di guerra",
            "stazionamento",
            "spedizione",
            "Sosta (ore):",
            "%1 è fuori dall'intervallo (da %2 a %3)",
            "%1 ha più di un decimale",
            "%1 ha più di %2 decimali",
            "%1 non è un numero",
            "%1 non è un numero intero",
            "%1 non è né on né off",
            "%1 non è tra i valori %2",
            "%1 non è nella forma tipo=velocità/deuterio",
            "%1 non è un tipo di nave",
            "%1 è indicato due volte",
        },
        {
            "Copia",
            "Seleziona tutto",
            "Salva il report…",
            "Testo UTF-8 (*.txt)",
            "CSV (*.csv)",
        },
        {
            "Attenzione !!! Usa solo valori numerici",
            "Chiudi",
            "%1: la flotta ne può contenere al massimo %2.",
            "Salva la flotta in un file",
            "Carica la flotta da un file",
            "Salva flotta…",
            "Carica flotta…",
            "Salva report…",
            "La flotta salvata in %1 non si può usare: %2. Kestrovia parte con la flotta "
            "iniziale. Il file resta com'è finché non cambi o salvi la flotta; allora viene "
            "conservato come %1.bad",
            "Impossibile caricare la flotta da %1: %2. La flotta resta com'era",
            "Impossibile salvare la flotta in %1: %2",
            "il file non contiene una flotta scritta da Kestrovia",
            "Kestrovia è già in esecuzione con i dati della cartella %1",
            "%1. Puoi salvare la flotta in un altro file, uscire senza salvarla o tenere "
            "aperta la finestra",
            "Salva altrove…",
            "Esci senza salvare",
            "Resta aperto",
            "Verde: a casa dopo il momento voluto",
            "Bordeaux: a casa prima del momento voluto o in quel momento",
            "Attenzione",
            "%1: il livello %2 non si può usare, perché la velocità delle navi non si potrebbe "
            "più calcolare. Resta il livello %3.",
            "%1: %2 navi non si possono usare con questi livelli dei motori, perché la loro "
            "velocità non si può calcolare. Restano %3.",
            "Salva",
            "Carica",
            "Flotta",
            "Tutti i numeri di navi sono a 0: %1 li riporta com'erano.",
            "Blu: il volo a ogni velocità",
            "Rosso: nessun volo da mostrare",
            "è più corto di un record di flotta (%1 byte)",
            "il suo record di flotta ha un tipo di nave senza velocità",
            "il suo record di flotta ha un numero, un consumo o una capacità negativi",
            "il suo record di flotta ha un livello dei motori negativo",
            "il blocco dei nuovi tipi di nave dopo il suo record di flotta è danneggiato",
            "il blocco dei nuovi tipi di nave dopo il suo record di flotta contiene un numero "
            "negativo",
            "%1 non è un file normale",
        },
        {
            " Ritorno alle ",
            " o ",
        },
        {
            "Partenza della flotta alle ",
            "La partenza (%1) è nel passato",
            "Il ritorno voluto (%1) è nel passato",
            "L'arrivo prefissato (%1) è nel passato",
            "Solo andata",
            "Andata e ritorno",
            ", arrivo prefissato alle ",
            ", di nuovo a casa alle ",
            "Questo rapporto è stato calcolato per dati diversi da quelli inseriti ora: premi "
            "Elabora per aggiornarlo.",
        },
        {
            "Aggiorna",
            "La tua versione: ",
            "Collegamenti:",
            "Pagina della versione",
            "Contatore web",
            "Controlla la nuova versione",
            "Controllo in corso...attendere",
            "Annulla",
            "Nuova versione: ",
            " disponibile",
            "Hai l'ultima versione!",
            "Nessuna informazione sulla versione trovata",
        },
        {
            "Galassia",
            "Sistema",
            "Posizione",
            "Pianificatori",
            "Partenza o arrivo",
            "Data e ora",
            "Risultati",
            "Testo del rapporto",
            "Scarica CSV",
            "Bersagli",
            "Velocità",
            "Ritorno",
            "Durata",
            "Deuterio",
            "Significato",
            "Seleziona",
            "%1 righe copiate",
            "Non è stato possibile copiare le righe",
            "Correggi i campi segnalati.",
            "I dati del server non si possono usare:",
            "tipo=velocità/deuterio, ad es. rec=1.666/-0.19",
            "Le impostazioni importate sono in uso.",
            "Oppure incolla i dati del server (serverData.xml):",
            "Avvio del calcolatore…",
            "Il calcolatore non si è avviato: ricarica la pagina.",
            "aaaa-mm-gg hh:mm:ss",
            "Tema",
            "Sistema",
            "Chiaro",
            "Scuro",
            "Installa",
            "Pianificatore di fleet-save e calcolo dei tempi di volo per OGame",
        },
        {}, // the map's texts, below
        {
            "Piano consigliato (il più vicino al momento voluto, poi il minor consumo di "
            "deuterio):",
            "Invia alle %1 al %2 % verso %3: di nuovo a casa alle %4, %5, %6 deuterio",
            "Invia alle %1 al %2 % verso %3, richiama alle %4: di nuovo a casa alle %5, %6, %7 "
            "deuterio",
            " (o %1)",
            "esattamente al momento voluto",
            "%1 prima del momento voluto",
            "%1 dopo il momento voluto",
            "%1 h",
            "%1 min",
            "%1 s",
            ".",
            "Nessun piano: nessun volo torna a casa nella finestra voluta",
            "Copia piano",
            "Piano copiato",
            "Salva nel calendario…",
            "Calendario (*.ics)",
            "Invia la flotta",
            "Richiama la flotta",
            "La flotta è di nuovo a casa",
            "Anche piani con richiamo",
            "Piani con richiamo (invia, richiama e di nuovo a casa):",
            "Ricordamelo",
            "min prima",
            "Tra %1 min: %2",
            "Adesso: %1",
            "Nessun servizio di notifiche risponde: i promemoria non compariranno",
            "Le notifiche sono bloccate per questa pagina",
            "Copia link",
            "Link copiato",
        },
    };
    for (int kind = 1; kind <= kAllShipKinds; ++kind)
        ShipNameOf(texts, kind) = ShipKindRow(kind).name;
    const char* const map[mpCount] = {
        "Mappa dell'universo…",
        "Mappa dell'universo",
        "Importa dall'indirizzo dell'universo…",
        "Importa da una cartella…",
        "Indirizzo dell'universo (per es. s180-it.ogame.gameforge.com):",
        "Importazione in corso…",
        "Annulla",
        "Nessuna mappa dell'universo importata",
        "mappa dell'universo del %1, vecchia di %2 giorni",
        "mappa dell'universo del %1, vecchia di 1 giorno",
        "mappa dell'universo del %1, di oggi",
        "Giocatore:",
        "Pianeti e lune:",
        "luna",
        "Usa come partenza",
        "Aggiungi…",
        "Rinomina…",
        "Rimuovi",
        "Nome:",
        "Coordinate (G:S:P, con m per la luna):",
        "%1 non sono coordinate G:S:P",
        "Chiudi",
    };
    for (int i = 0; i < mpCount; ++i)
        texts.MapTexts[i] = map[i];
    return texts;
}

const std::string& MissionText(const TLingua& texts, TMission mission) {
    switch (mission) {
    case TMission::War:
        return texts.UniverseFormTexts[ufMissionWar];
    case TMission::Holding:
        return texts.UniverseFormTexts[ufMissionHolding];
    case TMission::Expedition:
        return texts.UniverseFormTexts[ufMissionExpedition];
    case TMission::Peaceful:
        break;
    }
    return texts.UniverseFormTexts[ufMissionPeaceful];
}

const std::string& ShipName(const TLingua& texts, int kind) {
    return ShipNameOf(texts, kind);
}

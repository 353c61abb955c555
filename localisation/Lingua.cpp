#include "localisation/Lingua.h"

TLingua BuiltInTexts() {
    return TLingua{
        {
            "Nave Cargo Piccola",
            "Nave Cargo Grande",
            "Caccia Leggero",
            "Caccia Pesante",
            "Incrociatore",
            "Nave Da Battaglia",
            "Nave Colonizzatrice",
            "Nave Riciclatrice",
            "Sonda Spia",
            "Bombardiere",
            "Corazzata",
            "Morte Nera",
        },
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
            "Incrociatore da Battaglia",
            "Squarciatore",
            "Pathfinder",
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
        },
        {
            "Copia",
            "Seleziona tutto",
            "Salva il report…",
            "Testo UTF-8 (*.txt)",
            "CSV (*.csv)",
        },
    };
}

const std::string& ShipName(const TLingua& texts, int kind) {
    if (kind > 12)
        return texts.UniverseTexts[utBattlecruiser + kind - 13];
    return texts.ShipNames[kind - 1];
}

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
    };
}

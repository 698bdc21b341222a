#include "Accessibilite.h"

namespace {
struct Description {
    const char* nom; // the control
    const char* texte;
};

// The boxes have no caption: their place is their name.
constexpr Description NomsDesBoites[] = {
    {"Memo1", "ligne 1, numérateur de la fraction q × D sur D"},
    {"Memo4", "ligne 1, numérateur de la fraction r sur D"},
    {"Memo2", "ligne 2, partie entière q, devant × D sur D"},
    {"Memo5", "ligne 2, numérateur de la fraction r sur D"},
    {"Memo3", "ligne 3, partie entière q"},
    {"Memo6", "ligne 3, numérateur de la fraction r sur D"},
};

// A label's caption is a bare number or "?": its place goes in the description.
constexpr Description PlacesDesLibelles[] = {
    {"Label1", "ligne 1, numérateur N de la fraction à décomposer"},
    {"Label4", "ligne 1, dénominateur D de la fraction à décomposer"},
    {"Label7", "ligne 1, dénominateur de la fraction q × D sur D"},
    {"Label9", "ligne 1, dénominateur de la fraction r sur D"},
    {"Label2", "ligne 2, numérateur N de la fraction à décomposer"},
    {"Label5", "ligne 2, dénominateur D de la fraction à décomposer"},
    {"Label8", "ligne 2, numérateur de la fraction D sur D"},
    {"Label10", "ligne 2, dénominateur de la fraction D sur D"},
    {"Label11", "ligne 2, dénominateur de la fraction r sur D"},
    {"Label3", "ligne 3, numérateur N de la fraction à décomposer"},
    {"Label6", "ligne 3, dénominateur D de la fraction à décomposer"},
    {"Label12", "ligne 3, dénominateur de la fraction r sur D"},
    {"Label31", "ligne 4, partie entière q"},
    {"Label32", "ligne 4, numérateur de la fraction réduite"},
    {"Label29", "ligne 4, dénominateur de la fraction réduite"},
    {"Label41", "essais au niveau 1"},
    {"Label42", "essais au niveau 2"},
    {"Label43", "essais au niveau 3"},
    {"Label21", "bonnes réponses au niveau 1"},
    {"Label22", "bonnes réponses au niveau 2"},
    {"Label23", "bonnes réponses au niveau 3"},
};
} // namespace

void DecrirePourLecteursDEcran(const TForm& fiche) {
    for (const Description& d : NomsDesBoites)
        if (auto* boite = fiche.Composant<TMemo>(QString::fromLatin1(d.nom)))
            boite->setAccessibleName(QString::fromUtf8(d.texte));
    for (const Description& d : PlacesDesLibelles)
        if (auto* libelle = fiche.Composant<TLabel>(QString::fromLatin1(d.nom)))
            libelle->setAccessibleDescription(QString::fromUtf8(d.texte));
}

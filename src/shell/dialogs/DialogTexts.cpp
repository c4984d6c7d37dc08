// SPDX-License-Identifier: MIT
#include "shell/dialogs/DialogTexts.h"

#include <QChar>

namespace zumetra {
namespace {

// In the texts below "~" stands for a non-breaking space, which keeps a one-letter word off the
// end of a wrapped line; a visible mark survives editors that would quietly drop the real one.
QString fromSource(const char* source) {
    return QString::fromUtf8(source).replace(QLatin1Char('~'), QChar(0x00A0));
}

constexpr char helpSource[] = R"(     Vážení priatelia,
     program ZUMETRA prepočítava niektoré bežne používané fyzikálne
miery. Keďže sa s~ním pracuje veľmi jednoducho, nemá klasickú
interaktívnu pomoc. Toto okno vám stručne vysvetlí jeho používanie
a~upozorní vás na niektoré dôležité skutočnosti.

     VZHĽAD PROGRAMU

     Celý program pracuje v~jednom okne. V~jeho hornej časti je pod
ponukou desať tlačidiel s~obrázkami na rýchlu voľbu. Pod nimi sa
zobrazujú okná na výpočty. Na pravej strane je textové pole, ktoré
ukazuje všetky doterajšie výsledky. V~dolnej časti hlavného okna je
stavový riadok, ktorý vás okamžite informuje o~objekte, nad ktorým
sa práve nachádza kurzor myši.

     OVLÁDANIE PROGRAMU

     Program sa ovláda myšou alebo klávesnicou tak ako klasické
programy pre Windows.
     1. Okno zvolenej veličiny zobrazíte kliknutím na jeho tlačidlo
rýchlej voľby alebo jeho výberom z~ponuky Okno. Okná môžete
prepínať aj klávesmi CTRL + F6 jedným smerom a~CTRL + SHIFT + F6
opačným smerom.
     2. Ponuku otvoríte klávesom F10 alebo klávesom ALT spolu
s~podčiarknutým písmenom. Jej položky vyberáte kliknutím myšou
alebo stlačením podčiarknutého písmena.

     POSTUP PRÁCE S~PROGRAMOM

     Formulár zvolenej veličiny zobrazte jeho tlačidlom rýchlej voľby
alebo z~ponuky. Kliknite na prepínač miery, z~ktorej chcete
prepočítavať, a~potom na prepínač miery, na ktorú chcete
prepočítavať. Do vstupného riadku napíšte vstupnú hodnotu a~stlačte
tlačidlo <Vypočítať>. Výsledok sa zobrazí vo výsledkovom okne
a~zároveň v~textovom poli na pravej strane.
     Výsledky môžete v~textovom poli ďalej upravovať, uložiť do súboru
alebo vytlačiť.

     UPOZORNENIE !!!

     Oddelovač desatinných miest je desatinná bodka !
     Všetky výsledky sú zaokrúhlené na 6 desatinných miest !)";

// A short statement of the terms in the LICENSE file at the top of the sources (MIT).
constexpr char licenceSource[] = R"(     Copyright © 2026 autori programu Zumetra. Tento program
smie každý bezplatne používať, kopírovať, upravovať, zlučovať,
zverejňovať, šíriť, sublicencovať a~predávať, ak všetky jeho
kópie aj podstatné časti obsahujú tento oznam a~toto povolenie.

     Program sa poskytuje tak, ako je, bez akejkoľvek záruky,
výslovnej či predpokladanej. Autori ani držitelia autorských
práv nezodpovedajú za nijaké nároky, škody ani iné záväzky
vzniknuté v~súvislosti s~programom alebo jeho používaním.)";

} // namespace

QString helpText() {
    return fromSource(helpSource);
}

QString licenceText() {
    return fromSource(licenceSource);
}

} // namespace zumetra

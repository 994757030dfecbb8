// The items of the navigation's BAZA DANYCH category and the options item of USTAWIENIA: each
// opens its window through the action registry.
#pragma once

void ZainstalujOknaBazyDanych();

// The openers, one per item.
void OtworzArchiwizacje();
void OtworzPrzywracanie();
void OtworzNaprawe();
void OtworzPakowanie();
void OtworzEksportWynikow();
void OtworzImportWynikow();

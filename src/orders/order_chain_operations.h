// The operations of the main window on the order chain: adding, editing and deleting clients,
// orders and scope lines, moving and refreshing their datasets, and the results and report
// buttons of a scope line. Installed in the action registry under the main window's names.
#pragma once

namespace orders {

// `sprawdzOczekujace`: the buttons refuse while the record is still being edited; the
// navigation items append without asking.
void DodajKlienta(bool sprawdzOczekujace);
void EdytujKlienta();
void UsunKlienta();
void DodajZlecenie(bool sprawdzOczekujace);
void EdytujZlecenie();
void UsunZlecenie();
void OkreslZakres();
void UsunZakres();
// The entry window of the current scope line's domain; an unknown code opens nothing.
void WprowadzWyniki();
// The report of the current scope line, refused for the domains that print none here.
void SprawozdanieZakresu();

void ZainstalujOperacje();

}  // namespace orders

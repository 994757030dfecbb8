// The operations of the main window on the order chain: adding, editing and deleting clients,
// orders and scope lines, moving and refreshing their datasets, and the results and report
// buttons of a scope line. Installed in the action registry under the main window's names.
#pragma once

namespace orders {

// `sprawdzOczekujace`: the buttons refuse while the record is still being edited; the
// navigation items append without asking.
void AddClient(bool sprawdzOczekujace);
void EditClient();
void DeleteClient();
void AddOrder(bool sprawdzOczekujace);
void EditOrder();
void DeleteOrder();
void DetermineRange();
void DeleteScope();
// The entry window of the current scope line's domain; an unknown code opens nothing.
void EnterResults();
// The report of the current scope line, refused for the domains that print none here.
void ScopeReport();

void InstallOperations();

}  // namespace orders

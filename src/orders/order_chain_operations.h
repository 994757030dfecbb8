// The operations of the main window on the order chain: adding, editing and deleting clients,
// orders and scope lines, moving and refreshing their datasets, and the results and report
// buttons of a scope line. Installed in the action registry under the main window's names.
#pragma once

#include <QString>

namespace orders {

// `checkPending`: the buttons refuse while the record is still being edited; the
// navigation items append without asking.
void AddClient(bool checkPending);
void EditClient();
void DeleteClient();
void AddOrder(bool checkPending);
void EditOrder();
void DeleteOrder();
void DetermineRange();
void DeleteScope();
// The entry window of the current scope line's domain; an unknown code opens nothing.
void EnterResults();
// The report of the current scope line; a domain that prints none here registered the notice
// shown instead.
void ScopeReport();

// Registers what the report button tells of a domain's scope line in place of its report; a code
// registered twice since the last clear is an error naming it.
void registerScopeReportNotice(const QString& code, const QString& notice);
// Forgets every notice, so that the start-up can run again.
void clearScopeReportNotices();

void InstallOperations();

}  // namespace orders

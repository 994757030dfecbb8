// The checks at the start of work: the first run of a delivered database, the backup reminder,
// and the metrological control question asked when the main window is first shown.
#pragma once

// Runs the first-run and backup steps on the settings row; true when the equipment question
// is due (asked later, once the main window shows).
bool KontrolaStartowa();

// "Pamiętaj o harmonogramie kontroli metrologicznej wyposażenia. …": on "Yes" the date of the
// check is recorded, the look-ahead set and the schedule ("HarmonogramKontroli") opened.
void EquipmentQuestion();

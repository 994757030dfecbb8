// An order "5/2024" of the first client for the chemical-agent rows by workplace and the cold
// environment's assessment: three CD scope lines, benzene and acetone with two workplace records
// each (entered so that the scope lines' order is not the order of workplace, place and agent)
// and toluene without any, and an MZ scope line with two workplaces, the first with two
// activity rows.
#pragma once

#include "support/fixture_lab.h"

namespace testsupport {

struct ChemicalOrder {
    int orderNo = 0;
    int benzen = 0, aceton = 0, toluen = 0, coldRows = 0;  // scope lines
    int tokarzBenzen = 0, slusarzBenzen = 0;            // "Tokarz", "Hala A"; "Ślusarz", "Hala B"
    int tokarzAceton = 0, slusarzAceton = 0;            // "Tokarz", "Hala A"; "Ślusarz", "Hala A"
};

// Adds it and leaves the order current.
ChemicalOrder addChemicalOrder(DataModuleFixture& f);

// An order "7/2024" of the first client for the direct-reading tables: benzene (W 3, K 2, NDS 0,5,
// no NDSCh) on "Lakiernik" with three 8-hour and two short-term rows and on "Pomocnik" without
// rows and with an index below the limit of quantification; toluene (no limit of
// quantification) on "Lakiernik" with one 8-hour row. All in "Lakiernia", so that by workplace the agents of "Lakiernik" come first.
struct DirectReadingOrder {
    int orderNo = 0;
    int benzen = 0, toluen = 0;  // scope lines
};
DirectReadingOrder addDirectReadingOrder(DataModuleFixture& f);

// An order "8/2024" of the first client: one CS scope line (W 2) on "Operator" with the 8-hour
// activities "Spawanie" (samples S1 to S3), "Cięcie" (C1) and "Szlifowanie" (none) and the
// short-term activity "Czyszczenie" (K1), and on "Magazynier" without activities; one CD scope
// line (W 2) on "Tokarz" with the 8-hour samples A1 ("Toczenie"), A2 (no activity), B1
// ("Frezowanie"), C1 ("Wiercenie") and the short-term K1 ("Toczenie"), and on "Ślusarz" with D1
// ("Piłowanie") and D2 (no activity, the last).
int addSamplingOrder(DataModuleFixture& f);

}  // namespace testsupport

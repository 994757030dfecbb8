// The items of the navigation's BAZA DANYCH category and the options item of USTAWIENIA: each
// opens its window through the action registry.
#pragma once

void InstallDatabaseWindows();

// The openers, one per item.
void OpenBackup();
void OpenRestore();
void OpenRepair();
void OpenPacking();
void OpenResultsExport();
void OpenResultsImport();

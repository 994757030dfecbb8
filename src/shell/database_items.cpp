/*
 * Ties seven action names to the functions that open their windows. InstallDatabaseWindows only
 * fills the registry; a window is opened when its opener is called, with the then active window
 * passed along.
 */
#include "shell/database_items.h"

#include "core/action_registry.h"
#include "kit/forms/opener.h"
#include "shell/backup_window.h"
#include "shell/options_window.h"
#include "shell/restore_window.h"
#include "shell/results_export_window.h"
#include "shell/results_import_window.h"
#include "shell/table_rebuild_window.h"

#include <QApplication>

void OpenBackup() { kit::forms::openModal(Form3, QApplication::activeWindow()); }
void OpenRestore() { kit::forms::openModal(Form119, QApplication::activeWindow()); }
// Repair and packing share one window class and differ by the Rodzaj value, yet each keeps its own
// pointer, Form121 and Form123.
void OpenRepair()
{
    kit::forms::openModal(Form121, TableRebuildWindow::Rodzaj::Naprawa, QApplication::activeWindow());
}
void OpenPacking()
{
    kit::forms::openModal(Form123, TableRebuildWindow::Rodzaj::Pakowanie, QApplication::activeWindow());
}
void OpenResultsExport() { kit::forms::openModal(Form158, QApplication::activeWindow()); }
void OpenResultsImport() { kit::forms::openModal(Form159, QApplication::activeWindow()); }

// The names are the registry keys, so renaming one means renaming it wherever the action is
// requested.
void InstallDatabaseWindows()
{
    RegisterAction(QStringLiteral("UstawieniaOgolne"), OpenOptions);
    RegisterAction(QStringLiteral("BazaArchiwizuj"), OpenBackup);
    RegisterAction(QStringLiteral("BazaPrzywroc"), OpenRestore);
    RegisterAction(QStringLiteral("BazaNapraw"), OpenRepair);
    RegisterAction(QStringLiteral("BazaSpakuj"), OpenPacking);
    RegisterAction(QStringLiteral("BazaEksportuj"), OpenResultsExport);
    RegisterAction(QStringLiteral("BazaImportuj"), OpenResultsImport);
}

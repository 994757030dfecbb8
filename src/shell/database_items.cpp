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

void OtworzArchiwizacje() { kit::forms::openModal(Form3, QApplication::activeWindow()); }
void OtworzPrzywracanie() { kit::forms::openModal(Form119, QApplication::activeWindow()); }
void OtworzNaprawe()
{
    kit::forms::openModal(Form121, TableRebuildWindow::Rodzaj::Naprawa, QApplication::activeWindow());
}
void OtworzPakowanie()
{
    kit::forms::openModal(Form123, TableRebuildWindow::Rodzaj::Pakowanie, QApplication::activeWindow());
}
void OtworzEksportWynikow() { kit::forms::openModal(Form158, QApplication::activeWindow()); }
void OtworzImportWynikow() { kit::forms::openModal(Form159, QApplication::activeWindow()); }

void ZainstalujOknaBazyDanych()
{
    RejestrujAkcje(QStringLiteral("UstawieniaOgolne"), OtworzOpcje);
    RejestrujAkcje(QStringLiteral("BazaArchiwizuj"), OtworzArchiwizacje);
    RejestrujAkcje(QStringLiteral("BazaPrzywroc"), OtworzPrzywracanie);
    RejestrujAkcje(QStringLiteral("BazaNapraw"), OtworzNaprawe);
    RejestrujAkcje(QStringLiteral("BazaSpakuj"), OtworzPakowanie);
    RejestrujAkcje(QStringLiteral("BazaEksportuj"), OtworzEksportWynikow);
    RejestrujAkcje(QStringLiteral("BazaImportuj"), OtworzImportWynikow);
}

#include "orders/order_chain_operations.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/record_conflict.h"
#include "kit/db/dataset.h"
#include "kit/db/errors.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "orders/client_window.h"
#include "orders/order_window.h"
#include "orders/scope_window.h"

#include <QHash>
#include <functional>

using kit::forms::Dialogs;

namespace {

const QString kPostFirst = QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");

bool isPending(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

const QString kCancelChanges = QStringLiteral("Anulować wprowadzone zmiany?");

// The three lists of the main window read again: after a delete whose cascade went further than
// this computer saw, or a save refused under a parent another computer deleted.
void refreshLists()
{
    for (kit::db::Dataset* d : {static_cast<kit::db::Dataset*>(&DataModule4->TKlient),
                                static_cast<kit::db::Dataset*>(&DataModule4->TZlecenie),
                                static_cast<kit::db::Dataset*>(&DataModule4->TZakresZlecenia)})
        if (d->isOpen())
            d->refresh();
}

// Opens an editor on the dataset's current record and saves the record if it is still pending
// once the editor has closed. A save that fails is reported; the user then either drops the
// changes or gets the editor back on the same record, so the record never stays in editing
// with no window to finish it. Another computer's change of the record asks its own question;
// a record it deleted, or a parent it deleted, cannot be saved at all.
void editAndPost(kit::db::Dataset& d, const std::function<void()>& opener)
{
    for (;;) {
        opener();
        // A record another computer deleted stayed in the editor until it closed; the list moves on.
        if (d.isRecordDeleted()) {
            d.refresh();
            return;
        }
        if (!isPending(d))
            return;
        try {
            d.post();
            return;
        } catch (const kit::db::RecordChangedError& e) {
            if (!ResolveRecordChange(e))
                return;
            continue;  // keeps editing: the editor again, on the same record
        } catch (const kit::db::RecordDeletedError& e) {
            kit::forms::reportError(e);
            d.refresh();
            return;
        } catch (const kit::db::ForeignKeyError& e) {
            kit::forms::reportError(e);
            d.cancel();
            refreshLists();
            return;
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
        if (PokazKomunikat(kCancelChanges, 2, QStringLiteral("Tak")) == 1) {
            d.cancel();
            return;
        }
    }
}

bool refusePending(kit::db::Dataset& d)
{
    if (!isPending(d))
        return false;
    PokazKomunikat(kPostFirst, 1, QStringLiteral("O.K."));
    return true;
}

void removeAfterAsking(kit::db::Dataset& d, const QString& question)
{
    if (PokazKomunikat(question, 2, QStringLiteral("Tak")) != 1)
        return;
    d.remove();
    refreshLists();
}

QString currentScopeDomain()
{
    auto& z = DataModule4->TZakresZlecenia;
    if (!z.isOpen() || z.isEmpty())
        return {};
    return z.fieldByName(QStringLiteral("Dziedzina")).asString();
}

}  // namespace

void orders::AddClient(bool checkPending)
{
    auto& d = DataModule4->TKlient;
    if (checkPending && refusePending(d))
        return;
    d.append();
    editAndPost(d, OpenClient);
}

void orders::EditClient()
{
    auto& d = DataModule4->TKlient;
    if (!refusePending(d))
        editAndPost(d, OpenClient);
}

void orders::DeleteClient()
{
    removeAfterAsking(DataModule4->TKlient, QStringLiteral("Czy na pewno chcesz usunąć klienta i wszystkie związane z "
                                                           "nim dane jak zlecenia i wyniki badań."));
}

void orders::AddOrder(bool checkPending)
{
    auto& d = DataModule4->TZlecenie;
    if (checkPending && refusePending(d))
        return;
    d.append();
    editAndPost(d, OpenOrder);
}

void orders::EditOrder()
{
    auto& d = DataModule4->TZlecenie;
    if (!refusePending(d))
        editAndPost(d, OpenOrder);
}

void orders::DeleteOrder()
{
    removeAfterAsking(DataModule4->TZlecenie,
                  QStringLiteral("Czy na pewno chcesz usunąć zlecenie i wszystkie związane z nim dane jak wyniki badań."));
}

void orders::DetermineRange()
{
    OpenOrderScope();
    // A line appended without a method never stays.
    if (isPending(DataModule4->TZakresZlecenia))
        DataModule4->TZakresZlecenia.cancel();
}

void orders::DeleteScope()
{
    removeAfterAsking(DataModule4->TZakresZlecenia,
                  QStringLiteral("Czy na pewno chcesz usunąć czynnik i wszystkie związane z nim dane jak wyniki badań."));
}

void orders::EnterResults()
{
    // Codes are compared exactly; an unknown one, or none, opens nothing.
    const QString domainCode = currentScopeDomain();
    if (!domainCode.isEmpty())
        RunDomainWindow(domainCode);
}

namespace {

QHash<QString, QString>& scopeReportNotices()
{
    static QHash<QString, QString> notices;
    return notices;
}

}  // namespace

void orders::registerScopeReportNotice(const QString& code, const QString& notice)
{
    if (scopeReportNotices().contains(code))
        throw kit::Error(QStringLiteral("Dziedzina %1 rejestruje komunikat sprawozdania dwa razy.").arg(code));
    scopeReportNotices().insert(code, notice);
}

void orders::clearScopeReportNotices()
{
    scopeReportNotices().clear();
}

void orders::ScopeReport()
{
    const auto notice = scopeReportNotices().constFind(currentScopeDomain());
    if (notice != scopeReportNotices().cend()) {
        Dialogs::message(*notice);
        return;
    }
    RunAction(QStringLiteral("SprawozdanieZakresu"));
}

void orders::InstallOperations()
{
    // The four moves of each pane, then its refresh (rows changed by other computers appear).
    struct Moves {
        const char* firstAction;
        const char* previous;
        const char* nextAction;
        const char* lastAction;
        const char* refreshAction;
        kit::db::Dataset& (*dataset)();
    };
    const Moves moves[] = {
        {"PierwszyKlient", "PoprzedniKlient", "NastepnyKlient", "OstatniKlient", "OdswiezKlientow",
         [] () -> kit::db::Dataset& { return DataModule4->TKlient; }},
        {"PierwszeZlecenie", "PoprzednieZlecenie", "NastepneZlecenie", "OstatnieZlecenie", "OdswiezZlecenia",
         [] () -> kit::db::Dataset& { return DataModule4->TZlecenie; }},
        {"PierwszyZakres", "PoprzedniZakres", "NastepnyZakres", "OstatniZakres", "OdswiezZakres",
         [] () -> kit::db::Dataset& { return DataModule4->TZakresZlecenia; }},
    };
    for (const Moves& r : moves) {
        auto dataset = r.dataset;
        RegisterAction(QString::fromLatin1(r.firstAction), [dataset] { dataset().first(); });
        RegisterAction(QString::fromLatin1(r.previous), [dataset] { dataset().prior(); });
        RegisterAction(QString::fromLatin1(r.nextAction), [dataset] { dataset().next(); });
        RegisterAction(QString::fromLatin1(r.lastAction), [dataset] { dataset().last(); });
        RegisterAction(QString::fromLatin1(r.refreshAction), [dataset] { dataset().refresh(); });
    }
    RegisterAction(QStringLiteral("SpeedButton6"), [] { AddClient(true); });
    RegisterAction(QStringLiteral("Panel12"), [] { AddClient(false); });
    RegisterAction(QStringLiteral("SpeedButton1"), DeleteClient);
    RegisterAction(QStringLiteral("SpeedButton7"), EditClient);
    RegisterAction(QStringLiteral("SpeedButton8"), OpenClientSearch);
    RegisterAction(QStringLiteral("PomocZlecenia"),
                   [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\NoweZlecenie.pdf"))); });
    RegisterAction(QStringLiteral("SpeedButton13"), [] { AddOrder(true); });
    RegisterAction(QStringLiteral("Panel30"), [] { AddOrder(false); });
    RegisterAction(QStringLiteral("SpeedButton14"), DeleteOrder);
    RegisterAction(QStringLiteral("SpeedButton15"), EditOrder);
    RegisterAction(QStringLiteral("SpeedButton20"), DetermineRange);
    RegisterAction(QStringLiteral("Panel33"), DetermineRange);
    RegisterAction(QStringLiteral("SpeedButton21"), DeleteScope);
    RegisterAction(QStringLiteral("SpeedButton22"), EnterResults);
    RegisterAction(QStringLiteral("SpeedButton25"), ScopeReport);
}

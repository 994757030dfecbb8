/*
 * Steps through the items that contain the typed text, one per click, and moves TWyposazenie to
 * each by its NumerRec. fieldChosen() prepares the statement and search() opens it on the first
 * click; searching_ tells later clicks to continue from the open result.
 */
#include "lab/equipment_search.h"

#include "core/data_module.h"
#include "core/message_box.h"
#include "kit/db/dialect.h"

#include <QLineEdit>

namespace {

// The order matches the captions given to SearchDialog, as the chosen index selects from both.
const char* const kPola[] = {"Nazwa", "TypModel", "NrEwidencyjny", "Etykieta"};

}  // namespace

EquipmentSearch::EquipmentSearch(QWidget* parent)
    : SearchDialog(QStringLiteral("TForm117"), QStringLiteral("Znajdź wyposażenie"),
                   {QStringLiteral("Nazwie"), QStringLiteral("Typie, modelu"), QStringLiteral("Nr ewidencyjnym"),
                    QStringLiteral("Etykiecie")},
                   parent)
{
    // Prepares a statement at once, so that a search works before a field has been picked.
    fieldChosen(0);
}

EquipmentSearch::~EquipmentSearch()
{
    if (Form117 == this)
        Form117 = nullptr;
}

void EquipmentSearch::fieldChosen(int i)
{
    // The old result belongs to another field, so the next click must start over.
    searching_ = false;
    SQLLista->close();
    // The field comes from the fixed list; the typed text only ever travels as the parameter.
    auto& db = DataModule4->Database1;
    SQLLista->setSql(QStringLiteral("SELECT NumerRec, Nazwa, TypModel, NrEwidencyjny, Etykieta FROM WYPOSAZENIE "
                                    "WHERE %1 LIKE %2 ESCAPE '\\' ORDER BY NumerRec")
                         .arg(db.foldSql(QString::fromLatin1(kPola[i])), db.foldSql(QStringLiteral(":Lancuch"))));
}

void EquipmentSearch::search()
{
    auto& equipment = DataModule4->TWyposazenie;
    auto show = [&] {
        equipment.locate(QStringLiteral("NumerRec"), SQLLista->fieldByName(QStringLiteral("NumerRec")).value());
    };
    if (!searching_) {
        SQLLista->close();
        // escapeLike() goes with the ESCAPE clause of the statement, so that a typed % is matched
        // as a character.
        SQLLista->setParam(
            QStringLiteral("Lancuch"),
            QStringLiteral("%") + kit::db::detail::escapeLike(searchText_->text()) + QStringLiteral("%"));
        SQLLista->open();
        // searching_ stays false here, so the next click runs the search anew.
        if (SQLLista->isEmpty()) {
            PokazKomunikat(QStringLiteral("Nie znaleziono rekordu zawierającego: ") + searchText_->text(), 1,
                           QStringLiteral("O.K."));
            return;
        }
        SQLLista->first();
        show();
        searching_ = true;
        return;
    }
    if (SQLLista->eof()) {
        PokazKomunikat(QStringLiteral("Zakończono przeszukiwanie."), 1, QStringLiteral("O.K."));
        return;
    }
    SQLLista->next();
    show();
}

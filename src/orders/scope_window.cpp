/*
 * Edits the scope of the current order in a dialog with two lists: the method catalogue on the
 * left and the order's scope lines on the right. Adding takes the current row of the left list,
 * removing takes that of the right one. The scope lines are the data module's shared
 * TZakresZlecenia, so each change goes to that table at once and closing the dialog does not undo
 * it. A separate table, TSzuka, looks for duplicates, which leaves the shared table's filter and
 * position alone.
 */
#include "orders/scope_window.h"

#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using kit::forms::GridColumn;

QString ScopeDomainName(const QString& code)
{
    return DomainWordingOf(code).scope;
}

namespace {

// Row labels of the description area. Their order and their number, six, must match the two field
// lists in refreshDescriptions() and the label arrays filled in the constructor.
const char* const kEtykiety[] = {"Dziedzina:", "Związek:", "Opis:", "Pobieranie na:", "Podwykonawca:",
                                 "Granica ozn.:"};

}  // namespace

ScopeEditor::ScopeEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(QStringLiteral("Zakres zlecenia"));
    auto& dm = *DataModule4;
    Wybrano = 0;

    TMetody = std::make_unique<kit::db::Query>(dm.Database1);
    TMetody->setName(QStringLiteral("TMetody"));
    DSMetody = std::make_unique<kit::db::DataSource>(TMetody.get());
    TSzuka = std::make_unique<kit::db::Table>(dm.Database1, QStringLiteral("ZAKRESZLECENIA"));
    TSzuka->setName(QStringLiteral("TSzuka"));
    // The master link limits TSzuka to the lines of the order current in DSZlecenie. It is only
    // prepared here; Dodaj() adds the method filter and opens it.
    TSzuka->setIndexName(QStringLiteral("Zlecenie"));
    TSzuka->setMasterFields(QStringLiteral("NumerRec"));
    TSzuka->setMasterSource(&dm.DSZlecenie);
    TSzuka->setReadOnly(true);

    byDomain_ = new QCheckBox(QStringLiteral("Sortuj po dziedzinach"), this);
    byCompound_ = new QCheckBox(QStringLiteral("Sortuj po związkach"), this);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(byDomain_);
    topRow->addWidget(byCompound_);
    topRow->addStretch();
    topRow->addWidget(close_);

    // The columns of this grid are set in reorder() after each opening of the query, whereas the
    // scope grid gets its columns once, below.
    methodsGrid_ = new kit::forms::DbGrid(this);
    methodsGrid_->setStripeColour(KolorWierszaSiatki);
    methodsGrid_->setDataSource(DSMetody.get());
    scopeGrid_ = new kit::forms::DbGrid(this);
    scopeGrid_->setStripeColour(KolorWierszaSiatki);
    scopeGrid_->setDataSource(&dm.DSZakresZlecenia);
    scopeGrid_->setColumns({GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 230).setBold(),
                            GridColumn(QStringLiteral("Zwiozek"), QStringLiteral("Oznaczany związek"), 140)});

    add_ = new QPushButton(QStringLiteral(">> Dodaj"), this);
    add_->setToolTip(QStringLiteral("Dodaj metodę do zakresu zlecenia."));
    remove_ = new QPushButton(QStringLiteral("Usuń <<"), this);
    remove_->setToolTip(QStringLiteral("Usuń metodę z zakresu zlecenia."));
    // Exceptions are caught inside the slot because Qt does not support throwing through signal
    // delivery. This is how the duplicate error from Dodaj() reaches the user as a message.
    connect(add_, &QPushButton::clicked, this, [this] {
        try {
            Dodaj();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        try {
            DeleteCurrent();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addStretch();

    auto* descriptions = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        descriptions->addWidget(new QLabel(QString::fromUtf8(kEtykiety[i]), this), i, 0);
        methodDescription_[i] = new QLabel(this);
        scopeDescription_[i] = new QLabel(this);
        descriptions->addWidget(methodDescription_[i], i, 1);
        descriptions->addWidget(scopeDescription_[i], i, 3);
    }
    descriptions->setColumnMinimumWidth(2, 90);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Lista metod:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Zakres zlecenia:"), this), 0, 2);
    lists->addWidget(methodsGrid_, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(scopeGrid_, 1, 2);

    auto* v = new QVBoxLayout(this);
    v->addLayout(topRow);
    v->addLayout(lists, 1);
    v->addLayout(descriptions);
    setFixedSize(880, 560);

    // The two boxes are kept opposite: the handler of one sets the other.
    connect(byDomain_, &QCheckBox::toggled, this, [this](bool on) {
        // Ticking "Sortuj po związkach" runs reorder(false) and then unticks this box, whose
        // handler runs reorder(false) again and finds the other box already ticked. setChecked()
        // emits nothing when the state is unchanged, so the exchange ends there. Both handlers
        // must therefore pass the same order.
        reorder(on);
        byCompound_->setChecked(!on);
    });
    connect(byCompound_, &QCheckBox::toggled, this, [this](bool on) {
        reorder(!on);
        byDomain_->setChecked(!on);
    });
    // Both signals of both sources are needed: the descriptions must follow a move to another row
    // as well as a change in the data itself.
    connect(DSMetody.get(), &kit::db::DataSource::currentChanged, this, &ScopeEditor::refreshDescriptions);
    connect(DSMetody.get(), &kit::db::DataSource::dataChanged, this, &ScopeEditor::refreshDescriptions);
    connect(&dm.DSZakresZlecenia, &kit::db::DataSource::currentChanged, this, &ScopeEditor::refreshDescriptions);
    connect(&dm.DSZakresZlecenia, &kit::db::DataSource::dataChanged, this, &ScopeEditor::refreshDescriptions);
    // The starting tick is set silently, and the query is then opened once by the direct call. The
    // other box is unticked from the start, so the two are already opposite.
    byDomain_->blockSignals(true);
    byDomain_->setChecked(true);
    byDomain_->blockSignals(false);
    reorder(true);
}

// Only the dialog's own datasets are closed; the scope table belongs to the data module and stays
// as it is.
ScopeEditor::~ScopeEditor()
{
    TMetody->close();
    TSzuka->close();
    if (Form22 == this)
        Form22 = nullptr;
}

// Reads the catalogue again in the chosen order. The selection is not kept: the list returns to
// its first row.
void ScopeEditor::reorder(bool byDomain)
{
    TMetody->close();
    const QString compound = DataModule4->Database1.sortKeySql(QStringLiteral("CechaKrotko"), false);
    // NumerRec comes last to settle ties, so methods with the same domain and compound keep a
    // steady order between readings.
    TMetody->setSql(byDomain
                        ? QStringLiteral("SELECT * FROM METODYBADLAB ORDER BY Dziedzina, %1, NumerRec").arg(compound)
                        : QStringLiteral("SELECT * FROM METODYBADLAB ORDER BY %1, Dziedzina, NumerRec").arg(compound));
    TMetody->open();
    // Replaces only the displayed text. The value stays the code, and the SQL sorts by that code,
    // so the domains need not appear in alphabetical order of their names.
    TMetody->fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool) {
        return ScopeDomainName(f.asString());
    };
    methodsGrid_->setColumns({GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 230).setBold(),
                              GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Oznaczany związek"), 140)});
    TMetody->first();
    refreshDescriptions();
}

void ScopeEditor::refreshDescriptions()
{
    // Gives an empty text for a closed or empty dataset, so an order without scope lines blanks
    // its side. displayText() passes through onGetText, which is why the method's domain appears
    // as a name and not as a code.
    auto text = [](kit::db::Dataset& d, const char* field) {
        if (!d.isOpen() || d.isEmpty())
            return QString();
        return d.fieldByName(QString::fromLatin1(field)).displayText();
    };
    // The two lists run in parallel, as the same attribute can have another name in each table:
    // for "Związek:" (index 1) the method gives CechaKrotko and the scope line Zwiozek.
    const char* const method[] = {"Dziedzina",          "CechaKrotko",  "Opis",
                                  "MetodaPobProbekPow", "Podwykonawca", "GranicaOznaczalnosci"};
    const char* const scopeLine[] = {"Dziedzina",        "Zwiozek",      "Opis",
                                     "MetodaPobierania", "Podwykonawca", "GranicaOznaczalnosci"};
    for (int i = 0; i < 6; ++i) {
        methodDescription_[i]->setText(text(*TMetody, method[i]));
        scopeDescription_[i]->setText(text(DataModule4->TZakresZlecenia, scopeLine[i]));
    }
}

void ScopeEditor::Dodaj()
{
    auto& scopeLine = DataModule4->TZakresZlecenia;
    // An empty catalogue gives a null method, which is searched for as number 0.
    const QVariant method = TMetody->isEmpty() ? QVariant() : TMetody->fieldByName(QStringLiteral("NumerRec")).value();
    const int number = method.isNull() ? 0 : method.toInt();
    // The current order's lines for that method, read afresh at every press.
    TSzuka->setFilter(kit::db::Filter::equals(QStringLiteral("NrMetody"), number));
    TSzuka->setFiltered(true);
    if (TSzuka->isOpen())
        TSzuka->refresh();
    else
        TSzuka->open();
    TSzuka->first();
    // The master link and the filter together leave only this order's lines for this method, so a
    // single row means a duplicate. The table is closed before the throw, and the next press opens
    // it again; after a successful addition it stays open and is refreshed instead.
    if (!TSzuka->isEmpty()) {
        TSzuka->close();
        throw kit::Error(QStringLiteral("Metoda znajduje się w zakresie zlecenia, wybierz inną metodę do zakresu zlecenia."));
    }
    scopeLine.append();
    if (!method.isNull()) {
        // The line refers to the method by its record number, the same value that the duplicate
        // search compares.
        scopeLine.setValue(QStringLiteral("NrMetody"), method);
        scopeLine.post();
    }
}

void ScopeEditor::DeleteCurrent()
{
    // Only the answer 1, "Tak", goes on; with another result the scope stays untouched.
    if (PokazKomunikat(QStringLiteral("Czy na pewno chcesz usunąć czynnik i wszystkie związane z nim dane jak "
                                      "wyniki badań."),
                       2, QStringLiteral("Tak")) != 1)
        return;
    // An empty scope has no line to remove: the answer changes nothing.
    auto& scopeLine = DataModule4->TZakresZlecenia;
    // Removes the current row of the shared table, which is the row selected in the right-hand
    // grid.
    if (!scopeLine.isEmpty())
        scopeLine.remove();
}

void OpenOrderScope()
{
    kit::forms::openModal(Form22);
}

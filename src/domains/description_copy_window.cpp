/*
 * Lists the described workplaces of the current client across the registered domains and pastes
 * the chosen one into the order item being worked on. The list is one union query, Query1; it
 * carries only a few columns, so Wklej opens the full source record in Table1, which follows the
 * list's current row. The domain code in that row decides which table Table1 reads, and together
 * with the target's code it decides which fields are written. The target row is left in editing,
 * so saving it is not part of the paste.
 */
#include "domains/description_copy_window.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "core/domain_list.h"
#include "core/glob.h"
#include "domains/description_copy_rules.h"
#include "domains/domain_descriptor.h"
#include "kit/error.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/opener.h"
#include "kit/forms/window_size.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domains {

namespace {

// The first dataset of a domain's group is taken as the one holding its workplace descriptions, so
// the order within the group matters. An unknown domain or an empty group gives an empty string.
QString domainTable(const QString& code)
{
    const DomainDatasetGroup* z = DatasetsOfDomain(code);
    return z && !z->Datasets.isEmpty() ? z->Datasets.first().Tabela : QString();
}

// The name under which DataModule4 finds the same first dataset, as opposed to its table in the
// database. Wklej reads the source by table and writes the target by dataset.
QString domainDataset(const QString& code)
{
    const DomainDatasetGroup* z = DatasetsOfDomain(code);
    return z && !z->Datasets.isEmpty() ? z->Datasets.first().Name : QString();
}

}  // namespace

// One SELECT for each registered domain, alike but for the table put in place of %1; two domains
// give two SELECTs joined by one UNION. The columns must stay the same in number and order for the
// union to hold. NumerRec is a key only within its own table, so the same number can occur in two
// domains, and Dziedzina tells such rows apart. Workplaces without a name are left out.
QString DescriptionCopySql(const kit::db::Database& database)
{
    QStringList selects;
    for (const QString& code : DescriptionCopyDomains())
        selects.append(QStringLiteral("SELECT ZL.NumerEwidencyjnyZlecania, ZL.DataPrzyjecia, Z.NrZlecenia, Z.NrMetody, "
                                      "W.DataBadan, W.Stanowisko, W.MiejscePomiarow, M.Dziedzina, M.CechaKrotko, W.NumerRec "
                                      "FROM ZLECENIE ZL INNER JOIN ZAKRESZLECENIA Z ON ZL.NumerRec = Z.NrZlecenia "
                                      "INNER JOIN %1 W ON Z.NumerRec = W.NrZleceniaZakr "
                                      "INNER JOIN METODYBADLAB M ON Z.NrMetody = M.NumerRec "
                                      "WHERE ZL.NrKlienta = :NumerRec AND W.Stanowisko IS NOT NULL AND W.Stanowisko <> ''")
                           .arg(domainTable(code)));
    return QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral(" UNION ")) +
           QStringLiteral(") R ORDER BY ") + database.sortKeySql(QStringLiteral("R.NumerEwidencyjnyZlecania"), true) +
           QStringLiteral(", R.Dziedzina, ") + database.sortKeySql(QStringLiteral("R.Stanowisko"), true);
}

DescriptionCopyWindow::DescriptionCopyWindow(QWidget* parent)
    : QDialog(parent), Query1(DataModule4->Database1), Table1(DataModule4->Database1), DSQuery1(&Query1)
{
    setObjectName(QStringLiteral("TForm33"));
    setWindowTitle(QStringLiteral("Kopiuj opis stanowiska."));
    Query1.setName(QStringLiteral("Query1"));
    Table1.setName(QStringLiteral("Table1"));
    Query1.setSql(DescriptionCopySql(DataModule4->Database1));
    // The client is the master of the list, which supplies the :NumerRec parameter in the query's
    // text.
    Query1.setMasterSource(&DataModule4->DSKlient);

    using kit::forms::NavigatorButton;
    navigator_ = new kit::forms::DbNavigator(this);
    navigator_->setDataSource(&DSQuery1);
    navigator_->setVisibleButtons(
        {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next, NavigatorButton::Last});
    navigator_->setHint(NavigatorButton::First, QStringLiteral("Pierwszy rekord"));
    navigator_->setHint(NavigatorButton::Prior, QStringLiteral("Poprzedni rekord"));
    navigator_->setHint(NavigatorButton::Next, QStringLiteral("Następny rekord"));
    navigator_->setHint(NavigatorButton::Last, QStringLiteral("Ostatni rekord"));
    paste_ = new QPushButton(QStringLiteral("Wklej"), this);
    paste_->setObjectName(QStringLiteral("Wklej"));
    paste_->setToolTip(QStringLiteral("Wklej opis stanowiska"));
    QFont bold = paste_->font();
    bold.setBold(true);
    paste_->setFont(bold);
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setObjectName(QStringLiteral("Zamknij"));
    close_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(paste_, &QPushButton::clicked, this, &DescriptionCopyWindow::Wklej);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    auto* buttonBar = new QHBoxLayout;
    buttonBar->addWidget(navigator_);
    buttonBar->addWidget(paste_);
    buttonBar->addWidget(close_);
    buttonBar->addStretch();

    using kit::forms::GridColumn;
    list_ = new kit::forms::DbGrid(this);
    list_->setObjectName(QStringLiteral("DBGrid1"));
    list_->setDataSource(&DSQuery1);
    list_->setColumns({GridColumn(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("Numer zlecenia"), 80),
                       GridColumn(QStringLiteral("DataPrzyjecia"), QStringLiteral("Data zlecenia")),
                       GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Dziedzina badań"), 160),
                       GridColumn(QStringLiteral("CechaKrotko"), QStringLiteral("Oznaczany związek"), 100),
                       GridColumn(QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko"), 200).setBold(),
                       GridColumn(QStringLiteral("MiejscePomiarow"), QStringLiteral("Miejsce pomiarów"), 200),
                       GridColumn(QStringLiteral("DataBadan"), QStringLiteral("Data badań"), 70)});
    list_->setReadOnly(true);
    list_->setStripeColour(KolorWierszaSiatki);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttonBar);
    layout->addWidget(list_, 1);
    for (QLabel*& e : labels_) {
        e = new QLabel(this);
        layout->addWidget(e);
    }
    resize(900, 480);
    kit::forms::fitToGrids(*this);

    Query1.open();
    // Only the displayed text becomes the domain's name; the stored value stays the code, which
    // Wklej reads with asString() to find the table. It is set after the open, when the query's
    // fields can be looked up.
    Query1.fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool) {
        return DomainName(f.asString());
    };
    // Connected after the query is open, so the first row is shown by the direct call below.
    connect(&DSQuery1, &kit::db::DataSource::currentChanged, this, &DescriptionCopyWindow::showRow);
    connect(&DSQuery1, &kit::db::DataSource::dataChanged, this, &DescriptionCopyWindow::showRow);
    showRow();
}

// Table1 goes first because DSQuery1 is its master. Both are detached from their master sources
// before the members are destroyed, and DSKlient belongs to the data module, which goes on without
// this window. Form33 is cleared only if it still points here, so a newer window's pointer is left
// alone.
DescriptionCopyWindow::~DescriptionCopyWindow()
{
    Table1.close();
    Table1.setMasterSource(nullptr);
    Query1.close();
    Query1.setMasterSource(nullptr);
    if (Form33 == this)
        Form33 = nullptr;
}

// Runs on every change of row or data, and with a closed or empty query it blanks the labels.
// displayText() goes through onGetText, so the domain appears by name.
void DescriptionCopyWindow::showRow()
{
    const bool hasRows = Query1.isOpen() && !Query1.isEmpty();
    const char* fields[] = {"CechaKrotko", "Dziedzina", "Stanowisko", "MiejscePomiarow"};
    for (int i = 0; i < 4; ++i)
        labels_[i]->setText(hasRows ? Query1.fieldByName(QString::fromLatin1(fields[i])).displayText() : QString());
}

// Everything that can refuse the paste is checked before the target is touched: a list without
// rows, a target domain without a description, and a source record that has gone. Source and
// target may be of the same domain, since the source is read through its own Table1.
void DescriptionCopyWindow::Wklej()
{
    DataModule& dm = *DataModule4;
    const QString targetCode = dm.TZakresZlecenia.fieldByName(QStringLiteral("Dziedzina")).asString();
    const QString dataset = domainDataset(targetCode);
    if (!Query1.isOpen() || Query1.isEmpty())
        throw kit::Error(QStringLiteral("Brak opisów stanowisk do skopiowania: klient nie ma jeszcze opisanych stanowisk."));
    // Both tests are needed: a domain may have datasets without having registered a part in the
    // copying of descriptions.
    if (dataset.isEmpty() || !DescriptionCopyDomains().contains(targetCode))
        throw kit::Error(QStringLiteral("Bieżący czynnik zlecenia nie ma opisu stanowiska, do którego można wkleić opis."));
    const QString source = Query1.fieldByName(QStringLiteral("Dziedzina")).asString();
    kit::db::Table& targetDataset = dm.DatasetNamed(dataset);

    // An earlier paste may have left Table1 tied to another domain's table, so it is closed and
    // detached before its name and index change.
    Table1.close();
    Table1.setMasterSource(nullptr);
    Table1.setTableName(domainTable(source));
    Table1.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table1.setMasterSource(&DSQuery1);
    // Linking NumerRec to NumerRec narrows the table to the record of the list's current row: with
    // 57 selected, only record 57 of that domain's table is seen.
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table1.setReadOnly(true);
    // The source is closed however the paste ends.
    struct Zamknij {
        kit::db::Table& t;
        ~Zamknij() { t.close(); }
    } closer{Table1};
    Table1.open();
    // The list holds rows as they were when it was opened, so the record may have been deleted
    // since then.
    if (Table1.isEmpty())
        throw kit::Error(QStringLiteral("Wybrany opis stanowiska został usunięty."));
    // A row already being edited or inserted is kept as it is, so what the user has typed in
    // fields outside the paste survives.
    if (targetDataset.state() != kit::db::DatasetState::Edit && targetDataset.state() != kit::db::DatasetState::Insert)
        targetDataset.edit();
    // The fields are written in the order the rules give. A field to be set to false is not read
    // from Table1, so the source's table need not have it.
    for (const DescriptionCopyField& p : DescriptionCopyFields(source, targetCode)) {
        kit::db::Field& f = targetDataset.fieldByName(p.Pole);
        f.setValue(p.SetFalse ? QVariant(false) : copiedValue(f, Table1.value(p.Pole)));
    }
    // Closes the window with the target still in editing: the pasted values can be looked over,
    // then saved or cancelled with the rest of the row.
    accept();
}

// Form33 is the same pointer the destructor resets, so a later call does not meet a window already
// destroyed.
void CopyWorkplaceDescription()
{
    kit::forms::openModal(Form33);
}

}  // namespace domains

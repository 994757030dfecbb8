// The report settings window's pages and their controls; what they do is in report_settings_window.cpp.
#include "report/report_settings_window.h"

#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/standard_icon.h"
#include "kit/os/documents.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

using kit::forms::DbCheckBox;
using kit::forms::DbComboBox;
using kit::forms::DbEdit;
using kit::forms::DbMemo;
using kit::forms::DbRadioGroup;

namespace {

// Makes a control tied to one field of a source and gives it the field's name as its object name.
// pageGeneral finds its margin edits by that name. The domain pages repeat the same fields, so a
// search for one of their controls has to start from the page that is meant, not from the window.
template <class Control>
Control* bound(QWidget* parent, kit::db::DataSource& source, const QString& field)
{
    auto* c = new Control(parent);
    c->setObjectName(field);
    c->setDataSource(&source);
    c->setDataField(field);
    return c;
}

// A page's column of controls, each added below the last.
class Column {
public:
    // The vertical layout is installed on the page at once, so the page must not have one already.
    // The source is kept as a pointer, which lets use() change it between two controls.
    Column(QWidget* page, kit::db::DataSource& source) : page_(page), source_(&source), layout_(new QVBoxLayout(page))
    {
    }
    // Changes the source for the controls added from here on; those already made stay with theirs.
    // In pageBody1 the place of such a call among the controls therefore decides which table a
    // field is read from.
    void use(kit::db::DataSource& source) { source_ = &source; }
    QVBoxLayout* layout() const { return layout_; }

    // The check box shows its own caption, so no label is made. The indent shows that an option
    // belongs to the one above it; it is a left margin and does not enable or disable anything.
    DbCheckBox* check(const QString& field, const QString& caption, int indent = 0)
    {
        auto* c = bound<DbCheckBox>(page_, *source_, field);
        c->setText(caption);
        add(c, indent);
        return c;
    }
    // Label and control go in as two rows with the same indent, the label on top. The default
    // indent of 1 sets a text under the check box it goes with, since those are added at 0 by
    // default. `Control` needs what bound() calls: a constructor taking the parent, setDataSource
    // and setDataField.
    template <class Control>
    Control* captioned(const QString& field, const QString& caption, int indent = 1)
    {
        auto* l = new QLabel(caption, page_);
        auto* c = bound<Control>(page_, *source_, field);
        kit::forms::labelFor(l, c);
        add(l, indent);
        add(c, indent);
        return c;
    }
    DbMemo* memo(const QString& field, const QString& caption, int indent = 1)
    {
        auto* m = captioned<DbMemo>(field, caption, indent);
        // Several memos share a page, so each keeps at least 44 pixels of height when the window
        // is made small.
        m->setMinimumHeight(44);
        return m;
    }
    // Unlike captioned(), this puts label and box side by side in one row; the stretch behind them
    // keeps the box next to its label. The text cannot be typed, so a new choice has to be added
    // to `items`.
    DbComboBox* choice(const QString& field, const QString& caption, const QStringList& items, int indent = 1)
    {
        auto* row = new QHBoxLayout;
        auto* l = new QLabel(caption, page_);
        auto* c = bound<DbComboBox>(page_, *source_, field);
        c->setTextEditable(false);
        c->setItems(items);
        kit::forms::labelFor(l, c);
        row->addWidget(l);
        row->addWidget(c);
        row->addStretch();
        add(row, indent);
        return c;
    }
    // Wraps the widget in a row of its own, because the indent is set as a margin of a layout; the
    // overload below then does the work for both.
    void add(QWidget* w, int indent = 0)
    {
        auto* row = new QHBoxLayout;
        row->addWidget(w);
        add(row, indent);
    }
    void add(QLayout* row, int indent = 0)
    {
        // One step of indent is 20 pixels, so indent 2 gives a left margin of 40. The call
        // replaces the row's four margins, and margins set on it before are lost.
        row->setContentsMargins(indent * 20, 0, 0, 0);
        layout_->addLayout(row);
    }
    // Takes up the height left over, so that the rows stay together at the top. Call it last: a
    // control added afterwards would land below the gap.
    void end() { layout_->addStretch(); }

private:
    QWidget* page_;
    kit::db::DataSource* source_;
    QVBoxLayout* layout_;
};

// `name` is the object name that ButtonNamed searches for, so it has to stay when the shown text
// changes. An empty hint leaves the button without a tooltip.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
}  // namespace

// Opens a document given by its path below the program's folder. A file that is not there is
// passed over without a message, so a button whose PDF is not installed does nothing when clicked.
// The help buttons call this from lambdas that capture nothing, so it has to stay static.
void ReportSettingsWindow::openIfPresent(const QString& relative)
{
    const QString path = ProgramPath(relative);
    if (QFileInfo::exists(path))
        kit::os::Documents::open(path);
}

// These buttons act on the whole window, whichever page is open: Apply() and Undo() go through the
// four tables, not just the one behind the visible page.
QHBoxLayout* ReportSettingsWindow::buttonRow()
{
    auto* row = new QHBoxLayout;
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("SpeedButton5"));
    help->setToolTip(QStringLiteral("Pomoc"));
    help->setIcon(kit::forms::standardIcon(style(), QStyle::SP_DialogHelpButton));
    connect(help, &QToolButton::clicked, this, [] { openIfPresent(QStringLiteral("\\Help\\Sprawozdanie.pdf")); });
    auto* undoButton = toolButton(this, QStringLiteral("BitBtn3"), QStringLiteral("Cofnij"), QStringLiteral("Cofnij zmiany."));
    connect(undoButton, &QToolButton::clicked, this, &ReportSettingsWindow::Undo);
    auto* applyButton =
        toolButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Zastosuj"), QStringLiteral("Zatwierdź zmiany."));
    connect(applyButton, &QToolButton::clicked, this, [this] { Apply(); });
    auto* closeButton =
        toolButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Zamknij"), QStringLiteral("Zamknij formularz."));
    // Goes through close() so that closeEvent runs; it can refuse, and then the window stays open
    // with its changes.
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    // The order of this list is the order of the buttons from left to right.
    for (QToolButton* b : {help, undoButton, applyButton, closeButton})
        row->addWidget(b);
    row->addStretch();

    return row;
}

// Has to run before the constructor fills any control, because the page functions create edit1_,
// domainPages_, edit17_ and the escaping buttons. The tables are still closed at this point, so a
// page function may bind fields but must not count on a current record.
QTabWidget* ReportSettingsWindow::buildPages()
{
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(pageGeneral(), QStringLiteral("Ogólne"));
    pages_->addTab(pageFirst(), QStringLiteral("Pierwsza strona sprawozdania"));
    pages_->addTab(pageLast(), QStringLiteral("Ostatnia strona sprawozdania"));
    pages_->addTab(pageBody1(), QStringLiteral("Treść sprawozdania I"));
    pages_->addTab(pageBody2(), QStringLiteral("Treść sprawozdania II"));
    pages_->addTab(pageBody3(), QStringLiteral("Treść sprawozdania III"));
    pages_->addTab(pageMethods(), QStringLiteral("Metoda pomiarów i badań"));
    pages_->addTab(pageFonts(), QStringLiteral("Problem z czcionkami"));

    return pages_;
}


// An edit with an up and a down arrow and the unit, wrapped in one widget so that pageGeneral can
// put it in a single grid cell. The field has to belong to DataSource1, because marginArrow steps
// the value in Table1.
QWidget* ReportSettingsWindow::marginEdit(const QString& field)
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* e = bound<DbEdit>(w, DataSource1, field);
    e->setMaximumWidth(60);
    h->addWidget(e);
    for (const bool up : {true, false}) {
        auto* b = new QToolButton(w);
        // The arrows are named after their field: for "MarginesPionowaLewy" they are
        // "MarginesPionowaLewyWGore" and "MarginesPionowaLewyWDol".
        b->setObjectName(field + (up ? QStringLiteral("WGore") : QStringLiteral("WDol")));
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        // `field` and `up` are captured by value, since both are gone by the time the button is
        // clicked.
        connect(b, &QToolButton::clicked, this, [this, field, up] { marginArrow(field, up); });
        h->addWidget(b);
    }
    h->addWidget(new QLabel(QStringLiteral("cm"), w));
    h->addStretch();
    return w;
}

// The margins, the font and the simple layout are fields of Table1. The report folder is not: it
// is kept in a plain edit and saved apart from the tables, by Apply() or when the window closes.
QWidget* ReportSettingsWindow::pageGeneral()
{
    auto* page = new QWidget(this);
    Column c(page, DataSource1);
    for (const auto& [orientation, caption] :
         {std::pair{QStringLiteral("Pionowa"), QStringLiteral("Marginesy dla stron pionowych:")},
          std::pair{QStringLiteral("Pozioma"), QStringLiteral("Marginesy dla stron poziomych:")}}) {
        auto* box = new QGroupBox(caption, page);
        auto* g = new QGridLayout(box);
        const std::pair<const char*, const char*> sides[] = {
            {"Prawy", "Prawy:"}, {"Lewy", "Lewy:"}, {"Gora", "Górny:"}, {"Dol", "Dolny:"}};
        int i = 0;
        for (const auto& [side, label] : sides) {
            // The field name is put together from three parts: "Margines", "Pozioma" and "Gora"
            // give "MarginesPoziomaGora". A change to the orientation or side texts therefore
            // changes which column is edited, while the captions are free to change.
            const QString field = QStringLiteral("Margines") + orientation + QLatin1String(side);
            QWidget* edit = marginEdit(field);
            auto* l = new QLabel(QString::fromUtf8(label), box);
            // marginEdit returns the wrapper, but the label has to lead to the edit inside it.
            // That edit is found by the object name bound() gave it, which is the field name.
            kit::forms::labelFor(l, edit->findChild<DbEdit*>(field));
            // Two margins to a grid row, each taking a label column and an edit column. For i = 3
            // the label goes to row 1, column 2 and the edit to row 1, column 3.
            g->addWidget(l, i / 2, (i % 2) * 2);
            g->addWidget(edit, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        c.add(box);
    }
    c.choice(QStringLiteral("CzcionkaTyp"), QStringLiteral("Domyślna czcionka"),
             {QStringLiteral("Arial"), QStringLiteral("Calibri"), QStringLiteral("Bookman Old Style"),
              QStringLiteral("MS Sans Serif"), QStringLiteral("Times New Roman"), QStringLiteral("Zurich BlkEx BT")},
             0);
    c.add(new QLabel(QStringLiteral("Domyślny katalog dla sprawozdań z badań:"), page));
    auto* folder = new QHBoxLayout;
    edit1_ = new QLineEdit(page);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    // Read-only, so the folder comes from PickDirectory, which removes trailing separators, or
    // from the stored setting loaded by the constructor.
    edit1_->setReadOnly(true);
    auto* pick = toolButton(page, QStringLiteral("SpeedButton4"), QStringLiteral("..."), QString());
    connect(pick, &QToolButton::clicked, this, &ReportSettingsWindow::PickDirectory);
    folder->addWidget(edit1_, 1);
    folder->addWidget(pick);
    c.add(folder);
    c.check(QStringLiteral("Proste"), QStringLiteral("Proste tablicowe sprawozdanie z badań"));
    c.end();
    return page;
}

// The fields of this page belong to Table1. The indented controls refine the check box above them,
// but remain editable when it is cleared, as nothing here links the two.
QWidget* ReportSettingsWindow::pageFirst()
{
    auto* page = new QWidget(this);
    Column c(page, DataSource1);
    c.check(QStringLiteral("Drukuj1Strone"), QStringLiteral("Drukuj pierwszą stronę sprawozdania z badań."));
    c.check(QStringLiteral("Str1Naglowek"), QStringLiteral("Drukuj nagłówek strony"));
    c.choice(QStringLiteral("Str1NagLogo"), QStringLiteral("Umieść w nagłówku:"),
             {QStringLiteral("Logo laboratorium"), QStringLiteral("Nazwa laboratorium"),
              QStringLiteral("Nazwa laboratorium i adres"), QStringLiteral("Nic")});
    c.check(QStringLiteral("Str1NagDrugiZnak"), QStringLiteral("Dodatkowy znak"), 1);
    c.check(QStringLiteral("Str1NagZnakPCA"), QStringLiteral("Znak akredytacji"), 1);
    c.check(QStringLiteral("Str1Klient"), QStringLiteral("Drukuj nazwę i dane klienta"));
    c.check(QStringLiteral("Str1TytulSpr"), QStringLiteral("Drukuj tytuł sprawozdania z badań"));
    c.captioned<DbEdit>(QStringLiteral("Str1TytulSprText"), QStringLiteral("Tekst umieszczony w tytule:"));
    c.check(QStringLiteral("Str1NrSprawozdania"), QStringLiteral("Drukuj numer sprawozdania z badań"));
    c.captioned<DbEdit>(QStringLiteral("Str1NrSprText"),
                        QStringLiteral("Tekst umieszczony przed numerem sprawozdania:"));
    c.check(QStringLiteral("Str1NrZlecenia"), QStringLiteral("Drukuj numer zlecenia"));
    c.captioned<DbEdit>(QStringLiteral("Str1NrZleceniaText"), QStringLiteral("Tekst umieszczony przed numerem zlecenia:"));
    c.check(QStringLiteral("Str1Wykonawcy"),
            QStringLiteral("Drukuj wykonawców badań, opracowujących sprawozdania i autoryzację"));
    c.check(QStringLiteral("Str1ZarzodzDok"), QStringLiteral("Drukuj zarządzenie dokumentem "));
    c.check(QStringLiteral("Str1Stopka"), QStringLiteral("Drukuj stopkę strony"));
    c.choice(QStringLiteral("Str1StopkaNazwa"), QStringLiteral("Umieść w stopce:"),
             {QStringLiteral("Nazwa laboratorium"), QStringLiteral("Nazwa laboratorium i adres"), QStringLiteral("Nic")});
    // Left without a caption because it continues the footer choice above: the first box picks the
    // name and address, this one the e-mail and telephone.
    c.choice(QStringLiteral("Str1StopkaMail"), QString(),
             {QStringLiteral("Adres email"), QStringLiteral("Adres email i nr telefonu"), QStringLiteral("Nic")});
    c.end();
    return page;
}

// The field names reach the data controls exactly as written, so the spelling of a name such as
// "OststniaKoniec" can change only together with the table's column.
QWidget* ReportSettingsWindow::pageLast()
{
    auto* page = new QWidget(this);
    Column c(page, DataSource1);
    c.check(QStringLiteral("OstatniaStrona"), QStringLiteral("Drukuj ostatnią stronę sprawozdania z badań."));
    c.check(QStringLiteral("OstatniaZawartosc"),
            QStringLiteral("Drukuj informacje o zawartości sprawozdania (liczba stron, tabel, rysunków)"));
    c.check(QStringLiteral("OstatniaInfo"), QStringLiteral("Drukuj część informacyjną"));
    c.memo(QStringLiteral("OstatniaInfoText"), QStringLiteral("Tekst zamieszczony w części informacyjnej:"));
    c.check(QStringLiteral("OstatniaOswiadczenia"), QStringLiteral("Drukuj oświadczenie"));
    c.memo(QStringLiteral("OstatniaOswiadczenieText"), QStringLiteral("Tekst zamieszczony w oświadczeniu"));
    c.check(QStringLiteral("OststniaKoniec"), QStringLiteral("Drukuj napis KONIEC SPRAWOZDANIA Z BADAŃ"));
    c.end();
    return page;
}

// The only page that draws on three tables. The header and footer options are in Table1, the
// client's point in Table2 and the basis of the measurements in Table4, so a new control has to go
// into the stretch of code where its source is in use.
QWidget* ReportSettingsWindow::pageBody1()
{
    auto* page = new QWidget(this);
    Column c(page, DataSource1);
    c.check(QStringLiteral("OpisNaglowek"), QStringLiteral("Drukuj nagłówek stron"));
    c.choice(QStringLiteral("OpisNagLogo"), QStringLiteral("Umieść w nagłówku:"),
             {QStringLiteral("Logo laboratorium"), QStringLiteral("Nazwa laboratorium"),
              QStringLiteral("Nazwa laboratorium i adres"), QStringLiteral("Znak akredytacji"), QStringLiteral("Nic")});
    c.check(QStringLiteral("OpisNagNrSpr"), QStringLiteral("Numer sprawozdania z badań"), 1);
    // Indent 2, as this text belongs to the report number option, which is itself an option of the
    // page header.
    c.captioned<DbEdit>(QStringLiteral("OpisNagNrSprText"), QStringLiteral("Tekst przed nr:"), 2);
    c.check(QStringLiteral("OpisNagStrony"), QStringLiteral("Numerację stron"), 1);
    c.check(QStringLiteral("OpisStopka"), QStringLiteral("Drukuj stopkę stron"));
    c.choice(QStringLiteral("OpisStopkaNazwa"), QStringLiteral("Umieść w stopce:"),
             {QStringLiteral("Nazwa laboratorium"), QStringLiteral("Nazwa laboratorium i adres"), QStringLiteral("Nic")});
    c.check(QStringLiteral("OpisStopkaNrSpr"), QStringLiteral("Numer sprawozdania z badań"), 1);
    c.captioned<DbEdit>(QStringLiteral("OpisStopkaNrSprText"), QStringLiteral("Tekst przed nr:"), 2);
    c.check(QStringLiteral("OpisStopkaStrony"), QStringLiteral("Numerację stron"), 1);
    // From here on the fields are those of RaportCialo; the header and footer controls above stay
    // with RaportOgolne.
    c.use(DataSource2);
    c.check(QStringLiteral("Klient"), QStringLiteral("Drukuj punkt KLIENT (nazwa i adres klienta)"));
    c.memo(QStringLiteral("KlientTextPrzed"), QStringLiteral("Tekst umieszczony przed danymi klienta"));
    c.memo(QStringLiteral("KlientTextPo"), QStringLiteral("Tekst umieszczony po danych klienta"));
    // The last point is kept in RaportCialoB. A field of RaportCialo added below this line would
    // be looked for in the wrong table.
    c.use(DataSource4);
    c.check(QStringLiteral("PodstawaBadan"), QStringLiteral("Drukuj punkt PODSTAWA WYKONANIA POMIARÓW"));
    c.memo(QStringLiteral("PodstawaBadanText"), QString());
    c.end();
    return page;
}

// The fields here are in Table2, the same record that the client's point of the previous page and
// the whole next page edit. An edit begun on one of these pages is therefore still pending on the
// others, until it is posted or cancelled for all of them together.
QWidget* ReportSettingsWindow::pageBody2()
{
    auto* page = new QWidget(this);
    Column c(page, DataSource2);
    c.check(QStringLiteral("DataBadan"), QStringLiteral("Drukuj punkt DATA WYKONANIA POMIARÓW"));
    c.memo(QStringLiteral("DataBadanTextPrzed"), QStringLiteral("Tekst umieszczony przed datą"));
    c.memo(QStringLiteral("DataBadanTextPo"), QStringLiteral("Tekst umieszczony po dacie"));
    c.check(QStringLiteral("UprawnieniaLab"), QStringLiteral("Drukuj punkt UPRAWNIENIA LABORATORIUM "));
    c.memo(QStringLiteral("UprawnieniaLabText"), QStringLiteral("Tekst umieszczony w punkcie uprawnienia"));
    c.check(QStringLiteral("CalBadan"), QStringLiteral("Drukuj punkt CEL BADAŃ i POMIARÓW"));
    c.memo(QStringLiteral("CelBadanText"), QStringLiteral("Tekst umieszczony w punkcie cel"));
    c.check(QStringLiteral("ZakresBadan"), QStringLiteral("Umieść zakres badań"), 1);
    c.check(QStringLiteral("MatodykaBadan"), QStringLiteral("Drukuj punkt METODYKA POMIARÓW i BADAŃ"));
    c.memo(QStringLiteral("MetodykaBadanText"), QStringLiteral("Tekst umieszczony w punkcie metodyka"));
    c.end();
    return page;
}

// Continues the record of Table2. Check boxes at indent 0 switch a point of the report; those at
// indent 1 add something to the point above them.
QWidget* ReportSettingsWindow::pageBody3()
{
    auto* page = new QWidget(this);
    Column c(page, DataSource2);
    c.check(QStringLiteral("WarunkiMet"), QStringLiteral("Drukuj punkt WARUNKI METROLOGICZNE"));
    c.memo(QStringLiteral("WarunkiMetText"), QStringLiteral("Tekst umieszczony w punkcie warunki metrologiczne"));
    c.check(QStringLiteral("OcenaPodstawa"), QStringLiteral("Drukuj punkt OCENA NARAŻENIA ZAWODOWEGO - podstawy prawne"));
    c.memo(QStringLiteral("OcenaPodstawaText"), QStringLiteral("Tekst umieszczony w punkcie podstawy prawne"));
    c.check(QStringLiteral("WartosciDopuszczalne"), QStringLiteral("Umieść wartości dopuszczalne"), 1);
    c.check(QStringLiteral("WynikiBadan"), QStringLiteral("Drukuj punkt WYNIKI POMIARÓW"));
    c.memo(QStringLiteral("WynikiBadanText"), QStringLiteral("Tekst umieszczony w punkcie wyniki pomiarów"));
    c.check(QStringLiteral("OcenaWyników"), QStringLiteral("Drukuj punkt OCENA WYNIKÓW BADAŃ"));
    c.memo(QStringLiteral("OcenaWynikowText"), QStringLiteral("Tekst umieszczony w punkcie ocena wyników badań"));
    // This Dane1L is a column of RaportCialo. The domain pages bind a field of the same name in
    // RaportMetody, where it stands for the order of the results tables; the handler set in the
    // constructor belongs to that one, not to this.
    c.check(QStringLiteral("Dane1L"), QStringLiteral("Tablicowa ocena wyników badań"), 1);
    auto* order = bound<DbRadioGroup>(page, DataSource2, QStringLiteral("Dane2L"));
    order->setItems({QStringLiteral("Ocena wyników bań przed tabelami z badań"),
                         QStringLiteral("Ocena wyników badań po tabelach z badań")});
    // Values are matched to the items by position: the first item, the assessment before the
    // tables, stores "True", the second "False". Reordering one list without the other would swap
    // the meaning of stored settings.
    order->setValues({QStringLiteral("True"), QStringLiteral("False")});
    c.add(order, 1);
    c.end();
    return page;
}

// Builds a tab for each entry of methodPages_, in the order of that list. The domains come from
// the registered rows, so a new one needs no code here.
QWidget* ReportSettingsWindow::pageMethods()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Szczegóły umieszczane w punkcie METODA POMIARÓW I BADAŃ:"), page));
    domainPages_ = new QTabWidget(page);
    domainPages_->setObjectName(QStringLiteral("PageControl2"));
    domainPages_->setUsesScrollButtons(true);
    // The tab's index must equal the entry's index: ShowExample, domainPageChanged and showDomain
    // take a tab index and look the domain up with it. Skipping an entry or inserting another tab
    // would make a page show another domain's settings.
    for (int i = 0; i < methodPages_.size(); ++i) {
        const ReportMethodPage& p = methodPages_.at(i);
        domainPages_->addTab(buildDomainPage(p, i), QString::fromUtf8(p.caption));
    }
    v->addWidget(domainPages_, 1);
    return page;
}

// The domain pages all bind to DataSource3 and so show the same current record of Table3. What
// makes it the right one is the filter on "Dziedzina", which showDomain changes as the tab
// changes; a page built here holds no data of its own.
QWidget* ReportSettingsWindow::buildDomainPage(const ReportMethodPage& p, int index)
{
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(p.code));
    Column c(page, DataSource3);
    c.check(QStringLiteral("OpisMetody"), QStringLiteral("Drukuj punkt OPIS METODY BADAWCZEJ"));
    c.memo(QStringLiteral("OpisMetodyText"), QStringLiteral("Tekst umieszczony w punkcie opis metody badawczej"));
    c.check(QStringLiteral("AparaturaPomiarowa"), QStringLiteral("Drukuj punkt APARATURA POMIAROWA"));
    c.memo(QStringLiteral("AparaturaPomiarowaText"),
           QStringLiteral("Tekst umieszczony w punkcie aparatura pomiarowa (przed tabelą z aparaturą)"));
    c.check(QStringLiteral("Warunki"), QStringLiteral("Drukuj punkt INFORMACJE O WARUNKACH BADAŃ"));
    c.memo(QStringLiteral("WarunkiText"), QStringLiteral("Tekst umieszczony w punkcie informacje o warunkach badań"));
    c.check(QStringLiteral("Podwykonastwo"), QStringLiteral("Drukuj punkt PODWYKONAWSTWO OZNACZEŃ"));
    c.memo(QStringLiteral("PodwykonastwoText"), QStringLiteral("Tekst umieszczony w punkcie podwykonawstwo oznaczeń"));
    c.check(QStringLiteral("StrPionowa"), QStringLiteral("Pionowa orientacja stron zawierających tabele z wynikami badań"));
    auto* row = new QHBoxLayout;
    // A page that offers no layouts has neither the choice nor the example button, since the
    // example depends on the layout chosen.
    if (p.layouts) {
        auto* layout = bound<DbRadioGroup>(page, DataSource3, QStringLiteral("Dane1A"));
        layout->setTitle(QStringLiteral("Tabela z wynikami:"));
        // Items and values grow in step, so that each caption keeps its code. Without the detailed
        // layout the group offers "Standardowa" = 1 and "Ciągła" = 3; code 3 does not move up to
        // 2, and ShowExample and portraitFor can read the codes alike for every domain.
        QStringList items{QStringLiteral("Standardowa")}, values{QStringLiteral("1")};
        if (p.detailed) {
            items << QStringLiteral("Szczegółowa");
            values << QStringLiteral("2");
        }
        items << QStringLiteral("Ciągła");
        values << QStringLiteral("3");
        layout->setItems(items);
        layout->setValues(values);
        row->addWidget(layout);
        auto* showButton = toolButton(page, QStringLiteral("Pokaz"), QStringLiteral("Pokaż"),
                                 QStringLiteral("Pokaż przykład tabeli."));
        // Captures the index rather than `p`, which is a reference parameter; ShowExample takes
        // the entry from methodPages_ again.
        connect(showButton, &QToolButton::clicked, this, [this, index] { ShowExample(index); });
        row->addWidget(showButton, 0, Qt::AlignBottom);
    }
    if (p.byWorkplace) {
        auto* sorting = bound<DbRadioGroup>(page, DataSource3, QStringLiteral("Dane1L"));
        sorting->setTitle(QStringLiteral("Sortuj tabele z wynikami:"));
        sorting->setItems({QStringLiteral("Po stanowiskach"), QStringLiteral("Po czynnikach")});
        // "True" stands for tables by workplace, "False" for tables by agent. The field's handler
        // in the constructor takes the text "True" as true and anything else as false.
        sorting->setValues({QStringLiteral("True"), QStringLiteral("False")});
        row->addWidget(sorting);
    }
    row->addStretch();
    // Added even when the domain has neither group; the row then holds just its stretch and shows
    // nothing.
    c.add(row);
    c.end();
    return page;
}

// Nothing on this page is bound to a table. The constructor fills it from the loaded settings, and
// writeSettingsFile stores it when the window closes; "Zastosuj" does not save it.
QWidget* ReportSettingsWindow::pageFonts()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("Tą zakładkę należy wypełnić jeśli występują problemy\n"
                                           "z polskimi czcionkami w generowanym sprawozdaniu."),
                            page));
    auto* box = new QGroupBox(page);
    auto* b = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    const QStringList items{QStringLiteral("Word dla Windows 95 wersja 7.0 lub niższa."),
                            QStringLiteral("Word wersje wyższe."), QStringLiteral("Zaawansowane.")};
    // The position of a button is its meaning: the constructor and writeSettingsFile turn
    // positions 0, 1 and 2 into the stored modes 0, 1 and 10, and escapingChosen tests the same
    // positions. A new item would have to be added in all three.
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        group->addButton(r, i);
        b->addWidget(r);
        escapingItems_ << r;
        // Changing the choice emits toggled twice, once for the button going off and once for the
        // one going on. Only the latter counts, so escapingChosen runs once per choice. It uses
        // edit17_, which is made further down, so no button may be checked inside this function.
        connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                escapingChosen(i);
        });
    }
    v->addWidget(box);
    auto* prefix = new QHBoxLayout;
    auto* l = new QLabel(QStringLiteral("Fraza:"), page);
    // Holds the prefix that goes with the chosen mode. escapingChosen decides whether it can be
    // typed in and overwrites it for the two fixed modes.
    edit17_ = new QLineEdit(page);
    edit17_->setObjectName(QStringLiteral("Edit17"));
    l->setBuddy(edit17_);
    prefix->addWidget(l);
    prefix->addWidget(edit17_, 1);
    v->addLayout(prefix);
    auto* help = toolButton(page, QStringLiteral("SpeedButton21"), QStringLiteral("Pomoc"), QString());
    connect(help, &QToolButton::clicked, this, [] { openIfPresent(QStringLiteral("\\Help\\Czcionki.pdf")); });
    v->addWidget(help, 0, Qt::AlignLeft);
    v->addStretch();
    return page;
}

}  // namespace report

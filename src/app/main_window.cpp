/*
 * Builds and runs the main window: a navigation bar beside three stacked panes, each a row of
 * buttons over a read-only grid bound to a data source of DataModule4, which must exist first.
 * Buttons, grid double-clicks and navigation entries share the add, edit and scope methods, which
 * work on the current record of a dataset. Other work is reached through three static tables of
 * callbacks, where a missing entry does nothing. Construction goes through the password, the start
 * checks and the pane sizes in that order; the first show may then ask about equipment, and
 * closing saves the sizes.
 */
#include "app/main_window.h"

#include "app/about_window.h"
#include "app/data_module.h"
#include "app/exit_box.h"
#include "app/glob.h"
#include "app/message_box.h"
#include "app/navigation_bar.h"
#include "app/password_hash.h"
#include "app/password_prompt.h"
#include "app/settings_file.h"
#include "kit/db/dataset.h"
#include "kit/db/errors.h"
#include "kit/error.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/os/user_registry.h"
#include "kit/text/numbers.h"
#include "orders/client_window.h"
#include "orders/order_window.h"
#include "orders/scope_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::Dialogs;

namespace {

// Invalid unless UstawDzisiejszaDateDlaTestow has set it; while invalid, DzisiejszaData falls back
// to the system clock.
QDate g_dzisiaj;

// A function-local static is created on the first call, so an action can be registered from
// another source file before the globals of this one are initialised. The two tables below work
// the same way.
QHash<QString, TForm1::Akcja>& pozycje()
{
    static QHash<QString, TForm1::Akcja> h;
    return h;
}
QHash<QString, TForm1::Akcja>& oknaDziedzin()
{
    static QHash<QString, TForm1::Akcja> h;
    return h;
}
QHash<QString, TForm1::Akcja>& akcje()
{
    static QHash<QString, TForm1::Akcja> h;
    return h;
}

// Texts are joined exactly as given, a leading space included: heading "A" with entry " B" gives
// "A| B". A registration must therefore use the same spelling as the navigation bar.
QString kluczPozycji(const QString& naglowek, const QString& pozycja)
{
    return naglowek + QLatin1Char('|') + pozycja;
}

const QString kZatwierdz = QStringLiteral("Zatwierdź wprowadzone zmiany a następnie dodaj nowy rekord.");

// True while a record is open for editing or newly appended, and so neither posted nor cancelled
// yet.
bool oczekuje(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

// One grid column as plain data; zbudujPanel turns a null title into the field name and a width of
// 0 into -1.
struct Kolumna {
    const char* pole;
    const char* tytul;  // nullptr: the field name
    int szerokosc;      // 0: the default width
};

const QList<Kolumna> kKolumnyKlientow = {
    {"NazwaSkrocona", "Nazwa skrócona", 200}, {"Adres", nullptr, 200}, {"OsobaKontaktowa", "Osoba kontaktowa", 120},
    {"Telefon3T", "Telefon", 90}, {"Telefon1T", "Telefon 1", 90}, {"Telefon2T", "Telefon 2", 90},
    {"Email", "e-mail", 90}, {"NIP", nullptr, 90}, {"NazwaPelna", "Nazwa pełna", 500}};
// The field names must match the dataset letter for letter; odswiezEtykiety reads
// NumerEwidencyjnyZlecania under this same spelling.
const QList<Kolumna> kKolumnyZlecen = {
    {"NumerEwidencyjnyZlecania", "Nr zlecenia", 0}, {"DataPrzyjecia", "Data zgłoszenia", 100},
    {"SposobZgloszenia", "Sposób zgłoszenia", 64}, {"ZglaszajacyNazwisko", "Zgłaszający zlecenie", 110},
    {"ZglaszajocyTelefon", "Zgłaszający telefon", 64}, {"TerminRealizacji", "Termin realizacji", 100},
    {"NumerSprawozdania", "Numer sprawozdania z badań", 150}, {"DataSprawozdanie", "Data sprawozdania", 100},
    {"Uwagi", nullptr, 300}};
const QList<Kolumna> kKolumnyZakresu = {
    {"Dziedzina", "Dziedzina badań", 350}, {"Zwiozek", "Oznaczany związek", 180}, {"Opis", "Opis metody", 180},
    {"MetodaPobierania", "Metoda pobierania próbek", 180}, {"Podwykonawca", nullptr, 160},
    {"GranicaOznaczalnosci", "Granica oznaczalnosci", 125}};

// A hint is the tooltip, the status tip and also the key under which polaczPrzyciski finds the
// button, so its text must change in both places together. The first four of each list must stay
// first, previous, next and last, because ikona and ruchy go by position.
const QStringList kPrzyciskiKlienta = {
    "Pierwszy klient", "Poprzedni klient", QStringLiteral("Następny klient"), "Ostatni klient",
    "Dodaj nowego klienta", QStringLiteral("Usuń bieżącego klienta"), QStringLiteral("Edytuj bieżącego klienta"),
    QStringLiteral("Znajdź klienta"), QStringLiteral("Wyszukaj mijające terminy badań."),
    QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"), "Pomoc"};
const QStringList kPrzyciskiZlecenia = {
    "Pierwsze zlecenie", "Poprzednie zlecenie", QStringLiteral("Następne zlecenie"), "Ostatnie zlecenie",
    "Dodaj nowe zlecenie", QStringLiteral("Usuń bieżące zlecenie"), QStringLiteral("Edytuj bieżące zlecenie"),
    QStringLiteral("Drukuj przegląd zapytań, ofert i umów"), QStringLiteral("Sprawozdanie z badań (zbiorcze)"),
    QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)")};
const QStringList kPrzyciskiZakresu = {
    "Pierwsza metoda, czynnik", "Poprzednia metoda, czynnik", QStringLiteral("Następna metoda, czynnik"),
    "Ostatnia metoda, czynnik", QStringLiteral("Określ zakres zlecenia."),
    QStringLiteral("Usuń bieżącą metodę, czynnik."), QStringLiteral("Wprowadź wyniki badań"),
    QStringLiteral("Sprawozdanie z badań"), QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)")};

// The first four buttons get their icon by position, the others by the word their hint starts
// with. A hint that matches none, such as "Pomoc", gets the help icon.
QStyle::StandardPixmap ikona(int i, const QString& podpowiedz)
{
    static const QStyle::StandardPixmap ruchy[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                   QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    if (i < 4)
        return ruchy[i];
    if (podpowiedz.startsWith(QStringLiteral("Dodaj")) || podpowiedz.startsWith(QStringLiteral("Określ")))
        return QStyle::SP_FileDialogNewFolder;
    if (podpowiedz.startsWith(QStringLiteral("Usuń")))
        return QStyle::SP_TrashIcon;
    if (podpowiedz.startsWith(QStringLiteral("Edytuj")))
        return QStyle::SP_FileDialogDetailedView;
    if (podpowiedz.startsWith(QStringLiteral("Znajdź")) || podpowiedz.startsWith(QStringLiteral("Wyszukaj")))
        return QStyle::SP_FileDialogContentsView;
    if (podpowiedz.startsWith(QStringLiteral("Odśwież")))
        return QStyle::SP_BrowserReload;
    if (podpowiedz.startsWith(QStringLiteral("Drukuj")))
        return QStyle::SP_FileDialogListView;
    if (podpowiedz.startsWith(QStringLiteral("Sprawozdanie")))
        return QStyle::SP_FileIcon;
    if (podpowiedz.startsWith(QStringLiteral("Wprowadź")))
        return QStyle::SP_DialogApplyButton;
    return QStyle::SP_DialogHelpButton;
}

}  // namespace

QDate DzisiejszaData()
{
    return g_dzisiaj.isValid() ? g_dzisiaj : QDate::currentDate();
}

// An invalid date puts the system clock back in use.
void UstawDzisiejszaDateDlaTestow(const QDate& data)
{
    g_dzisiaj = data;
}

// Registering the same key again replaces the earlier action. WybierzPozycje deals with the KLIENT
// heading, the program help and the about entry before it looks in this table, so an action
// registered for those is not reached.
void TForm1::RejestrujPozycje(const QString& naglowek, const QString& pozycja, Akcja akcja)
{
    pozycje().insert(kluczPozycji(naglowek, pozycja), std::move(akcja));
}

// The code must also stand in the list inside WprowadzWyniki, which filters codes before it looks
// here.
void TForm1::RejestrujOknoDziedziny(const QString& kod, Akcja akcja)
{
    oknaDziedzin().insert(kod, std::move(akcja));
}

// uruchom looks the name up at each call, so an action may be registered after the window has been
// built.
void TForm1::RejestrujAkcje(const QString& nazwa, Akcja akcja)
{
    akcje().insert(nazwa, std::move(akcja));
}

// The widgets come first because the later steps need them: polaczPrzyciski uses the button map
// and the grids, and the connection label lives in the navigation bar. A refused password leaves
// early, when the window is built but the start checks have not run.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(TytulGlownegoOkna);
    setMinimumSize(600, 400);
    resize(1024, 720);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KolorNawigacji);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* centrum = new QWidget(this);
    auto* pion = new QVBoxLayout(centrum);
    pion->setContentsMargins(0, 0, 0, 0);
    pion->setSpacing(0);
    pion->addWidget(zbudujGornyPasek());

    splitterPion_ = new QSplitter(Qt::Horizontal, centrum);
    splitterPion_->setObjectName(QStringLiteral("SplitterPion"));
    splitterPion_->setHandleWidth(5);
    splitterPion_->setChildrenCollapsible(false);
    nawigacja_ = new TPasekNawigacji(splitterPion_);
    nawigacja_->setMinimumWidth(100);
    connect(nawigacja_, &TPasekNawigacji::pozycjaWybrana, this, &TForm1::WybierzPozycje);

    splitterPracy_ = new QSplitter(Qt::Vertical, splitterPion_);
    splitterPracy_->setHandleWidth(5);
    splitterPracy_->setChildrenCollapsible(false);
    TDataModule4& dm = *DataModule4;
    // zbudujPanel hands the value label and the grid back through the pointers. The order of the
    // three calls also fixes the keys of the refresh buttons: the plain hint for clients, one #
    // for orders and two for the scope.
    auto* klienci =
        zbudujPanel(QStringLiteral("Klient:"), &nazwaKlienta_, kPrzyciskiKlienta, dm.DSKlient, &siatkaKlient_);
    auto* zlecenia = zbudujPanel(QStringLiteral("Numer zlecenia:"), &numerZlecenia_, kPrzyciskiZlecenia,
                                 dm.DSZlecenie, &siatkaZlecenie_);
    auto* zakres = zbudujPanel(QStringLiteral("ZAKRES ZLECENIA, BADANY CZYNNIK, METODA"), nullptr, kPrzyciskiZakresu,
                               dm.DSZakresZlecenia, &siatkaZakres_);
    klienci->setMinimumHeight(32);
    zlecenia->setMinimumHeight(64);
    splitterPracy_->addWidget(klienci);
    splitterPracy_->addWidget(zlecenia);
    splitterPracy_->addWidget(zakres);
    // Resizing the window changes only the scope pane; the other two keep their heights.
    splitterPracy_->setStretchFactor(0, 0);
    splitterPracy_->setStretchFactor(1, 0);
    splitterPracy_->setStretchFactor(2, 1);
    // Both widgets already have the splitter as parent; adding them again settles their order,
    // navigation at index 0 and the work panes at 1. The stretch factors and the saved sizes rely
    // on these indexes.
    splitterPion_->addWidget(nawigacja_);
    splitterPion_->addWidget(splitterPracy_);
    splitterPion_->setStretchFactor(0, 0);
    splitterPion_->setStretchFactor(1, 1);
    pion->addWidget(splitterPion_, 1);
    setCentralWidget(centrum);

    statusBar()->setFixedHeight(25);
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { background: white; }"));
    // Has to follow zbudujGornyPasek and the three zbudujPanel calls, which fill przyciski_ and
    // the grid pointers.
    polaczPrzyciski();
    connect(&dm.DSKlient, &kit::db::DataSource::currentChanged, this, &TForm1::odswiezEtykiety);
    connect(&dm.DSKlient, &kit::db::DataSource::dataChanged, this, &TForm1::odswiezEtykiety);
    connect(&dm.DSZlecenie, &kit::db::DataSource::currentChanged, this, &TForm1::odswiezEtykiety);
    connect(&dm.DSZlecenie, &kit::db::DataSource::dataChanged, this, &TForm1::odswiezEtykiety);

    // Creation, in its order: the question flag, hover, closed panels; the start password;
    // the start-of-work checks; the connection label; the pane sizes.
    pytanieOWyposazeniu_ = false;
    nawigacja_->ZamknijWszystkie();
    // An empty HasloStartowe means that no password is asked for.
    if (!HasloStartowe.isEmpty()) {
        const QString wpisane = PobierzHaslo();
        // A constructor returns no result, so the refusal is left in odmowa_. Form1 is not set to
        // this window, and the settings row has not been touched.
        if (!HasloPasuje(HasloStartowe, wpisane)) {
            Dialogs::message(QStringLiteral("Niewłaściwe hasło. Nastąpi zamknięcie programu."));
            odmowa_ = true;
            return;
        }
        if (!JestHaszemHasla(HasloStartowe)) {
            // A password an older file stored as typed is rewritten as a hash once it has let the user in.
            try {
                ZapiszHasloStartowe(wpisane);
            } catch (const kit::Error&) {
                // A read-only program folder keeps the old form; the password still works.
            }
        }
    }
    RozmiaryPaneli rozmiary;  // the designed sizes, unless the settings file gives others
    // If a step throws, the assignment to rozmiary is not reached or not completed, and the
    // designed sizes stay in force. The window is still finished and usable after the error box.
    try {
        KontrolaStartowa();
        UstawEtykietePolaczenia();
        rozmiary = CzytajRozmiaryPaneli();
    } catch (const std::exception& e) {
        // Before the error route exists: the standard error box; the remaining steps are skipped.
        Dialogs::error(QString::fromUtf8(e.what()));
        // The error may have come from KontrolaStartowa, before the label was set above.
        UstawEtykietePolaczenia();
    }
    rozmiary_ = rozmiary;
    zastosujRozmiary();
    odswiezEtykiety();
    Form1 = this;
}

// The progress bar goes while its status bar still exists. Form1 is cleared only when it points to
// this window, so destroying one whose password was refused leaves the pointer to another window
// alone.
TForm1::~TForm1()
{
    ZwolnijPasekPostepu();
    if (Form1 == this)
        Form1 = nullptr;
}

// Builds the strip with the program name and the exit and help icons. The exit label and the exit
// icon both report to eventFilter, which colours the label when the mouse is over either of them.
QWidget* TForm1::zbudujGornyPasek()
{
    auto* pasek = new QWidget(this);
    pasek->setFixedHeight(46);
    pasek->setAutoFillBackground(true);
    QPalette p = pasek->palette();
    p.setColor(QPalette::Window, KolorNawigacji);
    pasek->setPalette(p);
    auto* ikonaProgramu = new QLabel(pasek);
    ikonaProgramu->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* nazwa = new QLabel(QStringLiteral("Veskarin"), pasek);
    QFont f = nazwa->font();
    f.setPixelSize(29);
    f.setBold(true);
    nazwa->setFont(f);
    nazwa->setStyleSheet(QStringLiteral("color: yellow;"));

    auto* blok = new QWidget(pasek);
    blok->setFixedWidth(200);
    etykietaZakoncz_ = new QLabel(QStringLiteral("ZAKOŃCZ PRACĘ Z PROGRAMEM"), blok);
    QFont mala = etykietaZakoncz_->font();
    mala.setPointSize(7);
    mala.setStretch(QFont::Condensed);
    etykietaZakoncz_->setFont(mala);
    etykietaZakoncz_->setStyleSheet(QStringLiteral("color: white;"));
    etykietaZakoncz_->setCursor(Qt::PointingHandCursor);
    etykietaZakoncz_->installEventFilter(this);
    auto* zakoncz = new QToolButton(blok);
    zakoncz->setObjectName(QStringLiteral("IkonaZakoncz"));
    zakoncz->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    zakoncz->setIconSize(QSize(22, 22));
    zakoncz->setAutoRaise(true);
    zakoncz->setCursor(Qt::PointingHandCursor);
    zakoncz->setToolTip(QStringLiteral("ZAKOŃCZ PRACĘ Z PROGRAMEM"));
    zakoncz->setStatusTip(zakoncz->toolTip());
    zakoncz->installEventFilter(this);
    auto* pomoc = new QToolButton(blok);
    pomoc->setObjectName(QStringLiteral("IkonaPomoc"));
    pomoc->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    pomoc->setIconSize(QSize(22, 22));
    pomoc->setAutoRaise(true);
    pomoc->setCursor(Qt::PointingHandCursor);
    pomoc->setToolTip(QStringLiteral("POMOC"));
    pomoc->setStatusTip(pomoc->toolTip());
    przyciski_.insert(QStringLiteral("ZAKOŃCZ PRACĘ Z PROGRAMEM"), zakoncz);
    przyciski_.insert(QStringLiteral("POMOC"), pomoc);
    // close() leads to closeEvent, where the pane sizes are saved.
    auto zapytaj = [this] {
        if (ZapytajOZakonczenie())
            close();
    };
    connect(zakoncz, &QToolButton::clicked, this, zapytaj);
    connect(pomoc, &QToolButton::clicked, this, [] { kit::os::Documents::open(SciezkaProgramu("\\POMOC\\Veskarin.CHM")); });

    auto* siatka = new QGridLayout(blok);
    siatka->setContentsMargins(0, 0, 0, 0);
    siatka->setSpacing(0);
    siatka->addWidget(etykietaZakoncz_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    siatka->addWidget(zakoncz, 0, 1);
    siatka->addWidget(pomoc, 1, 1);

    auto* h = new QHBoxLayout(pasek);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(ikonaProgramu);
    h->addWidget(nazwa);
    h->addStretch();
    h->addWidget(blok);
    return pasek;
}

// Builds one pane: a button for each hint in list order, the heading, and the grid. The grid is
// returned through siatka; wartosc may be null, and then the heading gets no value label.
QWidget* TForm1::zbudujPanel(const QString& etykieta, QLabel** wartosc, const QStringList& podpowiedzi,
                             kit::db::DataSource& zrodlo, kit::forms::DbGrid** siatka)
{
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* narzedzia = new QWidget(panel);
    narzedzia->setFixedHeight(33);
    narzedzia->setAutoFillBackground(true);
    QPalette p = narzedzia->palette();
    // The constructor gave the window palette the navigation colour; without this the strip would
    // inherit it.
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    narzedzia->setPalette(p);
    auto* h = new QHBoxLayout(narzedzia);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(1);
    for (int i = 0; i < podpowiedzi.size(); ++i) {
        auto* b = new QToolButton(narzedzia);
        b->setFixedSize(35, 26);
        b->setAutoRaise(true);
        b->setIcon(style()->standardIcon(ikona(i, podpowiedzi[i])));
        b->setToolTip(podpowiedzi[i]);
        b->setStatusTip(podpowiedzi[i]);
        h->addWidget(b);
        // The three refresh buttons share a hint; the first of each pane keeps its own key.
        QString klucz = podpowiedzi[i];
        // For the scope pane the plain refresh hint and the one with # are both taken, so its
        // button ends with ##. Without the loop the insert would replace the earlier button in the
        // map, and that one would stay unconnected.
        while (przyciski_.contains(klucz))
            klucz += QLatin1Char('#');
        przyciski_.insert(klucz, b);
        // The tooltip keeps the plain hint; this property carries the unique key.
        b->setProperty("klucz", klucz);
    }
    auto* napis = new QLabel(etykieta, narzedzia);
    QFont bold = napis->font();
    bold.setBold(true);
    napis->setFont(bold);
    h->addSpacing(8);
    h->addWidget(napis);
    if (wartosc) {
        *wartosc = new QLabel(narzedzia);
        (*wartosc)->setFont(bold);
        h->addWidget(*wartosc);
    }
    h->addStretch();
    v->addWidget(narzedzia);

    auto* grid = new kit::forms::DbGrid(panel);
    // The columns are chosen by the address of the source, so a source other than these two gets
    // the scope columns.
    const QList<Kolumna>& kolumny = &zrodlo == &DataModule4->DSKlient       ? kKolumnyKlientow
                                    : &zrodlo == &DataModule4->DSZlecenie ? kKolumnyZlecen
                                                                           : kKolumnyZakresu;
    QList<kit::forms::GridColumn> cols;
    for (const auto& k : kolumny)
        cols.append(kit::forms::GridColumn(QString::fromUtf8(k.pole),
                                           k.tytul ? QString::fromUtf8(k.tytul) : QString::fromUtf8(k.pole),
                                           k.szerokosc > 0 ? k.szerokosc : -1));
    grid->setDataSource(&zrodlo);
    grid->setColumns(cols);
    grid->setReadOnly(true);
    grid->setStripeColour(KolorWierszaSiatki);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setStyleSheet(QStringLiteral("QTableView { background: white; } QHeaderView::section { background: yellow; }"));
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Without tracking, moves are reported only while a mouse button is held down, and eventFilter
    // needs plain movement to take the bold off the navigation bar. The filter sits on the
    // viewport because the view receives its mouse events there.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    v->addWidget(grid, 1);
    *siatka = grid;
    return panel;
}

// The key includes any # added by zbudujPanel; an unknown key gives null.
QToolButton* TForm1::Przycisk(const QString& podpowiedz) const
{
    return przyciski_.value(podpowiedz, nullptr);
}

void TForm1::polaczPrzyciski()
{
    TDataModule4& dm = *DataModule4;
    // Connects a handler to the button with this key. A key without a button is passed over
    // silently, so a misspelt hint shows only as a button that does nothing.
    auto na = [this](const QString& klucz, auto fn) {
        if (QToolButton* b = przyciski_.value(klucz))
            connect(b, &QToolButton::clicked, this, fn);
    };
    // Ties the first four hints of a pane to moves in its dataset. The lambdas refer to the
    // dataset itself and not to the parameter, so they stay valid after ruchy returns for as long
    // as the dataset lives.
    auto ruchy = [&](const QStringList& podpowiedzi, kit::db::Dataset& d) {
        na(podpowiedzi[0], [&d] { d.first(); });
        na(podpowiedzi[1], [&d] { d.prior(); });
        na(podpowiedzi[2], [&d] { d.next(); });
        na(podpowiedzi[3], [&d] { d.last(); });
    };
    ruchy(kPrzyciskiKlienta, dm.TKlient);
    ruchy(kPrzyciskiZlecenia, dm.TZlecenie);
    ruchy(kPrzyciskiZakresu, dm.TZakresZlecenia);
    // Passing true makes the button refuse while a record is still pending; the navigation bar
    // passes false.
    na(QStringLiteral("Dodaj nowego klienta"), [this] { DodajKlienta(true); });
    na(QStringLiteral("Usuń bieżącego klienta"), [this] { UsunKlienta(); });
    na(QStringLiteral("Edytuj bieżącego klienta"), [this] { EdytujKlienta(); });
    na(QStringLiteral("Znajdź klienta"), [] { OtworzSzukanieKlienta(); });
    na(QStringLiteral("Wyszukaj mijające terminy badań."), [this] { uruchom(QStringLiteral("MijajaceTerminy")); });
    na(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"), [&dm] { dm.TKlient.refresh(); });
    na(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)#"), [&dm] { dm.TZlecenie.refresh(); });
    na(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)##"), [&dm] { dm.TZakresZlecenia.refresh(); });
    na(QStringLiteral("Pomoc"), [] { kit::os::Documents::open(SciezkaProgramu("\\Help\\NoweZlecenie.pdf")); });
    na(QStringLiteral("Dodaj nowe zlecenie"), [this] { DodajZlecenie(true); });
    na(QStringLiteral("Usuń bieżące zlecenie"), [this] { UsunZlecenie(); });
    na(QStringLiteral("Edytuj bieżące zlecenie"), [this] { EdytujZlecenie(); });
    na(QStringLiteral("Sprawozdanie z badań (zbiorcze)"), [this] { SprawozdanieZbiorcze(); });
    na(QStringLiteral("Określ zakres zlecenia."), [this] { OkreslZakres(); });
    na(QStringLiteral("Usuń bieżącą metodę, czynnik."), [this] { UsunZakres(); });
    na(QStringLiteral("Wprowadź wyniki badań"), [this] { WprowadzWyniki(); });
    na(QStringLiteral("Sprawozdanie z badań"), [this] { SprawozdanieZakresu(); });

    // The review of an order: a menu just below its button.
    menuPrzegladu_ = new QMenu(this);
    menuPrzegladu_->addAction(QStringLiteral("Przygotuj wydruk"), this,
                              [this] { uruchom(QStringLiteral("PrzegladWydruk")); });
    menuPrzegladu_->addAction(QStringLiteral("Eksportuj do pliku"), this,
                              [this] { uruchom(QStringLiteral("PrzegladEksport")); });
    // popup returns at once and does not wait for a choice. The point is the lower left corner of
    // the button in screen coordinates.
    if (QToolButton* b = przyciski_.value(QStringLiteral("Drukuj przegląd zapytań, ofert i umów")))
        connect(b, &QToolButton::clicked, this,
                [this, b] { menuPrzegladu_->popup(b->mapToGlobal(QPoint(0, b->height()))); });

    // A double-click in the first two grids edits the record, while in the scope grid it opens the
    // results.
    connect(siatkaKlient_, &kit::forms::DbGrid::recordDoubleClicked, this, [this] { EdytujKlienta(); });
    connect(siatkaZlecenie_, &kit::forms::DbGrid::recordDoubleClicked, this, [this] { EdytujZlecenie(); });
    connect(siatkaZakres_, &kit::forms::DbGrid::recordDoubleClicked, this, [this] { WprowadzWyniki(); });
}

// An action registered empty is treated like an unknown name: nothing runs and nothing is
// reported.
void TForm1::uruchom(const QString& nazwa)
{
    if (const auto it = akcje().constFind(nazwa); it != akcje().constEnd() && *it)
        (*it)();
}

// Runs once at the end of construction and then on each signal of the client and order sources. A
// closed or empty dataset gives an empty label, as there is no current record to read a field
// from.
void TForm1::odswiezEtykiety()
{
    TDataModule4& dm = *DataModule4;
    auto tekst = [](kit::db::Dataset& d, const char* pole) {
        if (!d.isOpen() || d.isEmpty())
            return QString();
        return d.fieldByName(QString::fromLatin1(pole)).displayText();
    };
    nazwaKlienta_->setText(tekst(dm.TKlient, "NazwaSkrocona"));
    numerZlecenia_->setText(tekst(dm.TZlecenie, "NumerEwidencyjnyZlecania"));
}

void TForm1::UstawEtykietePolaczenia()
{
    nawigacja_->EtykietaPolaczenia()->setText(BazaSieciowa ? QStringLiteral("Połączenie z sieciową bazą.")
                                                           : QStringLiteral("Połączenie z lokalną bazą."));
}

namespace {

// Opens an editor on the dataset's current record and saves the record if it is still pending
// once the editor has closed.
void edytujIZapisz(kit::db::Dataset& d, const std::function<void()>& otworz)
{
    // The callback has to return only after its editor has closed, because the state is tested
    // straight afterwards.
    otworz();
    // An editor that has posted or cancelled by itself has left the pending state, so the record
    // is not posted a second time. An exception from post passes on to the caller.
    if (oczekuje(d))
        d.post();
}

}  // namespace

namespace {

// Returns true when the caller must give up, after telling the user to commit the pending record
// first.
bool odmowOczekujacego(kit::db::Dataset& d)
{
    if (!oczekuje(d))
        return false;
    PokazKomunikat(kZatwierdz, 1, QStringLiteral("O.K."));
    return true;
}

// Only the result 1 deletes the current record; any other answer leaves it as it is.
void usunPoPytaniu(kit::db::Dataset& d, const QString& pytanie)
{
    if (PokazKomunikat(pytanie, 2, QStringLiteral("Tak")) == 1)
        d.remove();
}

}  // namespace

// With sprawdzOczekujace set, a pending record stops the method before append; without it the
// state is not looked at. The appended record is saved when the editor returns, unless the editor
// has already posted or cancelled it. DodajZlecenie follows the same path for orders.
void TForm1::DodajKlienta(bool sprawdzOczekujace)
{
    auto& d = DataModule4->TKlient;
    if (sprawdzOczekujace && odmowOczekujacego(d))
        return;
    d.append();
    edytujIZapisz(d, OtworzKlienta);
}

// The method does not call edit() itself. If the dataset is not in an editing state when the
// editor closes, nothing is posted.
void TForm1::EdytujKlienta()
{
    auto& d = DataModule4->TKlient;
    if (!odmowOczekujacego(d))
        edytujIZapisz(d, OtworzKlienta);
}

void TForm1::UsunKlienta()
{
    usunPoPytaniu(DataModule4->TKlient, QStringLiteral("Czy na pewno chcesz usunąć klienta i wszystkie związane z "
                                                       "nim dane jak zlecenia i wyniki badań."));
}

void TForm1::DodajZlecenie(bool sprawdzOczekujace)
{
    auto& d = DataModule4->TZlecenie;
    if (sprawdzOczekujace && odmowOczekujacego(d))
        return;
    d.append();
    edytujIZapisz(d, OtworzZlecenie);
}

void TForm1::EdytujZlecenie()
{
    auto& d = DataModule4->TZlecenie;
    if (!odmowOczekujacego(d))
        edytujIZapisz(d, OtworzZlecenie);
}

void TForm1::UsunZlecenie()
{
    usunPoPytaniu(DataModule4->TZlecenie,
                  QStringLiteral("Czy na pewno chcesz usunąć zlecenie i wszystkie związane z nim dane jak wyniki badań."));
}

// Unlike the client and order editors, a record still pending after this window is cancelled and
// not posted.
void TForm1::OkreslZakres()
{
    OtworzZakresZlecenia();
    // A line appended without a method never stays.
    if (oczekuje(DataModule4->TZakresZlecenia))
        DataModule4->TZakresZlecenia.cancel();
}

void TForm1::UsunZakres()
{
    usunPoPytaniu(DataModule4->TZakresZlecenia,
                  QStringLiteral("Czy na pewno chcesz usunąć czynnik i wszystkie związane z nim dane jak wyniki badań."));
}

namespace {

// Without a current scope row the code is empty. WprowadzWyniki then finds no match and opens
// nothing, while SprawozdanieZakresu passes both of its tests and still runs the report action.
QString dziedzinaBiezacegoZakresu()
{
    auto& z = DataModule4->TZakresZlecenia;
    if (!z.isOpen() || z.isEmpty())
        return {};
    return z.fieldByName(QStringLiteral("Dziedzina")).asString();
}

}  // namespace

void TForm1::WprowadzWyniki()
{
    // The codes in the order of the dispatch table; an unknown one opens nothing.
    static const QStringList kolejnosc =
        QString("HS DO DM OS PD PW CD GT CS PS HW HZ OE IC WW WL MG MU MZ").split(QLatin1Char(' '));
    const QString kod = dziedzinaBiezacegoZakresu();
    for (const QString& k : kolejnosc)
        if (k == kod) {
            // A listed code with no registered window ends here quietly, just like a code that is
            // not in the list.
            if (const auto it = oknaDziedzin().constFind(k); it != oknaDziedzin().constEnd() && *it)
                (*it)();
            return;
        }
}

void TForm1::SprawozdanieZbiorcze()
{
    uruchom(QStringLiteral("SprawozdanieZbiorcze"));
}

// Two domains end with a message instead of a report: IC has no printed report, and for HZ the
// user is sent to another form. Any other code goes to the registered action.
void TForm1::SprawozdanieZakresu()
{
    const QString kod = dziedzinaBiezacegoZakresu();
    if (kod == QLatin1String("IC")) {
        Dialogs::message(QStringLiteral("Program nie drukuje sprawozdania z badań dla oporności cieplnej odzieży."));
        return;
    }
    if (kod == QLatin1String("HZ")) {
        Dialogs::message(QStringLiteral("Sprawozdanie z badań emisji hałasu od instalacji i urządzeń wydrukuj z "
                                        "formularza \"Emisja hałasu do środowiska\"."));
        return;
    }
    uruchom(QStringLiteral("SprawozdanieZakresu"));
}

// Marks the chosen entry, runs what belongs to it and takes the mark off again. The fixed entries
// are tested first, and the rest go to the table filled by RejestrujPozycje.
void TForm1::WybierzPozycje(const QString& naglowek, const QString& pozycja)
{
    // Opening the help file returns before any marking, so the marks in the bar stay as they are.
    if (naglowek == QLatin1String("POMOC") && pozycja == QLatin1String(" Do programu")) {
        kit::os::Documents::open(SciezkaProgramu(QStringLiteral("\\POMOC\\Veskarin.CHM")));
        return;
    }
    TPanelNawigacji* panel = nawigacja_->Pozycja(naglowek, pozycja);
    // The loop takes its entries from the first category, so LABORATORIUM has to stay at the front
    // of Kategorie().
    if (naglowek == QLatin1String("LABORATORIUM"))
        for (const auto& p : TPasekNawigacji::Kategorie().front().Pozycje)
            if (auto* inna = nawigacja_->Pozycja(naglowek, p))
                inna->ustawWybrany(false);
    if (panel)
        panel->ustawWybrany(true);
    // The destructor takes the mark off at each return below and also when an action throws. The
    // entry therefore stays marked for as long as its action runs, for example while a modal
    // window is open.
    struct Odznacz {
        TPanelNawigacji* p;
        ~Odznacz()
        {
            if (p)
                p->ustawWybrany(false);
        }
    } odznacz{panel};
    // Any KLIENT entry other than the two named here opens the scope of the order.
    if (naglowek == QLatin1String("KLIENT")) {
        if (pozycja == QLatin1String(" Nowy"))
            DodajKlienta(false);
        else if (pozycja == QLatin1String(" Nowe zlecenie"))
            DodajZlecenie(false);
        else
            OkreslZakres();
        return;
    }
    if (naglowek == QLatin1String("POMOC") && pozycja == QLatin1String(" O programie")) {
        PokazOProgramie();
        return;
    }
    if (const auto it = pozycje().constFind(kluczPozycji(naglowek, pozycja)); it != pozycje().constEnd() && *it)
        (*it)();
}

namespace {

// The settings row, opened for one use and closed again, also when an error is raised.
class WierszUstawien {
public:
    WierszUstawien() : d_(DataModule4->TUstawienia)
    {
        d_.open();
        d_.first();
    }
    // All objects of this class share the one TUstawienia dataset, so two must not be alive at
    // once: the end of the inner one would close the dataset under the outer one.
    ~WierszUstawien() { d_.close(); }
    kit::db::Dataset& operator*() { return d_; }
    kit::db::Dataset* operator->() { return &d_; }

private:
    kit::db::Dataset& d_;
};

// A null field counts as false, so an option that was never filled in is off.
bool prawda(kit::db::Dataset& d, const char* pole)
{
    const QVariant v = d.fieldByName(QString::fromLatin1(pole)).value();
    return !v.isNull() && v.toBool();
}

}  // namespace

// Runs three checks on one settings row: the first start, the backup reminder and the equipment
// control. The row stays open while the message boxes are shown and is closed when u goes out of
// scope.
void TForm1::KontrolaStartowa()
{
    WierszUstawien u;
    const QDate dzis = DzisiejszaData();
    if (prawda(*u, "FirstOpen")) {
        u->edit();
        u->setValue("FirstOpen", false);
        // Both dates start from today, so with intervals of 0 or more days neither check below
        // finds anything overdue on the first start.
        u->setValue("ArchiwizujData", dzis);
        u->setValue("KontrolujWPBData", dzis);
        // Posting before the message means the cleared flag is already stored while the box is
        // open.
        u->post();
        Dialogs::message(QStringLiteral(
            "Pierwsze uruchomienie programu. Dziękujemy za zakup naszego produktu !\n\n"
            "Przykładowych klientów i zlecenia możesz usunąć.\n\n"
            "Wprowadź dane laboratorium, personel, wyposażenie badawcze i metody badawcze.\n"
            "Jeśli korzystasz z wersji sieciowej, skonfiguruj połączenie sieciowe. W tym celu czytaj\n"
            "\"Instrukcję\" w menu Pomoc >> Do metod lub pomoc w menu Pomoc >> Do programu."));
        kit::os::UserRegistry::writeString(QStringLiteral("TeVeskarin"), QStringLiteral("Lokalizacja"),
                                           KatalogProgramu);
    }
    if (prawda(*u, "Archiwizuj")) {
        const QDate ostatnia = u->fieldByName("ArchiwizujData").asDate();
        // The reminder comes after the last day of the interval, not on it: a backup on 1 March
        // with 7 days gives 8 March, so the first reminder is on 9 March.
        const int co = u->fieldByName("ArchiwizujCo").asInteger();
        // An empty date counts as never: the reminder comes, with an empty date.
        if (!ostatnia.isValid() || ostatnia.addDays(co) < dzis)
            Dialogs::message(QStringLiteral("Pamiętaj o archiwizacji danych.\n\nOstatnio archiwizację prowadzono w dniu ") +
                             kit::text::formatDate(ostatnia));
    }
    if (prawda(*u, "KontrolujWPB")) {
        const QDate ostatnia = u->fieldByName("KontrolujWPBData").asDate();
        const int co = u->fieldByName("KontrolujWPBCo").asInteger();
        // An empty date raises no question here, unlike in the backup check. Only the flag is set,
        // because the window is still under construction; showEvent asks the question later.
        if (ostatnia.isValid() && ostatnia.addDays(co) < dzis)
            pytanieOWyposazeniu_ = true;
    }
}

// Yes stores today as the control date and opens the schedule up to the horizon. No stores
// nothing, so the date stays overdue and the question returns at the next start with the same
// settings.
void TForm1::PytanieOWyposazenie()
{
    const bool tak = Dialogs::askWarningYesNo(QStringLiteral(
        "Pamiętaj o harmonogramie kontroli metrologicznej wyposażenia.\n\nCzy uruchomić sprawdzenie wyposażenia.?\n\n"
        "Wciśnij \u201EYes\" jeśli tak, \u201ENo\" jeśli nie."));
    if (tak) {
        // Declared outside the block so that it outlives the settings row. The block closes
        // TUstawienia before the action starts, and the action may then open the dataset itself.
        QDate horyzont;
        {
            WierszUstawien u;
            u->edit();
            u->setValue("KontrolujWPBData", DzisiejszaData());
            u->post();
            horyzont = DzisiejszaData().addDays(u->fieldByName("KontrolujWPBNaOkres").asInteger());
        }
        // Has to be set before the action runs, as uruchom passes no arguments.
        HoryzontHarmonogramu = horyzont;
        uruchom(QStringLiteral("HarmonogramKontroli"));
    }
    pytanieOWyposazeniu_ = false;
}

void TForm1::zastosujRozmiary()
{
    // The rest of each splitter goes to its last pane.
    const int szerokosc = qMax(splitterPion_->width(), rozmiary_.SplitterPion + 200);
    const int wysokosc = qMax(splitterPracy_->height(), rozmiary_.SplitterA + rozmiary_.SplitterB + 200);
    splitterPion_->setSizes({rozmiary_.SplitterPion, szerokosc - rozmiary_.SplitterPion});
    splitterPracy_->setSizes(
        {rozmiary_.SplitterA, rozmiary_.SplitterB, wysokosc - rozmiary_.SplitterA - rozmiary_.SplitterB});
}

// The constructor set the pane sizes before the window was laid out, so the first show applies
// them again. Later shows, such as after hiding the window, leave the user's sizes alone.
void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (pierwszePokazanie_) {
        // Cleared before the question, because a modal box runs its own event loop and a further
        // show event would otherwise ask again.
        pierwszePokazanie_ = false;
        zastosujRozmiary();
        if (pytanieOWyposazeniu_)
            PytanieOWyposazenie();
    }
}

// Saves the navigation width and the heights of the client and order panes. The scope pane is left
// out because zastosujRozmiary gives it whatever remains. A failed save is reported, but the
// window closes all the same.
void TForm1::closeEvent(QCloseEvent* event)
{
    const QList<int> pion = splitterPion_->sizes();
    const QList<int> praca = splitterPracy_->sizes();
    try {
        ZapiszRozmiaryPaneli({pion.value(0), praca.value(0), praca.value(1)});
    } catch (const kit::Error& e) {
        Dialogs::error(e.message());
    }
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (kit::forms::DbGrid* s : {siatkaKlient_, siatkaZlecenie_, siatkaZakres_})
            if (s && watched == s->viewport())
                nawigacja_->ZdejmijPogrubienie();
        // The label and the icon act as one: entering either turns the label yellow, and leaving
        // either turns it white.
        if (etykietaZakoncz_ && (watched == etykietaZakoncz_ || watched == przyciski_.value("ZAKOŃCZ PRACĘ Z PROGRAMEM")))
            etykietaZakoncz_->setStyleSheet(QStringLiteral("color: yellow;"));
    }
    if (event->type() == QEvent::Leave && etykietaZakoncz_ &&
        (watched == etykietaZakoncz_ || watched == przyciski_.value("ZAKOŃCZ PRACĘ Z PROGRAMEM")))
        etykietaZakoncz_->setStyleSheet(QStringLiteral("color: white;"));
    // A label has no click signal, so the press is handled here and consumed. The exit icon is
    // left out on purpose of its own clicked signal; testing it here too would ask the question
    // twice.
    if (event->type() == QEvent::MouseButtonPress && watched == etykietaZakoncz_) {
        if (ZapytajOZakonczenie())
            close();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Releases an earlier bar first, so repeated calls leave just one. The bar is placed by fixed
// coordinates inside the status bar and not through its layout.
void TForm1::PokazPasekPostepu()
{
    ZwolnijPasekPostepu();
    PasekPostepu = new QProgressBar(statusBar());
    PasekPostepu->setRange(0, 100);
    PasekPostepu->setTextVisible(false);
    PasekPostepu->setGeometry(2, 5, 150, 18);
    PasekPostepu->setValue(5);
    PasekPostepu->show();
}

// Deleting null does nothing, so this may be called when no bar is shown, and clearing the pointer
// allows it to be called twice.
void TForm1::ZwolnijPasekPostepu()
{
    delete PasekPostepu;
    PasekPostepu = nullptr;
}

// Reports an exception by its dynamic type. The boxes follow one another: a database error can
// show a specific hint, then the general database message, and last, as for any exception, the
// text of the error itself.
void TForm1::Wyjotki(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const kit::db::DatabaseError*>(&e)) {
        // The engine's own entries first: a duplicate key, a missing value.
        if (dynamic_cast<const kit::db::KeyViolationError*>(db))
            Dialogs::message(QStringLiteral(
                "Powtórzony indeks. Zmień wartość w polu lub cofnij. Rekordy prawdopodobnie powtarzają się."));
        // A missing value with a native code gets the plain request to fill the field. Without a
        // code, the box with help appears only if the text contains "must have a value"; otherwise
        // just the general messages follow.
        const bool brak = dynamic_cast<const kit::db::MissingValueError*>(db) != nullptr;
        if (brak && !db->nativeCode().isEmpty())
            Dialogs::message(QStringLiteral("Pole nie może być niewypełnione. Wprowadź dane lub cifnij."));
        if (brak && db->nativeCode().isEmpty() && db->message().contains(QStringLiteral("must have a value")))
            Dialogs::errorWithHelp(
                QStringLiteral("Wystąpił błąd bazy danych. Sprawdź czy pola wymagane zostały wypełnione."), 10310);
        if (dynamic_cast<const kit::db::ReadOnlyError*>(db))
            Dialogs::errorWithHelp(QStringLiteral("Baza danych nie może być modyfikowana. Wciśnij przycisk \"Edycja "
                                                  "dozwolona/zablokowana\" jeśli chcesz edytować dane."),
                                   10330);
        Dialogs::message(QStringLiteral("Wystąpił błąd bazy danych."));
    }
    Dialogs::error(kit::messageOf(e));
}

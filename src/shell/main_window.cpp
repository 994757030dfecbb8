#include "shell/main_window.h"

#include "core/action_registry.h"
#include "core/progress_hook.h"
#include "core/record_conflict.h"
#include "shell/start_of_work.h"

#include "shell/about_window.h"
#include "core/data_module.h"
#include "shell/exit_box.h"
#include "shell/maintenance_frame.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "shell/navigation_bar.h"
#include "core/password_hash.h"
#include "shell/password_prompt.h"
#include "core/settings_file.h"
#include "kit/db/dataset.h"
#include "kit/db/errors.h"
#include "kit/error.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/standard_icon.h"
#include "kit/os/documents.h"
#include "kit/os/user_registry.h"
#include "kit/text/numbers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using kit::forms::Dialogs;

namespace {

struct Kolumna {
    const char* pole;
    const char* tytul;  // nullptr: the field name
    int szerokosc;      // 0: the default width
};

const QList<Kolumna> kKolumnyKlientow = {
    {"NazwaSkrocona", "Nazwa skrócona", 200}, {"Adres", nullptr, 200}, {"OsobaKontaktowa", "Osoba kontaktowa", 120},
    {"Telefon3T", "Telefon", 90}, {"Telefon1T", "Telefon 1", 90}, {"Telefon2T", "Telefon 2", 90},
    {"Email", "e-mail", 90}, {"NIP", nullptr, 90}, {"NazwaPelna", "Nazwa pełna", 500}};
const QList<Kolumna> kKolumnyZlecen = {
    {"NumerEwidencyjnyZlecania", "Nr zlecenia", 0}, {"DataPrzyjecia", "Data zgłoszenia", 100},
    {"SposobZgloszenia", "Sposób zgłoszenia", 64}, {"ZglaszajacyNazwisko", "Zgłaszający zlecenie", 110},
    {"ZglaszajocyTelefon", "Zgłaszający telefon", 64}, {"TerminRealizacji", "Termin realizacji", 100},
    {"NumerSprawozdania", "Numer sprawozdania z badań", 150}, {"DataSprawozdanie", "Data sprawozdania", 100},
    {"Uwagi", nullptr, 300}};
const QList<Kolumna> kKolumnyZakresu = {
    {"Dziedzina", "Dziedzina badań", 350}, {"Zwiozek", "Oznaczany związek", 180}, {"Opis", "Opis metody", 180},
    {"MetodaPobierania", "Metoda pobierania próbek", 180}, {"Podwykonawca", nullptr, 160},
    {"GranicaOznaczalnosci", "Granica oznaczalności", 125}};

// The tool rows, left to right: each button's name (what it runs) and hint (only shown).
const QList<PanelButton> kPrzyciskiKlienta = {
    {"PierwszyKlient", "Pierwszy klient", QStyle::SP_MediaSkipBackward},
    {"PoprzedniKlient", "Poprzedni klient", QStyle::SP_MediaSeekBackward},
    {"NastepnyKlient", "Następny klient", QStyle::SP_MediaSeekForward},
    {"OstatniKlient", "Ostatni klient", QStyle::SP_MediaSkipForward},
    {"SpeedButton6", "Dodaj nowego klienta", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton1", "Usuń bieżącego klienta", QStyle::SP_TrashIcon},
    {"SpeedButton7", "Edytuj bieżącego klienta", QStyle::SP_FileDialogDetailedView},
    {"SpeedButton8", "Znajdź klienta", QStyle::SP_FileDialogContentsView},
    {"SpeedButton27", "Wyszukaj mijające terminy badań.", QStyle::SP_FileDialogContentsView},
    {"OdswiezKlientow", "Odśwież dane (używaj gdy pracujesz w sieci)", QStyle::SP_BrowserReload},
    {"PomocZlecenia", "Pomoc", QStyle::SP_DialogHelpButton},
};
const QList<PanelButton> kPrzyciskiZlecenia = {
    {"PierwszeZlecenie", "Pierwsze zlecenie", QStyle::SP_MediaSkipBackward},
    {"PoprzednieZlecenie", "Poprzednie zlecenie", QStyle::SP_MediaSeekBackward},
    {"NastepneZlecenie", "Następne zlecenie", QStyle::SP_MediaSeekForward},
    {"OstatnieZlecenie", "Ostatnie zlecenie", QStyle::SP_MediaSkipForward},
    {"SpeedButton13", "Dodaj nowe zlecenie", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton14", "Usuń bieżące zlecenie", QStyle::SP_TrashIcon},
    {"SpeedButton15", "Edytuj bieżące zlecenie", QStyle::SP_FileDialogDetailedView},
    {"SpeedButton23", "Drukuj przegląd zapytań, ofert i umów", QStyle::SP_FileDialogListView},
    {"SpeedButton24", "Sprawozdanie z badań (zbiorcze)", QStyle::SP_FileIcon},
    {"OdswiezZlecenia", "Odśwież dane (używaj gdy pracujesz w sieci)", QStyle::SP_BrowserReload},
};
const QList<PanelButton> kPrzyciskiZakresu = {
    {"PierwszyZakres", "Pierwsza metoda, czynnik", QStyle::SP_MediaSkipBackward},
    {"PoprzedniZakres", "Poprzednia metoda, czynnik", QStyle::SP_MediaSeekBackward},
    {"NastepnyZakres", "Następna metoda, czynnik", QStyle::SP_MediaSeekForward},
    {"OstatniZakres", "Ostatnia metoda, czynnik", QStyle::SP_MediaSkipForward},
    {"SpeedButton20", "Określ zakres zlecenia.", QStyle::SP_FileDialogNewFolder},
    {"SpeedButton21", "Usuń bieżącą metodę, czynnik.", QStyle::SP_TrashIcon},
    {"SpeedButton22", "Wprowadź wyniki badań", QStyle::SP_DialogApplyButton},
    {"SpeedButton25", "Sprawozdanie z badań", QStyle::SP_FileIcon},
    {"OdswiezZakres", "Odśwież dane (używaj gdy pracujesz w sieci)", QStyle::SP_BrowserReload},
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(MainWindowTitle);
    setMinimumSize(600, 400);
    resize(1024, 720);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, NavigationColour);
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
    nawigacja_ = new NavigationBar(splitterPion_);
    nawigacja_->setMinimumWidth(100);
    connect(nawigacja_, &NavigationBar::pozycjaWybrana, this, &MainWindow::PickItem);
    MainProgressBar = {[this] { PokazPasekPostepu(); },
                          [this](int pozycja) {
                              if (PasekPostepu)
                                  PasekPostepu->setValue(pozycja);
                          },
                          [this] { ReleaseProgressBar(); }};

    splitterPracy_ = new QSplitter(Qt::Vertical, splitterPion_);
    splitterPracy_->setHandleWidth(5);
    splitterPracy_->setChildrenCollapsible(false);
    DataModule& dm = *DataModule4;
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
    splitterPion_->addWidget(nawigacja_);
    splitterPion_->addWidget(splitterPracy_);
    splitterPion_->setStretchFactor(0, 0);
    splitterPion_->setStretchFactor(1, 1);
    pion->addWidget(splitterPion_, 1);
    setCentralWidget(centrum);

    statusBar()->setFixedHeight(25);
    statusBar()->setStyleSheet(QStringLiteral("QStatusBar { background: white; }"));
    polaczPrzyciski();
    connect(&dm.DSKlient, &kit::db::DataSource::currentChanged, this, &MainWindow::odswiezEtykiety);
    connect(&dm.DSKlient, &kit::db::DataSource::dataChanged, this, &MainWindow::odswiezEtykiety);
    connect(&dm.DSZlecenie, &kit::db::DataSource::currentChanged, this, &MainWindow::odswiezEtykiety);
    connect(&dm.DSZlecenie, &kit::db::DataSource::dataChanged, this, &MainWindow::odswiezEtykiety);

    // Creation, in its order: the question flag, hover, closed panels; the start password;
    // the start-of-work checks; the connection label; the pane sizes.
    pytanieOWyposazeniu_ = false;
    nawigacja_->CloseAll();
    if (!HasloStartowe.isEmpty()) {
        const QString wpisane = PobierzHaslo();
        if (!PasswordMatches(HasloStartowe, wpisane)) {
            Dialogs::message(QStringLiteral("Niewłaściwe hasło. Nastąpi zamknięcie programu."));
            odmowa_ = true;
            return;
        }
        if (!IsPasswordHash(HasloStartowe)) {
            // A password an older file stored as typed is rewritten as a hash once it has let the user in.
            try {
                SaveStartPassword(wpisane);
            } catch (const kit::Error&) {
                // A read-only program folder keeps the old form; the password still works.
            }
        }
    }
    PanelSizes rozmiary;  // the designed sizes, unless the settings file gives others
    try {
        // Without a database there is nothing to check; the connection label says so.
        if (DataModule4->Database1.isOpen())
            pytanieOWyposazeniu_ = ::KontrolaStartowa();
        SetConnectionLabel();
        rozmiary = ReadPanelSizes();
    } catch (const std::exception& e) {
        // Before the error route exists: the standard error box; the remaining steps are skipped.
        Dialogs::error(QString::fromUtf8(e.what()));
        SetConnectionLabel();
    }
    rozmiary_ = rozmiary;
    zastosujRozmiary();
    odswiezEtykiety();
    Form1 = this;
}

MainWindow::~MainWindow()
{
    ReleaseProgressBar();
    if (Form1 == this) {
        Form1 = nullptr;
        MainProgressBar = {};  // a report run after this window would move a bar that is gone
    }
}

QWidget* MainWindow::zbudujGornyPasek()
{
    auto* pasek = new QWidget(this);
    pasek->setFixedHeight(46);
    pasek->setAutoFillBackground(true);
    QPalette p = pasek->palette();
    p.setColor(QPalette::Window, NavigationColour);
    pasek->setPalette(p);
    auto* ikonaProgramu = new QLabel(pasek);
    ikonaProgramu->setPixmap(kit::forms::standardIcon(style(), QStyle::SP_ComputerIcon).pixmap(32, 32));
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
    zakoncz->setIcon(kit::forms::standardIcon(style(), QStyle::SP_DialogCloseButton));
    zakoncz->setIconSize(QSize(22, 22));
    zakoncz->setAutoRaise(true);
    zakoncz->setCursor(Qt::PointingHandCursor);
    zakoncz->setToolTip(QStringLiteral("ZAKOŃCZ PRACĘ Z PROGRAMEM"));
    zakoncz->setStatusTip(zakoncz->toolTip());
    zakoncz->installEventFilter(this);
    auto* pomoc = new QToolButton(blok);
    pomoc->setObjectName(QStringLiteral("IkonaPomoc"));
    pomoc->setIcon(kit::forms::standardIcon(style(), QStyle::SP_DialogHelpButton));
    pomoc->setIconSize(QSize(22, 22));
    pomoc->setAutoRaise(true);
    pomoc->setCursor(Qt::PointingHandCursor);
    pomoc->setToolTip(QStringLiteral("POMOC"));
    pomoc->setStatusTip(pomoc->toolTip());
    auto zapytaj = [this] {
        if (AskToFinish())
            close();
    };
    connect(zakoncz, &QToolButton::clicked, this, zapytaj);
    connect(pomoc, &QToolButton::clicked, this, [] { kit::os::Documents::open(ProgramPath("\\POMOC\\Veskarin.CHM")); });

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

QWidget* MainWindow::zbudujPanel(const QString& etykieta, QLabel** wartosc, const QList<PanelButton>& przyciski,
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
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    narzedzia->setPalette(p);
    auto* h = new QHBoxLayout(narzedzia);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(1);
    for (const PanelButton& p : przyciski) {
        auto* b = new QToolButton(narzedzia);
        b->setObjectName(QString::fromLatin1(p.Nazwa));
        b->setFixedSize(35, 26);
        b->setAutoRaise(true);
        b->setIcon(kit::forms::standardIcon(style(), p.StandardIcon));
        b->setToolTip(QString::fromUtf8(p.Hint));
        b->setStatusTip(b->toolTip());
        h->addWidget(b);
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
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    v->addWidget(grid, 1);
    *siatka = grid;
    return panel;
}

QToolButton* MainWindow::ButtonNamed(const QString& nazwa) const
{
    return findChild<QToolButton*>(nazwa);
}

void MainWindow::polaczPrzyciski()
{
    // Every button runs what is registered under its name, read when it is pressed.
    for (const QList<PanelButton>* rzad : {&kPrzyciskiKlienta, &kPrzyciskiZlecenia, &kPrzyciskiZakresu})
        for (const PanelButton& p : *rzad) {
            const QString nazwa = QString::fromLatin1(p.Nazwa);
            if (nazwa != QLatin1String("SpeedButton23"))
                connect(ButtonNamed(nazwa), &QToolButton::clicked, this, [nazwa] { RunAction(nazwa); });
        }

    // The review of an order: a menu just below its button.
    menuPrzegladu_ = new QMenu(this);
    QAction* wydruk = menuPrzegladu_->addAction(QStringLiteral("Przygotuj wydruk"), this,
                                                [] { RunAction(QStringLiteral("Przygotujwydruk1")); });
    wydruk->setObjectName(QStringLiteral("Przygotujwydruk1"));
    QAction* eksport = menuPrzegladu_->addAction(QStringLiteral("Eksportuj do pliku"), this,
                                                 [] { RunAction(QStringLiteral("Eksportujdopliku1")); });
    eksport->setObjectName(QStringLiteral("Eksportujdopliku1"));
    QToolButton* przeglad = ButtonNamed(QStringLiteral("SpeedButton23"));
    connect(przeglad, &QToolButton::clicked, this,
            [this, przeglad] { menuPrzegladu_->popup(przeglad->mapToGlobal(QPoint(0, przeglad->height()))); });

    connect(siatkaKlient_, &kit::forms::DbGrid::recordDoubleClicked, this,
            [] { RunAction(QStringLiteral("SpeedButton7")); });
    connect(siatkaZlecenie_, &kit::forms::DbGrid::recordDoubleClicked, this,
            [] { RunAction(QStringLiteral("SpeedButton15")); });
    connect(siatkaZakres_, &kit::forms::DbGrid::recordDoubleClicked, this,
            [] { RunAction(QStringLiteral("SpeedButton22")); });
}

void MainWindow::odswiezEtykiety()
{
    DataModule& dm = *DataModule4;
    auto tekst = [](kit::db::Dataset& d, const char* pole) {
        if (!d.isOpen() || d.isEmpty())
            return QString();
        return d.fieldByName(QString::fromLatin1(pole)).displayText();
    };
    nazwaKlienta_->setText(tekst(dm.TKlient, "NazwaSkrocona"));
    numerZlecenia_->setText(tekst(dm.TZlecenie, "NumerEwidencyjnyZlecania"));
}

void MainWindow::SetConnectionLabel()
{
    const bool polaczono = DataModule4 && DataModule4->Database1.isOpen();
    nawigacja_->ConnectionLabel()->setText(!polaczono     ? QStringLiteral("Brak połączenia z bazą danych.")
                                              : BazaSieciowa ? QStringLiteral("Połączenie z sieciową bazą.")
                                                             : QStringLiteral("Połączenie z lokalną bazą."));
    // Without a database only what needs none stays: the options (to point at the right
    // database), restoring a backup, and the help.
    static const QStringList bezBazy = {"PomocZlecenia",  "UstawieniaOgolne", "BazaPrzywroc",
                                        "PomocOProgramie", "PomocDoProgramu", "PomocDoMetod"};
    for (const QList<PanelButton>* rzad : {&kPrzyciskiKlienta, &kPrzyciskiZlecenia, &kPrzyciskiZakresu})
        for (const PanelButton& p : *rzad)
            if (QToolButton* b = ButtonNamed(QString::fromLatin1(p.Nazwa)))
                b->setEnabled(polaczono || bezBazy.contains(b->objectName()));
    for (NavigationItem* pozycja : nawigacja_->findChildren<NavigationItem*>())
        if (!pozycja->jestNaglowkiem())
            pozycja->setEnabled(polaczono || bezBazy.contains(pozycja->objectName()));
}

void MainWindow::PickItem(const QString& nazwa)
{
    if (nazwa == QLatin1String("PomocDoProgramu")) {
        kit::os::Documents::open(ProgramPath(QStringLiteral("\\POMOC\\Veskarin.CHM")));
        return;
    }
    NavigationItem* panel = nawigacja_->findChild<NavigationItem*>(nazwa);
    // Choosing a LABORATORIUM item first gives the other three the ordinary colours.
    const auto& laboratorium = NavigationBar::Categories().front();
    const bool wLaboratorium = std::any_of(laboratorium.Items.begin(), laboratorium.Items.end(),
                                           [&](const auto& p) { return nazwa == QLatin1String(p.Nazwa); });
    if (wLaboratorium)
        for (const auto& p : laboratorium.Items)
            if (auto* inna = nawigacja_->findChild<NavigationItem*>(QString::fromLatin1(p.Nazwa)))
                inna->ustawWybrany(false);
    if (panel)
        panel->ustawWybrany(true);
    struct Uncheck {
        NavigationItem* p;
        ~Uncheck()
        {
            if (p)
                p->ustawWybrany(false);
        }
    } odznacz{panel};
    if (nazwa == QLatin1String("PomocOProgramie")) {
        ShowAbout();
        return;
    }
    RunAction(nazwa);
}

void MainWindow::zastosujRozmiary()
{
    // The navigation bar is never narrower than its captions need: the designed 156 pixels were
    // for the old screen font.
    rozmiary_.VerticalSplitter = std::max(rozmiary_.VerticalSplitter, nawigacja_->CaptionWidth());
    // The rest of each splitter goes to its last pane.
    const int szerokosc = qMax(splitterPion_->width(), rozmiary_.VerticalSplitter + 200);
    const int wysokosc = qMax(splitterPracy_->height(), rozmiary_.SplitterA + rozmiary_.SplitterB + 200);
    splitterPion_->setSizes({rozmiary_.VerticalSplitter, szerokosc - rozmiary_.VerticalSplitter});
    splitterPracy_->setSizes(
        {rozmiary_.SplitterA, rozmiary_.SplitterB, wysokosc - rozmiary_.SplitterA - rozmiary_.SplitterB});
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (pierwszePokazanie_) {
        pierwszePokazanie_ = false;
        zastosujRozmiary();
        if (pytanieOWyposazeniu_) {
            pytanieOWyposazeniu_ = false;
            ::EquipmentQuestion();
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const QList<int> pion = splitterPion_->sizes();
    const QList<int> praca = splitterPracy_->sizes();
    try {
        SavePanelSizes({pion.value(0), praca.value(0), praca.value(1)});
    } catch (const kit::Error& e) {
        Dialogs::error(e.message());
    }
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (kit::forms::DbGrid* s : {siatkaKlient_, siatkaZlecenie_, siatkaZakres_})
            if (s && watched == s->viewport())
                nawigacja_->RemoveBold();
        if (etykietaZakoncz_ && (watched == etykietaZakoncz_ || watched == findChild<QToolButton*>(QStringLiteral("IkonaZakoncz"))))
            etykietaZakoncz_->setStyleSheet(QStringLiteral("color: yellow;"));
    }
    if (event->type() == QEvent::Leave && etykietaZakoncz_ &&
        (watched == etykietaZakoncz_ || watched == findChild<QToolButton*>(QStringLiteral("IkonaZakoncz"))))
        etykietaZakoncz_->setStyleSheet(QStringLiteral("color: white;"));
    if (event->type() == QEvent::MouseButtonPress && watched == etykietaZakoncz_) {
        if (AskToFinish())
            close();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::PokazPasekPostepu()
{
    ReleaseProgressBar();
    PasekPostepu = new QProgressBar(statusBar());
    PasekPostepu->setRange(0, 100);
    PasekPostepu->setTextVisible(false);
    PasekPostepu->setGeometry(2, 5, 150, 18);
    PasekPostepu->setValue(5);
    PasekPostepu->show();
}

void MainWindow::ReleaseProgressBar()
{
    delete PasekPostepu;
    PasekPostepu = nullptr;
}

void MainWindow::OpenRestoredDatabase(const kit::db::DatabaseReplacedError& e)
{
    // What the windows closed below do on their way out may meet the old database again: the
    // user has been told once.
    static bool opening = false;
    if (opening)
        return;
    const QScopedValueRollback<bool> once(opening, true);
    // Every dataset is closed and its edit dropped: what was typed here since the restore belongs
    // to the database before it, and the user decides whether to type it again.
    Dialogs::error(e.message() + QStringLiteral("\n\nProgram otworzy teraz przywróconą bazę danych. Sprawdź w niej "
                                                "dane, nad którymi pracowałeś, i wprowadź ponownie zmiany, których w "
                                                "niej brakuje."));
    for (kit::db::Dataset* d : DataModule4->Wszystkie())
        d->close();
    // The windows opened over the old database's records close before anything else is done in
    // them: their datasets closed, they would show nothing and compute from nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<QDialog*>(w))
            w->close();
    try {
        OpenShared();
    } catch (const std::exception& failure) {
        Dialogs::error(QStringLiteral("Nie można otworzyć przywróconej bazy danych. Zamknij program i uruchom go "
                                      "ponownie.\n") +
                       kit::messageOf(failure));
    }
}

void MainWindow::Wyjotki(const std::exception& e)
{
    // A typed value that is not one of its field (a date that is no date) is the user's slip, not
    // a fault of the database: its own message alone, naming the field as the screen does.
    if (const auto* slip = dynamic_cast<const kit::db::InvalidValueError*>(&e)) {
        Dialogs::error(slip->message());
        return;
    }
    // Another computer's work: a Polish sentence of what happened and what to do (the engine's
    // text at most on its second line), without the general database error before it.
    if (const auto* zmieniony = dynamic_cast<const kit::db::RecordChangedError*>(&e)) {
        ResolveRecordChange(*zmieniony);
        return;
    }
    if (const auto* replaced = dynamic_cast<const kit::db::DatabaseReplacedError*>(&e)) {
        OpenRestoredDatabase(*replaced);
        return;
    }
    if (dynamic_cast<const kit::db::LockConflictError*>(&e) || dynamic_cast<const kit::db::RecordDeletedError*>(&e) ||
        dynamic_cast<const kit::db::ForeignKeyError*>(&e)) {
        Dialogs::error(kit::messageOf(e));
        return;
    }
    if (const auto* db = dynamic_cast<const kit::db::DatabaseError*>(&e)) {
        // The engine's own entries first: a duplicate key, a missing value.
        if (dynamic_cast<const kit::db::KeyViolationError*>(db))
            Dialogs::message(QStringLiteral(
                "Powtórzony indeks. Zmień wartość w polu lub cofnij. Rekordy prawdopodobnie powtarzają się."));
        const bool brak = dynamic_cast<const kit::db::MissingValueError*>(db) != nullptr;
        if (brak && !db->nativeCode().isEmpty())
            Dialogs::message(QStringLiteral("Pole nie może być niewypełnione. Wprowadź dane lub cofnij."));
        // A required field the dataset layer itself found empty (the engine never saw the row).
        if (brak && db->nativeCode().isEmpty())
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

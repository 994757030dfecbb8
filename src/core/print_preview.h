// `TWydruk` — the print preview "Podgląd wydruku." (PrintPreview, global Wydruk): the pages of one printout, page moves, zoom and printing
// by page range; and the print path through which every print command of the program shows it.
#pragma once

#include "kit/print/preview_widget.h"
#include "kit/print/report.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QStatusBar;
class QToolButton;

class PrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit PrintPreview(QWidget* parent = nullptr);
    ~PrintPreview() override;

    kit::print::PreviewWidget* QRPreview1 = nullptr;  // the prepared pages
    QLabel* Label7 = nullptr;                         // the printout's title, last field of the status bar

    QComboBox* Zoom() const { return powiekszenie_; }
    QToolButton* ZoomIn() const { return powieksz_; }
    QToolButton* Pomniejsz() const { return pomniejsz_; }
    QPushButton* ToWidth() const { return doSzerokosci_; }
    QPushButton* ToPage() const { return doStrony_; }
    QPushButton* Pierwsza() const { return pierwsza_; }
    QPushButton* Poprzednia() const { return poprzednia_; }
    QPushButton* NextWidget() const { return nastepna_; }
    QPushButton* Ostatnia() const { return ostatnia_; }
    QPushButton* Drukuj() const { return drukuj_; }
    QPushButton* Zamknij() const { return zamknij_; }
    QLabel* PageField() const { return poleStrona_; }
    QLabel* PagesField() const { return poleStron_; }
    QLabel* SizeField() const { return poleRozmiar_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kWpisowPowiekszenia = 8;  // the designed entries of the zoom box
    int dopasowanie_ = 0;  // 1: whole page, 2: page width, 0: a percentage
    void odswiezStrony();
    void odswiezRozmiar();
    void wybierzPowiekszenie(int index);
    void drukujClick();

    QComboBox* powiekszenie_;
    QToolButton* powieksz_;
    QToolButton* pomniejsz_;
    QPushButton* doSzerokosci_;
    QPushButton* doStrony_;
    QPushButton* pierwsza_;
    QPushButton* poprzednia_;
    QPushButton* nastepna_;
    QPushButton* ostatnia_;
    QPushButton* drukuj_;
    QPushButton* zamknij_;
    QStatusBar* statusBar_;
    QLabel* poleStrona_;
    QLabel* poleStron_;
    QLabel* poleRozmiar_;
    std::unique_ptr<QPrinter> drukarka_;  // keeps the printer chosen while the preview is open
};

inline PrintPreview* Wydruk = nullptr;

// A printout: a frame owned by the preview holding its report, QuickRep1. Printouts derive
// from it; their constructors take the preview as owner, open what they print and lay the
// report out.
class PrintFrame : public QObject {
    Q_OBJECT
public:
    explicit PrintFrame(QObject* owner) : QObject(owner) {}
    kit::print::Report& report() { return QuickRep1; }

protected:
    kit::print::Report QuickRep1;
};

namespace druk {
// The print path itself: `utworz` creates the printout (owned by the preview) and gives its
// report; `zwolnij` frees it and clears its reference.
void PrintPath(const std::function<kit::print::Report&(PrintPreview& wlasciciel)>& utworz,
                    const std::function<void()>& zwolnij);
}  // namespace druk

// The print path of every print command: the main window's progress bar; the refusal while a
// preview exists; the preview, then the printout into `raport` (when empty) owned by it,
// prepared, handed to the preview, titled and shown modally; then the printout, the preview and
// the bar are freed, also when a step fails, whose error then passes on to the caller.
template <class Raport>
void ShowPrintPreview(Raport*& raport)
{
    druk::PrintPath(
        [&raport](PrintPreview& wlasciciel) -> kit::print::Report& {
            if (!raport)
                raport = new Raport(&wlasciciel);
            return raport->report();
        },
        [&raport] {
            Raport* r = raport;
            raport = nullptr;
            delete r;
        });
}

#include "app/main_window.h"

#include "kit/error.h"
#include "kit/forms/dialogs.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QStatusBar>

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(TytulGlownegoOkna);
    statusBar()->setSizeGripEnabled(true);
    resize(1024, 720);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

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

void TForm1::ZwolnijPasekPostepu()
{
    delete PasekPostepu;
    PasekPostepu = nullptr;
}

void TForm1::Wyjotki(const std::exception& e)
{
    if (const auto* err = dynamic_cast<const kit::Error*>(&e))
        kit::forms::Dialogs::error(err->message());
    else
        kit::forms::Dialogs::error(QString::fromUtf8(e.what()));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
}

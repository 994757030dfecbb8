// `TForm159` — results import window "Importuj wyniki.": the records of a results exchange file added
// below the chosen scope line of the same domain, in one transaction.
#pragma once

#include "shell/exchange_window.h"

class ResultsImportWindow : public ExchangeWindow {
    Q_OBJECT
public:
    explicit ResultsImportWindow(QWidget* parent = nullptr);
    // "Importuj"; throws the error that stopped the import (nothing of the file is then kept).
    void Importuj();

protected:
    void browseFile() override;
    void run() override { Importuj(); }
};

inline ResultsImportWindow* Form159 = nullptr;

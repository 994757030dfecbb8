// `TForm158` — results export window "Eksportuj wyniki.": the records below the chosen scope line
// of the current order written into a results exchange file.
#pragma once

#include "shell/exchange_window.h"

class ResultsExportWindow : public ExchangeWindow {
    Q_OBJECT
public:
    explicit ResultsExportWindow(QWidget* parent = nullptr);
    // "Eksportuj"; throws the error that stopped the export.
    void Eksportuj();

protected:
    void browseFile() override;
    void run() override { Eksportuj(); }
};

inline ResultsExportWindow* Form158 = nullptr;

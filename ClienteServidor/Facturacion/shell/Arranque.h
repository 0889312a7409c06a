// The steps of the main window's first activation that work on the data modules alone: the
// database choice and connection (with its version adjustment), the company parameters and
// option switches, the title and the 2012 VAT change; the lock date's caption and the period rows.
// The window runs them in their order around the login and its menus.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

class TDMFactu;

// One timed phase of the start-up: its end writes "Arranque: <fase> <ms> ms" to the shell's log,
// where the start-up's figures are read from.
class FaseArranque {
public:
    explicit FaseArranque(const char* Fase);
    ~FaseArranque();
    FaseArranque(const FaseArranque&) = delete;
    FaseArranque& operator=(const FaseArranque&) = delete;

private:
    const char* fase_;
    QElapsedTimer reloj_;
};

// The text shown when no company database exists.
QString TextoNingunaEmpresa();

// Settings, database file (the first company of the server folder when the ini names none; the
// starting company built there when the folder has none), connection and company parameters;
// Titulo gets the menu's caption. False when the program must end: no company, a failed
// connection, or an adjustment that asks for a restart; what happened was told through the
// message service. CreaEmpresa builds the starting company (CreaEmpresaInicial when empty).
bool ConectaEmpresa(TDMFactu& dm, QString& Titulo, const std::function<void(TDMFactu&)>& CreaEmpresa = {});

// Until the configurator exists: with no company database in the server folder, the default
// one of this period is built there and chosen.
void CreaEmpresaInicial(TDMFactu& dm);

// The menu item's caption for the lock date item, "ddmm": "Fecha Bloqueo     dd/mm".
QString TituloFechaBloqueo(const QString& Item);

// The rows of TotCuentas and Stocks of the working period against those of the year before; when
// either count differs the period's missing rows are made. True when they were. A failure reaches
// the caller and changes nothing. A period found whole once is remembered in the company's item
// "PeriodosPreparados" and not counted again.
bool CompruebaFilasPeriodo(TDMFactu& dm);

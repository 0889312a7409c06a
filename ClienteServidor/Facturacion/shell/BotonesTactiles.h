// What the touch buttons of the main window and the van-sale panel do, as plain methods: each
// handler is registered with the dispatch under its name, so the buttons and the menu rows that
// share a handler run the same routine with the same error handling.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/shell/EntradaMostrador.h"

class DespachoMenu;
class QWidget;
class TDMFactu;

class BotonesTactiles {
public:
    BotonesTactiles(TDMFactu& dm, DespachoMenu& Despacho, QWidget* Principal);

    // Every handler below with the dispatch, under its own name ("SBInicioCajaClick", ...).
    void Registra();

    // ---- The touch buttons.
    void MIntroduccionesMostradorClick() { mostrador_.Ejecuta(); }
    void SBFacturasClick();
    void SBSolapasClick();
    void SBArticulosClick();
    void SBConfeccionMenusClick();
    void SBFacturacionClick();
    void CierrePeriodoFacturacin1Click();
    void SBInicioCajaClick();

    // ---- The van-sale panel.
    void BAArticulosClick();
    void BAClientesClick();
    void BAVentasClick();
    void BRutasClick();
    void IBBoton1Click();

    // The van-sale route of the company ("RUTASVENTA" of "SYSDBA"); empty when none.
    static QString LeeRutaVenta(TDMFactu& dm);
    // The caption of BRutas for a route.
    static QString TituloRuta(const QString& Ruta) { return QStringLiteral("Ruta ") + Ruta; }

    EntradaMostrador& Mostrador() { return mostrador_; }

    // Closes the main window (its exit confirmation): SBSalida and BSalirAutoVenta.
    std::function<void()> Cierra;
    // The route was read again: BRutas takes its caption.
    std::function<void(const QString& Ruta)> RutaLeida;
    // Asks the key of the ticket closing (THPALABRAPASO on its page TabControlAcceso); nothing when
    // cancelled. Default: the login dialog on that page.
    std::function<std::optional<QString>()> PideClaveAcceso;
    // Asks the system to suspend the computer; false when it could not be asked.
    std::function<bool()> Suspende;

private:
    // The touch question and the keypad of the till opening: their modal results, -1 when the form
    // is absent (the registry's message given).
    int Pregunta(const QString& Texto);
    int Teclado();

    TDMFactu& dm_;
    DespachoMenu& despacho_;
    QWidget* principal_;
    EntradaMostrador mostrador_;
};

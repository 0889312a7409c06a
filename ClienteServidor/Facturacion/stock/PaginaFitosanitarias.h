// The phytosanitary page "Fitosanitarias" of the lot-listing form: ranges of articles, dates,
// customers and suppliers. Its "Procesar" runs the lot form's expiry listing over these ranges;
// the lot form places it as its page TabFitosanitarias and answers its two signals.
#pragma once

#include <QWidget>

class QTabWidget;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;

class PaginaFitosanitarias : public QWidget {
    Q_OBJECT
public:
    explicit PaginaFitosanitarias(QWidget* parent = nullptr);

    TIBEditGet *IBEditGet1 = nullptr, *IBEditGet2 = nullptr;  // "Articulos"
    TIBEditGet *IBEditGet3 = nullptr, *IBEditGet4 = nullptr;  // "Fechas"
    TIBEditGet *IBEditGet5 = nullptr, *IBEditGet6 = nullptr;  // "Clientes"
    TIBEditGet *IBEditGet7 = nullptr, *IBEditGet8 = nullptr;  // "Proveedores"
    TIBBoton* IBBoton1 = nullptr;                             // "Procesar"
    TIBBoton* IBBoton5 = nullptr;                             // "&Cerrar"

    // The lot form's phytosanitary mode: entry 4 ("Fitosanitarias") of the options and this page
    // active in paginas.
    void ModoFitosanitarias(QTabWidget* paginas, TIBMenuCombo* opciones);

signals:
    void Procesar();
    void Cerrar();
};

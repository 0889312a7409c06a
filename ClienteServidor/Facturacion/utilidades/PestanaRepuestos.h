// The spare-part move: a purchase delivery note of the internal supplier with the origin line negative and the
// destination line positive.
#pragma once

#include <memory>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasRepuestos.h"

class QLabel;
class QLineEdit;
class TIBBoton;
class TIBEditGet;

class PestanaRepuestos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaRepuestos(THVARIOSFACTURACION& Forma);
    ~PestanaRepuestos() override;

    TIBEditGet* EAlbaran = nullptr;
    TIBEditGet* EFecha = nullptr;
    TIBEditGet* EOrigen = nullptr;
    QLineEdit* ENombreOrigen = nullptr;
    TIBEditGet* EDestino = nullptr;
    QLineEdit* ENombreDestino = nullptr;
    TIBEditGet* EUnidades = nullptr;
    QLabel* LDenominaciones = nullptr;
    TIBEditGet* ETexto = nullptr;
    TIBEditGet* EPrecio = nullptr;
    TIBEditGet* EDescuento = nullptr;
    TIBEditGet* EImporte = nullptr;
    TIBEditGet* ECentroCosteOrigen = nullptr;
    TIBEditGet* ECentroCosteDestino = nullptr;
    TIBBoton* BOk = nullptr;
    TIBBoton* BVolver = nullptr;

    // The window's preset operations: an empty move with the next number, or the stored one of
    // the window's DocumentoRepuesto.
    void Nuevo();
    void Carga();
    // Step 4 of the window's creation: without cost lines the cost-centre fields go.
    void OcultaCentrosCoste();

    // Field keys, callable without the window on screen. Those answering bool say whether the
    // focus may move on.
    void EFechaAlBuscar();
    bool EArticuloIntro(TIBEditGet* Campo);
    bool EUnidadesIntro();
    bool EPrecioIntro();
    bool ECentroCosteIntro(TIBEditGet* Campo);
    void BuscaCentroCoste(TIBEditGet* Campo);
    void BuscaArticulo(TIBEditGet* Campo);
    // "Ok": the move saved in one piece, then the window closes with OK; a failure is told and
    // the window stays, with everything typed.
    void BOkClick();

    // What the fields hold, with the keys of a move being edited.
    TMovimientoRepuesto Movimiento() const;

    // Ctrl+B: the date picker on the date, the article search on the destination, the cost-centre
    // search on either cost centre.
    bool Buscar(QWidget* Control) override;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    ReglasRepuestos& Reglas();
    void Muestra(const TMovimientoRepuesto& m);
    void Limpia();

    std::unique_ptr<ReglasRepuestos> reglas_;
    QList<QWidget*> centrosCoste_;  // the two fields with their captions
};

// The sales screen's commands that move documents through files: "Sacar 1 Documento Venta" writes
// the invoice on screen to the dump file, "Recupera 1 Documento Venta" reads it back as a new
// document, "Recibe Ventas" appends the lines of "Ventas.Ext" to the document on screen.
#pragma once

#include <QObject>

class THALBARANESFACTURAS;

class VolcadosVentasPantalla : public QObject {
    Q_OBJECT
public:
    // Made by the screen, its child.
    explicit VolcadosVentasPantalla(THALBARANESFACTURAS& p);

    void Sacar1DocumentoVentaExecute();
    void Recupera1DocumentoVentaExecute();
    void RecibeVentasExecute();

private:
    THALBARANESFACTURAS& p_;
};

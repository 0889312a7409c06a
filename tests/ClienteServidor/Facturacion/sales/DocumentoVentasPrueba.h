// A document on the sales screen for the tests of its commands: the invoice opened by its number,
// the company's article of text lines, a value or the rows of a select, and a menu entry by caption.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace pruebas {

class ConDocumentoVentas : public ConPantallaVentas {
protected:
    TDMFactu& m() { return modulos->DMFactu(); }
    void Abre(const char* factura) {
        m().FacturaActual = QString::fromLatin1(factura);
        f().AbreCabecerasFactura();
        ASSERT_EQ(m().FCabVentas.fieldByName("Factura").asString().trimmed(), QLatin1String(factura));
    }
    // The company's article of text lines.
    void InsertaArticuloTextos() {
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( '$', 'Texto' )");
    }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    FilasTexto Filas(const QString& sql) { return TextosConPunto(empresa.db(), sql); }
    QAction* Accion(const QString& caption) {
        for (QAction* a : f().actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
};

}  // namespace pruebas

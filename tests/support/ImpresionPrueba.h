// The print of a sales screen test: a printer to print on, the questions of a print answered, and
// the shipped sales designs in the company, as the program's start imports them. For the test
// programs that link the print and design libraries.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"

namespace pruebas {

// One printer, "Laser Oficina", the default; the output dialog answered by dialogo, the name a PDF
// is asked for answered with nombre and the file written taken as shown. The printers, to check
// what reached them.
inline ImpresorasPrueba* ImpresionPrueba(const QString& nombre, std::function<int(TSETUPIMPRESORA&)> dialogo) {
    auto imp = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0);
    ImpresorasPrueba* impresoras = imp.get();
    EntornoImpresion::reinicia(std::move(imp));
    EntornoImp().EjecutaDialogo = std::move(dialogo);
    EntornoImp().PideTexto = [nombre](const QString&, const QString&, QString& valor) {
        valor = nombre;
        return true;
    };
    EntornoImp().AbreFichero = [](const QString&) { return true; };
    return impresoras;
}

// The shipped designs of the sales invoice and delivery note, read from the starting data in
// datos, in the company the data modules are on; the first that fails, with its reason.
inline ::testing::AssertionResult ImportaDisenosVentas(const QString& datos) {
    AlmacenDisenos almacen(DMFactu().DataFactu);
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        if (d.Genero != QLatin1String("Ventas") || (d.Documento != "Factura" && d.Documento != "Albaran")) continue;
        AlmacenDisenos::Importacion r;
        QString error;
        if (!almacen.Importa({d.Genero, d.Documento, d.Formato}, datos + d.Fichero, r, &error))
            return ::testing::AssertionFailure() << error.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace pruebas

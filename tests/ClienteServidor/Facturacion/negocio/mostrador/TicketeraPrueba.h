// What the ticket printing tests on a company share: the counter's raw ticket printer as a device
// file the jobs really reach, the station's printers and print dialog answered, and the shipped
// ticket design imported as the program's start imports it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace pruebas {

// The printers of the station; the raw jobs really go to their device files.
class ImpresorasConDispositivo : public ImpresorasPrueba {
public:
    using ImpresorasPrueba::ImpresorasPrueba;
    bool EnviaRaw(const QString& destino, const QByteArray& datos, QString* error) override {
        ImpresorasPrueba::EnviaRaw(destino, datos, error);
        core::ImpresoraRaw raw(destino);
        if (raw.imprime(datos)) return true;
        if (error) *error = raw.error();
        return false;
    }
};

// The bytes of the file; "<no existe>" when it cannot be read.
inline QByteArray LeeFichero(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The company with its data modules and the device file "Ticketera" as the station's ticket
// printer, after "Laser Oficina" (the current one) unless the station has only the ticket printer;
// every print dialog answered with Ok and counted; the shipped ticket design in the company.
class ConTicketera : public ConModulosEmpresa {
protected:
    explicit ConTicketera(bool conLaser = true) : conLaser_(conLaser) {}

    void SetUp() override {
        ConModulosEmpresa::SetUp();
        ticketera = empresa.carpeta().fichero("Ticketera");
        QFile(ticketera).open(QIODevice::WriteOnly);  // the device node exists before the job
        auto imp = std::make_unique<ImpresorasConDispositivo>(Impresoras(), 0);
        impresoras = imp.get();
        EntornoImpresion::reinicia(std::move(imp));
        EntornoImp().EjecutaDialogo = [this](TSETUPIMPRESORA& d) {
            ++dialogos;
            d.PulsaOk();
            return d.result();
        };
        DMProcesos().ImpresorasInstaladas = [this] { return Impresoras(); };
        AlmacenDisenos almacen(DMFactu().DataFactu);
        AlmacenDisenos::Importacion r;
        QString error;
        ASSERT_TRUE(almacen.Importa({"Ventas", "Ticket", 1}, DatosPrueba() + "Ticket.for", r, &error))
            << error.toStdString();
    }
    void TearDown() override {
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        DMProcesos().ImpresorasInstaladas = {};
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    QString ticketera;
    ImpresorasConDispositivo* impresoras = nullptr;
    int dialogos = 0;

private:
    QStringList Impresoras() const {
        return conLaser_ ? QStringList{"Laser Oficina", ticketera} : QStringList{ticketera};
    }
    bool conLaser_;
};

}  // namespace pruebas

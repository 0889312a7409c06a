// The document printer on small header, line and totals tables of a private database: a design
// of an invoice laid out on the default A4 grid, fake printers, recorded message boxes, and the
// outputs read back (preview pages, matrix bytes sent to a port, print files).
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "tests/support/BaseDatosPrueba.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class TIBReportDocGetPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_unique<core::RegistroMensajes>();
        msg = m.get();
        core::ServicioMensajes::instala(std::move(m));
        auto p = std::make_unique<ImpresorasPrueba>(
            QStringList{"Laser Oficina", "Epson Matricial", "Oki Com2 Matricial", "Pantalla PDF", "TicketeraW 80"}, 0);
        impresoras = p.get();
        EntornoImpresion::reinicia(std::move(p));
        EntornoImp().MuestraVentana = [this](QDialog&) { ++mostradas; };
        EntornoImp().AbreFichero = [this](const QString& f) {
            abiertos << f;
            return true;
        };
        b.ejecuta("create table Cabeceras (Documento integer, Cliente varchar(40), Importe double precision)");
        b.ejecuta("create table Lineas (Documento integer, Orden integer, Articulo varchar(15), "
                  "Denominacion varchar(40), Importe double precision)");
        b.ejecuta("create table Pies (Documento integer, Total double precision)");
    }

    void TearDown() override {
        EntornoImpresion::reinicia();
        core::ServicioMensajes::instala(nullptr);
    }

    // A document with its lines (amounts 1, 2, 3...) and its total.
    void Documento(int numero, const QString& cliente, int lineas, double total = 0, double importe = 0) {
        b.ejecuta(QStringLiteral("insert into Cabeceras values (%1, '%2', %3)").arg(numero).arg(cliente).arg(importe));
        for (int i = 1; i <= lineas; ++i)
            b.ejecuta(QStringLiteral("insert into Lineas values (%1, %2, 'ART%2', 'Articulo %2', %2)").arg(numero).arg(i));
        b.ejecuta(QStringLiteral("insert into Pies values (%1, %2)").arg(numero).arg(total));
    }

    // The tables linked to the printer, named as the data modules name their print queries.
    void Enlaza(bool conLineas = true) {
        cab = std::make_unique<fb::DataSet>(&b.db());
        cab->setObjectName("TemCabVentas");
        cab->selectSql = QStringList{"select * from Cabeceras order by Documento"};
        fCab.setDataSet(cab.get());
        r.TablaCabecera = &fCab;
        if (conLineas) {
            lin = std::make_unique<fb::DataSet>(&b.db());
            lin->setObjectName("TemLinVentas");
            lin->selectSql = QStringList{"select * from Lineas where Documento = :Documento order by Orden"};
            lin->setMaster(cab.get());
            fLin.setDataSet(lin.get());
            r.TablaLinea = &fLin;
        }
        pie = std::make_unique<fb::DataSet>(&b.db());
        pie->setObjectName("TemPieVentas");
        pie->selectSql = QStringList{"select * from Pies where Documento = :Documento"};
        pie->setMaster(cab.get());
        fPie.setDataSet(pie.get());
        r.TablaPie = &fPie;
    }

    template <class T>
    static T& Item(T& c, int linea, int columna, int ancho, const QString& nombre, const QString& fuente = QString()) {
        c.Linea = static_cast<quint16>(linea);
        c.Columna = static_cast<quint16>(columna);
        c.Ancho = static_cast<quint16>(ancho);
        c.Nombre = nombre;
        c.ListaNombreFuente = fuente;
        // The box where the design grid puts it: 9 x 18 pixels a cell.
        c.Coordenadas.Izquierda = static_cast<qint16>(columna * 9);
        c.Coordenadas.Derecha = static_cast<qint16>((columna + ancho) * 9);
        c.Coordenadas.Arriba = static_cast<qint16>(linea * 18);
        c.Coordenadas.Abajo = static_cast<qint16>(linea * 18 + 18);
        return c;
    }

    // An invoice on the default grid: header rows 1-14, body rows 15-39, footer on row 45.
    void Diseno() {
        Item(r.GetCamposCabecera.Add(), 1, 5, 10, "Titulo").TipoObjeto = toTexto;
        r.GetCamposCabecera[0].Textos = "FACTURA";
        Item(r.GetCamposCabecera.Add(), 2, 5, 30, "Cliente", "Cab");
        Item(r.GetCamposCabecera.Add(), 3, 70, 4, "NumeroPagina");
        Item(r.GetCamposCabecera.Add(), 4, 70, 6, "Copia");
        Item(r.GetCamposLinea.Add(), 15, 2, 10, "Articulo", "Lin");
        Item(r.GetCamposLinea.Add(), 15, 14, 30, "Denominacion", "Lin");
        Item(r.GetCamposLinea.Add(), 15, 60, 12, "Importe", "Lin").SetTipoPicture(tpEuros);
        Item(r.GetCamposPie.Add(), 45, 45, 8, "Etiqueta").TipoObjeto = toTexto;
        r.GetCamposPie[0].Textos = "TOTAL";
        Item(r.GetCamposPie.Add(), 45, 60, 12, "Total", "Pie").SetTipoPicture(tpEuros);
    }

    // Screen output, whose preview the tests read.
    void APantalla() {
        r.TipoSalida = tsPantalla;
        r.TipoImpresora = tiWindows;
    }

    // Matrix output to the current printer's port.
    void AMatricial(int impresora = 1) {
        impresoras->PonActual(impresora);
        r.TipoSalida = tsImpresora;
        r.TipoImpresora = tiMatricial;
    }

    const TDocumentoImpreso& Paginas() const { return r.Vista()->QrPrever->Documento(); }

    // The rows sent to the port, codes kept.
    QStringList FilasEnviadas() const {
        if (impresoras->Envios.empty()) return {};
        QStringList filas = QString::fromLatin1(impresoras->Envios.back().datos).split("\r\n");
        filas.removeLast();
        return filas;
    }

    // Rows of the port without printer codes.
    QStringList FilasSinCodigos() const {
        QStringList filas = FilasEnviadas();
        for (QString& f : filas) {
            f.remove(QRegularExpression(QStringLiteral("\\x1b[Wp][\\x00\\x01]|\\x1b[EF]|[\\x0f\\x12]")));
        }
        return filas;
    }

    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
    std::unique_ptr<fb::DataSet> cab, lin, pie;
    FuenteDatos fCab, fLin, fPie;
    TIBReportDocGet r;
    int mostradas = 0;
    QStringList abiertos;
};

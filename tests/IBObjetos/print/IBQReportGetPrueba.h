// What the listing tests share: a small table of grouped rows on an embedded database made once
// per suite, a listing over it with the usual four columns and group handlers, a private folder
// per test, fake printers, and readers of what the run drew or wrote.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <map>
#include <memory>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CarpetaPrueba.h"

namespace pruebas {

class ListadoPrueba : public ::testing::Test {
protected:
    // Made once per suite and shared by every test of the fixture; the tests here only read its
    // two tables.
    static inline BaseDatosPrueba* base = nullptr;

    static void SetUpTestSuite() {
        base = new BaseDatosPrueba("LISTADO26.FDB");
        base->ejecuta(
            "create table LISTA (GRUPO varchar(10), PARCIAL varchar(10), CODIGO varchar(10), "
            "NOMBRE varchar(30), IMPORTE double precision, CANTIDAD integer, DIA varchar(4))");
        // Five rows in two groups: A holds A1 (C01, C02) and A2 (C03), and B holds B1 (C04, C05).
        // The expected sums follow from them: A is 10.5 + 20 + 30.25 = 60.75, B is 100 + 0.75 =
        // 100.75, and all rows 161.50. The quantities 1 + 3 + 5 + 2 + 4 = 15 average 3.
        const char* filas[] = {
            "'A', 'A1', 'C01', 'Uno', 10.5, 1, '0315'",   "'A', 'A1', 'C02', 'Dos', 20, 3, '0316'",
            "'A', 'A2', 'C03', 'Tres', 30.25, 5, '0401'", "'B', 'B1', 'C04', 'Cuatro', 100, 2, '0402'",
            "'B', 'B1', 'C05', 'Muñoz', 0.75, 4, '0501'",
        };
        // Each row text is read as UTF-8 before it is spliced into the insert, so the ñ of Muñoz
        // reaches the table intact.
        for (const char* f : filas)
            base->ejecuta(QStringLiteral("insert into LISTA values (%1)").arg(QString::fromUtf8(f)));
        // Many plain rows for the page tests: N001 .. N120.
        base->ejecuta(
            "create table MUCHAS (CODIGO varchar(10), NOMBRE varchar(30), IMPORTE double precision)");
        // The code is padded to three digits (i = 7 gives N007) and the amount is i, so the 120
        // amounts add up to 7260.
        for (int i = 1; i <= 120; ++i)
            base->ejecuta(QStringLiteral("insert into MUCHAS values ('N%1', 'Fila', %2)")
                              .arg(i, 3, 10, QChar(u'0'))
                              .arg(i));
    }
    static void TearDownTestSuite() {
        delete base;
        base = nullptr;
    }

    // Each test gets a new folder, message registry and printer set. The raw pointers kept here
    // point into objects the services now own, and they stay valid until TearDown installs
    // replacements.
    void SetUp() override {
        carpeta = std::make_unique<CarpetaPrueba>();
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        // Three fake printers, the first one current; several tests choose among them by index.
        auto impresoras = std::make_unique<ImpresorasPrueba>(
            QStringList{"Laser Oficina", "Matricial Almacen", "TERMINAL Sala"}, 0);
        this->impresoras = impresoras.get();
        EntornoImpresion::reinicia(std::move(impresoras));
        // Opening a file is recorded instead of done, and it always reports success.
        EntornoImp().AbreFichero = [this](const QString& f) {
            abiertos << f;
            return true;
        };
        // A fixed title, company and date make the header lines the tests compare predictable, as
        // in "Fecha: 13/12/26".
        listado = std::make_unique<IBQReportGet>();
        listado->TituloListado = "Listado de Prueba";
        listado->Empresa = "Empresa Prueba";
        listado->Fecha = "13/12/26";
    }
    // The listing goes first, then the data set before the transaction it was built on. The
    // environment and the message service are reset after that, and the folder is removed last.
    void TearDown() override {
        listado.reset();
        ds.reset();
        tr.reset();
        EntornoImpresion::reinicia();
        core::ServicioMensajes::instala(std::make_unique<core::RegistroMensajes>());
        carpeta.reset();
    }

    void abre(const QString& sql) {
        // The old data set is dropped before its transaction is replaced, because it was built on
        // that transaction; this lets a test call abre more than once.
        ds.reset();
        tr = std::make_unique<fb::Transaction>(&base->db());
        ds = std::make_unique<fb::DataSet>(&base->db(), tr.get());
        ds->selectSql = QStringList{sql};
        // The transaction starts before the set opens; the shared fuente then serves the new set,
        // and the listing reads from it.
        tr->start();
        ds->open();
        fuente.setDataSet(ds.get());
        listado->DataSource = &fuente;
    }

    TGetCampoReport& columna(const QString& campo, const QString& titulo, TTipoPicture picture,
                             int ancho, bool acumula = false) {
        auto& c = listado->GetCamposReport.Add();
        c.ListaCampos = campo;
        c.Titulo = titulo;
        // The picture is set before the width because setting it may change Ancho; in this order
        // the width passed in always holds.
        c.SetTipoPicture(picture);
        c.Ancho = static_cast<quint16>(ancho);
        c.Acumula = acumula;
        // The returned reference lets a caller set Media, Repeticion or AlPintar afterwards.
        return c;
    }

    // The grouped table with code, name, amount and quantity; groups by GRUPO, inner by PARCIAL.
    void listadoAgrupado(bool parciales = true) {
        // Ordering by code keeps each GRUPO and each PARCIAL together in this data.
        abre("select * from LISTA order by CODIGO");
        columna("CODIGO", "Codigo", tpSinPicture, 6);
        columna("NOMBRE", "Nombre", tpSinPicture, 20);
        columna("IMPORTE", "Importe", tpEuros, 12, true);
        columna("CANTIDAD", "Cantidad", tpEntero, 8, true).Media = true;
        // The handler gives each record's group key. The label reads AnteriorSubTotal, the key of
        // the group being closed, because "Total A" is written only once the first B record has
        // been read.
        listado->SubTotal = [this](QObject*) { listado->ValorSubTotal = ds->fieldByName("GRUPO").asString(); };
        listado->SubTotalTexto = [this](QObject*, QString& t) { t = "Total " + listado->AnteriorSubTotal; };
        if (parciales) {
            listado->PintaSubParciales = true;
            listado->SubParcial = [this](QObject*) {
                listado->ValorSubParcial = ds->fieldByName("PARCIAL").asString();
            };
            listado->SubParcialTexto = [this](QObject*, QString& t) {
                t = "Parcial " + listado->AnteriorSubParcial;
            };
        }
    }

    // The texts of a page by line (top / line height), each line's texts ordered by x and joined
    // by one blank; lines with nothing visible are left out unless `vacias`.
    static std::map<int, QString> LineasPorNumero(const TPagina& p, int alto) {
        // Keyed by line number and then by x, so the std::map yields the lines top to bottom.
        std::map<int, std::vector<std::pair<int, QString>>> porLinea;
        for (const TTrazo& t : p.Trazos) {
            if (t.clase != TTrazo::Texto || t.texto.trimmed().isEmpty()) continue;
            porLinea[t.caja.Top / alto].push_back({t.origen.x(), t.texto.simplified()});
        }
        std::map<int, QString> r;
        for (auto& [n, textos] : porLinea) {
            // The pairs sort by x first, which puts the cells left to right.
            std::sort(textos.begin(), textos.end());
            QStringList l;
            for (auto& [x, t] : textos) l << t;
            r[n] = l.join(u' ');
        }
        return r;
    }
    static QStringList Lineas(const TPagina& p, int alto) {
        QStringList r;
        for (auto& [n, t] : LineasPorNumero(p, alto)) r << t;
        return r;
    }

    // The lines of a matrix output (CR LF ends every line).
    static QStringList LineasMatriciales(const QByteArray& datos) {
        // Latin-1 maps each byte to one character, so byte 164 reads back as QChar(164).
        QStringList l = QString::fromLatin1(datos).split(QStringLiteral("\r\n"));
        // The final CR LF leaves an empty last piece, which is removed here.
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    static QByteArray Lee(const QString& fichero) {
        QFile f(fichero);
        // A file that cannot be opened reads as empty, so the test then fails on its content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<CarpetaPrueba> carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
    // Every file name passed to AbreFichero, in order.
    QStringList abiertos;
    std::unique_ptr<fb::Transaction> tr;
    std::unique_ptr<fb::DataSet> ds;
    // Kept as a member so the address handed to the listing as DataSource lives as long as the
    // test.
    FuenteDatos fuente;
    std::unique_ptr<IBQReportGet> listado;
};

}  // namespace pruebas

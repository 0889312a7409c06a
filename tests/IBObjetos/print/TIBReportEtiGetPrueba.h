// The label printer on a small table of article labels in a private database, with fake printers,
// recorded message boxes and matrix output to a file of the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <memory>
#include <optional>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportEtiGet.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "tests/support/BaseDatosPrueba.h"

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class TIBReportEtiGetPrueba : public ::testing::Test {
protected:
    // Each field fills one column of Etiquetas. Orden is not stored here; Registros numbers the
    // rows 1, 2, ... in vector order.
    struct Registro {
        QString codigo;
        int copias = 1;
        QString barras = QString();
        QString caducidad = QString();
    };

    void SetUp() override {
        // The message service and the printer set are owned by their services. msg and impresoras
        // only point at them for the checks.
        auto r = std::make_unique<core::RegistroMensajes>();
        msg = r.get();
        core::ServicioMensajes::instala(std::move(r));
        auto p = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina", "Epson Matricial", "DYMO LabelWriter",
                                                                "Pantalla PDF", "TicketeraW 80"},
                                                    0);
        impresoras = p.get();
        EntornoImpresion::reinicia(std::move(p));
        // The screen output hands its preview over instead of waiting on it.
        EntornoImp().MuestraVentana = [this](QDialog& ventana) {
            // Only preview windows are counted. The document is copied so its pages outlive the
            // window.
            if (auto* f = qobject_cast<TREPORTPANTALLA*>(&ventana)) {
                vista = std::make_unique<TDocumentoImpreso>(f->QrPrever->Documento());
                ++mostradas;
            }
        };
        b.ejecuta(
            "create table Etiquetas (Orden integer, Codigo varchar(40), Copias integer, "
            "Barras varchar(20), FechaCaducidad varchar(10))");
        r_.CarpetaBarras = b.carpeta().ruta();  // no "Barras.Ini" unless a test writes one
    }

    void TearDown() override {
        // Restores the default environment and removes the message service, so the next test
        // starts without this test's fakes.
        EntornoImpresion::reinicia();
        core::ServicioMensajes::instala(nullptr);
    }

    void Registros(const std::vector<Registro>& filas) {
        int orden = 0;
        // Orden counts up from 1 in vector order, so "order by Orden" reads the records back in
        // the order given.
        for (const Registro& f : filas)
            b.ejecuta(QStringLiteral("insert into Etiquetas values (%1, '%2', %3, '%4', '%5')")
                          .arg(++orden)
                          .arg(f.codigo)
                          .arg(f.copias)
                          .arg(f.barras, f.caducidad));
    }

    // The records, linked to the label printer, with its sheet.
    TIBReportEtiGet& Etiquetas(int horizontal, int vertical, int lineas, int columna,
                               const QString& select = "select * from Etiquetas order by Orden") {
        // Each call builds a new dataset but returns the same r_, so fields added by Campo in an
        // earlier call stay. Tests that call it in a loop clear GetCamposEtiqueta first.
        ds = std::make_unique<fb::DataSet>(&b.db());
        ds->selectSql = QStringList{select};
        fuente.setDataSet(ds.get());
        r_.TablaEtiqueta = &fuente;
        r_.EtiquetaHorizontal = static_cast<quint16>(horizontal);
        r_.EtiquetaVertical = static_cast<quint16>(vertical);
        r_.EtiquetaLinea = lineas;
        r_.EtiquetaColumna = columna;
        return r_;
    }

    TGetCampoEtiqueta& Campo(int linea, int columna, int ancho, const QString& campo,
                             TTipoJustificado justificado = tjIzquierda) {
        TGetCampoEtiqueta& c = r_.GetCamposEtiqueta.Add();
        c.Linea = static_cast<quint16>(linea);
        c.Columna = static_cast<quint16>(columna);
        c.Ancho = static_cast<quint16>(ancho);
        c.Nombre = campo;
        // The column name goes into both Nombre and ListaCamposEtiqueta.
        c.ListaCamposEtiqueta = campo;
        c.Justificado = justificado;
        return c;
    }

    // Matrix output to a file of the test's folder.
    void AFichero() {
        r_.PapelImpresora = pi12Pulgadas;
        r_.Fichero = true;
        r_.NombreFichero = b.carpeta().fichero("etiquetas.prn");
    }

    QByteArray Fichero() {
        QFile f(r_.NombreFichero);
        // A missing file yields an empty array. LineasSinCodigos then returns an empty list,
        // because the single empty piece is removed.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    // The lines of the matrix file without the width and style codes, blanks on the right trimmed.
    QStringList LineasSinCodigos() {
        const QByteArray bytes = Fichero();
        QByteArray texto;
        for (int i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            // ESC followed by 'W' or 'p' drops three bytes (ESC, letter, value), since the loop's
            // ++i adds one to the i += 2. Any other ESC drops itself and the next byte. For
            // example, "\x1bW\x01AB" leaves "AB".
            if (c == '\x1b') {
                const char siguiente = i + 1 < bytes.size() ? bytes.at(i + 1) : 0;
                i += siguiente == 'W' || siguiente == 'p' ? 2 : 1;
            } else if (c != '\x0f' && c != '\x12') {
                texto.append(c);
            }
        }
        // The file's lines end in CR LF, so the last split piece is empty and is removed.
        QStringList lineas = QString::fromLatin1(texto).split("\r\n");
        if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        for (QString& l : lineas)
            while (l.endsWith(' ')) l.chop(1);
        return lineas;
    }

    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
    std::unique_ptr<fb::DataSet> ds;
    FuenteDatos fuente;
    TIBReportEtiGet r_;
    // Replaced on every preview shown, so it holds the last one only.
    std::unique_ptr<TDocumentoImpreso> vista;  // the pages the screen output showed
    int mostradas = 0;
};

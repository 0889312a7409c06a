// The standard designs that travel with the program as ".for" files in its data folder (sales
// invoice, delivery note, order, quote, receipt, ticket, the purchase entry, delivery note, order,
// quote, cheque and promissory note of the "Compras" genre, and the declaration of conformity that the design list loads as "Ventas" /
// "Albaran" / 9). A new company gets them when it is built
// (the schema's starting designs), so that a user prints without designing first; the documents'
// issuer comes from the company's data ("NombreEmpresa", "NifEmpresa" ...), which the design
// loader fills in.
//
// Each design is kept here as data: its paper and page values, its print options, its placed
// fields and texts on the character grid of the paper, and its boxes and lines in canvas pixels.
// Filas turns a design into the rows a designer save writes, in the save's order.
//
// The shipped files in designs/datos are the output of EscribeFicheros, byte for byte; a test
// compares them with a fresh generation. After changing a design here, run the test program
// (test_facturacion_disenos --gtest_filter='DisenosEstandar*') with the environment variable
// DALMURO_REGENERA_DISENOS set to any value: the test then writes the files into the sources'
// designs/datos and into the build's bin/datos before it compares.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"
#include "ClienteServidor/Facturacion/designs/ValoresDiseno.h"

// A field, text or picture of a standard design, placed on the character grid of its paper.
struct ObjetoEstandar {
    TTipoParte Parte = tpCabecera;
    TTipoObjeto Tipo = toCampo;
    qint32 Linea = 0;
    qint32 Columna = 0;
    qint32 Ancho = 0;  // in columns
    QString Fuente;    // the print query of a field (TablaFuente)
    QString Campo;     // a column of that query (NombreCampo)
    QString Texto;     // the printed text of a text object
    TTipoPicture Picture = tpSinPicture;
    TTipoJustificado Justificado = tjIzquierda;
    int TamanoFuente = 9;
    TEstilosFuente Estilo;
};

// A box or line of a standard design, in canvas pixels (the page's corner at 20, 20).
struct CuadroEstandar {
    TTipoParte Parte = tpCabecera;
    TTipoCuadro Tipo = tcRectoSinSombra;
    QRect Canvas;
    int Lapiz = 1;
    int Sombra = 2;
};

struct DisenoEstandar {
    QString Fichero;  // "Factura.for"
    QString Genero = QStringLiteral("Ventas");
    QString Documento;
    qint32 Formato = 1;
    TPapelImpresora Papel = piA4;
    // Page items as the designer holds them after reading the design on its paper.
    int AlturaPaginaPixels = 1169;
    int AlturaPaginaFilas = 50;
    int PrimeraLineas = 25;
    int UltimaLineas = 40;
    int AnchuraColumnas = 0;
    OpcionesDiseno Opciones;
    std::vector<ObjetoEstandar> Objetos;  // in Linea, Columna order, as the designer reads them
    std::vector<CuadroEstandar> Cuadros;

    // The character cell of the paper on the designer's page.
    int AnchoColumna() const;
    int AltoLinea() const;
    // Columns, lines and page height in pixels of the paper.
    int Columnas() const;
    int Lineas() const;
    int AltoPagina() const;
};

class DisenosEstandar {
public:
    // Every standard design, the declaration last.
    static const std::vector<DisenoEstandar>& Todos();
    // The design of a file name ("Factura.for"); null when there is none.
    static const DisenoEstandar* Busca(const QString& fichero);

    // The rows a designer save writes for the design, in its order: objects, boxes, the five
    // options, the six page items.
    static std::vector<FilaDiseno> Filas(const DisenoEstandar& diseno);
    // The same rows in the order an export writes them (Linea, Columna; ties keep the save order).
    static std::vector<FilaDiseno> FilasFichero(const DisenoEstandar& diseno);

    // Writes every design's ".for" file into the folder (which must exist). False with the
    // reason at the first file that cannot be written.
    static bool EscribeFicheros(const QString& carpeta, QString* error = nullptr);
};

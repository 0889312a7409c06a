// Printing helpers: values formatted by picture, matrix-printer control codes and widths, the
// printer code page, full justification of a line, and the names under which designs and
// settings store the printing enumerations.
//
// Texts bound for a matrix printer are QStrings holding one byte per character (codes 0-255);
// the raw printer sends them with toLatin1().
#pragma once

#include "IBObjetos/core/TipoPicture.h"

#include <QFlags>
#include <QString>
#include <functional>

// Character width of a matrix printer.
enum TEpsonAncho : quint8 { eaNormal = 0, eaComprimido = 1, eaDobleAncho = 2, eaProporcional = 3 };

// Character style of a matrix printer.
enum TEpsonEstilo : quint8 { esNormal = 0, esNegrita = 1 };

// Frame or line drawn by a document design.
enum TTipoCuadro : quint8 {
    tcNinguno = 0,
    tcRectoSinSombra = 1,
    tcRedondoSinSombra = 2,
    tcRectoConSombra = 3,
    tcRedondoConSombra = 4,
    tcLineaHorizontal = 5,
    tcLineaVertical = 6,
};

// Paper of the printing components.
enum TPapelImpresora : quint8 {
    piA4 = 0,
    piFolio = 1,
    pi11Pulgadas = 2,
    pi12Pulgadas = 3,
    pi8_5Pulgadas = 4,
    piRolloTicket = 5,
    piCustom = 6,
    piReciboNormalizado = 7,
    piTalon = 8,
    PiPagare = 9,
    pi6Pulgadas = 10,
    piDeclaracionConformidad = 11,
    pi8Pulgadas = 12,
    pi10Pulgadas = 13,
    piA5 = 14,
    piRolloTicketW = 15,
    piMediaDensidad = 16,
};

// Justification of a printed text.
enum TTipoJustificado : quint8 { tjIzquierda = 0, tjDerecha = 1, tjCentro = 2, tjEspaciado = 3 };

// Font style set of a design item (QtCore has no font; the print library maps it to QFont).
enum TEstiloFuente : quint8 {
    efNegrita = 0x1,
    efItalica = 0x2,
    efSubRayado = 0x4,
    efTachado = 0x8,
};
Q_DECLARE_FLAGS(TEstilosFuente, TEstiloFuente)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEstilosFuente)

class FuncionesImpresion {
public:
    // A value formatted for printing by its picture: numbers rounded to the picture's decimals
    // with "," and as many "." as fit the width, mmdd dates as dd/mm, cheque amounts framed by
    // asterisks. Other pictures leave the value as it is.
    static QString FormateaPicture(const QString& valor, TTipoPicture picture, int ancho);
    // "1" ... "6" for the decimal pictures, empty for tpDecimal, "0" for any other.
    static QString PictureToDecimales(TTipoPicture picture);

    // Matrix-printer codes that start and end a width or a style.
    static QString EpsonAnchoInicio(TEpsonAncho ancho);
    static QString EpsonAnchoFin(TEpsonAncho ancho);
    static QString EpsonEstiloInicio(TEpsonEstilo estilo);
    static QString EpsonEstiloFin(TEpsonEstilo estilo);
    // `texto` padded with blanks until its printable characters (codes not counted) reach
    // `ancho`, followed by `anadir`.
    static QString AjustaAnchoEpson(const QString& anadir, const QString& texto, int ancho);
    // The Spanish letters turned into the matrix printer's code page; with option 1 the
    // letter "ñ" first loses its tilde.
    static QString ConvierteOem(const QString& texto, int opcion);

    // The line spread to `ancho` characters by widening its gaps from the right; the last line
    // of a paragraph (ending in "." or ":") stays as it is.
    static QString JustificaTexto(const QString& linea, int ancho);
    // The same, measured in pixels on a drawing surface: `anchoTexto` gives the width of a text
    // in the surface's font. A line ending in "·" gives the empty text.
    static QString JustificaTextoCanvas(const QString& linea,
                                        const std::function<int(const QString&)>& anchoTexto,
                                        int anchoPixels);

    // Names stored by designs and settings.
    static QString PictureToNombre(TTipoPicture picture);
    static TTipoPicture NombreToPicture(const QString& nombre);
    static QString EstiloToTexto(TEstilosFuente estilo);
    static TEstilosFuente TextoToEstilo(const QString& texto);
    static TEpsonAncho NombreToEpsonAncho(const QString& nombre);
    static TEpsonEstilo NombreToEpsonEstilo(const QString& nombre);
    static TTipoCuadro NombreToCuadro(const QString& nombre);
    static QString CuadroToNombre(TTipoCuadro cuadro);
    static TPapelImpresora NombreToPapel(const QString& nombre);
    static QString PapelToNombre(TPapelImpresora papel);
    static TTipoJustificado NombreToJustificado(const QString& nombre);
    static QString JustificadoToNombre(TTipoJustificado justificado);
    // Access level 0 to 10 of a user profile name, compared without regard to case.
    static int NombreToPerfil(const QString& perfil);
};

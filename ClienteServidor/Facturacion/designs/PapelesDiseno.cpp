/*
 * Holds the per-paper rules of the design dialogs and the designer. They cover the line counts and
 * body-line caps applied when a design is read, the width and height of the designer's drawing
 * component, the values the page dialog proposes for a paper, the paper and barcode name lists
 * offered to the user, and which documents open the page dialog or the label dialog. Everything is
 * stateless and keyed on TPapelImpresora or the document name. The cap table is internal and is
 * used only through AplicaTopes.
 */
#include "ClienteServidor/Facturacion/designs/PapelesDiseno.h"

#include <algorithm>

namespace {

// Lines a design gets when read, and the caps on its body lines. A cap of 0 caps nothing; the
// cheque papers move an oversized body line back to a fixed one instead of clamping it.
struct TopesPapel {
    // The line count a design on this paper always gets when it is read.
    int Filas;
    // The cap on UltimaLinea; 0 leaves it as it is.
    int TopeUltima;
    int PrimeraSiPasa;  // > 0: PrimeraLinea above Filas becomes this
    int UltimaSiPasa;   // > 0: UltimaLinea above Filas becomes this
};

// Fills t and returns true for each listed paper. It returns false only for piCustom or a value
// outside the switch.
bool TopesDe(TPapelImpresora papel, TopesPapel& t) {
    switch (papel) {
        case piA4:
        case piFolio: t = {50, 66, 0, 0}; return true;
        case pi11Pulgadas: t = {66, 66, 0, 0}; return true;
        case pi12Pulgadas: t = {72, 72, 0, 0}; return true;
        case pi8_5Pulgadas: t = {51, 51, 0, 0}; return true;
        case pi8Pulgadas: t = {48, 48, 0, 0}; return true;
        case pi10Pulgadas: t = {60, 60, 0, 0}; return true;
        case pi6Pulgadas: t = {36, 36, 0, 0}; return true;
        case piRolloTicket: t = {30, 0, 0, 0}; return true;
        case piReciboNormalizado: t = {24, 0, 10, 18}; return true;
        case piTalon:
        case PiPagare: t = {18, 0, 10, 14}; return true;
        case piDeclaracionConformidad: t = {80, 80, 0, 0}; return true;
        case piA5: t = {33, 33, 0, 0}; return true;
        case piRolloTicketW: t = {80, 0, 0, 0}; return true;
        case piMediaDensidad: t = {60, 60, 0, 0}; return true;
        case piCustom: break;
    }
    return false;
}

}  // namespace

void PapelesDiseno::AplicaTopes(TPapelImpresora papel, int& filas, int& primeraLinea, int& ultimaLinea) {
    TopesPapel t{};
    // A custom paper keeps all three values as they came, the row count included.
    if (!TopesDe(papel, t)) return;
    filas = t.Filas;
    if (t.TopeUltima > 0) ultimaLinea = std::min(ultimaLinea, t.TopeUltima);
    if (t.PrimeraSiPasa > 0 && primeraLinea > t.Filas) primeraLinea = t.PrimeraSiPasa;
    if (t.UltimaSiPasa > 0 && ultimaLinea > t.Filas) ultimaLinea = t.UltimaSiPasa;
}

// The listed papers get the wider component. A4, A5, 12, 10 and 6 Pulgadas, and piCustom take the
// default.
int PapelesDiseno::AnchoComponente(TPapelImpresora papel) {
    switch (papel) {
        case piFolio:
        case pi11Pulgadas:
        case pi8_5Pulgadas:
        case pi8Pulgadas:
        case piReciboNormalizado:
        case piTalon:
        case PiPagare:
        case piRolloTicket:
        case piDeclaracionConformidad:
        case piMediaDensidad:
        case piRolloTicketW: return 850;
        default: return 827;
    }
}

// Only the 10-inch paper has a fixed height. Every other paper uses the page height it is given.
int PapelesDiseno::AltoComponente(TPapelImpresora papel, int altoPagina) {
    return papel == pi10Pulgadas ? 1200 : altoPagina;
}

PapelesDiseno::Propuesta PapelesDiseno::PropuestaDialogo(TPapelImpresora papel) {
    // Windows-printer papers measure the page in pixels and keep the lines editable; the
    // dot-matrix papers measure it in lines, so the lines box is locked too.
    const auto pixels = [](int medida, int filas, int primera, int ultima) {
        Propuesta p;
        p.Medida = medida;
        p.Filas = filas;
        p.Columnas = 88;
        p.PrimeraLinea = primera;
        p.UltimaLinea = ultima;
        p.BloqueaColumnas = true;
        return p;
    };
    const auto lineas = [](int medida, int primera, int ultima) {
        Propuesta p;
        p.Medida = medida;
        p.Filas = medida;
        p.Columnas = 80;
        p.PrimeraLinea = primera;
        p.UltimaLinea = ultima;
        p.BloqueaFilas = true;
        p.BloqueaColumnas = true;
        return p;
    };
    switch (papel) {
        case piA4: return pixels(1169, 64, 28, 50);
        case piA5: return pixels(484, 32, 28, 30);
        case piFolio: return pixels(1300, 66, 28, 50);
        case piDeclaracionConformidad:
        case piRolloTicketW: return pixels(1300, 80, 28, 50);
        case piMediaDensidad: return pixels(1300, 70, 28, 50);
        case pi12Pulgadas: return lineas(72, 28, 50);
        case pi11Pulgadas: return lineas(66, 28, 50);
        case pi10Pulgadas: return lineas(60, 28, 50);
        case pi8_5Pulgadas: return lineas(51, 20, 35);
        case pi8Pulgadas: return lineas(48, 20, 35);
        case pi6Pulgadas: return lineas(36, 20, 35);
        case piReciboNormalizado:
        case piTalon:
        case PiPagare: return lineas(24, 10, 20);
        case piRolloTicket:
        case piCustom: break;
    }
    // The ticket roll and custom papers propose no measure change. Every other field keeps
    // Propuesta's own defaults.
    Propuesta p;
    p.CambiaMedida = false;
    return p;
}

// The names offered for page designs. The label list below lacks Talón and Pagaré and places A5
// earlier.
QStringList PapelesDiseno::PapelesPagina() {
    return {QStringLiteral("A4"),           QStringLiteral("Folio"),
            QStringLiteral("11Pulgadas"),   QStringLiteral("12Pulgadas"),
            QStringLiteral("8_5Pulgadas"),  QStringLiteral("8Pulgadas"),
            QStringLiteral("10Pulgadas"),   QStringLiteral("ReciboNormalizado"),
            QStringLiteral("Talón"),        QStringLiteral("Pagaré"),
            QStringLiteral("RolloTicket"),  QStringLiteral("6Pulgadas"),
            QStringLiteral("Declaracion"),  QStringLiteral("A5"),
            QStringLiteral("RolloTicketW"), QStringLiteral("MediaDensidad")};
}

QStringList PapelesDiseno::PapelesEtiqueta() {
    return {QStringLiteral("A4"),           QStringLiteral("Folio"),
            QStringLiteral("11Pulgadas"),   QStringLiteral("12Pulgadas"),
            QStringLiteral("8_5Pulgadas"),  QStringLiteral("8Pulgadas"),
            QStringLiteral("10Pulgadas"),   QStringLiteral("ReciboNormalizado"),
            QStringLiteral("A5"),           QStringLiteral("RolloTicket"),
            QStringLiteral("6Pulgadas"),    QStringLiteral("Declaracion"),
            QStringLiteral("RolloTicketW"), QStringLiteral("MediaDensidad")};
}

// The barcode type names offered to the user, returned as plain strings.
QStringList PapelesDiseno::CodigosBarras() {
    return {QStringLiteral("bcCode_2_5_interleave"),
            QStringLiteral("bcCode_2_5_industrial"),
            QStringLiteral("bcCode_2_5_matrix"),
            QStringLiteral("bcCode39"),
            QStringLiteral("bcCode39Extended"),
            QStringLiteral("bcCode128A"),
            QStringLiteral("bcCode128B"),
            QStringLiteral("bcCode128C"),
            QStringLiteral("bcCode93"),
            QStringLiteral("bcCode93Extended"),
            QStringLiteral("bcCodeMSI"),
            QStringLiteral("bcCodePostNet"),
            QStringLiteral("bcCodeCodabar"),
            QStringLiteral("bcCodeEAN8"),
            QStringLiteral("bcCodeEAN13"),
            QStringLiteral("bcCodeUPC_A"),
            QStringLiteral("bcCodeUPC_E0"),
            QStringLiteral("bcCodeUPC_E1"),
            QStringLiteral("bcCodeUPC_Supp2"),
            QStringLiteral("bcCodeUPC_Supp5"),
            QStringLiteral("bcCodeEAN128A"),
            QStringLiteral("bcCodeEAN128B"),
            QStringLiteral("bcCodeEAN128C")};
}

// The match is exact and case-sensitive. The list is built once, on the first call.
bool PapelesDiseno::TieneDialogoPagina(const QString& documento) {
    // A declaration design is a page design too, so it gets the page dialog.
    static const QStringList documentos = {QStringLiteral("Factura"),         QStringLiteral("Albaran"),
                                           QStringLiteral("Pedido"),          QStringLiteral("Ticket"),
                                           QStringLiteral("Presupuesto"),     QStringLiteral("Recibo"),
                                           QStringLiteral("Talón"),           QStringLiteral("Pagaré"),
                                           QStringLiteral("CartaPago"),       QStringLiteral("Orden"),
                                           QStringLiteral("Carta347"),        QStringLiteral("OrdenReparacion"),
                                           QStringLiteral("OrdenProduccion"), QStringLiteral("Tercero"),
                                           QStringLiteral("Proforma"),        QStringLiteral("Declaracion")};
    return documentos.contains(documento);
}

// Only the two label documents open the label dialog. Matching is exact, as above.
bool PapelesDiseno::TieneDialogoEtiqueta(const QString& documento) {
    return documento == QStringLiteral("EtiArticulo") || documento == QStringLiteral("EtiCliente");
}

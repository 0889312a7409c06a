// The starting data of a company database: the chart masters, the annual-accounts layout and the
// 2008 chart, read from the data files installed beside the program; and the basic ledger
// accounts, accounting concepts and first payment method the company parameters call for.
//
// Each loader works in one transaction of its own: it commits at the end and rolls back when it
// fails, so a missing or malformed file leaves the tables as they were. Values always go in as
// statement parameters.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

namespace esquema {

// Where the data files are: DALMURO_DATOS_INICIALES, else the "datos" folder beside the program.
// Ends with "/".
QString CarpetaDatosIniciales();

// The account codes of the company parameters that get a basic ledger account. The members are
// the parameter items; the initial values are those of the default parameter set (the last two
// have none). An empty code gets no account.
struct CuentasBasicas {
    QString Repercutido = "477000001";
    QString Soportado = "472000001";
    QString Recargo = "477000002";
    QString SoportadoIntra = "472000003";
    QString RepercutidoIntra = "477000003";
    QString SoportadoImportaciones = "472000002";
    QString SoportadoInversiones = "472000004";
    QString SoportadoIntracomunitarioInversiones;
    QString SoportadoImportacionInversiones;
    QString ComprasDefecto = "600000001";
    QString VentasDefecto = "700000001";
    QString Caja = "570000001";
    QString VentasExtranjero = "700000002";
    QString ProntoPagoVentas = "665300001";
    QString DevolucionVentas = "708000001";
    QString ProntoPagoCompras = "765300001";
    QString DevolucionCompras = "608000001";
    QString PortesCompras = "607000001";
    QString PortesVentas = "624000001";
    QString CtaRetencionProfesionales = "475100002";
    QString CtaRetencionAgricultura = "475100003";
};

// The concept codes of the company parameters, with the default parameter set's values.
struct ConceptosBasicos {
    int FacturaEmitida = 1;
    int AbonoEmitido = 2;
    int FacturaRecibida = 3;
    int AbonoRecibido = 4;
    int Cobros = 5;
    int Pagos = 6;
    int ConceptoApertura = 30;
    int ConceptoCierre = 31;
};

// The same codes as the company has them in "Configuracion" (items of user "SYSDBA"); a missing
// item reads as an empty code, and as concept 0.
CuentasBasicas LeeCuentasBasicas(fb::Attachment& db);
ConceptosBasicos LeeConceptosBasicos(fb::Attachment& db);

// The chart masters from the file "MaestroCuentas" ("|", 4 fields a line); an empty line ends
// the file. Committed at the end, so that ImportaPlan2008 sees them in the same run.
void CargaMaestroCuentas(fb::Attachment& db);

// Replaces the annual-accounts layout by the file "CuentasAnuales" ("|", at least 35 fields a
// line), numbering the lines 10, 20, 30...; tells the user first.
void ImportaCuentasAnuales(fb::Attachment& db);

// The 2008 chart from "NuevoPlan" (";": code, name; a leading "." marks an account outside the
// chart for small firms), its Masa and Gasto taken from the chart masters; then the new code of
// each master from "NuevoPlanCorrespondencia" (";": old code, new code). A line that cannot be
// stored is shown in a message box and skipped.
void ImportaPlan2008(fb::Attachment& db);

// Creates each basic ledger account whose code is set and not yet in "Cuentas", with its totals
// row; existing accounts are left untouched.
void CreaCuentasBasicas(fb::Attachment& db, const CuentasBasicas& cuentas);

// The eight accounting concepts, only while "Conceptos" is empty.
void CreaConceptosBasicos(fb::Attachment& db, const ConceptosBasicos& conceptos);

// Payment method 1 "Contado", only while "FormasPago" is empty.
void CreaFormaPagoBasica(fb::Attachment& db);

// Warehouse 1 "Almacen 1", only while "Almacenes" is empty: the warehouse a user without one
// works in. Its counter series and account are the company's items "SerieTpvCV", "SerieTpvFraCV"
// and "CtaTPVCV".
void CreaAlmacenBasico(fb::Attachment& db);

// The counter-sale account item "CtaTPVCV" of a company made while its starting value was
// 430000001, the account the first customer takes: moved to today's starting value while nothing
// uses that account yet (no account, no sales header or order of it). Answers whether it moved.
bool ApartaCuentaContado(fb::Attachment& db);

// Before version 396 a remittance's collected bills kept no collection date: they take the
// remittance's, in one transaction.
void FechaCobroRemesas(fb::Attachment& db);

// User 1 "Administrador" with the password given, stored salted, only while "Usuarios" is empty:
// nobody could log into a company without users. Throws fb::Error when it is needed and the
// password is empty.
void CreaUsuarioAdministrador(fb::Attachment& db, const QString& palabraPaso);

}  // namespace esquema
